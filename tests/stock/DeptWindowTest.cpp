/*
 * Drives the department issue and return windows with key presses, scans and button clicks, then
 * checks the outcome in jxc_bmlyd, jxc_bmlysp, the stock, the ledger and the log. TDeptWindowTest
 * opens a window directly, while TDeptEndToEndTest logs in and clicks a menu button of the main
 * window. A modal dialog holds up the code that opened it, so handlers and prompt answers are
 * queued before the triggering action. A nested dialog is queued inside its parent's handler.
 * Handlers fill captured locals, which the test reads after the opening call has returned.
 */
#include "DeptFixture.h"
#include "ShotDir.h"
#include "WindowTestHelpers.h"
#include "app/ProgramForms.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documentwindow/StockPendingTab.h"
#include "kit/BarcodePanel.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/Screenshot.h"
#include "kit/WindowRegistry.h"
#include "shell/FormatSettings.h"
#include "shell/ShellExit.h"
#include "shell/TF_MainForm.h"
#include "stock/TF_Bmly.h"
#include "stock/TF_Bmly_Add.h"
#include "stock/TF_Bmly_Sele.h"
#include "stock/TF_Bmth.h"
#include "stock/TF_Bmth_Add.h"
#include "stock/TF_Bmth_Sele.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// The program's windows on the department books, opened as the main window opens them.
class TDeptWindowTest : public TDeptTest {
protected:
    // The base fixture comes first, and the forms are registered before a test asks FormInstance
    // for a window or clicks a menu button.
    void SetUp() override
    {
        TDeptTest::SetUp();
        AppPaths::PopulateHome();
        RegisterProgramForms();
    }

    TF_Bmly& Issue()
    {
        TF_Bmly& w = FormInstance(F_Bmly);
        ActivateForm(w);
        return w;
    }
    TF_Bmth& Return()
    {
        TF_Bmth& w = FormInstance(F_Bmth);
        ActivateForm(w);
        return w;
    }
    // A missing name makes findText return -1, which leaves the combo without a choice instead of
    // failing here.
    void ChooseDepartment(QComboBox* combo) { combo->setCurrentIndex(combo->findText("一车间")); }
    // A scan is the code typed into the barcode field and ended with Return. Repeated scans of the
    // same goods add up: four calls with G give one line of quantity 4.
    void Scan(TF_Bmly& w, const QString& code)
    {
        TypeText(w.RzPanel_Tm->tSptm, code);
        PressKey(w.RzPanel_Tm->tSptm, Qt::Key_Return);
    }
};

class TDeptEndToEndTest : public TDeptWindowTest {
protected:
    // The end-of-application action is replaced by an empty one for the length of the test. The
    // settings go into the database and not into Comm, because the login reads them from there.
    void SetUp() override
    {
        TDeptWindowTest::SetUp();
        FormatSettings::ForceIsoFormats();
        SetEndApplication([] {});
        // The firm's settings, read by the login: approved on saving; no tip or reminders.
        ExecSqlText("update jxc_xtcs set cs_shdj=1,cs_kc=0,cs_mryt=0,cs_tx=0");
    }
    // Removes the empty action before the base teardown, so that it does not carry over into later
    // tests.
    void TearDown() override
    {
        SetEndApplication({});
        TDeptWindowTest::TearDown();
    }

    // Logged in through the main window with the books' switches.
    void Login(TF_MainForm& main)
    {
        // Queued before FormShow, which runs the login dialog and returns only once it has been
        // answered.
        modal->Once("TF_Login", TModalScript::Press("btnOK"));
        ASSERT_TRUE(main.FormShow());
        // Set after the login, which would otherwise replace these values with the settings it
        // reads. The two assignments below follow SetBookSwitches so that they have the last word.
        TBooksFixture::SetBookSwitches();
        Comm::Param_cs_kc = "0";
        Comm::ShowCostPrice = true;
    }
};

