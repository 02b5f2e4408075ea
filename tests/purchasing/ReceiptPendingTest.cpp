/*
 * Works the receipt window's pending and query tabs as an operator would and checks the outcome in
 * the tables as well as on screen. A test usually writes its receipts with Pending, opens the list
 * with PendingTab, and queues answers on prompt or modal before the click that needs them. In
 * jxc_jhd a j_status of 0 marks a pending receipt and 1 an approved one.
 */
#include "ReceiptFixture.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/postings/Postings.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documentwindow/DocumentPendingTab.h"
#include "documentwindow/DocumentQueryTab.h"
#include "documentwindow/PartyPanel.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"
#include "report/TF_PrinSele.h"
#include "purchasing/TF_Cgjh.h"
#include "purchasing/TF_Cgjh_Add.h"
#include "purchasing/TF_Cgjh_Check.h"
#include "purchasing/TF_Cgjh_Sele.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLatin1Char>
#include <QLatin1String>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

QString Today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

class TReceiptPendingTest : public TReceiptTest {
protected:
    // A pending receipt of two lines (4 × 10 and 2 × 30), due 100, paid as given.
    QString Pending(double paid, int settle)
    {
        TDoc doc{Today()};
        doc.lines = {{QStringLiteral("10010001"), 4, 10}, {QStringLiteral("10010002"), 2, 30}};
        doc.paid = paid;
        // With 0 a shortfall is given as a discount, with 1 it stays owed to the supplier.
        doc.settle = settle;
        return WriteReceipt(doc);
    }
    // Call this after writing the receipts the list should show. Page 1 of cxPage holds the
    // pending list, page 2 the query tab.
    TDocumentPendingTab& PendingTab()
    {
        TF_Cgjh& w = Window();
        w.cxPage->setCurrentIndex(1);
        return *w.pendingTab;
    }
};

TEST_F(TReceiptPendingTest, ApprovalDialogSettlesByTheChosenMode)
{
    struct TCase {
        int settle;
        const char* xsjgts;
        double due, discount, pseudoLine, payable;
    };
    // Each case pays 80 of 100. Mode 1 keeps the due at 100 and leaves 20 payable. Mode 0 gives up
    // the 20: with xsjgts 1 as a discount of 20 plus a line of -20 under goods 00000000, with
    // xsjgts 0 by lowering the due itself to 80.
    for (const TCase& c : {TCase{1, "1", 100, 0, 0, 20}, TCase{0, "1", 100, 20, -20, 0}, TCase{0, "0", 80, 0, 0, 0}}) {
        Comm::Param_cs_xsjgts = QLatin1String(c.xsjgts);
        const QString number = Pending(100, 1);
        TDocumentPendingTab& tab = PendingTab();
        // ApproveOne takes no number and works on the list's current row, so the test stops here
        // if the receipt cannot be found.
        ASSERT_TRUE(tab.List().Locate(QStringLiteral("gl_djh"), {number}));
        modal->Once(QStringLiteral("TF_Cgjh_Check"), [&c](QDialog& d) {
            auto& check = static_cast<TF_Cgjh_Check&>(d);
            EXPECT_EQ(check.sh_yfje->text(), QStringLiteral("100"));
            check.tsfje->SetValue(80);
            // The receipt was written with settlement 1, so in the mode 0 cases the choice made
            // here has to win over the stored one.
            check.comJsfs->setCurrentIndex(c.settle);
            check.btnOK->click();
            return d.result();
        });
        tab.ApproveOne();
        const QVariantList doc{number};
        EXPECT_EQ(Text(QStringLiteral("select j_status||'/'||j_checker from jxc_jhd where gl_djh=?"), doc),
                  QStringLiteral("1/admin"));
        EXPECT_EQ(Num(QStringLiteral("select j_yfje from jxc_jhd where gl_djh=?"), doc), c.due);
        EXPECT_EQ(Num(QStringLiteral("select j_sfje from jxc_jhd where gl_djh=?"), doc), 80);
        EXPECT_EQ(Num(QStringLiteral("select j_yhje from jxc_jhd where gl_djh=?"), doc), c.discount);
        // Without a pseudo line the sum is null; coalesce turns it into the 0 that the first and
        // third cases expect.
        EXPECT_EQ(
            Num(QStringLiteral("select coalesce(sum(jh_zje),0) from jxc_jhsp where gl_djh=? and g_sn='00000000'"), doc),
            c.pseudoLine);
        EXPECT_EQ(Num(QStringLiteral("select k_ljje from jxc_ysyfk where gl_djh=?"), doc), c.payable)
            << "settlement " << c.settle << " xsjgts " << c.xsjgts;
        ExecSqlText(QStringLiteral("delete from jxc_ysyfk")); // each case's payable stands alone
    }
}

