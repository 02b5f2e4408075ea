#include "BenchMemory.h"
#include "BenchRows.h"
#include "RawLoops.h"
#include "RealisticBooks.h"
#include "StockWindowBench.h"
#include "YesPrompt.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Connection.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/DayText.h"
#include "datalayer/postings/LedgerRows.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/postings/Postings.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/imports/SheetImport.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockCount.h"
#include "datalayer/postings/StockPostings.h"
#include "datalayer/sql/Transaction.h"
#include "datalayer/withdrawal/Withdrawal.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"
#include "stock/CountBook.h"
#include "stock/StockForms.h"
#include "stock/TF_Kcpd.h"
#include "stock/TF_Kcpd_Add.h"
#include <QApplication>
#include <QFile>
#include <QDate>
#include <QDateTime>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Stock counts on the shared generator's books (a stock ledger of 1,000,000
// rows; JXC_BENCH_ROWS=3000000 for three million), grown to 50,000 goods,
// every one held in the main warehouse.

namespace {

constexpr int kGoods = 50000;
constexpr int kCountLines = 5000;

QString GoodsSn(int i) { return TRealisticBooks::GoodsSn(i); }

void GrowGoodsOnce()
{
    if (GetSqlValue(QStringLiteral("select count(*) from jxc_goods")).toInt() >= kGoods)
        return;
    TTransaction tx;
    GrowStockGoods(kGoods);
    tx.Commit();
}

class TCountBench {
public:
    TCountBench()
    {
        RealisticBooks();
        SetPrompt(&prompt);
        UseBenchOperator();
        GrowGoodsOnce();
        RegisterStockForms();
        window = &FormInstance(F_Kcpd);
        OpenAtOperatorSize(*window);
    }

    // A pending count of the main warehouse: 5,000 goods of the whole range,
    // each counted one above its book.
    QString WriteCount(const QString& date)
    {
        const QString number = QStringLiteral("PD") + QDate::fromString(date, Qt::ISODate).toString(QStringLiteral("yyMMdd"))
            + QString::number(++serial);
        TTransaction tx;
        ExecSqlText(QStringLiteral("insert into jxc_kcpd (gl_djh,pd_sl,kc_sl,pd_rq,pd_note,pd_status,pd_checker,pd_chkrq,"
                                   "ck_sn,u_sn,a_name) values (?,0,0,?,'',0,'','',?,'100001','admin')"),
                    {number, date, TRealisticBooks::kMainWarehouse});
        ExecSqlText(QStringLiteral("insert into jxc_kcpdsp (gl_djh,g_sn,pd_sl,kc_sl,pd_dj,pd_zje,a_name) "
                                   "select ?,g_sn,coalesce(kc_sl,0)+1,coalesce(kc_sl,0),coalesce(kc_cbj,0),"
                                   "coalesce(kc_cbj,0),'admin' from jxc_kcsp where ck_sn=? and g_sn in (select g_sn "
                                   "from jxc_goods where g_sn<>'00000000' order by g_sn limit ? offset ?)"),
                    {number, TRealisticBooks::kMainWarehouse, kCountLines, (serial * 977) % (kGoods - kCountLines)});
        tx.Commit();
        return number;
    }

