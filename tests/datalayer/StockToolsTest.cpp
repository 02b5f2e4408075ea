/*
 * Checks the tools that replay, compare, synchronise, revalue and re-cost the stock books. Tests
 * post small documents through the fixture, note or hand-compute the running figures, damage some
 * of them with plain SQL, run a tool and compare again. Running() condenses a pair of goods and
 * warehouse into one string, and a trigger records each ledger row that is updated, so a test can
 * also prove that a tool wrote nothing. Since postings update ledger rows too, ForgetWrites() has
 * to come between the setup and the call being measured. Several tests end with
 * ExpectSoundBooks(), which holds the tools to the rules of the ledger check.
 */
#include "BooksFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/tools/LedgerCheck.h"
#include "datalayer/tools/PeriodClose.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockLedger.h"
#include "datalayer/postings/StockPostings.h"
#include "datalayer/tools/StockTools.h"
#include "datalayer/withdrawal/Withdrawal.h"
#include <QLatin1String>
#include <functional>
#include <vector>

// The stock tools against hand-computed books: small fixtures posted through
// the postings, then damaged or left sound, then repaired.

namespace {

const QString W1 = QStringLiteral("100001");
const QString W2 = QStringLiteral("200001");

class StockToolsTest : public TBooksFixture {
protected:
    void SetUp() override
    {
        TBooksFixture::SetUp();
        AddWarehouse(W2, QStringLiteral("二号库"));
        // Counts the ledger rows any statement rewrites.
        ExecSqlText("create temp table ledger_writes (id integer)");
        // SQLite fires this for each row an update touches, even when the new values equal the old
        // ones. A count of zero therefore means no update reached the ledger at all. Inserts and
        // deletes are not recorded, so a test that cares about them counts the rows itself.
        ExecSqlText("create temp trigger count_ledger_writes after update on jxc_goodslist "
                    "begin insert into ledger_writes values (new.id); end");
    }

    double LedgerWrites() { return Num("select count(*) from ledger_writes"); }
    void ForgetWrites() { ExecSqlText("delete from ledger_writes"); }

    // gl_kc / gl_pjjj / gl_kczje of the goods' rows in a warehouse, in ledger order.
    QString Running(const QString& goodsSn, const QString& warehouseSn = W1)
    {
        return Text("select group_concat(f,', ') from (select printf('%g/%.2f/%.2f',gl_kc,gl_pjjj,gl_kczje) as f "
                    "from jxc_goodslist where g_sn=? and ck_sn=? order by gl_kdrq,id)",
                    {goodsSn, warehouseSn});
    }

    // Also wipes the average. That loses nothing for a pair that opens with a receipt onto empty
    // stock, because the amount gives the average back, but a pair opening with a sale would lose
    // its starting average.
    void ZeroFiguresFrom(const QString& date)
    {
        ExecSqlText("update jxc_goodslist set gl_sqsl=0,gl_sqje=0,gl_kc=0,gl_pjjj=0,gl_kczje=0 where gl_kdrq>=?", {date});
    }

    // A synchronisation adjustment written as the synchronisation writes it, and its stock.
    void SyncRow(const QString& goodsSn, const QString& date, double qty, double price)
    {
        ExecSqlText("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,ck_name,gl_sl,gl_dj,gl_zje,ghs_name,"
                    "gl_note,gl_pjjj) values ('qc','',?,?,?,'主仓库',?,?,?,'同步','库存同步',0)",
                    {date, goodsSn, W1, qty, price, qty * price});
        const qint64 id = F_DataModule->ADOConn.LastInsertId();
        ExecSqlText("update jxc_kcsp set kc_sl=kc_sl+? where g_sn=? and ck_sn=?", {qty, goodsSn, W1});
        ExecSqlText("update jxc_goods set g_kc=g_kc+? where g_sn=?", {qty, goodsSn});
        RecalcStockLedger(QString::number(id), "0");
    }
};

} // namespace