// The clerk opens 部门领用, chooses the department, scans G four times, types
// a note and saves with F5: the issue is approved and the goods are out.
TEST_F(TDeptEndToEndTest, ClerkScansGoodsAndSavesAnApprovedIssue)
{
    TF_MainForm main;
    Login(main);
    QString saved;
    // Runs while the menu click further down is still waiting for the window to close.
    modal->Once("TF_Bmly", [&](QDialog& d) {
        auto& w = static_cast<TF_Bmly&>(d);
        w.comDept->setFocus();
        ChooseDepartment(w.comDept);
        // The four scans must merge into one line, hence a record count of 1 and a quantity of 4.
        for (int scan = 0; scan < 4; ++scan)
            Scan(w, G);
        EXPECT_EQ(w.cxGridView->Query().RecordCount(), 1);
        EXPECT_FALSE(w.comCk->isEnabled());
        TypeText(w.tnote, "车间领料");
        // The number is read before F5, because saving empties the window and the checks
        // afterwards look the document up by it.
        saved = w.DocNo();
        // The question comes up during the F5 key press, so its answer has to be waiting already.
        prompt->Answer(TAnswer::Yes);
        PressKey(w.RzPanel_Tm->tSptm, Qt::Key_F5);
        EXPECT_EQ(prompt->LastText(),
                  "单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“部门领用查询”中取消审核！");
        EXPECT_EQ(w.cxGridView->Query().RecordCount(), 0);
        PressKey(w.RzPanel_Tm->tSptm, Qt::Key_Escape);
        return d.result();
    });
    // The click returns after the window has closed, so saved is filled from here on.
    main.findChild<QToolButton*>("btn_Menu2_Btn5")->click();
    // Joining the columns with || gives null as soon as one of them is null, so a single
    // comparison covers missing values too. The total is 4 × 2.5 = 10.
    EXPECT_EQ(Text("select ck_sn||'/'||de_sn||'/'||ly_status||'/'||ly_flag||'/'||ly_zje||'/'||ly_note from jxc_bmlyd "
                   "where gl_djh=?",
                   {saved}),
              "100001/100009/1/1/10/车间领料");
    EXPECT_EQ(Text("select ly_sl||'/'||ly_dj||'/'||ly_zje from jxc_bmlysp where gl_djh=?", {saved}), "4/2.5/10");
    EXPECT_EQ(LedgerRows(saved), QStringLiteral("ly 4 10 100009 一车间 %1").arg(IssueLineId(saved)));
    EXPECT_EQ(StockQty(G, A), 6);
    EXPECT_EQ(LastLog(), "部门领用单" + saved + "通过审核，共1种商品");
    ExpectSoundBooks();
}

// The clerk opens 部门退回, picks the issue line with F2, returns 3 of it
// through the line dialog and saves with F5.
TEST_F(TDeptEndToEndTest, ClerkReturnsPartOfAnIssueLine)
{
    // Takes 4 of the 10 in stock, leaving 6. The return of 3 brings the stock to 9, as checked at
    // the end.
    const QString issue = Approved(WriteIssue({{G, 4}}));
    TF_MainForm main;
    Login(main);
    QString saved;
    modal->Once("TF_Bmth", [&](QDialog& d) {
        auto& w = static_cast<TF_Bmth&>(d);
        ChooseDepartment(w.comDept);
        // Three dialogs are nested here: the window opens the picker, which opens the line dialog.
        // Each handler is queued just before the key that opens its dialog.
        modal->Once("TF_Bmth_Add", [&](QDialog& p) {
            auto& picker = static_cast<TF_Bmth_Add&>(p);
            EXPECT_EQ(picker.Goods().RecordCount(), 1);
            modal->Once("TF_Bmth_Sele", [&](QDialog& l) {
                auto& line = static_cast<TF_Bmth_Sele&>(l);
                // The dialog offers the whole outstanding quantity, 4 issued less 0 returned.
                EXPECT_EQ(line.tsl->Value(), 4);
                EXPECT_EQ(line.tgldjh->text(), issue);
                // Selecting the text first makes the typed 3 replace the offered 4.
                line.tsl->selectAll();
                TypeText(line.tsl, "3");
                PressKey(line.tsl, Qt::Key_F5);
                return l.result();
            });
            // F8 opens the line dialog and stages its result in the picker. F5 then hands the
            // staged lines to the window.
            PressKey(picker.tkey, Qt::Key_F8);
            EXPECT_EQ(picker.Staged().RecordCount(), 1);
            PressKey(picker.tkey, Qt::Key_F5);
            return p.result();
        });
        PressKey(w.cxGridView, Qt::Key_F2);
        EXPECT_EQ(w.cxGridView->Query().RecordCount(), 1);
        EXPECT_FALSE(w.comDept->isEnabled());
        saved = w.DocNo();
        prompt->Answer(TAnswer::Yes);
        PressKey(w.cxGridView, Qt::Key_F5);
        EXPECT_EQ(prompt->LastText(),
                  "单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“部门退回查询”中取消审核！");
        PressKey(w.cxGridView, Qt::Key_Escape);
        return d.result();
    });
    main.findChild<QToolButton*>("btn_Menu2_Btn2")->click();
    // The header of a return carries the sign: flag -1 and total -(3 × 2.5) = -7.5. The line below
    // keeps positive figures.
    EXPECT_EQ(Text("select ly_status||'/'||ly_flag||'/'||ly_zje from jxc_bmlyd where gl_djh=?", {saved}), "1/-1/-7.5");
    // The line refers back to its origin through the issue's number in gl_djh2 and the issue
    // line's id in id2.
    EXPECT_EQ(Text("select ly_sl||'/'||ly_zje||'/'||gl_djh2||'/'||id2 from jxc_bmlysp where gl_djh=?", {saved}),
              QStringLiteral("3/7.5/%1/%2").arg(issue).arg(IssueLineId(issue)));
    EXPECT_EQ(StockQty(G, A), 9);
    EXPECT_EQ(IssueLine(issue), "4/3/0");
    EXPECT_EQ(LastLog(), "部门退回单" + saved + "通过审核，共1种商品");
    ExpectSoundBooks();
}

