#pragma once
#include "DocumentQueries.h"
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TDataGrid;
class TDocumentWindow;
class TQuery;

// The query tab of a document window: approved documents in the views
// 单据表, 汇总表 and 明细表 over a date range (the eight-period menu), viewed,
// printed through the list reports, exported, withdrawn (单据表 only) and
// handed over whole for a return.
class TDocumentQueryTab : public QWidget {
    Q_OBJECT
public:
    explicit TDocumentQueryTab(TDocumentWindow& window);

    void Enter();
    void ResetDates();
    void ApplyRights(bool withdraw, bool wholeReturn);
    void ApplyFormats();
    void CloseQueries();

    void Search();
    void SetRange(const QDate& from, const QDate& to);
    void ShowView(TQueryView view);
    TQueryView View() const { return view; }
    void ViewDocument();
    void PrintView();
    void ExportView();
    void Withdraw();
    void WholeReturn();
    void PrintAll();
    void setDjDetailList();
    void setGoodsList();

    QDateEdit* tdate1;
    QDateEdit* tdate2;
    QPushButton* btnMenu;
    QLineEdit* tGhsname3;
    QRadioButton* rDjb;
    QRadioButton* rHzb;
    QRadioButton* rMxb;
    QStackedWidget* views;
    QLabel* Label6;
    QLabel* gname;
    TDataGrid* cxGrid1View;
    TDataGrid* cxGrid11View;
    TDataGrid* cxGrid21View;
    TDataGrid* cxGrid22View;
    TDataGrid* cxGrid35View;
    QPushButton* btnQuery;
    QPushButton* btnView;
    QPushButton* btnPrint;
    QPushButton* btnExcel;
    QPushButton* btnWithdraw;
    QPushButton* btnReturn;
    QPushButton* btnLxdy3; // 连续打印, kinds that print continuously
    QPushButton* btnExit;

private:
    QWidget* BuildDocumentsPanel();
    QWidget* BuildSummaryPanel();
    QWidget* BuildDetailPanel();
    void BuildDateMenu();
    TQueryRange Range() const;
    TDataGrid& ActiveGrid() const;
    QList<TDataGrid*> Grids() const;

    TDocumentWindow& window;
    const TDocumentKind& kind;
    TQueryView view = TQueryView::Documents;
};