    TYesPrompt prompt;
    TF_Kcpd* window = nullptr;
    // Far from the numbers the window draws.
    int serial = 50000;
};

TCountBench& Bench()
{
    static TCountBench bench;
    return bench;
}

// The approval of a count of 10,000 lines of the main warehouse (its 5,000
// goods with a history and 5,000 without), each counted one above its book,
// dated today, beside its raw twin; both start from a fresh copy of one file.
// Goal: the approval within 1.3 times its twin, medians of five runs
// (--benchmark_repetitions=5) on a three-million-row ledger.

constexpr int kBigCount = 10000;

QString BooksFile() { return AppPaths::DataFile(AppPaths::kDefaultDbName); }
QString PristineFile() { return AppPaths::File(QStringLiteral("count-pristine.db")); }

QString BigCountNumber() { return QStringLiteral("PD") + QDate::currentDate().toString(QStringLiteral("yyMMdd")) + QStringLiteral("90001"); }

void WriteBigCount()
{
    TTransaction tx;
    ExecSqlText(QStringLiteral("insert into jxc_kcpd (gl_djh,pd_sl,kc_sl,pd_rq,pd_note,pd_status,pd_checker,pd_chkrq,"
                               "ck_sn,u_sn,a_name) values (?,0,0,?,'',0,'','',?,'100001','admin')"),
                {BigCountNumber(), TRealisticBooks::Today(), TRealisticBooks::kMainWarehouse});
    ExecSqlText(QStringLiteral("insert into jxc_kcpdsp (gl_djh,g_sn,pd_sl,kc_sl,pd_dj,pd_zje,a_name) "
                               "select ?,g_sn,coalesce(kc_sl,0)+1,coalesce(kc_sl,0),coalesce(kc_cbj,0),"
                               "coalesce(kc_cbj,0),'admin' from jxc_kcsp where ck_sn=? and g_sn in (select g_sn "
                               "from jxc_goods where g_sn<>'00000000' order by g_sn limit ?)"),
                {BigCountNumber(), TRealisticBooks::kMainWarehouse, kBigCount});
    tx.Commit();
}

// The books with the goods grown and the count pending, made once; then a
// fresh copy of that file before each run. The first approval in a process
// takes twice as long or more, the raw twin's as well: one is made, untimed,
// before the first run.
void FreshCountBooks()
{
    static bool warmedUp = false;
    RealisticBooks();
    UseBenchOperator();
    TConnection& conn = F_DataModule->ADOConn;
    if (!QFile::exists(PristineFile())) {
        GrowGoodsOnce();
        WriteBigCount();
        conn.ExecControl(QStringLiteral("pragma wal_checkpoint(truncate)"));
        QFile::copy(BooksFile(), PristineFile());
    }
    conn.Close();
    for (const QString& f : QStringList{BooksFile(), BooksFile() + QStringLiteral("-wal"), BooksFile() + QStringLiteral("-shm")})
        QFile::remove(f);
    QFile::copy(PristineFile(), BooksFile());
    conn.Open(BooksFile());
    if (!warmedUp) {
        warmedUp = true;
        ApproveStockDocument(StockCountKind(), BigCountNumber());
        FreshCountBooks();
    }
}

std::string Column(sqlite3_stmt* h, int c)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(h, c));
    return text ? std::string(text, size_t(sqlite3_column_bytes(h, c))) : std::string();
}

