/*
 * Drives the assembly entry, query and plan windows much as a clerk does, with keys, clicks and
 * answered questions, then checks the rows, stock and log they leave. A dialog runs inside the
 * call that opens it, so its script is handed to modal before that call, and scripts nest where
 * one dialog opens another; answers are queued on prompt in the same way. Unless a test changes
 * them, figures start from P's bill: 2 of A at 3 and 0.5 of B at 10, so one P costs 11. The
 * fixture approves on saving; tests that save through the window and need a pending document set
 * Param_cs_shdj to "0".
 */
#include "BilledWindowFixture.h"
#include "TemplateFields.h"
#include "WindowTestHelpers.h"
#include "datalayer/postings/AssemblyPosting.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/GridModel.h"
#include "kit/DateEdit.h"
#include "kit/ListForm.h"
#include "kit/WindowRegistry.h"
#include "production/CpjgPendingTab.h"
#include "production/CpjgcxViews.h"
#include "production/TF_Cpjg.h"
#include "production/TF_Cpjg_Add.h"
#include "production/TF_Cpjg_Bf.h"
#include "production/TF_Cpjg_Sele.h"
#include "production/TF_Cpjgcx.h"
#include "production/PlanPendingTab.h"
#include "production/TF_Plan.h"
#include "sheet/SheetReader.h"
#include "querywindow/QueryViewTab.h"
#include "report/PreparedReport.h"
#include "report/ReportPreview.h"
#include "shell/ShellExit.h"
#include "shell/TF_MainForm.h"
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <map>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// Holds the two dialog walks that several tests share. PickNewDepartment needs an activated entry
// window; PickTyped runs inside the script of an open TF_Cpjg_Add and leaves it to the caller to
// return the picker's result.
class TAssemblyWindowTest : public TBilledWindowTest {
protected:
    void SetUp() override
    {
        // The base comes first because AllowEntries updates a row of jxc_user, which has to exist
        // by then.
        TBilledWindowTest::SetUp();
        AllowEntries();
    }

    // Picks 一车间 from "添加新部门..." in the window's department box.
    void PickNewDepartment(TF_Cpjg& w)
    {
        // Queued before the signal below, because the list opens within that signal and waits
        // there for the script's result.
        modal->Once("TF_Dept", [](QDialog& d) {
            auto& list = static_cast<TListForm&>(d);
            EXPECT_TRUE(list.grid->Query().Locate("de_name", {"一车间"}));
            list.btnOKClick();
            return list.result();
        });
        w.comDept->setCurrentIndex(w.comDept->findText("添加新部门..."));
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // test has to emit it to imitate the click.
        emit w.comDept->activated(w.comDept->currentIndex());
    }

    // Picks P at the typed quantity through the picker and its line dialog.
    void PickTyped(QDialog& picker, const QString& qty, bool shoot = false)
    {
        auto& p = static_cast<TF_Cpjg_Add&>(picker);
        // The script runs inside the btnSele click further down. The line dialog must already name
        // P, the only product in the picker's list.
        modal->Once("TF_Cpjg_Sele", [&, qty, shoot](QDialog& l) {
            auto& line = static_cast<TF_Cpjg_Sele&>(l);
            EXPECT_EQ(line.gsn->text(), P);
            TypeKeys(line.tsl, qty);
            TypeKeys(line.tzzdh, "D-01");
            if (shoot)
                Shot(l, "assembly-line.png");
            PressKey(line.tzzdh, Qt::Key_F5);
            return l.result();
        });
        EXPECT_EQ(p.Goods().RecordCount(), 1);
        // Returns only when the line dialog has closed, so the list can be compared directly: 1
        // product before, 0 after.
        p.btnSele->click();
        EXPECT_EQ(p.Goods().RecordCount(), 0) << "a product in the basket leaves the list";
        if (shoot)
            Shot(picker, "assembly-picker.png");
        // F5 finishes the picker with what is in its basket; the caller's script reads the result
        // afterwards.
        PressKey(p.tkey, Qt::Key_F5);
    }
};

