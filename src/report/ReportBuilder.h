#pragma once
#include "PreparedReport.h"
#include "ReportText.h"
#include <QVariant>
#include <functional>
#include <map>
#include <set>

class IReportDataset;

// Lays a template out on pages: bands in print order, rows that do not fit
// move to the next page with the page header and column header repeated, the
// summary after the last row (which moves along when the summary would
// otherwise stand alone on a page), the page footer at the foot of every page.
class TReportBuilder {
public:
    using TVariableLookup = std::function<QVariant(const QString&)>;
    using TDatasetLookup = std::function<IReportDataset*(const QString&)>;

    TReportBuilder(std::shared_ptr<const TReportTemplate> layout, TVariableLookup variables, TDatasetLookup datasets);
    TPreparedReport Build();

    // The height a word-wrapped text needs in a given width, in millimetres.
    static double TextHeight(const QString& text, const TReportFont& font, double width);

private:
    struct TScope {
        int from = 0;
        int to = 0; // exclusive
    };

    const TParsedText& Parsed(const QString& text);
    QString Evaluate(const TReportObject& object, const TParsedText& parsed, const TScope& scope);
    int FieldColumn(IReportDataset* ds, const QString& dataset, const QString& field);
    bool BlankRow(int row) const;
    QVariant FieldValue(const QString& dataset, const QString& field, int row);
    double Sum(const QString& dataset, const QString& field, const TScope& scope);
    // The dataset's column of a field; -1, noted as unresolved, when either is missing.
    int Column(IReportDataset* ds, const QString& dataset, const QString& field);
    IReportDataset* FindDataset(const QString& dataset);

    void StartPage(bool withHeader = true);
    void FinishPage();
    bool Fits(double height) const;
    void PlaceBand(const TReportBand* band, const TScope& scope, double x = 0);
    double BandHeight(const TReportBand& band, const std::vector<QString>& texts) const;
    std::vector<QString> BandTexts(const TReportBand& band, const TScope& scope);
    double MeasureBand(const TReportBand* band, const TScope& scope);
    void KeepSummaryWithLastRow(const TScope& group);
    void PlaceRows();
    void RecordTableRow(const TReportBand& band, const std::vector<QString>& texts);
    TScope GroupScope(int first);
    QString GroupKey(int row);

    std::shared_ptr<const TReportTemplate> layout;
    TVariableLookup variables;
    TDatasetLookup datasets;
    std::map<QString, TParsedText> parsedTexts;
    std::map<std::pair<QString, QString>, int> fieldIndex;
    std::set<QString> unresolved;

    const TReportBand* title = nullptr;
    const TReportBand* pageHeader = nullptr;
    const TReportBand* columnHeader = nullptr;
    const TReportBand* groupHeader = nullptr;
    const TReportBand* master = nullptr;
    const TReportBand* groupFooter = nullptr;
    const TReportBand* summary = nullptr;
    const TReportBand* pageFooter = nullptr;
    IReportDataset* data = nullptr;
    int rowCount = 0;
    int fieldCount = 0;

    TPreparedReport out;
    double y = 0;
    double bottom = 0;
    int row = -1;   // the master row being placed
    int line = 0;   // its number within its group
    int placedRows = 0;   // master rows placed so far
    int pageFirstRow = 0; // the first master row of the current page
    TScope allRows;
    bool inPageFooter = false;
};