// A goods with 3 in stock and 3 on the document: the fourth scan is asked
// about or refused; a repeated scan raises the operator's own line only.
TEST_F(TDeptWindowTest, AScanBeyondTheStockIsAskedOrRefused)
{
    ExecSqlText("update jxc_kcsp set kc_sl=3 where g_sn=?", {G});
    // With cs_kc "1" the operator is asked, and Yes lets the quantity reach 4. With "0" the scan
    // is refused outright; Cancel only marks that no answer is to be queued.
    const struct {
        const char* cs_kc;
        TAnswer answer;
        const char* text;
        double qty;
    } cases[] = {{"1", TAnswer::Yes, "库存数量小于领用数量，领用后将产生负库存，继续领用吗?", 4},
                 {"1", TAnswer::No, "库存数量小于领用数量，领用后将产生负库存，继续领用吗?", 3},
                 {"0", TAnswer::Cancel, "库存数量小于领用数量，不能出库！", 3}};
    for (const auto& c : cases) {
        Comm::Param_cs_kc = c.cs_kc;
        TF_Bmly& w = Issue();
        w.RzPanel_Tm->tSptm->clear();
        // Another operator's line of G under the same number is never raised.
        ExecSqlText("insert into jxc_bmlysp (gl_djh,g_sn,ly_sl,ly_dj,ly_zje,ly_flag,a_name) values (?,?,1,2.5,2.5,1,'other')",
                    {w.DocNo(), G});
        // Texts from the case before must go, or the check for an empty list after three scans
        // would fail.
        prompt->Clear();
        // Three scans just reach the stock of 3 and must pass silently. Were the other operator's
        // 1 counted, the third scan would already make 4 and raise the question.
        for (int scan = 0; scan < 3; ++scan)
            Scan(w, G);
        EXPECT_TRUE(prompt->Texts().isEmpty()) << c.text;
        if (c.answer != TAnswer::Cancel)
            prompt->Answer(c.answer);
        Scan(w, G);
        EXPECT_EQ(prompt->LastText(), c.text);
        EXPECT_EQ(Num("select sum(ly_sl) from jxc_bmlysp where gl_djh=? and a_name='admin'", {w.DocNo()}), c.qty);
        EXPECT_EQ(Num("select ly_sl from jxc_bmlysp where a_name='other'"), 1);
        // Removes both operators' lines, so that the next case counts from zero again.
        ExecSqlText("delete from jxc_bmlysp");
    }
    prompt->Clear();
    Scan(Issue(), "NOSUCH");
    EXPECT_EQ(prompt->LastText(), "没有找到与该条码匹配的商品，请检查！");
}

