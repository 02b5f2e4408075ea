#pragma once
#include "TransferQueries.h"
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QString>
#include <QWidget>

class TDataGrid;
class TDateRangeBar;
class TF_Kcdb;
class TQuery;

// 库存调拨查询: approved transfers of a period in the views 单据表, 汇总表 and
// 明细表, with the advanced filters; viewed, printed, exported, and withdrawn
// in 单据表 by the window's own withdrawal.
class TKcdbQueryTab : public QWidget {
    Q_OBJECT
public:
    enum class TView { Documents, Summary, Detail };

    explicit TKcdbQueryTab(TF_Kcdb& window);

    // Changing to the tab: this month, 单据表, the query.
    void Enter();
    void ClearFilters();
    void ApplyRights(bool withdraw);
    void ApplyColumns(bool bySale, bool costs);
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

    TDateRangeBar* dates;
    QRadioButton* rDjb;
    QRadioButton* rHzb;
    QRadioButton* rMxb;
    QStackedWidget* views;
    QLabel* ghsname;
    QLabel* gname;
    TDataGrid* cxGridDjb;
    TDataGrid* cxGridDjb1;
    TDataGrid* cxGridHzb;
    TDataGrid* cxGridHzb1;
    TDataGrid* cxGridMxb;
    QPushButton* btnQuery;
    QPushButton* btnAdvanced;
    QPushButton* btnView;
    QPushButton* btnPrint;
    QPushButton* btnExcel;
    QPushButton* btnWithdraw;
    QPushButton* btnExit;

    // The advanced filters ('' = none).
    QString QueryOutWarehouseKey, QueryInWarehouseKey, QueryHandlerKey;

private:
    QWidget* BuildDocuments();
    QWidget* BuildSummary();
    TTransferFilter Filter() const;
    TDataGrid& ActiveGrid() const;

    TF_Kcdb& window;
    TView view = TView::Documents;
};