// The same as the replay would write, by hand: every case first replays the
// sound books (nothing written), then the books with every figure damaged but
// the average the pair's first row opened with, the only record of it.
TEST_F(StockToolsTest, ReplayFromTheFirstDateGivesTheHandComputedFigures)
{
    struct TCase {
        const char* name;
        double goodsAverage;
        bool totalsToOneDecimal;
        // Each entry posts one document on the date it is handed. The loop gives them 2021-03-01,
        // 2021-03-02 and so on, so the order in the list is also the ledger order.
        std::vector<std::function<void(const QString&)>> rows;
        const char* expected;
        double stockCost;
    };
    // An amount of -1 stands for quantity times price, as 10 at 5 comes out worth 50. Only the
    // last case passes an amount of its own.
    auto receipt = [this](double qty, double price, double amount = -1) {
        // Captures by value because the inner function is kept in the table and runs long after
        // the outer call has returned; references to its parameters would dangle.
        return [=, this](const QString& date) { Receipt({date, W1, "", {{"G", qty, price, amount}}}); };
    };
    auto sale = [this](double qty) {
        return [=, this](const QString& date) { Sale({date, W1, "", {{"G", qty, 10}}}); };
    };
    auto sync = [this](double qty, double price) {
        return [=, this](const QString& date) { SyncRow("G", date, qty, price); };
    };
    // In the first case 6 left at 5 are worth 30, and 6 more for 48 give 78/12 = 6.50. In the last
    // case 3.80/3 gives 1.27, and 3 × 1.27 = 3.81 is stored as 3.80 with totals at one decimal.
    const std::vector<TCase> cases = {
        {"receipt, sale, receipt", 0, false, {receipt(10, 5), sale(4), receipt(6, 8)},
         "10/5.00/50.00, 6/5.00/30.00, 12/6.50/78.00", 6.5},
        {"receipt to zero takes its price", 5, false, {sale(5), receipt(5, 6)}, "-5/5.00/-25.00, 0/6.00/0.00", 6},
        {"a synchronisation row to zero keeps the average", 5, false, {sale(5), sync(5, 6)},
         "-5/5.00/-25.00, 0/5.00/0.00", 5},
        {"receipt onto negative stock averages magnitudes", 5, false, {sale(5), receipt(10, 6)},
         "-5/5.00/-25.00, 5/5.67/28.35", 5.67},
        // The amount, not quantity × price, is what the stock is worth.
        {"averages the amount", 0, true, {receipt(3, 1.25, 3.80)}, "3/1.27/3.80", 1.27},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The goods is dropped and added again as well, because the previous case moved its
        // average and the first row of this case may open with it.
        ExecSqlText("delete from jxc_goodslist");
        ExecSqlText("delete from jxc_kcsp");
        ExecSqlText("delete from jxc_goods where g_sn='G'");
        AddGoods("G", "", c.goodsAverage);
        Comm::Param_cs_zjews = c.totalsToOneDecimal ? "1" : "0";
        Comm::Param_cs_jews = c.totalsToOneDecimal ? "1" : "2";
        for (size_t i = 0; i < c.rows.size(); ++i)
            c.rows[i](QString("2021-03-0%1").arg(i + 1));
        EXPECT_EQ(Running("G"), QLatin1String(c.expected)) << "as posted";
        ForgetWrites();
        ASSERT_TRUE(RecalculateStockBooks("2021-03-01", "-1"));
        EXPECT_EQ(LedgerWrites(), 0) << "a sound ledger is left as it is";
        // When a pair opens with a sale, its starting average of 5 cannot be worked out from the
        // rows, and by now the goods' average may have moved on, to 6 in the second case. So the
        // first row keeps its average while its other figures are spoilt. The table holds one pair
        // here, which makes the smallest id that pair's first row.
        ExecSqlText("update jxc_goodslist set gl_sqsl=gl_sqsl+1,gl_sqje=0,gl_kc=-gl_kc,gl_kczje=0,gl_pjjj=case when "
                    "id=(select min(id) from jxc_goodslist) then gl_pjjj else 0 end");
        ExecSqlText("update jxc_kcsp set kc_cbj=0");
        ASSERT_TRUE(RecalculateStockBooks("2021-03-01", "-1"));
        EXPECT_EQ(Running("G"), QLatin1String(c.expected));
        EXPECT_DOUBLE_EQ(StockCost("G"), c.stockCost);
    }
}

TEST_F(StockToolsTest, ReplayFromALaterDateRestoresOnlyTheRowsFromThatDate)
{
    AddGoods("G1");
    AddGoods("G2", "", 3);
    Receipt({"2021-02-01", W1, "", {{"G1", 10, 5}, {"G2", 4, 3}}});
    Receipt({"2021-02-01", W2, "", {{"G1", 6, 7}}});
    Sale({"2021-02-10", W1, "", {{"G1", 3, 9}, {"G2", 5, 9}}});
    Receipt({"2021-03-02", W1, "", {{"G1", 7, 6.5}}});
    Sale({"2021-03-05", W2, "", {{"G1", 2, 9}}});
    Sale({"2021-03-01", W1, "", {{"G2", 1, 9}}}); // entered last, dated first
    Sale({"2021-02-20", W1, "", {{"G1", 1, 9}}}); // entered after a later row of its pair
    // Taken from the books as posted, these strings are the expected result of both replays below.
    const QString g1 = Running("G1"), g1w2 = Running("G1", W2), g2 = Running("G2");
    // Marks the early rows through a column that Running() does not print, so the comparisons
    // still hold while any rewrite of those rows would remove the 999.
    ExecSqlText("update jxc_goodslist set gl_sqsl=999 where gl_kdrq<'2021-03-01'");
    ZeroFiguresFrom("2021-03-01");
    ExecSqlText("update jxc_kcsp set kc_cbj=0");

    ASSERT_TRUE(RecalculateStockBooks("2021-03-01", "-1"));
    EXPECT_EQ(Running("G1"), g1);
    EXPECT_EQ(Running("G1", W2), g1w2);
    EXPECT_EQ(Running("G2"), g2);
    EXPECT_EQ(Num("select count(*) from jxc_goodslist where gl_kdrq<'2021-03-01' and gl_sqsl<>999"), 0)
        << "rows before the start are neither read for more than the opening nor written";
    EXPECT_DOUBLE_EQ(StockCost("G1"), Num("select gl_pjjj from jxc_goodslist where g_sn='G1' and ck_sn=? "
                                          "order by gl_kdrq desc,id desc limit 1",
                                          {W1}));

    // From the first date the whole ledger is read in table order, the sales
    // entered late still walked before the later rows.
    ZeroFiguresFrom("2021-02-01");
    // The averages of all rows are zeroed by now, yet each pair can be rebuilt because it opens
    // with a receipt onto empty stock: 50/10 for G1 in the first warehouse, 42/6 in the second and
    // 12/4 for G2.
    ASSERT_TRUE(RecalculateStockBooks("2021-02-01", "-1"));
    EXPECT_EQ(Running("G1"), g1);
    EXPECT_EQ(Running("G2"), g2);
}

