/*
 * Describes the query tabs for assembly documents as data: products, materials, department totals
 * and piecework wages. Each tab lists its views, and a view bundles its radio button, dataset,
 * columns, a function that builds the statement from the filters, and its report. Views with a
 * lower grid add a second dataset, its columns, a statement built from the selected master row,
 * and a caption. The small helpers at the top turn the filters into clauses that are appended to a
 * statement ending in a where condition. All the statements read documents with jg_status=1,
 * except the materials of an already selected document.
 */
#include "CpjgcxViews.h"
#include "datalayer/sql/Query.h"
#include "documentwindow/DocumentColumns.h"
#include "kit/KeyedCombo.h"
#include <QComboBox>
#include <QStringList>

namespace {

// Reads the literal as UTF-8, which the Chinese captions and the statements with Chinese constants
// need; a Latin-1 conversion would garble them.
QString S(const char* text) { return QString::fromUtf8(text); }

// The column must carry the alias used in the statement, since each view names the document table
// differently (b, n, x or y).
TSqlText Dates(const QString& column, const TViewFilters& f) { return DateRangeClause(column, f.from, f.to); }
// Serves for any key column despite the function it calls: the views pass a person (u_sn) or a
// department (de_sn), according to what the tab's combo box holds.
TSqlText Chosen(const QString& column, const QString& key) { return WarehouseClause(column, key); }
// The alias must stand for jxc_ckxx in the statement, because the restriction is on its ck_asn
// column. A statement that wants this clause therefore has to join the warehouse table, even if it
// shows no warehouse.
TSqlText Bound(const char* alias) { return WarehouseBindingClause(QLatin1String(alias) + QStringLiteral(".ck_asn")); }
// The alias must stand for jxc_goods. One keyword is looked for in the number, the name, g_jm and
// the specification.
TSqlText Goods(const char* alias, const TViewFilters& f)
{
    const QString a = QLatin1String(alias);
    return KeywordClause({a + QStringLiteral(".g_sn"), a + QStringLiteral(".g_name"), a + QStringLiteral(".g_jm"),
                          a + QStringLiteral(".gg_name")},
                         f.keyword);
}
// Reads a field of the current master row as text, for binding into the detail statement or for
// its caption.
QString Field(TQuery& q, const char* field) { return q.FieldByName(QLatin1String(field)).AsString(); }

// 单据表 and 报废表: one row per approved product line.
TSqlText DocumentRows(const TViewFilters& f, bool scrappedOnly)
{
    // Text and bound values are collected together, so each clause brings its own values and must
    // be added at the place where its placeholders belong.
    TSqlText t;
    // The warehouse c is the document's, not one of a material. The joins are inner joins, so a
    // line appears only if its product, warehouse, person and department all exist.
    t.Add(S("select a.id,a.gl_djh,a.g_sn,a.jg_sl,a.jg_bfsl,a.jg_cb,a.jg_zcb,a.jg_ddh,b.jg_scrq,b.ck_sn,b.jg_note,b.a_name,"
            "c.ck_name,d.u_name,'生产增加' as dnote,e.g_name,e.dw_name,e.gg_name,e.color_name,f.de_name,b.jg_checker,"
            "b.jg_chkrq from jxc_scjgdlb a join jxc_scjgd b on a.gl_djh=b.gl_djh join jxc_ckxx c on b.ck_sn=c.ck_sn "
            "join jxc_user d on b.u_sn=d.u_sn join jxc_goods e on a.g_sn=e.g_sn join jxc_dept f on b.de_sn=f.de_sn "
            "where b.jg_status=1"));
    t.Add(Dates(QStringLiteral("b.jg_scrq"), f)).Add(Bound("c")).Add(Chosen(QStringLiteral("b.u_sn"), f.comboKey));
    t.Add(Goods("e", f));
    // 报废表 is the same statement narrowed to lines with a scrapped quantity; a line with jg_bfsl 0
    // appears only in 单据表.
    if (scrappedOnly)
        t.Add(QStringLiteral(" and a.jg_bfsl>0"));
    return t.Add(QStringLiteral(" order by a.gl_djh desc,a.g_sn"));
}

// The materials of the selected row's document, each with its stock in its own warehouse.
TSqlText DocumentMaterials(const TViewFilters&, TQuery& master)
{
    TSqlText t;
    // The stock is a left join on material and warehouse together, so a material without a stock
    // row there is still listed, with an empty kc_sl. The date and keyword filters are not used:
    // the master row has already chosen the document.
    t.Add(QStringLiteral("select a.gl_djh,a.pl_gsn,a.pl_sl,a.pl_dj,a.pl_zsl,a.pl_zcb,b.g_name,b.dw_name,b.gg_name,"
                         "b.color_name,c.ck_name,d.kc_sl from jxc_scjgdpl a join jxc_goods b on a.pl_gsn=b.g_sn join "
                         "jxc_ckxx c on a.ck_sn=c.ck_sn left join jxc_kcsp d on d.g_sn=a.pl_gsn and d.ck_sn=a.ck_sn "
                         "where a.gl_djh=?"),
          {Field(master, "gl_djh")});
    // The restriction applies to the material line's warehouse, which may differ from the one the
    // product goes into.
    return t.Add(Bound("c")).Add(QStringLiteral(" order by a.pl_gsn"));
}

// Shared by both document views. Each field named here must be in the select list of DocumentRows.
QList<TGridColumn> DocumentColumns()
{
    return {Column(QStringLiteral("jg_scrq"), S("开单日期"), 80), CountColumn(QStringLiteral("gl_djh"), S("单据号"), 110),
            Column(QStringLiteral("g_sn"), S("产品编号"), 90),    Column(QStringLiteral("g_name"), S("产品名称"), 120),
            Column(QStringLiteral("de_name"), S("生产部门"), 80), SumColumn(QStringLiteral("jg_sl"), S("生产数量"), 70),
            SumColumn(QStringLiteral("jg_bfsl"), S("报废数量"), 70), Column(QStringLiteral("jg_cb"), S("生产成本"), 70),
            SumColumn(QStringLiteral("jg_zcb"), S("生产总成本"), 90), Column(QStringLiteral("ck_name"), S("入库仓库"), 80),
            Column(QStringLiteral("jg_ddh"), S("订单号"), 80),     Column(QStringLiteral("u_name"), S("经办人"), 60),
            Column(QStringLiteral("jg_checker"), S("审核人"), 60), Column(QStringLiteral("jg_chkrq"), S("审核日期"), 80),
            Column(QStringLiteral("a_name"), S("操作员"), 60),     Column(QStringLiteral("jg_note"), S("备注"), 100)};
}

// Only the line totals pl_zsl and pl_zcb get a sum. Unit costs do not add up, and the stock figure
// would count twice if a material stood on two lines.
QList<TGridColumn> DocumentMaterialColumns()
{
    return {CountColumn(QStringLiteral("pl_gsn"), S("配料编号"), 90), Column(QStringLiteral("g_name"), S("配料名称"), 120),
            Column(QStringLiteral("ck_name"), S("所在仓库"), 80),    Column(QStringLiteral("pl_dj"), S("配料成本"), 70),
            Column(QStringLiteral("pl_sl"), S("配料数量"), 70),      SumColumn(QStringLiteral("pl_zsl"), S("总数量"), 70),
            SumColumn(QStringLiteral("pl_zcb"), S("总成本"), 80),    Column(QStringLiteral("kc_sl"), S("当前库存"), 70),
            Column(QStringLiteral("dw_name"), S("单位"), 50),        Column(QStringLiteral("gg_name"), S("规格型号"), 80)};
}

// Builds 单据表 and 报废表 from one pattern. Both use the datasets Q_Scjgd3 and Q_Scjgd4, so opening one
// view replaces the rows of the other.
TQueryView DocumentView(const char* radio, const char* caption, bool scrappedOnly)
{
    return {radio,
            S(caption),
            QStringLiteral("Q_Scjgd3"),
            DocumentColumns(),
            [scrappedOnly](const TViewFilters& f) { return DocumentRows(f, scrappedOnly); },
            QStringLiteral("cpjgdjb.fr3"),
            QStringLiteral("cpjgdjb"),
            QStringLiteral("Q_Scjgd4"),
            DocumentMaterialColumns(),
            DocumentMaterials,
            [](TQuery& m) -> QString { return S("生产产品配料信息：") + Field(m, "g_name"); }};
}

// One row per product and unit cost, with the document lines behind the selected row below. A
// product made 10 times at cost 5 and 4 times at cost 6 gives two rows, with zcb 50 and 24. The
// stock kcsl is the product's total over all warehouses and repeats on both rows, which is why it
// has no sum.
TQueryView ProductSummary()
{
    return {"rHzb", S("汇总表"), QStringLiteral("Q_Scjgd1"),
            {CountColumn(QStringLiteral("g_sn"), S("产品编号"), 90), Column(QStringLiteral("g_name"), S("产品名称"), 140),
             Column(QStringLiteral("kcsl"), S("库存数量"), 70), SumColumn(QStringLiteral("jgsl"), S("生产数量"), 70),
             Column(QStringLiteral("jg_cb"), S("生产成本"), 70), SumColumn(QStringLiteral("zcb"), S("生产总成本"), 90),
             Column(QStringLiteral("dw_name"), S("单位"), 50), Column(QStringLiteral("gg_name"), S("规格型号"), 80),
             Column(QStringLiteral("g_sccs"), S("生产厂商"), 80)},
            [](const TViewFilters& f) {
                TSqlText t;
                t.Add(QStringLiteral("select a.g_sn,a.g_name,a.dw_name,a.gg_name,a.color_name,a.g_sccs,b.jgsl,b.jg_cb,c.kcsl,"
                                     "b.jgsl*b.jg_cb as zcb from jxc_goods a join (select m.g_sn,m.jg_cb,sum(m.jg_sl) as jgsl "
                                     "from jxc_scjgdlb m join jxc_scjgd n on m.gl_djh=n.gl_djh where n.jg_status=1"));
                // Added inside the subquery, before its "group by", so that only documents in the
                // range and of the chosen person enter the sums.
                t.Add(Dates(QStringLiteral("n.jg_scrq"), f)).Add(Chosen(QStringLiteral("n.u_sn"), f.comboKey));
                // The stock is a left join, so a product without stock rows stays in the list.
                // "where 1=1" gives the keyword clause a condition to follow when it is appended
                // next.
                t.Add(QStringLiteral(" group by m.g_sn,m.jg_cb) b on a.g_sn=b.g_sn left join (select g_sn,sum(kc_sl) as kcsl from "
                                     "jxc_kcsp group by g_sn) c on a.g_sn=c.g_sn where 1=1"));
                return t.Add(Goods("a", f)).Add(QStringLiteral(" order by a.g_sn,b.jg_cb"));
            },
            QStringLiteral("cpjghzb.fr3"), QStringLiteral("cpjghzb"), QStringLiteral("Q_Scjgd2"),
            {Column(QStringLiteral("jg_scrq"), S("日期"), 80), CountColumn(QStringLiteral("gl_djh"), S("单据号"), 110),
             Column(QStringLiteral("g_sn"), S("产品编号"), 90), Column(QStringLiteral("de_name"), S("生产部门"), 80),
             SumColumn(QStringLiteral("jg_sl"), S("生产数量"), 70), Column(QStringLiteral("jg_cb"), S("生产成本"), 70),
             SumColumn(QStringLiteral("jg_zcb"), S("生产总成本"), 90), Column(QStringLiteral("ck_name"), S("入库仓库"), 80),
             Column(QStringLiteral("jg_checker"), S("审核人"), 60), Column(QStringLiteral("jg_chkrq"), S("审核日期"), 80),
             Column(QStringLiteral("u_name"), S("经办人"), 60), Column(QStringLiteral("a_name"), S("操作员"), 60),
             Column(QStringLiteral("jg_note"), S("备注"), 100)},
            [](const TViewFilters& f, TQuery& m) {
                TSqlText t;
                // Both grouping keys of the master row are bound; with the product alone, the rows
                // of its other unit costs would be mixed in. The cost is bound as the field's
                // value and not as text, because it is compared for equality with a number column.
                t.Add(S("select a.gl_djh,a.g_sn,a.jg_sl,a.jg_bfsl,a.jg_cb,a.jg_zcb,b.jg_scrq,b.jg_note,b.a_name,c.ck_name,"
                        "d.u_name,'生产增加' as dnote,e.de_name,b.jg_checker,b.jg_chkrq from jxc_scjgdlb a join jxc_scjgd b "
                        "on a.gl_djh=b.gl_djh join jxc_ckxx c on b.ck_sn=c.ck_sn join jxc_user d on b.u_sn=d.u_sn join "
                        "jxc_dept e on b.de_sn=e.de_sn where b.jg_status=1 and a.g_sn=? and a.jg_cb=?"),
                      {Field(m, "g_sn"), m.FieldByName(QStringLiteral("jg_cb")).Value()});
                // The date range and the person are repeated from the master statement, so that
                // the detail covers the same documents as the sum above it.
                t.Add(Dates(QStringLiteral("b.jg_scrq"), f)).Add(Bound("c")).Add(Chosen(QStringLiteral("b.u_sn"), f.comboKey));
                return t.Add(QStringLiteral(" order by a.g_sn"));
            },
            [](TQuery& m) -> QString { return S("产品明细：") + Field(m, "g_name"); }};
}

// One row per material, unit cost and warehouse. Lines with pl_zsl 10 and 15 at cost 2 from one
// warehouse become one row with zsl 25 and zcb 50; the same material from another warehouse gets
// its own row. The lower grid shows the documents that used it.
TQueryView MaterialSummary()
{
    return {"rHzb2", S("汇总表"), QStringLiteral("Q_Scjgd5"),
            {CountColumn(QStringLiteral("pl_gsn"), S("配料编号"), 90), Column(QStringLiteral("g_name"), S("配料名称"), 130),
             Column(QStringLiteral("dw_name"), S("单位"), 50), Column(QStringLiteral("gg_name"), S("规格型号"), 80),
             Column(QStringLiteral("ck_name"), S("出库仓库"), 80), Column(QStringLiteral("pl_dj"), S("配料成本"), 70),
             SumColumn(QStringLiteral("zsl"), S("配料总数"), 70), SumColumn(QStringLiteral("zcb"), S("成本合计"), 90),
             Column(QStringLiteral("kc_sl"), S("当前库存"), 70)},
            [](const TViewFilters& f) {
                // Grouped by the material line's own warehouse; a material
                // without a stock row there is listed all the same.
                TSqlText t;
                // The warehouse table is joined twice: p inside the subquery carries the warehouse
                // restriction, w outside supplies the name for the grouped row. ck_sn is selected
                // although no column shows it, because the detail statement binds it.
                t.Add(QStringLiteral("select b.g_name,b.dw_name,b.gg_name,b.color_name,b.g_sccs,b.g_bz,c.kc_sl,d.pl_gsn,d.pl_dj,"
                                     "d.plsl,d.zsl,d.pl_dj*d.zsl as zcb,d.ck_sn,w.ck_name from (select m.pl_gsn,m.pl_dj,"
                                     "m.ck_sn,sum(m.pl_sl) as plsl,sum(m.pl_zsl) as zsl from jxc_scjgdpl m join jxc_scjgd n "
                                     "on m.gl_djh=n.gl_djh join jxc_ckxx p on m.ck_sn=p.ck_sn where n.jg_status=1"));
                // Both clauses belong before the "group by", so they limit the lines that are
                // summed. There is no person or department clause, as this tab has no combo box.
                t.Add(Bound("p")).Add(Dates(QStringLiteral("n.jg_scrq"), f));
                // The stock is matched on warehouse and material, so kc_sl is the stock of the
                // row's own warehouse and not a total.
                t.Add(QStringLiteral(" group by m.pl_gsn,m.pl_dj,m.ck_sn) d join jxc_goods b on d.pl_gsn=b.g_sn join jxc_ckxx w "
                                     "on w.ck_sn=d.ck_sn left join jxc_kcsp c on c.ck_sn=d.ck_sn and c.g_sn=d.pl_gsn where 1=1"));
                return t.Add(Goods("b", f)).Add(QStringLiteral(" order by d.pl_gsn,d.pl_dj,d.ck_sn"));
            },
            QStringLiteral("cpjgplhzb.fr3"), QStringLiteral("cpjgplhzb"), QStringLiteral("Q_Scjgd6"),
            {Column(QStringLiteral("jg_scrq"), S("开单日期"), 80), CountColumn(QStringLiteral("gl_djh"), S("单据号"), 110),
             Column(QStringLiteral("g_sn"), S("所属产品"), 80), Column(QStringLiteral("g_name"), S("所属产品名称"), 120),
             Column(QStringLiteral("de_name"), S("生产部门"), 80), Column(QStringLiteral("dnote"), S("说明"), 60),
             Column(QStringLiteral("pl_sl"), S("配料数"), 60), SumColumn(QStringLiteral("pl_zsl"), S("配料总数"), 70),
             Column(QStringLiteral("pl_dj"), S("配料成本"), 70), SumColumn(QStringLiteral("pl_zcb"), S("配料总成本"), 80),
             Column(QStringLiteral("ck_name"), S("出库仓库"), 80), Column(QStringLiteral("u_name"), S("经办人"), 60),
             Column(QStringLiteral("a_name"), S("操作员"), 60), Column(QStringLiteral("jg_note"), S("备注"), 100)},
            [](const TViewFilters& f, TQuery& m) {
                TSqlText t;
                // Here c is joined through a.g_sn, so g_name is the product the material went
                // into, whereas g_name in the master row is the material itself. The three bound
                // values are the master's grouping keys and must stay in the order of the
                // placeholders.
                t.Add(S("select a.gl_djh,a.g_sn,a.pl_sl,a.pl_dj,a.pl_zsl,a.pl_zcb,b.jg_scrq,c.g_name,d.ck_name,e.u_name,"
                        "'配料消耗' as dnote,b.jg_note,b.a_name,f.de_name,a.pl_note from jxc_scjgdpl a join jxc_scjgd b on "
                        "a.gl_djh=b.gl_djh join jxc_goods c on a.g_sn=c.g_sn join jxc_ckxx d on a.ck_sn=d.ck_sn join "
                        "jxc_user e on b.u_sn=e.u_sn join jxc_dept f on b.de_sn=f.de_sn where b.jg_status=1 and "
                        "a.pl_gsn=? and a.pl_dj=? and a.ck_sn=?"),
                      {Field(m, "pl_gsn"), m.FieldByName(QStringLiteral("pl_dj")).Value(), Field(m, "ck_sn")});
                return t.Add(Dates(QStringLiteral("b.jg_scrq"), f)).Add(QStringLiteral(" order by c.g_name"));
            },
            [](TQuery& m) -> QString { return S("配料明细：") + Field(m, "pl_gsn") + QLatin1Char(' ') + Field(m, "g_name"); }};
}

// One row per material line, without a lower grid, so the view ends after its report names.
TQueryView MaterialDetail()
{
    return {"rMxb2", S("明细表"), QStringLiteral("Q_Scjgd7"),
            {Column(QStringLiteral("jg_scrq"), S("开单日期"), 80), CountColumn(QStringLiteral("gl_djh"), S("单据号"), 110),
             Column(QStringLiteral("g_sn"), S("所属产品"), 80), Column(QStringLiteral("pl_gsn"), S("配料编号"), 80),
             Column(QStringLiteral("g_name"), S("配料名称"), 120), Column(QStringLiteral("pl_sl"), S("配料数"), 60),
             SumColumn(QStringLiteral("pl_zsl"), S("配料总数"), 70), Column(QStringLiteral("pl_dj"), S("配料成本"), 70),
             SumColumn(QStringLiteral("pl_zcb"), S("配料总成本"), 80), Column(QStringLiteral("ck_name"), S("出库仓库"), 80),
             Column(QStringLiteral("de_name"), S("生产部门"), 80), Column(QStringLiteral("u_name"), S("经办人"), 60),
             Column(QStringLiteral("a_name"), S("操作员"), 60), Column(QStringLiteral("jg_note"), S("备注"), 100)},
            [](const TViewFilters& f) {
                TSqlText t;
                // Unlike in the detail of MaterialSummary, c is joined through a.pl_gsn, so g_name
                // and the keyword refer to the material; the product appears just by its number.
                t.Add(S("select a.gl_djh,a.g_sn,a.pl_gsn,a.pl_sl,a.pl_dj,a.pl_zsl,a.pl_zcb,b.jg_scrq,c.g_name,c.gg_name,"
                        "c.dw_name,d.ck_name,e.u_name,'配料消耗' as dnote,b.jg_note,b.a_name,f.de_name,a.pl_note from jxc_scjgdpl a join "
                        "jxc_scjgd b on a.gl_djh=b.gl_djh join jxc_goods c on a.pl_gsn=c.g_sn join jxc_ckxx d on "
                        "a.ck_sn=d.ck_sn join jxc_user e on b.u_sn=e.u_sn join jxc_dept f on b.de_sn=f.de_sn where "
                        "b.jg_status=1"));
                t.Add(Bound("d")).Add(Dates(QStringLiteral("b.jg_scrq"), f)).Add(Goods("c", f));
                return t.Add(QStringLiteral(" order by a.g_sn"));
            },
            QStringLiteral("cpjgpldjb.fr3"), QStringLiteral("cpjgpldjb")};
}

// Per department and product (or material) in the range.
TSqlText DepartmentSums(const TViewFilters& f, bool materials)
{
    // Head and tail are chosen by the same flag and must fit together: the head opens the subquery
    // c, the tail groups and closes it. Both heads use x for the document and y for the line, so
    // the clauses between them serve either variant.
    TSqlText t;
    // "c.*" also brings de_sn and the goods number into the result; the detail statements bind
    // them from the master row. The scrapped sum bfsl exists only in the product variant.
    t.Add(materials ? QStringLiteral("select a.de_name,b.g_sn,b.g_name,b.gg_name,b.dw_name,b.color_name,c.* from jxc_dept a "
                                     "join (select x.de_sn,y.pl_gsn,sum(y.pl_zsl) as zsl,sum(y.pl_zcb) as zcb from jxc_scjgd x "
                                     "join jxc_scjgdpl y on x.gl_djh=y.gl_djh where x.jg_status=1")
                    : QStringLiteral("select a.de_name,b.g_name,b.gg_name,b.dw_name,b.color_name,c.* from jxc_dept a join "
                                     "(select x.de_sn,y.g_sn,sum(y.jg_sl) as zsl,sum(y.jg_zcb) as zcb,sum(y.jg_bfsl) as bfsl "
                                     "from jxc_scjgd x join jxc_scjgdlb y on x.gl_djh=y.gl_djh where x.jg_status=1"));
    // The combo box of this tab holds departments, so its key is compared with de_sn.
    t.Add(Dates(QStringLiteral("x.jg_scrq"), f)).Add(Chosen(QStringLiteral("x.de_sn"), f.comboKey));
    // Sorted by the department's number, not its name, so that all rows of a department stand
    // together.
    return t.Add(materials ? QStringLiteral(" group by x.de_sn,y.pl_gsn) c on a.de_sn=c.de_sn join jxc_goods b on "
                                            "b.g_sn=c.pl_gsn order by a.de_sn,c.pl_gsn")
                           : QStringLiteral(" group by x.de_sn,y.g_sn) c on a.de_sn=c.de_sn join jxc_goods b on "
                                            "b.g_sn=c.g_sn order by a.de_sn,c.g_sn"));
}

// Products per department above, the document lines of the selected department and product below.
TQueryView DepartmentProducts()
{
    return {"rCp4", S("产品统计"), QStringLiteral("Q_Cpbm1"),
            {Column(QStringLiteral("de_name"), S("部门名称"), 90), CountColumn(QStringLiteral("g_sn"), S("产品编号"), 90),
             Column(QStringLiteral("g_name"), S("产品名称"), 130), Column(QStringLiteral("gg_name"), S("规格型号"), 80),
             Column(QStringLiteral("dw_name"), S("单位"), 50), SumColumn(QStringLiteral("zsl"), S("生产总量"), 70),
             SumColumn(QStringLiteral("bfsl"), S("报废数量"), 70), SumColumn(QStringLiteral("zcb"), S("生产成本"), 90)},
            [](const TViewFilters& f) { return DepartmentSums(f, false); }, QStringLiteral("cpjgcpb.fr3"),
            QStringLiteral("cpjgcpb"), QStringLiteral("Q_Cpbm2"),
            {CountColumn(QStringLiteral("gl_djh"), S("单据号"), 110), Column(QStringLiteral("jg_scrq"), S("生产日期"), 80),
             Column(QStringLiteral("g_sn"), S("产品编号"), 90), SumColumn(QStringLiteral("jg_sl"), S("生产数量"), 70),
             SumColumn(QStringLiteral("jg_bfsl"), S("报废数量"), 70), SumColumn(QStringLiteral("jg_zcb"), S("成本"), 80),
             Column(QStringLiteral("ck_name"), S("仓库名称"), 80), Column(QStringLiteral("u_name"), S("经办人"), 60),
             Column(QStringLiteral("a_name"), S("操作员"), 60), Column(QStringLiteral("jg_note"), S("备注"), 100)},
            [](const TViewFilters& f, TQuery& m) {
                TSqlText t;
                // A master row stands for one department and one product, so both keys are bound.
                // de_sn comes from the master statement and has no column of its own.
                t.Add(QStringLiteral("select a.*,b.jg_scrq,b.jg_note,c.ck_name,d.u_name from jxc_scjgdlb a join jxc_scjgd b "
                                     "on a.gl_djh=b.gl_djh join jxc_ckxx c on b.ck_sn=c.ck_sn join jxc_user d on b.u_sn=d.u_sn "
                                     "where b.jg_status=1 and b.de_sn=? and a.g_sn=?"),
                      {Field(m, "de_sn"), Field(m, "g_sn")});
                // The date range matches the master's; the highest line id comes first.
                return t.Add(Bound("c")).Add(Dates(QStringLiteral("b.jg_scrq"), f)).Add(QStringLiteral(" order by a.id desc"));
            },
            [](TQuery& m) -> QString { return S("部门产品详细信息：") + Field(m, "de_name") + QLatin1Char(' ') + Field(m, "g_name"); }};
}

// The counterpart of DepartmentProducts for materials. The lower grid lists the documents in which
// the department used the selected material.
TQueryView DepartmentMaterials()
{
    return {"rCl4", S("材料统计"), QStringLiteral("Q_Cpbm3"),
            {Column(QStringLiteral("de_name"), S("部门名称"), 90), CountColumn(QStringLiteral("pl_gsn"), S("材料编号"), 90),
             Column(QStringLiteral("g_name"), S("材料名称"), 130), Column(QStringLiteral("gg_name"), S("规格型号"), 80),
             Column(QStringLiteral("dw_name"), S("单位"), 50), SumColumn(QStringLiteral("zsl"), S("材料数量"), 70),
             SumColumn(QStringLiteral("zcb"), S("材料总成本"), 90)},
            [](const TViewFilters& f) { return DepartmentSums(f, true); }, QStringLiteral("cpjgclb.fr3"),
            QStringLiteral("cpjgclb"), QStringLiteral("Q_Cpbm4"),
            {CountColumn(QStringLiteral("gl_djh"), S("单据号"), 110), Column(QStringLiteral("jg_scrq"), S("生产日期"), 80),
             Column(QStringLiteral("g_sn"), S("产品编号"), 90), Column(QStringLiteral("g_name"), S("产品名称"), 120),
             Column(QStringLiteral("gg_name"), S("产品规格"), 80), Column(QStringLiteral("dw_name"), S("单位"), 50),
             SumColumn(QStringLiteral("pl_zsl"), S("材料数量"), 70), SumColumn(QStringLiteral("pl_zcb"), S("材料成本"), 80),
             Column(QStringLiteral("ck_name"), S("仓库名称"), 80), Column(QStringLiteral("u_name"), S("经办人"), 60),
             Column(QStringLiteral("a_name"), S("操作员"), 60), Column(QStringLiteral("jg_note"), S("备注"), 100)},
            [](const TViewFilters& f, TQuery& m) {
                TSqlText t;
                // e is joined through a.g_sn, so the lower grid names the product that took the
                // material, while the caption above it shows the material's name from the master
                // row.
                t.Add(QStringLiteral("select a.gl_djh,a.g_sn,a.pl_zsl,a.pl_zcb,b.jg_scrq,b.a_name,b.jg_note,c.ck_name,d.u_name,"
                                     "e.g_name,e.gg_name,e.dw_name from jxc_scjgdpl a join jxc_scjgd b on a.gl_djh=b.gl_djh "
                                     "join jxc_ckxx c on b.ck_sn=c.ck_sn join jxc_user d on b.u_sn=d.u_sn join jxc_goods e on "
                                     "a.g_sn=e.g_sn where b.jg_status=1 and b.de_sn=? and a.pl_gsn=?"),
                      {Field(m, "de_sn"), Field(m, "pl_gsn")});
                return t.Add(Bound("c")).Add(Dates(QStringLiteral("b.jg_scrq"), f)).Add(QStringLiteral(" order by a.g_sn desc"));
            },
            [](TQuery& m) -> QString { return S("部门材料详细信息：") + Field(m, "de_name") + QLatin1Char(' ') + Field(m, "g_name"); }};
}

// Sets what a department made in the date range beside the product's running total. If department
// A made 5 pieces in the range and 20 have been approved in total, the row shows zsl 5 and ljsl
// 20. The running total has no column sum, because it repeats for each department that made the
// product.
TQueryView DepartmentProduction()
{
    return {"rSc4", S("生产统计"), QStringLiteral("Q_Cptj"),
            {Column(QStringLiteral("de_name"), S("部门名称"), 90), CountColumn(QStringLiteral("g_sn"), S("商品编号"), 90),
             Column(QStringLiteral("g_name"), S("商品名称"), 130), Column(QStringLiteral("gg_name"), S("规格型号"), 80),
             Column(QStringLiteral("dw_name"), S("单位"), 50), SumColumn(QStringLiteral("zsl"), S("发生数"), 70),
             SumColumn(QStringLiteral("zcb"), S("发生成本"), 90), SumColumn(QStringLiteral("bfsl"), S("报废数量"), 70),
             Column(QStringLiteral("ljsl"), S("累计数量"), 70)},
            [](const TViewFilters& f) {
                TSqlText t;
                t.Add(QStringLiteral("select a.de_name,b.g_name,b.gg_name,b.dw_name,c.*,d.ljsl from jxc_dept a join (select "
                                     "x.de_sn,y.g_sn,sum(y.jg_sl) as zsl,sum(y.jg_zcb) as zcb,sum(y.jg_bfsl) as bfsl from "
                                     "jxc_scjgd x join jxc_scjgdlb y on x.gl_djh=y.gl_djh where x.jg_status=1"));
                // Limits just the subquery c. The date and department filters must not reach d, or
                // the running total would shrink to the range.
                t.Add(Dates(QStringLiteral("x.jg_scrq"), f)).Add(Chosen(QStringLiteral("x.de_sn"), f.comboKey));
                // d adds up all approved lines of a product, over all dates and departments. The
                // inner join loses no row: a product in c has at least one approved line and so
                // also a row in d.
                return t.Add(QStringLiteral(" group by x.de_sn,y.g_sn) c on a.de_sn=c.de_sn join jxc_goods b on b.g_sn=c.g_sn "
                                            "join (select x.g_sn,sum(x.jg_sl) as ljsl from jxc_scjgdlb x join jxc_scjgd y on "
                                            "x.gl_djh=y.gl_djh where y.jg_status=1 group by x.g_sn) d on c.g_sn=d.g_sn "
                                            "order by a.de_name,c.g_sn"));
            },
            QStringLiteral("cpjgscb.fr3"), QStringLiteral("cpjgscb")};
}

// The lines that carry a piece rate, one row each, without a lower grid.
TQueryView WageDetail()
{
    return {"rMxb6", S("明细表"), QStringLiteral("Q_DhxsMxb"),
            {CountColumn(QStringLiteral("gl_djh"), S("单据号"), 110), Column(QStringLiteral("jg_scrq"), S("加工日期"), 80),
             Column(QStringLiteral("g_sn"), S("产品编号"), 90), Column(QStringLiteral("g_name"), S("产品名称"), 130),
             Column(QStringLiteral("jg_rgf"), S("计件单价"), 70), SumColumn(QStringLiteral("jg_sl"), S("加工数量"), 70),
             SumColumn(QStringLiteral("jg_zrgf"), S("计件工资"), 80), Column(QStringLiteral("de_name"), S("部门名称"), 80),
             Column(QStringLiteral("u_name"), S("业务员"), 60), Column(QStringLiteral("a_name"), S("操作员"), 60)},
            [](const TViewFilters& f) {
                TSqlText t;
                // Lines whose jg_rgf is 0 or null fail the comparison and are left out. The rate
                // and the wage come with "a.*".
                t.Add(QStringLiteral("select a.*,b.jg_scrq,c.g_name,c.gg_name,c.dw_name,e.u_name,b.a_name,f.de_sn,f.de_name from "
                                     "jxc_scjgdlb a join jxc_scjgd b on a.gl_djh=b.gl_djh join jxc_goods c on a.g_sn=c.g_sn "
                                     "join jxc_user e on b.u_sn=e.u_sn join jxc_dept f on b.de_sn=f.de_sn where b.jg_status=1 "
                                     "and a.jg_rgf<>0"));
                t.Add(Dates(QStringLiteral("b.jg_scrq"), f)).Add(Chosen(QStringLiteral("b.de_sn"), f.comboKey));
                // Grouped visually by department, then by date within it.
                return t.Add(QStringLiteral(" order by b.de_sn,b.jg_scrq"));
            },
            QStringLiteral("cpjggzmxb.fr3"), QStringLiteral("cpjggzmxb")};
}

// Piecework per product and department. Lines with jg_zrgf 5 and 12 for one product in one
// department give a single row of 17, even if their rates differ, because the rate is not a
// grouping key.
TQueryView WageSummary()
{
    return {"rHzb6", S("汇总表"), QStringLiteral("Q_Dhxsd"),
            {CountColumn(QStringLiteral("g_sn"), S("产品编号"), 90), Column(QStringLiteral("g_name"), S("产品名称"), 130),
             SumColumn(QStringLiteral("zsl"), S("总数量"), 70), SumColumn(QStringLiteral("zcb"), S("总计件工资"), 90),
             Column(QStringLiteral("de_name"), S("部门名称"), 90)},
            [](const TViewFilters& f) {
                TSqlText t;
                // The field name zcb holds the sum of the wages jg_zrgf here, not a production
                // cost as in the other views. The condition on jg_rgf is the same as in
                // WageDetail, so both views cover the same lines.
                t.Add(QStringLiteral("select a.de_sn,a.de_name,b.g_name,b.gg_name,b.dw_name,c.* from jxc_dept a join (select x.g_sn,"
                                     "y.de_sn,sum(x.jg_sl) as zsl,sum(x.jg_zrgf) as zcb from jxc_scjgdlb x join jxc_scjgd y "
                                     "on x.gl_djh=y.gl_djh where y.jg_status=1 and x.jg_rgf<>0"));
                t.Add(Dates(QStringLiteral("y.jg_scrq"), f)).Add(Chosen(QStringLiteral("y.de_sn"), f.comboKey));
                return t.Add(QStringLiteral(" group by x.g_sn,y.de_sn) c on a.de_sn=c.de_sn join jxc_goods b on b.g_sn=c.g_sn "
                                            "order by a.de_sn,b.g_sn"));
            },
            QStringLiteral("cpjggzhzb.fr3"), QStringLiteral("cpjggzhzb")};
}

// Used by the department and the wage tab. The entries are keyed by de_sn, the column their
// statements compare with the chosen key.
void FillDepartments(QComboBox& combo)
{
    FillKeyedCombo(&combo, QStringLiteral("jxc_dept"), QStringLiteral("de_name"), S("所有部门"), QStringLiteral("id"),
                   QStringLiteral("de_sn"));
}

} // namespace