// The clerk opens 产品加工, picks P through the picker, types 4 and the order
// number in the line dialog and saves with F5 (approved on saving); in
// 生产加工查询 scraps 3 in 单据表, cannot withdraw, removes the scrap in
// 报废表 and withdraws. The books stay sound throughout.
TEST_F(TAssemblyWindowTest, ClerkAssemblesScrapsAndWithdraws)
{
    const std::unique_ptr<TF_MainForm> main = LoggedIn();
    ASSERT_TRUE(main);
    QString saved;
    modal->Once("TF_Cpjg", [&](QDialog& d) {
        auto& w = static_cast<TF_Cpjg&>(d);
        w.comDept->setCurrentIndex(w.comDept->findText("一车间"));
        modal->Once("TF_Cpjg_Add", [&](QDialog& p) {
            PickTyped(p, "4", true);
            return p.result();
        });
        // F2 opens the picker, so its script is already in place. The line it brings back also
        // locks the warehouse box.
        PressKey(w.tnote, Qt::Key_F2);
        EXPECT_EQ(w.cxGridView->Query().RecordCount(), 1);
        EXPECT_FALSE(w.comCk->isEnabled());
        TypeKeys(w.tnote, "试产");
        Shot(w, "assembly-entry.png");
        // Taken while the window still shows this document, because every later check looks the
        // document up by its number.
        saved = w.DocNo();
        prompt->Answer(TAnswer::Yes);
        // The one queued yes answers the question that saving also approves. The emptied grid
        // shows that the save went through.
        PressKey(w.tnote, Qt::Key_F5);
        EXPECT_EQ(prompt->LastText(), "单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“生产查询”功能中取消审核！");
        EXPECT_EQ(w.cxGridView->Query().RecordCount(), 0);
        PressKey(w.tnote, Qt::Key_Escape);
        return d.result();
    });
    main->findChild<QToolButton*>("btn_Menu7_Btn5")->click();
    EXPECT_EQ(Text("select ck_sn||'/'||de_sn||'/'||jg_status||'/'||jg_note from jxc_scjgd where gl_djh=?", {saved}),
              "100001/100009/1/试产");
    // 4 pieces at 11 make 44, and at a piece rate of 1.5 they earn 4 × 1.5 = 6.
    EXPECT_EQ(Text("select jg_sl||'/'||jg_cb||'/'||jg_zcb||'/'||jg_rgf||'/'||jg_zrgf||'/'||jg_ddh from jxc_scjgdlb "
                   "where gl_djh=?", {saved}),
              "4/11/44/1.5/6/D-01");
    // Approval brings 4 of P into W1 and takes 4 × 2 = 8 of A from the 100 in W2.
    EXPECT_EQ(StockQty(P, W1), 4);
    EXPECT_EQ(StockQty(A, W2), 92);
    EXPECT_EQ(LastLog(), "增加已审核生产加工单" + saved);
    ExpectSoundBooks();

    modal->Once("TF_Cpjgcx", [&](QDialog& d) {
        auto& q = static_cast<TF_Cpjgcx&>(d);
        // The query opens on view 1, the single documents, which is where scrapping and
        // withdrawing are allowed.
        EXPECT_TRUE(q.products->radios[1]->isChecked());
        EXPECT_EQ(q.products->Result().RecordCount(), 1);
        modal->Once("TF_Cpjg_Bf", [&](QDialog& b) {
            auto& bf = static_cast<TF_Cpjg_Bf&>(b);
            EXPECT_EQ(bf.scsl->text(), "4");
            TypeKeys(bf.tsl, "3");
            Shot(b, "assembly-scrap.png");
            prompt->Answer(TAnswer::Yes);
            PressKey(bf.tsl, Qt::Key_F5);
            EXPECT_EQ(prompt->LastText(), "您的操作将报废当前选择的产品，确认吗？");
            return b.result();
        });
        q.btnCpbf->click();
        // Scrapping 3 of the 4 leaves 1 in stock.
        EXPECT_EQ(StockQty(P, W1), 1);
        ExpectSoundBooks();
        // No answer is queued, since the scrap on the document makes this a plain refusal and not
        // a question.
        q.btn_UnChk->click();
        EXPECT_EQ(prompt->LastText(), "该单据已经出现报废信息，不能取消审核！");

        // View 2 lists the scrapped lines, here 3 pieces under the saved number.
        q.products->radios[2]->click();
        EXPECT_EQ(Rows(q.products->Result(), {"gl_djh", "jg_bfsl"}), saved + " 3");
        prompt->Answer(TAnswer::Yes);
        // The action is found by its position in the menu, so an entry inserted above it would
        // make this line trigger another one.
        q.documentMenu->actions().at(2)->trigger();
        EXPECT_EQ(prompt->LastText(), "您的操作将删除当前选中商品的报废信息：" + saved + "，确认吗？");
        EXPECT_EQ(q.products->Result().RecordCount(), 0);
        ExpectSoundBooks();

        // Back to the single documents, because withdrawing is refused in other views. With the
        // scrap gone the same button now asks and goes through.
        q.products->radios[1]->click();
        prompt->Answer(TAnswer::Yes);
        q.btn_UnChk->click();
        EXPECT_EQ(prompt->LastText(), "您的操作将取消当前选中的已审核单据：" + saved + "，确认吗？");
        EXPECT_EQ(q.products->Result().RecordCount(), 0);
        PressKey(q.cxPage, Qt::Key_Escape);
        return d.result();
    });
    main->findChild<QToolButton*>("btn_Menu7_Btn4")->click();
    // The withdrawal undoes both sides: P is back at 0, and A and B are back at their opening 100
    // and 20.
    EXPECT_EQ(StockQty(P, W1), 0);
    EXPECT_EQ(StockQty(A, W2), 100);
    EXPECT_EQ(StockQty(B, W2), 20);
    EXPECT_EQ(LastLog(), "取消审核生产加工单" + saved);
    ExpectSoundBooks();
    // LoggedIn installed a handler that does nothing; it is cleared here so that it does not
    // outlast this test.
    SetEndApplication({});
}

