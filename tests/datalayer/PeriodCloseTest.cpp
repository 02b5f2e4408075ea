/*
 * Closes a period and checks that the books say the same afterwards. ClosePeriod folds the ledger
 * rows dated up to the closing day into one carry-forward row per goods and warehouse and per
 * party with a balance, drops the closed documents and log lines, and records the close in jxc_nj.
 * The tests post a few documents, close, and then compare rows as joined text, totals, or
 * checksums of the whole database. Later writes dated in the closed period are refused because of
 * jxc_nj, so a test that needs one wraps it in WithoutCloseHistory.
 */
#include "BooksFixture.h"
#include "StatementPlans.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/tools/DbCopy.h"
#include "datalayer/masterdata/GoodsClassMoves.h"
#include "datalayer/masterdata/GoodsDelete.h"
#include "datalayer/masterdata/GoodsWriter.h"
#include "datalayer/masterdata/MasterDataProbes.h"
#include "datalayer/masterdata/OpeningStock.h"
#include "datalayer/postings/ClosedPeriod.h"
#include "datalayer/postings/LedgerRows.h"
#include "datalayer/sql/DayText.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/postings/PartyDocuments.h"
#include "datalayer/postings/AssemblyPosting.h"
#include "datalayer/postings/PartyLedger.h"
#include "datalayer/masterdata/PartyRecords.h"
#include "datalayer/tools/PeriodClose.h"
#include "datalayer/postings/PlanApproval.h"
#include "datalayer/postings/Postings.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockLedger.h"
#include "datalayer/postings/StockPostings.h"
#include "datalayer/tools/StockTools.h"
#include "datalayer/withdrawal/Withdrawal.h"
#include <QDateTime>
#include <QFileInfo>
#include <functional>
#include <stdexcept>

namespace {

// The year 2020 of a small firm, closed on 2020-12-31: goods A in the main
// warehouse W1, supplier S, customers C and C2.
class PeriodCloseTest : public TBooksFixture {
protected:
    void SetUp() override
    {
        TBooksFixture::SetUp();
        AddGoods("A", "商品A");
        AddSupplier(kS, "S");
        AddCustomer(kC, "C");
        AddCustomer(kC2, "C2");
    }

    static inline const QString kS = QStringLiteral("200001");
    static inline const QString kC = QStringLiteral("300001");
    static inline const QString kC2 = QStringLiteral("300002");

    QString PartyDoc(const QString& prefix, const QString& party, const QString& date, double amount, bool post)
    {
        // SavePartyDoc fills the drawn number into the draft, so the number is known whether or
        // not the document is posted.
        TPartyDocDraft d{prefix, {}, date, party, "100001", amount, 0, {}};
        EXPECT_EQ(SavePartyDoc(d), "");
        if (post)
            EXPECT_EQ(PostPartyDoc(d.number), "");
        return d.number;
    }

    // Figures the tests rely on: A has 10 received at 5 less 4 sold, so 6 at 5 is carried; C owes
    // 48 for the sale, C2 owes 100-40=60, and S is paid in full, 50 against 50. From 2021 come 6
    // pieces at 8 and a receivable of 30.
    void TheYear()
    {
        Receipt({"2020-03-01", "100001", kS, {{"A", 10, 5}}, -1, 0});
        // The time of day matters: as text this date is greater than 2020-12-31, so a plain
        // comparison with the closing day would leave the sale out of the closed year.
        Sale({"2020-12-31 15:20:00", "100001", kC, {{"A", 4, 12}}, -1, 0});
        // Written but not posted, like the collection of 2020-12-20 below: the two pending
        // documents of the year.
        WriteSale({"2020-06-01", "100001", kC, {{"A", 1, 12}}});
        PartyDoc("FK", kS, "2020-11-30", 50, true);
        PartyDoc("SK", kC, "2020-12-20", 10, false);
        Receipt({"2021-01-05", "100001", kS, {{"A", 6, 8}}, -1, 0});
        PartyDoc("YS", kC, "2021-02-01", 30, true);
        PartyDoc("YS", kC2, "2020-12-20", 100, true);
        PartyDoc("SK", kC2, "2020-11-30", 40, true);
        // One line on each side of the closing day, of which the close keeps only the second.
        ExecSqlText("insert into jxc_log (log_time,a_name,log_note) values ('2020-12-31 18:00:00','admin','x'),"
                    "('2021-01-01 08:00:00','admin','y')");
    }

