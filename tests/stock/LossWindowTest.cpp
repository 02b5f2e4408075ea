/*
 * Enters losses and surpluses the way a clerk does, by keys, picker and line dialog, and checks
 * what reaches the tables. One fixture goes the whole way from the login and the main window's
 * button; the other tests open the entry window directly. Dialogs nest, so each script queues the
 * next one before pressing what opens it. Lines are stored under the document's number before it
 * is saved; saving adds the header and starts a new document, so tests note the number first.
 */
#include "LossFixture.h"
#include "ShotDir.h"
#include "WindowTestHelpers.h"
#include "app/ProgramForms.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/Screenshot.h"
#include "kit/WindowRegistry.h"
#include "shell/FormatSettings.h"
#include "shell/ShellExit.h"
#include "shell/TF_MainForm.h"
#include "stock/TF_Bsby.h"
#include "stock/TF_Bsby_Add.h"
#include "stock/TF_Bsby_Sele.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using TLossWindowTest = TLossTest;

// Prepares the program as its start would, so that the main window can log in and open its forms.
// The settings are written to the table before FormShow, because the login reads them from there.
class TLossEndToEndTest : public TLossTest {
protected:
    void SetUp() override
    {
        TLossTest::SetUp();
        AppPaths::PopulateHome();
        FormatSettings::ForceIsoFormats();
        // The action that ends the program is global. It does nothing during these tests, so that
        // closing can't end the test run, and TearDown clears it again.
        SetEndApplication([] {});
        RegisterProgramForms();
        // The firm's settings, read by the login: approved on saving, three
        // price decimals; no tip or reminders after login.
        ExecSqlText("update jxc_xtcs set cs_shdj=1,cs_kc=0,cs_mryt=0,cs_tx=0,cs_xsws=3");
    }
    void TearDown() override
    {
        SetEndApplication({});
        TLossTest::TearDown();
    }
};

// The clerk opens 报损报溢 from the main window, adds 3 of G through the
// picker and its line dialog, notes it and saves with F5: the loss is
// approved and A holds 7.
TEST_F(TLossEndToEndTest, ClerkPicksGoodsAndSavesAnApprovedLoss)
{
    TF_MainForm main;
    modal->Once("TF_Login", TModalScript::Press("btnOK"));
    ASSERT_TRUE(main.FormShow());
    // The login has loaded the firm's settings over the fixture's switches, so these are set
    // again, followed by the two values the expected prices rely on.
    TBooksFixture::SetBookSwitches();
    Comm::PriceDecimals = 3;
    Comm::ShowCostPrice = true;
    QString saved;
    modal->Once("TF_Bsby", [&](QDialog& d) {
        auto& w = static_cast<TF_Bsby&>(d);
        EXPECT_EQ(w.windowTitle(), "商品报损/报溢");
        EXPECT_EQ(w.lblTitle->text(), "商品报损");
        EXPECT_EQ(w.lblDate->text(), "报损日期：");
        EXPECT_EQ(w.comCk->currentText(), "主仓库");
        modal->Once("TF_Bsby_Add", [&](QDialog& p) {
            auto& picker = static_cast<TF_Bsby_Add&>(p);
            EXPECT_EQ(picker.windowTitle(), "增加商品(商品报损)");
            // The text typed narrows the picker to a single goods, which the line dialog then
            // takes.
            TypeKeys(picker.tkey, "报损");
            EXPECT_EQ(picker.Goods().RecordCount(), 1);
            // Queued only now, inside the picker's own script, because the line dialog opens from
            // the picker.
            modal->Once("TF_Bsby_Sele", [](QDialog& l) {
                auto& line = static_cast<TF_Bsby_Sele&>(l);
                EXPECT_EQ(line.windowTitle(), "商品信息(商品报损)");
                EXPECT_EQ(line.gkc->text(), "10");
                TypeKeys(line.tsl, "3");
                TypeKeys(line.tnote, "破损");
                PressKey(line.tnote, Qt::Key_F5);
                return l.result();
            });
            PressKey(picker.tkey, Qt::Key_Return);
            picker.btnSele->click();
            PressKey(picker.tkey, Qt::Key_F5);
            return p.result();
        });
        PressKey(w.tnote, Qt::Key_F2);
        EXPECT_EQ(w.cxGridView->Query().RecordCount(), 1);
        // With a line entered, kind and warehouse are locked: the line is stored in the loss's
        // table and priced at this warehouse's cost, and would fit neither after a change.
        EXPECT_FALSE(w.comDjlx->isEnabled());
        EXPECT_FALSE(w.comCk->isEnabled());
        TypeKeys(w.tnote, "仓库检查");
        // Read before F5, since saving moves the window on to a new document.
        saved = w.DocNo();
        prompt->Answer(TAnswer::Yes);
        PressKey(w.tnote, Qt::Key_F5);
        EXPECT_EQ(prompt->LastText(), "单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以取消审核！");
        EXPECT_EQ(w.cxGridView->Query().RecordCount(), 0);
        // Closes the window, which lets the main window's click below return.
        PressKey(w.tnote, Qt::Key_Escape);
        return d.result();
    });
    // The click returns only once the window has closed, so the checks after it see the saved
    // loss.
    main.findChild<QToolButton*>("btn_Menu3_Btn3")->click();
    // The amount is 3 × 1.333 = 3.999, rounded to 4 in cents.
    EXPECT_EQ(Text("select bs_sl||'/'||bs_dj||'/'||bs_zje||'/'||bs_note from jxc_bssp where gl_djh=?", {saved}),
              "3/1.333/4/破损");
    EXPECT_EQ(Text("select ck_sn||'/'||bs_status||'/'||bs_note from jxc_bsd where gl_djh=?", {saved}), "100001/1/仓库检查");
    EXPECT_EQ(LedgerRows(saved), "bs 100001 -3 -4 商品报损");
    EXPECT_EQ(StockQty(G, A), 7);
    EXPECT_EQ(GoodsQty(G), 7);
    // Joining the entries shows there is exactly one for the loss: approving on saving doesn't log
    // a second, unapproved one.
    EXPECT_EQ(Text("select group_concat(log_note,'|') from jxc_log where log_note like '%商品报损单%'"),
              "增加已审核商品报损单" + saved + "，共1种商品");
    ExpectSoundBooks();
}