// The number shown is the number saved: leaving the date field on the
// draft's own day, by the keyboard or to the save's question box, keeps it.
TEST_F(TAssemblyWindowTest, TheNumberShownIsTheNumberSaved)
{
    const struct {
        const char* name;
        Qt::FocusReason reason;
    } cases[] = {{"the clerk tabs on from the date", Qt::TabFocusReason},
                 {"the save's question takes the focus", Qt::ActiveWindowFocusReason}};
    // Each round saves its own document, so the second starts from a new number and must keep that
    // one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TF_Cpjg& w = FormInstance(F_Cpjg);
        ActivateForm(w);
        w.comDept->setCurrentIndex(w.comDept->findText("一车间"));
        const QString shown = w.gldjh->text();
        modal->Once("TF_Cpjg_Add", [&](QDialog& p) {
            PickTyped(p, "2");
            return p.result();
        });
        PressKey(w.dateCg, Qt::Key_F2);
        // Sent by hand so that the field receives exactly this focus reason, whichever widget
        // really holds the focus while the test runs.
        QFocusEvent out(QEvent::FocusOut, c.reason);
        QApplication::sendEvent(w.dateCg, &out);
        EXPECT_EQ(w.gldjh->text(), shown);
        prompt->Answer(TAnswer::Yes);
        PressKey(w.dateCg, Qt::Key_F5);
        // Both documents carry today's date, so the highest number is the one just saved. Its two
        // material rows are A and B.
        EXPECT_EQ(Text("select max(gl_djh) from jxc_scjgd"), shown);
        EXPECT_EQ(Num("select count(*) from jxc_scjgdpl where gl_djh=?", {shown}), 2);
    }
    ExpectSoundBooks();
}

// The line dialog shows each material's stock in its own warehouse, red when
// short; its checks refuse a material without stock and ask about a short one.
TEST_F(TAssemblyWindowTest, TheLineDialogChecksTheMaterialsOwnWarehouse)
{
    TF_Cpjg& w = FormInstance(F_Cpjg);
    ActivateForm(w);
    modal->Once("TF_Cpjg_Add", [&](QDialog& p) {
        auto& picker = static_cast<TF_Cpjg_Add&>(p);
        modal->Once("TF_Cpjg_Sele", [&](QDialog& l) {
            auto& line = static_cast<TF_Cpjg_Sele&>(l);
            // 41 pieces need 82 of A, within the 100 held, and 20.5 of B, more than the 20 held.
            TypeKeys(line.tsl, "41");
            EXPECT_EQ(Rows(TF_Cpjg_Sele::Materials(), {"pl_gsn", "sl", "kc_sl", "ck_name"}),
                      "A 82 100 二号仓库; B 20.5 20 二号仓库");
            // Row 0 is A, which has enough stock and therefore no colour of its own; row 1 is B
            // and must be red.
            EXPECT_FALSE(line.cxGridView->Model().data(line.cxGridView->Model().index(0, 0), Qt::ForegroundRole).isValid());
            EXPECT_EQ(line.cxGridView->Model().data(line.cxGridView->Model().index(1, 0), Qt::ForegroundRole),
                      QVariant(QColor(Qt::red)));
            Shot(l, "assembly-line-short.png");
            // Answering no must leave the line unaccepted, so that the clerk can correct the
            // quantity in the same dialog.
            prompt->Answer(TAnswer::No);
            PressKey(line.tsl, Qt::Key_F5);
            EXPECT_EQ(prompt->LastText(), "此产品配料 B 库存不足或没有库存，继续生产吗?");
            EXPECT_TRUE(l.isVisible() || l.result() != QDialog::Accepted);
            // 40 pieces need 20 of B, exactly the stock, so the boundary counts as enough and the
            // same key now accepts the line.
            TypeKeys(line.tsl, "40");
            PressKey(line.tsl, Qt::Key_F5);
            return l.result();
        });
        picker.btnSele->click();
        EXPECT_EQ(TBasketPicker::Basket().RecordCount(), 1);
        picker.btnOK->click();
        return p.result();
    });
    w.btnAddOld->click();
    EXPECT_EQ(Text("select jg_sl from jxc_scjgdlb where gl_djh=?", {w.DocNo()}), "40");

    // C joins P's bill after the line was picked and never receives stock. Reopening the line
    // reads the bill anew and refuses outright, where a merely short material only led to a
    // question.
    AddGoods("C", "材料C");
    AddBillRow(P, "C", 1, W1);
    ExecSqlText("update jxc_goods set g_jy=0");
    modal->Once("TF_Cpjg_Sele", [&](QDialog& l) {
        auto& line = static_cast<TF_Cpjg_Sele&>(l);
        PressKey(line.tsl, Qt::Key_F5);
        EXPECT_EQ(prompt->LastText(), "此产品配料 C 没有库存，不能添加生产！");
        return QDialog::Rejected;
    });
    w.btnModi->click();
    // The no declines to save the draft. Leaving must then drop its materials along with its
    // product.
    prompt->Answer(TAnswer::No);
    w.reject();
    // Counts cannot be negative, so the sum is 0 only when both line tables are empty.
    EXPECT_EQ(Num("select count(*) from jxc_scjgdlb") + Num("select count(*) from jxc_scjgdpl"), 0);
}