    // Every table but the id counters.
    QByteArray Books()
    {
        ExecSqlText("delete from sqlite_sequence");
        return DatabaseChecksum(F_DataModule->ADOConn);
    }
};

TEST_F(PeriodCloseTest, AClosedYearKeepsEveryBalanceInOneCarryForwardRow)
{
    TheYear();
    const TPendingDocs pending = PendingDocsUpTo("2020-12-31");
    EXPECT_EQ(pending.count, 2);
    EXPECT_EQ(pending.firstNumbers.size(), 2);
    EXPECT_TRUE(pending.firstNumbers[0].startsWith("XS200601")) << pending.firstNumbers.join(',').toStdString();
    EXPECT_TRUE(pending.firstNumbers[1].startsWith("SK201220"));
    ExpectSoundBooks();
    const double goodsQty = GoodsQty("A"), goodsAvg = GoodsAvg("A");

    ASSERT_EQ(ClosePeriod("2020-12-31", "2021-03-10"), "");
    // A second operator's close of the same day, its window opened before the first one ran.
    EXPECT_EQ(ClosePeriod("2020-12-31", "2021-03-10"), "2020-12-31日期已经结算过了，不能重复结算！");

    // Each document type gets a row of count, quantity and amount, with zeros where nothing was
    // posted. The sale shows 1/4/48, so the pending sale of 1 piece is not counted.
    EXPECT_EQ(Text("select group_concat(nj_xm||'/'||nj_ds||'/'||nj_sl||'/'||nj_je,'|') from "
                   "(select * from jxc_nj order by id)"),
              "采购进货单/1/10/50|采购退货单/0/0/0|商品销售单/1/4/48|顾客退货单/0/0/0|库存调拨单/0/0/0|商品报损单/0/0/0|"
              "商品报溢单/0/0/0|库存盘点单/0/0/0|部门领用单/0/0/0|部门退回单/0/0/0|生产入库单/0/0/0|生产退库单/0/0/0|"
              "生产加工单/0/0/0|生产计划单/0/0/0");
    // The first 1 of the expected text is the count: all rows share one pair of dates, the day of
    // the close and the closing day.
    EXPECT_EQ(Text("select count(distinct nj_jsrq||nj_year)||nj_jsrq||'/'||nj_year from jxc_nj"), "12021-03-10/2020-12-31");
    // The carry-forward row holds 6 at 5, worth 30, as movement, as the figures before it and as
    // balance alike. The receipt of 2021 follows on it: 30+48=78 over 12 pieces is 6.5.
    EXPECT_EQ(Text("select group_concat(gl_kdrq||'/'||gl_flag||'/'||gl_sl||'/'||gl_dj||'/'||gl_zje||'/'||gl_sqsl||'/'||"
                   "gl_sqje||'/'||gl_kc||'/'||gl_pjjj||'/'||gl_kczje||'/'||gl_djh||'/'||gl_note||'/'||ghs_name,'|') from "
                   "(select * from jxc_goodslist where g_sn='A' order by gl_kdrq,id)")
                  .toStdString(),
              QString("2020-12-31/qc/6/5/30/6/30/6/5/30//数据结算结转/数据结算结转|2021-01-05/cj/6/8/48/6/30/12/6.5/78/"
                      + Text("select gl_djh from jxc_goodslist where gl_kdrq='2021-01-05'") + "//S")
                  .toStdString());
    EXPECT_EQ(Text("select group_concat(k_rq||'/'||k_yfje||'/'||k_sfje||'/'||k_ljje||'/'||k_djtxt,'|') from "
                   "(select * from jxc_ysyfk where k_type='kh' and k_ghskh=? order by k_rq,id)",
                   {kC}),
              "2020-12-31/48/0/48/数据结算结转|2021-02-01/30/0/78/增加应收款");
    // S was settled at 0, so no carry-forward row is written and its ledger starts with the 48 of
    // 2021.
    EXPECT_EQ(Text("select group_concat(k_rq||'/'||k_ljje,'|') from (select * from jxc_ysyfk where k_type='ghs' and "
                   "k_ghskh=? order by k_rq,id)",
                   {kS}),
              "2021-01-05/48");
    EXPECT_EQ(Text("select group_concat(k_rq||'/'||k_yfje||'/'||k_ljje,'|') from jxc_ysyfk where k_ghskh=?", {kC2}),
              "2020-12-31/60/60");
    EXPECT_EQ(Num("select count(*) from jxc_lsxsd"), 0) << "the pending sale went too";
    EXPECT_EQ(Num("select count(*) from jxc_lsxssp"), 0);
    EXPECT_EQ(Num("select count(*) from jxc_jhd"), 1);
    EXPECT_EQ(Text("select group_concat(k_djlx||k_rq) from jxc_ysyfk_dj"), "YS2021-02-01");
    // The upper bound on log_time leaves out the lines that the run itself logged with its own
    // time.
    EXPECT_EQ(Text("select count(*)||group_concat(log_note) from jxc_log where log_time<'2021-12-31'"), "1y");
    EXPECT_DOUBLE_EQ(StockQty("A"), 12);
    EXPECT_DOUBLE_EQ(GoodsQty("A"), goodsQty);
    EXPECT_DOUBLE_EQ(GoodsAvg("A"), goodsAvg);
    EXPECT_DOUBLE_EQ(CustomerBalance(kC), 78);
    EXPECT_DOUBLE_EQ(CustomerBalance(kC2), 60);
    EXPECT_DOUBLE_EQ(SupplierBalance(kS), 48);
    ExpectSoundBooks();

    // The recalculations below start in 2000, before the carry-forward rows, which must therefore
    // yield themselves when walked; otherwise each later recalculation would shift the closed
    // figures.
    const QByteArray closed = Books();
    ReplayStockLedger();
    RewalkStockPair("A", "100001", "2000-01-01");
    for (const QString& c : {kC, kC2})
        RecalcPartyBalance(c, "kh", "2000-01-01");
    RecalcPartyBalance(kS, "ghs", "2000-01-01");
    EXPECT_EQ(Books(), closed) << "a replay from the carry-forward rows writes nothing";

    // The closing day itself counts as closed and so does a day before it; the day after it is the
    // first that can be closed again.
    for (const char* date : {"2020-12-31", "2020-06-30"})
        EXPECT_EQ(PeriodCloseRefusal(date), QString(date) + "日期已经结算过了，不能重复结算！");
    EXPECT_EQ(PeriodCloseRefusal("2021-01-01"), "");
}

// The close folds the ledger with its indexes set aside: the rows keep their
// ids, the counter goes on from the last id ever given, the table keeps its
// definition and every index, and the connection its settings. Pairs are as
// the columns group them: a row without a warehouse is a pair of its own,
// apart from one with an empty warehouse code, and codes compare without case.
TEST_F(PeriodCloseTest, TheLedgerKeepsItsIdsCounterAndIndexes)
{
    TheYear();
    // Three rows of quantity 0, so no balance moves: one without a warehouse, one with an empty
    // code, and one that belongs to A in 100001 although its goods code is lower case.
    ExecSqlText("insert into jxc_goodslist (gl_flag,gl_kdrq,g_sn,ck_sn,gl_sl,gl_dj,gl_zje,gl_kc,gl_pjjj,gl_kczje) "
                "values ('qc','2020-02-01','A',null,0,0,0,0,0,0),('qc','2020-02-01','A','',0,0,0,0,0,0),"
                "('qc','2020-02-01','a','100001',0,0,0,0,0,0)");
    // Posted last, dated in the closed year and not the last row of its pair: the close takes the largest id.
    Receipt({"2020-05-01", "100001", kS, {{"A", 2, 5}}, -1, 0});
    // Table and indexes come back as their creating statements, so an index that was not rebuilt,
    // or rebuilt differently, changes the text.
    const QString schema = "select group_concat(sql,'|') from (select sql from sqlite_master where tbl_name="
                           "'jxc_goodslist' order by name)";
    const QString definition = Text(schema);
    const QString settings = "select (select * from pragma_secure_delete)||'/'||(select * from pragma_cache_size)||'/'||"
                             "(select * from pragma_threads)";
    const QString connection = Text(settings);
    // This id belongs to the receipt just posted, which the close folds away; the counter must
    // still go on after it.
    const double lastId = Num("select max(id) from jxc_goodslist");
    // Computed apart from the close: the rows of 2021 plus the last row, by date and then id, of
    // each pair in the closed year. The limit 23:59:59 takes in the sale stamped 15:20 on the
    // closing day.
    const QString kept = Text("select group_concat(id) from (select id from jxc_goodslist where gl_kdrq>'2021' or id in "
                              "(select id from (select id,row_number() over (partition by g_sn,ck_sn order by gl_kdrq desc,"
                              "id desc) rn from jxc_goodslist where gl_kdrq<='2020-12-31 23:59:59') where rn=1) order by id)");
    // Three commas make four ids: the pairs A with 100001, with null and with an empty warehouse,
    // and the receipt of 2021.
    ASSERT_EQ(kept.count(','), 3);

    ASSERT_EQ(ClosePeriod("2020-12-31", "2021-03-10"), "");
    EXPECT_EQ(Text("select group_concat(id) from (select id from jxc_goodslist order by id)"), kept);
    EXPECT_EQ(Text(schema), definition);
    EXPECT_EQ(Text(settings), connection) << "the connection is set back as it was";
    Receipt({"2021-03-01", "100001", kS, {{"A", 1, 5}}, -1, 0});
    // An id taken from the largest remaining row would be lower, as the row that held lastId is
    // gone.
    EXPECT_EQ(Num("select max(id) from jxc_goodslist"), lastId + 1);
}

// The plan of every statement of the close that reads the stock or party
// ledger: none sorts in a temporary tree; the closed rows are read, and go, through
// the date index, in nearly the table's order.
TEST_F(PeriodCloseTest, TheCloseReadsTheLedgerWithoutSortingIt)
{
    TheYear();
    QString refusal;
    // The lambda runs the close while the plans are collected, and hands its answer out through
    // refusal, since the checks below mean nothing if the close was refused.
    const QStringList plans = StatementPlans({"jxc_goodslist", "jxc_ysyfk"},
                                             [&] { refusal = ClosePeriod("2020-12-31", "2021-03-10"); });
    ASSERT_EQ(refusal, "");
    // Without a plan the loop below would pass with nothing checked.
    ASSERT_FALSE(plans.isEmpty());
    for (const QString& plan : plans)
        EXPECT_FALSE(plan.contains("TEMP B-TREE")) << plan.toStdString();
    const QString byDate = "SEARCH jxc_goodslist USING INDEX ix_jxc_goodslist_gl_kdrq (gl_kdrq<?)";
    // value(0) yields an empty text when no plan matches, so the following check fails instead of
    // reading past the list.
    const QString closed = plans.filter("select g_sn,ck_sn,id").value(0);
    EXPECT_TRUE(closed.contains(byDate)) << closed.toStdString();
    const QString folded = plans.filter("delete from jxc_goodslist").value(0);
    EXPECT_TRUE(folded.contains(byDate)) << folded.toStdString();
}

TEST_F(PeriodCloseTest, AFailureAnywhereLeavesTheBooksAsTheyWere)
{
    TheYear();
    // The last statements fail after the ledgers were folded.
    ExecSqlText("create trigger fail_close before delete on jxc_log begin select raise(abort,'disk full'); end");
    const QByteArray before = Books();
    // The log line of 2020-12-31 makes the trigger fire, as it runs per deleted row. Equal
    // checksums afterwards show that the close is rolled back as a whole, ledgers included.
    EXPECT_THROW(ClosePeriod("2020-12-31", "2021-03-10"), std::exception);
    EXPECT_EQ(Books(), before);
    EXPECT_EQ(Num("select count(*) from jxc_nj"), 0);
}

TEST_F(PeriodCloseTest, TheBackupIsASoundCopyOrTheReasonItIsNot)
{
    Comm::AccountSetName = "默认帐套";
    QString path;
    EXPECT_EQ(BackupBeforeClose(QDateTime(QDate(2021, 3, 10), QTime(9, 7, 3)), &path), "");
    // The name is the account set, the word for the close and the time in two-digit parts, so
    // 9:07:03 becomes 09_07_03.
    EXPECT_EQ(QFileInfo(path).fileName(), "默认帐套(数据结算)21_03_10_09_07_03.DAT");
    EXPECT_EQ(CheckRestoreCandidate(path), "");
    // A copier that throws plays a full disk; BackupBeforeClose has to turn the exception into a
    // text for the caller.
    SetDatabaseCopier([](const QString&, const QString&) { throw std::runtime_error("磁盘已满"); });
    EXPECT_NE(BackupBeforeClose(QDateTime::currentDateTime(), &path), "");
    // The copier is set outside the fixture and would otherwise stay in place for later tests.
    SetDatabaseCopier({});
}

// With stock values rounded to whole units, a pair's carry-forward row keeps
// 1 / 6.67 / 7: walked as an ordinary opening row it would come out at 7.00.
TEST_F(PeriodCloseTest, ACarryForwardRowKeepsItsRoundedFiguresThroughAReplay)
{
    Comm::Param_cs_zjews = "1";
    Comm::Param_cs_jews = "0";
    Receipt({"2020-05-01", "100001", kS, {{"A", 3, 6.67}}});
    Sale({"2020-06-01", "100001", kC, {{"A", 2, 9}}});
    // The row to be carried: its value 7 is rounded to whole units, so dividing it by the quantity
    // 1 gives 7.00 and not the price 6.67 it must keep.
    ASSERT_EQ(Text("select gl_kc||'/'||gl_pjjj||'/'||gl_kczje from jxc_goodslist where gl_flag='xs'"), "1/6.67/7");
    ASSERT_EQ(ClosePeriod("2020-12-31", "2021-03-10"), "");
    ReplayStockLedger();
    Receipt({"2021-01-05", "100001", kS, {{"A", 1, 7.33}}});
    RewalkStockPair("A", "100001", "2000-01-01");
    // The receipt builds on the carried value 7, not on the price: 7+7.33=14.33 over 2 is 7.165,
    // shown as 7.17, and the value is rounded to 14.
    EXPECT_EQ(Text("select group_concat(gl_sl||'/'||gl_dj||'/'||gl_zje||'>'||gl_kc||'/'||gl_pjjj||'/'||gl_kczje,'|') from "
                   "(select * from jxc_goodslist order by gl_kdrq,id)"),
              "1/6.67/7>1/6.67/7|1/7.33/7.33>2/7.17/14");
    ExpectSoundBooks();
}

} // namespace

