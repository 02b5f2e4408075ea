/*
 * Drives the four party-document windows (YS, YF, SK, FK) as an operator would and checks the
 * prompts, the database rows, the balances and the printed text that result. A document is saved
 * as a row of jxc_ysyfk_dj with k_check 0. Approval sets k_check to 1, adds a row to jxc_ysyfk and
 * moves the party's balance, and withdrawal undoes this. Dialogs run inside the click that opens
 * them, so a handler or an answer has to be queued on modal or prompt before that click. The list
 * shows only documents within its date range, which is why most documents here are dated today.
 */
#include "AccountsFixture.h"
#include "ShotDir.h"
#include "accounts/PartyDocDialog.h"
#include "accounts/TF_Yfkdj.h"
#include "accounts/TF_Yfkfk.h"
#include "accounts/TF_Yskdj.h"
#include "accounts/TF_Ysksk.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/rules/NumberFormats.h"
#include "datalayer/rules/Numbering.h"
#include "datalayer/postings/PartyDocuments.h"
#include "datalayer/masterdata/PartyRecords.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/DateEdit.h"
#include "kit/DateRangeBar.h"
#include "kit/Screenshot.h"
#include "querywindow/PartyPickerPanel.h"
#include "sheet/XlsxReader.h"
#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace {

// The date text Save takes. A document of this date falls in the range a window opens with, so it
// is listed without touching the date bar.
QString Today() { return QDate::currentDate().toString("yyyy-MM-dd"); }

using TOpen = std::function<TPartyDocWindow&()>;

// Finds a button by its object name. An unknown name gives null, and the callers use the result at
// once, so the name must match exactly.
QPushButton* Btn(QWidget& w, const char* name) { return w.findChild<QPushButton*>(QLatin1String(name)); }

class PartyDocWindowsTest : public TAccountsFixture {
protected:
    // Hands back a function rather than a window, so nothing opens until the caller invokes it.
    // The declared return type turns each concrete window into the common TPartyDocWindow, which
    // lets one loop run over all four kinds.
    TOpen Opener(const QString& prefix)
    {
        if (prefix == "YS")
            return [this]() -> TPartyDocWindow& { return Open(F_Yskdj); };
        if (prefix == "YF")
            return [this]() -> TPartyDocWindow& { return Open(F_Yfkdj); };
        if (prefix == "SK")
            return [this]() -> TPartyDocWindow& { return Open(F_Ysksk); };
        // FK lands here, and so does any prefix not matched above; a mistyped prefix opens this
        // window instead of failing.
        return [this]() -> TPartyDocWindow& { return Open(F_Yfkfk); };
    }
    // The right-button menu's approval item on the current row.
    void MenuCheck(TPartyDocWindow& w)
    {
        // Emitting the grid's signal runs the window's own preparation of the menu without a real
        // mouse click. The popup is then hidden and its action triggered directly.
        emit w.grid->ContextMenuRequested(w.mapToGlobal(QPoint(10, 10)));
        w.popup->hide();
        // A failed assertion returns from this helper only; the calling test goes on to its next
        // line.
        ASSERT_TRUE(w.btnRCheck->isEnabled());
        w.btnRCheck->trigger();
    }
};

