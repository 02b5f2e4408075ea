#pragma once
#include "QueryTab.h"
#include "StockQueries.h"
#include "StockWindowKind.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

class TDataGrid;
class TDateRangeBar;
class TQuery;

// The query tab of a stock document window, with the kind's advanced filters,
// key, department filter and 部门表. A window of several kinds queries one at
// a time, chosen in 单据类型.
class TStockQueryTab : public TQueryTab {
public:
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

    void Search() override;
    void AdvancedQuery();
    // The documents of the goods selected in 汇总表.
    void setDbhzb2() { ShowSummaryLines(); }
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
    // The key of kinds that have one (queryKey), captioned by lDisp; null otherwise.
    QLineEdit* tkey3 = nullptr;
    QLabel* lDisp = nullptr;
    // The department filter of kinds made out to one ("所有部门": none).
    QComboBox* comDeptcx = nullptr;
    QPushButton* btnAdvanced;
    // The views' grids and caption by the names the windows know.
    TDataGrid*& cxGridDjb = documentsGrid;
    TDataGrid*& cxGridHzb = summaryGrid;
    QLabel*& ghsname = documentCaption;

    // The advanced filters in force; cleared by a view radio, a type and the activation.
    TAdvancedFilters filters;

private:
    void PresetThisMonth();
    // The key's caption for the view shown.
    void ShowKeyCaption();
    // The captions that name the kind queried.
    void ShowKindCaptions();
    void TypeChanged();
    TStockFilter Filter() const;
    void Open(TQueryView view, TQuery& rows) override;
    void ViewChanged() override;
    QString OpenDocumentLines(TQuery& list, TQuery& lines) override;
    QString OpenSummaryLines(TQuery& summary, TQuery& lines) override;
    bool PrepareListPrint(TListPrint& job) override;
    QString WithdrawRefusal() const override;
    bool WithdrawDocument(const QString& number) override;

    const TStockWindowKinds kinds;
    IStockDocumentHost& host;
    class QHBoxLayout* buttonRow = nullptr;
    QList<QPushButton*> withdrawingActions;
};
