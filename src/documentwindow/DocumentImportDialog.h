#pragma once
#include "documents/DocumentKind.h"
#include "DocumentLineImport.h"
#include "kit/Form.h"
#include <functional>
#include <QLabel>
#include <QStackedWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class TDataGrid;
class TDocumentWindow;
class TQuery;
class TSheetRows;

// The lines import of a document kind (单据导入): step 1 reads the first
// sheet of a workbook and stages its rows with their status, step 2 shows
// them for review, 导入(F5) appends the importable ones to the document
// being entered. A kind whose window is not a TDocumentWindow passes no
// window and overrides StageRows and ImportStaged.
class TDocumentImportDialog : public TForm {
    Q_OBJECT
public:
    TDocumentImportDialog(const TDocumentKind& kind, std::function<TDocumentWindow&()> window,
                          const QString& templateFile, TLineImportColumns columns = {}, QWidget* parent = nullptr);

    void FormActivate() override;
    void FormClose() override;

    // "打开文件(F2)": asks for the file, then reads it.
    void OpenFile();
    // Reads and stages the workbook's first sheet; false when it cannot be read.
    bool ReadFile(const QString& path);
    void ShowReview();
    void Import();
    TQuery& Review() const;

    QStackedWidget* pages;
    QLabel* lTemplate;
    QPushButton* btnOpen;
    QPushButton* btnNext;
    QPushButton* btnPrior;
    QPushButton* btnImport;
    TDataGrid* cxGrid;

    QString ImportFileName;
    QString ImportSheetName;
    int ImportRowCount = 0;
    int ImportFailCount = 0;

protected:
    // Stages the sheet's rows; returns the number refused. By default the
    // kind's lines checks, priced at the open document's cost.
    virtual int StageRows(const TSheetRows& rows);
    // Appends the importable staged rows to the document being entered and
    // tells the operator. By default into the open document of the window.
    virtual void ImportStaged();
    // The date of the document the lines go to; by default the window's.
    virtual QString DocumentDate() const;

private:
    QWidget* BuildFirstPage();
    QWidget* BuildReviewPage();

    const TDocumentKind& kind;
    std::function<TDocumentWindow&()> window;
    QString templateFile;
    TLineImportColumns columns;
};