TEST_F(StockToolsTest, ReplayTidiesStockRowsAndSetsEveryGoodsTotalAndSoldQuantity)
{
    AddGoods("G1");
    AddGoods("G2");
    Receipt({"2021-03-01", W1, "", {{"G1", 20, 5}}});
    Receipt({"2021-03-01", W2, "", {{"G2", 20, 5}}});
    Sale({"2021-03-02", W2, "", {{"G2", 10, 9}}});
    SalesReturn({"2021-03-03", W2, "", {{"G2", 3, 9}}});
    // The id tells the original stock row from the duplicate added next, so the test can see which
    // of the two survives.
    const qint64 keptId = Num("select id from jxc_kcsp where g_sn='G1' and ck_sn=?", {W1});
    ExecSqlText("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_xssl) values ('G1',?,0,0,0)", {W1});
    // A wrong total on purpose: the replay has to work out each goods' stock afresh, including G2,
    // which has no row in the warehouse chosen below.
    ExecSqlText("update jxc_goods set g_kc=-1");
    ExecSqlText("update jxc_kcsp set kc_xssl=0");
    // Three empty adjustment rows that differ only in their partner name. The replay clears away
    // the first two and keeps the one marked 同步.
    for (const char* name : {"期初结转", "库存同步", "同步"})
        ExecSqlText("insert into jxc_goodslist (gl_flag,gl_kdrq,g_sn,ck_sn,gl_sl,ghs_name) values ('qc','2020-01-01','G9',?,0,?)",
                    {W2, QString::fromUtf8(name)});

    // Expected for G2 are 20 - 10 + 3 = 13 in stock and 10 - 3 = 7 sold, although only the first
    // warehouse is replayed.
    ASSERT_TRUE(RecalculateStockBooks("2021-03-01", W1));
    EXPECT_EQ(Num("select count(*) from jxc_kcsp where g_sn='G1' and ck_sn=?", {W1}), 1);
    EXPECT_EQ(Num("select id from jxc_kcsp where g_sn='G1' and ck_sn=?", {W1}), keptId);
    EXPECT_EQ(Text("select group_concat(ghs_name) from jxc_goodslist where g_sn='G9'"), "同步");
    EXPECT_EQ(GoodsQty("G1"), 20);
    EXPECT_EQ(GoodsQty("G2"), 13) << "one warehouse chosen still sets every goods' stock";
    EXPECT_EQ(Num("select kc_xssl from jxc_kcsp where g_sn='G2'"), 7) << "sales net of returns, in every warehouse";
    // Cleared again so that the 7 below can only come from the second replay, which starts before
    // the first row and so walks the whole ledger.
    ExecSqlText("update jxc_kcsp set kc_xssl=0");
    ASSERT_TRUE(RecalculateStockBooks("2000-01-01", "-1"));
    EXPECT_EQ(Num("select kc_xssl from jxc_kcsp where g_sn='G2'"), 7) << "counted by the walks that saw every row";
}

TEST_F(StockToolsTest, CancelledReplayLeavesTheBooksAsTheyWere)
{
    AddGoods("G1");
    Receipt({"2021-03-01", W1, "", {{"G1", 10, 5}}});
    ZeroFiguresFrom("2021-03-01");
    const QString before = Running("G1");
    // The progress callback stops the replay by returning false, and the replay then reports
    // false. The zeroed figures must still be there, so nothing done before the stop may remain.
    EXPECT_FALSE(RecalculateStockBooks("2021-03-01", "-1", [](qint64, qint64) { return false; }));
    EXPECT_EQ(Running("G1"), before);
    EXPECT_TRUE(RecalculateStockBooks("2021-03-01", ""));
    EXPECT_EQ(Running("G1"), before) << "an operator bound to no warehouse changes nothing";
}

TEST_F(StockToolsTest, CheckListsDifferencesAndEachModeSynchronisesThem)
{
    AddGoods("G1");
    Receipt({"2021-03-01", W1, "", {{"G1", 5, 4}}});
    // Raises the stock row and the goods total to 7 while the ledger still ends at 5, which is the
    // difference both modes then have to settle.
    ExecSqlText("update jxc_kcsp set kc_sl=7");
    ExecSqlText("update jxc_goods set g_kc=7");
    auto listed = [&] {
        QStringList out;
        // An empty keyword lists every goods, and "-1" stands for all warehouses.
        for (const TStockDifference& d : ListStockDifferences("", "-1"))
            out << QString("%1 %2 %3/%4").arg(d.goodsSn, d.warehouseSn).arg(d.stockQty).arg(d.ledgerQty);
        return out.join("; ");
    };
    EXPECT_EQ(listed(), "G1 100001 7/5");
    const QString ledger = Running("G1");

    // In this direction the ledger is right: stock row and goods total drop to 5, and no ledger
    // row changes.
    EXPECT_EQ(SynchroniseStock(ListStockDifferences("", "-1"), TStockSyncMode::LedgerToStock, "2021-03-10"), 1);
    EXPECT_EQ(StockQty("G1"), 5);
    EXPECT_EQ(GoodsQty("G1"), 5);
    EXPECT_EQ(Running("G1"), ledger);
    EXPECT_EQ(listed(), "");

    ExecSqlText("update jxc_kcsp set kc_sl=7");
    ExecSqlText("update jxc_goods set g_kc=7");
    EXPECT_EQ(SynchroniseStock(ListStockDifferences("", "-1"), TStockSyncMode::StockToLedger, "2021-03-10"), 1);
    // The adjustment brings in the missing 7 - 5 = 2 at the pair's average of 4, worth 8. It
    // starts from 5 worth 20 and ends at 7 worth 28 with the average unchanged.
    EXPECT_EQ(Text("select printf('%s %s %g %g %g %g %g %g %g %g %g %s %s %s',gl_flag,gl_kdrq,gl_sl,gl_dj,gl_zje,"
                   "gl_sqsl,gl_sqje,gl_kc,gl_pjjj,gl_kczje,gl_dzl,ghs_name,gl_note,ck_name) from jxc_goodslist "
                   "where gl_flag='qc'"),
              "qc 2021-03-10 2 4 8 5 20 7 4 28 1 同步 库存同步 主仓库");
    EXPECT_EQ(StockQty("G1"), 7) << "the stock row stays";
    EXPECT_EQ(listed(), "");
    ExpectSoundBooks();
}

