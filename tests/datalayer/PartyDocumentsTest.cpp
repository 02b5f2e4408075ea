/*
 * Takes receivable, payable, collection and payment documents through saving, approval, withdrawal
 * and deletion and reads the tables afterwards. Save stores a pending document and returns its
 * number, Posted approves it as well, and the tests then compare ledger rows, balances and log
 * lines. A failing call answers with a text and a successful one with an empty string, so most
 * steps compare with that. Approval writes the party ledger jxc_ysyfk, and for a write-off the
 * stock ledger jxc_goodslist too; withdrawal has to undo both.
 */
#include "BooksFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/postings/PartyDocuments.h"
#include "datalayer/masterdata/PartyRecords.h"
#include "datalayer/sql/SqlFunctions.h"
#include <QDate>

namespace {

// Receivable and payable documents posted against customer 王五 (owing
// nothing at first) and supplier 李四, straight through the data layer.
class PartyDocumentsTest : public TBooksFixture {
protected:
    void SetUp() override
    {
        TBooksFixture::SetUp();
        AddCustomer(kCustomer, QStringLiteral("王五"));
        AddSupplier(kSupplier, QStringLiteral("李四"));
    }

    static inline const QString kCustomer = QStringLiteral("100002");
    // The supplier has the same code as the customer, so only k_type separates their rows in the
    // party ledger; a query by code alone would mix the two.
    static inline const QString kSupplier = QStringLiteral("100002");

