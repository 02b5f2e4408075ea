#include "BooksFixture.h"
#include "datalayer/Comm.h"
#include "datalayer/DbCopy.h"
#include "datalayer/PartyDocuments.h"
#include "datalayer/PartyLedger.h"
#include "datalayer/PeriodClose.h"
#include "datalayer/SqlFunctions.h"
#include "datalayer/StockLedger.h"
#include <QDateTime>
#include <sqlite3.h>
#include <QFileInfo>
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
        TPartyDocDraft d{prefix, {}, date, party, "100001", amount, 0, {}};
        EXPECT_EQ(SavePartyDoc(d), "");
        if (post)
            EXPECT_EQ(PostPartyDoc(d.number), "");
        return d.number;
    }

    void TheYear()
    {
        Receipt({"2020-03-01", "100001", kS, {{"A", 10, 5}}, -1, 0});
        Sale({"2020-12-31 15:20:00", "100001", kC, {{"A", 4, 12}}, -1, 0});
        WriteSale({"2020-06-01", "100001", kC, {{"A", 1, 12}}});
        PartyDoc("FK", kS, "2020-11-30", 50, true);
        PartyDoc("SK", kC, "2020-12-20", 10, false);
        Receipt({"2021-01-05", "100001", kS, {{"A", 6, 8}}, -1, 0});
        PartyDoc("YS", kC, "2021-02-01", 30, true);
        PartyDoc("YS", kC2, "2020-12-20", 100, true);
        PartyDoc("SK", kC2, "2020-11-30", 40, true);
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

    EXPECT_EQ(Text("select group_concat(nj_xm||'/'||nj_ds||'/'||nj_sl||'/'||nj_je,'|') from "
                   "(select * from jxc_nj order by id)"),
              "采购进货单/1/10/50|采购退货单/0/0/0|商品销售单/1/4/48|顾客退货单/0/0/0|库存调拨单/0/0/0|商品报损单/0/0/0|"
              "商品报溢单/0/0/0|库存盘点单/0/0/0|部门领用单/0/0/0|部门退回单/0/0/0|生产入库单/0/0/0|生产退库单/0/0/0|"
              "生产加工单/0/0/0|生产计划单/0/0/0");
    EXPECT_EQ(Text("select count(distinct nj_jsrq||nj_year)||nj_jsrq||'/'||nj_year from jxc_nj"), "12021-03-10/2020-12-31");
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
    EXPECT_EQ(Text("select count(*)||group_concat(log_note) from jxc_log where log_time<'2021-12-31'"), "1y");
    EXPECT_DOUBLE_EQ(StockQty("A"), 12);
    EXPECT_DOUBLE_EQ(GoodsQty("A"), goodsQty);
    EXPECT_DOUBLE_EQ(GoodsAvg("A"), goodsAvg);
    EXPECT_DOUBLE_EQ(CustomerBalance(kC), 78);
    EXPECT_DOUBLE_EQ(CustomerBalance(kC2), 60);
    EXPECT_DOUBLE_EQ(SupplierBalance(kS), 48);
    ExpectSoundBooks();

    const QByteArray closed = Books();
    ReplayStockLedger();
    RewalkStockPair("A", "100001", "2000-01-01", true);
    for (const QString& c : {kC, kC2})
        RecalcPartyBalance(c, "kh", "2000-01-01");
    RecalcPartyBalance(kS, "ghs", "2000-01-01");
    EXPECT_EQ(Books(), closed) << "a replay from the carry-forward rows writes nothing";

    for (const char* date : {"2020-12-31", "2020-06-30"})
        EXPECT_EQ(PeriodCloseRefusal(date), QString(date) + "日期已经结算过了，不能重复结算！");
    EXPECT_EQ(PeriodCloseRefusal("2021-01-01"), "");
}

// The close folds the ledger with its indexes set aside: the rows keep their
// ids, the counter goes on from the last id ever given, and the table keeps
// its definition and every index. A row without a warehouse is a pair of its
// own, as the columns group it.
TEST_F(PeriodCloseTest, TheLedgerKeepsItsIdsCounterAndIndexes)
{
    TheYear();
    ExecSqlText("insert into jxc_goodslist (gl_flag,gl_kdrq,g_sn,gl_sl,gl_dj,gl_zje,gl_kc,gl_pjjj,gl_kczje) "
                "values ('qc','2020-02-01','A',0,0,0,0,0,0)");
    // Posted last, dated in the closed year and not the last row of its pair: the close takes the largest id.
    Receipt({"2020-05-01", "100001", kS, {{"A", 2, 5}}, -1, 0});
    const QString schema = "select group_concat(sql,'|') from (select sql from sqlite_master where tbl_name="
                           "'jxc_goodslist' order by name)";
    const QString definition = Text(schema);
    const double lastId = Num("select max(id) from jxc_goodslist");
    const QString kept = Text("select group_concat(id) from (select id from jxc_goodslist where gl_kdrq>'2021' or id in "
                              "(select id from (select id,row_number() over (partition by g_sn,ck_sn order by gl_kdrq desc,"
                              "id desc) rn from jxc_goodslist where gl_kdrq<='2020-12-31 23:59:59') where rn=1) order by id)");
    ASSERT_EQ(kept.count(','), 2);

    ASSERT_EQ(ClosePeriod("2020-12-31", "2021-03-10"), "");
    EXPECT_EQ(Text("select group_concat(id) from (select id from jxc_goodslist order by id)"), kept);
    EXPECT_EQ(Text(schema), definition);
    Receipt({"2021-03-01", "100001", kS, {{"A", 1, 5}}, -1, 0});
    EXPECT_EQ(Num("select max(id) from jxc_goodslist"), lastId + 1);
}

