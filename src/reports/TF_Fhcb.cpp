#include "TF_Fhcb.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/rules/Rights.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include "querywindow/QueryColumns.h"
#include <QLatin1String>

TF_Fhcb::TF_Fhcb(QWidget* parent) : TQueryWindow(QStringLiteral("Q_Rktj"), parent)
{
    setWindowTitle(QStringLiteral("发货成本统计"));
    AddStandardCommands({{QStringLiteral("所有单据(&V)"), {}},
                         {QStringLiteral("销售出库单(&W)"), QStringLiteral("xs")},
                         {QStringLiteral("顾客退货单(&X)"), QStringLiteral("xt")},
                         {QStringLiteral("部门领用单(&Y)"), QStringLiteral("ly")},
                         {QStringLiteral("部门退回单(&Z)"), QStringLiteral("lt")}},
                        true);
    AddDateRange();
    AddCounterpart(TPartyForm::Customers, QStringLiteral("客户/部门："));
    AddKeyword(QStringLiteral("商品名称或编码："));
    AddClassFilter();
    AddSearchButton();
    TGridColumn cost = QueryColumn("zje", "总成本");
    cost.footer = TFooterKind::Sum;
    grid->SetColumns({QueryColumn("gl_djh", "单据号", 120), QueryColumn("gl_kdrq", "出库日期", 125),
                      QueryColumn("ghs_name", "相关单位", 110), QueryColumn("g_sn", "商品编号"),
                      QueryColumn("g_name", "商品名称", 110), QueryColumn("gc_name", "类别名称"),
                      QueryColumn("gl_dj", "单价", 70), QueryColumn("gl_cbj", "成本价", 70),
                      QueryColumn("gl_sl", "数量", 60), QueryColumn("gl_zje", "总金额"), cost,
                      QueryColumn("dw_name", "单位", 45), QueryColumn("gg_name", "规格型号"),
                      QueryColumn("color_name", "颜色", 50), QueryColumn("ck_name", "仓库名称"),
                      QueryColumn("t_ph", "备注")});
    TGridColumn party = QueryColumn("ghs_name", "相关单位", 120);
    party.footer = TFooterKind::Count;
    party.footerText = QStringLiteral("记录数：");
    TGridColumn qty = QueryColumn("zsl", "数量", 70);
    qty.footer = TFooterKind::Sum;
    TGridColumn total = QueryColumn("zje", "成本");
    total.footer = TFooterKind::Sum;
    // The counterpart's code tells namesakes apart: rows are grouped by it.
    AddSummaryView(QStringLiteral("Q_Fhtj"),
                   {party, QueryColumn("ghs_sn", "单位编号", 70), QueryColumn("g_sn", "商品编号"), QueryColumn("g_name", "商品名称", 110),
                    QueryColumn("gc_name", "类别名称"), QueryColumn("dw_name", "单位", 45),
                    QueryColumn("gg_name", "规格型号"), QueryColumn("color_name", "颜色", 50), qty, total});
    // Department documents print through the print-kind table, whose forms follow the cost right.
    SetViewKinds({{QStringLiteral("XS")}, {QStringLiteral("LY")}, {QStringLiteral("XT")}, {QStringLiteral("LT")}});
    SetListPrint({QStringLiteral("fhcbdjb.fr3"), QStringLiteral("fhcbdjb"), true});
    SetSummaryPrint({QStringLiteral("fhcbhzb.fr3"), QStringLiteral("fhcbhzb")});
    SetCloseOnExit(true, true);
}

void TF_Fhcb::FormActivate()
{
    ShowDetailView();
    TQueryWindow::FormActivate();
}

namespace {

const QStringList kCustomerKinds{QStringLiteral("xs"), QStringLiteral("xt")};
const QStringList kDepartmentKinds{QStringLiteral("ly"), QStringLiteral("lt")};

} // namespace

TSqlText TF_Fhcb::Kinds()
{
    return CounterpartClause(QStringLiteral("a.gl_flag"), QStringLiteral("a.ghs_sn"), Counterpart(), kCustomerKinds,
                             kDepartmentKinds);
}

