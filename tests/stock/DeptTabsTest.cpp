/*
 * Works the department issue and return windows through their own buttons, radios and fields, then
 * compares tables, lists and prompts with what the fixture's documents should give. Answers to
 * prompts are queued before the click that asks for them, and handlers for modal dialogs are
 * registered before the click that opens them, because that click returns only when the dialog has
 * closed. Lists are read through F_DataModule's queries by name; both windows use several of the
 * same ones, so their rows belong to whichever window or view filled them last.
 */
#include "DeptFixture.h"
#include "WindowTestHelpers.h"
#include "ShotDir.h"
#include "TemplateFields.h"
#include "app/ProgramForms.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/withdrawal/Withdrawal.h"
#include "documentwindow/StockPendingTab.h"
#include "documentwindow/StockQueryTab.h"
#include "documentwindow/TF_ModiDateLy.h"
#include "kit/BarcodePanel.h"
#include "kit/DataGrid.h"
#include "kit/DateEdit.h"
#include "kit/Screenshot.h"
#include "kit/WindowRegistry.h"
#include "stock/DeptAwaitingTab.h"
#include "stock/DeptIssueLinesTab.h"
#include "stock/TF_Bmly.h"
#include "stock/TF_Bmth.h"
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

QString Day(int offset) { return QDate::currentDate().addDays(offset).toString("yyyy-MM-dd"); }
// Builds the document number expected for a day: prefix, yyMMdd, serial. For 15 March 2021,
// Number("LY", -2, 10002) gives LY21031310002. The serial is not padded, so callers pass all five
// digits.
QString Number(const char* prefix, int offset, int serial)
{
    return QLatin1String(prefix) + QDate::currentDate().addDays(offset).toString("yyMMdd") + QString::number(serial);
}