TEST_F(TReceiptPendingTest, DeletingTheLastLineOfAPendingReceiptDeletesItsHeader)
{
    const QString number = Pending(100, 1);
    TDocumentPendingTab& tab = PendingTab();
    // One answer for each of the two DeleteLine calls below.
    prompt->Answer({TAnswer::Yes, TAnswer::Yes});
    tab.DeleteLine();
    // The line of 4 × 10 has gone, which leaves 2 × 30 = 60.
    EXPECT_EQ(Num(QStringLiteral("select j_yfje from jxc_jhd where gl_djh=?"), {number}), 60)
        << "the due follows the lines";
    tab.DeleteLine();
    EXPECT_EQ(Num(QStringLiteral("select count(*) from jxc_jhd where gl_djh=?"), {number}), 0);
    EXPECT_EQ(tab.List().RecordCount(), 0);
    EXPECT_FALSE(tab.btnModiLine->isEnabled());
}

TEST_F(TReceiptPendingTest, DeletingAPendingReceiptLogsIt)
{
    const QString number = Pending(100, 1);
    TDocumentPendingTab& tab = PendingTab();
    prompt->Answer(TAnswer::Yes);
    tab.btnDelete->click();
    EXPECT_EQ(prompt->LastText(), QStringLiteral("您确定要删除“待审核”单据吗！"));
    EXPECT_EQ(Num(QStringLiteral("select count(*) from jxc_jhsp where gl_djh=?"), {number}), 0);
    // The log entry ends with the receipt number, so the deletion can be traced once the lines are
    // gone.
    EXPECT_EQ(LastLog(), QStringLiteral("删除采购进货单：") + number);
}

TEST_F(TReceiptPendingTest, EditingAPendingLineTakesItOverAndRewritesTheAmounts)
{
    const QString number = Pending(100, 1);
    // Handing the lines to another operator first means the admin found below can only come from
    // the edit.
    ExecSqlText(QStringLiteral("update jxc_jhsp set a_name='clerk'"));
    TDocumentPendingTab& tab = PendingTab();
    modal->Once(QStringLiteral("TF_Cgjh_Sele"), [](QDialog& d) {
        auto& line = static_cast<TF_Cgjh_Sele&>(d);
        EXPECT_EQ(line.tsl->Value(), 4);
        line.tsl->SetValue(5);
        line.btnOK->click();
        return d.result();
    });
    tab.btnModiLine->click();
    EXPECT_EQ(Text(QStringLiteral("select a_name||'/'||jh_zje from jxc_jhsp where g_sn='10010001'")),
              QStringLiteral("admin/50"));
    // The edited line is now 5 × 10 = 50 and the other stays at 60, so the due is 110. The receipt
    // was paid in full, and the paid amount follows the due.
    EXPECT_EQ(Num(QStringLiteral("select j_yfje from jxc_jhd where gl_djh=?"), {number}), 110);
    EXPECT_EQ(Num(QStringLiteral("select j_sfje from jxc_jhd where gl_djh=?"), {number}), 110);
}

TEST_F(TReceiptPendingTest, ApproveAllPostsTheListedReceipts)
{
    Pending(100, 1);
    Pending(100, 1);
    TDocumentPendingTab& tab = PendingTab();
    // A single Yes is given for the whole batch, not one for each receipt.
    prompt->Answer(TAnswer::Yes);
    tab.btnCheckAll->click();
    EXPECT_EQ(Num(QStringLiteral("select count(*) from jxc_jhd where j_status=1")), 2);
    // Each of the two receipts brings in 4.
    EXPECT_EQ(StockQty(QStringLiteral("10010001")), 8);
    EXPECT_EQ(tab.List().RecordCount(), 0);
    ExpectSoundBooks();
}

