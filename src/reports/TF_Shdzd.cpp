/*
 * Builds a statement of account from four kinds of posted lines, receipts and returns together,
 * for checking against a supplier or a department. The constructor lays out filters and columns;
 * SearchSql narrows the lines by date, warehouse, keyword and counterpart. Receipts and returns
 * stay in one list because the return lines carry negative figures: 10 received and a return of -2
 * add up to 8.
 */
#include "TF_Shdzd.h"
#include "kit/DataGrid.h"
#include "querywindow/QueryColumns.h"

TF_Shdzd::TF_Shdzd(QWidget* parent) : TQueryWindow(QStringLiteral("Q_Rktj"), parent)
{
    setWindowTitle(QStringLiteral("收货对帐单"));
    AddStandardCommands({{QStringLiteral("所有单据(&V)"), {}},
                         {QStringLiteral("采购入库单(&W)"), QStringLiteral("cj")},
                         {QStringLiteral("采购退货单(&X)"), QStringLiteral("ct")},
                         {QStringLiteral("生产入库单(&Y)"), QStringLiteral("sc")},
                         {QStringLiteral("次品返工单(&Z)"), QStringLiteral("st")}},
                        true);
    AddDateRange();
    AddCounterpart(TPartyForm::Suppliers, QStringLiteral("供货商/部门："));
    AddKeyword(QStringLiteral("商品名称或编码："));
    AddWarehouse();
    AddSearchButton();
    grid->SetColumns({QueryColumn("gl_djh", "单据号", 120), QueryColumn("gl_kdrq", "开单日期", 125),
                      QueryColumn("ghs_name", "相关单位", 110), QueryColumn("g_sn", "商品编号"),
                      QueryColumn("g_name", "商品名称", 110), QueryColumn("dw_name", "单位", 45),
                      QueryColumn("gg_name", "规格型号"), QueryColumn("gl_dj", "单价", 70),
                      QueryColumn("gl_sl", "数量", 70), QueryColumn("gl_zje", "总金额"),
                      QueryColumn("color_name", "颜色", 50), QueryColumn("ck_name", "仓库名称"),
                      QueryColumn("t_ph", "备注")});
    SetViewKinds({{QStringLiteral("CJ")}, {QStringLiteral("SC")}, {QStringLiteral("CT")}, {QStringLiteral("ST")}});
    SetListPrint({QStringLiteral("shdzd.fr3"), QStringLiteral("shdzd")});
    SetPriceRule({{QStringLiteral("gl_dj"), QStringLiteral("gl_zje")}});
}

TSqlText TF_Shdzd::SearchSql()
{
    TSqlText s;
    s.Add(QStringLiteral("select a.* from jxc_goodslist a,jxc_ckxx b where a.ck_sn=b.ck_sn and a.gl_djh<>''"));
    s.Add(DateRange(QStringLiteral("a.gl_kdrq")));
    // Two separate limits on the warehouse: this one comes from the operator's binding, the next
    // from the choice in the window. Both apply at once.
    s.Add(WarehouseBindingClause(QStringLiteral("b.ck_asn")));
    s.Add(WarehouseFilter(QStringLiteral("a.ck_sn")));
    s.Add(KeywordClause({QStringLiteral("a.g_sn"), QStringLiteral("a.g_name"), QStringLiteral("a.g_jm")}, Keyword()));
    // Each kind of counterpart takes its receipts and its returns together; dropping ct or st here
    // would leave the returns out of the balance.
    s.Add(CounterpartClause(QStringLiteral("a.gl_flag"), QStringLiteral("a.ghs_sn"), Counterpart(),
                            {QStringLiteral("cj"), QStringLiteral("ct")}, {QStringLiteral("sc"), QStringLiteral("st")}));
    return s.Add(NewestPostingFirst(QStringLiteral("a.id")));
}
