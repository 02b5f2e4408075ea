/*
 * Approves a pending stock count straight through the sqlite3 C API, in two versions that leave
 * the same books. The first replays a long sequence of lookups and writes, inserting the ledger
 * rows in one statement and walking them afterwards; the second reads the lines once, computes
 * each row's running figures in memory and inserts it finished. Both prepare their statements when
 * constructed and do the work in Run(), inside one immediate transaction. Texts are bound without
 * being copied, so the strings behind a binding must outlive the step that uses them.
 */
#include "CountTwins.h"
#include "RawLoops.h"
#include "datalayer/postings/LedgerRows.h"
#include "datalayer/postings/StockCount.h"
#include "datalayer/postings/StockWalk.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DayText.h"
#include "datalayer/sql/NumText.h"
#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// A NULL column becomes an empty string. The text is copied because SQLite's pointer dies at the
// next step or reset, and sqlite3_column_text comes before sqlite3_column_bytes so that the length
// is that of the UTF-8 form.
std::string Column(sqlite3_stmt* h, int c)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(h, c));
    return text ? std::string(text, size_t(sqlite3_column_bytes(h, c))) : std::string();
}

// Steps a statement once and resets it: whether it gave a row.
bool Once(TRaw& st)
{
    // The answer is taken before the reset. An insert, update or delete gives no row, so for those
    // the result is false and the callers ignore it.
    const bool row = st.Step();
    st.Reset();
    return row;
}

// The goods-average rule through `sum` (Σ cost × quantity, Σ quantity of the
// goods' stock rows); none when the goods holds no stock.
std::optional<double> RawGoodsAverageRule(TRaw& sum, const std::string& goodsSn)
{
    // An aggregate without GROUP BY gives one row even when nothing matches; its sums are then
    // NULL and read as 0, which leads to the empty result below.
    sum.Bind(goodsSn).Step();
    const double value = sqlite3_column_double(sum.stmt, 0);
    const double qty = sqlite3_column_double(sum.stmt, 1);
    sum.Reset();
    if (IsZeroQty(qty))
        return std::nullopt;
    // The tiny addend lifts a quotient that binary division left a hair under a rounding boundary.
    // With two price decimals, a value of 100 over a quantity of 3 gives 33.33.
    return RoundHalfAway(std::fabs(value / qty + 0.000000001), Comm::PriceDecimals);
}

// The approval by hand: every statement the data layer runs for a count, in
// its order, each prepared once and stepped through the C API, with the
// walk's arithmetic.
class TRawCountApproval {
public:
    explicit TRawCountApproval(const QString& docNo)
        : no(docNo.toStdString()), operatorName(Comm::OperatorName.toStdString()), today(TodayText().toStdString())
    {
    }

