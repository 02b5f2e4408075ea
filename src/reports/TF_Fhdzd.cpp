/*
 * Lists stock ledger rows of sales, departmental issues and their returns in one grid. The
 * constructor lays out the filter controls, and SearchSql turns their current values into a single
 * select. Column names set in the constructor must match those the select returns, mostly from
 * a.*.
 */
#include "TF_Fhdzd.h"
#include "kit/DataGrid.h"
#include "querywindow/QueryColumns.h"

TF_Fhdzd::TF_Fhdzd(QWidget* parent) : TQueryWindow(QStringLiteral("Q_Rktj"), parent)
{
    setWindowTitle(QStringLiteral("发货对帐单"));
    AddStandardCommands({{QStringLiteral("所有单据(&V)"), {}},
                         {QStringLiteral("销售出库单(&W)"), QStringLiteral("xs")},
                         {QStringLiteral("顾客退货单(&X)"), QStringLiteral("xt")},
                         {QStringLiteral("部门领用单(&Y)"), QStringLiteral("ly")},
                         {QStringLiteral("部门退回单(&Z)"), QStringLiteral("lt")}},
                        true);
    AddClassFilter(QStringLiteral("商品类别："), ButtonRow());
    AddDateRange();
    AddCounterpart(TPartyForm::Customers, QStringLiteral("客户/部门："));
    AddKeyword(QStringLiteral("商品名称或编码："));
    AddWarehouse();
    AddSearchButton();
    grid->SetColumns({QueryColumn("gl_djh", "单据号", 120), QueryColumn("gl_kdrq", "出库日期", 125),
                      QueryColumn("ghs_name", "相关单位", 110), QueryColumn("g_sn", "商品编号"),
                      QueryColumn("g_name", "商品名称", 110), QueryColumn("gc_name", "类别名称"),
                      QueryColumn("gl_dj", "单价", 70), QueryColumn("gl_sl", "数量", 70),
                      QueryColumn("gl_zje", "总金额"), QueryColumn("dw_name", "单位", 45),
                      QueryColumn("gg_name", "规格型号"), QueryColumn("color_name", "颜色", 50),
                      QueryColumn("ck_name", "仓库名称"), QueryColumn("t_ph", "备注")});
    SetViewKinds({{QStringLiteral("XS")}, {QStringLiteral("LY")}, {QStringLiteral("XT")}, {QStringLiteral("LT")}});
    SetListPrint({QStringLiteral("fhdzd.fr3"), QStringLiteral("fhdzd"), true});
    SetPriceRule({{QStringLiteral("gl_dj"), QStringLiteral("gl_zje")}, true});
    SetCloseOnExit(true, true);
}

TSqlText TF_Fhdzd::SearchSql()
{
    TSqlText s;
    // The where opens here so that the clauses below can extend it. The inner joins drop a ledger
    // row whose warehouse, goods or class has no match, and gl_djh<>'' drops null numbers as well
    // as empty ones.
    s.Add(QStringLiteral("select a.*,d.gc_name from jxc_goodslist a,jxc_ckxx b,jxc_goods c,jxc_goodsclass d "
                         "where a.ck_sn=b.ck_sn and a.gl_djh<>'' and a.g_sn=c.g_sn and c.gc_sn=d.gc_sn"));
    s.Add(DateRange(QStringLiteral("a.gl_kdrq")));
    s.Add(ClassExactClause(QStringLiteral("c.gc_sn"), ClassCode()));
    // The only clause that reads jxc_ckxx, from which no column is selected.
    s.Add(WarehouseBindingClause(QStringLiteral("b.ck_asn")));
    s.Add(WarehouseFilter(QStringLiteral("a.ck_sn")));
    s.Add(KeywordClause({QStringLiteral("a.g_sn"), QStringLiteral("a.g_name"), QStringLiteral("a.g_jm")}, Keyword()));
    // Customers and departments share one code range, so the flags decide whose rows a code means:
    // xs and xt for a customer, ly and lt for a department.
    s.Add(CounterpartClause(QStringLiteral("a.gl_flag"), QStringLiteral("a.ghs_sn"), Counterpart(),
                            {QStringLiteral("xs"), QStringLiteral("xt")}, {QStringLiteral("ly"), QStringLiteral("lt")}));
    // The ordering must stay last, after every condition.
    return s.Add(NewestPostingFirst(QStringLiteral("a.id")));
}
