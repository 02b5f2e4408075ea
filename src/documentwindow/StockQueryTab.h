#pragma once
#include "StockQueries.h"
#include "StockWindowKind.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QString>
#include <QWidget>

class TDataGrid;
class TDateRangeBar;
class TQuery;

// The query tab of a stock document window: approved documents of a period
// in the views 单据表, 汇总表 and 明细表, with the kind's advanced filters;
// viewed, printed, exported, and withdrawn in 单据表. A window of several
// kinds queries one at a time, chosen in 单据类型.
class TStockQueryTab : public QWidget {
public:
    enum class TView { Documents, Summary, Detail, Departments };

    TStockQueryTab(const TStockWindowKinds& kinds, IStockDocumentHost& host);

    // Changing to the tab: this month (unless the dates are kept), 单据表, no key, the query.
    void Enter(bool keepDates = false);
    void ClearFilters() { filters = {}; }
    // Activation of the window: no advanced filters, the first of this month to today.
    void Reset();
    // The kind queried.
    const TStockWindowKind& Kind() const { return *kinds[size_t(qMax(0, comType->currentIndex()))]; }
    void ApplyRights(bool withdraw);
    void ApplyColumns();
    void CloseQueries();

    void Search();
    void ShowView(TView view);
    TView View() const { return view; }
    void AdvancedQuery();
    void ViewDocument();
    void PrintView();
    void ExportView();
    void Withdraw();
    void setDbdjb2();
    void setDbhzb2();
    // A kind's own action on the button row; one that withdraws is enabled,
    // as 取消审核 is, by the withdrawal right.
    QPushButton* AddAction(const char* name, const QString& caption, bool withdraws = false);

    // The columns of the views' grids for a kind: its own, or the framework's.
    static QList<TGridColumn> DocumentsColumns(const TStockWindowKind& k);
    static QList<TGridColumn> DocumentLinesColumns(const TStockWindowKind& k);
    static QList<TGridColumn> SummaryColumns(const TStockWindowKind& k);
    static QList<TGridColumn> SummaryLinesColumns(const TStockWindowKind& k);
    static QList<TGridColumn> DetailColumns(const TStockWindowKind& k);

    QComboBox* comType;
    TDateRangeBar* dates;
    QRadioButton* rDjb;
    QRadioButton* rHzb;
    QRadioButton* rMxb;
    // 部门表 of kinds with a departments query; null otherwise.
    QRadioButton* rBmb = nullptr;
    // The key of kinds that have one (queryKey), captioned by lDisp; null otherwise.
    QLineEdit* tkey3 = nullptr;
    QLabel* lDisp = nullptr;
    // The department filter of kinds made out to one ("所有部门": none).
    QComboBox* comDeptcx = nullptr;
    QStackedWidget* views;
    QLabel* ghsname;
    QLabel* gname;
    TDataGrid* cxGridDjb;
    TDataGrid* cxGridDjb1;
    TDataGrid* cxGridHzb;
    TDataGrid* cxGridHzb1;
    TDataGrid* cxGridMxb;
    TDataGrid* cxGridBmb = nullptr;
    QPushButton* btnQuery;
    QPushButton* btnAdvanced;
    QPushButton* btnView;
    QPushButton* btnPrint;
    QPushButton* btnExcel;
    QPushButton* btnWithdraw;
    QPushButton* btnExit;

    // The advanced filters in force; cleared by a view radio, a type and the activation.
    TAdvancedFilters filters;

private:
    void PresetThisMonth();
    QWidget* BuildDocuments();
    QWidget* BuildSummary();
    void BuildDepartments();
    void BuildMenu();
    // The key's caption for the view shown.
    void ShowKeyCaption();
    // The captions that name the kind queried.
    void ShowKindCaptions();
    void TypeChanged();
    TStockFilter Filter() const;
    TDataGrid& ActiveGrid() const;
    TQuery& Q(const QString& name) const;

    const TStockWindowKinds kinds;
    IStockDocumentHost& host;
    TView view = TView::Documents;
    class QHBoxLayout* buttonRow = nullptr;
    QList<QPushButton*> withdrawingActions;
};