    void Run()
    {
        // The header is read once before the transaction and twice inside it. Just the last result
        // is used; the other two reads are there because the replayed sequence has them.
        Header();
        // An immediate transaction takes the write lock at once, so no other connection can change
        // the books between the checks below and the writes.
        RawExec("begin immediate");
        Header();
        const THeader h = Header();
        Once(posted.Texts({&no}));
        Once(closing);
        Once(hasLines.Texts({&no}));
        MasterRows(h);
        // Dates are compared as text, so the end-of-day suffix keeps rows of the count's own day
        // from passing as later ones.
        LaterBusiness(h.date + " 23:59:59");
        BookQuantities();
        Once(totals.Texts({&no, &no, &no}));
        Once(approve.Texts({&operatorName, &today}));
        sqlite3_bind_int64(approve.stmt, 3, h.id);
        Once(approve);
        // Must follow the approval: by now the approved header has status 1, so this removes just
        // other pending headers with the same number. Run earlier, it would delete the header
        // being approved.
        Once(deletePending.Texts({&no}));
        const std::string flag = "pd", counterpart = "库存盘点";
        insertRows.Texts({&flag});
        // Parameters 2 and 3 multiply the quantity and the amount in the insert's select; 1 keeps
        // the sign of counted minus book.
        sqlite3_bind_int(insertRows.stmt, 2, 1);
        sqlite3_bind_int(insertRows.stmt, 3, 1);
        sqlite3_bind_text(insertRows.stmt, 4, counterpart.c_str(), int(counterpart.size()), SQLITE_STATIC);
        sqlite3_bind_text(insertRows.stmt, 5, operatorName.c_str(), int(operatorName.size()), SQLITE_STATIC);
        sqlite3_bind_text(insertRows.stmt, 6, today.c_str(), int(today.size()), SQLITE_STATIC);
        sqlite3_bind_int64(insertRows.stmt, 7, h.id);
        Once(insertRows);
        // The rows are read back from the ledger, so the stock moves by exactly the quantities
        // that were stored.
        const std::vector<TPosted> rows = PostedRows();
        MoveStock(rows, h.date);
        const std::string note = "库存盘点单通过" + no + "审核，共" + std::to_string(rows.size()) + "个商品";
        const std::string time = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
        Once(log.Texts({&time, &operatorName, &note}));
        RawExec("commit");
    }

private:
    struct THeader {
        sqlite3_int64 id = 0;
        std::string date, handler, warehouse;
    };
    struct TPosted {
        std::string goods, warehouse;
        double sl, dj;
    };

    // Takes the newest header of the number. Columns 4 and 6 of the select are constant empty
    // texts, hence the gaps in the indexes. When nothing is found the id stays 0 and the texts
    // stay empty.
    THeader Header()
    {
        THeader h;
        if (header.Texts({&no}).Step()) {
            h.id = sqlite3_column_int64(header.stmt, 0);
            h.date = Column(header.stmt, 2);
            h.handler = Column(header.stmt, 3);
            h.warehouse = Column(header.stmt, 5);
        }
        header.Reset();
        return h;
    }

    void MasterRows(const THeader& h)
    {
        // The results of these three lookups are dropped; they run for the work they cost.
        Once(warehouseRow.Texts({&h.warehouse}));
        Once(userRow.Texts({&h.handler}));
        Once(missingGoods.Texts({&no}));
    }

    // Through the date index, as few rows follow a count of today.
    void LaterBusiness(const std::string& endOfDay)
    {
        // The bound is 16 rows per counted line but at least 1000: 50 lines give 1000, 100 lines
        // give 1600. It is also the limit inside `following`, so that query stops scanning once it
        // has seen enough.
        const sqlite3_int64 bound = std::max<sqlite3_int64>(
            1000, 16 * (countGoods.Texts({&no}).Step() ? sqlite3_column_int64(countGoods.stmt, 0) : 0));
        countGoods.Reset();
        following.Texts({&endOfDay});
        sqlite3_bind_int64(following.stmt, 2, bound);
        // Reaching the bound means at least that many rows lie after the count, and the check by
        // date index below would no longer be the cheap one this twin stands for, so the program
        // stops.
        if (!following.Step() || sqlite3_column_int64(following.stmt, 0) >= bound)
            qFatal("many rows follow the count");
        following.Reset();
        Once(later.Texts({&endOfDay, &no}));
    }

    void BookQuantities()
    {
        struct TLine {
            sqlite3_int64 id;
            double counted, price, book;
        };
        // The lines are collected and the select reset before any update, because the updates
        // change the same table the select reads.
        std::vector<TLine> lines;
        countLines.Texts({&no});
        while (countLines.Step())
            lines.push_back({sqlite3_column_int64(countLines.stmt, 0), sqlite3_column_double(countLines.stmt, 1),
                             sqlite3_column_double(countLines.stmt, 2), sqlite3_column_double(countLines.stmt, 3)});
        countLines.Reset();
        for (const TLine& l : lines)
            Once(lineBook.Bind(l.book, CountAmount(l.price, l.counted, l.book), l.id));
    }

