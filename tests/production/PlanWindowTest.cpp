/*
 * Plays whole sessions in the plan and assembly windows, from typing a plan to making part of it,
 * and checks both the windows and the tables behind them. Dialogs run modally, so a handler is
 * registered with modal->Once before the key or click that opens its dialog, and nested dialogs
 * have nested handlers. Answers to prompts are likewise set before the action that asks. Document
 * numbers are read before saving, since a save empties the window.
 */
#include "BilledWindowFixture.h"
#include "TemplateFields.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/postings/PlanApproval.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documentwindow/BasketPicker.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"
#include "production/PlanPendingTab.h"
#include "production/TF_Cpjg.h"
#include "production/TF_Cpjg_Import.h"
#include "production/TF_Cpjg_Sele.h"
#include "production/TF_Plan.h"
#include "production/TF_Plan_Add.h"
#include "production/TF_Plan_Sele.h"
#include "shell/ShellExit.h"
#include "shell/TF_MainForm.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

class TPlanWindowTest : public TBilledWindowTest {
protected:
    void SetUp() override
    {
        TBilledWindowTest::SetUp();
        AllowEntries();
    }

    // Imports the only approved plan into the assembly window through F9.
    void ImportTyped(TF_Cpjg& w, const char* question, bool shoot = false)
    {
        modal->Once("TF_Cpjg_Import", [&, question, shoot](QDialog& d) {
            auto& dialog = static_cast<TF_Cpjg_Import&>(d);
            EXPECT_EQ(TF_Cpjg_Import::Plans().RecordCount(), 1);
            if (shoot) {
                EXPECT_EQ(Rows(TF_Cpjg_Import::Materials(), {"pl_gsn", "pl_zsl", "g_kc"}), "A 20 100; B 5 20");
                Shot(d, "plan-import.png");
            }
            EXPECT_EQ(dialog.btn_ChaKan->text(), "单据导入");
            prompt->Answer(TAnswer::Yes);
            dialog.btn_ChaKan->click();
            // The prompt has been answered by the time click() returns, so its text is checked
            // afterwards.
            EXPECT_EQ(prompt->LastText(), QString::fromUtf8(question));
            return d.result();
        });
        PressKey(w.tnote, Qt::Key_F9);
    }
};

// The clerk plans P 10 for order D-01 (F2, the quantity typed, F5), approves
// it in the pending tab, imports it into an assembly with F9, makes 6 of it
// and saves (approved on saving); the plan records 6 made, and a second
// import offers the 4 left.
TEST_F(TPlanWindowTest, ClerkPlansApprovesImportsAndMakesPartOfIt)
{
    const std::unique_ptr<TF_MainForm> main = LoggedIn();
    // Everything below dereferences the main window, so a failed login has to end the test here.
    ASSERT_TRUE(main);
    QString plan;
    // Three handlers deep: the plan window opens the product picker, which opens the quantity
    // dialog. The inner ones are registered while the outer dialog is already running.
    modal->Once("TF_Plan", [&](QDialog& d) {
        auto& w = static_cast<TF_Plan&>(d);
        modal->Once("TF_Plan_Add", [&](QDialog& p) {
            auto& picker = static_cast<TF_Plan_Add&>(p);
            modal->Once("TF_Plan_Sele", [&](QDialog& l) {
                auto& line = static_cast<TF_Plan_Sele&>(l);
                EXPECT_EQ(line.gsn->text(), P);
                TypeKeys(line.tsl, "10");
                Shot(l, "plan-quantity.png");
                PressKey(line.tsl, Qt::Key_F5);
                return l.result();
            });
            picker.btnSele->click();
            EXPECT_EQ(picker.Goods().RecordCount(), 0) << "a product in the basket leaves the list";
            Shot(p, "plan-picker.png");
            PressKey(picker.tkey, Qt::Key_F5);
            return p.result();
        });
        PressKey(w.tddh, Qt::Key_F2);
        // One P costs 11, so 10 cost 110.
        EXPECT_EQ(Rows(TF_Plan::EntryQuery(), {"g_sn", "jg_sl", "jg_cb", "jg_zcb"}), "P 10 11 110");
        w.comDept->setCurrentIndex(w.comDept->findText("一车间"));
        TypeKeys(w.tddh, "D-01");
        Shot(w, "plan-entry.png");
        // Taken before F5, because the saved plan leaves the window and the pending list is then
        // checked for this number.
        plan = w.DocNo();
        prompt->Answer(TAnswer::Yes);
        PressKey(w.tddh, Qt::Key_F5);
        EXPECT_EQ(prompt->LastText(), "单据保存后不能再修改，是否确认保存？\r\n\r\n可以在计划查询中整单删除错误的单据！");
        EXPECT_EQ(TF_Plan::EntryQuery().RecordCount(), 0);
        EXPECT_EQ(w.tddh->text(), QString());

        w.cxPage->setCurrentIndex(1);
        EXPECT_EQ(Rows(TPlanPendingTab::List(), {"gl_djh", "jg_ddh", "g_sn", "jg_sl"}), plan + " D-01 P 10");
        // Materials for 10 P: 10 x 2 = 20 A and 10 x 0.5 = 5 B.
        EXPECT_EQ(Rows(TPlanPendingTab::Materials(), {"pl_gsn", "pl_zsl"}), "A 20; B 5");
        Shot(w, "plan-pending.png");
        prompt->Answer(TAnswer::Yes);
        w.pendingTab->btn_Check->click();
        EXPECT_EQ(prompt->LastText(), "您确定要审核该单据吗！");
        // Approval takes the plan off the pending list, which makes it available to the import
        // below.
        EXPECT_EQ(TPlanPendingTab::List().RecordCount(), 0);
        PressKey(w.pendingTab->tchkKey, Qt::Key_Escape);
        return d.result();
    });
    main->findChild<QToolButton*>("btn_Menu7_Btn1")->click();
    EXPECT_EQ(Text("select jg_ddh||'/'||jg_status||'/'||jg_checker from jxc_plan where gl_djh=?", {plan}), "D-01/1/admin");

    const QString question = "您的操作将单据“" + plan + "”导入到产品加工单中，\r\n\r\n确认吗？";
    QString assembly;
    modal->Once("TF_Cpjg", [&](QDialog& d) {
        auto& w = static_cast<TF_Cpjg&>(d);
        ImportTyped(w, question.toUtf8().constData(), true);
        EXPECT_EQ(Rows(TF_Cpjg::EntryQuery(), {"g_sn", "jg_sl", "jg_ddh"}), "P 10 D-01");
        EXPECT_EQ(w.comDept->currentText(), "一车间");
        // The import brings in the full 10; the line is cut to 6 before saving.
        modal->Once("TF_Cpjg_Sele", [&](QDialog& l) {
            auto& line = static_cast<TF_Cpjg_Sele&>(l);
            TypeKeys(line.tsl, "6");
            PressKey(line.tsl, Qt::Key_F5);
            return l.result();
        });
        w.btnModi->click();
        assembly = w.DocNo();
        prompt->Answer(TAnswer::Yes);
        PressKey(w.tnote, Qt::Key_F5);
        // 6 P made, with 6 x 2 = 12 A and 6 x 0.5 = 3 B used.
        EXPECT_EQ(PlanProgress(), "6/12/3");

        ImportTyped(w, question.toUtf8().constData());
        // The second import offers 10 - 6 = 4 P, costing 4 x 11 = 44.
        EXPECT_EQ(Rows(TF_Cpjg::EntryQuery(), {"g_sn", "jg_sl", "jg_zcb", "jg_ddh"}), "P 4 44 D-01");
        // No to the question on closing drops these 4, so that the made quantity stays 6.
        prompt->Answer(TAnswer::No);
        PressKey(w.tnote, Qt::Key_Escape);
        return d.result();
    });
    main->findChild<QToolButton*>("btn_Menu7_Btn5")->click();
    EXPECT_EQ(Text("select jg_status from jxc_scjgd where gl_djh=?", {assembly}), "1");
    EXPECT_EQ(StockQty(P, W1), 6);
    EXPECT_EQ(Num("select count(*) from jxc_scjgdlb where gl_djh<>?", {assembly}), 0) << "the second import discarded";
    ExpectSoundBooks();
    // Leaves no handler behind for the tests that follow.
    SetEndApplication({});
}

