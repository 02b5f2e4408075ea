/*
 * Reports cost, sales and gross profit of sales and customer returns in two views: one row per
 * line, and sums per goods and customer. SearchSql and SummarySql share SalesConditions and
 * CustomerClause, so both views cover the same kinds, keyword, warehouse and customer. Their
 * column aliases are the field names of the two grids and must change together with them.
 * ApplyColumnRules then hides what the operator's price rights do not cover.
 */
#include "TF_Xsmltj.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/rules/Rights.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include "querywindow/PartyPickerPanel.h"
#include "querywindow/QueryColumns.h"
#include <QLatin1String>

namespace {

// The SQL has already multiplied by 100, so the format only sets two decimals. No footer kind is
// given: percentages of separate rows do not add up to anything.
TGridColumn Rate(const char* field)
{
    TGridColumn c = FooterColumn(field, "毛利率", 60);
    c.displayFormat = QStringLiteral("0.00;-0.00");
    return c;
}

} // namespace

TF_Xsmltj::TF_Xsmltj(QWidget* parent) : TQueryWindow(QStringLiteral("Q_Rktj"), parent)
{
    setWindowTitle(QStringLiteral("销售毛利统计表"));
    AddStandardCommands({{QStringLiteral("所有单据(&X)"), {}},
                         {QStringLiteral("销售出库单(&Y)"), QStringLiteral("xs")},
                         {QStringLiteral("顾客退货单(&Z)"), QStringLiteral("xt")}},
                        true);
    AddWarehouse(QStringLiteral("仓库："), ButtonRow());
    AddDateRange();
    AddCounterpart(TPartyForm::Customers, QStringLiteral("客户/部门："));
    // The picker lists customers only, whatever the label says.
    SetPartyList(QStringLiteral("select kh_sn,kh_name,kh_tele,kh_address,kh_lxr,kh_jm from jxc_khxx "
                                "where kh_forbid=0 order by kh_sn"));
    AddKeyword(QStringLiteral("商品或客户地址："));
    AddClassFilter();
    AddSearchButton();
    const auto sum = TFooterKind::Sum;
    // Two names differ by an underscore only: gl_cbj is the unit cost, glcbj the cost of the whole
    // line, an alias of gl_zcb. Likewise xslr is the visible alias of gl_lr, which also stays in
    // the grid hidden.
    grid->SetColumns({FooterColumn("gl_djh", "单据号", 120, TFooterKind::Count, "记录数："), FooterColumn("ghs_name", "客户名称", 110),
                      FooterColumn("g_sn", "商品编号"), FooterColumn("g_name", "商品名称", 110), FooterColumn("gc_name", "商品类别"),
                      FooterColumn("gl_sl", "数量", 60, sum), FooterColumn("gl_cbj", "成本价", 70), FooterColumn("glcbj", "成本额", 80, sum),
                      FooterColumn("gl_dj", "销售价", 70), FooterColumn("gl_zje", "销售额", 80, sum), FooterColumn("xslr", "毛利", 80, sum),
                      Rate("lrl"), FooterColumn("gl_kdrq", "销售日期", 125), FooterColumn("dw_name", "单位", 45),
                      FooterColumn("gg_name", "规格型号"), FooterColumn("color_name", "颜色", 50), FooterColumn("ck_name", "仓库名称"),
                      FooterColumn("gl_fdmc", "客户地址", 100), FooterColumn("t_ph", "备注"), HiddenColumn("id", "id"),
                      HiddenColumn("gl_flag", "gl_flag"), HiddenColumn("g_jm", "g_jm"), HiddenColumn("gl_lr", "毛利", sum)});
    AddSummaryView(QStringLiteral("Q_Mltj"),
                   {FooterColumn("kh_name", "客户名称", 110, TFooterKind::Count, "记录数："), FooterColumn("g_sn", "商品编号"),
                    FooterColumn("g_name", "商品名称", 110), FooterColumn("gc_name", "商品类别"), FooterColumn("dw_name", "单位", 45),
                    FooterColumn("gg_name", "规格型号"), FooterColumn("color_name", "颜色", 50), HiddenColumn("ghs_sn", "ghs_sn"),
                    FooterColumn("glzcb", "销售成本", 80, sum), FooterColumn("zsl", "销售数量", 70, sum),
                    FooterColumn("zje", "销售额", 80, sum), FooterColumn("zlr", "毛利", 80, sum), Rate("lrl"),
                    FooterColumn("kh_address", "客户地址", 110)});
    SetViewKinds({{QStringLiteral("XS")}, {QStringLiteral("XT")}});
    SetListPrint({QStringLiteral("xsmldjb.fr3"), QStringLiteral("xsmldjb")});
    SetSummaryPrint({QStringLiteral("xsmlhzb.fr3"), QStringLiteral("xsmlhzb")});
    SetCloseOnExit(true, true);
}