namespace {

const QString kClosedRefusal =
    QStringLiteral("数据已经结算到2020-12-31，该日期及之前的单据不能再保存、审核、取消审核、修改日期或导入！");

// Writes as a file closed by an older program may hold them: with the close
// history out of the way, then back.
void WithoutCloseHistory(const std::function<void()>& write)
{
    // The copy is a temporary table of fixed name, so calls cannot be nested, and write has to
    // return normally, because the history is put back only after it.
    ExecSqlText("create temp table nj_kept as select * from jxc_nj");
    ExecSqlText("delete from jxc_nj");
    write();
    ExecSqlText("insert into jxc_nj select * from temp.nj_kept");
    ExecSqlText("drop table temp.nj_kept");
}

// Every table of the account set copied aside, and put back: the same books
// can then take two roads.
void SnapshotBooks(bool restore)
{
    QStringList tables;
    TStatement st(F_DataModule->ADOConn, "select name from sqlite_master where type='table' and name not like 'snap_%'");
    while (st.Step())
        tables << st.Text(0);
    // The names are collected and the query ended before the first table is changed, so no read of
    // the schema stays open during the writes.
    st.Reset();
    for (const QString& t : tables) {
        if (restore) {
            // A restore needs an earlier snapshot and replaces all rows of each table. The copies
            // stay, so it can be repeated, but a second snapshot would meet temporary tables that
            // already exist.
            ExecSqlText("delete from main." + t);
            ExecSqlText("insert into main." + t + " select * from temp.snap_" + t);
        } else {
            ExecSqlText("create temp table snap_" + t + " as select * from main." + t);
        }
    }
}

} // namespace