    std::vector<TPosted> PostedRows()
    {
        std::vector<TPosted> rows;
        postedRows.Texts({&no});
        while (postedRows.Step())
            rows.push_back({Column(postedRows.stmt, 0), Column(postedRows.stmt, 1),
                            sqlite3_column_double(postedRows.stmt, 2), sqlite3_column_double(postedRows.stmt, 3)});
        postedRows.Reset();
        return rows;
    }

    // Per goods (each counted in the one warehouse): its walk, then its stock
    // row's quantity with its cost, then the goods' quantity with its average.
    void MoveStock(const std::vector<TPosted>& posted, const std::string& date)
    {
        // Keyed by goods code, so the goods are handled in code order. A second row of the same
        // goods would replace the first, which is why a count must list each goods once. The
        // pointers refer into `posted`, which stays unchanged meanwhile.
        std::map<std::string, const TPosted*> goods;
        for (const TPosted& r : posted)
            goods[r.goods] = &r;
        const TWalkRounding rounding = TWalkRounding::Current();
        std::vector<TWalkRow> rows;
        for (const auto& [g, r] : goods) {
            const std::string& w = r->warehouse;
            rows.clear();
            // Reads the pair's rows from the count's date on, the newly inserted row among them.
            // `opening` looks strictly before that date, so the two together leave no gap and no
            // overlap.
            from.Texts({&g, &w, &date});
            while (from.Step())
                rows.push_back(ReadWalkRow(from.stmt, 0));
            from.Reset();
            bool opensPair = false;
            opening.Texts({&g, &w, &date});
            // `opening` has to be bound already, since this call steps it; the rows have to be
            // loaded too, since the first of them may supply the opening average.
            TWalkState state = RawOpeningState(opening.stmt, rows, goodsAverage.stmt, g, opensPair);
            WalkLedgerRows(state, rows, rounding, opensPair);
            RawWriteChanged(figures.stmt, rows);
            // After the walk the state stands at the pair's last row, so its average is the cost
            // the stock row has to carry.
            const double cost = AsStored(state.avg);
            Once(stock.Bind(r->sl, cost, w, g));
            // Zero changed rows means the pair has no stock row yet. The counter belongs to the
            // latest write on the connection, so it must be read before any other statement
            // writes.
            if (sqlite3_changes(RawDb()) == 0)
                Once(newStock.Bind(AsStored(r->sl), cost, g, w));
            // Comes after the stock row is written, because the average is summed from the stock
            // rows and has to include this movement.
            Once(goodsRow.Bind(r->sl, RawGoodsAverageRule(sumStock, g), g));
        }
    }

