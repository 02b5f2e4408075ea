/*
 * Checks the walk that computes the running balance k_ljje of each party, and the lookups that
 * read it. Entry inserts ledger rows directly with a balance of 0, RecalcPartyBalance then walks
 * one party of one kind from a given date, and the tests read the rows back. A test must
 * recalculate after its inserts, since before that the new rows still hold 0. The last test covers
 * the settlement choices on offer.
 */
#include "BooksFixture.h"
#include "datalayer/postings/PartyLedger.h"
#include "datalayer/sql/SqlFunctions.h"

namespace {

class PartyLedgerTest : public TBooksFixture {
protected:
    qint64 Entry(const QString& kind, const QString& party, const QString& date, double owed, double paid)
    {
        ExecSqlText("insert into jxc_ysyfk (k_type,k_ghskh,k_rq,k_qcje,k_yfje,k_sfje,k_ljje,gl_djh) "
                    "values (?,?,?,0,?,?,0,'X')",
                    {kind, party, date, owed, paid});
        // Callers that look up a balance need the id, as GetBalanceAsOf can stop just before a
        // given row.
        return F_DataModule->ADOConn.LastInsertId();
    }
    QString Balances(const QString& party)
    {
        // No filter on k_type: a customer and a supplier with the same code are listed together.
        return Text("select group_concat(k_ljje,',') from (select k_ljje from jxc_ysyfk where k_ghskh=? "
                    "order by k_rq,id)",
                    {party});
    }
};

TEST_F(PartyLedgerTest, WalkFromADateKeepsEarlierBalances)
{
    Entry("ghs", "100001", "2026-01-01", 100, 0);
    Entry("ghs", "100001", "2026-01-05", 0, 30);
    Entry("kh", "100001", "2026-01-02", 7, 0);
    RecalcPartyBalance("100001", "ghs", "2026-01-01");
    EXPECT_EQ(Balances("100001"), "100,0,70") << "the customer of the same code is another party";
    // The planted 999 lies before the start date, so the walk must take it as opening figure and
    // leave it alone: 999+10.1, then +0.2, then -30 gives 979.3.
    ExecSqlText("update jxc_ysyfk set k_ljje=999 where k_rq='2026-01-01'");
    Entry("ghs", "100001", "2026-01-03", 10.1, 0);
    Entry("ghs", "100001", "2026-01-03", 0.2, 0);
    RecalcPartyBalance("100001", "ghs", "2026-01-03");
    EXPECT_EQ(Text("select group_concat(k_ljje,',') from (select k_ljje from jxc_ysyfk where k_type='ghs' "
                   "order by k_rq,id)"),
              "999,1009.1,1009.3,979.3");
    EXPECT_DOUBLE_EQ(SupplierBalance(), 979.3);
    RecalcPartyBalance("100001", "ghs", "2026-02-01");
    EXPECT_DOUBLE_EQ(SupplierBalance(), 979.3) << "no entry after the date: the opening balance";
    RecalcPartyBalance("100001", "kh", "2026-01-01");
    EXPECT_DOUBLE_EQ(CustomerBalance(), 7);
}

TEST_F(PartyLedgerTest, ABackDatedEntryShiftsOnlyTheLaterBalances)
{
    Entry("ghs", "100001", "2026-01-03", 100, 0);
    Entry("ghs", "100001", "2026-01-03", 0, 40.25);
    Entry("ghs", "100001", "2026-01-05", 0.000001, 0);
    Entry("ghs", "100002", "2026-01-04", 5, 0);
    Entry("kh", "100001", "2026-01-04", 7, 0);
    for (const char* party : {"100001", "100002"})
        RecalcPartyBalance(party, "ghs", "2026-01-01");
    RecalcPartyBalance("100001", "kh", "2026-01-01");
    Entry("ghs", "100001", "2026-01-03", 10.5, 0);
    RecalcPartyBalance("100001", "ghs", "2026-01-03");
    EXPECT_EQ(Balances("100001"), "100,59.75,70.25,7,70.250001")
        << "entries of the same date before it keep their balances; later ones move by its amount";
    EXPECT_DOUBLE_EQ(SupplierBalance(), 70.250001);
    ExpectSoundBooks();
    // Balances that do not follow from each other are each walked right.
    ExecSqlText("update jxc_ysyfk set k_ljje=k_ljje+id where k_type='ghs' and k_ghskh='100001'");
    // Adding the id gave every row a different error, so moving all rows by one common amount
    // could not repair them; each balance has to be computed anew.
    RecalcPartyBalance("100001", "ghs", "2026-01-01");
    EXPECT_EQ(Balances("100001"), "100,59.75,70.25,7,70.250001");
    ExpectSoundBooks();
}

TEST_F(PartyLedgerTest, BalanceLookups)
{
    EXPECT_EQ(GetBalanceAsOf("100001", "kh", "0", "2026-01-31"), "0");
    EXPECT_EQ(GetCurrentBalance("100001", "kh"), "0");
    const qint64 first = Entry("kh", "100001", "2026-01-01", 12.3449, 0);
    const qint64 second = Entry("kh", "100001", "2026-01-01", 1, 0);
    Entry("kh", "100001", "2026-01-09", 0, 0.0049);
    RecalcPartyBalance("100001", "kh", "2026-01-01");
    EXPECT_EQ(GetBalanceAsOf("100001", "kh", "0", "2026-01-05"), "13.3449");
    EXPECT_EQ(GetBalanceAsOf("100001", "kh", "", "2026-01-05"), "13.3449");
    // With a row's id the answer is the balance before that row: 13.3449 less the second entry's 1
    // is 12.3449, and before the first it is 0.
    EXPECT_EQ(GetBalanceAsOf("100001", "kh", QString::number(second), "2026-01-05"), "12.3449");
    EXPECT_EQ(GetBalanceAsOf("100001", "kh", QString::number(first), "2026-01-05"), "0");
    EXPECT_EQ(GetBalanceAsOf("100001", "ghs", "0", "2026-01-05"), "0");
    EXPECT_EQ(GetCurrentBalance("100001", "kh"), "13.34");
    ExpectSoundBooks();
}

TEST_F(PartyLedgerTest, CurrentBalanceRoundsNegativeTiesAwayFromZero)
{
    // As a binary number 1.005 is slightly less than the tie, so plain rounding would show -1.00
    // in place of -1.01; -12.3449 is no tie and stays at -12.34.
    const struct {
        double balance;
        const char* shown;
    } cases[] = {{-1.005, "-1.01"}, {-58.455, "-58.46"}, {58.455, "58.46"}, {-12.3449, "-12.34"}};
    for (const auto& c : cases) {
        ExecSqlText("delete from jxc_ysyfk");
        Entry("kh", "100001", "2026-01-01", c.balance, 0);
        RecalcPartyBalance("100001", "kh", "2026-01-01");
        EXPECT_EQ(GetCurrentBalance("100001", "kh"), c.shown) << c.balance;
    }
}

TEST_F(PartyLedgerTest, SettleModes)
{
    const QList<TSettleMode> purchase{{"按实付款结算", "1"}, {"余款记入应付帐", "2"}};
    const QList<TSettleMode> sales{{"按实付款结算", "1"}, {"余款记入应收帐", "2"}};
    const QList<TSettleMode> other{{"按实付款结算", "1"}};
    EXPECT_EQ(FillSettleModes("cg"), purchase);
    EXPECT_EQ(FillSettleModes("xs"), sales);
    EXPECT_EQ(FillSettleModes(""), other);
}

} // namespace
