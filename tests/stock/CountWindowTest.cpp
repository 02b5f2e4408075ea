/*
 * Drives the stock count window as a clerk would, with typed codes, keys and clicks, and checks
 * the outcome in the tables, the grids and the prompt texts. Dialogs are answered by scripted
 * handlers, so a handler is queued before the click or key that opens its dialog, and an answer
 * before its question. Counts come from scans or from WriteCount, are approved by the window and
 * are then looked up or withdrawn in its query tab. One fixture works on the window alone, the
 * other starts the program from its login.
 */
#include "CountFixture.h"
#include "ShotDir.h"
#include "WindowTestHelpers.h"
#include "app/ProgramForms.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/print/PrintKinds.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documentwindow/StockPendingTab.h"
#include "documentwindow/StockQueryTab.h"
#include "kit/BarcodePanel.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/DateRangeBar.h"
#include "kit/GridModel.h"
#include "kit/Screenshot.h"
#include "kit/WindowRegistry.h"
#include "shell/FormatSettings.h"
#include "shell/ShellExit.h"
#include "shell/TF_MainForm.h"
#include "stock/TF_Kcpd.h"
#include "stock/TF_Kcpd_Add.h"
#include "stock/TF_Kcpd_Sele.h"
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// The window puts the current day into its refusals, so the expected texts are built from the
// clock as well.
QString Today() { return QDate::currentDate().toString("yyyy-MM-dd"); }

class TCountWindowTest : public TCountTest {
protected:
    void SetUp() override
    {
        TCountTest::SetUp();
        AppPaths::PopulateHome();
        // A preview that reaches this handler is counted and rejected at once, so a print click
        // comes back to the test instead of waiting on the dialog.
        modal->On("TReportPreview", [this](QDialog& preview) {
            ++previews;
            preview.reject();
            return preview.result();
        });
    }
    void TearDown() override
    {
        // The today source belongs to the class, not to one window, so a day fixed by one test
        // would otherwise reach the next.
        TDateRangeBar::SetTodaySource({});
        TCountTest::TearDown();
    }

    void Scan(TF_Kcpd& w, const QString& code)
    {
        // A refused code stays in the field until the clerk types over it.
        w.RzPanel_Tm->tSptm->selectAll();
        TypeText(w.RzPanel_Tm->tSptm, code);
        PressKey(w.RzPanel_Tm->tSptm, Qt::Key_Return);
    }

    // The line dialog of the line or pick, the counted quantity typed, F5.
    void TypeCounted(const QString& qty)
    {
        // This just queues the handler; the caller then makes the click that opens the dialog.
        // Selecting the text first makes the typed quantity replace the one already shown.
        modal->Once("TF_Kcpd_Sele", [qty](QDialog& d) {
            auto& line = static_cast<TF_Kcpd_Sele&>(d);
            line.tsl->selectAll();
            TypeText(line.tsl, qty);
            PressKey(line.tsl, Qt::Key_F5);
            return d.result();
        });
    }

    void ShowAllTime(TF_Kcpd& w)
    {
        // Page 2 is the query tab. Its range is widened because counts dated 2021 would fall
        // outside a range that follows the current day, and Search then reads the list again.
        w.cxPage->setCurrentIndex(2);
        w.queryTab->dates->SetRange({QDate(2000, 1, 1), QDate(2099, 12, 31)});
        w.queryTab->Search();
    }

    int previews = 0;
};

class TCountEndToEndTest : public TCountWindowTest {
protected:
    void SetUp() override
    {
        TCountWindowTest::SetUp();
        FormatSettings::ForceIsoFormats();
        SetEndApplication([] {});
        RegisterProgramForms();
        // Counts approved on saving; no tip or reminders after login.
        ExecSqlText("update jxc_xtcs set cs_shdj=1,cs_mryt=0,cs_tx=0");
    }
    void TearDown() override
    {
        // The hook is cleared here because it outlives the fixture; the do-nothing one from SetUp
        // would otherwise stay in force for later tests.
        SetEndApplication({});
        TCountWindowTest::TearDown();
    }
};

