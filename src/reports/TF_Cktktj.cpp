/*
 * Lists posted sales returns and department returns in one query window. Unlike a query with a
 * branch per kind, SearchSql uses a single select, since both kinds are shown with the same
 * columns of jxc_goodslist.
 */
#include "TF_Cktktj.h"
#include "kit/DataGrid.h"
#include "querywindow/QueryColumns.h"

TF_Cktktj::TF_Cktktj(QWidget* parent) : TQueryWindow(QStringLiteral("Q_Rktj"), parent)
{
    setWindowTitle(QStringLiteral("退库统计表"));
    AddStandardCommands({{QStringLiteral("所有单据(&X)"), {}},
                         {QStringLiteral("顾客退货单(&Y)"), QStringLiteral("xt")},
                         {QStringLiteral("部门退回单(&Z)"), QStringLiteral("lt")}},
                        false);
    AddDateRange();
    AddCounterpart(TPartyForm::Customers, QStringLiteral("客户/部门："));
    AddKeyword(QStringLiteral("商品名称或编码："));
    AddSearchButton();
    grid->SetColumns(StatisticsColumns("退库日期"));
    SetViewKinds({{QStringLiteral("XT")}, {QStringLiteral("LT")}});
    SetListPrint({QStringLiteral("tktjb.fr3"), QStringLiteral("tktjb")});
    SetPriceRule({{QStringLiteral("gl_dj"), QStringLiteral("gl_zje")}, true});
}

TSqlText TF_Cktktj::SearchSql()
{
    TSqlText s;
    // jxc_ckxx is joined for the warehouse binding below, which tests b.ck_asn.
    s.Add(QStringLiteral("select a.* from jxc_goodslist a,jxc_ckxx b where a.ck_sn=b.ck_sn and a.gl_djh<>''"));
    s.Add(DateRange(QStringLiteral("a.gl_kdrq")));
    s.Add(WarehouseBindingClause(QStringLiteral("b.ck_asn")));
    s.Add(KeywordClause({QStringLiteral("a.g_sn"), QStringLiteral("a.g_name"), QStringLiteral("a.g_jm"),
                         QStringLiteral("a.gg_name")},
                        Keyword()));
    // The one clause that is given gl_flag, and so what keeps other postings out: customers go
    // with xt, departments with lt.
    s.Add(CounterpartClause(QStringLiteral("a.gl_flag"), QStringLiteral("a.ghs_sn"), Counterpart(),
                            {QStringLiteral("xt")}, {QStringLiteral("lt")}));
    return s.Add(NewestPostingFirst(QStringLiteral("a.id")));
}
