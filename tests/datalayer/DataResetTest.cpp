/*
 * Tests the operations that clear, reset or re-create the account-set tables by comparing
 * whole-table snapshots. SetUp records the seed rows in fresh, dirties the tables and records the
 * result in used. Each test then runs an operation and mostly calls ExpectRecreated, which demands
 * seed rows for the tables named as re-created and the dirtied rows for the others. The name sets
 * at the top decide which side a table falls on, and TheListsCoverEveryTable ties them to
 * kExpectedTables. The remaining tests look at repeated runs, file size, progress and rollback
 * after a failure.
 */
#include "SchemaTestSupport.h"
#include "TestHome.h"
#include "datalayer/upgrade/DataReset.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/SqlFunctions.h"
#include <algorithm>
#include <functional>
#include <set>
#include <QByteArray>

namespace {

// What the clearing operations re-create, as the design lists them.
const std::set<QString> kBusinessTables = {
    "jxc_importchk", "jxc_importdata", "jxc_goodslist", "jxc_jhsp",   "jxc_jhd",      "jxc_tempspxf",
    "jxc_wxfk",      "jxc_thd",        "jxc_thsp",      "jxc_log",    "jxc_lsxssp",   "jxc_lsxsd",
    "jxc_xsthsp",    "jxc_xsthd",      "jxc_dept",      "jxc_ysyfk",  "jxc_plxx",     "jxc_plxxtmp",
    "jxc_hjxx",      "jxc_scrkd",      "jxc_scrksp",    "jxc_bmlyd",  "jxc_bmlysp",   "jxc_kcpd",
    "jxc_kcpdsp",    "jxc_jxchz",      "jxc_khbj",      "jxc_txm",    "jxc_tm",       "jxc_ysyfk_dj",
    "jxc_ckxx",      "jxc_kcsp",       "jxc_user",      "jxc_kcdbd",  "jxc_dbsp",     "jxc_bsd",
    "jxc_bssp",      "jxc_byd",        "jxc_bysp",      "jxc_plan",   "jxc_planlb",   "jxc_planpl",
    "jxc_scjgd",     "jxc_scjgdlb",    "jxc_scjgdpl",   "jxc_scjgdpltmp",
};
// These five names also stand in kKeptByClearing, because ClearBusinessData leaves them alone and
// only ResetToInitialData re-creates them. They are therefore added to kBusinessTables for the
// reset test, and do not form a third group in TheListsCoverEveryTable.
const std::set<QString> kPartyTables = {"jxc_ghsxx", "jxc_ghstype", "jxc_zone", "jxc_khxx", "jxc_khtype"};
// The complement of kBusinessTables: a table has to be in exactly one of the two sets. Kept means
// the rows survive, not that each column does, since the tables in kRunningTotals have some
// columns reset.
const std::set<QString> kKeptByClearing = {
    "jxc_goods", "jxc_goodsclass", "jxc_dw",    "jxc_color", "jxc_ggxh",   "jxc_ghsxx",  "jxc_ghstype",
    "jxc_zone",  "jxc_khxx",       "jxc_khtype", "jxc_admin", "jxc_role",  "jxc_company", "jxc_xtcs",
    "jxc_backup", "jxc_skin",      "jxc_mryt",  "jxc_import", "jxc_nj",
};

// Kept tables whose running totals the clearing zeroes.
const std::set<QString> kRunningTotals = {"jxc_goods", "jxc_khxx", "jxc_ghsxx"};

// Takes the names from kExpectedTables rather than from the database. A name entered twice there
// would collapse into one element here.
std::set<QString> AllTables()
{
    std::set<QString> all;
    for (const TExpectedTable& t : kExpectedTables)
        all.insert(QString::fromUtf8(t.name));
    return all;
}

// Gives each test a database holding both seed rows and business rows, with a snapshot of each
// state to compare against. Without the extra rows, a clearing that did nothing could pass,
// because the tables would still equal their seed state.
class DataResetTest : public TTestHome {
protected:
    void SetUp() override
    {
        TTestHome::SetUp();
        // Has to be read before the inserts below, as it stands for the state a re-created table
        // must return to.
        fresh = AllRows(Conn());
        // A row of business in every table, and goods with stock from another supplier.
        for (const auto& [table, rows] : fresh)
            ExecSqlText(QStringLiteral("insert into %1 (id) values (1000)").arg(table));
        // There is no where clause, so the seed row and row 1000 both change. The clearing is
        // expected to undo g_kc and ghs_sn but to leave g_pjjj at 2.5, which is why all three get
        // values that can be told apart.
        ExecSqlText("update jxc_goods set g_kc=5,ghs_sn='100002',g_pjjj=2.5");
        ExecSqlText("update jxc_khxx set kh_lwje=12.5");
        // Negative here and positive in jxc_khxx, so that the later checks for <>0 cover totals of
        // both signs.
        ExecSqlText("update jxc_ghsxx set ghs_lwje=-7");
        // Read last, so that it includes the inserted rows and the three updates. Any further
        // change made by a test before its operation is not in this snapshot.
        used = AllRows(Conn());
    }

    TConnection& Conn() { return F_DataModule->ADOConn; }

    // Every table is either back to its seed rows or as it was before, goods aside.
    void ExpectRecreated(const std::set<QString>& recreated)
    {
        const auto now = AllRows(Conn());
        // Catches a table that was dropped and not created again, which the loop over the present
        // tables would never visit. A fatal failure here leaves only this helper, and the calling
        // test carries on.
        ASSERT_EQ(now.size(), fresh.size());
        for (const auto& [table, rows] : now) {
            // After a clearing these tables match neither snapshot: row 1000 is still there, but
            // the totals are reset. They are skipped unless they were re-created, so a test that
            // keeps them has to check them with its own queries.
            if (kRunningTotals.count(table) && !recreated.count(table))
                continue;
            EXPECT_EQ(rows, recreated.count(table) ? fresh.at(table) : used.at(table)) << table.toStdString();
        }
    }

