#pragma once
#include "querywindow/QueryWindow.h"
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QResizeEvent>
#include <QString>
#include <QStringList>
#include <functional>

class QCheckBox;
class QLabel;
class QRadioButton;
class TDataGrid;

// What differs between the receivables and the payables overview.
struct TOverviewSide {
    bool suppliers;
    QString caption;         // 应收款管理 / 应付款管理
    QStringList tradePrefixes; // documents whose goods lines and print the window shows
    QString detailTemplate, detailDataset, summaryTemplate, summaryDataset, layoutKey;
    QString note;
    const char* partyEditName;
    const char* keyEditName;

    QString Kind() const { return suppliers ? QStringLiteral("ghs") : QStringLiteral("kh"); }
    QString PartyWord() const { return suppliers ? QStringLiteral("供货商") : QStringLiteral("客户"); }
    QString Owed() const { return suppliers ? QStringLiteral("应付") : QStringLiteral("应收"); } // 应收 / 应付
    QString Settled() const { return suppliers ? QStringLiteral("已付") : QStringLiteral("已收"); }
    QString Table() const { return suppliers ? QStringLiteral("jxc_ghsxx") : QStringLiteral("jxc_khxx"); }
    QString Sn() const { return suppliers ? QStringLiteral("ghs_sn") : QStringLiteral("kh_sn"); }
    QString Name() const { return suppliers ? QStringLiteral("ghs_name") : QStringLiteral("kh_name"); }
    QString Forbid() const { return suppliers ? QStringLiteral("ghs_forbid") : QStringLiteral("kh_forbid"); }
};

extern const TOverviewSide kReceivablesSide;
extern const TOverviewSide kPayablesSide;

// The receivables or payables overview: the ledger of a period per party, as
// a detail (an opening row per party, then its entries with their running
// balances, and the goods lines of a selected trade document) or a summary
// (opening, owed, paid, closing per party); print, export, document view and
// the balance recalculation.
class TPartyOverview : public TQueryWindow {
public:
    TPartyOverview(const TOverviewSide& side, std::function<QWidget&()> recalcDialog, QWidget* parent = nullptr);

    void FormActivate() override;
    void FormClose() override;
    void Search() override;

    void setDjxxList();
    void btn_PrinOverview();
    void btn_ExportOverview();
    void btn_CxjsClick();

    const TOverviewSide& Side() const { return side; }
    bool Summary() const;
    // The party named in the filter bar, and whether one was picked for it.
    QString PartyText() const;
    QString PickedParty() const;

    QRadioButton* rMxb;
    QRadioButton* rHzb;
    QCheckBox* chkAll;
    QCheckBox* chkZero;
    TDataGrid* cxGrid2; // summary
    TDataGrid* cxGrid3; // goods lines
    QLabel* ghsname;

protected:
    TSqlText SearchSql() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TSqlText SummarySql();
    TSqlText PartyFilter(const QString& column) const;
    QString HandlerKey() const; // empty for every handler
    void ShowView();
    void ReachLastClosingDay();

    const TOverviewSide& side;
    std::function<QWidget&()> recalcDialog;
    QWidget* summaryPanel;
    QWidget* linesPanel;
};