// Kit K × 3: C1 2 per kit held at 1.5, C2 0.5 per kit with no stock row in A
// (average cost 4); the missing row is asked about and both are issued.
TEST_F(TDeptWindowTest, AKitIssuesItsComponentsAtTheirCost)
{
    AddGoods("K", "成品套件");
    AddGoods("C1", "配料一");
    AddGoods("C2", "配料二", 4);
    ExecSqlText("update jxc_goods set g_tssp=1,g_jy=0 where g_sn='K'");
    // Quantities are per single kit, so 3 kits need 6 of C1 and 3 × 0.5 = 1.5 of C2.
    ExecSqlText("insert into jxc_plxx (g_sn,pl_gsn,pl_sl) values ('K','C1',2),('K','C2',0.5)");
    Receipt({"2021-03-02", A, "", {{"C1", 100, 1.5}}});
    TF_Bmly& w = Issue();
    modal->Once("TF_Spxs_Clsele", [](QDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>("gsn")->text(), "K");
        auto* qty = d.findChild<TCurrencyEdit*>("tsl");
        qty->selectAll();
        TypeText(qty, "3");
        PressKey(qty, Qt::Key_F5);
        return d.result();
    });
    // Answers the stock question, which follows once the kit dialog has been confirmed.
    prompt->Answer(TAnswer::Yes);
    PressKey(w.RzPanel_Tm->tSptm, Qt::Key_F3);
    EXPECT_EQ(prompt->LastText(), "至少一个配料：C2，库存数量小于出库数量，出库后将产生负库存，继续出库吗?");
    // The kit itself gets no line. C1 costs 6 × 1.5 = 9; C2 has no stock cost and takes the
    // average cost of its goods, 1.5 × 4 = 6.
    EXPECT_EQ(Text("select group_concat(g_sn||' '||ly_sl||' '||ly_dj||' '||ly_zje,', ') from jxc_bmlysp where gl_djh=?",
                   {w.DocNo()}),
              "C1 6 1.5 9, C2 1.5 4 6");
    EXPECT_EQ(w.tnote->text(), "成品套件：【数量：3】  配料领用出库。");
}

// An empty document is refused first and a missing department second, so a line is scanned in
// between to get past the first check.
TEST_F(TDeptWindowTest, SaveRefusesWhatCannotBeAnIssueAndDeletesOnlyOwnLines)
{
    TF_Bmly& w = Issue();
    w.btnOK->click();
    EXPECT_EQ(prompt->LastText(), "单据中没有业务发生，不能保存！");
    Scan(w, G);
    // "添加新部门..." closed without a choice leaves the department empty.
    modal->Once("TF_Dept", TModalScript::Reject());
    w.comDept->setCurrentIndex(w.comDept->findText("添加新部门..."));
    // Setting the index from code does not emit activated, the signal a user's choice sends, so
    // the test emits it itself.
    emit w.comDept->activated(w.comDept->currentIndex());
    EXPECT_EQ(w.comDept->currentText(), "");
    w.btnOK->click();
    EXPECT_EQ(prompt->LastText(), "请选择领用部门！");
    EXPECT_EQ(Num("select count(*) from jxc_bmlyd"), 0);

    ExecSqlText("insert into jxc_bmlysp (gl_djh,g_sn,ly_sl,ly_dj,ly_zje,ly_flag,a_name) values (?,?,1,2.5,2.5,1,'other')",
                {w.DocNo(), G});
    // The total counts the operator's own lines only.
    Scan(w, G);
    // Two own scans give 2 × 2.5 = 5; with the other operator's line it would be 7.5.
    EXPECT_EQ(w.tsfje->Value(), 5);
    prompt->Answer(TAnswer::Yes);
    w.btnDel->click();
    EXPECT_EQ(prompt->LastText(), "您确定要删除当前选中的产品吗！");
    EXPECT_EQ(Text("select group_concat(a_name) from jxc_bmlysp"), "other");
}

// The return line dialog holds the quantity to what is outstanding.
TEST_F(TDeptWindowTest, TheReturnLineDialogHoldsTheQuantityToWhatIsOutstanding)
{
    // 10 issued less 4 already returned leaves 6, the limit for the dialog.
    const QString issue = Approved(WriteIssue({{G, 10}}));
    Approved(WriteReturn(issue, {{G, 4}}));
    TF_Bmth& w = Return();
    ChooseDepartment(w.comDept);
    // The refused quantities leave the dialog open for the next try. The accepted 6 must stay
    // last, because it closes the dialog.
    const struct {
        const char* typed;
        const char* refusal;
    } cases[] = {{"0", "数量必须大于0，重新输入！"}, {"6.01", "退回数量不能大于剩余数量！"}, {"6", nullptr}};
    modal->Once("TF_Bmth_Add", [&](QDialog& p) {
        auto& picker = static_cast<TF_Bmth_Add&>(p);
        modal->Once("TF_Bmth_Sele", [&](QDialog& l) {
            auto& line = static_cast<TF_Bmth_Sele&>(l);
            EXPECT_EQ(line.tsysl->text(), "6");
            for (const auto& c : cases) {
                // Without clearing, the accepted case would still see the refusal of 6.01 where it
                // expects no text.
                prompt->Clear();
                line.tsl->selectAll();
                TypeText(line.tsl, c.typed);
                PressKey(line.tsl, Qt::Key_F5);
                EXPECT_EQ(prompt->LastText(), c.refusal ? c.refusal : "") << c.typed;
            }
            EXPECT_TRUE(SaveScreenshot(l, ShotDir("stock") + "dept-return-line.png"));
            return l.result();
        });
        picker.btnSele->click();
        EXPECT_EQ(picker.Staged().RecordCount(), 1);
        picker.resize(1024, 768);
        EXPECT_TRUE(SaveScreenshot(picker, ShotDir("stock") + "dept-return-picker.png"));
        picker.btnOK->click();
        return p.result();
    });
    w.btnAdd->click();
    EXPECT_EQ(Text("select ly_sl||'/'||ly_flag||'/'||id2 from jxc_bmlysp where gl_djh=?", {w.DocNo()}),
              QStringLiteral("6/-1/%1").arg(IssueLineId(issue)));
}