// A clerk enters each kind of document as an operator would: picks the party
// by typing its name, is refused an amount of 0, types amount, write-off and
// note and presses F5, approves it from the right-button menu, prints it and
// withdraws it again.
TEST_F(PartyDocWindowsTest, EachKindIsEnteredApprovedPrintedAndWithdrawnThroughItsWindow)
{
    struct TCase {
        const char* prefix;
        const char* dialog;
        const char* party;
        const char* amount;
        const char* writeOff; // "" for registrations
        const char* zero;
        const char* noParty;
        // The party's balance after approval, starting from 0. Registrations raise it by the
        // amount; collections and payments lower it by amount plus write-off, so SK gives -(95 +
        // 5) = -100 and FK -(200 + 3) = -203.
        double balance;
        const char* approveQuestion;
        const char* withdrawQuestion;
        const char* amountText; // as the print shows it
    };
    const TCase cases[] = {
        {"YS", "TF_Yskdj_Sele", "王五", "100", "", "应收款不能为0！", "请选择客户！", 100, "您确定要审核该应收款信息吗！",
         "您确定要取消审核该应收款信息吗！", "本次欠款金额：100.00"},
        {"YF", "TF_Yfkdj_Sele", "李四", "203", "", "应付款不能为0！", "请选择供货商！", 203, "您确定要审核该应付款信息吗！",
         "您确定要取消审核该应付款信息吗！", "本次欠款金额：203.00"},
        {"SK", "TF_Ysksk_Sele", "王五", "95", "5", "收款不能为0！", "请选择客户！", -100, "您确定要审核该收款信息吗！",
         "您确定要取消审核该收款信息吗！", "收款金额：95.00"},
        {"FK", "TF_Yfkfk_Sele", "李四", "200", "3", "付款不能为0！", "请选择供货商！", -203, "您确定要审核该付款信息吗！",
         "您确定要取消审核该付款信息吗！", "付款金额：200.00"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.prefix);
        // Prompts and previews pile up across passes, and the checks below count exactly 1 and
        // then 2 previews for each kind.
        prompt->Clear();
        previews.clear();
        TPartyDocWindow& w = Opener(c.prefix)();
        w.show();
        // With no party picked the button only brings up the refusal, so no dialog handler is
        // queued yet.
        Btn(w, "btn_Add")->click();
        EXPECT_EQ(prompt->LastText(), c.noParty);
        // Only the first character is typed, such as 王; the full name in the edit afterwards shows
        // that it came from the picker.
        PickParty(w, QString::fromUtf8(c.party).left(1));
        EXPECT_EQ(w.tGhsName->text(), c.party);
        EXPECT_FALSE(w.partyPanel->isVisible());

        modal->Once(c.dialog, [&](QDialog& d) {
            auto& dialog = static_cast<TPartyDocDialog&>(d);
            EXPECT_EQ(dialog.partyName->text(), c.party);
            EXPECT_EQ(dialog.gldjh->text(), GetNewDocNo("jxc_ysyfk", "gl_djh", c.prefix));
            PressKey(dialog.tgsj, Qt::Key_F5);
            EXPECT_EQ(prompt->LastText(), c.zero);
            // Result 0 is QDialog::Rejected, also the value before a dialog has ended, so this
            // fails only for a dialog that was closed with another result.
            EXPECT_TRUE(dialog.isVisible() || dialog.result() == 0) << "the dialog stays open";
            dialog.tgsj->clear();
            Type(dialog.tgsj, c.amount);
            // tmlje is null in a dialog that has no write-off edit, so the pointer is tested
            // before use.
            if (dialog.tmlje) {
                dialog.tmlje->clear();
                Type(dialog.tmlje, c.writeOff);
            }
            Type(dialog.tnote, "月结");
            PressKey(dialog.tnote, Qt::Key_F5);
            return d.result();
        });
        Btn(w, "btn_Add")->click();
        // The dialog made the number itself, so it is read back from the table. Each pass empties
        // the table at its end, which leaves just this one document to find.
        const QString no = Text("select max(gl_djh) from jxc_ysyfk_dj where k_djlx=?", {QString(c.prefix)});
        ASSERT_FALSE(no.isEmpty());
        // Adding k_yfje and k_sfje lets one query serve registrations and settlements alike. YS
        // yields 0/月结/100/0 and SK yields 0/月结/95/5, the leading 0 meaning not yet approved.
        EXPECT_EQ(Text("select k_check||'/'||k_note||'/'||(k_yfje+k_sfje)||'/'||k_mlje from jxc_ysyfk_dj where gl_djh=?",
                       {no}),
                  QString("0/月结/") + c.amount + "/" + (*c.writeOff ? c.writeOff : "0"));
        ASSERT_EQ(w.Query().RecordCount(), 1);
        EXPECT_EQ(w.grid->FooterText("gl_djh"), "记录数：1");
        SaveScreenshot(w, ShotDir("accounts") + QString("list_%1.png").arg(c.prefix));

        prompt->Answer(TAnswer::Yes);
        MenuCheck(w);
        EXPECT_EQ(prompt->Shown().last().text, c.approveQuestion);
        const bool supplier = QString(c.prefix) == "YF" || QString(c.prefix) == "FK";
        const double owed = supplier ? SupplierBalance(kSupplier) : CustomerBalance(kCustomer);
        EXPECT_DOUBLE_EQ(owed, c.balance);
        EXPECT_EQ(w.Query().FieldByName("k_check").AsInteger(), 1);

        Btn(w, "btn_ChaKan")->click();
        ASSERT_EQ(previews.size(), 1);
        EXPECT_TRUE(previews.last().contains(c.amountText)) << previews.last().join("|").toStdString();
        EXPECT_TRUE(previews.last().contains("审核：admin")) << previews.last().join("|").toStdString();

        // The same menu item works both ways: on a row now approved it asks to withdraw.
        prompt->Answer(TAnswer::Yes);
        MenuCheck(w);
        EXPECT_EQ(prompt->Shown().last().text, c.withdrawQuestion);
        EXPECT_DOUBLE_EQ(supplier ? SupplierBalance(kSupplier) : CustomerBalance(kCustomer), 0);
        // Withdrawal must leave no posted rows behind. The document itself stays in jxc_ysyfk_dj,
        // which is why it can still be printed below.
        EXPECT_EQ(Num("select count(*) from jxc_ysyfk"), 0);
        EXPECT_EQ(Num("select count(*) from jxc_goodslist"), 0);

        Btn(w, "btn_Prin")->click();
        ASSERT_EQ(previews.size(), 2);
        EXPECT_TRUE(previews.last().contains(no)) << previews.last().join("|").toStdString();
        // Clears the pending document so the next kind again finds one record and its own highest
        // number.
        ExecSqlText("delete from jxc_ysyfk_dj");
        w.reject();
    }
    EXPECT_EQ(unfilled, QStringList());
    ExpectNoPromptProblems();
}