// A material held in two warehouses at different averages (A 3 in 二号仓库,
// 5 in 一号仓库, 4 over both): the line dialog, the entry lines and the
// pending list show what approval books, the material's own warehouse's
// average as of the document's date.
TEST_F(TAssemblyWindowTest, EntryAndPendingShowTheCostApprovalBooks)
{
    // 100 of A at 3 already lie in W2. Another 100 at 5 in W1 make the average over both (300 +
    // 500) / 200 = 4, a figure that must not turn up in the costs below.
    Receipt({"2021-03-01", W1, "", {{A, 100, 5}}});
    ASSERT_EQ(GoodsAvg(A), 4);
    TF_Cpjg& w = FormInstance(F_Cpjg);
    ActivateForm(w);
    PickNewDepartment(w);
    modal->Once("TF_Cpjg_Add", [&](QDialog& p) {
        auto& picker = static_cast<TF_Cpjg_Add&>(p);
        modal->Once("TF_Cpjg_Sele", [&](QDialog& l) {
            auto& line = static_cast<TF_Cpjg_Sele&>(l);
            // 2 pieces take 4 of A at 3, which is 12, and 1 of B at 10, together 22. At the
            // overall average A alone would come to 16.
            TypeKeys(line.tsl, "2");
            EXPECT_EQ(Rows(TF_Cpjg_Sele::Materials(), {"pl_gsn", "g_jj", "sl", "zje"}), "A 3 4 12; B 10 1 10");
            PressKey(line.tsl, Qt::Key_F5);
            return l.result();
        });
        picker.btnSele->click();
        picker.btnOK->click();
        return p.result();
    });
    w.btnAddOld->click();
    EXPECT_EQ(Rows(TF_Cpjg::EntryQuery(), {"g_sn", "jg_cb", "jg_zcb"}), "P 11 22");

    // The document has to stay pending after the save, so that the pending list can be compared
    // with what the approval books afterwards.
    Comm::Param_cs_shdj = "0";
    prompt->Answer(TAnswer::Yes);
    ASSERT_TRUE(w.Save());
    w.cxPage->setCurrentIndex(1);
    const QString number = TCpjgPendingTab::SelectedNumber();
    EXPECT_EQ(Rows(TCpjgPendingTab::List(), {"zcb"}), "22");
    EXPECT_EQ(Rows(TCpjgPendingTab::Lines(), {"g_sn", "jg_cb", "jg_zcb"}), "P 11 22");
    ASSERT_TRUE(ApproveAssembly(number));
    // The ledger row of the product itself, marked 'jg', must repeat the 11 and 22 shown before
    // approval.
    EXPECT_EQ(Text("select gl_dj||' '||gl_zje from jxc_goodslist where gl_djh=? and gl_flag='jg'", {number}), "11 22");
    ExpectSoundBooks();
}

// Three approved assemblies of P, 4 each: two at 11 by D1 (piece rate 1.5),
// one at 11.60 by D2 (A's average 3.30, no piece rate).
TEST_F(TAssemblyWindowTest, TheQueryTabsSumProductsMaterialsDepartmentsAndWages)
{
    const QString D2 = "100010";
    ExecSqlText("insert into jxc_dept (de_sn,de_name) values (?,'二车间')", {D2});
    Approved({{P, 4}});
    Approved({{P, 4}});
    // The first 8 pieces leave 84 of A at 3. With 28 at 4.2 the average becomes (252 + 117.6) /
    // 112 = 3.3, so the next P costs 6.6 + 5 = 11.6.
    Receipt({Today(), W2, "", {{A, 28, 4.2}}});
    // Set to 0 before the third assembly is picked, so that only the first 8 pieces carry wages.
    ExecSqlText("update jxc_goods set g_tsjf=0 where g_sn=?", {P});
    const QString third = Save(Pick({{P, 4}}));
    // The department is changed while the document is still pending, so it is posted under D2.
    ExecSqlText("update jxc_scjgd set de_sn=? where gl_djh=?", {D2, third});
    ASSERT_EQ(PostAssembly(third), QString());

    TF_Cpjgcx& q = FormInstance(F_Cpjgcx);
    ActivateForm(q);
    q.products->SetView(0);
    // Products are summed by unit cost, so P takes two rows: 8 at 11 and 4 at 11.6.
    EXPECT_EQ(Rows(q.products->Result(), {"g_sn", "jg_cb", "jgsl", "zcb"}), "P 11 8 88; P 11.6 4 46.4");
    Shot(q, "assembly-query-products.png");
    // A row of this view can sum several documents, so neither withdrawing nor scrapping has a
    // single document to act on and both only give a message.
    q.btn_UnChk->click();
    EXPECT_EQ(prompt->LastText(), "取消审核操作只能在“单据表”进行。");
    q.btnCpbf->click();
    EXPECT_EQ(prompt->LastText(), "只能在单据表中进行报废操作！");

    q.cxPage->setCurrentIndex(1);
    // Materials are split by price as well: 16 × 3 = 48 and 8 × 3.3 = 26.4 for A, while B stays at
    // 10 for 12 × 0.5 = 6.
    EXPECT_EQ(Rows(q.materials->Result(), {"pl_gsn", "ck_sn", "pl_dj", "zsl", "zcb"}),
              "A 100002 3 16 48; A 100002 3.3 8 26.4; B 100002 10 6 60");
    Shot(q, "assembly-query-materials.png");
    q.cxPage->setCurrentIndex(2);
    // zsl is the department's own quantity, whereas ljsl is 12 in both rows, the 8 and the 4 taken
    // together.
    EXPECT_EQ(Rows(q.departments->Result(), {"de_name", "g_sn", "zsl", "zcb", "ljsl"}),
              "一车间 P 8 88 12; 二车间 P 4 46.4 12");
    Shot(q, "assembly-query-departments.png");
    q.cxPage->setCurrentIndex(3);
    q.wages->SetView(1);
    // zcb holds wages in this view, 8 × 1.5 = 12, and not the cost. The second department has no
    // row because its assembly earned none.
    EXPECT_EQ(Rows(q.wages->Result(), {"de_name", "g_sn", "zsl", "zcb"}), "一车间 P 8 12");
    Shot(q, "assembly-query-wages.png");
}

