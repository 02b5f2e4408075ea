#pragma once
#include "documents/DocumentQueries.h"
#include "kit/DateRangeBar.h"
#include "kit/GridColumn.h"
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QString>
#include <QWidget>
#include <functional>

class QBoxLayout;
class TDataGrid;
class TQuery;
struct TListPrint;

// The query tab of a document window: the approved documents of a period in
// the views 单据表 (the documents over the lines of the selected one), 汇总表
// (one row per goods over its documents), 明细表 (one row per line) and, where
// the family has it, 部门表; viewed, printed, exported and withdrawn (单据表
// only). A family builds its filter bar around the shared views and buttons
// and says how its queries open.
class TQueryTab : public QWidget {
public:
    // The name the stock windows know the views by.
    using TView = TQueryView;

    virtual void Search();
    void ShowView(TQueryView view);
    TQueryView View() const { return view; }
    void ViewDocument();
    void PrintView();
    void ExportView();
    void Withdraw();
    void CloseQueries();

    QRadioButton* rDjb;
    QRadioButton* rHzb;
    QRadioButton* rMxb;
    // 部门表 of kinds with a departments query; null otherwise.
    QRadioButton* rBmb = nullptr;
    QStackedWidget* views;
    QLabel* gname;
    QPushButton* btnQuery;
    QPushButton* btnView;
    QPushButton* btnPrint;
    QPushButton* btnExcel;
    QPushButton* btnWithdraw;
    QPushButton* btnExit;

protected:
    // numberField: the number's column in the documents list; preview shows
    // a stored document by its number.
    TQueryTab(QDialog& window, const QString& numberField, std::function<void(const QString&)> preview);

    // A grid of a view: its query, control name and columns.
    struct TViewGrid {
        TQuery& query;
        const char* name;
        QList<TGridColumn> columns;
    };
    // The grids of the three views; the panels of the two lists are named
    // where the family names them.
    struct TViews {
        const char* documentsPanel;
        TViewGrid documents;
        const char* documentCaption;
        TViewGrid documentLines;
        const char* summaryPanel;
        TViewGrid summary;
        TViewGrid summaryLines;
        TViewGrid detail;
    };

    // The documents of the goods selected in 汇总表.
    void ShowSummaryLines();
    void CreateViewRadios();
    // 查看单据, 打印, 导出 and 取消审核; 退出 ends the row after the family's own.
    void AddActions(QBoxLayout* row);
    void AddExit(QBoxLayout* row);
    void BuildViews(const TViews& grids);
    void AddDepartmentsView(const TViewGrid& grid);
    // The buttons and grids at work; withMenu: the grids' context menu.
    void ConnectViews(bool withMenu);

    TDataGrid& ActiveGrid() const;
    // Outside 单据表, refused with the text given.
    bool InDocumentsView(const QString& refusal) const;
    // The number of the document selected in 单据表; empty when none.
    QString SelectedDocument() const;
    // The dates the tab queries (fromDate, toDate), and their bounds as the queries take them.
    TDateRange Dates() const { return {fromDate->date(), toDate->date()}; }
    QString From() const;
    QString Until() const;

    QDialog& window;
    const QDateEdit* fromDate = nullptr;
    const QDateEdit* toDate = nullptr;
    TDataGrid* documentsGrid;
    QLabel* documentCaption;
    TDataGrid* documentLinesGrid;
    TDataGrid* summaryGrid;
    TDataGrid* summaryLinesGrid;
    TDataGrid* detailGrid;
    TDataGrid* departmentsGrid = nullptr;

private:
    // The family's part: opening a view's query, the lines of the document
    // and the documents of the goods selected (each returning the caption
    // above them), the list report's stem and title (false: nothing to
    // print), the withdrawal, and what else a change of view resets.
    virtual void Open(TQueryView view, TQuery& rows) = 0;
    virtual QString OpenDocumentLines(TQuery& list, TQuery& lines) = 0;
    virtual QString OpenSummaryLines(TQuery& summary, TQuery& lines) = 0;
    virtual bool PrepareListPrint(TListPrint& job) = 0;
    virtual QString WithdrawRefusal() const = 0;
    virtual bool WithdrawDocument(const QString& number) = 0;
    virtual void ViewChanged() {}

    QWidget* BuildListPanel(const char* name, TDataGrid*& list, const TViewGrid& listGrid, QLabel*& caption,
                            const char* captionName, TDataGrid*& lines, const TViewGrid& linesGrid);
    static TDataGrid* NewGrid(const TViewGrid& grid);
    // The lines of the document selected in 单据表.
    void ShowDocumentLines();
    // The lines under a list's selected row, captioned as open says.
    void ShowLines(TDataGrid& list, QLabel& caption, TDataGrid& lines, QString (TQueryTab::*open)(TQuery&, TQuery&));
    void BuildMenu();
    QList<TDataGrid*> ViewGrids() const;

    const QString numberField;
    const std::function<void(const QString&)> preview;
    TQueryView view = TQueryView::Documents;
};
