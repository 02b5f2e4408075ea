#pragma once
#include "PreparedReport.h"
#include "kit/Form.h"
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QObject>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>

class QComboBox;
class QLabel;
class QListWidget;
class QScrollArea;
class QSpinBox;
class QToolButton;

// The preview window: one page at a time with page thumbnails beside it, zoom
// (fit width, whole page, fixed percentages), page navigation, printing with
// the printer dialog, and export to PDF, images, HTML and .xlsx.
class TReportPreview : public TForm {
    Q_OBJECT
public:
    TReportPreview(TPreparedReport prepared, QString title, QWidget* parent = nullptr);

    int CurrentPage() const { return page; } // 0-based
    void ShowPage(int index);
    double Zoom() const; // the scale the page is shown at, 1 = natural size
    const TPreparedReport& Prepared() const { return prepared; }
    // The file name an export proposes (a document number, a list's name); the title when not set.
    const QString& ExportName() const { return exportName.isEmpty() ? title : exportName; }
    void SetExportName(const QString& name) { exportName = name; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* AddButton(const QString& name, const QString& text, const QString& tip);
    void BuildThumbnails();
    void Render();
    void PrintReport();
    void ExportTo(const QString& filter, const QString& suffix);

    TPreparedReport prepared;
    QString title;
    QString exportName;
    int page = 0;
    QListWidget* thumbs = nullptr;
    QScrollArea* scroll = nullptr;
    QLabel* pageView = nullptr;
    QSpinBox* pageSpin = nullptr;
    QLabel* pageCount = nullptr;
    QComboBox* zoomBox = nullptr;
    class QHBoxLayout* bar = nullptr;
};