// The clerk opens 库存盘点 from the main window, scans G (counted as the book
// says), corrects the count to 8 in the line dialog and saves with F5: the
// count is approved and A holds 8.
TEST_F(TCountEndToEndTest, ClerkScansCorrectsTheCountAndSavesAnApprovedCount)
{
    TF_MainForm main;
    // The login dialog comes up inside FormShow, so its handler has to be queued before that call.
    modal->Once("TF_Login", TModalScript::Press("btnOK"));
    ASSERT_TRUE(main.FormShow());
    // The switches are set after FormShow, so the values this test counts on stand whatever the
    // start of the program has loaded.
    TBooksFixture::SetBookSwitches();
    Comm::ShowCostPrice = true;
    QString saved;
    modal->Once("TF_Kcpd", [&](QDialog& d) {
        auto& w = static_cast<TF_Kcpd&>(d);
        EXPECT_EQ(w.comCk->currentText(), "主仓库");
        Scan(w, GBarcode);
        // A scan takes the book quantity as the counted one: 10 counted, 10 in the book, price 2,
        // so the amount is (10 - 10) * 2 = 0.
        EXPECT_EQ(Text("select pd_sl||'/'||kc_sl||'/'||pd_dj||'/'||pd_zje from jxc_kcpdsp where gl_djh=?", {w.DocNo()}),
                  "10/10/2/0");
        // The warehouse is locked once a line exists, as the line's book quantity was read from
        // that warehouse.
        EXPECT_FALSE(w.comCk->isEnabled());
        TypeCounted("8");
        w.btnModi->click();
        EXPECT_EQ(w.tpdsl->Value(), 8);
        EXPECT_EQ(w.tkcsl->Value(), 10);
        TypeText(w.tnote, "月末盘点");
        // The number is kept before F5, since the saved count has left the entry by the time the
        // checks after the handler need it.
        saved = w.DocNo();
        prompt->Answer(TAnswer::Yes);
        PressKey(w.RzPanel_Tm->tSptm, Qt::Key_F5);
        EXPECT_EQ(prompt->LastText(), "单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“库存盘点查询”功能中"
                                      "取消审核！");
        // Saving leaves an empty entry with its total at zero and the window still open; Escape is
        // what closes it.
        EXPECT_EQ(w.cxGridView->Query().RecordCount(), 0);
        EXPECT_EQ(w.tpdsl->Value(), 0);
        PressKey(w.RzPanel_Tm->tSptm, Qt::Key_Escape);
        return d.result();
    });
    // The click returns only after the handler above has closed the window, so the checks below
    // see the saved count.
    main.findChild<QToolButton*>("btn_Menu3_Btn4")->click();
    // The first dialog shown is the login, which mid(1) skips.
    EXPECT_EQ(modal->Shown().mid(1), QStringList({"TF_Kcpd", "TF_Kcpd_Sele"}));
    EXPECT_EQ(Text("select pd_status||'/'||pd_sl||'/'||kc_sl||'/'||pd_note from jxc_kcpd where gl_djh=?", {saved}),
              "1/8/10/月末盘点");
    // 8 counted against 10 gives a difference of -2, at price 2 an amount of -4, and a stock of 8
    // afterwards.
    EXPECT_EQ(LedgerRows(saved), "-2 -4 2 8 库存盘点");
    EXPECT_EQ(StockQty(G, A), 8);
    EXPECT_EQ(GoodsQty(G), 8);
    EXPECT_EQ(LastLog(), "库存盘点单通过" + saved + "审核，共1个商品");
    ExpectSoundBooks();
}