    // Declared ahead of the statements, so these strings are destroyed after the statements that
    // may still point at them are finalized.
    const std::string no, operatorName, today;
    TRaw header{"select id,pd_status,pd_rq,u_sn,'',ck_sn,'' from jxc_kcpd where gl_djh=? order by id desc limit 1"};
    TRaw warehouseRow{"select 1 from jxc_ckxx where ck_sn=?"};
    TRaw userRow{"select 1 from jxc_user where u_sn=?"};
    TRaw missingGoods{"select b.g_sn from jxc_kcpdsp b left join jxc_goods d on d.g_sn=b.g_sn "
                      "where b.gl_djh=? and d.id is null order by b.id limit 1"};
    TRaw posted{"select 1 from jxc_goodslist where gl_djh=? limit 1"};
    TRaw closing{"select max(nj_year) from jxc_nj"};
    TRaw hasLines{"select 1 from jxc_kcpdsp where gl_djh=? limit 1"};
    TRaw countGoods{"select count(*) from (select g_sn from jxc_kcpdsp where gl_djh=?)"};
    TRaw following{"select count(*) from (select 1 from jxc_goodslist where gl_kdrq>? limit ?)"};
    // The unary plus keeps SQLite from using an index for the g_sn term, which leaves the date
    // condition to drive the search.
    TRaw later{"select 1 from jxc_goodslist where gl_djh<>'' and gl_kdrq>? and +g_sn in "
               "(select g_sn from jxc_kcpdsp where gl_djh=?) limit 1"};
    // The numbered parameter ?1 appears twice, so one binding serves both the header and the
    // lines. The inner coalesce covers a stock row with a NULL quantity, the outer one a pair
    // without a stock row; both give a book quantity of 0.
    TRaw countLines{"select b.id,b.pd_sl,b.pd_dj,coalesce((select coalesce(k.kc_sl,0) from jxc_kcsp k "
                    "where k.g_sn=b.g_sn and k.ck_sn=h.ck_sn order by k.id limit 1),0) from jxc_kcpdsp b "
                    "left join (select ck_sn from jxc_kcpd where gl_djh=?1 order by id desc limit 1) h "
                    "where b.gl_djh=?1 order by b.id"};
    // id2 takes the line's own id, which insertRows then copies into the ledger row as the link
    // back to the line.
    TRaw lineBook{"update jxc_kcpdsp set id2=id,kc_sl=?,pd_zje=? where id=?"};
    // Sums the kc_sl that lineBook has just stored, so it has to run after BookQuantities().
    TRaw totals{"update jxc_kcpd set pd_sl=round((select coalesce(sum(pd_sl),0) from jxc_kcpdsp where gl_djh=?),6),"
                "kc_sl=round((select coalesce(sum(kc_sl),0) from jxc_kcpdsp where gl_djh=?),6) where gl_djh=?"};
    TRaw approve{"update jxc_kcpd set pd_status=1,pd_checker=?,pd_chkrq=? where id=?"};
    TRaw deletePending{"delete from jxc_kcpd where pd_status=0 and gl_djh=?"};
    // The quantity is counted minus book: 8 counted against 10 in the book posts -2. The inner
    // joins drop a line whose goods, user or warehouse is missing. The running figures go in as 0
    // and are filled in by the walk in MoveStock().
    TRaw insertRows{
        "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,gg_name,color_name,gl_dj,gl_sl,"
        "gl_zje,gl_lr,gl_dzl,u_name,a_name,ck_sn,ck_name,ghs_sn,ghs_name,gl_sysl,gl_fdmc,gl_dqkc,gl_kc,gl_kczje,"
        "gl_sqsl,gl_sqje,gl_pjjj,gl_checker,gl_chkrq,gl_note,id2,t_ph) "
        "select ?,b.gl_djh,c.pd_rq,b.g_sn,d.g_name,d.g_jm,d.dw_name,d.gg_name,d.color_name,b.pd_dj,"
        "?*round(b.pd_sl-b.kc_sl,6),?*b.pd_zje,0,1,e.u_name,b.a_name,f.ck_sn,f.ck_name,'',?,b.pd_sl,'',0,0,0,0,0,"
        "b.pd_dj,?,?,c.pd_note,b.id2,null "
        "from jxc_kcpdsp b join jxc_kcpd c on c.id=? join jxc_goods d on d.g_sn=b.g_sn join jxc_user e on e.u_sn=c.u_sn "
        "join jxc_ckxx f on f.ck_sn=c.ck_sn where b.gl_djh=c.gl_djh order by b.id"};
    TRaw postedRows{"select g_sn,ck_sn,gl_sl,gl_dj from jxc_goodslist where gl_djh=? order by id"};
    TRaw from{std::string("select ") + kWalkColumns.toStdString()
              + " from jxc_goodslist where g_sn=? and ck_sn=? and gl_kdrq>=? order by gl_kdrq,id"};
    TRaw opening{"select gl_kc,gl_pjjj,gl_kczje from jxc_goodslist where g_sn=? and ck_sn=? and gl_kdrq<? "
                 "order by gl_kdrq desc,id desc limit 1"};
    TRaw goodsAverage{"select g_pjjj from jxc_goods where g_sn=?"};
    TRaw figures{kRawFigureUpdate};
    // Rounding to six places keeps binary drift out of the stored quantity: 0.1 plus 0.2 is stored
    // as 0.3.
    TRaw stock{"update jxc_kcsp set kc_sl=round(coalesce(kc_sl,0)+?,6),kc_cbj=? where ck_sn=? and g_sn=?"};
    TRaw newStock{"insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) values (?,?,0,?,?)"};
    TRaw sumStock{"select sum(kc_cbj*kc_sl),sum(kc_sl) from jxc_kcsp where g_sn=?"};
    // An empty average is bound as NULL, and the coalesce then leaves g_pjjj as it is.
    TRaw goodsRow{"update jxc_goods set g_kc=round(coalesce(g_kc,0)+?,6),g_pjjj=coalesce(?,g_pjjj) where g_sn=?"};
    TRaw log{"insert into jxc_log (log_time,a_name,log_note) values (?,?,?)"};
};


