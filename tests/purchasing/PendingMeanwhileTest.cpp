/*
 * Covers what happens to a pending receipt when it is approved behind the back of the operator
 * looking at it. The fixture writes a pending receipt and selects it on the pending tab; the tests
 * then approve it by a direct call, so the tab still shows the old state when an action is started
 * on it. The action must be refused with a message, and lines and ledger must still agree. A
 * further test damages approved lines on purpose to show that the ledger check used here notices
 * it.
 */
#include "ReceiptFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/tools/LedgerCheck.h"
#include "datalayer/postings/Postings.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include "documents/DocumentBook.h"
#include "documentwindow/DocumentHeaderDialog.h"
#include "documentwindow/DocumentLineDialog.h"
#include "documentwindow/DocumentPendingTab.h"
#include "documentwindow/DocumentPicker.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/DateEdit.h"
#include "purchasing/TF_Cgjh.h"
#include <QDate>
#include <QPushButton>
#include <QTabWidget>
#include <functional>

namespace {

QString Today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

class TPendingMeanwhileTest : public TReceiptTest {
protected:
    // A pending receipt of 4 × 10 and 2 × 30 listed on the pending tab.
    QString PendingOnTheTab()
    {
        const QString number = WriteReceipt(
            {Today(), QStringLiteral("100001"), {}, {{QStringLiteral("10010001"), 4, 10}, {QStringLiteral("10010002"), 2, 30}}});
        TF_Cgjh& w = Window();
        // Index 1 is the pending tab. The receipt is located in its list before setShspList runs,
        // so the tab's current receipt is the new one by then.
        w.cxPage->setCurrentIndex(1);
        EXPECT_TRUE(w.pendingTab->List().Locate(QStringLiteral("gl_djh"), {number}));
        w.pendingTab->setShspList();
        return number;
    }
    // Gives goods/quantity of each line in id order, so a changed, added or missing line shows up
    // in a single comparison.
    QString LinesOf(const QString& number)
    {
        return Text(QStringLiteral("select group_concat(g_sn||'/'||jh_sl,';') from (select * from jxc_jhsp "
                                   "where gl_djh=? order by id)"),
                    {number});
    }
};

// Another operator approves the receipt while it is on this operator's
// pending tab: changing, deleting or adding a line and deleting the receipt
// are refused, and the approved receipt keeps the lines it was posted with.
TEST_F(TPendingMeanwhileTest, LineWritesRefuseAReceiptApprovedMeanwhile)
{
    // Each action queues its dialog scripts or its answer before the click, because the click
    // returns only after the dialogs and prompts are done.
    const std::pair<const char*, std::function<void(TDocumentPendingTab&)>> cases[] = {
        {"修改商品",
         [this](TDocumentPendingTab& tab) {
             modal->Once(QStringLiteral("TF_Cgjh_Sele"), [](QDialog& d) {
                 auto& line = static_cast<TDocumentLineDialog&>(d);
                 // 40 instead of 4: had the change been written, LinesOf would show 10010001/40.
                 TypeKeys(line.tsl, QStringLiteral("40"));
                 PressKey(line.tsl, Qt::Key_F5);
                 return d.result();
             });
             tab.btnModiLine->click();
         }},
        {"删除商品",
         [this](TDocumentPendingTab& tab) {
             prompt->Answer(TAnswer::Yes);
             tab.btnDelLine->click();
         }},
        {"删除单据",
         [this](TDocumentPendingTab& tab) {
             prompt->Answer(TAnswer::Yes);
             tab.btnDelete->click();
             // Zero takes in the receipts of the earlier rounds too, as each of them was approved
             // in its round.
             EXPECT_EQ(tab.List().RecordCount(), 0) << "the list holds pending receipts only";
         }},
        {"新增商品",
         [this](TDocumentPendingTab& tab) {
             modal->Once(QStringLiteral("TF_Cgjh_Sele"), [](QDialog& d) {
                 PressKey(&d, Qt::Key_F5);
                 return d.result();
             });
             modal->Once(QStringLiteral("TF_Cgjh_Add"), [](QDialog& d) {
                 auto& picker = static_cast<TDocumentPicker&>(d);
                 // 10010003 is not on the receipt, so a line wrongly added would appear as a third
                 // one.
                 picker.Goods().Locate(QStringLiteral("g_sn"), {QStringLiteral("10010003")});
                 picker.btnSele->click();
                 picker.btnOK->click();
                 return d.result();
             });
             tab.btnAddLine->click();
         }},
    };
    for (const auto& [action, act] : cases) {
        const QString number = PendingOnTheTab();
        // Approval goes straight to the data layer and not through the tab, which leaves the tab's
        // list out of date, as it would be after another operator's approval.
        ASSERT_TRUE(ApprovePurchaseReceipt(number)) << action;
        act(*F_Cgjh->pendingTab);
        EXPECT_EQ(prompt->LastText(), kApprovedMeanwhile) << action;
        EXPECT_EQ(LinesOf(number), QStringLiteral("10010001/4;10010002/2")) << action;
        // A refused action must not leave staged rows behind either.
        EXPECT_EQ(Num(QStringLiteral("select count(*) from jxc_tempspxf")), 0) << action;
        EXPECT_TRUE(CheckLedgerInvariants().isEmpty()) << action;
    }
}

// The checker finds an approved receipt whose lines differ from its ledger rows.
TEST_F(TPendingMeanwhileTest, TheCheckerComparesApprovedLinesWithTheLedger)
{
    const QString number = Receipt({Today(), QStringLiteral("100001"), {}, {{QStringLiteral("10010001"), 4, 10}}});
    // Four kinds of damage, one per round: quantity alone, amount alone (41 against 4 × 10 = 40),
    // a line too many and a line missing. Each has to be noticed by itself.
    for (const char* fault : {"update jxc_jhsp set jh_sl=40", "update jxc_jhsp set jh_zje=41",
                              "insert into jxc_jhsp (gl_djh,g_sn,jh_sl,jh_dj,jh_zje) select gl_djh,'10010002',1,1,1 "
                              "from jxc_jhd",
                              "delete from jxc_jhsp"}) {
        // Checksum of the database before the damage; the comparison after the block proves that
        // the rollback restored everything and the next fault starts from sound data.
        const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
        {
            // The check has to run inside this block, while the damage is still in place. The end
            // of the scope takes it back.
            TTransaction undone; // rolled back at its end
            ExecSqlText(QLatin1String(fault));
            EXPECT_FALSE(CheckLedgerInvariants().isEmpty()) << fault;
        }
        EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
    }
    EXPECT_EQ(LinesOf(number), QStringLiteral("10010001/4"));
}

// The header change of a pending receipt keeps the operator's unsaved entry
// lines under the entry's number; one approved meanwhile says why nothing changed.
TEST_F(TPendingMeanwhileTest, HeaderChangeKeepsTheEntryLinesAndExplainsARefusal)
{
    const QString number = PendingOnTheTab();
    TF_Cgjh& w = *F_Cgjh;
    // Leaves an unsaved line in the entry tab, which the header change of the other, pending
    // receipt must not disturb.
    Scan(QStringLiteral("6901234567892"));
    const QDate earlier = QDate::currentDate().addDays(-3);
    modal->Once(QStringLiteral("TF_ModiDateJh"), [earlier](QDialog& d) {
        auto& dialog = static_cast<TDocumentHeaderDialog&>(d);
        dialog.dateCg->setDate(earlier);
        // Setting the date from code does not move the focus, so the signal for leaving the field
        // is sent by hand before OK is pressed.
        emit dialog.dateCg->Exited();
        dialog.btnOK->click();
        return d.result();
    });
    w.pendingTab->btn_Date->click();
    // The new date gives the receipt a new number, so no header remains under the old one.
    EXPECT_EQ(Num(QStringLiteral("select count(*) from jxc_jhd where gl_djh=?"), {number}), 0) << "renumbered";
    EXPECT_EQ(Text(QStringLiteral("select group_concat(g_sn) from jxc_jhsp where gl_djh=? and a_name='admin'"),
                   {w.DocNo()}),
              QStringLiteral("10010001"));

    // The receipt has been renumbered, so the second half must use the number the tab holds now.
    const QString moved = w.pendingTab->CurrentNumber();
    modal->Once(QStringLiteral("TF_ModiDateJh"), [moved](QDialog& d) {
        auto& dialog = static_cast<TDocumentHeaderDialog&>(d);
        // Approving inside the script places the approval between the opening of the dialog and
        // its OK, the moment at which the write itself must notice it.
        EXPECT_TRUE(ApprovePurchaseReceipt(moved));
        dialog.btnOK->click();
        return d.result();
    });
    w.pendingTab->btn_Date->click();
    EXPECT_EQ(prompt->LastText(), QStringLiteral("单据“") + moved + QStringLiteral("”已经审核或已被删除，不能再修改！"));
    EXPECT_TRUE(w.pendingTab->CurrentNumber().isEmpty());
    // The scanned line is still unsaved, so the answer is queued before the window is closed.
    prompt->Answer(TAnswer::No);
    w.reject();
}

} // namespace