// Goes back to the detail view before the base activates, so each activation starts from the line
// list.
void TF_Xsmltj::FormActivate()
{
    ShowDetailView();
    TQueryWindow::FormActivate();
}

// The dates come in from the caller because the detail uses DateRange and the summary
// SumsDateRange. The aliases are fixed: a must be jxc_goodslist and b jxc_ckxx wherever this text
// is placed.
TSqlText TF_Xsmltj::SalesConditions(const TSqlText& dates)
{
    TSqlText s = dates;
    // The keyword looks in the warehouse's name, whatever the label says.
    s.Add(KeywordClause({QStringLiteral("a.g_sn"), QStringLiteral("a.g_name"), QStringLiteral("a.g_jm"),
                         QStringLiteral("b.ck_name")},
                        Keyword()));
    s.Add(QStringLiteral(" and a.gl_flag in ('xs','xt')"));
    s.Add(WarehouseBindingClause(QStringLiteral("b.ck_asn")));
    return s;
}

// With no counterpart chosen the text is empty and restricts nothing. Otherwise the code travels
// as a parameter beside its placeholder, so pieces must be added in the order they stand in the
// statement.
TSqlText TF_Xsmltj::CustomerClause()
{
    const TCounterpartKey key = Counterpart();
    return key.kind == TCounterpartKey::TKind::None ? TSqlText{} : TSqlText{QStringLiteral(" and a.ghs_sn=? "), {key.code}};
}

TSqlText TF_Xsmltj::SearchSql()
{
    TSqlText s;
    // Margin in percent of the sale: profit 25 on 200 gives 12.50. The case returns 0 for a line
    // sold at nothing, which would otherwise divide by zero.
    s.Add(QStringLiteral("select a.*,a.gl_zcb as glcbj,a.gl_lr as xslr,c.gc_name,"
                         "case when a.gl_zje<>0 then a.gl_lr*100.00/a.gl_zje else 0 end as lrl") +
          LedgerDocumentRowsFrom());
    s.Add(SalesConditions(DateRange(QStringLiteral("a.gl_kdrq"))));
    s.Add(ClassExactClause(QStringLiteral("d.gc_sn"), ClassCode()));
    s.Add(CustomerClause());
    s.Add(WarehouseFilter(QStringLiteral("a.ck_sn")));
    s.loadOrder = NewestPostingFirstOnceRead();
    return s;
}

