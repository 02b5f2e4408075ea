#pragma once
#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

// The template model of our report engine: page setup in millimetres, bands
// of positioned objects, and the variables a template defines for itself.
// Stored as our own XML in report/<name>.fr3.

enum class TObjectKind { Text, Line, Rect, Picture, Barcode };
enum class TBandKind { ReportTitle, PageHeader, ColumnHeader, GroupHeader, MasterData, GroupFooter, ReportSummary, PageFooter };
// Auto chooses from the data as label printers do: 13 digits with a valid
// check digit EAN-13, 8 such digits EAN-8, anything else Code 128.
enum class TBarcodeType { Code128, Ean13, QrCode, Auto };

// Which sides of a text object carry a frame.
enum TFrameSide { FrameNone = 0, FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

struct TReportFont {
    QString family = QStringLiteral("Noto Sans CJK SC");
    double size = 9; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const TReportFont&) const = default;
};

struct TReportObject {
    TObjectKind kind = TObjectKind::Text;
    QString name;
    QRectF rect;  // millimetres, relative to the band's top-left corner
    QString text; // text with [expressions]; the file of a picture; the data of a barcode
    QString format; // display format of numbers, e.g. "#,0.00"
    TReportFont font;
    Qt::Alignment hAlign = Qt::AlignLeft;
    Qt::Alignment vAlign = Qt::AlignVCenter;
    int frame = FrameNone;
    double frameWidth = 0.2; // millimetres; also the pen of lines and rectangles
    bool wordWrap = false;
    bool autoShrink = false;
    QColor color = Qt::black;
    QColor fill; // invalid: no fill
    TBarcodeType barcode = TBarcodeType::Code128;
    bool showText = true; // barcode: human-readable text under the bars
    bool operator==(const TReportObject&) const = default;
};

struct TReportBand {
    TBandKind kind = TBandKind::MasterData;
    QString name;
    double height = 8; // millimetres
    QString dataset;   // master data: the dataset's name
    QString condition; // group header: the expression whose change starts a group
    int columns = 1;   // master data: rows flow across this many columns (labels)
    bool stretch = false; // master data: grows to fit word-wrapped texts
    std::vector<TReportObject> objects;
    bool onFirstPage = true; // page header: false when the title of the first page stands in its place
    bool operator==(const TReportBand&) const = default;
};

struct TPageSetup {
    double width = 210;
    double height = 297;
    double left = 10, top = 10, right = 10, bottom = 10;
    bool operator==(const TPageSetup&) const = default;
    bool Landscape() const { return width > height; }
};

class TReportTemplate {
public:
    TPageSetup page;
    std::vector<TReportBand> bands;
    std::vector<std::pair<QString, QString>> variables; // defined by the template itself

    bool operator==(const TReportTemplate&) const = default;
    bool IsEmpty() const { return bands.empty() && variables.empty(); }
    void Clear() { *this = TReportTemplate(); }

    QByteArray ToXml() const;
    // Throws EDbError naming the file when the text is not a template of ours.
    static TReportTemplate FromXml(const QByteArray& xml, const QString& fileName = {});
    static TReportTemplate LoadFile(const QString& path); // a missing file gives an empty template
    void SaveFile(const QString& path) const;

    // Bands in print order; the first band of a kind, or nullptr.
    const TReportBand* Band(TBandKind kind) const;
    TReportBand* Band(TBandKind kind);
    void SortBands();
    // A name for a new object that no object of the template carries yet.
    QString UniqueObjectName(const QString& prefix) const;
};

QString BandKindName(TBandKind kind);
QString BandKindCaption(TBandKind kind); // the designer's Chinese caption
QStringList BandKindNames();