TEST_F(TReceiptPendingTest, WithdrawalAndWholeReturnOnlyInTheDocumentView)
{
    const QString number = Receipt({Today(), QStringLiteral("100001"), {}, {{QStringLiteral("10010001"), 4, 10}}});
    TF_Cgjh& w = Window();
    w.cxPage->setCurrentIndex(2);
    TDocumentQueryTab& tab = *w.queryTab;
    tab.ShowView(TQueryView::Summary);
    tab.btnWithdraw->click();
    tab.btnReturn->click();
    // The whole list of messages is compared, so this also shows that neither click went on to ask
    // a question.
    EXPECT_EQ(prompt->Texts(), QStringList({"批量取消只能在单据表进行！", "整单退货只能在单据表进行！"}));
    tab.ShowView(TQueryView::Documents);
    ASSERT_EQ(F_Cgjh->queryTab->cxGrid1View->Query().RecordCount(), 1);
    prompt->Answer(TAnswer::Yes);
    tab.btnWithdraw->click();
    // Withdrawing does not delete the receipt but returns it to pending: the status drops to 0,
    // the query view no longer lists it, and the 4 pieces leave the stock.
    EXPECT_EQ(Text(QStringLiteral("select j_status from jxc_jhd where gl_djh=?"), {number}), QStringLiteral("0"));
    EXPECT_EQ(tab.cxGrid1View->Query().RecordCount(), 0);
    EXPECT_EQ(StockQty(QStringLiteral("10010001")), 0);
    ExpectSoundBooks();
}

TEST_F(TReceiptPendingTest, WithoutCostPriceThePricesHideAndTheNoPriceReportPrints)
{
    AppPaths::PopulateHome(); // the shipped report templates
    // Set before the window is activated, so that the columns and buttons checked below can take
    // it into account.
    Comm::ShowCostPrice = false;
    Comm::Template_cgjh = QStringLiteral("cgjh2.fr3");
    Pending(100, 1);
    TDocumentPendingTab& tab = PendingTab();
    TF_Cgjh& w = *F_Cgjh;
    for (TDataGrid* g : {w.cxGridView, tab.cxGrid3View})
        EXPECT_FALSE(g->ColumnVisible(QStringLiteral("jh_dj")) || g->ColumnVisible(QStringLiteral("jh_zje")));
    EXPECT_FALSE(tab.cxGrid2View->ColumnVisible(QStringLiteral("j_yfje")));
    EXPECT_FALSE(w.queryTab->btnPrint->isEnabled());
    // isHidden asks for the label's own state; a test for not visible would also pass whenever the
    // window itself is not shown.
    EXPECT_TRUE(w.dueLabel->isHidden() && w.paidLabel->isHidden()) << "no label without its amount";
    QString title;
    modal->Once(QStringLiteral("TReportPreview"), [&title](QDialog& d) {
        title = d.windowTitle();
        return QDialog::Rejected;
    });
    tab.btnView->click();
    EXPECT_EQ(title, QStringLiteral("打印预览 - cgjh2"));
    // The log entry is expected even though the preview was closed with Rejected.
    EXPECT_EQ(LastLog(), QStringLiteral("打印采购进货单"));
    EXPECT_FALSE(tab.btnPrint->isEnabled()) << "the pending list form prints the amounts";
    TF_Cgjh_Add& picker = FormInstance(F_Cgjh_Add);
    ActivateForm(picker);
    EXPECT_FALSE(picker.cxGridView->ColumnVisible(QStringLiteral("g_jj")));
    EXPECT_FALSE(picker.cxGridGoods2View->ColumnVisible(QStringLiteral("g_jj"))) << "nor on the class tab";
    // The format chooser offers the priced form only with the right, even when clicked.
    Comm::Param_cs_cs011 = QStringLiteral("1");
    // Starts as true, so the check below fails if the chooser never opens.
    bool fullOffered = true;
    modal->Once(QStringLiteral("TF_PrinSele"), [&fullOffered](QDialog& d) {
        auto& chooser = static_cast<TF_PrinSele&>(d);
        fullOffered = chooser.rPrin1->isEnabled();
        // Qt ignores click on a disabled button, so the choice stays on the form without prices.
        chooser.rPrin1->click();
        return QDialog::Accepted;
    });
    modal->Once(QStringLiteral("TReportPreview"), [&title](QDialog& d) {
        title = d.windowTitle();
        return QDialog::Rejected;
    });
    tab.btnView->click();
    EXPECT_FALSE(fullOffered);
    EXPECT_EQ(title, QStringLiteral("打印预览 - cgjh2"));
}

} // namespace