// 查看图片(F4) of the issue line dialog shows the goods' picture.
TEST_F(TDeptWindowTest, TheIssueLineDialogShowsTheGoodsPicture)
{
    TF_Bmly& w = Issue();
    QString shown;
    modal->Once("TF_Bmly_Add", [&](QDialog& p) {
        modal->Once("TF_Bmly_Sele", [&](QDialog& l) {
            auto& line = static_cast<TF_Bmly_Sele&>(l);
            auto* btnPic = line.findChild<QPushButton*>("btnPic");
            EXPECT_TRUE(btnPic && btnPic->text() == "查看图片(F4)");
            modal->Once("TF_Spxxgl_Pic2", [&](QDialog&) {
                // Read while the picture dialog is open, since the name is empty again once the
                // dialogs have closed.
                shown = Comm::PictureFile;
                return QDialog::Rejected;
            });
            PressKey(line.tsl, Qt::Key_F4);
            EXPECT_EQ(shown, line.gsn->text() + ".jpg");
            return QDialog::Rejected;
        });
        static_cast<TF_Bmly_Add&>(p).btnSele->click();
        return QDialog::Rejected;
    });
    PressKey(w.RzPanel_Tm->tSptm, Qt::Key_F2);
    // Fails if one of the nested dialogs never opened, in which case the checks inside the
    // handlers would not have run.
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_TRUE(Comm::PictureFile.isEmpty());
}

// The issue picker through its line dialog; the line arrives in the window.
TEST_F(TDeptWindowTest, APickThroughTheIssueLineDialogBecomesALine)
{
    TF_Bmly& w = Issue();
    modal->Once("TF_Bmly_Add", [&](QDialog& p) {
        auto& picker = static_cast<TF_Bmly_Add&>(p);
        EXPECT_EQ(picker.Goods().RecordCount(), 1);
        modal->Once("TF_Bmly_Sele", [](QDialog& l) {
            auto& line = static_cast<TF_Bmly_Sele&>(l);
            EXPECT_EQ(line.gkc->text(), "10");
            EXPECT_EQ(line.tgpjjj->Value(), 2.5);
            line.tsl->selectAll();
            TypeText(line.tsl, "2");
            TypeText(line.tnote, "备用");
            EXPECT_TRUE(SaveScreenshot(l, ShotDir("stock") + "dept-issue-line.png"));
            PressKey(line.tsl, Qt::Key_F5);
            return l.result();
        });
        picker.btnSele->click();
        picker.resize(1024, 768);
        EXPECT_TRUE(SaveScreenshot(picker, ShotDir("stock") + "dept-issue-picker.png"));
        // Passes the staged line to the window; until then it exists in the picker only.
        PressKey(picker.tkey, Qt::Key_F5);
        return p.result();
    });
    PressKey(w.RzPanel_Tm->tSptm, Qt::Key_F2);
    w.resize(1024, 768);
    EXPECT_TRUE(SaveScreenshot(w, ShotDir("stock") + "dept-issue-entry.png"));
    EXPECT_FALSE(Overlap(*w.RzPanel_Tm, *w.cxGridView));
    // The note typed in the line dialog is stored in t_ph, and the amount is 2 × 2.5 = 5.
    EXPECT_EQ(Text("select ly_sl||'/'||ly_dj||'/'||ly_zje||'/'||t_ph||'/'||ly_flag from jxc_bmlysp where gl_djh=?",
                   {w.DocNo()}),
              "2/2.5/5/备用/1");
}

} // namespace