// The shortest loop: each line read once with its goods and its book, its
// pair's last row read as the walk's opening, and each row written once.
class TShortestCountApproval {
public:
    explicit TShortestCountApproval(const QString& docNo)
        : no(docNo.toStdString()), operatorName(Comm::OperatorName.toStdString()), today(TodayText().toStdString())
    {
    }

    void Run()
    {
        RawExec("begin immediate");
        const THeader h = Header();
        // qFatal ends the program before the commit, so a refused count leaves the books as they
        // were.
        if (!CanPost(h))
            qFatal("the count cannot be approved");
        double counted = 0;
        double book = 0;
        const std::vector<TLine> lines = Lines(h.warehouse);
        // The header totals are added up while posting, which saves two sum queries. Lines counted
        // 8 and 5 against a book of 10 and 5 give a pd_sl of 13 and a kc_sl of 15.
        for (const TLine& l : lines) {
            Post(h, l);
            counted += l.counted;
            book += l.book;
        }
        Once(approve.Bind(operatorName, today, counted, book, h.id));
        Once(deletePending.Bind(no));
        const std::string note = "库存盘点单通过" + no + "审核，共" + std::to_string(lines.size()) + "个商品";
        const std::string time = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
        Once(log.Bind(time, operatorName, note));
        RawExec("commit");
    }

private:
    struct THeader {
        sqlite3_int64 id = 0;
        // -1 stands for no header found; CanPost() requires 0 and so refuses it.
        int status = -1;
        std::string date, warehouse, warehouseName, handlerName, note;
    };
    struct TLine {
        sqlite3_int64 id;
        std::string goods, operatorName, name, jm, unit, spec, colour;
        double counted, price, book;
        bool stocked;
    };

    // The inner joins bring in the warehouse and handler names with the same read. A header whose
    // warehouse or user does not exist therefore counts as not found.
    THeader Header()
    {
        THeader h;
        if (header.Bind(no).Step())
            h = {sqlite3_column_int64(header.stmt, 0), sqlite3_column_int(header.stmt, 1), Column(header.stmt, 2),
                 Column(header.stmt, 3), Column(header.stmt, 4), Column(header.stmt, 5), Column(header.stmt, 6)};
        header.Reset();
        return h;
    }

    // Inside the transaction: still pending, after the last close, and no
    // counted goods moved after the count's day (through the date index).
    bool CanPost(const THeader& h)
    {
        // max() gives a row even over an empty table, so the NULL test is what tells that no
        // period was closed. With a last close of 2024-12-31, a count of that day is refused and
        // one of 2025-01-01 passes.
        const bool closed = closing.Step() && sqlite3_column_type(closing.stmt, 0) != SQLITE_NULL
            && h.date.substr(0, 10) <= Column(closing.stmt, 0);
        closing.Reset();
        const std::string endOfDay = h.date.substr(0, 10) + " 23:59:59";
        return h.status == 0 && !closed && !Once(later.Bind(endOfDay, no));
    }