TEST_F(PeriodCloseTest, AClosedPeriodRefusesEveryWriteDatedInItAndWritesNothing)
{
    AddWarehouse("100002", "分仓库");
    TheYear();
    ASSERT_EQ(ClosePeriod("2020-12-31", "2021-03-10"), "");
    // Each case makes a document that prepare can still create, then act tries the refused step.
    // The answer must be the refusal, and the checksum, taken after prepare, must not move.
    struct TCase {
        const char* path;
        std::function<QString()> prepare; // the document number
        std::function<QString(const QString&)> act; // what the operator is told
    };
    // Some calls return no text but show it, so the last prompt stands for their answer.
    auto shown = [this] { return prompt->Texts().isEmpty() ? QString() : prompt->Texts().last(); };
    // Posting into the closed period is refused, so the posted receipt that the withdrawal needs
    // can only be made with the close history set aside.
    auto legacyReceipt = [this] {
        QString no;
        WithoutCloseHistory([&] { no = Receipt({"2020-12-13", "100001", kS, {{"A", 1, 350}}, -1, 0}); });
        return no;
    };
    const TCase cases[] = {
        {"trade posting", [&] { return WriteReceipt({"2020-12-13", "100001", kS, {{"A", 1, 350}}}); },
         [](const QString& no) { return PostPurchaseReceipt(no); }},
        {"sale stamped on the closing day", [&] { return WriteSale({"2020-12-31 09:00:00", "100001", kC, {{"A", 1, 9}}}); },
         [&](const QString& no) {
             ApproveSales(no);
             return shown();
         }},
        {"stock posting", [&] { return WriteTransfer("2020-12-20", "100001", "100002", {{"A", 1, 5}}); },
         [](const QString& no) { return PostStockDocument(TransferKind(), no); }},
        {"production posting",
         [&] {
             ExecSqlText("insert into jxc_scjgd (gl_djh,jg_scrq,jg_status,ck_sn,u_sn,a_name) values "
                         "('JG20122010001','2020-12-20',0,'100001','100001','admin')");
             ExecSqlText("insert into jxc_scjgdlb (gl_djh,g_sn,jg_sl,jg_cb,jg_zcb,a_name) values "
                         "('JG20122010001','A',1,5,5,'admin')");
             return QString("JG20122010001");
         },
         [](const QString& no) { return PostAssembly(no); }},
        {"plan approval",
         [&] {
             ExecSqlText("insert into jxc_plan (gl_djh,jg_rq,jg_status,a_name) values ('PL20122010001','2020-12-20',0,'admin')");
             return QString("PL20122010001");
         },
         [](const QString& no) { return ApprovePlan(no); }},
        {"receivable save", [] { return QString(); },
         [&](const QString&) {
             // A new document is refused at saving already, so there is no number to prepare.
             TPartyDocDraft d{"YS", {}, "2020-12-13", kC, "100001", 30, 0, {}};
             return SavePartyDoc(d);
         }},
        {"receivable approval",
         [&] {
             // Saved with an open date and then moved back by SQL, since saving it with the closed
             // date would be refused as in the case above.
             const QString no = PartyDoc("YS", kC, "2021-02-10", 30, false);
             ExecSqlText("update jxc_ysyfk_dj set k_rq='2020-12-13' where gl_djh=?", {no});
             return no;
         },
         [](const QString& no) { return PostPartyDoc(no); }},
        {"receivable withdrawal",
         [&] {
             QString no;
             WithoutCloseHistory([&] { no = PartyDoc("YS", kC, "2020-12-13", 30, true); });
             return no;
         },
         [](const QString& no) { return UnpostPartyDoc(no); }},
        {"withdrawal", legacyReceipt,
         [&](const QString& no) -> QString {
             WithdrawPurchaseReceipt(no);
             // Result and prompt are joined, so the refusal must come through exactly one of them
             // and the other stay empty.
             return Comm::WithdrawResult + shown();
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.path);
        // Otherwise a text left by the previous case could pass as this one's answer.
        prompt->Clear();
        const QString no = c.prepare();
        // The id counters and the log are part of this checksum, so a refused step may not even
        // draw an id or log its attempt.
        const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
        EXPECT_EQ(c.act(no), kClosedRefusal);
        EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
    }
    EXPECT_EQ(ClosedPeriodRefusal("2021-01-01"), "");
    EXPECT_EQ(LastClosingDay(), "2020-12-31");
}

// A close folds goods A's year (receipt 10 @ 5, sale 4) into a carry-forward
// row: that row is business as the documents it folded were, so each write
// refused the day before the close stays refused and A keeps 6 @ 5 = 30.
TEST_F(PeriodCloseTest, CarriedStockIsBusinessAsTheDocumentsItFolded)
{
    Receipt({"2020-03-01", "100001", kS, {{"A", 10, 5}}, -1, 0});
    Sale({"2020-06-01", "100001", kC, {{"A", 4, 12}}, -1, 0});
    ASSERT_EQ(ClosePeriod("2020-12-31", "2021-03-10"), "");
    // The three calls report in different ways: a document number, a text or a result code. Where
    // a document would be named, the carry-forward text stands in its place.
    const struct {
        const char* write;
        std::function<bool()> refused;
    } cases[] = {
        {"goods delete", [] { return DeleteGoods("A").docNo == kCarryForwardText; }},
        {"opening delete", [] { return DeleteOpeningStock("A", "商品A", "100001") == kCarryForwardText; }},
        {"opening change", [] { return ModifyOpeningStock("A", "100001", 100, 1) == TOpeningWrite::HasBusiness; }},
    };
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.write);
        EXPECT_TRUE(c.refused());
        EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
    }
    EXPECT_EQ(GoodsBusinessDoc("A"), kCarryForwardText);
    EXPECT_DOUBLE_EQ(StockQty("A"), 6);
    EXPECT_DOUBLE_EQ(StockCost("A"), 5);
    EXPECT_DOUBLE_EQ(StockValue(), 30);
    ExecSqlText("update jxc_goods set g_jy=0");
    const TSqlText list = OpeningStockList("100001");
    EXPECT_EQ(Text("select ggsn from (" + list.sql + ") where g_sn='A'", list.params), "A")
        << "the entry is listed as moved";
}