// Steps a statement once and resets it: whether it gave a row.
bool Once(TRaw& st)
{
    const bool row = st.Step();
    st.Reset();
    return row;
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
        MasterRows(Header());
        RawExec("begin immediate");
        Header();
        const THeader h = Header();
        Once(posted.Texts({&no}));
        Once(closing);
        Once(hasLines.Texts({&no}));
        MasterRows(h);
        LaterBusiness(h.date + " 23:59:59");
        Once(id2.Texts({&no}));
        Once(countWarehouse.Texts({&no}));
        BookQuantities(h.warehouse);
        Once(totals.Texts({&no, &no, &no}));
        Once(approve.Texts({&operatorName, &today}));
        sqlite3_bind_int64(approve.stmt, 3, h.id);
        Once(approve);
        Once(deletePending.Texts({&no}));
        const std::string flag = "pd", counterpart = "库存盘点";
        insertRows.Texts({&flag});
        sqlite3_bind_int(insertRows.stmt, 2, 1);
        sqlite3_bind_int(insertRows.stmt, 3, 1);
        sqlite3_bind_text(insertRows.stmt, 4, counterpart.c_str(), int(counterpart.size()), SQLITE_STATIC);
        sqlite3_bind_text(insertRows.stmt, 5, operatorName.c_str(), int(operatorName.size()), SQLITE_STATIC);
        sqlite3_bind_text(insertRows.stmt, 6, today.c_str(), int(today.size()), SQLITE_STATIC);
        sqlite3_bind_int64(insertRows.stmt, 7, h.id);
        Once(insertRows);
        Walk(StockRows(), h.date);
        const std::string note = "库存盘点单通过" + no + "审核，共" + std::to_string(kBigCount) + "个商品";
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
        Once(warehouseRow.Texts({&h.warehouse}));
        Once(userRow.Texts({&h.handler}));
        Once(missingGoods.Texts({&no}));
    }

    // Through the date index, as few rows follow a count of today.
    void LaterBusiness(const std::string& endOfDay)
    {
        const sqlite3_int64 bound = std::max<sqlite3_int64>(
            1000, 16 * (countGoods.Texts({&no}).Step() ? sqlite3_column_int64(countGoods.stmt, 0) : 0));
        countGoods.Reset();
        following.Texts({&endOfDay});
        sqlite3_bind_int64(following.stmt, 2, bound);
        if (!following.Step() || sqlite3_column_int64(following.stmt, 0) >= bound)
            qFatal("many rows follow the count");
        following.Reset();
        Once(later.Texts({&endOfDay, &no}));
    }

    void BookQuantities(const std::string& warehouse)
    {
        struct TLine {
            sqlite3_int64 id;
            std::string goods;
            double counted, price;
        };
        std::vector<TLine> lines;
        lines.reserve(kBigCount);
        countLines.Texts({&no});
        while (countLines.Step())
            lines.push_back({sqlite3_column_int64(countLines.stmt, 0), Column(countLines.stmt, 1),
                             sqlite3_column_double(countLines.stmt, 2), sqlite3_column_double(countLines.stmt, 3)});
        countLines.Reset();
        for (const TLine& l : lines) {
            const double book = bookStock.Texts({&l.goods, &warehouse}).Step() ? sqlite3_column_double(bookStock.stmt, 0) : 0;
            bookStock.Reset();
            sqlite3_bind_double(lineBook.stmt, 1, book);
            sqlite3_bind_double(lineBook.stmt, 2, CountAmount(l.price, l.counted, book));
            sqlite3_bind_int64(lineBook.stmt, 3, l.id);
            Once(lineBook);
        }
    }

    std::vector<TPosted> StockRows()
    {
        std::vector<TPosted> rows;
        rows.reserve(kBigCount);
        postedRows.Texts({&no});
        while (postedRows.Step())
            rows.push_back({Column(postedRows.stmt, 0), Column(postedRows.stmt, 1),
                            sqlite3_column_double(postedRows.stmt, 2), sqlite3_column_double(postedRows.stmt, 3)});
        postedRows.Reset();
        for (const TPosted& r : rows) {
            sqlite3_bind_double(stockQty.stmt, 1, r.sl);
            sqlite3_bind_text(stockQty.stmt, 2, r.warehouse.c_str(), int(r.warehouse.size()), SQLITE_STATIC);
            sqlite3_bind_text(stockQty.stmt, 3, r.goods.c_str(), int(r.goods.size()), SQLITE_STATIC);
            Once(stockQty);
            if (sqlite3_changes(RawDb()) == 0) {
                sqlite3_bind_double(newStock.stmt, 1, AsStored(r.sl));
                sqlite3_bind_double(newStock.stmt, 2, r.dj);
                sqlite3_bind_text(newStock.stmt, 3, r.goods.c_str(), int(r.goods.size()), SQLITE_STATIC);
                sqlite3_bind_text(newStock.stmt, 4, r.warehouse.c_str(), int(r.warehouse.size()), SQLITE_STATIC);
                Once(newStock);
            }
            sqlite3_bind_double(goodsQty.stmt, 1, r.sl);
            sqlite3_bind_text(goodsQty.stmt, 2, r.goods.c_str(), int(r.goods.size()), SQLITE_STATIC);
            Once(goodsQty);
        }
        return rows;
    }

    // One walk per goods and warehouse, then its cost and the goods' average.
    void Walk(const std::vector<TPosted>& posted, const std::string& date)
    {
        std::map<std::pair<std::string, std::string>, bool> pairs;
        for (const TPosted& r : posted)
            pairs[{r.goods, r.warehouse}] = true;
        const TWalkRounding rounding = TWalkRounding::Current();
        std::vector<TWalkRow> rows;
        for (const auto& [pair, unused] : pairs) {
            const std::string& g = pair.first;
            const std::string& w = pair.second;
            rows.clear();
            from.Texts({&g, &w, &date});
            while (from.Step())
                rows.push_back(ReadWalkRow(from.stmt, 0));
            from.Reset();
            bool opensPair = false;
            opening.Texts({&g, &w, &date});
            TWalkState state = RawOpeningState(opening.stmt, rows, goodsAverage.stmt, g, opensPair);
            WalkLedgerRows(state, rows, rounding, opensPair);
            RawWriteChanged(figures.stmt, rows);
            sqlite3_bind_double(cost.stmt, 1, AsStored(state.avg));
            sqlite3_bind_text(cost.stmt, 2, g.c_str(), int(g.size()), SQLITE_STATIC);
            sqlite3_bind_text(cost.stmt, 3, w.c_str(), int(w.size()), SQLITE_STATIC);
            Once(cost);
            GoodsAverageRule(g);
        }
    }

    void GoodsAverageRule(const std::string& g)
    {
        sumStock.Texts({&g}).Step();
        const double value = sqlite3_column_double(sumStock.stmt, 0);
        const double qty = sqlite3_column_double(sumStock.stmt, 1);
        sumStock.Reset();
        if (IsZeroQty(qty))
            return;
        const double avg = RoundHalfAway(std::fabs(value / qty + 0.000000001), Comm::PriceDecimals);
        sqlite3_bind_double(setAverage.stmt, 1, avg);
        sqlite3_bind_text(setAverage.stmt, 2, g.c_str(), int(g.size()), SQLITE_STATIC);
        sqlite3_bind_double(setAverage.stmt, 3, avg);
        Once(setAverage);
    }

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
    TRaw later{"select 1 from jxc_goodslist where gl_djh<>'' and gl_kdrq>? and +g_sn in "
               "(select g_sn from jxc_kcpdsp where gl_djh=?) limit 1"};
    TRaw id2{"update jxc_kcpdsp set id2=id where gl_djh=?"};
    TRaw countWarehouse{"select ck_sn from jxc_kcpd where gl_djh=? order by id desc limit 1"};
    TRaw countLines{"select id,g_sn,pd_sl,pd_dj from jxc_kcpdsp where gl_djh=? order by id"};
    TRaw bookStock{"select coalesce(kc_sl,0),coalesce(kc_cbj,0) from jxc_kcsp where g_sn=? and ck_sn=? order by id limit 1"};
    TRaw lineBook{"update jxc_kcpdsp set kc_sl=?,pd_zje=? where id=?"};
    TRaw totals{"update jxc_kcpd set pd_sl=round((select coalesce(sum(pd_sl),0) from jxc_kcpdsp where gl_djh=?),6),"
                "kc_sl=round((select coalesce(sum(kc_sl),0) from jxc_kcpdsp where gl_djh=?),6) where gl_djh=?"};
    TRaw approve{"update jxc_kcpd set pd_status=1,pd_checker=?,pd_chkrq=? where id=?"};
    TRaw deletePending{"delete from jxc_kcpd where pd_status=0 and gl_djh=?"};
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
    TRaw stockQty{"update jxc_kcsp set kc_sl=round(coalesce(kc_sl,0)+?,6) where ck_sn=? and g_sn=?"};
    TRaw newStock{"insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) values (?,?,0,?,?)"};
    TRaw goodsQty{"update jxc_goods set g_kc=round(coalesce(g_kc,0)+?,6) where g_sn=?"};
    TRaw from{std::string("select ") + kWalkColumns.toStdString()
              + " from jxc_goodslist where g_sn=? and ck_sn=? and gl_kdrq>=? order by gl_kdrq,id"};
    TRaw opening{"select gl_kc,gl_pjjj,gl_kczje from jxc_goodslist where g_sn=? and ck_sn=? and gl_kdrq<? "
                 "order by gl_kdrq desc,id desc limit 1"};
    TRaw goodsAverage{"select g_pjjj from jxc_goods where g_sn=?"};
    TRaw figures{kRawFigureUpdate};
    TRaw cost{"update jxc_kcsp set kc_cbj=? where g_sn=? and ck_sn=?"};
    TRaw sumStock{"select sum(kc_cbj*kc_sl),sum(kc_sl) from jxc_kcsp where g_sn=?"};
    TRaw setAverage{"update jxc_goods set g_pjjj=? where g_sn=? and (g_pjjj is null or g_pjjj<>?)"};
    TRaw log{"insert into jxc_log (log_time,a_name,log_note) values (?,?,?)"};
};