TSqlText TF_Fhcb::SearchSql()
{
    TSqlText s;
    s.Add(QStringLiteral("select a.*,a.gl_zcb as zje,c.gc_name") + LedgerDocumentRowsFrom());
    s.Add(DateRange(QStringLiteral("a.gl_kdrq")));
    s.Add(ClassExactClause(QStringLiteral("d.gc_sn"), ClassCode()));
    s.Add(WarehouseBindingClause(QStringLiteral("b.ck_asn")));
    s.Add(KeywordClause({QStringLiteral("a.g_sn"), QStringLiteral("a.g_name"), QStringLiteral("a.g_jm")}, Keyword()));
    s.Add(Kinds());
    s.loadOrder = NewestPostingFirstOnceRead();
    return s;
}

// Grouped by the counterpart's code and side (customers for sales and returns,
// departments for issues and returns, which share one code range), showing its
// name: the design grouped by the name, merging namesakes.
TSqlText TF_Fhcb::SummarySql()
{
    using K = TCounterpartKey::TKind;
    const K picked = Counterpart().kind;
    TSqlText s;
    s.Add(QStringLiteral("select k.*,b.g_name,b.dw_name,b.gg_name,b.color_name,c.gc_name from ("));
    if (picked != K::Department)
        s.Add(SideSums(false));
    if (picked == K::None)
        s.Add(QStringLiteral(" union all "));
    if (picked != K::Partner)
        s.Add(SideSums(true));
    s.Add(QStringLiteral(") k,jxc_goods b,jxc_goodsclass c where k.g_sn=b.g_sn and b.gc_sn=c.gc_sn"));
    s.Add(ClassExactClause(QStringLiteral("b.gc_sn"), ClassCode()));
    // Ordered once read: half a million groups sort several times faster there.
    s.loadOrder = QStringList{QStringLiteral("g_sn"), QStringLiteral("ghs_name")};
    return s;
}

// One side's sums per goods and counterpart, in the order of the statistics
// index: grouped by an expression of the kind instead, SQLite sorted every row.
TSqlText TF_Fhcb::SideSums(bool departments)
{
    TSqlText s;
    s.Add(QStringLiteral("select a.g_sn,a.ghs_sn,%1 as dept,max(a.ghs_name) as ghs_name,sum(a.gl_sl) as zsl,"
                         "sum(a.gl_zcb) as zje from jxc_goodslist a cross join jxc_ckxx b where a.ck_sn=b.ck_sn")
              .arg(int(departments)));
    s.Add(SumsDateRange(QStringLiteral("a.gl_kdrq")));
    s.Add(WarehouseBindingClause(QStringLiteral("b.ck_asn")));
    s.Add(CounterpartClause(QStringLiteral("a.gl_flag"), QStringLiteral("a.ghs_sn"), Counterpart(),
                            departments ? QStringList{} : kCustomerKinds, departments ? kDepartmentKinds : QStringList{}));
    return s.Add(QStringLiteral(" group by a.g_sn,a.ghs_sn"));
}

// Costs need both rights, and so do prices and amounts: department issues and
// returns carry their cost there (the design showed those with the sale right
// alone, and the summary's cost to everyone).
void TF_Fhcb::ApplyColumnRules()
{
    TQueryWindow::ApplyColumnRules();
    const bool sale = Comm::ShowSalePrice;
    const bool both = Comm::ShowCostPrice && sale;
    for (const char* f : {"gl_cbj", "zje"})
        SetMoneyColumnFormat(*grid, QLatin1String(f));
    SetMoneySummaryFormat(*grid, QStringLiteral("zje"));
    SetMoneyColumnFormat(*summaryGrid, QStringLiteral("zje"));
    SetQtyColumnFormat(*summaryGrid, QStringLiteral("zsl"));
    grid->SetColumnVisible(QStringLiteral("gl_dj"), both);
    grid->SetColumnVisible(QStringLiteral("gl_zje"), both);
    grid->SetColumnVisible(QStringLiteral("gl_cbj"), both);
    grid->SetColumnVisible(QStringLiteral("zje"), both);
    summaryGrid->SetColumnVisible(QStringLiteral("zje"), both);
    summaryGrid->SetColumnVisible(QStringLiteral("color_name"), IsNotFalseText(Comm::Param_cs_ys));
    findChild<QPushButton*>(QStringLiteral("btn_Prin"))->setEnabled(both);
    grid->UpdateSummaries();
    summaryGrid->UpdateSummaries();
}