// Every list print of the assembly windows finds, in the rows it prints, each
// field its shipped template reads.
TEST_F(TAssemblyWindowTest, EveryListPrintFindsItsTemplatesFields)
{
    // An approved document, one scrapped piece and a pending document together give every view at
    // least one row to print.
    const QString number = Approved({{P, 4}});
    ASSERT_EQ(RecordAssemblyScrap(qint64(Num("select id from jxc_scjgdlb where gl_djh=?", {number})), 1), QString());
    Save(Pick({{P, 2}}));
    TF_Cpjgcx& q = FormInstance(F_Cpjgcx);
    ActivateForm(q);
    for (TQueryViewTab* tab : {q.products, q.materials, q.departments, q.wages}) {
        // Views are matched to the tab by position: SetView(v) must show what views[v] describes,
        // so both have to keep the same order.
        const std::vector<TQueryView>& views = tab == q.products ? AssemblyProductsTab().views
            : tab == q.materials                                 ? AssemblyMaterialsTab().views
            : tab == q.departments                               ? AssemblyDepartmentsTab().views
                                                                 : AssemblyWagesTab().views;
        for (int v = 0; v < int(views.size()); ++v) {
            tab->SetView(v);
            SCOPED_TRACE(views[size_t(v)].printTemplate.toStdString());
            EXPECT_GT(tab->Result().RecordCount(), 0);
            EXPECT_EQ(MissingTemplateFields(views[size_t(v)].printTemplate, views[size_t(v)].printDataset, tab->Result()),
                      QStringList());
        }
    }
    TF_Cpjg& w = FormInstance(F_Cpjg);
    ActivateForm(w);
    w.cxPage->setCurrentIndex(1);
    EXPECT_EQ(TCpjgPendingTab::List().RecordCount(), 1);
    // The pending list is not among the query views, so its template and dataset are named here
    // directly.
    EXPECT_EQ(MissingTemplateFields("cpjgdsh.fr3", "cpjgdsh", TCpjgPendingTab::List()), QStringList());
    w.resize(1024, 768);
    Shot(w, "assembly-pending.png");
}

// A refused save keeps the window and its lines; the header change of a
// pending document moves its products and materials to the new date's number.
TEST_F(TAssemblyWindowTest, ARefusedSaveKeepsTheWindowAndAHeaderChangeMovesBothLineTables)
{
    TF_Cpjg& w = FormInstance(F_Cpjg);
    ActivateForm(w);
    const QString number = w.DocNo();
    // The line is written straight to the tables under the window's own number, and
    // openGridViewData then makes the window show it.
    Pick({{P, 2}}, number);
    w.openGridViewData(number);
    w.comDept->setCurrentIndex(-1);
    prompt->Answer(TAnswer::Yes);
    // Closing asks whether to save, the yes starts the save, and the missing department refuses
    // it. The result is false, so the window stays open with its lines.
    EXPECT_FALSE(w.FormCloseQuery());
    EXPECT_EQ(prompt->Texts(), QStringList({"当前单据还未保存，是否保存？", "请选择生产部门！"}));
    EXPECT_EQ(Rows("jxc_scjgdpl", number), "admin P A\nadmin P B");

    w.comDept->setCurrentIndex(w.comDept->findText("一车间"));
    Comm::Param_cs_shdj = "0";
    prompt->Answer(TAnswer::Yes);
    ASSERT_TRUE(w.Save());
    EXPECT_EQ(LastLog(), "增加未审核生产加工单" + number + "，共1种商品");
    w.cxPage->setCurrentIndex(1);
    ASSERT_EQ(TCpjgPendingTab::SelectedNumber(), number);
    const QDate earlier = QDate::currentDate().addDays(-3);
    // The number contains the document's date, so moving the document to another day has to give
    // it a new number.
    const QString moved = "JG" + earlier.toString("yyMMdd") + "10001";
    modal->Once("TF_ModiDateLy", [&](QDialog& d) {
        auto* date = d.findChild<TDateEdit*>("dateCg");
        date->setDate(earlier);
        // setDate does not take the focus out of the field, so the signal for leaving it is
        // emitted by hand.
        emit date->Exited();
        PressKey(date, Qt::Key_F5);
        return d.result();
    });
    w.pendingTab->btn_Date->click();
    // Product and material rows are tied to the header by number alone; one left behind under the
    // old number would belong to no document.
    EXPECT_EQ(Rows("jxc_scjgdlb", moved), "admin P");
    EXPECT_EQ(Rows("jxc_scjgdpl", moved), "admin P A\nadmin P B");
    EXPECT_EQ(Text("select jg_scrq from jxc_scjgd where gl_djh=?", {moved}), earlier.toString("yyyy-MM-dd"));
    EXPECT_EQ(TCpjgPendingTab::SelectedNumber(), moved);
}