TEST_F(PartyDocWindowsTest, RefusalsOfTheDialogAndTheListKeepTheBooks)
{
    TF_Ysksk& w = Open(F_Ysksk);
    PickParty(w, "王");
    // No handler.
    modal->Once("TF_Ysksk_Sele", [&](QDialog& d) {
        auto& dialog = static_cast<TPartyDocDialog&>(d);
        dialog.tgsj->SetValue(10);
        // Index -1 leaves no handler selected. The amount is already valid, so the refusal can
        // only be about the handler.
        dialog.comUser->setCurrentIndex(-1);
        dialog.btnOK->click();
        EXPECT_EQ(prompt->LastText(), "经办人不能为空！");
        dialog.btnCancel->click();
        return d.result();
    });
    Btn(w, "btn_Add")->click();
    EXPECT_EQ(Num("select count(*) from jxc_ysyfk_dj"), 0);

    // Approved by another operator after the list was read: neither modified nor deleted.
    const QString no = Save("SK", Today(), 30);
    // The list is read while the document is still pending; posting it afterwards, behind the
    // window's back, leaves the row on screen out of date. PostPartyDoc returns an empty text on
    // success.
    w.Search();
    ASSERT_EQ(w.Query().RecordCount(), 1);
    ASSERT_EQ(PostPartyDoc(no), "");
    Btn(w, "btn_Modi")->click();
    EXPECT_EQ(prompt->LastText(), "该单据已审核，不能修改！");
    Btn(w, "btn_Dele")->click();
    EXPECT_EQ(prompt->LastText(), "该单据已审核，不能删除！");
    EXPECT_EQ(w.Query().FieldByName("k_check").AsInteger(), 1) << "the list was read again";
    // Approving it again from the stale row posts nothing.
    w.checkDJ(no);
    EXPECT_EQ(prompt->LastText(), "单据" + no + "已经审核记账，不能重复审核！");
    EXPECT_EQ(Num("select count(*) from jxc_ysyfk where gl_djh=?", {no}), 1);

    // Deleting a pending collection asks the receivable's question.
    const QString pending = Save("SK", Today(), 20);
    w.Search();
    // Two documents are listed now and the delete button acts on the current row, so the pending
    // one has to be made current first.
    ASSERT_TRUE(w.Query().Locate("gl_djh", {pending}));
    prompt->Answer(TAnswer::Yes);
    Btn(w, "btn_Dele")->click();
    EXPECT_EQ(prompt->Shown().last().text, "您确定要删除该应收款信息吗！");
    EXPECT_EQ(Num("select count(*) from jxc_ysyfk_dj where gl_djh=?", {pending}), 0);
    ExpectNoPromptProblems();
}

