/*
 * Covers the entry tab of the receipt window: scanning, picking, deleting and saving lines, and
 * the rules that keep several operators apart. Unsaved lines are stored in jxc_jhsp under the
 * receipt number and the operator's name, so two operators can hold lines under one number until
 * one of them has to move. Several tests play the second operator by inserting rows directly,
 * others by logging in again. Saving is checked for its refusals, its settlement amounts and its
 * renumbering, and the last test limits an operator to the warehouses bound to them.
 */
#include "ReceiptFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/rules/Numbering.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documents/DocumentBook.h"
#include "documentwindow/DocumentQueryTab.h"
#include "kit/BarcodePanel.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/DateEdit.h"
#include "purchasing/PurchaseKinds.h"
#include "purchasing/TF_Cgjh.h"
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLatin1String>
#include <QPushButton>
#include <QTabWidget>

namespace {

QString Today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

TEST_F(TReceiptTest, RepeatedScanRaisesOnlyTheOperatorsOwnLineWithItsAmount)
{
    TF_Cgjh& w = Window();
    const QString number = Number();
    // Another operator already holds a line of the same goods under this number.
    ExecSqlText(QStringLiteral("insert into jxc_jhsp (gl_djh,jh_dj,jh_sl,jh_zje,g_sn,a_name,t_ph) "
                               "values (?,7,5,35,'10010001','clerk','')"),
                {number});
    // The number is drawn without reserving it, so the clash with the clerk's line is noticed when
    // the first own line is written. The line then goes under a new number.
    Scan(QStringLiteral("6901234567892"));
    const QString own = Number();
    EXPECT_NE(own, number) << "the first own line moves away from the other operator's number";
    Scan(QStringLiteral("6901234567892"));
    EXPECT_EQ(OwnLineQty(QStringLiteral("10010001"), own), 2);
    // The amount has to follow the quantity, 2 × 10 = 20. The clerk's line of the same goods keeps
    // its 5 pieces.
    EXPECT_EQ(Num(QStringLiteral("select jh_zje from jxc_jhsp where gl_djh=? and a_name='admin'"), {own}), 20);
    EXPECT_EQ(Num(QStringLiteral("select jh_sl from jxc_jhsp where a_name='clerk'")), 5);
    EXPECT_EQ(w.cxGridView->Query().RecordCount(), 1);
    EXPECT_EQ(Due(), 20);
    // An accepted code clears the field, ready for the next scan. A refused one stays there to be
    // corrected, as the next test shows.
    EXPECT_TRUE(w.RzPanel_Tm->tSptm->text().isEmpty());
}

// Codes are compared as plain text, quotes included: the apostrophe in the first belongs to the
// code, and the last is simply a code that matches no goods.
TEST_F(TReceiptTest, ScannedCodesAreMatchedAsTypedAndUnknownOnesRefused)
{
    Window();
    Scan(QStringLiteral("O'REILLY-1"));
    EXPECT_EQ(OwnLineQty(QStringLiteral("10010003"), Number()), 1);
    Scan(QStringLiteral("10010002")); // a goods code serves as well
    EXPECT_EQ(OwnLineQty(QStringLiteral("10010002"), Number()), 1);
    Scan(QStringLiteral("' or '1'='1"));
    EXPECT_EQ(prompt->LastText(), QStringLiteral("没有找到与该条码匹配的商品，请检查！"));
    EXPECT_EQ(F_Cgjh->RzPanel_Tm->tSptm->text(), QStringLiteral("' or '1'='1"));
    // Two lines from the two codes found; the refused one added nothing.
    EXPECT_EQ(Num(QStringLiteral("select count(*) from jxc_jhsp")), 2);
}

TEST_F(TReceiptTest, SecondOperatorSeesOnlyOwnLinesAndDrawsAFreshNumber)
{
    Window();
    const QString first = Number();
    Scan(QStringLiteral("6901234567892"));
    // The admin's line stays in the database, so the number drawn for the clerk is one that
    // already has a line under it.
    LoginAs(QStringLiteral("clerk"), QStringLiteral("100001"));
    TF_Cgjh& w = Window();
    EXPECT_EQ(Number(), first) << "drawn on the saved headers, the same number at first";
    EXPECT_EQ(w.cxGridView->Query().RecordCount(), 0);
    EXPECT_EQ(Due(), 0);
    Scan(QStringLiteral("6901234567908"));
    EXPECT_NE(Number(), first);
    EXPECT_EQ(w.cxGridView->Query().RecordCount(), 1);
    EXPECT_EQ(Due(), 25) << "the footer counts the operator's own lines only";
    // Back as admin, the window returns to the number holding the admin's own unsaved line, with
    // its 10 due.
    LoginAs(QStringLiteral("admin"), QStringLiteral("100001"));
    Window();
    EXPECT_EQ(Number(), first);
    EXPECT_EQ(Due(), 10);
}

TEST_F(TReceiptTest, DeletingALineDeletesTheOperatorsOwnLineOnly)
{
    TF_Cgjh& w = Window();
    Scan(QStringLiteral("6901234567892"));
    // The same goods under the same number, so that only the operator's name tells the two lines
    // apart when one is deleted.
    ExecSqlText(QStringLiteral("insert into jxc_jhsp (gl_djh,jh_dj,jh_sl,jh_zje,g_sn,a_name,t_ph) "
                               "values (?,7,5,35,'10010001','clerk','')"),
                {Number()});
    prompt->Answer(TAnswer::Yes);
    w.btnDel->click();
    EXPECT_EQ(prompt->LastText(), QStringLiteral("您确定要删除当前选中的商品吗！"));
    EXPECT_EQ(Num(QStringLiteral("select count(*) from jxc_jhsp where a_name='admin'")), 0);
    EXPECT_EQ(Num(QStringLiteral("select count(*) from jxc_jhsp where a_name='clerk'")), 1);
    EXPECT_FALSE(w.btnDel->isVisible());
}

// Each step repairs the fault just reported and makes the next one, which also fixes the order of
// the checks: lines, supplier, handler, warehouse.
TEST_F(TReceiptTest, SaveRefusalsNameWhatIsMissing)
{
    TF_Cgjh& w = Window();
    w.btnOK->click();
    EXPECT_EQ(prompt->LastText(), QStringLiteral("单据中没有业务发生，不能保存！"));
    Scan(QStringLiteral("6901234567892"));
    w.tghs->clear();
    w.btnOK->click();
    EXPECT_EQ(prompt->LastText(), QStringLiteral("请选择供货商！"));
    w.tghs->setText(QStringLiteral("普通供货商"));
    w.comUser->setCurrentIndex(-1);
    w.btnOK->click();
    EXPECT_EQ(prompt->LastText(), QStringLiteral("请选择经办人！"));
    w.comUser->setCurrentIndex(0);
    w.comCk->setCurrentIndex(-1);
    w.btnOK->click();
    EXPECT_EQ(prompt->LastText(), QStringLiteral("请选择仓库！"));
    EXPECT_EQ(Num(QStringLiteral("select count(*) from jxc_jhd")), 0);
}

// Settlement 0 with paid 90 of due 100, saved pending, then approved.
TEST_F(TReceiptTest, SettlementByPaidAmountBalancesByTheSetting)
{
    // Expected amounts for each setting. The goods come to 4 × 10 + 2 × 30 = 100 and 90 is paid,
    // so 10 has to be accounted for. With "1" the goods lines stay at 100, a line of -10 balances
    // them and approval records a discount of 10. With "0" the goods lines themselves come down to
    // 90 and there is no discount.
    struct TCase {
        const char* xsjgts;
        double pseudoLine; // amount of the pseudo-goods line, 0 when none
        double linesTotal; // the goods lines after saving
        double discount; // at approval
        double headerDue;
    };
    for (const TCase& c : {TCase{"1", -10, 100, 10, 100}, TCase{"0", 0, 90, 0, 90}}) {
        Comm::Param_cs_xsjgts = QLatin1String(c.xsjgts);
        // Saving must leave the receipt pending, so that its rows can be read before checkDj
        // approves it.
        Comm::Param_cs_shdj = QStringLiteral("0");
        TF_Cgjh& w = Window();
        PickLine(QStringLiteral("10010001"), 4, 10);
        PickLine(QStringLiteral("10010002"), 2, 30);
        ASSERT_EQ(Due(), 100);
        w.comJsfs->setCurrentIndex(0);
        w.tsfje->SetValue(90);
        // Taken before saving, after which the window moves on to another number.
        const QString number = Number();
        SaveWithYes();
        // Two kinds of goods under both settings: the balancing line is not counted.
        EXPECT_EQ(LastLog(), QStringLiteral("增加未审核进货单") + number + QStringLiteral("，共2种商品"));
        const QVariantList doc{number};
        // A sum over no rows is NULL in SQL; coalesce turns it into the 0 expected when there is
        // no balancing line.
        EXPECT_EQ(
            Num(QStringLiteral("select coalesce(sum(jh_zje),0) from jxc_jhsp where g_sn='00000000' and gl_djh=?"), doc),
            c.pseudoLine);
        EXPECT_EQ(Num(QStringLiteral("select sum(jh_zje) from jxc_jhsp where g_sn<>'00000000' and gl_djh=?"), doc),
                  c.linesTotal);
        EXPECT_EQ(Num(QStringLiteral("select j_yfje from jxc_jhd where gl_djh=?"), doc), c.headerDue);
        EXPECT_EQ(Num(QStringLiteral("select j_sfje from jxc_jhd where gl_djh=?"), doc), 90);
        EXPECT_TRUE(w.checkDj(number));
        // Read after the approval, since the expected discount is the one recorded at that point.
        EXPECT_EQ(Num(QStringLiteral("select j_yhje from jxc_jhd where gl_djh=?"), doc), c.discount) << c.xsjgts;
        EXPECT_EQ(Text(QStringLiteral("select j_status from jxc_jhd where gl_djh=?"), doc), QStringLiteral("1"));
        EXPECT_EQ(SupplierBalance(), 0) << "settlement 0 leaves nothing payable";
    }
    ExpectSoundBooks();
}

TEST_F(TReceiptTest, SaveWithApprovalPostsAndStartsTheNextReceipt)
{
    TF_Cgjh& w = Window();
    PickLine(QStringLiteral("10010001"), 3, 10);
    const QString number = Number();
    w.tnote->setText(QStringLiteral("第一批"));
    SaveWithYes();
    // The first prompt is the question about approval; later messages would hide it from LastText.
    EXPECT_EQ(
        prompt->Shown().value(0).text,
        QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“采购入库查询”中取消审核！"));
    EXPECT_EQ(Text(QStringLiteral("select j_status||'/'||j_note||'/'||j_th||'/'||j_jsfs||'/'||u_sn from jxc_jhd "
                                  "where gl_djh=?"),
                   {number}),
              QStringLiteral("1/第一批/0/1/100001"));
    EXPECT_EQ(StockQty(QStringLiteral("10010001")), 3);
    // A new number, an empty note and an empty grid show that nothing of the saved receipt is
    // carried into the next one.
    EXPECT_NE(Number(), number);
    EXPECT_TRUE(w.tnote->text().isEmpty());
    EXPECT_EQ(w.cxGridView->Query().RecordCount(), 0);
    ExpectSoundBooks();
}

TEST_F(TReceiptTest, SaveUnderATakenNumberMovesTheOperatorsLinesToAFreshOne)
{
    // Without approval on saving, the test is about the number alone.
    Comm::Param_cs_shdj = QStringLiteral("0");
    Window();
    Scan(QStringLiteral("6901234567892"));
    const QString number = Number();
    // Meanwhile another operator saved a receipt under the same number.
    ExecSqlText(QStringLiteral("insert into jxc_jhd (gl_djh,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,j_note,a_name,"
                               "j_status,j_checker,j_chkrq,j_yhje,j_th,j_jsfs) "
                               "values (?,'100001','100001',?,0,0,'100001','','clerk',0,'','',0,0,1)"),
                {number, Today()});
    SaveWithYes();
    // Found by operator, because the number it was saved under is not known beforehand.
    const QString saved = Text(QStringLiteral("select gl_djh from jxc_jhd where a_name='admin'"));
    EXPECT_NE(saved, number);
    EXPECT_EQ(OwnLineQty(QStringLiteral("10010001"), saved), 1);
    // The line was moved, not copied: had it stayed, it would belong to the other operator's
    // receipt.
    EXPECT_EQ(Num(QStringLiteral("select count(*) from jxc_jhsp where gl_djh=?"), {number}), 0);
}

} // namespace

namespace {

TEST_F(TReceiptTest, WarehouseBindingKeepsTheOperatorToTheirWarehouses)
{
    AddWarehouse(QStringLiteral("100002"), QStringLiteral("二号仓库"));
    // Binds the second warehouse to operator 100009. The numbers are kept as a list with a comma
    // after each entry.
    ExecSqlText(QStringLiteral("update jxc_ckxx set ck_asn='100009,' where ck_sn='100002'"));
    // Both receipts are written before the binding is switched on, so each warehouse has one when
    // the limited operator looks.
    const QString elsewhere = Receipt({Today(), QStringLiteral("100001"), {}, {{QStringLiteral("10010001"), 1, 10}}});
    TDoc bound{Today(), QStringLiteral("100002")};
    bound.lines = {{QStringLiteral("10010002"), 1, 25}};
    const QString own = Receipt(bound);
    Comm::Param_cs_cgyh = QStringLiteral("1");
    Comm::OperatorSn = QStringLiteral("100009");
    LoginAs(QStringLiteral("clerk"), QStringLiteral("100009"));
    TF_Cgjh& w = Window();
    ASSERT_EQ(w.comCk->count(), 1);
    EXPECT_EQ(w.comCk->currentText(), QStringLiteral("二号仓库"));
    w.cxPage->setCurrentIndex(2);
    // The widest range rules out the date as the reason why a receipt is not listed; the warehouse
    // alone decides.
    w.queryTab->SetRange(QDate(2000, 1, 1), QDate(9999, 12, 31));
    TQuery& list = w.queryTab->cxGrid1View->Query();
    ASSERT_EQ(list.RecordCount(), 1);
    EXPECT_EQ(list.FieldByName(QStringLiteral("djh")).AsString(), own);
    EXPECT_NE(own, elsewhere);
}

} // namespace