// Setting a date from code does not move the focus, so the event is sent by hand. sendEvent
// delivers it at once: whatever the field does on leaving, prompts included, is finished when this
// returns, and answers must be queued beforehand.
void LeaveField(QWidget* w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

class TDeptTabsTest : public TDeptTest {
protected:
    void SetUp() override
    {
        TDeptTest::SetUp();
        AppPaths::PopulateHome();
        RegisterProgramForms();
        // Stands for the whole test: each preview it meets is counted and closed, as nobody is
        // there to close it. Tests that look inside a preview register a Once handler of their
        // own.
        modal->On("TReportPreview", [this](QDialog& preview) {
            ++previews;
            preview.reject();
            return preview.result();
        });
    }

    template <class T>
    T& Open(T*& instance)
    {
        // The window's global pointer is passed by reference, so the tests reach the same window
        // as the program. The fixed size keeps screenshots and the overlap check independent of
        // the screen.
        T& w = FormInstance(instance);
        ActivateForm(w);
        w.resize(1024, 768);
        return w;
    }
    // Every field the template reads is in the query.
    void ExpectFilled(const char* templateFile, const char* dataset, const char* query)
    {
        // Comparing with an empty list, not just testing for emptiness, makes a failure print the
        // names of the missing fields.
        EXPECT_EQ(MissingTemplateFields(templateFile, dataset, F_DataModule->Q(query)), QStringList())
            << templateFile;
    }
    // The picture is only saved, not compared with another; the expectation covers the saving.
    void Shot(QWidget& w, const char* name) { EXPECT_TRUE(SaveScreenshot(w, ShotDir("stock") + name)); }

    int previews = 0;
};

// Pending issues of 6, 6 and 3 with negative stock refused: 审核数据 approves
// the first and the third.
TEST_F(TDeptTabsTest, ApprovingAllApprovesWhatTheStockAllows)
{
    Comm::Param_cs_kc = "0";
    // Against a stock of 10 the first 6 leaves 4, the second 6 is refused, and the 3 still fits
    // and leaves 1.
    for (double qty : {6, 6, 3})
        WriteIssue({{G, qty}});
    TF_Bmly& w = Open(F_Bmly);
    w.cxPage->setCurrentIndex(1);
    ASSERT_EQ(w.pendingTab->List().RecordCount(), 3);
    ExpectFilled("bmlydsh.fr3", "bmlydsh", "Q_Scrkdwsh");
    Shot(w, "dept-issue-pending.png");
    // One answer is enough: it confirms the batch, while the shortage is a plain refusal when
    // negative stock is off.
    prompt->Answer(TAnswer::Yes);
    w.pendingTab->btnCheckAll->click();
    EXPECT_EQ(prompt->Texts(), (QStringList{"您的操作将审核当前所有未审核的单据，确认吗？\r\n\r\n（如需审核某个单据，请按右键！）",
                                           "该单据中至少一种商品库存不足，\r\n\r\n“G”：不能领用！"}));
    // Ordered by number, that is in the order written; the 0 in the middle shows that the batch
    // went on after the refusal.
    EXPECT_EQ(Text("select group_concat(ly_status) from (select ly_status from jxc_bmlyd order by gl_djh)"), "1,0,1");
    EXPECT_EQ(StockQty(G, A), 1);
    EXPECT_EQ(w.pendingTab->List().RecordCount(), 1);
    ExpectSoundBooks();
}

// The approved issue in the query tab's views and 综合查询, printed through
// every list template and the document template; withdrawn in 单据表 only.
TEST_F(TDeptTabsTest, ApprovedIssuesAreListedPrintedAndWithdrawn)
{
    const QString issue = Approved(WriteIssue({{G, 4}}));
    // This return has two uses below: it puts 1 into the issue line's returned quantity, and it
    // blocks the issue's withdrawal until it is withdrawn itself.
    const QString back = Approved(WriteReturn(issue, {{G, 1}}));
    TF_Bmly& w = Open(F_Bmly);
    w.cxPage->setCurrentIndex(2);
    TStockQueryTab& query = *w.queryTab;
    ASSERT_EQ(F_DataModule->Q("Q_BmlyDjb").RecordCount(), 1);
    Shot(w, "dept-issue-query.png");
    // The fields are checked while the preview is open, when Q_GoodsPrin holds the document being
    // printed.
    modal->Once("TReportPreview", [&](QDialog& preview) {
        EXPECT_EQ(MissingTemplateFields("bmlyd.fr3", "frxDBDataset1", F_DataModule->Q("Q_GoodsPrin")), QStringList());
        preview.reject();
        return preview.result();
    });
    query.btnView->click();
    // 单据表 comes last on purpose: the tab is left in the one view that allows withdrawal, which the
    // end of the test needs.
    const struct {
        QRadioButton* radio;
        const char* templateFile;
        const char* dataset;
        const char* query;
    } views[] = {{query.rMxb, "bmlymxb.fr3", "bmlymxb", "Q_BmlyMxb"},
                 {query.rHzb, "bmlyhzb.fr3", "bmlyhzb", "Q_BmlyHzb"},
                 {query.rBmb, "bmlyhzbbm.fr3", "bmlyhzbbm", "Q_GhsDjFk"},
                 {query.rDjb, "bmlydjb.fr3", "bmlydjb", "Q_BmlyDjb"}};
    for (const auto& v : views) {
        v.radio->click();
        // One issue with one line gives one row in every view; the approved return must not appear
        // among the issues.
        ASSERT_EQ(F_DataModule->Q(v.query).RecordCount(), 1) << v.query;
        ExpectFilled(v.templateFile, v.dataset, v.query);
        const int before = previews;
        query.btnPrint->click();
        EXPECT_EQ(previews, before + 1) << v.query;
        // 汇总表 stands for the views without withdrawal: the button only explains itself, and the
        // issue stays approved for the steps that follow.
        if (v.radio == query.rHzb) {
            query.btnWithdraw->click();
            EXPECT_EQ(prompt->LastText(), "批量取消只能在单据表进行！\r\n\r\n（如需取消审核某个单据，请按右键！）");
        }
    }
    w.cxPage->setCurrentIndex(3);
    TQuery& lines = w.linesTab->Lines();
    ASSERT_EQ(lines.RecordCount(), 1);
    EXPECT_EQ(lines.FieldByName("ly_hhsl").AsFloat(), 1);
    ExpectFilled("bmlyzhb.fr3", "bmlyzhb", "Q_Bmlycx2");
    Shot(w, "dept-issue-lines.png");
    w.linesTab->btnPrint->click();

    // The issue stays approved while its return is; once that is withdrawn, so is the issue.
    w.cxPage->setCurrentIndex(2);
    query.btnWithdraw->click();
    EXPECT_EQ(prompt->LastText(), "单据：" + issue + "，已有已审核的退回单：" + back + "\r\n\r\n请先取消审核这些退回单！");
    EXPECT_EQ(F_DataModule->Q("Q_BmlyDjb").RecordCount(), 1);
    // The first answer is used by WithdrawDeptReturn, the second by the button's own confirmation
    // for the issue.
    prompt->Answer({TAnswer::Yes, TAnswer::Yes});
    WithdrawDeptReturn(back);
    query.btnWithdraw->click();
    EXPECT_EQ(prompt->LastText(), "您的操作将取消当前选中的已审核单据：" + issue + "，确认吗？");
    EXPECT_EQ(Text("select ly_status from jxc_bmlyd where gl_djh=?", {issue}), "0");
    EXPECT_EQ(F_DataModule->Q("Q_BmlyDjb").RecordCount(), 0);
    ExpectSoundBooks();
}

// Every row of a query, its fields joined by '/', the rows by ' '.
QString Rows(TQuery& q, const QStringList& fields)
{
    QStringList rows;
    // Walks the query's own cursor and leaves it at the end, so a caller that needs a current row
    // must position it again.
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList values;
        for (const QString& f : fields) {
            const QVariant v = q.FieldByName(f).Value();
            // Text is taken as it is and everything else as a number, so an amount of 10.0 reads
            // "10" whatever numeric type the query delivers.
            values << (v.typeId() == QMetaType::QString ? v.toString() : QString::number(v.toDouble()));
        }
        rows << values.join('/');
    }
    // A query without rows gives an empty string, which is what the cases with the key NOPE
    // expect.
    return rows.join(' ');
}