TEST_F(TCountWindowTest, TheBarcodeEntryTakesAGoodsOnceAndOnlyFromTheWarehouse)
{
    // H1 has a master row but no receipt, so the code is found while warehouse A holds no stock of
    // it.
    AddGoods("H1", "别仓商品");
    TF_Kcpd& w = Window();
    const struct {
        const char* code;
        const char* refusal;
    } cases[] = {
        {"6900000000017", ""},
        {"G1", "该商品已经存在，不能重复盘点！"},
        {"NOSUCH", "没有找到与该条码匹配的商品，请检查！"},
        {"H1", "当前仓库中不存在该商品"},
    };
    // The cases share one window and depend on their order: G1 is refused because the barcode
    // before it has already entered the same goods.
    for (const auto& c : cases) {
        // Without the clearing, a text left by an earlier case could pass for the answer to this
        // one.
        prompt->Clear();
        Scan(w, c.code);
        EXPECT_EQ(prompt->LastText(), QString::fromUtf8(c.refusal)) << c.code;
    }
    EXPECT_EQ(w.cxGridView->Query().RecordCount(), 1);
    w.resize(1024, 768);
    EXPECT_TRUE(SaveScreenshot(w, ShotDir("stock") + "count-entry.png"));
    EXPECT_FALSE(Overlap(*w.RzPanel_Tm, *w.cxGridView));
    // Another operator's line of the goods on the number refuses it too.
    ExecSqlText("delete from jxc_kcpdsp");
    ExecSqlText("insert into jxc_kcpdsp (gl_djh,g_sn,pd_sl,kc_sl,a_name) values (?,?,1,1,'X')", {w.DocNo(), G});
    Scan(w, GBarcode);
    EXPECT_EQ(prompt->LastText(), "该商品已经存在，不能重复盘点！");
}

// Unsaved lines are dropped when the window is activated again; deleting a
// line deletes only the operator's own.
TEST_F(TCountWindowTest, UnsavedLinesAreDroppedAtActivationAndDeletingKeepsOtherOperatorsLines)
{
    TF_Kcpd& w = Window();
    const QString number = w.DocNo();
    Scan(w, GBarcode);
    ExecSqlText("insert into jxc_kcpdsp (gl_djh,g_sn,pd_sl,kc_sl,a_name) values (?,'H1',1,1,'X')", {number});
    // The second activation stands for opening the window again. It keeps the number and drops the
    // operator's own line; the row of X stays in the table although the grid lists nothing.
    Window();
    EXPECT_EQ(w.DocNo(), number);
    EXPECT_EQ(w.cxGridView->Query().RecordCount(), 0);
    EXPECT_EQ(Text("select group_concat(a_name) from jxc_kcpdsp where gl_djh=?", {number}), "X");
    Scan(w, GBarcode);
    prompt->Answer(TAnswer::Yes);
    w.btnDel->click();
    EXPECT_EQ(prompt->LastText(), "您确定要删除当前选中的商品吗！");
    EXPECT_EQ(Text("select group_concat(a_name) from jxc_kcpdsp"), "X");
}

TEST_F(TCountWindowTest, SavingIsRefusedAfterALaterCountAndForGoodsMovedAfterTheCountDay)
{
    TF_Kcpd& w = Window();
    Scan(w, GBarcode);
    // A count without lines, in the other warehouse, is enough to refuse the save: the test for a
    // later count goes by date, not by goods or warehouse. The year 2099 keeps it later than the
    // day of the run.
    const QString later = WriteCount("2099-01-05", B, {});
    w.btnOK->click();
    EXPECT_EQ(prompt->LastText(), "在【" + Today() + "】日期之后已有盘点单，不能再次盘点！");
    // The later count has to go first, as it would still refuse the save and could hide the
    // refusal for moved goods.
    ExecSqlText("delete from jxc_kcpd where gl_djh=?", {later});
    Sale({"2099-01-06", A, "", {{G, 1, 5}}});
    w.btnOK->click();
    EXPECT_EQ(prompt->LastText(), "在【" + Today() + "】日期之后盘点的商品已发生业务，不能盘点！");
    // Neither refusal has written a header or lost the entered line, and the button stays enabled,
    // so the clerk can save again once the cause is gone.
    EXPECT_EQ(Num("select count(*) from jxc_kcpd"), 0);
    EXPECT_EQ(w.cxGridView->Query().RecordCount(), 1);
    EXPECT_TRUE(w.btnOK->isEnabled());
}