// Opening stock of new goods, or of goods new to a warehouse, entered after a
// close that reaches past the opening date: the row is dated after the closed
// period, where the pair begins, and the books stay sound.
TEST_F(PeriodCloseTest, OpeningStockAfterACloseIsDatedAfterIt)
{
    AddWarehouse("100002", "分仓库");
    Receipt({"2020-03-01", "100001", kS, {{"A", 10, 5}}, -1, 0});
    // Closing yesterday leaves today as the first open day, which is the date the new row has to
    // get.
    const QString closing = QDate::currentDate().addDays(-1).toString("yyyy-MM-dd");
    ASSERT_EQ(ClosePeriod(closing, closing), "");
    const struct {
        const char* entry;
        QString goodsSn, warehouseSn;
        std::function<void()> write;
    } cases[] = {
        {"new goods", "N", "100001",
         [] {
             TNewGoods g;
             g.columns = {{"g_sn", "N"}, {"g_name", "新商品"}, {"g_kc", 3}, {"g_pjjj", 4}, {"gc_sn", "1000"}, {"g_jy", 0}};
             g.classId = GoodsClassOfSn("1000").id;
             g.warehouseSn = "100001";
             g.warehouseName = "主仓库";
             g.stockCost = 4;
             // ASSERT leaves only the lambda here; the checks of the loop still run.
             ASSERT_EQ(WriteNewGoods(g), TGoodsWrite::Written);
         }},
        {"goods new to a warehouse", "A", "100002",
         [] { ASSERT_EQ(AddOpeningStock("A", "100002", "分仓库", 3, 4), TOpeningWrite::Written); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        c.write();
        // group_concat would join a second row of the pair with a comma, so the match also proves
        // there is just one.
        EXPECT_EQ(Text("select group_concat(gl_kdrq||'/'||gl_kc||'/'||gl_pjjj) from jxc_goodslist where g_sn=? and "
                       "ck_sn=?",
                       {c.goodsSn, c.warehouseSn}),
                  QDate::currentDate().toString("yyyy-MM-dd") + "/3/4");
        EXPECT_DOUBLE_EQ(StockQty(c.goodsSn, c.warehouseSn), 3);
    }
    ExpectSoundBooks();
}

// A close may be dated after today. The tools and entries that write a row
// dated today (the sync's adjustment, an opening entry of stock or of a
// balance) then ask the documents' refusal and write nothing.
TEST_F(PeriodCloseTest, ToolsAndEntriesOfTodayAreRefusedAfterACloseDatedLater)
{
    AddWarehouse("100002", "分仓库");
    AddGoods("N", "新商品");
    Receipt({"2020-03-01", "100001", kS, {{"A", 10, 5}}, -1, 0});
    // The ledger says 10, so 12 in stock gives the sync a difference to work on; without one it
    // would have nothing to write.
    ExecSqlText("update jxc_kcsp set kc_sl=12 where g_sn='A'");
    const QString closing = QDate::currentDate().addDays(10).toString("yyyy-MM-dd");
    ASSERT_EQ(ClosePeriod(closing, TodayText()), "");
    const QString expected =
        "数据已经结算到" + closing + "，该日期及之前的单据不能再保存、审核、取消审核、修改日期或导入！";
    const struct {
        const char* write;
        std::function<void()> act;
    } cases[] = {
        {"stock sync",
         [] { SynchroniseStock(ListStockDifferences("", "-1"), TStockSyncMode::StockToLedger, TodayText()); }},
        {"opening stock", [] { AddOpeningStock("A", "100002", "分仓库", 3, 4); }},
        {"batch opening stock", [] { BatchOpeningStock("100002", "分仓库", 1, QString()); }},
        {"opening balance", [&] { WriteOpeningBalance(TPartyKind::Customer, kC, 25); }},
    };
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.write);
        QString told;
        try {
            c.act();
        } catch (const EDbError& e) {
            told = e.Message();
        }
        EXPECT_EQ(told, expected);
        EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
    }
    // This direction sets the stock quantity back to the ledger's 10, and returns 1 for the one
    // pair that differed.
    EXPECT_EQ(SynchroniseStock(ListStockDifferences("", "-1"), TStockSyncMode::LedgerToStock, TodayText()), 1)
        << "taking the ledger's balance writes no dated row";
}