// What the approval leaves in the books, to tell that the twin did the same.
QString BooksDigest()
{
    return GetSqlValue(QStringLiteral(
        "select (select count(*)||'/'||total(gl_sl)||'/'||total(gl_zje)||'/'||total(gl_kc)||'/'||total(gl_pjjj)||'/'||"
        "total(gl_kczje)||'/'||total(gl_sqsl)||'/'||total(gl_sqje) from jxc_goodslist)||'|'||"
        "(select total(kc_sl)||'/'||total(kc_cbj) from jxc_kcsp)||'|'||(select total(g_kc)||'/'||total(g_pjjj) from jxc_goods)||'|'||"
        "(select total(kc_sl)||'/'||total(pd_zje)||'/'||total(id2) from jxc_kcpdsp)||'|'||"
        "(select pd_status||'/'||pd_sl||'/'||kc_sl from jxc_kcpd where gl_djh=?)"),
        {BigCountNumber()});
}

void BM_Approve10000LineCount(benchmark::State& state)
{
    const bool raw = state.range(0) == 1;
    static QString digest;
    for (auto _ : state) {
        state.PauseTiming();
        FreshCountBooks();
        state.ResumeTiming();
        if (raw)
            TRawCountApproval(BigCountNumber()).Run();
        else if (!ApproveStockDocument(StockCountKind(), BigCountNumber()))
            state.SkipWithError("not approved");
    }
    const QString now = BooksDigest();
    if (digest.isEmpty())
        digest = now;
    else if (now != digest)
        state.SkipWithError("the books differ from the first run's");
    state.counters["ledger"] = RealisticBooks().LedgerRows();
    state.counters["load"] = LoadAverage();
    TRealisticBooks::ExpectSoundBooks(state);
}
BENCHMARK(BM_Approve10000LineCount)
    ->ArgName("Raw")
    ->Arg(0)->Arg(1)->Arg(0)->Arg(1)->Arg(0)->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_Approve5000LineCount(benchmark::State& state)
{
    TCountBench& b = Bench();
    MeasureApproval(state, StockCountKind(), [&b] { return b.WriteCount(TRealisticBooks::Today()); });
    TRealisticBooks::ExpectSoundBooks(state);
}
BENCHMARK(BM_Approve5000LineCount)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LaterBusinessTestOf5000LineCount(benchmark::State& state)
{
    TCountBench& b = Bench();
    // Nothing follows the count: the test finds no row, its slowest answer.
    const QString number = b.WriteCount(TRealisticBooks::Today());
    for (auto _ : state)
        if (!CountLaterBusiness(number, TRealisticBooks::Today()).isEmpty())
            state.SkipWithError("later business found");
    ExecSqlText(QStringLiteral("delete from jxc_kcpd where gl_djh=?"), {number});
    ExecSqlText(QStringLiteral("delete from jxc_kcpdsp where gl_djh=?"), {number});
}
BENCHMARK(BM_LaterBusinessTestOf5000LineCount)->Unit(benchmark::kMillisecond)->Iterations(5);