// Two pending counts of G approved together, each against the stock the one
// before left; a count whose goods moved after its day stays pending.
TEST_F(TCountWindowTest, ApproveAllApprovesInNumberOrderAndTheLaterBusinessTestVoidsACount)
{
    const QString first = WriteCount("2021-03-01", A, {{G, 8}});
    const QString second = WriteCount("2021-03-05", A, {{G, 9}});
    TF_Kcpd& w = Window();
    w.resize(1024, 768);
    w.cxPage->setCurrentIndex(1);
    TStockPendingTab& pending = *w.pendingTab;
    ASSERT_EQ(pending.List().RecordCount(), 2);
    // The list stands on the first count, with 8 - 10 = -2; the second, written while the stock
    // was still 10, would show -1.
    EXPECT_EQ(pending.List().FieldByName("cysl").AsFloat(), -2);
    // An empty result means that the query supplies the fields the template asks for.
    EXPECT_EQ(MissingFields("kcpddsh.fr3", "kcpddsh", pending.List()), QStringList());
    EXPECT_TRUE(SaveScreenshot(w, ShotDir("stock") + "count-pending.png"));
    pending.btnPrint->click();
    EXPECT_EQ(previews, 1);
    // The stored count prints through its template with every field filled.
    modal->Once("TReportPreview", [&](QDialog& preview) {
        EXPECT_EQ(MissingFields("kcpdd.fr3", "frxDBDataset1", F_DataModule->Q("Q_GoodsPrin")), QStringList());
        EXPECT_EQ(F_DataModule->Q("Q_GoodsPrin").RecordCount(), 1);
        preview.reject();
        return preview.result();
    });
    pending.btnView->click();
    // Without the cost right the count prints without its price and amount.
    Comm::ShowCostPrice = false;
    // The cost right picks the template when the count is printed: the same count that used
    // kcpdd.fr3 above now takes kcpdd2.fr3.
    EXPECT_EQ(FindPrintKind(first)->templateName(), "kcpdd2.fr3");
    modal->Once("TReportPreview", [&](QDialog& preview) {
        EXPECT_EQ(MissingFields("kcpdd2.fr3", "frxDBDataset1", F_DataModule->Q("Q_GoodsPrin")), QStringList());
        preview.reject();
        return preview.result();
    });
    pending.btnView->click();
    QFile reduced(AppPaths::ShippedResources() + "/report/kcpdd2.fr3");
    ASSERT_TRUE(reduced.open(QIODevice::ReadOnly));
    const QByteArray text = reduced.readAll();
    // The template is searched as text, so a price or amount field that was merely hidden in the
    // layout would fail here too.
    EXPECT_FALSE(text.contains("pd_dj") || text.contains("pd_zje"));
    Comm::ShowCostPrice = true;
    prompt->Answer(TAnswer::Yes);
    pending.btnCheckAll->click();
    EXPECT_EQ(prompt->LastText(), "您的操作将审核当前所有未审核的单据，确认吗？\r\n\r\n（如需审核某个单据，请按右键！）");
    EXPECT_EQ(pending.List().RecordCount(), 0);
    EXPECT_EQ(LedgerRows(first), "-2 -4 2 8 库存盘点");
    // The order shows in this row. The first approval takes the stock from 10 to 8, so the second
    // counts 9 against 8 and posts 1 at 2, not the -1 it was written with.
    EXPECT_EQ(LedgerRows(second), "1 2 2 9 库存盘点");
    EXPECT_EQ(StockQty(G, A), 9);
    EXPECT_EQ(GoodsQty(G), 9);
    ExpectSoundBooks();

    const QString third = WriteCount("2021-03-08", A, {{G, 9}});
    Sale({"2021-03-09", A, "", {{G, 1, 5}}});
    // The third count was written by SQL behind the window, so the list is read again before
    // ApproveOne works on its current row.
    pending.Search();
    prompt->Answer(TAnswer::Yes);
    pending.ApproveOne();
    EXPECT_EQ(prompt->LastText(), "在【2021-03-08】日期之后盘点的商品已发生业务，\r\n\r\n不能盘点，该盘点单 " + third + " 已作废！");
    EXPECT_EQ(Text("select pd_status from jxc_kcpd where gl_djh=?", {third}), "0");
}