// The plan of every statement of the close that reads the ledger: none sorts
// the ledger in a temporary tree; the closed rows go in table order.
TEST_F(PeriodCloseTest, TheCloseReadsTheLedgerWithoutSortingIt)
{
    TheYear();
    QStringList plans;
    const auto explain = [](unsigned, void* context, void* statement, void*) {
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        const QString text = QString::fromUtf8(sql);
        sqlite3_free(sql);
        if (!text.contains("jxc_goodslist") || text.startsWith("drop") || text.startsWith("create index"))
            return 0;
        sqlite3_stmt* plan = nullptr;
        QStringList steps;
        sqlite3_prepare_v2(F_DataModule->ADOConn.Handle(), ("explain query plan " + text).toUtf8().constData(), -1,
                           &plan, nullptr);
        while (sqlite3_step(plan) == SQLITE_ROW)
            steps << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
        sqlite3_finalize(plan);
        static_cast<QStringList*>(context)->append(text.left(40) + ": " + steps.join('|'));
        return 0;
    };
    sqlite3_trace_v2(F_DataModule->ADOConn.Handle(), SQLITE_TRACE_STMT, explain, &plans);
    const QString refusal = ClosePeriod("2020-12-31", "2021-03-10");
    sqlite3_trace_v2(F_DataModule->ADOConn.Handle(), 0, nullptr, nullptr);
    ASSERT_EQ(refusal, "");
    ASSERT_FALSE(plans.isEmpty());
    for (const QString& plan : plans)
        EXPECT_FALSE(plan.contains("TEMP B-TREE")) << plan.toStdString();
    const QString kept = plans.filter("create temp table").value(0);
    EXPECT_TRUE(kept.contains("SEARCH x USING COVERING INDEX ix_jxc_goodslist_g_sn_ck_sn_gl_kdrq_id")) << kept.toStdString();
    const QString folded = plans.filter("delete from jxc_goodslist").value(0);
    EXPECT_TRUE(folded.contains("SCAN jxc_goodslist|")) << folded.toStdString();
}

TEST_F(PeriodCloseTest, AFailureAnywhereLeavesTheBooksAsTheyWere)
{
    TheYear();
    // The last statements fail after the ledgers were folded.
    ExecSqlText("create trigger fail_close before delete on jxc_log begin select raise(abort,'disk full'); end");
    const QByteArray before = Books();
    EXPECT_THROW(ClosePeriod("2020-12-31", "2021-03-10"), std::exception);
    EXPECT_EQ(Books(), before);
    EXPECT_EQ(Num("select count(*) from jxc_nj"), 0);
}

TEST_F(PeriodCloseTest, TheBackupIsASoundCopyOrTheReasonItIsNot)
{
    Comm::AccountSetName = "默认帐套";
    QString path;
    EXPECT_EQ(BackupBeforeClose(QDateTime(QDate(2021, 3, 10), QTime(9, 7, 3)), &path), "");
    EXPECT_EQ(QFileInfo(path).fileName(), "默认帐套(数据结算)21_03_10_09_07_03.DAT");
    EXPECT_EQ(CheckRestoreCandidate(path), "");
    SetDatabaseCopier([](const QString&, const QString&) { throw std::runtime_error("磁盘已满"); });
    EXPECT_NE(BackupBeforeClose(QDateTime::currentDateTime(), &path), "");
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
    ASSERT_EQ(Text("select gl_kc||'/'||gl_pjjj||'/'||gl_kczje from jxc_goodslist where gl_flag='xs'"), "1/6.67/7");
    ASSERT_EQ(ClosePeriod("2020-12-31", "2021-03-10"), "");
    ReplayStockLedger();
    Receipt({"2021-01-05", "100001", kS, {{"A", 1, 7.33}}});
    RewalkStockPair("A", "100001", "2000-01-01", true);
    EXPECT_EQ(Text("select group_concat(gl_sl||'/'||gl_dj||'/'||gl_zje||'>'||gl_kc||'/'||gl_pjjj||'/'||gl_kczje,'|') from "
                   "(select * from jxc_goodslist order by gl_kdrq,id)"),
              "1/6.67/7>1/6.67/7|1/7.33/7.33>2/7.17/14");
    ExpectSoundBooks();
}

} // namespace
