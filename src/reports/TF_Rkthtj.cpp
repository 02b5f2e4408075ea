/*
 * Lists posted return lines, negative in quantity and sum, through the query window base. The
 * constructor sets up the filters, columns and printing; SearchSql turns the filters' present
 * state into one statement.
 */
#include "TF_Rkthtj.h"
#include "kit/DataGrid.h"
#include "querywindow/QueryColumns.h"

TF_Rkthtj::TF_Rkthtj(QWidget* parent) : TQueryWindow(QStringLiteral("Q_Rktj"), parent)
{
    setWindowTitle(QStringLiteral("退货统计表"));
    AddStandardCommands({{QStringLiteral("所有单据(&X)"), {}},
                         {QStringLiteral("采购退单(&Y)"), QStringLiteral("ct")},
                         {QStringLiteral("次品返工单(&Z)"), QStringLiteral("st")}},
                        false);
    AddDateRange();
    AddCounterpart(TPartyForm::Suppliers, QStringLiteral("供货商/部门："));
    AddKeyword(QStringLiteral("商品名称或编码："));
    AddSearchButton();
    grid->SetColumns(StatisticsColumns("退货日期"));
    SetViewKinds({{QStringLiteral("CT")}, {QStringLiteral("ST")}});
    SetListPrint({QStringLiteral("thtjb.fr3"), QStringLiteral("thtjb")});
    SetPriceRule({{QStringLiteral("gl_dj"), QStringLiteral("gl_zje")}});
}

TSqlText TF_Rkthtj::SearchSql()
{
    TSqlText s;
    // The join to jxc_ckxx is there for ck_asn, which the warehouse binding tests below. This text
    // already opens the where, so the later pieces only extend it.
    s.Add(QStringLiteral("select a.* from jxc_goodslist a,jxc_ckxx b where a.ck_sn=b.ck_sn and a.gl_djh<>''"));
    s.Add(DateRange(QStringLiteral("a.gl_kdrq")));
    s.Add(KeywordClause({QStringLiteral("a.g_sn"), QStringLiteral("a.g_name"), QStringLiteral("a.g_jm"),
                         QStringLiteral("a.gg_name")},
                        Keyword()));
    s.Add(WarehouseBindingClause(QStringLiteral("b.ck_asn")));
    // Suppliers and departments share the column ghs_sn, so the flag has to tell them apart: ct
    // for a supplier, st for a department.
    s.Add(CounterpartClause(QStringLiteral("a.gl_flag"), QStringLiteral("a.ghs_sn"), Counterpart(),
                            {QStringLiteral("ct")}, {QStringLiteral("st")}));
    return s.Add(NewestPostingFirst(QStringLiteral("a.id")));
}
