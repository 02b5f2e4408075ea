#include "StockMoves.h"
#include "StockLedger.h"
#include "StockPostings.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/sql/SqlFunctions.h"
#include <map>
#include <optional>
#include <sqlite3.h>

namespace {

// A bound value: a number, null, or text that outlives the step.
struct TValue {
    const QByteArray* text;
    std::optional<double> number;
};
TValue Number(double v) { return {nullptr, v}; }
TValue Null() { return {nullptr, std::nullopt}; }
TValue Text(const QByteArray& t) { return {&t, std::nullopt}; }

// Steps a statement once with the values bound: the rows it changed.
int Run(TStatement& st, std::initializer_list<TValue> values)
{
    sqlite3_stmt* h = st.Handle();
    int i = 0;
    for (const TValue& v : values) {
        ++i;
        if (v.text)
            sqlite3_bind_text(h, i, v.text->constData(), int(v.text->size()), SQLITE_STATIC);
        else if (v.number)
            sqlite3_bind_double(h, i, *v.number);
        else
            sqlite3_bind_null(h, i);
    }
    st.Step();
    st.Reset();
    return sqlite3_changes(sqlite3_db_handle(h));
}

// A goods' rows in the document, in row order, and the warehouses they move.
struct TGoodsRows {
    std::vector<const TPostedRow*> rows;
    std::map<QString, bool> warehouses; // in the order the walks take them
};

// The writes of one document, through statements prepared once for all of them.
class TStockMoves {
public:
    TStockMoves(const TStockKind& kind, const QString& date)
        : k(kind), walks(date), costs(!IsTrueText(Comm::Param_cs_cs009))
    {
    }

    void Post(const QString& goodsSn, const TGoodsRows& goods)
    {
        if (goods.warehouses.size() > 1) {
            for (const TPostedRow* r : goods.rows)
                Move(*r);
            for (const auto& [warehouseSn, unused] : goods.warehouses)
                walks.Rewalk(goodsSn, warehouseSn);
            return;
        }
        for (size_t i = 0; i + 1 < goods.rows.size(); ++i)
            Move(*goods.rows[i]);
        const TPostedRow& last = *goods.rows.back();
        if (!costs) {
            Move(last);
            walks.RewalkRows(goodsSn, last.warehouseSn);
            return;
        }
        MoveWithCost(last, walks.RewalkRows(goodsSn, last.warehouseSn));
    }

private:
    double Moved(const TPostedRow& r) const { return k.rowsTakeOut ? -r.sl : r.sl; }

    // The row's quantities, a missing stock row created at the row's price.
    void Move(const TPostedRow& r)
    {
        const double moved = Moved(r);
        const QByteArray goods = r.goodsSn.toUtf8();
        const QByteArray warehouse = r.warehouseSn.toUtf8();
        if (Run(stockQty, {Number(moved), Text(warehouse), Text(goods)}) == 0)
            Run(newStock, {Number(AsStored(moved)), Number(r.dj), Text(goods), Text(warehouse)});
        if (k.goodsQty)
            Run(goodsQty, {Number(moved), Text(goods)});
        MoveCounters(r);
    }

    // The last row of a goods moved in one warehouse: its stock row takes the
    // quantity and the cost the walk left at once, then the goods its
    // quantity and the average over every warehouse.
    void MoveWithCost(const TPostedRow& r, double average)
    {
        const double moved = Moved(r);
        const double cost = AsStored(average);
        const QByteArray goods = r.goodsSn.toUtf8();
        const QByteArray warehouse = r.warehouseSn.toUtf8();
        if (Run(stockQtyAndCost, {Number(moved), Number(cost), Text(warehouse), Text(goods)}) == 0)
            Run(newStock, {Number(AsStored(moved)), Number(cost), Text(goods), Text(warehouse)});
        MoveCounters(r);
        if (!k.goodsQty) {
            ApplyGoodsAverage(r.goodsSn);
            return;
        }
        const double goodsAverage = walks.GoodsAverageCost(r.goodsSn);
        Run(goodsQtyAndAverage, {Number(moved), goodsAverage == -1 ? Null() : Number(goodsAverage), Text(goods)});
    }

    void MoveCounters(const TPostedRow& r)
    {
        if (k.goodsCountPerRow != 0)
            ExecSqlText(QStringLiteral("update jxc_goods set g_cgpl=coalesce(g_cgpl,0)+? where g_sn=?"),
                        {k.goodsCountPerRow, r.goodsSn});
        if (k.lastCost)
            ExecSqlText(QStringLiteral("update jxc_goods set g_scjj=? where g_sn=?"), {r.dj, r.goodsSn});
    }

    const TStockKind& k;
    TPairRewalks walks;
    const bool costs; // the walk sets the stock rows' cost and the goods' average (cs_cs009 off)
    TStatement stockQty{F_DataModule->ADOConn,
                        QStringLiteral("update jxc_kcsp set kc_sl=round(coalesce(kc_sl,0)+?,6) where ck_sn=? and g_sn=?")};
    TStatement stockQtyAndCost{F_DataModule->ADOConn,
                               QStringLiteral("update jxc_kcsp set kc_sl=round(coalesce(kc_sl,0)+?,6),kc_cbj=? "
                                              "where ck_sn=? and g_sn=?")};
    TStatement newStock{F_DataModule->ADOConn,
                        QStringLiteral("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) values (?,?,0,?,?)")};
    TStatement goodsQty{F_DataModule->ADOConn,
                        QStringLiteral("update jxc_goods set g_kc=round(coalesce(g_kc,0)+?,6) where g_sn=?")};
    TStatement goodsQtyAndAverage{F_DataModule->ADOConn,
                                  QStringLiteral("update jxc_goods set g_kc=round(coalesce(g_kc,0)+?,6),"
                                                 "g_pjjj=coalesce(?,g_pjjj) where g_sn=?")};
};

} // namespace

void MoveStockAndRewalk(const TStockKind& kind, const std::vector<TPostedRow>& rows, const QString& date)
{
    std::map<QString, TGoodsRows> goods;
    for (const TPostedRow& r : rows) {
        TGoodsRows& g = goods[r.goodsSn];
        g.rows.push_back(&r);
        g.warehouses[r.warehouseSn] = true;
    }
    TStockMoves moves(kind, date);
    for (const auto& [goodsSn, goodsRows] : goods)
        moves.Post(goodsSn, goodsRows);
}
