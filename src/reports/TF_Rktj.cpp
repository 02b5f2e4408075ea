/*
 * Lists posted receipt lines with the class of their goods. The constructor declares the filters
 * and the grid, and SearchSql reads those filters to build the statement, so a filter added in one
 * needs its clause in the other.
 */
#include "TF_Rktj.h"
#include "kit/DataGrid.h"
#include "querywindow/QueryColumns.h"

TF_Rktj::TF_Rktj(QWidget* parent) : TQueryWindow(QStringLiteral("Q_Rktj"), parent)
{
    setWindowTitle(QStringLiteral("入库统计表"));
    AddStandardCommands({{QStringLiteral("所有单据(&X)"), {}},
                         {QStringLiteral("采购入库单(&Y)"), QStringLiteral("cj")},
                         {QStringLiteral("生产入库单(&Z)"), QStringLiteral("sc")}},
                        false);
    AddDateRange();
    AddCounterpart(TPartyForm::Suppliers, QStringLiteral("供货商/部门："));
    AddKeyword(QStringLiteral("商品信息："));
    AddClassFilter();
    AddSearchButton();
    grid->SetColumns(StatisticsColumns("入库日期", {"gc_name"}, {}, {"gl_note"}));
    SetViewKinds({{QStringLiteral("CJ")}, {QStringLiteral("SC")}});
    SetListPrint({QStringLiteral("rktjb.fr3"), QStringLiteral("rktjb")});
    SetPriceRule({{QStringLiteral("gl_dj"), QStringLiteral("gl_zje")}});
    SetCloseOnExit(true, true);
}

TSqlText TF_Rktj::SearchSql()
{
    TSqlText s;
    // jxc_goodslist has no class name of its own in this query: it is reached through the goods
    // row. These are inner joins, so a line whose goods or class row is gone is not listed.
    s.Add(QStringLiteral("select a.*,c.gc_name from jxc_goodslist a,jxc_ckxx b,jxc_goodsclass c,jxc_goods d "
                         "where a.ck_sn=b.ck_sn and a.g_sn=d.g_sn and c.gc_sn=d.gc_sn and a.gl_djh<>''"));
    s.Add(DateRange(QStringLiteral("a.gl_kdrq")));
    s.Add(ClassPrefixClause(QStringLiteral("c.gc_sn"), ClassCode()));
    // The keyword also looks in gl_note and t_ph, so a word from a remark finds its line.
    s.Add(KeywordClause({QStringLiteral("a.g_sn"), QStringLiteral("a.g_name"), QStringLiteral("a.gg_name"),
                         QStringLiteral("a.g_jm"), QStringLiteral("a.gl_note"), QStringLiteral("a.t_ph")},
                        Keyword()));
    s.Add(WarehouseBindingClause(QStringLiteral("b.ck_asn")));
    s.Add(CounterpartClause(QStringLiteral("a.gl_flag"), QStringLiteral("a.ghs_sn"), Counterpart(),
                            {QStringLiteral("cj")}, {QStringLiteral("sc")}));
    return s.Add(NewestPostingFirst(QStringLiteral("a.id")));
}