// 汇总表 sums by goods and department, 部门表 by department, 明细表 lists the
// ledger rows; the key picks numbers in 单据表, goods in 汇总表 and 明细表,
// and nothing in 部门表.
TEST_F(TDeptTabsTest, TheQueryViewsSumByDepartmentAndTheKeyPicksNumbersOrGoods)
{
    const QString first = Approved(WriteIssue({{G, 4}}));
    const QString second = WriteIssue({{G, 2}});
    // The department is changed before approval, so that the ledger rows are posted for 生产部. Here
    // 100002 is a department code; the fixture's B has the same digits but is a warehouse.
    ExecSqlText("update jxc_bmlyd set de_sn='100002' where gl_djh=?", {second});
    Approved(second);
    // The return of 1 must not be netted in the issue window: 一车间 still shows 4 and 10 below, not
    // 3 and 7.5.
    Approved(WriteReturn(first, {{G, 1}}));
    TF_Bmly& w = Open(F_Bmly);
    w.cxPage->setCurrentIndex(2);
    TStockQueryTab& query = *w.queryTab;
    EXPECT_EQ(query.lDisp->text(), "单据编号信息：");
    // The key 领用 matches part of the goods name 领用商品, and the last five digits of a number are
    // enough to pick it in 单据表. The 明细表 case also fixes the order: the later issue comes first.
    const struct {
        QRadioButton* radio;
        QString key;
        const char* query;
        QStringList fields;
        QString rows;
        const char* caption;
    } cases[] = {
        {query.rHzb, "", "Q_BmlyHzb", {"de_name", "g_sn", "sl", "zje"}, "生产部/G/2/5 一车间/G/4/10", "商品名称编号："},
        {query.rHzb, "领用", "Q_BmlyHzb", {"de_name"}, "生产部 一车间", "商品名称编号："},
        {query.rHzb, "NOPE", "Q_BmlyHzb", {"de_name"}, "", "商品名称编号："},
        {query.rBmb, "NOPE", "Q_GhsDjFk", {"de_name", "zsl", "zje"}, "生产部/2/5 一车间/4/10", "单据编号信息："},
        {query.rMxb, "G", "Q_BmlyMxb", {"gl_djh", "ly_sl", "de_name"}, second + "/2/生产部 " + first + "/4/一车间",
         "商品名称编号："},
        {query.rMxb, "NOPE", "Q_BmlyMxb", {"gl_djh"}, "", "商品名称编号："},
        {query.rDjb, second.right(5), "Q_BmlyDjb", {"gl_djh"}, second, "单据编号信息："},
    };
    for (const auto& c : cases) {
        // The key is set before the click so that the view is filled with it. click() emits
        // clicked even on a radio already checked, which matters because the first three cases
        // share one.
        query.tkey3->setText(c.key);
        c.radio->click();
        EXPECT_EQ(Rows(F_DataModule->Q(c.query), c.fields), c.rows) << c.query << " " << c.key.toStdString();
        EXPECT_EQ(query.lDisp->text(), c.caption) << c.query;
    }
    // The documents behind a summary row are those of its own department.
    query.tkey3->clear();
    query.rHzb->click();
    // Departments come as 生产部, 一车间, so the last row is 一车间's. setDbhzb2 works from the current row
    // and must list only the first issue, neither the other department's nor the return.
    F_DataModule->Q("Q_BmlyHzb").Last();
    query.setDbhzb2();
    EXPECT_EQ(query.gname->text(), "一车间--领用商品");
    EXPECT_EQ(Rows(F_DataModule->Q("Q_BmlyHzb2"), {"gl_djh"}), first);
    // The department chosen narrows 部门表.
    query.comDeptcx->setCurrentIndex(query.comDeptcx->findText("一车间"));
    query.rBmb->click();
    EXPECT_EQ(Rows(F_DataModule->Q("Q_GhsDjFk"), {"de_name"}), "一车间");
    Shot(w, "dept-issue-departments.png");
    // The return window has no 部门表; its detail lists the 'lt' rows.
    TF_Bmth& r = Open(F_Bmth);
    r.cxPage->setCurrentIndex(2);
    // The same tab class serves both windows, so rBmb may be null and code handling the tab has to
    // allow for it.
    EXPECT_EQ(r.queryTab->rBmb, nullptr);
    r.queryTab->rMxb->click();
    EXPECT_EQ(Rows(F_DataModule->Q("Q_BmlyMxb"), {"ly_sl", "de_name"}), "-1/一车间");
}