// 1,000 approved receipts of five lines each after a count, withdrawn in one pass.
void BM_WithdrawAfterLastCount1000Documents(benchmark::State& state)
{
    TRealisticBooks& books = RealisticBooks();
    Bench();
    const QString after = QDate::currentDate().addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    for (auto _ : state) {
        state.PauseTiming();
        for (int d = 0; d < 1000; ++d) {
            QStringList goods;
            for (int l = 0; l < 5; ++l)
                goods << GoodsSn((d * 5 + l) * 11 % kGoods);
            ApprovePurchaseReceipt(books.WriteReceipt(after, TRealisticBooks::kBusySupplier,
                                                      TRealisticBooks::kMainWarehouse, goods));
        }
        const QStringList numbers = DocumentsAfter(TRealisticBooks::Today());
        state.ResumeTiming();
        if (WithdrawInOrder(numbers, {}) != 1000)
            state.SkipWithError("not all withdrawn");
        state.PauseTiming();
        ExecSqlText(QStringLiteral("delete from jxc_jhsp where gl_djh in (select gl_djh from jxc_jhd where j_jhrq=?)"),
                    {after});
        ExecSqlText(QStringLiteral("delete from jxc_jhd where j_jhrq=?"), {after});
        state.ResumeTiming();
    }
    TRealisticBooks::ExpectSoundBooks(state);
}
BENCHMARK(BM_WithdrawAfterLastCount1000Documents)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Import5000Rows(benchmark::State& state)
{
    TCountBench& b = Bench();
    TSheetRows rows;
    rows.SetColumns({QStringLiteral("盘点数量"), QStringLiteral("商品编号")});
    for (int i = 0; i < 5000; ++i)
        rows.AddRow({QStringLiteral("3"), GoodsSn(TRealisticBooks::kGoods + i)});
    for (auto _ : state) {
        StageCountRows(rows, b.window->DocNo(), TRealisticBooks::kMainWarehouse);
        ImportCountLines(b.window->DocNo(), b.window->DocDate());
        state.PauseTiming();
        ExecSqlText(QStringLiteral("delete from jxc_kcpdsp where gl_djh=?"), {b.window->DocNo()});
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Import5000Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PickerLists50000StockRows(benchmark::State& state)
{
    Bench();
    MeasurePickerList(state, FormInstance(F_Kcpd_Add));
}
BENCHMARK(BM_PickerLists50000StockRows)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyForms();
    return 0;
}
