/*
 * Describes the plan query window's two tabs as data. Each view pairs its grid columns with a
 * function that builds the SQL from the filters it is handed, and the two product views add a
 * second query that reads its keys from the first query's current row. Statements grow in order:
 * fixed text with its where, then the filter clauses, then any grouping and sorting. The functions
 * capture nothing, so one spec can serve every search.
 */
#include "PlanCxViews.h"
#include "PlanBook.h"
#include "datalayer/sql/Query.h"
#include "documentwindow/DocumentColumns.h"
#include "kit/KeyedCombo.h"
#include <QComboBox>

namespace {

// Captions are written here as UTF-8 literals, so they have to pass through fromUtf8; the Latin-1
// conversion used for field names would garble the Chinese text.
QString S(const char* text) { return QString::fromUtf8(text); }
// Reads the query's current row as text, so the result depends on where that query stands at the
// moment of the call.
QString Field(TQuery& q, const char* field) { return q.FieldByName(QLatin1String(field)).AsString(); }

// The column is a parameter because the plan table has the alias n in the summing subqueries and b
// in the row queries. The clause is appended directly after a finished condition such as
// n.jg_status=1, so it has to bring its own leading space and "and", or be empty.
TSqlText Dates(const QString& column, const TViewFilters& f) { return DateRangeClause(column, f.from, f.to); }
TSqlText Dept(const QString& column, const TViewFilters& f) { return WarehouseClause(column, f.comboKey); }
// The keyword on the plan and order numbers and the product the line is for.
TSqlText PlanOrProduct(const char* plan, const char* product, const TViewFilters& f)
{
    // The aliases are put before fixed field names: "n" and "p" give n.gl_djh, n.jg_ddh, p.g_sn,
    // p.g_name and p.g_jm. Both aliases must exist in the statement the clause is added to, which
    // is why the callers join jxc_goods as p even when they select nothing from it.
    const QString h = QLatin1String(plan), p = QLatin1String(product);
    return KeywordClause({h + QStringLiteral(".gl_djh"), h + QStringLiteral(".jg_ddh"), p + QStringLiteral(".g_sn"),
                          p + QStringLiteral(".g_name"), p + QStringLiteral(".g_jm")},
                         f.keyword);
}

// One row per product. The subquery b totals the plan lines by product, and the inner join then
// drops products without a matching line. Lines of 100 planned with 40 made and 50 planned with 50
// made give jgsl 150, jhsl 90 and wjsl 60.
TQueryView ProductSummary()
{
    return {"rHzb", S("汇总表"), QStringLiteral("Q_Plan1"),
            {CountColumn(QStringLiteral("g_sn"), S("产品编号"), 90), Column(QStringLiteral("g_name"), S("产品名称"), 140),
             SumColumn(QStringLiteral("jgsl"), S("计划数"), 70), SumColumn(QStringLiteral("jhsl"), S("已生产"), 70),
             SumColumn(QStringLiteral("wjsl"), S("未生产"), 70), Column(QStringLiteral("dw_name"), S("单位"), 50),
             Column(QStringLiteral("gg_name"), S("规格型号"), 80), Column(QStringLiteral("g_sccs"), S("生产厂商"), 90)},
            [](const TViewFilters& f) {
                TSqlText t;
                t.Add(QStringLiteral("select a.g_sn,a.g_name,a.dw_name,a.gg_name,a.color_name,a.g_sccs,b.jgsl,a.g_kc,b.jhsl,"
                                     "b.wjsl from jxc_goods a join (select m.g_sn,sum(m.jg_sl) as jgsl,sum(m.jg_scsl) as "
                                     "jhsl,sum(m.jg_sl-m.jg_scsl) as wjsl from jxc_planlb m join jxc_plan n on "
                                     "m.gl_djh=n.gl_djh join jxc_goods p on m.g_sn=p.g_sn where n.jg_status=1"));
                // The filters go inside the subquery, before its group by, so the totals count
                // only the matching plans. Added after the closing bracket they would fail, since
                // the aliases n and p do not exist out there.
                t.Add(Dates(QStringLiteral("n.jg_rq"), f)).Add(PlanOrProduct("n", "p", f)).Add(Dept(QStringLiteral("n.de_sn"), f));
                return t.Add(QStringLiteral(" group by m.g_sn) b on a.g_sn=b.g_sn order by a.g_sn"));
            },
            QStringLiteral("planhzb.fr3"), QStringLiteral("planhzb"), QStringLiteral("Q_Plan2"),
            {CountColumn(QStringLiteral("pl_gsn"), S("配料编号"), 90), Column(QStringLiteral("g_name"), S("配料名称"), 130),
             Column(QStringLiteral("pl_sl"), S("单位数量"), 70), SumColumn(QStringLiteral("pl_zsl"), S("配料总数"), 70),
             SumColumn(QStringLiteral("pl_jgzsl"), S("已生产"), 70), SumColumn(QStringLiteral("wjsl"), S("未生产"), 70),
             Column(QStringLiteral("g_kc"), S("当前库存"), 70)},
            // The product's materials in the plans the summary lists.
            [](const TViewFilters& f, TQuery& m) {
                // These rows are not totalled: a material used by the product in three listed
                // plans appears three times, each with its own plan's quantities. A row with
                // pl_zsl 200 and pl_jgzsl 150 shows wjsl 50.
                TSqlText t;
                // Here e is the material and p the product it goes into. The left join keeps a
                // material that has no stock row in the line's warehouse, and coalesce turns its
                // missing stock into 0. The product number is handed over with the text that holds
                // its question mark, ahead of the filter clauses, so the values stay in the order
                // of their marks.
                t.Add(QStringLiteral("select a.*,b.jg_rq,b.jg_note,c.de_name,b.jg_jhrq,b.jg_ddh,d.u_name,e.g_name,"
                                     "coalesce(f.kc_sl,0) as g_kc,a.pl_zsl-a.pl_jgzsl as wjsl from jxc_planpl a join jxc_plan "
                                     "b on a.gl_djh=b.gl_djh join jxc_dept c on b.de_sn=c.de_sn join jxc_user d on "
                                     "b.u_sn=d.u_sn join jxc_goods e on a.pl_gsn=e.g_sn join jxc_goods p on a.g_sn=p.g_sn "
                                     "left join jxc_kcsp f on f.ck_sn=a.ck_sn and f.g_sn=a.pl_gsn where b.jg_status=1 and "
                                     "a.g_sn=?"),
                      {Field(m, "g_sn")});
                // The same three filters as in the summary, on this statement's aliases. They must
                // change together, or the materials would come from other plans than the totals
                // above them. The keyword tests the product p, not the material e.
                t.Add(Dates(QStringLiteral("b.jg_rq"), f)).Add(PlanOrProduct("b", "p", f)).Add(Dept(QStringLiteral("b.de_sn"), f));
                return t.Add(QStringLiteral(" order by a.id"));
            },
            [](TQuery& m) -> QString { return S("产品配料明细：") + Field(m, "g_name"); }};
}

// One row per plan line, with the SQL built by ApprovedPlanLinesSql from the dates, keyword and
// department. The materials need no filters, because the selected row already fixes one plan and
// one product. Two rows with the same plan and product numbers would therefore open the same
// materials.
TQueryView ProductLines()
{
    return {"rDjb", S("单据表"), QStringLiteral("Q_Plan3"),
            {CountColumn(QStringLiteral("gl_djh"), S("计划单号"), 110), Column(QStringLiteral("jg_ddh"), S("订单号"), 90),
             Column(QStringLiteral("g_sn"), S("产品编号"), 80), Column(QStringLiteral("g_name"), S("产品名称"), 120),
             Column(QStringLiteral("dw_name"), S("单位"), 40), SumColumn(QStringLiteral("jg_sl"), S("计划数"), 70),
             SumColumn(QStringLiteral("jg_scsl"), S("已加工数"), 70), SumColumn(QStringLiteral("sysl"), S("剩余数量"), 70),
             Column(QStringLiteral("jg_jhrq"), S("交货日期"), 80), Column(QStringLiteral("jg_rq"), S("开单日期"), 80),
             Column(QStringLiteral("de_name"), S("部门名称"), 70), Column(QStringLiteral("u_name"), S("经办人"), 60),
             Column(QStringLiteral("a_name"), S("操作员"), 60), Column(QStringLiteral("jg_note"), S("备注"), 90)},
            [](const TViewFilters& f) { return ApprovedPlanLinesSql(f.from, f.to, f.keyword, f.comboKey); },
            QStringLiteral("plandjb.fr3"), QStringLiteral("plandjb"), QStringLiteral("Q_Plan4"),
            {CountColumn(QStringLiteral("pl_gsn"), S("配料编号"), 90), Column(QStringLiteral("g_name"), S("配料名称"), 130),
             Column(QStringLiteral("pl_sl"), S("单位配料"), 70), SumColumn(QStringLiteral("pl_zsl"), S("配料总数量"), 80),
             SumColumn(QStringLiteral("pl_jgzsl"), S("已加工数"), 70), SumColumn(QStringLiteral("sysl"), S("剩余数量"), 70),
             SumColumn(QStringLiteral("g_kc"), S("当前库存"), 70), Column(QStringLiteral("dw_name"), S("单位"), 40),
             Column(QStringLiteral("gg_name"), S("规格型号"), 70), Column(QStringLiteral("ck_name"), S("所在仓库"), 80),
             Column(QStringLiteral("pl_note"), S("备注"), 90)},
            [](const TViewFilters&, TQuery& m) { return PlanMaterialLinesSql(Field(m, "gl_djh"), Field(m, "g_sn")); },
            [](TQuery& m) -> QString { return S("产品配料信息：") + Field(m, "g_name"); }};
}

// One row per material over all matching plans, without a second query. The stock shown is g_kc
// from jxc_goods itself, while the materials under ProductSummary show kc_sl of the line's own
// warehouse, so the two figures can differ for one material.
TQueryView MaterialSummary()
{
    return {"rHzb2", S("汇总表"), QStringLiteral("Q_Plan5"),
            {CountColumn(QStringLiteral("pl_gsn"), S("配料编号"), 90), Column(QStringLiteral("g_name"), S("配料名称"), 130),
             Column(QStringLiteral("gg_name"), S("规格型号"), 70), Column(QStringLiteral("gc_name"), S("配料类别"), 80),
             Column(QStringLiteral("dw_name"), S("单位"), 40), SumColumn(QStringLiteral("zsl"), S("需求总数"), 70),
             SumColumn(QStringLiteral("jhsl"), S("已交货"), 70), SumColumn(QStringLiteral("wjsl"), S("未交货"), 70),
             SumColumn(QStringLiteral("g_kc"), S("当前库存"), 70), Column(QStringLiteral("g_sccs"), S("生产厂商"), 80),
             Column(QStringLiteral("g_bz"), S("备注"), 90)},
            [](const TViewFilters& f) {
                TSqlText t;
                t.Add(QStringLiteral("select b.g_name,b.dw_name,b.gg_name,b.color_name,b.g_sccs,b.g_bz,b.g_kc,d.pl_gsn,d.plsl,"
                                     "d.zsl,d.zcb,g.gc_name,d.jhsl,d.wjsl from jxc_goods b join (select m.pl_gsn,"
                                     "sum(m.pl_sl) as plsl,sum(m.pl_zsl) as zsl,sum(m.pl_jgzsl) as jhsl,sum(m.pl_zsl*m.pl_dj) "
                                     "as zcb,sum(m.pl_zsl-m.pl_jgzsl) as wjsl from jxc_planpl m join jxc_plan n on "
                                     "m.gl_djh=n.gl_djh join jxc_goods p on m.g_sn=p.g_sn where n.jg_status=1"));
                t.Add(Dates(QStringLiteral("n.jg_rq"), f)).Add(Dept(QStringLiteral("n.de_sn"), f));
                // Kind 0 narrows the plan lines before they are summed, so it changes the totals.
                // Kind 1 below works on the finished totals and only chooses which materials are
                // listed, which is why it has to wait until the class table g is joined.
                if (f.keywordKind == 0)
                    t.Add(PlanOrProduct("n", "p", f));
                // The condition 1=1 is always true. It gives the class clause a where to attach
                // to, and keeps the statement valid when kind 0 adds nothing here.
                t.Add(QStringLiteral(" group by m.pl_gsn) d on d.pl_gsn=b.g_sn join jxc_goodsclass g on b.gc_sn=g.gc_sn "
                                     "where 1=1"));
                if (f.keywordKind == 1)
                    t.Add(KeywordClause({QStringLiteral("g.gc_sn"), QStringLiteral("g.gc_name")}, f.keyword));
                return t.Add(QStringLiteral(" order by b.g_sn"));
            },
            QStringLiteral("planplhzb.fr3"), QStringLiteral("planplhzb")};
}

// One row per material line of a plan, without totals by the SQL. The goods table is joined twice,
// as c for the material and as f for the product it belongs to. The product's name is selected as
// gname so that it does not collide with the material's g_name.
TQueryView MaterialLines()
{
    return {"rMxb2", S("明细表"), QStringLiteral("Q_Plan7"),
            {CountColumn(QStringLiteral("gl_djh"), S("计划单号"), 110), Column(QStringLiteral("jg_ddh"), S("订单号"), 80),
             Column(QStringLiteral("jg_rq"), S("开单日期"), 80), Column(QStringLiteral("jg_jhrq"), S("交货日期"), 80),
             Column(QStringLiteral("gname"), S("所属商品"), 100), Column(QStringLiteral("pl_gsn"), S("配料编号"), 80),
             Column(QStringLiteral("g_name"), S("配料名称"), 100), Column(QStringLiteral("gc_name"), S("配料类型"), 70),
             Column(QStringLiteral("ck_name"), S("所在仓库"), 70), Column(QStringLiteral("pl_sl"), S("单位数量"), 60),
             SumColumn(QStringLiteral("pl_zsl"), S("配料总数"), 70), SumColumn(QStringLiteral("pl_jgzsl"), S("已交货数"), 70),
             SumColumn(QStringLiteral("wjsl"), S("未交货"), 70), Column(QStringLiteral("u_name"), S("经办人"), 60),
             Column(QStringLiteral("a_name"), S("操作员"), 60), Column(QStringLiteral("pl_note"), S("备注"), 90)},
            [](const TViewFilters& f) {
                TSqlText t;
                t.Add(QStringLiteral("select a.*,b.jg_rq,b.jg_jhrq,c.g_name,c.dw_name,c.gg_name,d.de_name,e.u_name,f.g_name as gname,g.gc_name,"
                                     "b.jg_note,b.jg_ddh,h.ck_name,a.pl_zsl-a.pl_jgzsl as wjsl from jxc_planpl a join "
                                     "jxc_plan b on a.gl_djh=b.gl_djh join jxc_goods c on a.pl_gsn=c.g_sn join jxc_dept d on "
                                     "b.de_sn=d.de_sn join jxc_user e on b.u_sn=e.u_sn join jxc_goods f on a.g_sn=f.g_sn "
                                     "join jxc_goodsclass g on c.gc_sn=g.gc_sn join jxc_ckxx h on a.ck_sn=h.ck_sn where "
                                     "b.jg_status=1"));
                t.Add(Dates(QStringLiteral("b.jg_rq"), f)).Add(Dept(QStringLiteral("b.de_sn"), f));
                // This view does not look at keywordKind: a single keyword is tested against the
                // plan and order numbers, the material and its class at once.
                t.Add(KeywordClause({QStringLiteral("b.gl_djh"), QStringLiteral("b.jg_ddh"), QStringLiteral("c.g_sn"),
                                     QStringLiteral("c.g_name"), QStringLiteral("c.g_jm"), QStringLiteral("g.gc_sn"),
                                     QStringLiteral("g.gc_name")},
                                    f.keyword));
                // Sorting by plan and then product keeps the materials of one product together,
                // with the higher plan numbers first.
                return t.Add(QStringLiteral(" order by a.gl_djh desc,a.g_sn"));
            },
            QStringLiteral("planpldjb.fr3"), QStringLiteral("planpldjb")};
}

// Both tabs fill their department combo here. The items are keyed by de_sn because the chosen key
// ends up in Dept, which compares it with the plan's de_sn.
void FillDepartments(QComboBox& combo)
{
    FillKeyedCombo(&combo, QStringLiteral("jxc_dept"), QStringLiteral("de_name"), S("所有部门"), QStringLiteral("id"),
                   QStringLiteral("de_sn"));
}

} // namespace