TEST_F(PartyDocWindowsTest, ApproveAllCountsTheListAndApprovesThePendingOnes)
{
    for (double amount : {10.0, 20.0, 30.0})
        Save("YS", Today(), amount);
    // One of the three is approved beforehand, so the closing message must tell the 3 listed from
    // the 2 newly approved.
    ASSERT_EQ(PostPartyDoc(Text("select min(gl_djh) from jxc_ysyfk_dj")), "");
    TF_Yskdj& w = Open(F_Yskdj);
    ASSERT_EQ(w.Query().RecordCount(), 3);
    prompt->Answer(TAnswer::Yes);
    w.btn_Check->click();
    EXPECT_EQ(prompt->Texts(),
              QStringList({"您的操作将审核当前列表中所有未审核的单据，确认吗？\r\n\r\n如需审核某个单据，请按右键！",
                           "审核完成，共 3 个单据，\r\n\r\n审核成功 2 个单据。"}));
    // 10 + 20 + 30 = 60, including the one posted beforehand; posting it a second time would raise
    // the total.
    EXPECT_DOUBLE_EQ(CustomerBalance(kCustomer), 60);
    EXPECT_EQ(Num("select count(*) from jxc_ysyfk_dj where k_check=1"), 3);
    modal->AnswerFile(HomeDir() + "/yskdj.xlsx");
    Btn(w, "btn_Export")->click();
    EXPECT_EQ(ReadXlsx(HomeDir() + "/yskdj.xlsx").rows.size(), 3);

    // Without the approval right neither 审核全部 nor the menu item works.
    ExecSqlText("update jxc_role set wlzk='111111' where r_sn='100001'");
    // The role was changed in the table while the window was open; the button is checked only
    // after the form has been activated again.
    ActivateForm(w);
    EXPECT_FALSE(w.btn_Check->isEnabled());
    ExpectNoPromptProblems();
}

TEST_F(PartyDocWindowsTest, ApproveOnSaveApprovesADocumentTheListDoesNotShow)
{
    // With "1" a saved document is approved at once, without the menu.
    Comm::Param_cs_shdj = "1";
    // Pins today to 10 March 2021 just while the window opens, giving a range that starts on 1
    // March. The source is static and shared, so it is reset straight after.
    TDateRangeBar::SetTodaySource([] { return QDate(2021, 3, 10); });
    TF_Yskdj& w = Open(F_Yskdj);
    TDateRangeBar::SetTodaySource({});
    EXPECT_EQ(w.dates->Range().from, QDate(2021, 3, 1));
    PickParty(w, "王五");
    modal->Once("TF_Yskdj_Sele", [&](QDialog& d) {
        auto& dialog = static_cast<TPartyDocDialog&>(d);
        // Changing the date renumbers the document: 2021-02-15 appears as 210215 after the prefix.
        dialog.dateCg->setDate(QDate(2021, 2, 15));
        EXPECT_EQ(dialog.gldjh->text(), "YS21021510001");
        dialog.tgsj->SetValue(100);
        dialog.btnOK->click();
        return d.result();
    });
    Btn(w, "btn_Add")->click();
    EXPECT_EQ(Text("select k_check||'/'||k_rq from jxc_ysyfk_dj where gl_djh='YS21021510001'"), "1/2021-02-15");
    // 15 February lies before the range's start, so the list stays empty; approval has to work
    // from the saved number, not from a listed row.
    EXPECT_EQ(w.Query().RecordCount(), 0);
    EXPECT_DOUBLE_EQ(CustomerBalance(kCustomer), 100);
    ExpectNoPromptProblems();
}

