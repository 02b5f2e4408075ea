/*
 * Checks that when two separate programs change one account set at the same moment, the change
 * lands once or is refused whole. A test writes a document through its own connection, then Race
 * or OneWins hands one command to both child programs and gathers their answers. The tables are
 * read back through the test's own connection, so the checks rest on what was stored and not on
 * what a child reports. Five of the seven tests repeat this kRaceRounds times with a new document
 * or code and end with ExpectSoundBooks over all that the rounds left behind.
 */
#include "BooksFixture.h"
#include "FileBytes.h"
#include "RaceFixture.h"
#include "datalayer/sql/Connection.h"
#include "datalayer/postings/PartyDocuments.h"
#include <functional>
#include <QFile>
#include <QLatin1String>

namespace {

// Two programs on one account set, each with its own connection, given the
// same approval or withdrawal at the same moment.
class RaceTest : public TRaceTest<TBooksFixture> {
protected:
    void PrepareBooks() override
    {
        for (const char* goods : {"G1", "G2"})
            AddGoods(goods);
        // A sale round takes 2 of G1 and 1 of G2, so 10000 of both keeps a shortage from being
        // mixed up with the refusals the races look for.
        Receipt({"2026-01-01", "100001", "", {{"G1", 10000, 5}, {"G2", 10000, 8}}});
    }