// An opening balance written after a close replaces only the party's opening
// entry: the carried balance and the entries posted since stay, and the
// running balances are walked again.
TEST_F(PeriodCloseTest, AnOpeningBalanceAfterACloseKeepsTheCarriedBalance)
{
    const struct {
        TPartyKind kind;
        QString code, prefix;
    } parties[] = {{TPartyKind::Customer, kC, "YS"}, {TPartyKind::Supplier, kS, "YF"}};
    for (const auto& p : parties)
        PartyDoc(p.prefix, p.code, "2020-06-01", 80, true);
    ASSERT_EQ(ClosePeriod("2020-12-31", "2021-03-10"), "");
    EXPECT_EQ(MasterDeleteRefusal(TMasterKind::Customer, kC), "该客户已发生过业务，不能删除！")
        << "a carried balance is business: deleting the party would drop it";
    for (const auto& p : parties) {
        SCOPED_TRACE(p.prefix.toStdString());
        const QString kind = PartyLedgerKind(p.kind);
        PartyDoc(p.prefix, p.code, "2021-02-01", 30, true);
        // The second opening entry replaces the first: 80 carried, +30 is 110, +40 is 150. Had the
        // 25 stayed, the balance would be 175.
        WriteOpeningBalance(p.kind, p.code, 25);
        const QString opening = WriteOpeningBalance(p.kind, p.code, 40);
        EXPECT_EQ(Text("select group_concat(k_yfje||'/'||k_ljje||'/'||k_djtxt,'|') from (select * from jxc_ysyfk "
                       "where k_type=? and k_ghskh=? order by k_rq,id)",
                       {kind, p.code}),
                  "80/80/数据结算结转|30/110/" + Text("select k_djtxt from jxc_ysyfk where k_rq='2021-02-01' and "
                                                     "k_ghskh=? and k_type=?",
                                                     {p.code, kind})
                      + "|40/150/" + Text("select k_djtxt from jxc_ysyfk where gl_djh=?", {opening}));
        EXPECT_EQ(Num("select count(*) from jxc_ysyfk_dj where k_type=? and k_ghskh=? and gl_djh<>?",
                      {kind, p.code, opening}),
                  1)
            << "the earlier opening document is gone, the 2021 one stays";
    }
    EXPECT_DOUBLE_EQ(CustomerBalance(kC), 150);
    EXPECT_DOUBLE_EQ(SupplierBalance(kS), 150);
    ExpectSoundBooks();
}