    std::vector<TLine> Lines(const std::string& warehouse)
    {
        // All lines are read, with their book quantities, before the first one is posted. Posting
        // changes the stock rows the book comes from, so a goods listed twice would get a stale
        // book the second time.
        std::vector<TLine> lines;
        countLines.Bind(warehouse, no);
        while (countLines.Step()) {
            sqlite3_stmt* s = countLines.stmt;
            // Column 10 is NULL when the pair has no stock row. It then reads as a book of 0, and
            // `stocked` keeps that case apart from a row that really holds 0.
            lines.push_back({sqlite3_column_int64(s, 0), Column(s, 1), Column(s, 2), Column(s, 3), Column(s, 4),
                             Column(s, 5), Column(s, 6), Column(s, 7), sqlite3_column_double(s, 8),
                             sqlite3_column_double(s, 9), sqlite3_column_double(s, 10),
                             sqlite3_column_type(s, 10) != SQLITE_NULL});
        }
        countLines.Reset();
        return lines;
    }

    // The pair's state before the count's row: its last row, or none.
    TWalkState Opening(const THeader& h, const TLine& l, bool& opensPair)
    {
        TWalkState state;
        opensPair = !lastRow.Bind(l.goods, h.warehouse).Step();
        if (!opensPair) {
            // `lastRow` finds the pair's newest row whatever its date. A single appended row is
            // correct just when nothing follows it; a row of the same date is fine, as the new one
            // gets a higher id and sorts after it.
            if (Column(lastRow.stmt, 0) > h.date)
                qFatal("a row of %s follows the count", l.goods.c_str());
            state = {sqlite3_column_double(lastRow.stmt, 1), sqlite3_column_double(lastRow.stmt, 2),
                     sqlite3_column_double(lastRow.stmt, 3)};
        } else {
            state.avg = l.price; // the count's row carries its price as the average it opens with
        }
        lastRow.Reset();
        return state;
    }

    // Posts one line in full: ledger row, count line, stock row, goods. With 8 counted against a
    // book of 10, `moved` is -2, and that same figure goes to the ledger, the stock row and the
    // goods' total.
    void Post(const THeader& h, const TLine& l)
    {
        const double amount = CountAmount(l.price, l.counted, l.book);
        const double moved = AsStored(l.counted - l.book);
        bool opensPair = false;
        TWalkState state = Opening(h, l, opensPair);
        // The walk runs over this one row before it exists in the table. It fills `fresh` with the
        // running figures and moves `state` on, so the insert needs no later update.
        std::vector<TWalkRow> row(1);
        row[0].kind = TLedgerKind::pd;
        row[0].sl = moved;
        row[0].zje = amount;
        row[0].dj = l.price;
        WalkLedgerRows(state, row, rounding, opensPair);
        const double* f = row[0].fresh;
        // The values follow the order of the placeholders in insertRow; the quantity and amount
        // before the handler's name are the movement, while `counted` after the warehouse name is
        // the counted stock itself.
        Once(insertRow.Bind(no, h.date, l.goods, l.name, l.jm, l.unit, l.spec, l.colour, l.price, moved, amount,
                            h.handlerName, l.operatorName, h.warehouse, h.warehouseName, l.counted, f[Kc], f[Kczje],
                            f[SqSl], f[SqJe], f[Pjjj], operatorName, today, h.note, l.id));
        Once(line.Bind(l.book, amount, l.id));
        const double cost = AsStored(state.avg);
        // Whether a stock row exists is known from reading the lines, so no trial update is
        // needed.
        if (l.stocked)
            Once(stock.Bind(moved, cost, h.warehouse, l.goods));
        else
            Once(newStock.Bind(moved, cost, l.goods, h.warehouse));
        // Last, because the average is taken over the stock rows, this line's included.
        Goods(l.goods, moved);
    }

