/*
 * Works the pending and query tabs of the loss and surplus window through their own buttons and
 * fields, then compares the lists on screen with the tables. Documents are written, and where
 * needed approved, before the window opens or a tab is chosen. A dialog runs inside the click that
 * opens it, so its script and the prompt's answer are queued before that click. The first fixture
 * adds helpers for reading queries; the second builds on it with two approved losses for the query
 * tab.
 */
#include "LossFixture.h"
#include "MeanwhilePrompt.h"
#include "ShotDir.h"
#include "WindowTestHelpers.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockPostings.h"
#include "documentwindow/StockPendingTab.h"
#include "documentwindow/StockQueryTab.h"
#include "documentwindow/TF_ModiDate.h"
#include "kit/BarcodePanel.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/DateEdit.h"
#include "kit/DateRangeBar.h"
#include "kit/Screenshot.h"
#include "kit/WindowRegistry.h"
#include "report/ReportPreview.h"
#include "stock/TF_Bsby.h"
#include "stock/TF_Bsby_Cx.h"
#include "stock/TF_Bsby_Sele.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <map>

namespace {

// A date counted from today, negative for the past, in ISO form: on 2026-03-01, Day(-2) is
// 2026-02-27.
QString Day(int offset) { return QDate::currentDate().addDays(offset).toString("yyyy-MM-dd"); }
// Builds a document number from prefix, six-digit date and serial: "BS", -2 and 10001 on
// 2026-02-12 give BS26021010001. The first serial of a day is 10001.
QString Number(const QString& prefix, int offset, int serial)
{
    return prefix + QDate::currentDate().addDays(offset).toString("yyMMdd") + QString::number(serial);
}

// Sends the focus-out event by hand, since setting a value from code doesn't move the focus.
// sendEvent delivers it at once, so whatever the field does on being left is done when this
// returns.
void LeaveField(QWidget* w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

class TLossTabsTest : public TLossTest {
protected:
    void SetUp() override
    {
        TLossTest::SetUp();
        AppPaths::PopulateHome();
    }
    // The queries are shared through the data module, so a test reads the same rows the window has
    // loaded.
    TQuery& Q(const char* name) { return F_DataModule->Q(name); }
    // Joins one field of the rows with spaces, in the query's order; an empty query gives an empty
    // string. It leaves the query past its last row, so a test that needs a current document has
    // to Locate it afterwards.
    QString Column(TQuery& q, const char* field)
    {
        QStringList values;
        for (q.First(); !q.Eof(); q.Next())
            values << q.FieldByName(field).AsString();
        return values.join(' ');
    }
};

// Losses and surpluses pending together, in number order: every BS before every BY.
TEST_F(TLossTabsTest, ThePendingListShowsBothKindsInNumberOrder)
{
    // Written in an order that matches neither the dates nor the expected list: by date the
    // surplus would come first, by writing the older loss last. Only sorting by number gives
    // older, loss, surplus.
    const QString surplus = WritePending("BY", Day(-2), A, {{G, 1}});
    const QString loss = WritePending("BS", Day(0), B, {{H, 1}}, "破损");
    const QString older = WritePending("BS", Day(-1), A, {{G, 1}});
    TF_Bsby& w = Window();
    w.cxPage->setCurrentIndex(1);
    EXPECT_EQ(Column(w.pendingTab->List(), "gl_djh"), older + " " + loss + " " + surplus);
    EXPECT_EQ(Column(w.pendingTab->List(), "djlx"), "商品报损 商品报损 商品报溢");
    EXPECT_EQ(Column(w.pendingTab->List(), "ck_name"), "主仓库 二号仓库 主仓库");
    // The keyword is found in the note, which only the loss of B carries.
    w.pendingTab->tchkKey->setText("破损");
    w.pendingTab->btnSearch->click();
    EXPECT_EQ(Column(w.pendingTab->List(), "gl_djh"), loss);
}

// 修改商品 on a pending loss of B shows B's stock, whatever the entry tab
// shows; the line then carries its price and the operator who changed it.
TEST_F(TLossTabsTest, APendingLineShowsTheStockOfItsDocumentsWarehouse)
{
    const QString no = WritePending("BS", Day(0), B, {{H, 1}});
    // Another operator's name goes on the line first, so that "admin" at the end proves the change
    // rewrote it.
    ExecSqlText("update jxc_bssp set a_name='other'");
    TF_Bsby& w = Window();
    ASSERT_EQ(w.comCk->currentText(), "主仓库");
    w.cxPage->setCurrentIndex(1);
    modal->Once("TF_Bsby_Sele", [](QDialog& d) {
        auto& line = static_cast<TF_Bsby_Sele&>(d);
        // B holds 4 of H and A holds 5, so a 5 here would mean the stock was taken from the entry
        // tab's warehouse.
        EXPECT_EQ(line.gkc->text(), "4");
        TypeKeys(line.tsl, "3");
        PressKey(line.tsl, Qt::Key_F5);
        return d.result();
    });
    w.pendingTab->btnModiLine->click();
    // The amount follows the new quantity: 3 × 2.005 = 6.015, rounded to 6.02, while the price
    // stays as written.
    EXPECT_EQ(Text("select bs_sl||'/'||bs_dj||'/'||bs_zje||'/'||a_name from jxc_bssp where gl_djh=?", {no}),
              "3/2.005/6.02/admin");
}

// A pending document doesn't outlive its lines: the header goes with the last one, and the list is
// read again without it.
TEST_F(TLossTabsTest, DeletingTheLastLineOfAPendingSurplusDeletesIt)
{
    const QString no = WritePending("BY", Day(0), A, {{G, 1}});
    TF_Bsby& w = Window();
    w.cxPage->setCurrentIndex(1);
    prompt->Answer(TAnswer::Yes);
    w.pendingTab->btnDelLine->click();
    EXPECT_EQ(Num("select count(*) from jxc_byd where gl_djh=?", {no}), 0);
    EXPECT_EQ(w.pendingTab->List().RecordCount(), 0);
}

// 删除单据 on a loss another operator approved meanwhile says why nothing
// happened; the loss keeps its lines and posting, and leaves the pending list.
TEST_F(TLossTabsTest, DeletingALossApprovedMeanwhileSaysWhyNothingHappened)
{
    const QString no = WritePending("BS", Day(0), A, {{G, 1}});
    TF_Bsby& w = Window();
    w.cxPage->setCurrentIndex(1);
    ASSERT_EQ(w.pendingTab->List().RecordCount(), 1);
    ASSERT_TRUE(ApproveStockDocument(LossKind(), no)); // another operator
    // Drops the texts gathered so far, so that the list checked below holds just what the click
    // raises.
    prompt->Clear();
    prompt->Answer(TAnswer::Yes);
    w.pendingTab->btnDelete->click();
    // The whole list is compared, because both the question and the notice after the Yes have to
    // appear, in that order.
    EXPECT_EQ(prompt->Texts(), QStringList({"您确定要删除“待审核”单据吗！", kApprovedMeanwhile}));
    EXPECT_EQ(Num("select count(*) from jxc_bssp where gl_djh=?", {no}), 1);
    EXPECT_EQ(Num("select count(*) from jxc_goodslist where gl_djh=?", {no}), 1);
    EXPECT_EQ(w.pendingTab->List().RecordCount(), 0);
}

// 审核数据 on a loss another operator deleted while its question was on
// screen names the loss as gone, and nothing is posted.
TEST_F(TLossTabsTest, ApprovingALossDeletedMeanwhileSaysItIsGone)
{
    const QString no = WritePending("BS", Day(0), A, {{G, 1}});
    TF_Bsby& w = Window();
    w.cxPage->setCurrentIndex(1);
    ASSERT_EQ(w.pendingTab->List().RecordCount(), 1);
    // Header and lines vanish between the question and its answer. The pending list was read
    // earlier and still shows the loss, so the approval has to look the document up again after
    // the Yes.
    TMeanwhilePrompt another([&no] {
        ExecSqlText("delete from jxc_bsd where gl_djh=?", {no});
        ExecSqlText("delete from jxc_bssp where gl_djh=?", {no});
    });
    w.pendingTab->miCheck->trigger();
    EXPECT_EQ(another.notices, QStringList{"单据" + no + "不存在，不能审核！"});
    EXPECT_EQ(Num("select count(*) from jxc_goodslist where gl_djh=?", {no}), 0);
    EXPECT_EQ(StockQty(G, A), 10);
    EXPECT_EQ(w.pendingTab->List().RecordCount(), 0);
}

// The approval of a loss whose handler is gone is refused: it stays pending
// and nothing is posted.
TEST_F(TLossTabsTest, ApprovingALossWhoseHandlerIsGoneIsRefused)
{
    const QString no = WritePending("BS", Day(0), A, {{G, 1}});
    // The header still carries the number 100001, which is how the refusal can name a handler who
    // no longer has a row.
    ExecSqlText("delete from jxc_user where u_sn='100001'");
    TF_Bsby& w = Window();
    w.cxPage->setCurrentIndex(1);
    prompt->Answer(TAnswer::Yes);
    w.pendingTab->miCheck->trigger();
    EXPECT_EQ(prompt->LastText(), "单据" + no + "的经办人“100001”不存在，不能审核！");
    EXPECT_EQ(Text("select bs_status from jxc_bsd where gl_djh=?", {no}), "0");
    EXPECT_EQ(Num("select count(*) from jxc_goodslist where gl_djh=?", {no}), 0);
    EXPECT_EQ(StockQty(G, A), 10);
}

// A pending loss moved to an earlier date whose first number is taken gets
// the next one and its lines follow; the entry tab starts again today.
TEST_F(TLossTabsTest, ReDatingAPendingLossDrawsTheNextNumberOfThatDate)
{
    // Takes serial 10001 of the day before yesterday, so the loss moved there has to become 10002
    // and not overwrite or double this one.
    const QString taken = WritePending("BS", Day(-2), A, {{G, 1}});
    const QString pendingNo = WritePending("BS", Day(-1), A, {{G, 2}});
    ASSERT_EQ(taken, Number("BS", -2, 10001));
    TF_Bsby& w = Window();
    // The entry tab is set to another day beforehand; otherwise its return to today at the end
    // would prove nothing.
    w.dateCg->setDate(QDate::currentDate().addDays(-5));
    w.cxPage->setCurrentIndex(1);
    ASSERT_TRUE(w.pendingTab->List().Locate("gl_djh", {pendingNo}));
    modal->Once("TF_ModiDate", [](QDialog& d) {
        auto& dialog = static_cast<TF_ModiDate&>(d);
        dialog.dateCg->setDate(QDate::currentDate().addDays(-2));
        // The new date is set from code, so leaving the field has to be played before OK is
        // pressed.
        LeaveField(dialog.dateCg);
        dialog.btnOK->click();
        return d.result();
    });
    w.pendingTab->btn_Date->click();
    const QString moved = Number("BS", -2, 10002);
    EXPECT_EQ(Text("select bs_bsrq from jxc_bsd where gl_djh=?", {moved}), Day(-2));
    // The lines are tied to their header by number alone. Finding the quantity 2 under the new
    // number shows they moved along with it.
    EXPECT_EQ(Num("select bs_sl from jxc_bssp where gl_djh=?", {moved}), 2);
    EXPECT_EQ(w.pendingTab->CurrentNumber(), moved);
    EXPECT_EQ(w.DocDate(), Day(0));
    // No loss is dated today, so the entry tab is back at the day's first serial.
    EXPECT_EQ(w.DocNo(), Number("BS", 0, 10001));
}

// Starts with two approved losses of G from A, both dated today: 3 noted as found by a stock count
// and 2 as broken. Apart from number and quantity only the note differs, so it is the note that
// sets the count's loss apart. Together they leave 10 - 3 - 2 = 5 of G.
class TLossQueryTest : public TLossTabsTest {
protected:
    void SetUp() override
    {
        TLossTabsTest::SetUp();
        counted = WritePending("BS", Day(0), A, {{G, 3}}, "盘点库存报损");
        broken = WritePending("BS", Day(0), A, {{G, 2}}, "破损");
        for (const QString& no : {counted, broken})
            EXPECT_TRUE(ApproveStockDocument(LossKind(), no));
    }
    TF_Bsby& QueryTab()
    {
        TF_Bsby& w = Window();
        w.cxPage->setCurrentIndex(2);
        return w;
    }
    // Runs the advanced query with the box for the count's losses set as asked. The script is
    // queued first because the dialog opens and closes within the click.
    void AdvancedQuery(TF_Bsby& w, bool countedOnly)
    {
        modal->Once("TF_Bsby_Cx", [countedOnly](QDialog& d) {
            auto& dialog = static_cast<TF_Bsby_Cx&>(d);
            dialog.chkPd->setChecked(countedOnly);
            dialog.btnOK->click();
            return d.result();
        });
        w.queryTab->btnAdvanced->click();
    }
    QString counted, broken;
};

// The loss summary leaves out the count's losses unless asked for only them;
// the document list and the detail show both.
TEST_F(TLossQueryTest, TheSummaryKeepsTheCountsLossesApart)
{
    TF_Bsby& w = QueryTab();
    EXPECT_EQ(Q("Q_Bsby1").RecordCount(), 2);
    w.queryTab->rMxb->click();
    EXPECT_EQ(Column(Q("Q_BsbyList3"), "sl"), "2 3");
    w.queryTab->rHzb->click();
    // Only the broken goods are summed: 2, where adding the count's loss would give 5.
    EXPECT_EQ(Column(Q("Q_BsbyHzb"), "g_sn") + "/" + Column(Q("Q_BsbyHzb"), "sl"), "G1/2");
    AdvancedQuery(w, true);
    EXPECT_EQ(Column(Q("Q_BsbyHzb"), "sl"), "3");
    AdvancedQuery(w, false);
    EXPECT_EQ(Column(Q("Q_BsbyHzb"), "sl"), "2");
    // A surplus has no such rule.
    w.queryTab->comType->setCurrentIndex(1);
    // Setting the index from code doesn't emit activated, which Qt sends only for a user's choice,
    // so it is sent by hand.
    emit w.queryTab->comType->activated(1);
    // No surplus was written here, so the summary is empty once the type changes.
    EXPECT_EQ(Q("Q_BsbyHzb").RecordCount(), 0);
}

// The withdrawal acts on the current row of the document list, so in the summary it is refused
// before any question is asked.
TEST_F(TLossQueryTest, WithdrawalRunsOnlyInTheDocumentListAndPutsTheStockBack)
{
    TF_Bsby& w = QueryTab();
    w.queryTab->rHzb->click();
    w.queryTab->btnWithdraw->click();
    EXPECT_EQ(prompt->LastText(), "取消审核操作只能在“单据表”进行。");
    w.queryTab->rDjb->click();
    ASSERT_TRUE(Q("Q_Bsby1").Locate("gl_djh", {counted}));
    prompt->Answer(TAnswer::Yes);
    w.queryTab->btnWithdraw->click();
    // The question is still the last text, so no further message followed the Yes.
    EXPECT_EQ(prompt->LastText(), "您的操作将取消当前选中的已审核单据：" + counted + "，确认吗？");
    // The two losses left 5; the withdrawn one gives its 3 back, the other stays posted.
    EXPECT_EQ(StockQty(G, A), 8);
    EXPECT_EQ(Text("select bs_status from jxc_bsd where gl_djh=?", {counted}), "0");
    EXPECT_EQ(Column(Q("Q_Bsby1"), "gl_djh"), broken);
    ExpectSoundBooks();
}

// An operator bound to warehouse 100001 queries only it: no "所有仓库".
TEST_F(TLossQueryTest, ABoundOperatorQueriesOnlyTheirWarehouses)
{
    // Assigns A to operator 100002, whose session then replaces the fixture's. B isn't assigned to
    // them, so it must not be offered.
    ExecSqlText("update jxc_ckxx set ck_asn='100002' where ck_sn=?", {A});
    AddOperator("clerk", "100002", "", "", "1111111111111111", "");
    LoginAs("clerk", "100002");
    Comm::OperatorSn = "100002";
    Comm::Param_cs_cgyh = "1";
    TF_Bsby& w = QueryTab();
    modal->Once("TF_Bsby_Cx", [](QDialog& d) {
        auto& dialog = static_cast<TF_Bsby_Cx&>(d);
        EXPECT_EQ(dialog.windowTitle(), "库存报损查询");
        EXPECT_EQ(dialog.ckname->text(), "报损仓库：");
        EXPECT_EQ(dialog.chkPd->text(), "只查询盘点报损商品");
        // A single entry means neither B nor a choice of all warehouses is there.
        EXPECT_EQ(dialog.comCk->count(), 1);
        EXPECT_EQ(dialog.comCk->currentText(), "主仓库");
        EXPECT_TRUE(SaveScreenshot(d, ShotDir("stock") + "loss-advanced-query.png"));
        dialog.btnOK->click();
        return d.result();
    });
    w.queryTab->btnAdvanced->click();
    // Both losses came out of A, so the restriction hides neither.
    EXPECT_EQ(Q("Q_Bsby1").RecordCount(), 2);
}

// Each list and document prints through its shipped template with every
// field and variable it reads provided, and at least one row.
TEST_F(TLossQueryTest, EveryListAndDocumentPrintsThroughItsTemplateFilled)
{
    std::map<QString, QStringList> printed;
    // Answers every preview, not just the first, since the test opens one after another.
    modal->On("TReportPreview", [&printed](QDialog& d) {
        auto& preview = static_cast<TReportPreview&>(d);
        // The template's name is the part of the title after " - ". Indexing the map creates the
        // entry even when nothing is missing, so a template that printed in full shows up with an
        // empty list, and one that never opened doesn't show up.
        QStringList& missing = printed[preview.windowTitle().section(" - ", 1)];
        missing << preview.Prepared().unresolved;
        if (preview.Prepared().table.rows.empty())
            missing << "(no row printed)";
        d.reject();
        return d.result();
    });
    // The fixture's losses are approved and so no longer pending; without this surplus the pending
    // tab would have nothing to print.
    WritePending("BY", Day(0), A, {{G, 1}}, "盘盈");
    TF_Bsby& w = QueryTab();
    for (QRadioButton* view : {w.queryTab->rDjb, w.queryTab->rHzb, w.queryTab->rMxb}) {
        view->click();
        w.queryTab->PrintView();
    }
    w.cxPage->setCurrentIndex(1);
    w.pendingTab->PrintList();
    w.pendingTab->ViewDocument();
    // The document is previewed again with cost prices hidden, and the switch is put back before
    // the entry tab prints.
    Comm::ShowCostPrice = false;
    w.pendingTab->ViewDocument();
    Comm::ShowCostPrice = true;
    w.cxPage->setCurrentIndex(0);
    // The entry tab prints the document being entered, which needs a line stored under its number
    // and the grid read again.
    ExecSqlText("insert into jxc_bssp (gl_djh,g_sn,bs_sl,bs_dj,bs_zje,bs_note,a_name) values (?,?,1,1.333,1.33,'',?)",
                {w.DocNo(), G, Comm::OperatorName});
    w.openGridViewData(w.DocNo());
    w.PrintOpen(TPrintOutput::Preview);
    const std::map<QString, QStringList> expected = {{"bsby", {}},    {"bsby2", {}},   {"bsbydjb", {}},
                                                     {"bsbydsh", {}}, {"bsbyhzb", {}}, {"bsbymxb", {}}};
    // Comparing the whole map catches a template that didn't open, one that wasn't expected, a
    // field left unfilled and a print without rows.
    EXPECT_EQ(printed, expected);
}

// The window at 1024×768 with both kinds: the three tabs, the picker, the
// surplus's line dialog.
TEST_F(TLossQueryTest, ScreenshotsOfTheWindowWithBothKinds)
{
    const QString shots = ShotDir("stock");
    const QString surplus = WritePending("BY", Day(0), B, {{H, 2}}, "盘盈");
    WritePending("BS", Day(0), A, {{H, 1}}, "过期");
    TF_Bsby& w = Window();
    w.resize(1024, 768);
    // 0 is the loss and 1 the surplus. The kind is set before the insert because it changes the
    // number, and each kind keeps its lines in its own table with its own column prefix.
    for (int type : {0, 1}) {
        w.SetKind(type);
        ExecSqlText(QString("insert into %1 (gl_djh,g_sn,%2_sl,%2_dj,%2_zje,%2_note,a_name) values (?,?,2,1.333,2.67,'受潮',?)")
                        .arg(type ? "jxc_bysp" : "jxc_bssp", type ? "by" : "bs"),
                    {w.DocNo(), G, Comm::OperatorName});
        w.openGridViewData(w.DocNo());
        w.LinesAdded();
        EXPECT_TRUE(SaveScreenshot(w, shots + (type ? "surplus-entry.png" : "loss-entry.png")));
        // The bar code panel must not cover the grid at this window size.
        EXPECT_FALSE(Overlap(*w.RzPanel_Tm, *w.cxGridView));
    }
    modal->Once("TF_Bsby_Add", [&](QDialog& d) {
        d.resize(1024, 768);
        EXPECT_TRUE(SaveScreenshot(d, shots + "loss-picker.png"));
        d.reject();
        return d.result();
    });
    w.btnAdd->click();
    w.cxPage->setCurrentIndex(1);
    ASSERT_TRUE(w.pendingTab->List().Locate("gl_djh", {surplus}));
    w.pendingTab->setShspList();
    EXPECT_TRUE(SaveScreenshot(w, shots + "loss-pending.png"));
    modal->Once("TF_Bsby_Sele", [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "商品信息(商品报溢)");
        EXPECT_TRUE(SaveScreenshot(d, shots + "surplus-line.png"));
        d.reject();
        return d.result();
    });
    w.pendingTab->btnModiLine->click();
    w.cxPage->setCurrentIndex(2);
    EXPECT_TRUE(SaveScreenshot(w, shots + "loss-query.png"));
    w.queryTab->rHzb->click();
    EXPECT_TRUE(SaveScreenshot(w, shots + "loss-summary.png"));
    // The query tab lists approved documents, so the surplus has to be approved before it can
    // appear in the last picture.
    ASSERT_TRUE(ApproveStockDocument(SurplusKind(), surplus));
    w.queryTab->rDjb->click();
    w.queryTab->comType->setCurrentIndex(1);
    emit w.queryTab->comType->activated(1);
    EXPECT_TRUE(SaveScreenshot(w, shots + "surplus-query.png"));
}

} // namespace