    // The document number fills the one placeholder, wherever it stands in the SQL. The result is
    // simply turned into an int, so a query for a plain value, such as k_check below, works as
    // well as a count.
    int Count(const QString& sql, const QString& docNo) { return Text(sql, {docNo}).toInt(); }
};

TEST_F(RaceTest, TwoApprovalsOfOneDocumentPostItOnce)
{
    for (const QString prefix : {"CJ", "CT", "XS", "XT"}) {
        // The two children may happen to run one after the other, so one race proves little. Each
        // round needs a new document, since the last one is already posted.
        for (int round = 0; round < kRaceRounds; ++round) {
            const TDoc doc{"2026-02-01", "100001", "", {{"G1", 2, 6}, {"G2", 1, 9}}};
            // XT takes the last branch, so a prefix added to the list needs a branch of its own
            // before it.
            const QString no = prefix == "CJ" ? WriteReceipt(doc)
                : prefix == "CT"             ? WritePurchaseReturn(doc)
                : prefix == "XS"             ? WriteSale(doc)
                                             : WriteSalesReturn(doc);
            // An empty answer means that one child succeeded and the other was refused with
            // exactly the given text; otherwise it says what went wrong.
            const QString problem = OneWins("approve " + prefix + " " + no, "单据" + no + "已经审核记账，不能重复审核！");
            ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
            ASSERT_EQ(Count("select count(*) from jxc_ysyfk where gl_djh=?", no), 1) << no.toStdString();
            // One stock row for each of the two goods lines; a second posting would leave 4.
            ASSERT_EQ(Count("select count(*) from jxc_goodslist where gl_djh=?", no), 2) << no.toStdString();
        }
    }
    ExpectSoundBooks();
}

TEST_F(RaceTest, TwoWithdrawalsOfOneDocumentWithdrawItOnceAndKeepIt)
{
    // Ties a prefix to its header table, line table and status column, so that one loop can check
    // documents kept in different tables. post must return the number of an approved document, or
    // there is nothing to withdraw.
    struct TKind {
        const char* prefix;
        const char* header;
        const char* lines;
        const char* status;
        std::function<QString()> post;
    };
    // The lambdas in kinds hold this by reference, so it has to outlive them.
    const TDoc doc{"2026-02-01", "100001", "", {{"G1", 2, 6}, {"G2", 1, 9}}};
    const TKind kinds[] = {
        {"CJ", "jxc_jhd", "jxc_jhsp", "j_status", [&] { return Receipt(doc); }},
        {"CT", "jxc_thd", "jxc_thsp", "th_status", [&] { return PurchaseReturn(doc); }},
        {"XS", "jxc_lsxsd", "jxc_lsxssp", "ls_status", [&] { return Sale(doc); }},
        {"XT", "jxc_xsthd", "jxc_xsthsp", "th_status", [&] { return SalesReturn(doc); }},
        {"BS", "jxc_bsd", "jxc_bssp", "bs_status", [&] { return Loss("2026-02-01", "100001", {{"G1", 2, 5}, {"G2", 1, 8}}); }},
    };
    for (const TKind& k : kinds) {
        for (int round = 0; round < kRaceRounds; ++round) {
            const QString no = k.post();
            const QString problem = OneWins(QStringLiteral("withdraw %1 %2").arg(QLatin1String(k.prefix), no),
                                         "单据" + no + "不是已审核的单据，不能取消审核！");
            ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
            // Table and column names cannot be bound as values, so they go into the SQL text and
            // only the number is bound. The header must survive with its status back at 0.
            ASSERT_EQ(Count(QStringLiteral("select count(*) from %1 where gl_djh=? and %2=0")
                                .arg(QLatin1String(k.header), QLatin1String(k.status)),
                            no),
                      1)
                << no.toStdString();
            ASSERT_EQ(Count(QStringLiteral("select count(*) from %1 where gl_djh=?").arg(QLatin1String(k.lines)), no), 2)
                << no.toStdString();
            // The two document lines stay, but the stock rows of the approval must be gone.
            ASSERT_EQ(Count("select count(*) from jxc_goodslist where gl_djh=?", no), 0) << no.toStdString();
        }
    }
    ExpectSoundBooks();
}

TEST_F(RaceTest, TwoOperatorsApprovingAndWithdrawingOneTransferPostAndUndoItOnce)
{
    AddWarehouse("100002", "二号仓库");
    for (int round = 0; round < kRaceRounds; ++round) {
        const QString no = WriteTransfer("2026-02-01", "100001", "100002", {{"G1", 2, 5}, {"G2", 1, 8}});
        const QString problem = OneWins("approve DB " + no, "单据" + no + "已经审核记账，不能重复审核！");
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        // Two goods lines, each moved between two warehouses, give 2 x 2 = 4 stock rows; a double
        // approval would leave 8.
        ASSERT_EQ(Count("select count(*) from jxc_goodslist where gl_djh=?", no), 4) << no.toStdString();
        // The window's withdrawal: the loser finds the transfer pending again,
        // or is told it no longer is approved.
        const TRaceAnswers answers = Race("withdraw DB " + no);
        // OneWins expects a single refusal text, but here the loser may end in two ways, so the
        // number of winners and the loser's text are checked apart.
        ASSERT_EQ(answers.Done(), 1) << no.toStdString();
        const QString refused = answers.LoserText();
        ASSERT_TRUE(refused.isEmpty() || refused == "单据" + no + "不是已审核的单据，不能取消审核！")
            << refused.toStdString();
        ASSERT_EQ(Count("select count(*) from jxc_goodslist where gl_djh=?", no), 0) << no.toStdString();
        ASSERT_EQ(Count("select count(*) from jxc_kcdbd where db_status=0 and gl_djh=?", no), 1) << no.toStdString();
    }
    ExpectSoundBooks();
}

TEST_F(RaceTest, TwoApprovalsAndTwoWithdrawalsOfOneReceivableOrPayablePostAndUndoItOnce)
{
    // Collections and payments carry a write-off: a second ledger row and a stock-ledger row.
    for (const QString prefix : {"YS", "SK", "YF", "FK"}) {
        const bool writeOff = prefix == "SK" || prefix == "FK";
        for (int round = 0; round < kRaceRounds; ++round) {
            TPartyDocDraft doc{prefix, {}, "2026-02-01", "100001", "100001", 95, writeOff ? 5.0 : 0.0, {}};
            ASSERT_EQ(SavePartyDoc(doc), "");
            // The number is read after saving, because SavePartyDoc sets it in the draft.
            const QString no = doc.number;
            QString problem = OneWins("approve " + prefix + " " + no, "单据" + no + "已经审核记账，不能重复审核！");
            ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
            // The number may stand in either column: an approved SK with its write-off of 5 gives
            // 2 rows, a YS without one gives 1.
            ASSERT_EQ(Count("select count(*) from jxc_ysyfk where ? in (gl_djh,gl_djh2)", no), writeOff ? 2 : 1) << no.toStdString();
            ASSERT_EQ(Count("select count(*) from jxc_goodslist where gl_djh2=?", no), writeOff ? 1 : 0) << no.toStdString();
            // Races on the document that was just approved, so the posted rows have to be counted
            // before this.
            problem = OneWins("withdraw " + prefix + " " + no, "单据" + no + "不是已审核的单据，不能取消审核！");
            ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
            ASSERT_EQ(Count("select count(*) from jxc_ysyfk where ? in (gl_djh,gl_djh2)", no), 0) << no.toStdString();
            ASSERT_EQ(Count("select count(*) from jxc_goodslist where gl_djh2=?", no), 0) << no.toStdString();
            // Reads the approval flag itself, not a number of rows.
            ASSERT_EQ(Count("select k_check from jxc_ysyfk_dj where gl_djh=?", no), 0) << no.toStdString();
        }
    }
    ExpectSoundBooks();
}

TEST_F(RaceTest, TwoOperatorsSavingOneGoodsCodeWriteItOnce)
{
    for (int round = 0; round < kRaceRounds; ++round) {
        // Round 0 uses 30000001, round 1 uses 30000002, so no round meets a code saved by an
        // earlier one.
        const QString code = QString::number(30000001 + round);
        EXPECT_EQ(OneWins("goods new " + code, "商品编号已经存在，请重新输入！"), "") << round;
        EXPECT_EQ(Text("select count(*) from jxc_goods where g_sn=?", {code}), "1");
        EXPECT_EQ(Text("select count(*) from jxc_kcsp where g_sn=?", {code}), "1");
    }
    ExpectSoundBooks();
}

// While the clerks approve sales, another set that began as a copy of this one
// is copied over the set's file in place (same inode, as cp does): the next
// approval of either program is refused with the reason, and neither the file
// nor its write-ahead log takes a byte more.
TEST_F(RaceTest, ASetCopiedOverInPlaceIsRefusedAtTheNextWriteWithNothingWritten)
{
    const TDoc doc{"2026-02-01", "100001", "", {{"G1", 2, 6}, {"G2", 1, 9}}};
    const QString before = WriteSale(doc), after = WriteSale(doc);
    const QString set = F_DataModule->ADOConn.Path(), other = HomeDir() + "/other.db";
    // Moves the log's content into the main file and empties the log, so that copying the main
    // file alone gives a complete set.
    F_DataModule->ADOConn.ExecControl("pragma wal_checkpoint(truncate)");
    ASSERT_TRUE(QFile::copy(set, other));
    {
        // The inner block ends this connection before the bytes of the other file are read below.
        TConnection copy("other");
        copy.Open(other);
        // Gives the copy a different application_id, one above the set's own, so that the two
        // files are not identical.
        copy.ExecControl("pragma application_id=" + QString::number(Text("pragma application_id").toInt() + 1));
    }
    // Shows that approval works before the swap. The answer must be awaited before the log is
    // read, or the child could still be writing to it.
    first->Send("approve XS " + before);
    ASSERT_EQ(first->Answer(), "ok");

    const QByteArray otherBytes = FileBytes(other), log = FileBytes(set + "-wal");
    WriteBytes(set, otherBytes);
    const TRaceAnswers answers = Race("approve XS " + after);
    const QString refusal = "帐套文件已被删除或被其他文件替换，本次操作没有保存！\r\n\r\n请退出系统，查明原因后重新启动。";
    EXPECT_EQ(TRaceChild::RefusalText(answers.first), refusal);
    EXPECT_EQ(TRaceChild::RefusalText(answers.second), refusal);
    // Compared with == inside EXPECT_TRUE, so a failure prints the short message and not the whole
    // file.
    EXPECT_TRUE(FileBytes(set) == otherBytes) << "the set's file was written";
    EXPECT_TRUE(FileBytes(set + "-wal") == log) << "the set's log was written";
    EXPECT_TRUE(FileBytes(other) == otherBytes) << "the other set was written";
}

// Two operators importing goods at the same moment, step by step interleaved,
// one sheet with a unit column and three rows, the other without and two:
// each imports exactly its own rows, with their own columns.
TEST_F(RaceTest, TwoGoodsImportsAtOnceEachImportOnlyTheirOwnRows)
{
    // Staging goes one child at a time, so both sheets are in place before either import runs.
    first->Send("goodsimport stage A");
    ASSERT_EQ(first->Answer(), "ok");
    second->Send("goodsimport stage B");
    ASSERT_EQ(second->Answer(), "ok");
    // Both commands are sent before an answer is read; waiting in between would run the imports
    // one after the other.
    first->Send("goodsimport run A");
    second->Send("goodsimport run B");
    EXPECT_EQ(first->Answer(), "ok");
    EXPECT_EQ(second->Answer(), "ok");
    // The pattern 'A_' takes A and one more character, which leaves out the fixture's G1 and G2.
    // Sheet B has no unit, hence "B1::1:10"; a null unit would make the whole joined text null and
    // drop the row.
    EXPECT_EQ(Text("select group_concat(g_name||':'||dw_name||':'||g_kc||':'||g_jj,' ') from "
                   "(select * from jxc_goods where g_name like 'A_' or g_name like 'B_' order by g_name)"),
              "A1:A件:1:10 A2:A件:2:20 A3:A件:3:30 B1::1:10 B2::2:20");
    ExpectSoundBooks();
}

} // namespace