// 审核全部 approves what it can and shows the counts voided by later
// business together, once, at the end.
TEST_F(TCountWindowTest, ApproveAllShowsTheVoidedCountsTogetherAtTheEnd)
{
    AddGoods("H1", "二号商品");
    Receipt({"2021-02-20", A, "", {{"H1", 5, 3}}});
    const QString approved = WriteCount("2021-03-01", A, {{G, 8}});
    const QString voided1 = WriteCount("2021-03-05", A, {{"H1", 4}});
    const QString voided2 = WriteCount("2021-03-05", A, {{"H1", 3}});
    // The sale moves H1 after the day of both its counts; G has no later business, so its count
    // can still be approved.
    Sale({"2021-03-06", A, "", {{"H1", 1, 5}}});
    TF_Kcpd& w = Window();
    w.cxPage->setCurrentIndex(1);
    prompt->Answer(TAnswer::Yes);
    w.pendingTab->btnCheckAll->click();
    const auto voided = [](const QString& no) -> QString {
        return "在【2021-03-05】日期之后盘点的商品已发生业务，\r\n\r\n不能盘点，该盘点单 " + no + " 已作废！";
    };
    // Two texts in all: the question, then one message that joins both refusals in number order
    // with nothing between them.
    EXPECT_EQ(prompt->Texts(), (QStringList{"您的操作将审核当前所有未审核的单据，确认吗？\r\n\r\n（如需审核某个单据，请按右键！）",
                                           voided(voided1) + voided(voided2)}));
    // The statuses in number order read 1 for the count of G and 0 for each of the two voided
    // ones, hence 100.
    EXPECT_EQ(Text("select group_concat(pd_status,'') from (select pd_status from jxc_kcpd order by gl_djh)"), "100");
    EXPECT_EQ(w.pendingTab->List().RecordCount(), 2);
    EXPECT_EQ(LedgerRows(approved), "-2 -4 2 8 库存盘点");
    ExpectSoundBooks();
}