// Quantities exact in decimal but not in binary (0.1 + 0.2): the stock rows
// and goods totals hold them to the columns' six decimals, so the check of
// sound books lists nothing and a synchronisation of every pair writes nothing.
TEST_F(StockToolsTest, DecimalQuantitiesLeaveNothingToCheckOrSynchronise)
{
    struct TCase {
        const char* name;
        // Returns nothing, which the ASSERT macros used inside these functions require. A failed
        // ASSERT leaves only that function, and the checks in the loop below still run.
        std::function<void(const QString&)> post;
        // Compared with EXPECT_EQ and not with a tolerance: an unrounded 0.1 + 0.2 would be
        // 0.30000000000000004 and fail against 0.3.
        double stockW1, stockW2;
    };
    auto receipt = [this](const QString& g, const QString& date, double qty) {
        return Receipt({date, W1, "", {{g, qty, 5}}});
    };
    const std::vector<TCase> cases = {
        {"receipts of 0.1 and 0.2",
         [&](const QString& g) {
             receipt(g, "2021-03-01", 0.1);
             receipt(g, "2021-03-02", 0.2);
         },
         0.3, 0},
        {"a receipt of 0.3 sold as 0.1 and 0.2",
         [&](const QString& g) {
             receipt(g, "2021-03-01", 0.3);
             Sale({"2021-03-02", W1, "", {{g, 0.1, 9}}});
             Sale({"2021-03-03", W1, "", {{g, 0.2, 9}}});
         },
         0, 0},
        {"returns of 0.1 and 0.2",
         [&](const QString& g) {
             receipt(g, "2021-03-01", 1);
             PurchaseReturn({"2021-03-02", W1, "", {{g, 0.1, 5}}});
             SalesReturn({"2021-03-03", W1, "", {{g, 0.2, 9}}});
         },
         1.1, 0},
        {"a withdrawn receipt",
         [&](const QString& g) {
             const QString first = receipt(g, "2021-03-01", 0.1);
             receipt(g, "2021-03-02", 0.2);
             Comm::ModeFlag = "kcpd";
             WithdrawPurchaseReceipt(first);
             EXPECT_EQ(Comm::WithdrawResult, "ok");
         },
         0.2, 0},
        {"transfers of 0.1 and 0.2",
         [&](const QString& g) {
             receipt(g, "2021-03-01", 0.3);
             for (const double qty : {0.1, 0.2})
                 ASSERT_TRUE(ApproveStockDocument(TransferKind(), WriteTransfer("2021-03-02", W1, W2, {{g, qty, 5}})));
         },
         0, 0.3},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const TCase& c = cases[i];
        SCOPED_TRACE(c.name);
        // A goods of its own per case, because the books are not cleared in between. The check for
        // differences therefore also covers the goods of the cases before.
        const QString g = QString("G%1").arg(i);
        AddGoods(g);
        c.post(g);
        EXPECT_EQ(StockQty(g, W1), c.stockW1);
        EXPECT_EQ(StockQty(g, W2), c.stockW2);
        // One of the two expected quantities is 0 in each case, so this sum adds no binary
        // remainder of its own.
        EXPECT_EQ(GoodsQty(g), c.stockW1 + c.stockW2);
        EXPECT_TRUE(ListStockDifferences("", "-1").empty());
        // Pairs without a difference are passed in directly, as ListStockDifferences would never
        // offer them. That puts the synchronisation's own comparison to the test, also for a
        // warehouse the goods never entered.
        std::vector<TStockDifference> every;
        for (const QString& w : {W1, W2})
            every.push_back({g, w, "", StockQty(g, w), 0, 0});
        ForgetWrites();
        // The trigger sees only updates, so an adjustment row inserted by mistake would show up
        // here and not in LedgerWrites().
        const double rows = Num("select count(*) from jxc_goodslist");
        EXPECT_EQ(SynchroniseStock(every, TStockSyncMode::StockToLedger, "2021-03-10"), 0);
        EXPECT_EQ(SynchroniseStock(every, TStockSyncMode::LedgerToStock, "2021-03-10"), 0);
        EXPECT_EQ(Num("select count(*) from jxc_goodslist"), rows);
        EXPECT_EQ(LedgerWrites(), 0);
        ExpectSoundBooks();
    }
    // Stored figures compare at six decimals, whoever wrote them.
    ExecSqlText("update jxc_kcsp set kc_sl=? where g_sn='G4' and ck_sn=?", {0.1 + 0.2, W2});
    EXPECT_TRUE(ListStockDifferences("", "-1").empty());
    EXPECT_EQ(SynchroniseStock({{"G4", W2, "", 0.3, 0, 0}}, TStockSyncMode::StockToLedger, "2021-03-10"), 0);
}

