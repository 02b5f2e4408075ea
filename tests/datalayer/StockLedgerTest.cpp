/*
 * Drives the stock ledger walk with raw rows and checks the figures it stores. Row() inserts a
 * ledger row, moves the stock and goods quantities by the same amount and then calls
 * RecalcStockLedger, so each step acts as a posting would. Figures() reads back what the walk left
 * in a row, and the expected averages are worked out by hand. Further tests cover the cost
 * lookups, the replay and the rounding beneath them. Settings such as Comm::PriceDecimals are
 * global, so a test sets them before the rows that depend on them.
 */
#include "BooksFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/tools/LedgerCheck.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/postings/StockLedger.h"
#include <cmath>
#include <random>
#include <QLatin1String>

namespace {

class StockLedgerTest : public TBooksFixture {
protected:
    void SetUp() override
    {
        TBooksFixture::SetUp();
        AddGoods("G1");
        ExecSqlText("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_xssl) values ('G1','100001',0,0,0)");
    }

    // A raw ledger row of G1 in the main warehouse, walked as a posting walks it.
    qint64 Row(const QString& flag, const QString& date, double sl, double zje, double dj)
    {
        ExecSqlText("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl,gl_zje,gl_dj) "
                    "values (?,'X',?,'G1','100001',?,?,?)",
                    {flag, date, sl, zje, dj});
        const qint64 id = F_DataModule->ADOConn.LastInsertId();
        // Sales and sales returns store the quantity from the customer's side, so the sign flips:
        // xs 3 takes 3 out of stock and xt -2 puts 2 back. The other kinds store the stock
        // movement itself.
        const double delta = flag == QLatin1String("xs") || flag == QLatin1String("xt") ? -sl : sl;
        ExecSqlText("update jxc_kcsp set kc_sl=kc_sl+? where g_sn='G1' and ck_sn='100001'", {delta});
        ExecSqlText("update jxc_goods set g_kc=g_kc+? where g_sn='G1'", {delta});
        RecalcStockLedger(QString::number(id), "0");
        return id;
    }