// Every preview of the assembly windows, through their own print paths,
// prints rows and leaves nothing of its shipped template unresolved: the
// document being entered (with and without the cost right), a pending one,
// the pending list and every view of the query.
TEST_F(TAssemblyWindowTest, EveryPreviewResolvesItsTemplate)
{
    // Collects what each preview left unresolved, by window title. Reading an entry creates it, so
    // a preview without complaints still counts, and previews with the same title share one list.
    std::map<QString, QStringList> shown;
    // Unlike a script given with Once, this one serves every preview the test opens. Rejected
    // closes the preview.
    modal->On("TReportPreview", [&](QDialog& d) {
        auto& preview = static_cast<TReportPreview&>(d);
        QStringList& notes = shown[preview.windowTitle()];
        notes << preview.Prepared().unresolved;
        if (preview.Prepared().table.rows.empty())
            notes << "(no row printed)";
        return QDialog::Rejected;
    });
    const QString approved = Approved({{P, 4}});
    ASSERT_EQ(RecordAssemblyScrap(qint64(Num("select id from jxc_scjgdlb where gl_djh=?", {approved})), 1), QString());
    Save(Pick({{P, 2}}));
    TF_Cpjg& w = FormInstance(F_Cpjg);
    ActivateForm(w);
    Pick({{P, 1}}, w.DocNo());
    w.openGridViewData(w.DocNo());
    w.PrintOpen(TPrintOutput::Preview);
    // Off for this one print only. It has to be on again before the pending list and the query,
    // whose prints are disabled without the right.
    Comm::ShowCostPrice = false;
    w.PrintOpen(TPrintOutput::Preview);
    Comm::ShowCostPrice = true;
    w.cxPage->setCurrentIndex(1);
    w.pendingTab->View();
    w.pendingTab->btn_Prin->click();
    TF_Cpjgcx& q = FormInstance(F_Cpjgcx);
    ActivateForm(q);
    for (TQueryViewTab* tab : {q.products, q.materials, q.departments, q.wages})
        for (int v = 0; v < tab->radios.size(); ++v) {
            tab->SetView(v);
            tab->Print();
        }
    // Guards the loop below, which would pass without checking anything if no print path had
    // opened a preview.
    EXPECT_GE(shown.size(), 10u);
    for (const auto& [title, notes] : shown)
        EXPECT_EQ(notes, QStringList()) << title.toStdString();
    // The entry window still holds an unsaved line, so leaving asks about it. Clearing first makes
    // sure that this no is the answer it gets.
    prompt->Clear();
    prompt->Answer(TAnswer::No);
    w.reject();
}