// Stock that nets to zero over the warehouses is zero: hidden with the empty
// rows and costed at the goods' average, not divided by a remainder of 5.6e-17.
TEST_F(StockToolsTest, CurrentStockSumsTheWarehousesAtSixDecimals)
{
    AddWarehouse("300001", "三号库");
    AddGoods("G1");
    Receipt({"2021-03-01", W1, "", {{"G1", 0.1, 5}}});
    Receipt({"2021-03-01", W2, "", {{"G1", 0.2, 5}}});
    // Sold from a warehouse that holds none, which leaves -0.3 there. The sum 0.1 + 0.2 - 0.3 is
    // zero in decimal but not in binary.
    Sale({"2021-03-02", "300001", "", {{"G1", 0.3, 9}}});
    for (const bool hideZero : {false, true}) {
        const TSqlText sql = CurrentStockSql({"-1", "", "", hideZero, false});
        // With empty rows hidden the query yields no row for G1, and group_concat over nothing is
        // null, which reads as an empty string. Otherwise the row shows 0 at the goods' average.
        EXPECT_EQ(Text("select group_concat(printf('%g@%g',kcsl,cbjj)) from (" + sql.sql + ") where g_sn='G1'", sql.params),
                  hideZero ? QString() : QString("0@") + QString::number(GoodsAvg("G1")));
    }
}

TEST_F(StockToolsTest, AdjustmentBeforeALaterRowWalksThatRow)
{
    AddGoods("G1");
    Receipt({"2021-03-01", W1, "", {{"G1", 5, 4}}});
    Receipt({"2021-03-20", W1, "", {{"G1", 2, 4}}});
    // The ledger ends at 7, so the adjustment is 2. Dated between the receipts, it starts from 5
    // and must lift the later row from 7 to 9; otherwise the ledger would still end below the
    // stock.
    ExecSqlText("update jxc_kcsp set kc_sl=9");
    SynchroniseStock(ListStockDifferences("", "-1"), TStockSyncMode::StockToLedger, "2021-03-10");
    EXPECT_EQ(Running("G1"), "5/4.00/20.00, 7/4.00/28.00, 9/4.00/36.00");
    EXPECT_EQ(Num("select gl_sqsl from jxc_goodslist where gl_flag='qc'"), 5);
    EXPECT_TRUE(ListStockDifferences("", "-1").empty());
}