// A purchase return back-dated before the close's carry-forward row (a file an
// older program wrote into) and its withdrawal: the pair opens at what the
// close carried again, not at the running figures the back-dated walk left.
TEST_F(PeriodCloseTest, TheCarryForwardRowOpensAtWhatItCarries)
{
    Receipt({"2020-03-01", "100001", kS, {{"A", 10, 5}}, -1, 0});
    ASSERT_EQ(ClosePeriod("2020-03-02", "2020-03-02"), "");
    WithoutCloseHistory([&] {
        // Dated one day before the closing day, the return sorts ahead of the carry-forward row,
        // so the pair begins with 4 pieces going out.
        const QString ret = PurchaseReturn({"2020-03-01", "100001", kS, {{"A", 4, 5}}, -1, 0});
        // The withdrawal asks for confirmation, so the answer has to be queued before the call.
        prompt->Answer(TAnswer::Yes);
        WithdrawPurchaseReturn(ret);
        ASSERT_EQ(Comm::WithdrawResult, "ok");
    });
    EXPECT_EQ(Text("select gl_kc||'/'||gl_pjjj||'/'||gl_kczje from jxc_goodslist where g_sn='A'"), "10/5/50");
    EXPECT_DOUBLE_EQ(StockQty("A"), 10);
    ExpectSoundBooks();
}