TEST_F(PartyDocWindowsTest, APendingRegistrationPrintsTheDebtIncludingItself)
{
    Comm::Param_cs_shdj = "0";
    // Zeroes the amount held on every customer record, so the printed debt comes from the two
    // documents alone: 250 posted + 100 pending = 350.00.
    ExecSqlText("update jxc_khxx set kh_lwje=0");
    ASSERT_EQ(PostPartyDoc(Save("YS", "2021-01-05", 250)), "");
    const QString pending = Save("YS", Today(), 100);
    TF_Yskdj& w = Open(F_Yskdj);
    ASSERT_TRUE(w.Query().Locate("gl_djh", {pending}));
    Btn(w, "btn_ChaKan")->click();
    ASSERT_EQ(previews.size(), 1);
    EXPECT_TRUE(previews[0].contains("累计欠款：350.00")) << previews[0].join("|").toStdString();
    // The amount in words is that of this document, 100.00, not of the accumulated debt.
    EXPECT_TRUE(previews[0].contains("金额（大写）：" + AmountToCapital("100.00"))) << previews[0].join("|").toStdString();
    EXPECT_TRUE(previews[0].contains("客 户 欠  款  单")) << previews[0].join("|").toStdString();
    EXPECT_EQ(unfilled, QStringList());
}

TEST_F(PartyDocWindowsTest, AnOpeningBalanceIsListedApprovedAndCanBeWithdrawnThenChanged)
{
    const QString no = WriteOpeningBalance(TPartyKind::Customer, kCustomer, 80);
    TF_Yskdj& w = Open(F_Yskdj);
    ASSERT_TRUE(w.Query().Locate("gl_djh", {no}));
    EXPECT_EQ(w.Query().FieldByName("k_check").AsInteger(), 1);
    prompt->Answer(TAnswer::Yes);
    // The opening balance is already approved, so the menu item withdraws it and the balance falls
    // from 80 to 0. Only then can it be modified and deleted below.
    MenuCheck(w);
    EXPECT_DOUBLE_EQ(CustomerBalance(kCustomer), 0);
    modal->Once("TF_Yskdj_Sele", [&](QDialog& d) {
        auto& dialog = static_cast<TPartyDocDialog&>(d);
        EXPECT_EQ(dialog.windowTitle(), "修改应收款");
        EXPECT_EQ(dialog.tgsj->Value(), 80);
        dialog.tgsj->SetValue(90);
        dialog.btnOK->click();
        return d.result();
    });
    Btn(w, "btn_Modi")->click();
    EXPECT_EQ(Num("select k_yfje from jxc_ysyfk_dj where gl_djh=?", {no}), 90);
    prompt->Answer(TAnswer::Yes);
    Btn(w, "btn_Dele")->click();
    EXPECT_EQ(Num("select count(*) from jxc_ysyfk_dj"), 0);
    ExpectNoPromptProblems();
}

} // namespace