// The description is built at the first call and kept for the rest of the program, so callers may
// hold on to the reference. The same holds for the other tab functions.
const TQueryTabSpec& AssemblyProductsTab()
{
    static const TQueryTabSpec spec{
        "cxTab1", S("生产产品查询"), S("查询日期："), "tdate1", "tdate2", S("商品编号或名称："), "tKey", S("经办人："),
        "comUser",
        [](QComboBox& c) {
            // Offers the users with u_jy=0, keyed by u_sn, which the statements of this tab
            // compare with the document's person.
            FillKeyedComboWhere(&c, QStringLiteral("jxc_user"), QStringLiteral("u_name"), S("所有经办人"),
                                QStringLiteral("where u_jy=0"), QStringLiteral("id"), QStringLiteral("u_sn"));
        },
        {ProductSummary(), DocumentView("rDjb", "单据表", false), DocumentView("rBfb", "报废表", true)}};
    return spec;
}

// The empty label, name and fill function stand for a tab without a combo box; accordingly its
// statements use the dates and the keyword but no comboKey.
const TQueryTabSpec& AssemblyMaterialsTab()
{
    static const TQueryTabSpec spec{"cxTab2", S("配料信息查询"), S("查询日期："), "tdate3", "tdate4", S("商品编号或名称："),
                                    "tKey2", QString(), "", {}, {MaterialSummary(), MaterialDetail()}, "btn_Prin2",
                                    "btn_Export2", "btn_Exit2"};
    return spec;
}

// Has no keyword box, and the statements of its views do not read the keyword. A view that needs
// one would also need the field's label and name here.
const TQueryTabSpec& AssemblyDepartmentsTab()
{
    static const TQueryTabSpec spec{"cxTab3", S("部门加工统计"), S("查询时间："), "tdate41", "tdate42", QString(), "",
                                    S("生产部门："), "comDept", FillDepartments,
                                    {DepartmentProducts(), DepartmentMaterials(), DepartmentProduction()}, "btn_Prin3",
                                    "btn_Export3", "btn_Exit3", true};
    return spec;
}

// Takes dates and a department, like the department tab, but under its own control names, so that
// the controls of the tabs can be told apart.
const TQueryTabSpec& AssemblyWagesTab()
{
    static const TQueryTabSpec spec{"cxTab6", S("计件工资统计"), S("查询时间："), "tdate61", "tdate62", QString(), "",
                                    S("生产部门："), "comDept6", FillDepartments, {WageDetail(), WageSummary()}, "btn_Prin6",
                                    "btn_Export6", "btn_Exit6"};
    return spec;
}