TEST_F(StockToolsTest, FiltersLimitWhatIsListedAndSynchronised)
{
    AddGoods("A1", "苹果");
    AddGoods("B1", "香蕉");
    Receipt({"2021-03-01", W1, "", {{"A1", 5, 4}, {"B1", 5, 4}}});
    Receipt({"2021-03-01", W2, "", {{"A1", 5, 4}}});
    // Puts three pairs out by 1: both goods in the first warehouse and A1 in the second.
    ExecSqlText("update jxc_kcsp set kc_sl=kc_sl+1");
    // The order of the cases matters, because each one repairs what it lists. The first settles A1
    // in the second warehouse by name, the second finds B1 by its number in lower case, and the
    // third is left with A1 in the first warehouse. An empty warehouse matches nothing.
    struct {
        const char* keyword;
        QString warehouse;
        int changed;
    } cases[] = {{"苹果", W2, 1}, {"b1", "-1", 1}, {"", W1, 1}, {"", "", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        const auto list = ListStockDifferences(c.keyword, c.warehouse);
        ASSERT_EQ(int(list.size()), c.changed);
        EXPECT_EQ(SynchroniseStock(list, TStockSyncMode::LedgerToStock, "2021-03-10"), c.changed);
    }
    EXPECT_TRUE(ListStockDifferences("", "-1").empty());
}

TEST_F(StockToolsTest, AverageChangeWritesStockRowsLastRowsAndGoods)
{
    AddGoods("G1");
    Receipt({"2021-03-01", W1, "", {{"G1", 10, 5}}});
    Receipt({"2021-03-01", W2, "", {{"G1", 30, 6}}});
    // Orders by date before id, so it picks the row the ledger ends with even when an
    // earlier-dated row was entered after it.
    auto last = [&](const QString& w) {
        return Text("select printf('%g %g %g',gl_kc,gl_pjjj,gl_kczje) from jxc_goodslist where g_sn='G1' and ck_sn=? "
                    "order by gl_kdrq desc,id desc limit 1",
                    {w});
    };
    ForgetWrites();

    // A negative average is refused before anything is written, which the untouched cost and the
    // empty write record confirm.
    EXPECT_FALSE(ChangeAverageCost("G1", W1, -1));
    EXPECT_EQ(StockCost("G1"), 5);
    EXPECT_EQ(LedgerWrites(), 0);

    ASSERT_TRUE(ChangeAverageCost("G1", W1, 7));
    EXPECT_EQ(StockCost("G1"), 7);
    EXPECT_EQ(StockCost("G1", W2), 6);
    // The goods' average weighs the warehouses by quantity: (10 × 7 + 30 × 6) / 40 = 6.25. The
    // same figure goes into g_cbj.
    EXPECT_EQ(GoodsAvg("G1"), 6.25);
    EXPECT_EQ(Num("select g_cbj from jxc_goods where g_sn='G1'"), 6.25);
    EXPECT_EQ(last(W1), "10 7 70");
    EXPECT_EQ(last(W2), "30 6 180");

    // Entered last but dated first: not the row the ledger ends with.
    Receipt({"2021-02-01", W1, "", {{"G1", 2, 5}}});
    // The late receipt brings the first warehouse to 12, so its last row must become 12 × 8 = 96.
    // The receipt itself has the highest id but keeps its own average of 5.
    ASSERT_TRUE(ChangeAverageCost("G1", "-1", 8));
    EXPECT_EQ(StockCost("G1"), 8);
    EXPECT_EQ(StockCost("G1", W2), 8);
    EXPECT_EQ(GoodsAvg("G1"), 8);
    EXPECT_EQ(last(W1), "12 8 96");
    EXPECT_EQ(last(W2), "30 8 240");
    EXPECT_EQ(Num("select gl_pjjj from jxc_goodslist where gl_kdrq='2021-02-01'"), 5);
}

// The change is a revaluation the books accept: the check finds the books
// sound, and postings of its day or before it walk past it without undoing it.
TEST_F(StockToolsTest, AverageChangeIsARevaluationTheBooksKeep)
{
    AddGoods("G1");
    Receipt({"2021-03-01", W1, "", {{"G1", 10, 5}}});
    Sale({"2021-03-05", W1, "", {{"G1", 4, 9}}});
    ASSERT_TRUE(ChangeAverageCost("G1", W1, 7));
    // Only the last row takes the new average, 6 × 7 = 42. The receipt before it keeps the 5 it
    // was posted at.
    EXPECT_EQ(Running("G1"), "10/5.00/50.00, 6/7.00/42.00");
    ExpectSoundBooks();

    // The first sale shares the date of the revalued row and sorts after it by id, so it carries
    // on at 7. The second falls before that row and is costed at 5, yet the walk through the later
    // rows has to bring the 7 back, giving 5 worth 35 and 4 worth 28.
    Sale({"2021-03-05", W1, "", {{"G1", 1, 9}}});
    Sale({"2021-03-03", W1, "", {{"G1", 1, 9}}});
    EXPECT_EQ(Running("G1"), "10/5.00/50.00, 9/5.00/45.00, 5/7.00/35.00, 4/7.00/28.00");
    EXPECT_EQ(StockCost("G1"), 7);
    EXPECT_EQ(GoodsAvg("G1"), 7);
    ExpectSoundBooks();

    // A stock row's cost behind its ledger is a fault the check names.
    ExecSqlText("update jxc_kcsp set kc_cbj=6");
    EXPECT_EQ(CheckLedgerInvariants(), QStringList{"商品G1仓库100001：台账均价 7，kc_cbj 为 6"});
}

// After a close the pair's only row is the carry-forward row: the change
// revalues what it carries, for the pair or for every warehouse, and later
// postings go on from the new average.
TEST_F(StockToolsTest, AnAverageChangeAfterACloseRevaluesTheCarriedStock)
{
    int year = 2021;
    for (const QString& warehouse : {W1, QStringLiteral("-1")}) {
        SCOPED_TRACE(warehouse.toStdString());
        // Each round takes the next year and a goods of its own, so the close of the first round
        // stays clear of the dates the second one posts.
        const QString y = QString::number(year++);
        const QString g = "G" + y;
        AddGoods(g);
        Receipt({y + "-03-01", W1, "", {{g, 10, 5}}});
        // An empty result means the close went through. Without it the pair would still have its
        // receipt and not a carry-forward row.
        ASSERT_EQ(ClosePeriod(y + "-03-02", y + "-03-02"), "");

        ASSERT_TRUE(ChangeAverageCost(g, warehouse, 8));
        EXPECT_EQ(Running(g), "10/8.00/80.00");
        EXPECT_EQ(StockCost(g), 8);
        EXPECT_EQ(GoodsAvg(g), 8);
        ExpectSoundBooks();

        // The carried 10 now count as 80, so ten more for 100 give 180/20 = 9. Going on from the
        // old 50 would give 7.50.
        Receipt({y + "-03-05", W1, "", {{g, 10, 10}}});
        EXPECT_EQ(Running(g), "10/8.00/80.00, 20/9.00/180.00");
        ExpectSoundBooks();
    }
}

// Books the tools and the close wrote are sound to the check: material rows
// re-costed by the outbound pass (their products are not), a return whose
// issue the close took, a material row whose later-entered, earlier-dated
// neighbour the close folded into its carry-forward row, and a material row an
// average change revalued. A material row entered after them is still held to
// its average.
TEST_F(StockToolsTest, TheLedgerCheckIsQuietOnBooksTheToolsAndTheCloseWrote)
{
    // Each case in a year of its own, with a material M and a product P of its own.
    struct TCase {
        const char* name;
        // Gets the year and the two goods to use, and leaves behind books whose material rows no
        // longer follow plainly from the rows around them.
        std::function<void(const QString& year, const QString& m, const QString& p)> books;
    };
    // In the first case the receipt dated the 2nd lifts the average from 5 to (50+70)/20 = 6 after
    // the assembly was posted at 5. In the third the assembly saw 130/20 = 6.50, but the late
    // receipt makes it (120+80)/30 = 6.67, and the close then folds that receipt away. In the last
    // the material leaves before any receipt, so its row starts at an average of 0.
    const std::vector<TCase> cases = {
        {"the outbound pass re-costs a material",
         [this](const QString& y, const QString& m, const QString& p) {
             Receipt({y + "-03-01", W1, "", {{m, 10, 5}}});
             Sale({y + "-03-05", W1, "", {{m, 1, 9}}});
             Assembly(y + "-03-10", W1, {p, 1}, {{m, 2, 0, -1, W1}});
             Receipt({y + "-03-02", W1, "", {{m, 10, 7}}});
             ASSERT_EQ(SyncOutboundCost(y + "-03-01", "-1", true), 1);
         }},
        {"a close takes the issue of a later return",
         [this](const QString& y, const QString& m, const QString&) {
             Receipt({y + "-03-01", W1, "", {{m, 10, 5}}});
             const QString issue = DeptIssue(y + "-03-02", W1, {{m, 4}});
             DeptReturn(y + "-03-10", issue, {{m, 1}});
             ASSERT_EQ(ClosePeriod(y + "-03-05", y + "-03-06"), "");
         }},
        {"a close folds the row entered after a material row",
         [this](const QString& y, const QString& m, const QString& p) {
             Receipt({y + "-03-01", W1, "", {{m, 10, 5}}});
             Receipt({y + "-03-04", W1, "", {{m, 10, 8}}});
             Assembly(y + "-03-10", W1, {p, 1}, {{m, 2, 0, -1, W1}});
             Receipt({y + "-03-02", W1, "", {{m, 10, 7}}});
             ASSERT_EQ(ClosePeriod(y + "-03-05", y + "-03-06"), "");
         }},
        {"an average change revalues a material row",
         [this](const QString& y, const QString& m, const QString& p) {
             Receipt({y + "-03-01", W1, "", {{m, 10, 5}}});
             Assembly(y + "-03-10", W1, {p, 1}, {{m, 2, 0, -1, W1}});
             ASSERT_TRUE(ChangeAverageCost(m, W1, 8));
         }},
        {"the outbound pass costs a material left at an average of 0 from its pair's cost",
         [this](const QString& y, const QString& m, const QString& p) {
             Assembly(y + "-03-10", W1, {p, 1}, {{m, 2, 0, -1, W1}});
             Receipt({y + "-03-15", W1, "", {{m, 10, 5}}});
             ASSERT_EQ(SyncOutboundCost(y + "-03-01", "-1", true), 1);
         }},
    };
    // The ledger is kept from case to case, and the separate years keep one case's close away from
    // the next one's rows.
    int year = 2021;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString y = QString::number(year++);
        const QString m = "M" + y;
        const QString p = "P" + y;
        AddGoods(m);
        AddGoods(p);
        c.books(y, m, p);
        ExpectSoundBooks();

        // A new assembly after the case's own rows shows that the check has not simply stopped
        // looking at material rows.
        const QString after = Assembly(y + "-03-20", W1, {p, 1}, {{m, 1, 0, -1, W1}});
        ExecSqlText("update jxc_goodslist set gl_zje=gl_zje-1 where gl_djh=? and gl_flag='pl'", {after});
        // An amount wrong by 1 must give exactly two findings that name this document. Filtering
        // by its number leaves out findings on other rows.
        EXPECT_EQ(CheckLedgerInvariants().filter(after).size(), 2) << CheckLedgerInvariants().join('\n').toStdString();
        // Puts the amount back, since the next case's ExpectSoundBooks() reads this row too.
        ExecSqlText("update jxc_goodslist set gl_zje=gl_zje+1 where gl_djh=? and gl_flag='pl'", {after});
    }
}