// The lists' menus to the character; the query's key picks a number in
// 单据表 and goods in 明细表.
TEST_F(TCountWindowTest, TheListsMenusAndTheQueryKey)
{
    const QString first = WriteCount("2021-03-01", A, {{G, 8}});
    TF_Kcpd& w = Window();
    ASSERT_TRUE(w.checkDj(first));
    const QString second = WriteCount("2021-03-05", A, {{G, 9}});
    ASSERT_TRUE(w.checkDj(second));
    const auto captions = [](QWidget* tab) {
        QStringList texts;
        // Only the tab's direct children are taken, so a menu belonging to a widget inside the tab
        // does not get into the list.
        for (QMenu* menu : tab->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
            for (QAction* a : menu->actions())
                texts << a->text();
        return texts;
    };
    EXPECT_EQ(captions(w.pendingTab), (QStringList{"查看单据(&X)", "删除单据(&Y)", "审核单据(&Z)"}));
    EXPECT_EQ(captions(w.queryTab), (QStringList{"查看单据(&Y)", "取消审核(&Z)"}));
    ShowAllTime(w);
    TStockQueryTab& query = *w.queryTab;
    // The last five characters are 10001 for the first count and 10002 for the second, so the key
    // finds one document. In 明细表 it is compared with goods, where 盘点 is part of G's name and
    // matches both lines, while 10001 matches none.
    const struct {
        QRadioButton* radio;
        QString key;
        const char* query;
        int rows;
        const char* caption;
    } cases[] = {
        {query.rDjb, "", "Q_Kcpdcx", 2, "单据编号信息："},
        {query.rDjb, first.right(5), "Q_Kcpdcx", 1, "单据编号信息："},
        {query.rMxb, "盘点", "Q_Kcpdcx2", 2, "商品名称编号："},
        {query.rMxb, first.right(5), "Q_Kcpdcx2", 0, "商品名称编号："},
    };
    for (const auto& c : cases) {
        query.tkey3->setText(c.key);
        // The second case clicks a button that is already checked. Qt then emits clicked but not
        // toggled, so a search tied to toggled alone would miss the new key.
        c.radio->click();
        EXPECT_EQ(F_DataModule->Q(c.query).RecordCount(), c.rows) << c.query << " " << c.key.toStdString();
        EXPECT_EQ(query.lDisp->text(), c.caption);
    }
    // F2 opens the tab again: 单据表, no key, the dates kept; so does going to it.
    PressKey(query.tkey3, Qt::Key_F2);
    EXPECT_TRUE(query.rDjb->isChecked());
    EXPECT_EQ(query.tkey3->text(), "");
    EXPECT_EQ(F_DataModule->Q("Q_Kcpdcx").RecordCount(), 2);
    // The x is a leftover that has to vanish: F2 clears the one in the pending tab, and returning
    // to page 2 clears this one.
    query.tkey3->setText("x");
    w.cxPage->setCurrentIndex(1);
    w.pendingTab->tchkKey->setText("x");
    PressKey(w.pendingTab->tchkKey, Qt::Key_F2);
    EXPECT_EQ(w.pendingTab->tchkKey->text(), "");
    w.cxPage->setCurrentIndex(2);
    EXPECT_EQ(query.tkey3->text(), "");
    EXPECT_EQ(F_DataModule->Q("Q_Kcpdcx").RecordCount(), 2);
    // Without the withdrawal right neither withdrawal can be started.
    AddOperator("clerk", "100002", "", "", "111111111011111", "");
    LoginAs("clerk", "100002");
    // The window is activated again after the login so that its buttons follow the rights of the
    // new operator.
    Window();
    EXPECT_FALSE(query.btnWithdraw->isEnabled());
    EXPECT_FALSE(w.btnCancelAfter->isEnabled());
}

// A pending count's lines change hands and totals; its last line takes it along.
TEST_F(TCountWindowTest, PendingLinesRewriteTheTotalsAndTheLastLineTakesTheCountAlong)
{
    const QString no = WriteCount("2021-03-01", A, {{G, 8}});
    // The line is put in the name of X so that the edit below can be seen to pass it to admin.
    ExecSqlText("update jxc_kcpdsp set a_name='X'");
    TF_Kcpd& w = Window();
    w.cxPage->setCurrentIndex(1);
    TStockPendingTab& pending = *w.pendingTab;
    TypeCounted("12");
    pending.btnModiLine->click();
    // 12 counted against 10 at 2 makes the amount (12 - 10) * 2 = 4; in the header the counted
    // total follows to 12 and the book total stays 10.
    EXPECT_EQ(Text("select a_name||'/'||pd_sl||'/'||pd_zje from jxc_kcpdsp where gl_djh=?", {no}), "admin/12/4");
    EXPECT_EQ(Text("select pd_sl||'/'||kc_sl from jxc_kcpd where gl_djh=?", {no}), "12/10");
    prompt->Answer(TAnswer::Yes);
    pending.btnDelLine->click();
    EXPECT_EQ(Num("select count(*) from jxc_kcpd where gl_djh=?", {no}), 0);
    EXPECT_EQ(pending.List().RecordCount(), 0);
}

// A difference between minus one and zero keeps its unit's zero, as a positive
// one does, in the pending list and in the count's lines.
TEST_F(TCountWindowTest, PendingDifferencesShowTheUnitsZero)
{
    Comm::QtyDecimals = 2;
    const struct {
        double counted;
        const char* difference;
    } cases[] = {{9.41, "-0.59"}, {10.5, "0.50"}, {7.5, "-2.50"}};
    // The three counts share a date, so their numbers rise in the order written and row n of the
    // list belongs to case n.
    for (const auto& c : cases)
        WriteCount("2021-03-01", A, {{G, c.counted}});
    TF_Kcpd& w = Window();
    w.cxPage->setCurrentIndex(1);
    TStockPendingTab& pending = *w.pendingTab;
    const auto cell = [](const TDataGrid& grid, int row) {
        // The displayed text is compared, because the number behind it is the same with or without
        // the leading zero.
        return grid.Model().DisplayText(row, grid.ColumnIndex("cysl"));
    };
    ASSERT_EQ(pending.List().RecordCount(), 3);
    for (int row = 0; row < 3; ++row) {
        // Record numbers start at 1 and grid rows at 0. After the move setShspList loads the lines
        // of that count, whose single line is row 0 of the lower grid.
        pending.List().SetRecNo(row + 1);
        pending.setShspList();
        EXPECT_EQ(cell(*pending.cxGrid2View, row), cases[row].difference);
        EXPECT_EQ(cell(*pending.cxGrid3View, 0), cases[row].difference);
    }
}

// The query tab opens on the first of the month, as every other window does,
// so a count of the 2nd is listed and everything after it can be withdrawn.
TEST_F(TCountWindowTest, TheQueryTabOpensOnTheFirstOfTheMonth)
{
    // The day is fixed before the window is first opened, so the range runs from 1 to 15 March
    // 2021 whenever the test is run.
    TDateRangeBar::SetTodaySource([] { return QDate(2021, 3, 15); });
    const QString count = WriteCount("2021-03-02", A, {{G, 9}});
    TF_Kcpd& w = Window();
    ASSERT_TRUE(w.checkDj(count));
    Receipt({"2021-03-06", A, "", {{G, 5, 2}}});
    ActivateForm(w);
    w.cxPage->setCurrentIndex(2);
    EXPECT_EQ(w.queryTab->dates->Range().from, QDate(2021, 3, 1));
    EXPECT_EQ(w.queryTab->dates->Range().to, QDate(2021, 3, 15));
    ASSERT_EQ(F_DataModule->Q("Q_Kcpdcx").RecordCount(), 1);
    prompt->Answer(TAnswer::Yes);
    w.btnCancelAfter->click();
    // Only the receipt of 03-06 follows the count, hence one document. Its withdrawal takes the
    // stock from 9 + 5 = 14 back to the counted 9.
    EXPECT_EQ(prompt->LastText(), "取消审核完成，共1个单据，\r\n\r\n取消审核 1 个单据。");
    EXPECT_EQ(StockQty(G, A), 9);
}

TEST_F(TCountWindowTest, TheQueryTabWithdrawsOneCountOrEverythingAfterTheLastCount)
{
    const QString first = WriteCount("2021-03-01", A, {{G, 8}});
    TF_Kcpd& w = Window();
    ASSERT_TRUE(w.checkDj(first));
    w.resize(1024, 768);
    ShowAllTime(w);
    TStockQueryTab& query = *w.queryTab;
    // isVisibleTo asks whether the button would show if the tab did, so the check does not depend
    // on which page is in front.
    EXPECT_FALSE(query.rHzb->isVisibleTo(&query));
    ASSERT_EQ(F_DataModule->Q("Q_Kcpdcx").RecordCount(), 1);
    EXPECT_EQ(MissingFields("kcpddjb.fr3", "kcpddjb", F_DataModule->Q("Q_Kcpdcx")), QStringList());
    EXPECT_TRUE(SaveScreenshot(w, ShotDir("stock") + "count-query.png"));
    query.rMxb->click();
    ASSERT_EQ(F_DataModule->Q("Q_Kcpdcx2").RecordCount(), 1);
    EXPECT_EQ(F_DataModule->Q("Q_Kcpdcx2").FieldByName("pd_sl").AsFloat(), 8);
    EXPECT_EQ(MissingFields("kcpdmxb.fr3", "kcpdmxb", F_DataModule->Q("Q_Kcpdcx2")), QStringList());
    query.btnPrint->click();
    EXPECT_EQ(previews, 1);
    // In 明细表 a row is a line and not a document, so both withdrawal buttons refuse with a message.
    // They ask nothing there, which is why no answer is queued until 单据表 is back.
    query.btnWithdraw->click();
    EXPECT_EQ(prompt->LastText(), "取消审核操作只能在“单据表”进行。");
    w.btnCancelAfter->click();
    EXPECT_EQ(prompt->LastText(), "取消审核操作只能在“单据表”进行。");
    query.rDjb->click();
    query.btnPrint->click();
    EXPECT_EQ(previews, 2);
    prompt->Answer(TAnswer::Yes);
    query.btnWithdraw->click();
    EXPECT_EQ(prompt->LastText(), "您的操作将取消当前的单据，确认吗？");
    // The approval had brought A from 10 down to 8; withdrawing the count restores the book
    // quantity and leaves the document pending.
    EXPECT_EQ(StockQty(G, A), 10);
    EXPECT_EQ(GoodsQty(G), 10);
    EXPECT_EQ(Text("select pd_status from jxc_kcpd where gl_djh=?", {first}), "0");
    ExpectSoundBooks();

    // A count of 03-05 leaves A at 9; a receipt of 5 and a sale of 3 follow.
    const QString count = WriteCount("2021-03-05", A, {{G, 9}});
    ASSERT_TRUE(w.checkDj(count));
    Receipt({"2021-03-06", A, "", {{G, 5, 2}}});
    Sale({"2021-03-07", A, "", {{G, 3, 5}}});
    // The count was approved outside this tab, so its list is read again before the withdrawal
    // starts from it.
    query.Search();
    prompt->Answer(TAnswer::Yes);
    w.btnCancelAfter->click();
    EXPECT_EQ(prompt->Texts().mid(prompt->Texts().size() - 2),
              QStringList({"您的操作将取消审核最后一笔库存盘点单：\r\n\r\n单号：" + count
                               + "，开单日期：2021-03-05，\r\n\r\n之后的所有其他业务单据，确认吗？",
                           "取消审核完成，共2个单据，\r\n\r\n取消审核 2 个单据。"}));
    // The stock went 9 + 5 - 3 = 11 and returns to 9: the receipt and the sale are withdrawn,
    // while the count they followed stays approved.
    EXPECT_EQ(StockQty(G, A), 9);
    EXPECT_EQ(Text("select pd_status from jxc_kcpd where gl_djh=?", {count}), "1");
    ExpectSoundBooks();
    // The question as the program's message box shows it, for a person to look at.
    QMessageBox question(QMessageBox::Question, "信息提醒", prompt->Texts().at(prompt->Texts().size() - 2));
    question.addButton("是(&Y)", QMessageBox::YesRole);
    question.addButton("否(&N)", QMessageBox::NoRole);
    // The box is laid out and captured without being run, so it needs its size set here and the
    // test does not wait for a click.
    question.adjustSize();
    EXPECT_TRUE(SaveScreenshot(question, ShotDir("stock") + "count-batch-question.png"));
}

} // namespace