namespace {

// Paid 90 of 100: settled by the amount paid the 10 is a discount, on account it is owed.
TEST_F(TReceiptPendingTest, ThePendingListShowsTheRemainderAsTheSettlementWillBookIt)
{
    Pending(90, 0);
    Pending(90, 1);
    TDocumentPendingTab& tab = PendingTab();
    TQuery& list = tab.List();
    ASSERT_EQ(list.RecordCount(), 2);
    QStringList shown;
    for (list.First(); !list.Eof(); list.Next())
        shown << list.FieldByName(QStringLiteral("yhje")).AsString() + QLatin1Char('/')
                + list.FieldByName(QStringLiteral("wfje")).AsString();
    // Each entry reads discount/owed, and the rows are expected in the order the receipts were
    // written.
    EXPECT_EQ(shown, QStringList({QStringLiteral("10/0"), QStringLiteral("0/10")}));
}

TEST_F(TReceiptPendingTest, AReceiptApprovedMeanwhileIsNotDeletedAsPending)
{
    const QString number = Pending(100, 1);
    TDocumentPendingTab& tab = PendingTab();
    // The approval comes after the tab has loaded, so the list still shows the receipt as pending.
    // The delete must go by the stored status, not by the row on screen; otherwise goods already
    // in stock would lose their receipt.
    ASSERT_TRUE(ApprovePurchaseReceipt(number)); // another operator approves it meanwhile
    prompt->Answer(TAnswer::Yes);
    tab.btnDelete->click();
    EXPECT_EQ(Num(QStringLiteral("select count(*) from jxc_jhsp where gl_djh=?"), {number}), 2);
    EXPECT_EQ(Text(QStringLiteral("select j_status from jxc_jhd where gl_djh=?"), {number}), QStringLiteral("1"));
    ExpectSoundBooks();
}

} // namespace

namespace {

TEST_F(TReceiptPendingTest, SupplierFinderNarrowsTheSearchAndTheAllWordsWidenIt)
{
    AddSupplier(QStringLiteral("100002"), QStringLiteral("五金供货商"));
    Pending(100, 1);
    TDoc other{Today(), QStringLiteral("100001"), QStringLiteral("100002")};
    other.lines = {{QStringLiteral("10010003"), 1, 8}};
    // This receipt is the only one from supplier 100002, so a search narrowed to that supplier
    // must leave just this number.
    const QString hardware = WriteReceipt(other);
    TDocumentPendingTab& tab = PendingTab();
    ASSERT_EQ(tab.List().RecordCount(), 2);
    // A Qt child counts as visible only while its parents are shown, so the finder's isVisible
    // checks need the window on screen. It is hidden again at the end.
    F_Cgjh->show();
    TPartyFinder& finder = *F_Cgjh->RzPanel_Ghs2;
    tab.tGhsName->setText(QStringLiteral("WJ"));
    emit tab.tGhsName->textEdited(tab.tGhsName->text());
    EXPECT_TRUE(finder.isVisible());
    EXPECT_EQ(finder.grid->Query().RecordCount(), 0) << "nothing matches WJ";
    // The initials WJ found nothing, while the characters themselves find the one supplier.
    tab.tGhsName->setText(QStringLiteral("五金"));
    emit tab.tGhsName->textEdited(tab.tGhsName->text());
    ASSERT_EQ(finder.grid->Query().RecordCount(), 1);
    // F5 in the grid takes the current supplier: the finder closes, the full name replaces the
    // part typed, and the list drops from two receipts to one.
    PressKey(finder.grid, Qt::Key_F5);
    EXPECT_FALSE(finder.isVisible());
    EXPECT_EQ(tab.tGhsName->text(), QStringLiteral("五金供货商"));
    ASSERT_EQ(tab.List().RecordCount(), 1);
    EXPECT_EQ(tab.CurrentNumber(), hardware);
    // The finder is opened again with the tab's search as its callback. Ticking the box must put
    // the words for all suppliers in the field and run that search, which brings both receipts
    // back.
    finder.ShowFor(
        tab.tGhsName, [&tab] { tab.Search(); }, false);
    finder.chkGhsAll->click();
    EXPECT_EQ(tab.tGhsName->text(), QStringLiteral("全部供货商"));
    EXPECT_EQ(tab.List().RecordCount(), 2);
    F_Cgjh->hide();
}

} // namespace