TEST_F(StockToolsTest, OutboundPassCostsASaleFromAReceiptDatedBeforeIt)
{
    AddGoods("G1");
    AddGoods("G2", "", 4);
    // Sold before there is any stock or average, so the cost is 0 and the profit is the whole 4 ×
    // 12 = 48.
    const QString sale = Sale({"2021-03-05", W1, "", {{"G1", 4, 12}}});
    EXPECT_EQ(Text("select printf('%g %g %g',gl_cbj,gl_zcb,gl_lr) from jxc_goodslist where gl_djh=?", {sale}), "0 0 48");
    Receipt({"2021-03-03", W1, "", {{"G1", 10, 8}}});
    Receipt({"2021-02-01", W1, "", {{"G2", 10, 8}}});
    const QString early = Sale({"2021-02-10", W1, "", {{"G2", 1, 12}}});
    // A wrong cost in a row dated before the start of the pass, used to show that the start date
    // is respected.
    ExecSqlText("update jxc_goodslist set gl_cbj=1 where gl_djh=?", {early});
    // The back-dated receipts above have just rewritten ledger rows, and those updates must not
    // count against the pass.
    ForgetWrites();

    // The receipt dated before the sale gives it a cost of 8: total 4 × 8 = 32 and profit 48 - 32
    // = 16. The sale's own line in jxc_lsxssp has to follow the ledger row.
    EXPECT_EQ(SyncOutboundCost("2021-03-01", "-1", true), 1);
    EXPECT_EQ(Text("select printf('%g %g %g',gl_cbj,gl_zcb,gl_lr) from jxc_goodslist where gl_djh=?", {sale}), "8 32 16");
    EXPECT_EQ(Text("select printf('%g %g',ls_cbj,ls_zcb) from jxc_lsxssp where gl_djh=?", {sale}), "8 32");
    EXPECT_EQ(Num("select gl_cbj from jxc_goodslist where gl_djh=?", {early}), 1) << "rows before the start stay";
    // Joins the recorded ids back to the ledger to show that the pass touched no receipt.
    EXPECT_EQ(Num("select count(*) from ledger_writes w join jxc_goodslist g on g.id=w.id where g.gl_flag='cj'"), 0);
    ForgetWrites();
    EXPECT_EQ(SyncOutboundCost("2021-03-01", "-1", false), 0);
    EXPECT_EQ(LedgerWrites(), 0) << "a second run writes no ledger row";
}