// Without the right 报损报溢 refuses and opens nothing.
TEST_F(TLossEndToEndTest, TheMainWindowRefusesWithoutTheRight)
{
    TF_MainForm main;
    modal->Once("TF_Login", TModalScript::Press("btnOK"));
    ASSERT_TRUE(main.FormShow());
    // The role changes after the login, so the refusal shows that the right is read when the
    // button is pressed.
    ExecSqlText("update jxc_role set kcgl='1111110000000000' where r_sn='100001'");
    main.findChild<QToolButton*>("btn_Menu3_Btn3")->click();
    EXPECT_EQ(prompt->LastText(), "您没有权限进行报损报溢！");
    EXPECT_FALSE(modal->Shown().contains("TF_Bsby"));
}

// A surplus chosen in the type combo: its title, number and prices; the quick
// pick takes 1 at the cost with an empty note; saving starts a loss again.
TEST_F(TLossWindowTest, ASurplusIsEnteredBesideTheLossAndTheNextDocumentIsALoss)
{
    Comm::Param_cs_tmzdsc = "1";
    TF_Bsby& w = Window();
    EXPECT_TRUE(w.DocNo().startsWith("BS"));
    w.comDjlx->setCurrentIndex(1);
    emit w.comDjlx->activated(1);
    EXPECT_EQ(w.lblTitle->text(), "商品报溢");
    EXPECT_EQ(w.lblDate->text(), "报溢日期：");
    EXPECT_TRUE(w.DocNo().startsWith("BY"));
    modal->Once("TF_Bsby_Add", [&](QDialog& p) {
        auto& picker = static_cast<TF_Bsby_Add&>(p);
        EXPECT_EQ(picker.windowTitle(), "增加商品(商品报溢)");
        EXPECT_EQ(picker.tsl, nullptr) << "no default quantity";
        EXPECT_TRUE(picker.Goods().Locate("g_sn", {H}));
        emit picker.cxGridView->RowDoubleClicked(0);
        Comm::Param_cs_tmzdsc = "0";
        PickThroughLineDialog(G, "2");
        PickThroughLineDialog(G, "1");
        // G picked twice stays two lines, of 2 and of 1; they aren't merged.
        EXPECT_EQ(picker.Staged().RecordCount(), 3);
        PressKey(picker.tkey, Qt::Key_F5);
        return p.result();
    });
    w.btnAdd->click();
    // Sorting by id gives the lines in the order they were picked, and quote tells an empty note
    // from NULL. The amounts are rounded line by line: 2.005 to 2.01, 2.666 to 2.67 and 1.333 to
    // 1.33.
    EXPECT_EQ(Text("select group_concat(g_sn||'/'||by_sl||'/'||by_dj||'/'||by_zje||'/'||quote(by_note),' ') from "
                   "(select * from jxc_bysp where gl_djh=? order by id)",
                   {w.DocNo()}),
              "H1/1/2.005/2.01/'' G1/2/1.333/2.67/'' G1/1/1.333/1.33/''");
    EXPECT_FALSE(w.comDjlx->isEnabled());
    const QString saved = w.DocNo();
    prompt->Answer(TAnswer::Yes);
    w.btnOK->click();
    EXPECT_EQ(prompt->LastText(), "单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的报损报溢单，可以在“待审核报损"
                                  "\r\n\r\n报溢单”面板中，进行修改及审核操作！");
    // Without approval on saving, the header is stored with status 0 and the stock waits for the
    // pending tab.
    EXPECT_EQ(Text("select by_status||'/'||ck_sn||'/'||u_sn from jxc_byd where gl_djh=?", {saved}), "0/100001/100001");
    EXPECT_EQ(LastLog(), "增加未审核商品报溢单" + saved + "，共3种商品");
    EXPECT_EQ(w.lblTitle->text(), "商品报损");
    EXPECT_EQ(w.lblDate->text(), "报损日期：");
    EXPECT_EQ(w.comDjlx->currentText(), "商品报损");
    EXPECT_TRUE(w.comDjlx->isEnabled());
    EXPECT_TRUE(w.DocNo().startsWith("BS"));
}