const TQueryTabSpec& PlanProductsTab()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The values are positional and must stay in the order of the members of TQueryTabSpec.
    static const TQueryTabSpec spec{"cxTab1",     S("生产计划查询"), S("开单日期："), "tdate1", "tdate2",
                                    S("单号或产品信息："), "tKey",   S("生产部门："), "comDept", FillDepartments,
                                    {ProductSummary(), ProductLines()}, "btn_Prin", "btn_Export", "btn_Exit", false,
                                    true, {}, "comCxlx", "btnSearch1"};
    return spec;
}

const TQueryTabSpec& PlanMaterialsTab()
{
    // The keyword has no fixed caption here; the two kinds listed near the end take its place,
    // where the products tab passes an empty list. MaterialSummary tells the kinds apart as 0 and
    // 1, so adding one needs a branch there too.
    static const TQueryTabSpec spec{"cxTab2",  S("配料信息查询"), S("开单日期："), "tdate3", "tdate4", QString(),
                                    "tKey2",   S("生产部门："),   "comDept2", FillDepartments,
                                    {MaterialSummary(), MaterialLines()}, "btn_Prin2", "btn_Export2", "btn_Exit2", false,
                                    true, {S("单号或配料信息"), S("配料类型")}, "comCxlx", "btnSearch2"};
    return spec;
}