TEST_F(StockToolsTest, OutboundPassPricesBothIssueLinesAndTotalsTheIssueInTheChosenWarehouseOnly)
{
    AddGoods("G1");
    // Two lines of the same goods in one document, both issued at a price of 0 before any receipt.
    // Each must be priced on its own line, 1 × 8 = 8 and 2 × 8 = 16, without one overwriting the
    // other.
    const QString issue = DeptIssue("2021-03-05", W1, {{"G1", 1, 0}, {"G1", 2, 0}});
    const QString other = DeptIssue("2021-03-05", W2, {{"G1", 1, 0}});
    Receipt({"2021-03-03", W1, "", {{"G1", 10, 8}}});
    Receipt({"2021-03-03", W2, "", {{"G1", 10, 9}}});

    EXPECT_EQ(SyncOutboundCost("2021-03-01", W1, true), 2);
    EXPECT_EQ(Text("select group_concat(printf('%g/%g',ly_dj,ly_zje),' ') from jxc_bmlysp where gl_djh=?", {issue}),
              "8/8 8/16");
    // The head of the document carries the sum of both lines, 8 + 16 = 24.
    EXPECT_EQ(Num("select ly_zje from jxc_bmlyd where gl_djh=?", {issue}), 24);
    EXPECT_EQ(Text("select group_concat(printf('%g/%g',gl_dj,gl_zje),' ') from jxc_goodslist where gl_djh=?", {issue}),
              "8/8 8/16");
    // The second warehouse has a receipt at 9 and would be re-costed as well if the pass ignored
    // the warehouse it was given.
    EXPECT_EQ(Num("select gl_dj from jxc_goodslist where gl_djh=?", {other}), 0) << "another warehouse stays";
}

// The pass looks each row's cost up as GetCostPriceBefore does: same-day rows
// entered later, back-dated rows entered last and adjustment rows included.
TEST_F(StockToolsTest, OutboundPassCostsEveryRowAsTheCostLookupDoes)
{
    // The postings below put a sale, a receipt, an adjustment and a loss on one day, so only the
    // id tells which of them a row's cost may take into account. The sale of the 3rd is entered
    // after all of these.
    AddGoods("G", "", 4);
    Receipt({"2021-03-02", W1, "", {{"G", 10, 5}}});
    Sale({"2021-03-04", W1, "", {{"G", 2, 9}}});
    Receipt({"2021-03-04", W1, "", {{"G", 5, 8}}});
    SyncRow("G", "2021-03-04", 1, 7);
    Loss("2021-03-04", W1, {{"G", 1, 0}});
    Sale({"2021-03-03", W1, "", {{"G", 1, 9}}});
    Sale({"2021-03-06", W1, "", {{"G", 3, 9}}});
    // From the first day every row is looked up in memory; from a later day
    // the first rows of the pair reach back before the start.
    for (const auto& [from, rewritten] : {std::pair{"2021-03-01", 4}, std::pair{"2021-03-04", 3}}) {
        SCOPED_TRACE(from);
        // 99 is a cost none of these rows can have, so each row in range must be rewritten and the
        // returned count is exact. A sale holds its cost in gl_cbj, a loss in gl_dj.
        ExecSqlText("update jxc_goodslist set gl_cbj=99 where gl_flag='xs' and gl_kdrq>=?", {from});
        ExecSqlText("update jxc_goodslist set gl_dj=99 where gl_flag='bs' and gl_kdrq>=?", {from});
        EXPECT_EQ(SyncOutboundCost(from, "-1", false), rewritten);
        // Reads all four outgoing rows in both rounds. In the second, the sale of the 3rd still
        // holds the cost the first round gave it.
        TStatement st(F_DataModule->ADOConn, "select id,gl_kdrq,case when gl_flag='xs' then gl_cbj else gl_dj end "
                                             "from jxc_goodslist where gl_flag in ('xs','bs') order by id");
        int rows = 0;
        for (; st.Step(); ++rows)
            EXPECT_DOUBLE_EQ(st.Value(2).toDouble(), GetCostPriceBefore("G", W1, st.Text(1), st.Text(0)))
                << "row " << st.Text(0).toStdString();
        // Without this count the loop would pass without a single comparison if the query found no
        // rows.
        EXPECT_EQ(rows, 4);
    }
}
