#pragma once
#include "documents/DocumentQueries.h"
#include "QueryTab.h"
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataGrid;
class TDocumentWindow;

// The query tab of a document window (purchases, sales, returns): approved
// documents of a counterpart over a date range (the eight-period menu),
// handed over whole for a return and printed one after another where the
// kind prints continuously.
class TDocumentQueryTab : public TQueryTab {
    Q_OBJECT
public:
    explicit TDocumentQueryTab(TDocumentWindow& window);

    void Enter();
    void ResetDates();
    void ApplyRights(bool withdraw, bool wholeReturn);
    void ApplyFormats();

    void Search() override;
    void SetRange(const QDate& from, const QDate& to);
    void WholeReturn();
    void PrintAll();
    // The documents of the goods selected in 汇总表.
    void setGoodsList() { ShowSummaryLines(); }

    QDateEdit* tdate1;
    QDateEdit* tdate2;
    QPushButton* btnMenu;
    QLineEdit* tGhsname3;
    QPushButton* btnReturn;
    QPushButton* btnLxdy3; // 连续打印, kinds that print continuously
    // The views' grids by the names the windows know.
    TDataGrid*& cxGrid1View = documentsGrid;
    TDataGrid*& cxGrid21View = summaryGrid;
    TDataGrid*& cxGrid22View = summaryLinesGrid;
    TDataGrid*& cxGrid35View = detailGrid;

private:
    void BuildDateMenu();
    TQueryRange Range() const;
    void Open(TQueryView view, TQuery& rows) override;
    QString OpenDocumentLines(TQuery& list, TQuery& lines) override;
    QString OpenSummaryLines(TQuery& summary, TQuery& lines) override;
    bool PrepareListPrint(TListPrint& job) override;
    QString WithdrawRefusal() const override;
    bool WithdrawDocument(const QString& number) override;

    TDocumentWindow& host;
    const TDocumentKind& kind;
};