// Each case leaves out one of the three things a document needs, so the message shows which check
// refused it. No header may be written.
TEST_F(TLossWindowTest, SaveRefusesADocumentWithoutLinesHandlerOrWarehouse)
{
    struct TCase {
        bool lines;
        bool handler;
        bool warehouse;
        const char* refusal;
    };
    const TCase cases[] = {
        {false, true, true, "请选择商品！"},
        {true, false, true, "请选择经办人！"},
        {true, true, false, "请选择仓库！"},
    };
    for (const TCase& c : cases) {
        TF_Bsby& w = Window();
        if (c.lines) {
            ExecSqlText("insert into jxc_bssp (gl_djh,g_sn,bs_sl,bs_dj,bs_zje,bs_note,a_name) values (?,?,1,1.333,1.33,'',?)",
                        {w.DocNo(), G, Comm::OperatorName});
            w.openGridViewData(w.DocNo());
        }
        if (!c.handler)
            w.comUser->setCurrentIndex(-1);
        if (!c.warehouse)
            w.comCk->setCurrentIndex(-1);
        w.btnOK->click();
        EXPECT_EQ(prompt->LastText(), QString::fromUtf8(c.refusal));
        EXPECT_EQ(Num("select count(*) from jxc_bsd"), 0);
        // Unsaved lines come back under the same number, so without this the next case's window
        // would open with this one's line.
        ExecSqlText("delete from jxc_bssp");
    }
}

// The line dialog refuses a zero or negative quantity, and a stored line
// changed there keeps its price and gets the amount in cents.
TEST_F(TLossWindowTest, TheLineDialogRefusesZeroAndNegativeAndRepricesTheAmount)
{
    TF_Bsby& w = Window();
    ExecSqlText("insert into jxc_bssp (gl_djh,g_sn,bs_sl,bs_dj,bs_zje,bs_note,a_name) values (?,?,1,1.333,1.33,'',?)",
                {w.DocNo(), G, Comm::OperatorName});
    w.openGridViewData(w.DocNo());
    w.LinesAdded();
    modal->Once("TF_Bsby_Sele", [this](QDialog& d) {
        auto& line = static_cast<TF_Bsby_Sele&>(d);
        // A negative quantity and a zero have different messages. After each the dialog must still
        // be open, so the next value is typed into the same one.
        for (const auto& [typed, refusal] : {std::pair{"-1", "数量必须大于0，重新输入！"}, std::pair{"0", "数量不能为0，重新输入！"}}) {
            TypeKeys(line.tsl, typed);
            PressKey(line.tsl, Qt::Key_F5);
            EXPECT_EQ(prompt->LastText(), QString::fromUtf8(refusal));
            EXPECT_TRUE(line.isVisible() || line.result() == 0);
        }
        TypeKeys(line.tsl, "3");
        TypeKeys(line.tnote, "受潮");
        EXPECT_TRUE(SaveScreenshot(line, ShotDir("stock") + "loss-line.png"));
        PressKey(line.tsl, Qt::Key_F5);
        return d.result();
    });
    w.btnModi->click();
    // The price stays 1.333 and the amount is worked out anew: 3 × 1.333 = 3.999, stored as 4.
    EXPECT_EQ(Text("select bs_sl||'/'||bs_dj||'/'||bs_zje||'/'||bs_note from jxc_bssp where gl_djh=?", {w.DocNo()}),
              "3/1.333/4/受潮");
}

// Lines entered and never saved reappear under the same number; the close
// question's No deletes only them.
TEST_F(TLossWindowTest, UnsavedLinesReappearAndNoOnClosingDeletesThem)
{
    TF_Bsby& w = Window();
    const QString no = w.DocNo();
    ExecSqlText("insert into jxc_bssp (gl_djh,g_sn,bs_sl,bs_dj,bs_zje,bs_note,a_name) values (?,?,1,1.333,1.33,'',?)",
                {no, G, Comm::OperatorName});
    // A number isn't used up until its document is saved, so opening again draws the same one and
    // finds the line stored under it.
    TF_Bsby& again = Window();
    EXPECT_EQ(again.DocNo(), no);
    EXPECT_EQ(again.cxGridView->Query().RecordCount(), 1);
    prompt->Answer(TAnswer::No);
    // True means the window may close: a No discards the lines but doesn't keep it open.
    EXPECT_TRUE(again.FormCloseQuery());
    EXPECT_EQ(prompt->LastText(), "当前单据还未保存，是否保存？");
    EXPECT_EQ(Num("select count(*) from jxc_bssp"), 0);
}

} // namespace