    // What the walk stores in a row: quantity and value before it, then quantity, average and
    // value after it.
    struct TFigures {
        double sqsl, sqje, kc, pjjj, kczje;
    };
    TFigures Figures(qint64 id)
    {
        TStatement st(F_DataModule->ADOConn,
                      "select gl_sqsl,gl_sqje,gl_kc,gl_pjjj,gl_kczje from jxc_goodslist where id=?");
        st.Bind({id});
        EXPECT_TRUE(st.Step());
        return {st.Value(0).toDouble(), st.Value(1).toDouble(), st.Value(2).toDouble(), st.Value(3).toDouble(),
                st.Value(4).toDouble()};
    }
};

struct TWalkCase {
    const char* name;
    int priceDecimals;
    double openingAvg; // the goods' average before its first row
    struct TStep {
        const char* flag;
        const char* date;
        double sl, zje, dj;
        // A later step can change an earlier step's row, so these are compared only once all the
        // steps are in. The back-dated receipt turns the first row from 10 in stock into 20.
        double kc, pjjj, kczje; // expected after the whole sequence
    };
    std::vector<TStep> steps;
};

// Averages are taken over magnitudes. A return of 2 for 12 from 10 worth 50 gives (50+12)/(10+2) =
// 5.17, and the 8 left are worth 8 × 5.17 = 41.36. Ten received for 100 onto -5 worth -25 give
// (25+100)/(5+10) = 8.33.
TEST_F(StockLedgerTest, CostingWalkTable)
{
    // The value is quantity times the already rounded average, hence 41.3336 at four decimals
    // against 41.36 at two. In the back-dated case the 7 opens the pair, and the next receipt
    // averages to (70+50)/20 = 6.
    const std::vector<TWalkCase> cases = {
        {"receipt, return against the stock, sale",
         2, 0,
         {{"cj", "2026-01-01", 10, 50, 5, 10, 5, 50},
          {"ct", "2026-01-02", -2, -12, 6, 8, 5.17, 41.36},
          {"xs", "2026-01-03", 3, 45, 15, 5, 5.17, 25.85}}},
        {"the same return to four decimals", 4, 0,
         {{"cj", "2026-01-01", 10, 50, 5, 10, 5, 50}, {"ct", "2026-01-02", -2, -12, 6, 8, 5.1667, 41.3336}}},
        {"receipt into negative stock averages magnitudes",
         2, 5,
         {{"xs", "2026-01-01", 5, 50, 10, -5, 5, -25}, {"cj", "2026-01-02", 10, 100, 10, 5, 8.33, 41.65}}},
        {"return to exactly zero takes the line price",
         2, 0,
         {{"cj", "2026-01-01", 10, 50, 5, 10, 5, 50}, {"ct", "2026-01-02", -10, -60, 6, 0, 6, 0}}},
        {"opening row to zero keeps the average",
         2, 0,
         {{"cj", "2026-01-01", 10, 50, 5, 10, 5, 50}, {"qc", "2026-01-02", -10, -70, 7, 0, 5, 0}}},
        {"a back-dated receipt re-walks the later rows",
         2, 0,
         {{"cj", "2026-01-05", 10, 50, 5, 20, 6, 120},
          {"xs", "2026-01-06", 4, 40, 10, 16, 6, 96},
          {"cj", "2026-01-01", 10, 70, 7, 10, 7, 70}}},
        {"transfer in recomputes, transfer out and losses carry",
         2, 0,
         {{"cj", "2026-01-01", 10, 50, 5, 10, 5, 50},
          {"db", "2026-01-02", 10, 100, 10, 20, 7.5, 150},
          {"bs", "2026-01-03", -4, -40, 10, 16, 7.5, 120},
          {"db", "2026-01-04", -6, -60, 10, 10, 7.5, 75}}},
    };
    for (const TWalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExecSqlText("delete from jxc_goodslist");
        ExecSqlText("update jxc_kcsp set kc_sl=0");
        // With no earlier ledger row, a first row that sets no average of its own, such as a sale,
        // takes it from the goods. It is therefore reset for each case.
        ExecSqlText("update jxc_goods set g_kc=0,g_pjjj=? where g_sn='G1'", {c.openingAvg});
        Comm::PriceDecimals = c.priceDecimals;
        std::vector<qint64> ids;
        for (const auto& s : c.steps)
            ids.push_back(Row(s.flag, s.date, s.sl, s.zje, s.dj));
        for (size_t i = 0; i < ids.size(); ++i) {
            SCOPED_TRACE(i);
            const TFigures f = Figures(ids[i]);
            EXPECT_DOUBLE_EQ(f.kc, c.steps[i].kc);
            EXPECT_DOUBLE_EQ(f.pjjj, c.steps[i].pjjj);
            EXPECT_DOUBLE_EQ(f.kczje, c.steps[i].kczje);
        }
        // Must run inside the loop, because the next case deletes these rows.
        ExpectSoundBooks();
    }
}

TEST_F(StockLedgerTest, FirstReceiptSetsStockCostAndBeforeFigures)
{
    const qint64 a = Row("cj", "2026-01-01", 10, 50, 5);
    const qint64 b = Row("xs", "2026-01-02", 4, 40, 10);
    EXPECT_DOUBLE_EQ(StockCost("G1"), 5);
    const TFigures fb = Figures(b);
    EXPECT_DOUBLE_EQ(fb.sqsl, 10);
    EXPECT_DOUBLE_EQ(fb.sqje, 50);
    EXPECT_DOUBLE_EQ(Figures(a).sqsl, 0);
}

TEST_F(StockLedgerTest, WithdrawnRowLeavesOpeningAverageInStockCost)
{
    Row("cj", "2026-01-01", 10, 50, 5);
    const qint64 b = Row("cj", "2026-01-02", 10, 150, 15);
    EXPECT_DOUBLE_EQ(StockCost("G1"), 10);
    // The "1" walks as if the row were gone although it is still in the table. The average falls
    // from (50+150)/20 = 10 back to the 5 of the row before it.
    RecalcStockLedger(QString::number(b), "1");
    EXPECT_DOUBLE_EQ(StockCost("G1"), 5);
}

// Whatever kind a walk starts on, the stock row's cost ends at the pair's
// last average and the goods' average follows it: a back-dated issue moves
// the averages of the receipts after it.
TEST_F(StockLedgerTest, EveryWalkLeavesTheLastAverageInTheStockRow)
{
    // A sale or loss of 2 leaves 8, the sale of 15 makes that -7 worth -35, and the last receipt
    // gives (35+60)/(7+10) = 5.59. A return of 2 leads to -3 and 75/13 = 5.77; without the
    // withdrawn sale it is -5 and 85/15 = 5.67.
    const struct {
        const char* name;
        const char* flag;
        double sl;
        bool withdrawn;
        double average;
    } cases[] = {
        {"a back-dated sale", "xs", 2, false, 5.59},
        {"a back-dated loss", "bs", -2, false, 5.59},
        {"a back-dated sales return", "xt", -2, false, 5.77},
        {"a withdrawn back-dated sale", "xs", 2, true, 5.67},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExecSqlText("delete from jxc_goodslist");
        ExecSqlText("update jxc_kcsp set kc_sl=0,kc_cbj=0");
        ExecSqlText("update jxc_goods set g_kc=0,g_pjjj=0");
        Row("cj", "2026-03-01", 10, 50, 5);
        const qint64 backDated = c.withdrawn ? Row(c.flag, "2026-03-02", c.sl, 20, 10) : 0;
        Row("xs", "2026-03-05", 15, 150, 10);
        Row("cj", "2026-03-06", 10, 60, 6);
        if (c.withdrawn) {
            // The walk is given only the row's id, so it runs before the row is deleted. The
            // quantity the sale took is put back afterwards by hand.
            RecalcStockLedger(QString::number(backDated), "1");
            ExecSqlText("delete from jxc_goodslist where id=?", {backDated});
            ExecSqlText("update jxc_kcsp set kc_sl=kc_sl+?", {c.sl});
            ExecSqlText("update jxc_goods set g_kc=g_kc+?", {c.sl});
        } else {
            Row(c.flag, "2026-03-02", c.sl, 10 * c.sl, 10);
        }
        EXPECT_DOUBLE_EQ(Num("select gl_pjjj from jxc_goodslist order by gl_kdrq desc,id desc limit 1"), c.average);
        EXPECT_DOUBLE_EQ(StockCost("G1"), c.average);
        EXPECT_DOUBLE_EQ(GoodsAvg("G1"), c.average);
        ExpectSoundBooks();
    }
}

TEST_F(StockLedgerTest, RowsOfEarlierDatesKeepTheirFigures)
{
    const qint64 a = Row("cj", "2026-01-01", 10, 50, 5);
    // 99 is a mark no walk would compute, so finding it afterwards proves the row was not
    // rewritten.
    ExecSqlText("update jxc_goodslist set gl_pjjj=99 where id=?", {a});
    Row("cj", "2026-01-02", 10, 70, 7);
    EXPECT_DOUBLE_EQ(Figures(a).pjjj, 99);
}

// With this setting at "1" a receipt averaging 5 leaves the stock row's 4 in place, and the lookup
// answers 4 as well.
TEST_F(StockLedgerTest, FixedCostLeavesStockCostAlone)
{
    Comm::Param_cs_cs009 = "1";
    ExecSqlText("update jxc_kcsp set kc_cbj=4");
    Row("cj", "2026-01-01", 10, 50, 5);
    EXPECT_DOUBLE_EQ(StockCost("G1"), 4);
    EXPECT_DOUBLE_EQ(GetCostPrice("G1", "100001", "2026-01-01"), 4);
}

TEST_F(StockLedgerTest, WholeNumberStockValues)
{
    Comm::Param_cs_zjews = "1";
    Comm::Param_cs_jews = "0";
    const qint64 a = Row("cj", "2026-01-01", 3, 10, 3.3333);
    // The average keeps its price decimals, 10/3 = 3.33, while the value 3 × 3.33 = 9.99 is
    // rounded to a whole 10.
    EXPECT_DOUBLE_EQ(Figures(a).pjjj, 3.33);
    EXPECT_DOUBLE_EQ(Figures(a).kczje, 10);
}

TEST_F(StockLedgerTest, CostPriceLookups)
{
    ExecSqlText("update jxc_goods set g_pjjj=3 where g_sn='G1'");
    EXPECT_DOUBLE_EQ(GetCostPrice("G1", "100001", "2026-01-01"), 0) << "kc_cbj 0 is an answer";
    ExecSqlText("delete from jxc_kcsp");
    EXPECT_DOUBLE_EQ(GetCostPrice("G1", "100001", "2026-01-01"), 3) << "no stock row: the goods' average";
    EXPECT_DOUBLE_EQ(GetCostPrice("NONE", "100001", "2026-01-01"), 0);
    ExecSqlText("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj) values ('G1','100001',0,0)");
    Row("cj", "2026-01-05", 10, 50, 5);
    const qint64 later = Row("cj", "2026-01-10", 10, 150, 15);
    // Dates compare as text, so this row sorts after the plain "2026-01-10". Its average of 500/30
    // = 16.67 must not show up in a lookup for that date.
    Row("cj", "2026-01-10 08:00:00", 10, 300, 30);
    EXPECT_DOUBLE_EQ(GetCostPrice("G1", "100001", "2026-01-01"), 5) << "before every row: the first after";
    EXPECT_DOUBLE_EQ(GetCostPrice("G1", "100001", "2026-01-07"), 5);
    EXPECT_DOUBLE_EQ(GetCostPrice("G1", "100001", "2026-01-10"), 10) << "the timed sale sorts after the date";
    // Leaves out the given row itself and answers with the average it started from.
    EXPECT_DOUBLE_EQ(GetCostPriceBefore("G1", "100001", "2026-01-10", QString::number(later)), 5);
    EXPECT_EQ(GetStockQty("100001", "G1"), "30");
    EXPECT_EQ(GetStockQty("100002", "G1"), "0");
}

TEST_F(StockLedgerTest, GoodsAverageAddsTheSmallAmountOnce)
{
    // The small amount is added to the signed cost before the sign is dropped: -0.025 becomes
    // -0.024999999 and gives 0.02. Added to the magnitude it would give 0.03, as 17.305 gives
    // 17.31.
    const struct {
        double cost;
        int decimals;
        double average;
    } cases[] = {{-0.025, 2, 0.02}, {-17.305, 2, 17.30}, {17.305, 2, 17.31}, {-1.0005, 3, 1.000}};
    for (const auto& c : cases) {
        Comm::PriceDecimals = c.decimals;
        ExecSqlText("update jxc_kcsp set kc_sl=1,kc_cbj=? where g_sn='G1'", {c.cost});
        EXPECT_DOUBLE_EQ(GoodsAverageCost("G1"), c.average) << c.cost;
    }
}

TEST_F(StockLedgerTest, PseudoGoodsRowsAreNeverWalked)
{
    ExecSqlText("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl,gl_zje,gl_dj,gl_pjjj) "
                "values ('cj','X','2026-01-01','00000000','100001',0,-10,0,-1)");
    // The -1 stored in the average must survive, so the walk has to pass this goods number over.
    RecalcStockLedger(QString::number(F_DataModule->ADOConn.LastInsertId()), "0");
    EXPECT_EQ(Text("select gl_pjjj from jxc_goodslist where g_sn='00000000'"), "-1");
}

TEST_F(StockLedgerTest, ReplayRewritesOnlyWhatDrifted)
{
    Row("cj", "2026-01-01", 10, 50, 5);
    const qint64 b = Row("xs", "2026-01-02", 4, 40, 10);
    ExpectSoundBooks();
    ExecSqlText("update jxc_goodslist set gl_kc=1 where id=?", {b});
    EXPECT_FALSE(CheckLedgerInvariants().isEmpty());
    // The result counts both rows walked, not the single row that had drifted.
    EXPECT_EQ(ReplayStockLedger(), 2);
    EXPECT_DOUBLE_EQ(Figures(b).kc, 6);
}

// The walk rounds millions of figures; its quick path must agree with reading
// the value at 15 significant digits first.
TEST(StockWalkRounding, AgreesWithRoundingTheDecimalText)
{
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937 rng(20261212);
    std::uniform_int_distribution<int> cents(-100000000, 100000000);
    for (int i = 0; i < 200000; ++i) {
        const int n = i % 7;
        // Every third value gets half a unit of the last kept place, which puts it on a rounding
        // tie. The cycles of 7, 5 and 3 share no factor, so each mix of places, decimals and ties
        // comes up.
        const double x = cents(rng) / std::pow(10.0, 2 + i % 5) + (i % 3 == 0 ? 0.5 / std::pow(10.0, n) : 0);
        const double scale = std::pow(10.0, n);
        const double byText = std::round(FloatToText((x + 0.000000001) * scale).toDouble()) / scale;
        // Compares exactly, since a difference in the last bit would already make a replay see a
        // changed figure.
        ASSERT_EQ(RoundTo(x, n), byText) << FloatToText(x).toStdString() << " to " << n;
    }
}

} // namespace
