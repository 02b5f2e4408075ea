/*
 * Lists posted sales and department issues line by line in one query window. The constructor sets
 * up filters, columns and printing; SearchSql reads the filters back and builds one select per
 * document kind, joined by a union when no counterpart is chosen.
 */
#include "TF_Cktj.h"
#include "kit/DataGrid.h"
#include "querywindow/QueryColumns.h"

TF_Cktj::TF_Cktj(QWidget* parent) : TQueryWindow(QStringLiteral("Q_Rktj"), parent)
{
    setWindowTitle(QStringLiteral("出库统计表"));
    AddStandardCommands({{QStringLiteral("所有单据(&X)"), {}},
                         {QStringLiteral("销售出库单(&Y)"), QStringLiteral("xs")},
                         {QStringLiteral("部门领用单(&Z)"), QStringLiteral("ly")}},
                        false);
    AddDateRange();
    AddCounterpart(TPartyForm::Customers, QStringLiteral("客户/部门："));
    AddKeyword(QStringLiteral("商品信息："));
    BreakFilterRow();
    AddClassFilter();
    AddHandler();
    AddSearchButton();
    // The extra fields named here must appear in both select lists of SearchSql.
    grid->SetColumns(StatisticsColumns("出库日期", {"gc_name", "u_name"}, {"g_sccs", "kh_address", "z_name"}, {"gl_note"}));
    SetViewKinds({{QStringLiteral("XS")}, {QStringLiteral("LY")}});
    SetListPrint({QStringLiteral("cktjb.fr3"), QStringLiteral("cktjb")});
    SetPriceRule({{QStringLiteral("gl_dj"), QStringLiteral("gl_zje")}, true});
    SetCloseOnExit(true, true);
}

// The kind of counterpart decides which branches run: none gives both, a partner just the sales, a
// department just the issues.
TSqlText TF_Cktj::SearchSql()
{
    const TCounterpartKey key = Counterpart();
    using K = TCounterpartKey::TKind;
    // The conditions both branches share, after the kind's own.
    const auto shared = [this](TSqlText& s) {
        // These clauses use the aliases a, b and c, which both branches therefore have to define
        // alike.
        s.Add(DateRange(QStringLiteral("a.gl_kdrq")));
        s.Add(WarehouseBindingClause(QStringLiteral("b.ck_asn")));
        s.Add(ClassPrefixClause(QStringLiteral("c.gc_sn"), ClassCode()));
        s.Add(KeywordClause({QStringLiteral("a.g_sn"), QStringLiteral("a.g_name"), QStringLiteral("a.g_jm"),
                             QStringLiteral("a.gl_note"), QStringLiteral("a.t_ph"), QStringLiteral("a.gg_name")},
                            Keyword()));
        s.Add(HandlerClause(QStringLiteral("a.u_name"), HandlerName()));
    };
    TSqlText s;
    if (key.kind != K::Department) {
        // The join with jxc_khxx supplies address and region; a sale whose ghs_sn has no row there
        // is left out.
        s.Add(QStringLiteral(
            "select a.id,a.g_sn,a.g_name,a.gl_djh,a.gl_kdrq,a.ghs_name,a.gl_dj,a.gl_sl,a.gl_zje,a.dw_name,a.gg_name,"
            "a.color_name,a.u_name,a.ck_name,a.t_ph,a.gl_note,c.gc_name,d.g_sccs,e.kh_address,e.z_name,a.gl_flag "
            "from jxc_goodslist a,jxc_ckxx b,jxc_goodsclass c,jxc_goods d,jxc_khxx e where a.ck_sn=b.ck_sn and "
            "a.g_sn=d.g_sn and c.gc_sn=d.gc_sn and a.gl_djh<>'' and a.gl_flag='xs' and a.ghs_sn=e.kh_sn"));
        shared(s);
        if (key.kind == K::Partner)
            s.Add(QStringLiteral(" and a.ghs_sn=? "), {key.code});
    }
    // gl_flag is part of both select lists, so a sale can never equal an issue and be merged with
    // it by the union.
    if (key.kind == K::None)
        s.Add(QStringLiteral(" union "));
    if (key.kind != K::Partner) {
        // Issues have no customer row, so empty strings stand in for address and region: a union
        // needs the same number of columns in the same order.
        s.Add(QStringLiteral(
            "select a.id,a.g_sn,a.g_name,a.gl_djh,a.gl_kdrq,a.ghs_name,a.gl_dj,a.gl_sl,a.gl_zje,a.dw_name,a.gg_name,"
            "a.color_name,a.u_name,a.ck_name,a.t_ph,a.gl_note,c.gc_name,d.g_sccs,'' as kh_address,'' as z_name,"
            "a.gl_flag from jxc_goodslist a,jxc_ckxx b,jxc_goodsclass c,jxc_goods d where a.ck_sn=b.ck_sn and "
            "a.g_sn=d.g_sn and c.gc_sn=d.gc_sn and a.gl_djh<>'' and a.gl_flag='ly'"));
        shared(s);
        if (key.kind == K::Department)
            s.Add(QStringLiteral(" and a.ghs_sn=? "), {key.code});
    }
    // The outer select lets one order by cover both branches. It adds no placeholders, so the
    // parameters still match in order.
    return {QStringLiteral("select * from (") + s.sql + QStringLiteral(") t order by gl_kdrq desc,id desc"), s.params};
}