    std::map<QString, QStringList> fresh;
    std::map<QString, QStringList> used;
};

TEST_F(DataResetTest, TheListsCoverEveryTable)
{
    std::set<QString> listed = kBusinessTables;
    listed.insert(kKeptByClearing.begin(), kKeptByClearing.end());
    EXPECT_EQ(listed, AllTables());
    // The union above hides a table that is in both sets, so the sizes are added up as well. With
    // 46 business tables and 19 kept ones the sum is 65; a name in both sets would make it 66
    // while the union stayed equal.
    EXPECT_EQ(kBusinessTables.size() + kKeptByClearing.size(), AllTables().size());
}

TEST_F(DataResetTest, ClearBusinessDataEmptiesTheBusinessTablesAndKeepsTheRest)
{
    ClearBusinessData();
    ExpectRecreated(kBusinessTables);
    EXPECT_EQ(GetSqlValue("select count(*) from jxc_goods"), "2");
    // Both rows count: the seed row and row 1000. Each had stock 5 and supplier 100002 before, so
    // a result of 2 shows that the reset reaches every row and not just the seeded one.
    EXPECT_EQ(GetSqlValue("select count(*) from jxc_goods where g_kc=0 and ghs_sn='100001'"), "2");
    // The counterpart to the check above: this column is not among those the clearing resets.
    EXPECT_EQ(GetSqlValue("select g_pjjj from jxc_goods where id=1000"), "2.5");
    EXPECT_EQ(GetSqlValue("select count(*) from jxc_khxx"), "2");
    EXPECT_EQ(GetSqlValue("select count(*) from jxc_khxx where kh_lwje<>0"), "0") << "the ledger went, so do the totals";
    EXPECT_EQ(GetSqlValue("select count(*) from jxc_ghsxx where ghs_lwje<>0"), "0");
}

TEST_F(DataResetTest, ResetToInitialDataAlsoResetsThePartiesAndTwiceEqualsOnce)
{
    ResetToInitialData();
    std::set<QString> recreated = kBusinessTables;
    recreated.insert(kPartyTables.begin(), kPartyTables.end());
    // jxc_khxx and jxc_ghsxx are in the set this time, so they are compared with their seed rows.
    // Of the running-total tables only jxc_goods is still skipped, hence the query that follows.
    ExpectRecreated(recreated);
    EXPECT_EQ(GetSqlValue("select count(*) from jxc_goods where g_kc=0 and ghs_sn='100001'"), "2");

    // Taken between the two runs, so the second reset starts from an already reset database and
    // must change nothing the checksum sees.
    const QByteArray once = DatabaseChecksum(Conn());
    ResetToInitialData();
    EXPECT_EQ(DatabaseChecksum(Conn()), once);
}

TEST_F(DataResetTest, ClearingGivesTheFreedSpaceBackWithProgress)
{
    const qint64 empty = AccountSetFileSize();
    GrowAccountSetFile();
    // Makes sure the file really grew by more than 5,000,000 bytes; otherwise the shrink check
    // below would pass without any space having been freed.
    ASSERT_GT(AccountSetFileSize(), empty + 5'000'000);
    std::vector<int> shown;
    ClearBusinessData([&](int percent) { shown.push_back(percent); });
    // Allows 100,000 bytes of slack over the starting size, as the re-created file need not match
    // it to the byte. That is a fiftieth of the growth required above, so space that was not given
    // back still shows.
    EXPECT_LT(AccountSetFileSize(), empty + 100'000);
    // Has to stop the test when it fails, because front() and back() on an empty vector are
    // undefined.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.front(), 0);
    EXPECT_EQ(shown.back(), 100);
    // Equal neighbours are allowed, so a percentage may be reported twice but may not go
    // backwards.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // The growth is not in the used snapshot, so this also requires that it left no rows behind in
    // the kept tables.
    ExpectRecreated(kBusinessTables);
}

TEST_F(DataResetTest, CreateAllTablesGivesANewAccountSet)
{
    CreateAllTables();
    // With every table in the set nothing is skipped, so even jxc_goods must be back to its seed
    // rows and row 1000 gone from it.
    ExpectRecreated(AllTables());
}

TEST_F(DataResetTest, AFailureHalfwayLeavesEverythingAsItWas)
{
    // An index of a kept table holding the name the stock table's index gets blocks
    // the stock table's re-creation, long after the first tables were re-created.
    ExecSqlText("drop index ix_jxc_kcsp_g_sn_ck_sn");
    ExecSqlText("create index ix_jxc_kcsp_g_sn_ck_sn on jxc_nj (nj_year)");
    // Taken after the index was moved, so the baseline is the state the operations really start
    // from.
    const QByteArray before = DatabaseChecksum(Conn());
    // ClearBusinessData can also take a progress callback, so a lambda fixes the call without one
    // and gives all entries the same signature.
    const std::function<void()> operations[] = {[] { ClearBusinessData(); }, [] { ResetToInitialData(); },
                                                CreateAllTables};
    for (const auto& operation : operations) {
        EXPECT_THROW(operation(), EDbError);
        // Checked after each operation and not once at the end, so a failure points at the
        // operation that left changes behind, and the next one is known to start from the same
        // state.
        EXPECT_EQ(DatabaseChecksum(Conn()), before);
    }
    // The one row is the one SetUp inserted. jxc_log is among the tables being re-created, so it
    // would be empty had its re-creation been kept.
    EXPECT_EQ(GetSqlValue("select count(*) from jxc_log"), "1");
}

} // namespace