// The context menus of the lists, to the character.
TEST_F(TDeptTabsTest, TheListsMenusCarryTheirCaptions)
{
    TF_Bmly& w = Open(F_Bmly);
    const auto captions = [](QWidget* tab) {
        QStringList texts;
        // Only menus directly under the tab are read, which keeps out those of nested widgets. A
        // separator would add an empty text, so the expected lists also rule separators out.
        for (QMenu* menu : tab->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
            for (QAction* a : menu->actions())
                texts << a->text();
        return texts;
    };
    EXPECT_EQ(captions(w.pendingTab), (QStringList{"查看单据(&Y)", "单据审核(&Z)"}));
    EXPECT_EQ(captions(w.queryTab), (QStringList{"查看单据(&Y)", "取消审核(&Z)"}));
}

// The lines are worth 2.5 and 5, so a header total of 5 after the first click shows that the line
// of 1 went and that the total was recomputed. The second click takes the last line and must take
// the header with it.
TEST_F(TDeptTabsTest, DeletingThePendingIssuesLastLineDeletesIt)
{
    const QString no = WriteIssue({{G, 1}, {G, 2}});
    TF_Bmly& w = Open(F_Bmly);
    w.cxPage->setCurrentIndex(1);
    for (int line = 0; line < 2; ++line) {
        // Each deletion asks once, so one answer is queued for each click.
        prompt->Answer(TAnswer::Yes);
        w.pendingTab->btnDelLine->click();
        // Only checked after the first deletion, as there is no header left to read after the
        // second.
        if (line == 0)
            EXPECT_EQ(Num("select ly_zje from jxc_bmlyd where gl_djh=?", {no}), 5);
    }
    EXPECT_EQ(Num("select count(*) from jxc_bmlyd where gl_djh=?", {no}), 0);
    EXPECT_EQ(w.pendingTab->List().RecordCount(), 0);
}

// 整单退回 and 取消退回 of the awaiting tab, always by what is outstanding.
TEST_F(TDeptTabsTest, AwaitingIssuesAreReturnedWholeOrWrittenOff)
{
    const QString whole = Approved(WriteIssue({{G, 10}}));
    Approved(WriteReturn(whole, {{G, 4}}));
    TF_Bmth& w = Open(F_Bmth);
    w.cxPage->setCurrentIndex(3);
    TDeptAwaitingTab& awaiting = *w.awaitingTab;
    ASSERT_EQ(awaiting.Issues().RecordCount(), 1);
    // 10 issued less 4 returned leaves 6 outstanding.
    EXPECT_EQ(awaiting.Issues().FieldByName("dtsl").AsFloat(), 6);
    Shot(w, "dept-return-awaiting.png");
    // Fills the entry page with a return of the whole remainder. Its line is already in jxc_bmlysp
    // under the window's number before anything is saved, which is what the query below reads.
    awaiting.btnZdth->click();
    EXPECT_EQ(w.cxPage->currentIndex(), 0);
    EXPECT_EQ(w.comDept->currentText(), "一车间");
    EXPECT_EQ(Text("select ly_sl||'/'||ly_flag||'/'||gl_djh2 from jxc_bmlysp where gl_djh=?", {w.DocNo()}),
              "6/-1/" + whole);
    Shot(w, "dept-return-entry.png");
    EXPECT_FALSE(Overlap(*w.RzPanel_Tm, *w.cxGridView));
    prompt->Answer(TAnswer::Yes);
    w.btnOK->click();
    // Saving also approved the return: its 6 are added to the 4 already back, so nothing is
    // outstanding and the issue leaves the list.
    EXPECT_EQ(IssueLine(whole), "10/10/0");
    w.cxPage->setCurrentIndex(3);
    EXPECT_EQ(awaiting.Issues().RecordCount(), 0);

    // Written off, then one of its returns withdrawn: 4 outstanding again.
    const QString off = Approved(WriteIssue({{G, 10}}));
    const QString four = Approved(WriteReturn(off, {{G, 4}}));
    // The return written beside the window took its provisional number: a fresh one.
    ActivateForm(w);
    w.cxPage->setCurrentIndex(3);
    prompt->Answer(TAnswer::Yes);
    // The write-off takes just the outstanding 6: 10 issued, 4 returned, 6 written off. The issue
    // stays approved but is no longer awaited.
    awaiting.btnQxth->click();
    EXPECT_EQ(prompt->LastText(), "您的操作将取消当前单据所有未退回的商品，\r\n\r\n将当前单据未退回的商品作为消耗品处理，"
                                  "\r\n\r\n无需退回，确认吗？");
    EXPECT_EQ(IssueLine(off), "10/4/6");
    EXPECT_EQ(awaiting.Issues().RecordCount(), 0);
    prompt->Answer(TAnswer::Yes);
    // Returned falls from 4 to 0 while the 6 written off stay so, hence 10 - 0 - 6 = 4 are awaited
    // again.
    WithdrawDeptReturn(four);
    // The withdrawal was made outside the tab, so its list is searched again by hand.
    awaiting.Search();
    ASSERT_EQ(awaiting.Issues().RecordCount(), 1);
    EXPECT_EQ(awaiting.Issues().FieldByName("dtsl").AsFloat(), 4);
    awaiting.btnZdth->click();
    // group_concat would show further lines as well, so "4" proves a single line with the
    // outstanding quantity, not the 10 issued.
    EXPECT_EQ(Text("select group_concat(ly_sl) from jxc_bmlysp where gl_djh=?", {w.DocNo()}), "4");
    ExpectSoundBooks();
}

// The pending return in its tabs, the query views printed through their templates.
TEST_F(TDeptTabsTest, ReturnsAreListedAndPrinted)
{
    const QString issue = Approved(WriteIssue({{G, 5}}));
    WriteReturn(issue, {{G, 2}});
    TF_Bmth& w = Open(F_Bmth);
    w.cxPage->setCurrentIndex(1);
    ASSERT_EQ(w.pendingTab->List().RecordCount(), 1);
    // The pending tabs of both windows fill the same query, but each has its own template and
    // dataset name.
    ExpectFilled("bmthdsh.fr3", "bmthdsh", "Q_Scrkdwsh");
    Shot(w, "dept-return-pending.png");
    prompt->Answer(TAnswer::Yes);
    // Approves the list's current row, here the only one; the answer queued above confirms it.
    w.pendingTab->ApproveOne();
    w.cxPage->setCurrentIndex(2);
    Shot(w, "dept-return-query.png");
    TStockQueryTab& query = *w.queryTab;
    // No 部门表 here, as the return window lacks that radio.
    const struct {
        QRadioButton* radio;
        const char* templateFile;
        const char* dataset;
        const char* query;
    } views[] = {{query.rMxb, "bmthmxb.fr3", "bmthmxb", "Q_BmlyMxb"},
                 {query.rHzb, "bmthhzb.fr3", "bmthhzb", "Q_BmlyHzb"},
                 {query.rDjb, "bmthdjb.fr3", "bmthdjb", "Q_BmlyDjb"}};
    for (const auto& v : views) {
        v.radio->click();
        ASSERT_EQ(F_DataModule->Q(v.query).RecordCount(), 1) << v.query;
        ExpectFilled(v.templateFile, v.dataset, v.query);
        query.btnPrint->click();
    }
    // The detail lists the ledger rows: what came back is a negative take-out.
    query.rMxb->click();
    // The entered line keeps a positive 2; the sign comes from the ledger row, and the amount
    // follows it: -2 at 2.5 is -5.
    EXPECT_EQ(F_DataModule->Q("Q_BmlyMxb").FieldByName("ly_sl").AsFloat(), -2);
    EXPECT_EQ(F_DataModule->Q("Q_BmlyMxb").FieldByName("ly_zje").AsFloat(), -5);
    modal->Once("TReportPreview", [&](QDialog& preview) {
        EXPECT_EQ(MissingTemplateFields("bmthd.fr3", "frxDBDataset1", F_DataModule->Q("Q_GoodsPrin")), QStringList());
        preview.reject();
        return preview.result();
    });
    query.btnView->click();
    // Approval in the window reaches the issue line just as the fixture's Approve does.
    EXPECT_EQ(IssueLine(issue), "5/2/0");
}

// The header change of a pending issue: a warehouse lacking its goods is
// refused; an earlier date takes that date's next number and the lines follow;
// a declined future date goes back to the document's own date.
TEST_F(TDeptTabsTest, TheHeaderChangeRenumbersAndRefusesAWarehouseLackingTheGoods)
{
    // Occupies serial 10001 two days back, so that the document moved to that day has to take
    // 10002.
    const QString taken = WriteIssue({{G, 1}}, A, Day(-2));
    const QString no = WriteIssue({{G, 2}}, A, Day(-1));
    TF_Bmly& w = Open(F_Bmly);
    w.cxPage->setCurrentIndex(1);
    // Both issues are pending and the button works on the current row, so the right one is located
    // first.
    ASSERT_TRUE(w.pendingTab->List().Locate("gl_djh", {no}));
    // Runs inside the click on btn_Date below; w.pendingTab is looked at again only after the
    // dialog has closed.
    modal->Once("TF_ModiDateLy", [&](QDialog& d) {
        auto& dialog = static_cast<TF_ModiDateLy&>(d);
        EXPECT_EQ(dialog.gldjh->text(), no);
        EXPECT_EQ(dialog.comDept->currentText(), "一车间");
        dialog.comCk2->setCurrentIndex(dialog.comCk2->findText("二号仓库"));
        // The second warehouse has never held G. The refusal must leave the dialog open, as the
        // same dialog is used for the steps that follow.
        dialog.btnOK->click();
        EXPECT_EQ(prompt->LastText(), "当前仓库中不存在商品：“G”，不能更换仓库！");
        dialog.comCk2->setCurrentIndex(dialog.comCk2->findText("主仓库"));
        // Declines the question about a future date. Both the date and the number must then be the
        // document's own again.
        prompt->Answer(TAnswer::No);
        dialog.dateCg->setDate(QDate::currentDate().addDays(2));
        LeaveField(dialog.dateCg);
        EXPECT_EQ(dialog.dateCg->Text(), Day(-1));
        EXPECT_EQ(dialog.gldjh->text(), no);
        dialog.dateCg->setDate(QDate::currentDate().addDays(-2));
        LeaveField(dialog.dateCg);
        // The new number is already shown on leaving the date field, before OK is pressed.
        EXPECT_EQ(dialog.gldjh->text(), Number("LY", -2, 10002));
        dialog.tnote->setText("改期");
        Shot(dialog, "dept-header-change.png");
        dialog.btnOK->click();
        return d.result();
    });
    w.pendingTab->btn_Date->click();
    const QString moved = Number("LY", -2, 10002);
    EXPECT_EQ(Text("select ly_rq||'/'||ck_sn||'/'||ly_note from jxc_bmlyd where gl_djh=?", {moved}), Day(-2) + "/100001/改期");
    // The line carries the new number too; had it kept the old one, it would belong to no header.
    EXPECT_EQ(Num("select count(*) from jxc_bmlysp where gl_djh=?", {moved}), 1);
    EXPECT_EQ(Num("select count(*) from jxc_bmlyd where gl_djh=?", {no}), 0);
    // After the change the list stands on the renumbered document, not on the other pending issue.
    EXPECT_EQ(w.pendingTab->CurrentNumber(), moved);
    EXPECT_EQ(taken, Number("LY", -2, 10001));
}

// Production receipts, returns and assemblies on their tables: the returns
// (ST) are checked for the warehouse, receipts and assemblies never; an
// assembly renumbers both of its line tables.
TEST_F(TDeptTabsTest, TheHeaderChangeServesProductionDocumentsByTheirTables)
{
    // The rows are inserted directly, with only the columns the header change needs. SC and ST
    // share a header and a line table, while JG has a header table of its own and two line tables.
    ExecSqlText("insert into jxc_scrkd (gl_djh,ck_sn,de_sn,u_sn,sc_rq,sc_note,sc_status) values "
                "(?,?,'100002','100001',?,'',0),(?,?,'100002','100001',?,'',0)",
                {Number("SC", 0, 10001), A, Day(0), Number("ST", 0, 10001), A, Day(0)});
    ExecSqlText("insert into jxc_scrksp (gl_djh,g_sn,a_name) values (?,?,'admin'),(?,?,'admin')",
                {Number("SC", 0, 10001), G, Number("ST", 0, 10001), G});
    ExecSqlText("insert into jxc_scjgd (gl_djh,ck_sn,de_sn,u_sn,jg_scrq,jg_note,jg_status) values (?,?,'100002','100001',?,'',0)",
                {Number("JG", 0, 10001), A, Day(0)});
    ExecSqlText("insert into jxc_scjgdlb (gl_djh,g_sn) values (?,?)", {Number("JG", 0, 10001), G});
    ExecSqlText("insert into jxc_scjgdpl (gl_djh,g_sn) values (?,?)", {Number("JG", 0, 10001), G});
    // SC and ST have the same query, kind and table, so only the number's prefix can account for
    // the different outcome.
    const struct {
        const char* prefix;
        const char* list;
        const char* docKind;
        const char* header;
        bool refused;
    } cases[] = {{"SC", "Q_Scrkdwsh", "scrk", "jxc_scrkd", false},
                 {"ST", "Q_Scrkdwsh", "scrk", "jxc_scrkd", true},
                 {"JG", "Q_Scjgdwsh", "cpjg", "jxc_scjgd", false}};
    for (const auto& c : cases) {
        const QString no = Number(c.prefix, 0, 10001);
        // Stands in for a pending list: the dialog finds its document in this query's current row,
        // and Comm::DocKind tells it which kind it is.
        F_DataModule->Q(c.list).Open(QStringLiteral("select * from %1 where gl_djh=?").arg(QLatin1String(c.header)), {no});
        Comm::DocKind = c.docKind;
        // Clears the earlier prompts, so that LastText cannot come from a previous case.
        prompt->Clear();
        modal->Once("TF_ModiDateLy", [&](QDialog& d) {
            auto& dialog = static_cast<TF_ModiDateLy&>(d);
            dialog.comCk2->setCurrentIndex(dialog.comCk2->findText("二号仓库"));
            // No document exists on the day before, so each prefix starts there at serial 10001.
            dialog.dateCg->setDate(QDate::currentDate().addDays(-1));
            LeaveField(dialog.dateCg);
            dialog.btnOK->click();
            // A refused OK leaves the dialog open; without this reject the modal call below would
            // not return.
            if (c.refused)
                dialog.reject();
            return d.result();
        });
        ShowFormModal(QStringLiteral("TF_ModiDateLy"));
        // The kind is global and would otherwise outlast the dialog.
        Comm::DocKind.clear();
        const QString moved = Number(c.prefix, -1, 10001);
        if (c.refused) {
            EXPECT_EQ(prompt->LastText(), "当前仓库中不存在商品：“G”，不能更换仓库！");
            // A refusal changes nothing: although the date field had already been changed, the
            // header is still found under its old number.
            EXPECT_EQ(Num(QStringLiteral("select count(*) from %1 where gl_djh=?").arg(QLatin1String(c.header)), {no}), 1);
            continue;
        }
        EXPECT_EQ(Text(QStringLiteral("select ck_sn from %1 where gl_djh=?").arg(QLatin1String(c.header)), {moved}), B)
            << c.prefix;
        // The prefix is compared as text through QLatin1String; comparing the two char pointers
        // would only test addresses.
        const QStringList lineTables = c.prefix == QLatin1String("JG") ? QStringList{"jxc_scjgdlb", "jxc_scjgdpl"}
                                                                      : QStringList{"jxc_scrksp"};
        for (const QString& lines : lineTables)
            EXPECT_EQ(Num(QStringLiteral("select count(*) from %1 where gl_djh=?").arg(lines), {moved}), 1) << lines.toStdString();
    }
}

} // namespace