    QString Save(const QString& prefix, const QString& date, double amount, double writeOff = 0)
    {
        // The prefix decides the party: FK goes to 李四, and a prefix other than YF and FK, such as
        // SK, to 王五.
        const bool supplier = prefix == "YF" || prefix == "FK";
        // The number is left empty, which makes SavePartyDoc draw a new one and write it into the
        // draft; a draft that already has a number changes that document instead.
        TPartyDocDraft d{prefix, {}, date, supplier ? kSupplier : kCustomer, QStringLiteral("100001"), amount, writeOff,
                         QStringLiteral("备注")};
        EXPECT_EQ(SavePartyDoc(d), "");
        return d.number;
    }
    QString Posted(const QString& prefix, const QString& date, double amount, double writeOff = 0)
    {
        const QString no = Save(prefix, date, amount, writeOff);
        EXPECT_EQ(PostPartyDoc(no), "") << no.toStdString();
        return no;
    }
    QString Balances(const QString& kind, const QString& party)
    {
        // The inner query fixes the order, date first and id second, so a back-dated entry appears
        // where the balance walk meets it and not where it was inserted.
        return Text("select group_concat(k_ljje,',') from (select k_ljje from jxc_ysyfk where k_type=? and k_ghskh=? "
                    "order by k_rq,id)",
                    {kind, party});
    }
    // Every table but the log and the id counters.
    QByteArray BooksChecksum()
    {
        // These deletes change the database itself: log lines written before the call are gone
        // afterwards. Approving and withdrawing add log lines and use up ids, so without the
        // deletes the checksums would differ even when the books agree.
        ExecSqlText("delete from jxc_log");
        ExecSqlText("delete from sqlite_sequence");
        return DatabaseChecksum(F_DataModule->ADOConn);
    }
    QString Row(const QString& sql, const QVariantList& params)
    {
        return Text("select " + sql, params);
    }
};

TEST_F(PartyDocumentsTest, ACollectionWithAWriteOffPostsThreeRowsAndItsWithdrawalRemovesExactlyThem)
{
    const QString ys = Posted("YS", "2020-07-01", 100);
    EXPECT_EQ(Row("k_yfje||'/'||k_ljje from jxc_ysyfk where gl_djh=?", {ys}), "100/100");
    EXPECT_DOUBLE_EQ(CustomerBalance(kCustomer), 100);
    EXPECT_EQ(LastLog(), "审核应收款，客户：王五，金额：100");
    // The approval is stamped with today's date, not with the document's 2020-07-01.
    EXPECT_EQ(Row("k_check||'/'||k_checker||'/'||k_chkrq from jxc_ysyfk_dj where gl_djh=?", {ys}),
              "1/admin/" + QDate::currentDate().toString("yyyy-MM-dd"));

    const QString sk = Save("SK", "2020-07-10", 95, 5);
    // A number is the prefix, the document date as yymmdd and a counter, here SK, 200710 and
    // 10001.
    ASSERT_EQ(sk, "SK20071010001");
    const QByteArray saved = BooksChecksum();
    ASSERT_EQ(PostPartyDoc(sk), "");
    // 100 owed less 95 collected leaves 5 on the collection's own row; the write-off row that
    // follows brings it to 0.
    EXPECT_EQ(Row("k_sfje||'/'||k_ljje from jxc_ysyfk where gl_djh=?", {sk}), "95/5");
    EXPECT_EQ(Row("gl_djh||'/'||k_yfje||'/'||k_ljje||'/'||k_djtxt||'/'||k_note||'/'||k_fkfs||'/'||k_djlx from jxc_ysyfk "
                  "where gl_djh2=?",
                  {sk}),
              "YS20071010001/-5/0/增加应收款(抹零)/收款单抹零登记：SK20071010001/应收款/YS");
    EXPECT_DOUBLE_EQ(CustomerBalance(kCustomer), 0);
    // The write-off also enters the stock ledger under the pseudo goods 00000000 with quantity 0,
    // so it changes value but no stock. It shares its number with the write-off row of the party
    // ledger, and gl_djh2 points back to the collection.
    EXPECT_EQ(Row("count(*)||'/'||gl_flag||'/'||g_sn||'/'||ck_sn||'/'||gl_sl||'/'||gl_zje||'/'||gl_lr||'/'||gl_djh2||'/'||"
                  "ghs_name||'/'||u_name||'/'||gl_djh from jxc_goodslist where gl_djh2=?",
                  {sk}),
              "1/xs/00000000/100001/0/-5/-5/SK20071010001/王五/默认员工/YS20071010001");
    EXPECT_EQ(LastLog(), "审核收款，客户：王五，金额：95");
    ExpectSoundBooks();

    ASSERT_EQ(UnpostPartyDoc(sk), "");
    EXPECT_EQ(LastLog(), "取消审核收款，单据号：SK20071010001，客户：王五，金额：95");
    // Both links are searched: gl_djh finds the collection's own row, gl_djh2 the write-off row
    // tied to it.
    EXPECT_EQ(Num("select count(*) from jxc_ysyfk where gl_djh=? or gl_djh2=?", {sk, sk}), 0);
    EXPECT_EQ(Num("select count(*) from jxc_goodslist"), 0);
    EXPECT_DOUBLE_EQ(CustomerBalance(kCustomer), 100);
    // A null in the concatenation would make the whole text null, so 0// proves that approver and
    // date are emptied, not set to null.
    EXPECT_EQ(Row("k_check||'/'||k_checker||'/'||k_chkrq from jxc_ysyfk_dj where gl_djh=?", {sk}), "0//");
    EXPECT_EQ(BooksChecksum(), saved) << "the withdrawal leaves the books as they were";
}

TEST_F(PartyDocumentsTest, WriteOffsOfCollectionsAndPaymentsByTheirSign)
{
    struct TCase {
        const char* debtPrefix;
        double debt;
        const char* prefix;
        double amount, writeOff;
        const char* writeOffRow; // k_yfje of the write-off ledger row, "" for none
        const char* stockRow;    // gl_flag/gl_zje/gl_lr of the pseudo goods' row, "" for none
    };
    // Each debt equals amount plus write-off (200+3, 95+5, 100-2), so the party ends at 0. The
    // ledger row takes the opposite sign, so a write-off of -2 raises the debt by 2.
    const TCase cases[] = {
        {"YF", 203, "FK", 200, 3, "-3", "cj/-3/0"},
        {"YS", 100, "SK", 100, 0, "", ""},
        {"YS", 98, "SK", 100, -2, "2", "xs/2/2"},
        {"YS", 100, "SK", 95, 5, "-5", "xs/-5/-5"},
    };
    for (const TCase& c : cases) {
        for (const char* table : {"jxc_ysyfk", "jxc_ysyfk_dj", "jxc_goodslist"})
            ExecSqlText(QStringLiteral("delete from %1").arg(QLatin1String(table)));
        Posted(c.debtPrefix, "2020-07-01", c.debt);
        const QString no = Posted(c.prefix, "2020-07-10", c.amount, c.writeOff);
        const bool supplier = QLatin1String(c.prefix) == QLatin1String("FK");
        EXPECT_DOUBLE_EQ(supplier ? SupplierBalance(kSupplier) : CustomerBalance(kCustomer), 0) << c.prefix;
        EXPECT_EQ(Text("select coalesce(group_concat(k_yfje),'') from jxc_ysyfk where gl_djh2=?", {no}), c.writeOffRow);
        EXPECT_EQ(Text("select coalesce(group_concat(gl_flag||'/'||gl_zje||'/'||gl_lr),'') from jxc_goodslist "
                       "where gl_djh2=?",
                       {no}),
                  c.stockRow);
        EXPECT_EQ(Num("select count(*) from jxc_ysyfk where gl_djh=?", {no}), 1);
    }
    ExpectSoundBooks();
}

TEST_F(PartyDocumentsTest, ABackDatedRegistrationRewalksTheLaterBalances)
{
    Posted("YS", "2020-07-01", 100);
    Posted("SK", "2020-07-10", 30);
    // The entry of 07-05 slides between the two: 100, then 100+50, then 150-30.
    Posted("YS", "2020-07-05", 50);
    EXPECT_EQ(Balances("kh", kCustomer), "100,150,120");
    EXPECT_DOUBLE_EQ(CustomerBalance(kCustomer), 120);
    const QString negative = Posted("YF", "2020-07-02", -40);
    EXPECT_DOUBLE_EQ(SupplierBalance(kSupplier), -40) << "a negative registration lowers the balance";
    EXPECT_EQ(LastLog(), "审核应付款，供货商：李四，金额：-40");
    const QString fk = Posted("FK", "2020-07-03", 10);
    EXPECT_EQ(LastLog(), "审核应付款，供货商：李四，金额：10") << "the payment logs the registration's words";
    ASSERT_EQ(UnpostPartyDoc(fk), "");
    EXPECT_EQ(LastLog(), "取消审核付款，供货商：李四，金额：10");
    ASSERT_EQ(UnpostPartyDoc(negative), "");
    EXPECT_EQ(LastLog(), "取消审核应付款，供货商：李四，金额：-40");
    EXPECT_DOUBLE_EQ(SupplierBalance(kSupplier), 0);
}

TEST_F(PartyDocumentsTest, TheWriteOffReachesTheStockLedgerWhenTheHandlerOrPartyIsGone)
{
    const QString sk = Save("SK", "2020-07-10", 95, 5);
    // The document now names an operator with no record; the row must still be written, with an
    // empty name.
    ExecSqlText("update jxc_ysyfk_dj set u_sn='999999' where gl_djh=?", {sk});
    ASSERT_EQ(PostPartyDoc(sk), "");
    EXPECT_EQ(Text("select gl_zje||'/'||u_name||'/'||ghs_name from jxc_goodslist where gl_djh2=?", {sk}), "-5//王五");
    const QString fk = Save("FK", "2020-07-10", 10, 1);
    ExecSqlText("delete from jxc_ghsxx where ghs_sn=?", {kSupplier});
    ASSERT_EQ(PostPartyDoc(fk), "");
    EXPECT_EQ(Text("select gl_zje||'/'||ghs_name||'/'||ghs_sn from jxc_goodslist where gl_djh2=?", {fk}),
              "-1//" + kSupplier);
}

TEST_F(PartyDocumentsTest, ApprovalAndWithdrawalOfAStaleListPostAndUndoOnce)
{
    const QString no = Save("SK", "2020-07-10", 95, 5);
    ASSERT_TRUE(ApprovePartyDoc(no));
    EXPECT_FALSE(ApprovePartyDoc(no));
    EXPECT_EQ(prompt->LastText(), "单据" + no + "已经审核记账，不能重复审核！");
    // The collection and its write-off make two rows; a repeated posting would have made four.
    EXPECT_EQ(Num("select count(*) from jxc_ysyfk"), 2);
    EXPECT_EQ(Num("select count(*) from jxc_goodslist"), 1);
    ASSERT_TRUE(WithdrawPartyDoc(no));
    EXPECT_FALSE(WithdrawPartyDoc(no));
    EXPECT_EQ(prompt->LastText(), "单据" + no + "不是已审核的单据，不能取消审核！");
    EXPECT_EQ(Num("select count(*) from jxc_ysyfk"), 0);
    EXPECT_EQ(PostPartyDoc("SK20071099999"), "单据SK20071099999不存在，不能审核！");
    EXPECT_EQ(LastLog(), "取消审核收款，单据号：" + no + "，客户：王五，金额：95");
}

TEST_F(PartyDocumentsTest, SavesDrawNumbersAndOnlyPendingDocumentsChange)
{
    const QString ys = Save("YS", "2020-07-01", 100);
    EXPECT_EQ(ys, "YS20070110001");
    EXPECT_EQ(LastLog(), "增加应收款，客户：王五，金额：100");
    EXPECT_EQ(Save("YF", "2020-07-01", 99.5), "YF20070110001");
    EXPECT_EQ(LastLog(), "增加未审核应付款，供货商：李四，金额：99.5");
    EXPECT_EQ(Save("SK", "2020-07-01", 10, 0.5), "SK20070110001");
    EXPECT_EQ(Text("select k_sfje||'/'||k_mlje||'/'||k_yfje||'/'||k_fkfs||'/'||k_flag||'/'||k_djtxt||'/'||k_type from "
                   "jxc_ysyfk_dj where gl_djh='SK20070110001'"),
              "10/0.5/0//-1/收款/kh");

    TPartyDocDraft change{"YS", ys, "2020-07-03", kCustomer, "100001", 120, 0, "改"};
    ASSERT_EQ(SavePartyDoc(change), "");
    EXPECT_EQ(change.number, ys) << "a changed date keeps the number";
    EXPECT_EQ(Text("select k_rq||'/'||k_yfje||'/'||k_note from jxc_ysyfk_dj where gl_djh=?", {ys}), "2020-07-03/120/改");
    EXPECT_EQ(LastLog(), "修改应收款，客户：王五，金额：120");

    ASSERT_EQ(PostPartyDoc(ys), ""); // another operator approves it meanwhile
    change.amount = 130;
    EXPECT_EQ(SavePartyDoc(change), "该单据已审核，不能修改！");
    EXPECT_EQ(DeletePartyDoc(ys), "该单据已审核，不能删除！");
    // The refused save left the stored amount at 120, not the draft's 130.
    EXPECT_EQ(Num("select k_yfje from jxc_ysyfk_dj where gl_djh=?", {ys}), 120);
    ASSERT_EQ(DeletePartyDoc("SK20070110001"), "");
    EXPECT_EQ(LastLog(), "删除收款，单据号：SK20070110001，客户：王五，金额：10");
    ASSERT_EQ(DeletePartyDoc("YF20070110001"), "");
    EXPECT_EQ(Num("select count(*) from jxc_ysyfk_dj"), 1);
    EXPECT_EQ(LastLog(), "删除收款，单据号：SK20070110001，客户：王五，金额：10") << "a payable's delete logs nothing";
}

TEST_F(PartyDocumentsTest, AnOpeningBalanceCanBeWithdrawnThenChangedOrDeleted)
{
    const QString no = WriteOpeningBalance(TPartyKind::Customer, kCustomer, 250);
    ASSERT_FALSE(no.isEmpty());
    // The opening balance is written already approved, so it can be withdrawn at once and then
    // behaves like a saved receivable.
    ASSERT_EQ(UnpostPartyDoc(no), "");
    EXPECT_DOUBLE_EQ(CustomerBalance(kCustomer), 0);
    TPartyDocDraft change{"YS", no, "2020-07-03", kCustomer, "100001", 200, 0, ""};
    ASSERT_EQ(SavePartyDoc(change), "");
    ASSERT_EQ(PostPartyDoc(no), "");
    EXPECT_DOUBLE_EQ(CustomerBalance(kCustomer), 200);
    ASSERT_EQ(UnpostPartyDoc(no), "");
    EXPECT_EQ(DeletePartyDoc(no), "");
    EXPECT_EQ(Num("select count(*) from jxc_ysyfk_dj"), 0);
}

} // namespace