    // g_kc moved by the row; g_pjjj by the goods-average rule over every
    // warehouse, left as it is when the goods holds no stock.
    void Goods(const std::string& g, double moved) { Once(goods.Bind(moved, RawGoodsAverageRule(sumStock, g), g)); }

    const std::string no, operatorName, today;
    const TWalkRounding rounding = TWalkRounding::Current();
    TRaw header{"select c.id,c.pd_status,c.pd_rq,c.ck_sn,f.ck_name,e.u_name,c.pd_note from jxc_kcpd c "
                "join jxc_ckxx f on f.ck_sn=c.ck_sn join jxc_user e on e.u_sn=c.u_sn where c.gl_djh=? "
                "order by c.id desc limit 1"};
    TRaw closing{"select max(nj_year) from jxc_nj"};
    TRaw later{"select 1 from jxc_goodslist where gl_djh<>'' and gl_kdrq>? and +g_sn in "
               "(select g_sn from jxc_kcpdsp where gl_djh=?) limit 1"};
    TRaw countLines{"select b.id,b.g_sn,b.a_name,d.g_name,d.g_jm,d.dw_name,d.gg_name,d.color_name,b.pd_sl,b.pd_dj,"
                    "(select coalesce(k.kc_sl,0) from jxc_kcsp k where k.g_sn=b.g_sn and k.ck_sn=? order by k.id limit 1) "
                    "from jxc_kcpdsp b join jxc_goods d on d.g_sn=b.g_sn where b.gl_djh=? order by b.id"};
    // The newest row by date and then id, the reverse of the order the walk uses.
    TRaw lastRow{"select gl_kdrq,gl_kc,gl_pjjj,gl_kczje from jxc_goodslist where g_sn=? and ck_sn=? "
                 "order by gl_kdrq desc,id desc limit 1"};
    TRaw insertRow{
        "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,gg_name,color_name,gl_dj,gl_sl,"
        "gl_zje,gl_lr,gl_dzl,u_name,a_name,ck_sn,ck_name,ghs_sn,ghs_name,gl_sysl,gl_fdmc,gl_dqkc,gl_kc,gl_kczje,"
        "gl_sqsl,gl_sqje,gl_pjjj,gl_checker,gl_chkrq,gl_note,id2,t_ph) "
        "values ('pd',?,?,?,?,?,?,?,?,?,?,?,0,1,?,?,?,?,'','库存盘点',?,'',0,?,?,?,?,?,?,?,?,?,null)"};
    TRaw line{"update jxc_kcpdsp set id2=id,kc_sl=?,pd_zje=? where id=?"};
    TRaw stock{"update jxc_kcsp set kc_sl=round(coalesce(kc_sl,0)+?,6),kc_cbj=? where ck_sn=? and g_sn=?"};
    TRaw newStock{"insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) values (?,?,0,?,?)"};
    TRaw sumStock{"select sum(kc_cbj*kc_sl),sum(kc_sl) from jxc_kcsp where g_sn=?"};
    TRaw goods{"update jxc_goods set g_kc=round(coalesce(g_kc,0)+?,6),g_pjjj=coalesce(?,g_pjjj) where g_sn=?"};
    TRaw approve{"update jxc_kcpd set pd_status=1,pd_checker=?,pd_chkrq=?,pd_sl=round(?,6),kc_sl=round(?,6) where id=?"};
    TRaw deletePending{"delete from jxc_kcpd where pd_status=0 and gl_djh=?"};
    TRaw log{"insert into jxc_log (log_time,a_name,log_note) values (?,?,?)"};
};

} // namespace

// The temporary lives to the end of the statement, so preparing and finalizing the statements are
// both part of this call.
void ReplayCountApproval(const QString& docNo) { TRawCountApproval(docNo).Run(); }

void WriteCountRowsOnly(const QString& docNo) { TShortestCountApproval(docNo).Run(); }