namespace {

// Enter in the two filter edits does what their hint says: the key word
// searches; over the shown picker the party edit picks, then searches.
TEST_F(PartyDocWindowsTest, EnterInTheFilterEditsSearches)
{
    for (const char* prefix : {"YS", "YF", "SK", "FK"}) {
        Save(prefix, Today(), 10);
        const QString second = Save(prefix, Today(), 20);
        TPartyDocWindow& w = Opener(prefix)();
        ASSERT_EQ(w.Query().RecordCount(), 2) << prefix;
        w.tKey->setText(second);
        PressKey(w.tKey, Qt::Key_Return);
        EXPECT_EQ(w.Query().RecordCount(), 1) << prefix;
        // The key word must go before the next search, or the list would stay narrowed to one
        // document instead of returning to 2.
        w.tKey->clear();
        Type(w.tGhsName, QString(prefix) == "YS" || QString(prefix) == "SK" ? "王" : "李");
        // isVisibleTo asks whether the panel would show if the window did, so the check holds even
        // when the window is not on screen.
        ASSERT_TRUE(w.partyPanel->isVisibleTo(&w)) << prefix;
        PressKey(w.tGhsName, Qt::Key_Return);
        EXPECT_FALSE(w.partyPanel->isVisibleTo(&w)) << prefix;
        EXPECT_EQ(w.tGhsName->text(), QString(prefix) == "YS" || QString(prefix) == "SK" ? "王五" : "李四") << prefix;
        EXPECT_EQ(w.Query().RecordCount(), 2) << prefix;
        w.reject();
    }
    ExpectNoPromptProblems();
}

// Screens at 1024×768 for a person to look at: each list with data, the party
// picker open, a registration and a collection dialog, the printed registration
// and collection.
TEST_F(PartyDocWindowsTest, ScreensAt1024x768)
{
    UseCjkFont();
    const QString dir = ShotDir("accounts");
    // Three documents of each kind, for 100, 110 and 120; only SK and FK carry a write-off, of
    // 1.5.
    for (const char* prefix : {"YS", "YF", "SK", "FK"})
        for (int i = 0; i < 3; ++i)
            Save(prefix, Today(), 100 + 10 * i, QString(prefix) == "SK" || QString(prefix) == "FK" ? 1.5 : 0);
    const auto shoot = [&](TPartyDocWindow& w, const QString& name) {
        w.show();
        EXPECT_EQ(w.Query().RecordCount(), 3);
        EXPECT_LE(w.minimumSizeHint().width(), 1024);
        EXPECT_TRUE(SaveScreenshot(w, dir + name));
    };
    shoot(Open(F_Yfkdj), "list_yfkdj.png");
    shoot(Open(F_Yfkfk), "list_yfkfk.png");
    TF_Yskdj& ys = Open(F_Yskdj);
    shoot(ys, "list_yskdj.png");
    Type(ys.tGhsName, "王");
    EXPECT_TRUE(SaveScreenshot(ys, dir + "picker_yskdj.png"));
    PressKey(ys.tGhsName, Qt::Key_F5);
    const auto dialogShot = [&](const char* name, const QString& file) {
        // The file name is captured by copy because the handler runs after dialogShot has
        // returned, when a reference to its parameter would dangle.
        modal->Once(name, [&, file](QDialog& d) {
            static_cast<TPartyDocDialog&>(d).tnote->setText("二月货款");
            EXPECT_TRUE(SaveScreenshot(d, dir + file));
            // Rejecting the dialog saves nothing, so the shots add no documents to the lists.
            return QDialog::Rejected;
        });
    };
    dialogShot("TF_Yskdj_Sele", "dialog_yskdj.png");
    Btn(ys, "btn_Add")->click();
    const auto previewShot = [&](const QString& file) {
        // The print preview is caught as a dialog too, under its own name, and has to be queued
        // before the view button is clicked.
        modal->Once("TReportPreview", [&, file](QDialog& d) {
            EXPECT_TRUE(SaveScreenshot(d, dir + file));
            return QDialog::Rejected;
        });
    };
    previewShot("print_ysyfysk.png");
    Btn(ys, "btn_ChaKan")->click();
    TF_Ysksk& sk = Open(F_Ysksk);
    shoot(sk, "list_ysksk.png");
    PickParty(sk, "王五");
    dialogShot("TF_Ysksk_Sele", "dialog_ysksk.png");
    Btn(sk, "btn_Add")->click();
    previewShot("print_ysyfskd.png");
    Btn(sk, "btn_ChaKan")->click();
    ExpectNoPromptProblems();
}

} // namespace