// A refused save keeps the window open with its lines; No discards them.
TEST_F(TPlanWindowTest, YesToTheClosingQuestionWithARefusedSaveKeepsTheWindow)
{
    TF_Plan& w = FormInstance(F_Plan);
    ActivateForm(w);
    // The line goes onto the window's own unsaved number, and the number returned is written back
    // before the grid is loaded by it.
    w.gldjh->setText(PlanPick(P, 2, w.DocNo()));
    w.openGridViewData(w.DocNo());
    // Yes asks for a save, which is refused because no order number was typed. FormCloseQuery must
    // then return false, or the line would be lost.
    prompt->Answer(TAnswer::Yes);
    EXPECT_FALSE(w.FormCloseQuery());
    EXPECT_EQ(prompt->Texts(), QStringList({"当前单据还未保存，是否保存？", "订单号必须输入！"}));
    prompt->Answer(TAnswer::No);
    EXPECT_TRUE(w.FormCloseQuery());
    // Counts cannot be negative, so a sum of 0 proves both tables empty.
    EXPECT_EQ(Num("select count(*) from jxc_planlb") + Num("select count(*) from jxc_planpl"), 0);
}

// The pending list prints through its shipped template; a plan whose handler
// the assembly window does not list comes in without one, and that save asks
// for a handler.
TEST_F(TPlanWindowTest, PendingListPrintsAndAnUnlistedHandlerIsAskedFor)
{
    const QString plan = SavePlan(PlanPick(P, 3), "D-01");
    TF_Plan& w = FormInstance(F_Plan);
    ActivateForm(w);
    w.cxPage->setCurrentIndex(1);
    EXPECT_EQ(MissingTemplateFields("plandsh.fr3", "plandsh", TPlanPendingTab::List()), QStringList());
    w.reject();

    // Approved only now: the pending list above needs an unapproved plan, the import an approved
    // one.
    ASSERT_EQ(ApprovePlan(plan), QString());
    // 100001 is the handler that Header gives the plan. The change is made before the assembly
    // window opens, so that its list comes up without him.
    ExecSqlText("update jxc_user set u_jy=1 where u_sn='100001'");
    TF_Cpjg& a = FormInstance(F_Cpjg);
    ActivateForm(a);
    ImportTyped(a, ("您的操作将单据“" + plan + "”导入到产品加工单中，\r\n\r\n确认吗？").toUtf8().constData());
    // -1 is a combo box with nothing selected; the import must not fall back on some other
    // handler.
    EXPECT_EQ(a.comUser->currentIndex(), -1);
    EXPECT_FALSE(a.Save());
    EXPECT_EQ(prompt->LastText(), "请选择经办人！");
    prompt->Answer(TAnswer::No);
    a.reject();
}

} // namespace