// The same later postings on the same books, once after two closes and once
// without: every stock row, goods total, ledger balance, party balance and sold
// quantity agree, and so they do after the recalculation of each.
TEST_F(PeriodCloseTest, TheBooksAfterClosesEqualTheBooksWithoutThem)
{
    AddWarehouse("100002", "分仓库");
    AddGoods("B", "商品B");
    auto before = [&] {
        Receipt({"2020-03-01", "100001", kS, {{"A", 20, 5}, {"B", 10, 3}}, -1, 0});
        Sale({"2020-05-01", "100001", kC, {{"A", 6, 12}, {"B", 2, 4}}, -1, 0});
        Transfer("2020-06-01", "100001", "100002", {{"A", 5}});
        Sale({"2020-07-01", "100002", kC2, {{"A", 2, 11}}, -1, 0});
        SalesReturn({"2020-08-01", "100001", kC, {{"A", 1, 12}}, -1, 0});
        Receipt({"2020-09-01", "100001", kS, {{"A", 4, 7.3}}, -1, 0});
    };
    auto januaryOn = [&] {
        Sale({"2021-01-10", "100001", kC, {{"A", 3, 12}}, -1, 0});
        PurchaseReturn({"2021-01-20", "100001", kS, {{"B", 1, 3}}, -1, 0});
    };
    auto februaryOn = [&] {
        Sale({"2021-02-10", "100002", kC2, {{"A", 1, 11}}, -1, 0});
        Receipt({"2021-02-11", "100001", kS, {{"A", 5, 6}}, -1, 0});
        Sale({"2021-02-12", "100001", kC, {{"A", 2, 12}, {"B", 3, 4}}, -1, 0});
        Loss("2021-02-13", "100001", {{"A", 1, 5}});
    };
    // Quantities are printed to six decimals, so rounding noise in the last binary digits does not
    // count as a difference. From the ledger only the latest row of each pair is read, because a
    // close removes earlier ones.
    auto figures = [&]() -> QString {
        return Text("select group_concat(x,' | ') from (select printf('%s/%s %.6f %.6f %.6f',g_sn,ck_sn,kc_sl,kc_cbj,"
                    "kc_xssl) as x from jxc_kcsp order by g_sn,ck_sn)")
            + "\n"
            + Text("select group_concat(printf('%s %.6f %.6f',g_sn,g_kc,g_pjjj),' | ') from "
                   "(select * from jxc_goods order by g_sn)")
            + "\n"
            + Text("select group_concat(x,' | ') from (select printf('%s/%s %.6f %.6f %.6f',g_sn,ck_sn,gl_kc,gl_pjjj,"
                   "gl_kczje) as x from jxc_goodslist l where id=(select id from jxc_goodslist x where x.g_sn=l.g_sn "
                   "and x.ck_sn=l.ck_sn order by gl_kdrq desc,id desc limit 1) order by g_sn,ck_sn)")
            + "\n"
            + Text("select group_concat(printf('%.6f',kh_lwje),' ') from (select * from jxc_khxx order by kh_sn)") + " "
            + Text("select group_concat(printf('%.6f',ghs_lwje),' ') from (select * from jxc_ghsxx order by ghs_sn)");
    };
    before();
    SnapshotBooks(false);
    januaryOn();
    februaryOn();
    // A ends at 20-6-5+1+4-3+5-2-1=13 in 100001 and at 5-2-1=2 in 100002, on either road.
    const QString open = figures();
    ASSERT_TRUE(RecalculateStockBooks("2000-01-01", "-1"));
    const QString openRecalculated = figures();

    // Back to the state before January, so both roads start from the same rows.
    SnapshotBooks(true);
    ASSERT_EQ(ClosePeriod("2020-12-31", "2021-01-01"), "");
    // January has to be posted before its own close, which would refuse it afterwards; that close
    // then folds the first close's carry-forward rows together with the January rows.
    januaryOn();
    ASSERT_EQ(ClosePeriod("2021-01-31", "2021-02-01"), "");
    februaryOn();
    EXPECT_EQ(figures().toStdString(), open.toStdString());
    ASSERT_TRUE(RecalculateStockBooks("2000-01-01", "-1"));
    EXPECT_EQ(figures().toStdString(), openRecalculated.toStdString());
    ExpectSoundBooks();
}