// Without the cost-price right no grid of the assembly and plan windows and
// the assembly line dialog shows a cost, price or wage, the materials' export
// writes none, and the list prints and the plan's print and view are off;
// with it they are all there.
TEST_F(TAssemblyWindowTest, WithoutTheCostRightNoCostIsShown)
{
    // The fields that give away a cost, price or wage. The grid check knows only these names, so a
    // new column of that kind has to be added here.
    const QStringList costs{"jg_cb", "jg_zcb", "zcb", "pl_dj", "pl_zcb", "jg_rgf", "jg_zrgf", "ts_dj", "ts_zje", "g_jj", "zje"};
    SavePlan(PlanPick(P, 2), "D-09");
    int previews = 0;
    modal->On("TReportPreview", [&previews](QDialog& d) {
        ++previews;
        return QDialog::Rejected;
    });
    // The round with the right comes first and shows that the buttons, titles and previews exist,
    // so their absence in the second round means something. The grid check itself only bites in
    // the second round.
    for (const bool cost : {true, false}) {
        // Set before the windows are activated, so that they come up under the right being tested.
        Comm::ShowCostPrice = cost;
        TF_Cpjg& w = FormInstance(F_Cpjg);
        ActivateForm(w);
        TF_Cpjg_Add& picker = FormInstance(F_Cpjg_Add);
        // The picker and the line dialog are opened here without the window that normally leads to
        // them, so the context and the product they work from are set by hand.
        Comm::DocContext = "cpjg";
        ActivateForm(picker);
        Comm::DialogValue = P;
        TF_Cpjg_Sele& line = FormInstance(F_Cpjg_Sele);
        ActivateForm(line);
        TF_Cpjgcx& q = FormInstance(F_Cpjgcx);
        ActivateForm(q);
        TF_Plan& plan = FormInstance(F_Plan);
        ActivateForm(plan);
        for (QWidget* window : std::initializer_list<QWidget*>{&w, &picker, &line, &q, &plan})
            for (TDataGrid* grid : window->findChildren<TDataGrid*>())
                for (const QString& field : grid->VisibleFields())
                    EXPECT_TRUE(cost || !costs.contains(field))
                        << grid->objectName().toStdString() << " " << field.toStdString();
        // findChildren is used because several tabs can hold a button of the same name, and each
        // of them has to follow the right.
        for (const char* print : {"btn_Prin", "btn_Prin2", "btn_Prin3", "btn_Prin6", "btn_ChaKan"})
            for (QPushButton* b : q.findChildren<QPushButton*>(print))
                EXPECT_EQ(b->isEnabled(), cost) << print;
        EXPECT_EQ(w.pendingTab->btn_Prin->isEnabled(), cost);

        if (!cost) {
            Shot(line, "assembly-line-nocost.png");
            Shot(plan, "plan-entry-nocost.png");
        }
        const QString sheet = HomeDir() + (cost ? "/materials-cost" : "/materials");
        // The name is given without an ending; the export writes the sheet under it with .xlsx
        // added.
        modal->AnswerFile(sheet);
        line.btn_Export2->click();
        EXPECT_EQ(ReadSheetFile(sheet + ".xlsx").titles.contains("需求成本"), cost);

        EXPECT_EQ(plan.btnPrin->isEnabled(), cost);
        EXPECT_EQ(plan.pendingTab->btn_ChaKan->isEnabled(), cost);
        plan.cxPage->setCurrentIndex(1);
        ASSERT_EQ(TPlanPendingTab::List().RecordCount(), 1);
        // The plan's print carries its unit and material costs.
        previews = 0;
        plan.pendingTab->View();
        EXPECT_EQ(previews, cost ? 1 : 0);
        previews = 0;
        // The saved plan was previewed above. This puts an unsaved line under the entry window's
        // own number, so that printing from the entry tab is covered too.
        plan.openGridViewData(PlanPick(P, 1, plan.DocNo()));
        plan.PrintOpen(TPrintOutput::Preview);
        EXPECT_EQ(previews, cost ? 1 : 0);
        // Removes the draft's lines, then the leftover answers and the context, so that the second
        // round starts as the first did.
        ExecSqlText("delete from jxc_planlb where gl_djh=?", {plan.DocNo()});
        ExecSqlText("delete from jxc_planpl where gl_djh=?", {plan.DocNo()});
        prompt->Clear();
        Comm::DocContext.clear();
    }
}

// The department picked from "添加新部门..." comes back into comDept; on the
// pending tab a line is changed through the line dialog (its materials
// follow), another deleted, and 审核全部 approves what is listed.
TEST_F(TAssemblyWindowTest, ThePendingTabChangesLinesAndApprovesAll)
{
    // Q is made from 1 of A alone, so P and Q share a material and a mix-up between their material
    // rows would show.
    AddGoods("Q", "产品Q");
    AddBillRow("Q", A, 1, W2);
    ExecSqlText("update jxc_goods set g_jy=0");
    TF_Cpjg& w = FormInstance(F_Cpjg);
    ActivateForm(w);
    PickNewDepartment(w);
    EXPECT_EQ(w.comDept->currentText(), "一车间");

    Comm::Param_cs_shdj = "0";
    const QString number = Pick({{P, 2}, {"Q", 3}}, w.DocNo());
    w.openGridViewData(number);
    prompt->Answer(TAnswer::Yes);
    ASSERT_TRUE(w.Save());
    w.cxPage->setCurrentIndex(1);
    ASSERT_EQ(TCpjgPendingTab::Lines().RecordCount(), 2);
    // The change button works on the current line, so P has to be made current first.
    ASSERT_TRUE(TCpjgPendingTab::Lines().Locate("g_sn", {P}));
    modal->Once("TF_Cpjg_Sele", [&](QDialog& l) {
        auto& line = static_cast<TF_Cpjg_Sele&>(l);
        EXPECT_EQ(line.tsl->Value(), 2);
        TypeKeys(line.tsl, "5");
        PressKey(line.tsl, Qt::Key_F5);
        return l.result();
    });
    w.pendingTab->btnTab2Modi->click();
    // 5 pieces at 11 make 55.
    EXPECT_EQ(Text("select jg_sl||'/'||jg_zcb from jxc_scjgdlb where gl_djh=? and g_sn='P'", {number}), "5/55");
    // The materials grow with the line, 5 × 2 = 10 and 5 × 0.5 = 2.5. The inner select fixes the
    // order in which they are joined.
    EXPECT_EQ(Text("select group_concat(pl_gsn||' '||pl_zsl,'; ') from (select * from jxc_scjgdpl where gl_djh=? and g_sn='P' order by id)", {number}),
              "A 10; B 2.5");

    ASSERT_TRUE(TCpjgPendingTab::Lines().Locate("g_sn", {"Q"}));
    prompt->Answer(TAnswer::Yes);
    w.pendingTab->btnDele->click();
    EXPECT_EQ(prompt->LastText(), "您确定要删除当前选中的商品吗！");
    // Q's own row for A is gone while P's row for A stays, so the deletion goes by product and not
    // by material.
    EXPECT_EQ(Rows("jxc_scjgdpl", number), "admin P A\nadmin P B");

    prompt->Answer(TAnswer::Yes);
    w.pendingTab->btn_Check->click();
    EXPECT_EQ(Text("select jg_status from jxc_scjgd where gl_djh=?", {number}), "1");
    // Only the 5 pieces of P remained to be approved, and the pending list empties with them.
    EXPECT_EQ(StockQty(P, W1), 5);
    EXPECT_EQ(TCpjgPendingTab::List().RecordCount(), 0);
    ExpectSoundBooks();
}