// The inner query sums the lines per goods and customer; the outer one adds names and the margin.
// That margin comes from the sums, not from averaging lines: sales of 100 and 300 with a profit of
// 50 each give 100*100/400 = 25, where the mean of 50 and 16.67 would be 33.33.
TSqlText TF_Xsmltj::SummarySql()
{
    TSqlText s;
    s.Add(QStringLiteral("select k.*,b.g_name,b.dw_name,b.gg_name,b.color_name,c.gc_name,e.kh_name,e.kh_address,"
                         "case when k.zje<>0 then k.zlr*100.00/k.zje else 0 end as lrl from "
                         "(select a.g_sn,a.ghs_sn,sum(a.gl_zcb) as glzcb,sum(a.gl_sl) as zsl,sum(a.gl_zje) as zje,"
                         "sum(a.gl_lr) as zlr from jxc_goodslist a cross join jxc_ckxx b where a.ck_sn=b.ck_sn"));
    // These conditions must go in before the group by: inside the brackets b is the warehouse
    // table, outside it is jxc_goods.
    s.Add(SalesConditions(SumsDateRange(QStringLiteral("a.gl_kdrq"))));
    s.Add(CustomerClause());
    s.Add(WarehouseFilter(QStringLiteral("a.ck_sn")));
    // Inner joins again: a group whose ghs_sn has no row in jxc_khxx does not appear in the
    // summary.
    s.Add(QStringLiteral(" group by a.g_sn,a.ghs_sn) k,jxc_goods b,jxc_goodsclass c,jxc_khxx e "
                         "where k.g_sn=b.g_sn and b.gc_sn=c.gc_sn and e.kh_sn=k.ghs_sn"));
    // The class belongs to the goods, which are joined only outside the brackets, so it is
    // filtered after the grouping.
    s.Add(ClassExactClause(QStringLiteral("b.gc_sn"), ClassCode()));
    // Ordered once read: half a million groups sort several times faster there.
    s.loadOrder = QStringList{QStringLiteral("g_sn desc")};
    return s;
}

// Cost figures need the cost right, sales figures the sale right, profit both;
// the summary follows the same rules (the design showed it all to everyone).
void TF_Xsmltj::ApplyColumnRules()
{
    // The base goes first, so that the formats and visibility set below have the last word.
    TQueryWindow::ApplyColumnRules();
    const bool cost = Comm::ShowCostPrice;
    const bool sale = Comm::ShowSalePrice;
    for (const char* f : {"gl_dj", "gl_zje", "gl_cbj", "glcbj", "xslr"})
        SetMoneyColumnFormat(*grid, QLatin1String(f));
    for (const char* f : {"gl_zje", "glcbj", "xslr", "gl_lr"})
        SetMoneySummaryFormat(*grid, QLatin1String(f));
    for (const char* f : {"glzcb", "zje", "zlr"})
        SetMoneyColumnFormat(*summaryGrid, QLatin1String(f));
    SetQtyColumnFormat(*summaryGrid, QStringLiteral("zsl"));
    // Each rule names its grid as well, since the two views hold different fields. With the cost
    // right alone, gl_cbj and glcbj show while gl_dj, gl_zje and xslr are hidden.
    const struct {
        TDataGrid* grid;
        const char* field;
        bool shown;
    } rules[] = {{grid, "gl_cbj", cost},         {grid, "glcbj", cost},         {grid, "gl_dj", sale},
                 {grid, "gl_zje", sale},         {grid, "xslr", cost && sale},  {summaryGrid, "glzcb", cost},
                 {summaryGrid, "zje", sale},     {summaryGrid, "zlr", cost && sale}};
    for (const auto& r : rules)
        r.grid->SetColumnVisible(QLatin1String(r.field), r.shown);
    // The column is looked up first, and a negative index skips the rule when the summary grid
    // does not hold it.
    if (summaryGrid->ColumnIndex(QStringLiteral("color_name")) >= 0)
        summaryGrid->SetColumnVisible(QStringLiteral("color_name"), IsNotFalseText(Comm::Param_cs_ys));
    // Printing needs both rights. The button is used without a null test, so it must exist under
    // this name before the rules are applied.
    findChild<QPushButton*>(QStringLiteral("btn_Prin"))->setEnabled(cost && sale);
    // Comes last so that the footers are worked out with the formats set above.
    grid->UpdateSummaries();
    summaryGrid->UpdateSummaries();
}