// A pending assembly approved meanwhile by another operator: 修改商品 with
// F5 says why nothing changed, and nothing of the engine reaches the clerk.
TEST_F(TAssemblyWindowTest, AChangeToAnAssemblyApprovedMeanwhileIsRefusedInWords)
{
    const QString number = Save(Pick({{P, 2}}));
    TF_Cpjg& w = FormInstance(F_Cpjg);
    ActivateForm(w);
    w.cxPage->setCurrentIndex(1);
    ASSERT_TRUE(TCpjgPendingTab::List().Locate("gl_djh", {number}));
    // The lines are loaded before the approval below, so the window goes on showing as pending a
    // document that no longer is.
    w.pendingTab->setShList();
    ASSERT_TRUE(ApproveAssembly(number)); // another operator
    modal->Once("TF_Cpjg_Sele", [](QDialog& l) {
        auto& line = static_cast<TF_Cpjg_Sele&>(l);
        TypeKeys(line.tsl, "5");
        PressKey(line.tsl, Qt::Key_F5);
        return l.result();
    });
    // Earlier messages are dropped, so that the comparison proves this one was the only thing the
    // clerk was told.
    prompt->Clear();
    EXPECT_NO_THROW(w.pendingTab->ModifyLine());
    EXPECT_EQ(prompt->Texts(), QStringList{kApprovedMeanwhile});
    EXPECT_EQ(Text("select jg_sl from jxc_scjgdlb where gl_djh=?", {number}), "2");
    // The refusal also refreshes the list, so the approved document disappears from it.
    EXPECT_EQ(TCpjgPendingTab::List().RecordCount(), 0);
    ExpectSoundBooks();
}

// A line of P changed to 999,999,999 once P's bill takes 999,999,999 of a
// material at 20,000 would cost 2e22: the line dialog refuses it and stays
// open, the line as it was.
TEST_F(TAssemblyWindowTest, TheLineDialogRefusesFiguresBeyondTheBooks)
{
    TF_Cpjg& w = FormInstance(F_Cpjg);
    ActivateForm(w);
    // The draft takes its materials before M joins the bill, so its rows are A 2 and B 0.5 and
    // have to be just those at the end.
    w.openGridViewData(Pick({{P, 1}}, w.DocNo()));
    w.setButtons();
    AddGoods("M", "材料M", 20000);
    Receipt({Today(), W2, "", {{"M", 1, 20000}}});
    AddBillRow(P, "M", 999999999, W2);
    modal->Once("TF_Cpjg_Sele", [&](QDialog& l) {
        auto& line = static_cast<TF_Cpjg_Sele&>(l);
        TypeKeys(line.tsl, "999999999");
        // Only 1 of M is in stock, so a yes stands ready should the dialog ask about the shortage.
        // The last message must still be the refusal of the figures.
        prompt->Answer(TAnswer::Yes);
        PressKey(line.tsl, Qt::Key_F5);
        EXPECT_EQ(prompt->LastText(), "数值超出允许范围，重新输入！");
        EXPECT_NE(l.result(), QDialog::Accepted);
        return QDialog::Rejected;
    });
    w.btnModi->click();
    EXPECT_EQ(Text("select jg_sl from jxc_scjgdlb where gl_djh=?", {w.DocNo()}), "1");
    EXPECT_EQ(Text("select group_concat(pl_gsn||' '||pl_zsl,'; ') from (select * from jxc_scjgdpl order by id)"),
              "A 2; B 0.5");
}

} // namespace
