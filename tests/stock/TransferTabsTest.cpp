/*
 * Drives the pending and query tabs of the stock transfer window and checks each step both in the
 * window and in the database. A transfer first gets into the books through the entry tab, through
 * WriteTransfer or by plain inserts, and the tab pages are then switched by index: 1 for the
 * pending list, 2 for the approved transfers. Dialogs and prompts open inside the click that
 * causes them, so modal scripts and prompt answers must be queued before that click. Dates count
 * from today, so expected document numbers are worked out at run time.
 */
#include "ShotDir.h"
#include "TransferFixture.h"
#include "WindowTestHelpers.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockPostings.h"
#include "kit/BarcodePanel.h"
#include "kit/DataGrid.h"
#include "kit/DateEdit.h"
#include "kit/DateRangeBar.h"
#include "kit/Screenshot.h"
#include "kit/WindowRegistry.h"
#include "stock/TF_Kcdb.h"
#include "stock/TF_Kcdb_Cx.h"
#include "documentwindow/TF_ModiDate.h"
#include "documentwindow/StockPendingTab.h"
#include "documentwindow/StockQueryTab.h"
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Negative offsets lie in the past. The ISO text has the form stored in db_dbrq, so results can be
// compared as strings.
QString Day(int offset) { return QDate::currentDate().addDays(offset).toString("yyyy-MM-dd"); }
// Gives the number a transfer of that day should carry: "DB", six date digits, then the serial as
// it stands. No zeros are padded, so callers pass all five digits, as in 10001.
QString Number(int offset, int serial)
{
    return "DB" + QDate::currentDate().addDays(offset).toString("yyMMdd") + QString::number(serial);
}

// Plays the moment the user tabs out of a field, without needing an active window or real focus.
// sendEvent delivers before it returns, so the next line already sees what the field did.
void LeaveField(QWidget* w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

// Adds to the transfer fixture a standing answer for print previews, so that a click on a print
// button cannot block the test, and a way to save a pending transfer.
class TTransferTabsTest : public TTransferTest {
protected:
    void SetUp() override
    {
        TTransferTest::SetUp();
        AppPaths::PopulateHome();
        modal->On("TReportPreview", [this](QDialog& preview) {
            ++previews;
            preview.reject();
            return preview.result();
        });
    }

    // A pending transfer entered and saved through the window, two of G by barcode.
    QString SavePending(TF_Kcdb& w, const QString& to)
    {
        // With "0" saving leaves the transfer pending; otherwise it would be approved at once and
        // never reach the pending list.
        Comm::Param_cs_shdj = "0";
        w.comCk2->setCurrentIndex(w.comCk2->findText(to));
        Scan(GBarcode);
        Scan(GBarcode);
        // The number must be read before saving, because the entry tab moves on to a fresh number
        // once the document is stored.
        const QString no = w.DocNo();
        prompt->Answer(TAnswer::Yes);
        w.btnOK->click();
        return no;
    }

    // Raised by the handler registered in SetUp. Tests compare it with a value taken just before a
    // click, not with a fixed total.
    int previews = 0;
};

// A transfer saved pending is approved from the pending list, found in the
// query tab's three views, printed through the list templates and withdrawn.
TEST_F(TTransferTabsTest, PendingTransferIsApprovedFromTheListAndWithdrawnInTheDocumentView)
{
    TF_Kcdb& w = Window();
    w.resize(1024, 768);
    const QString no = SavePending(w, "二号仓库");
    EXPECT_EQ(LastLog(), "增加未审核库存调拨单" + no + "，共1种商品");
    TStockPendingTab& pending = *w.pendingTab;
    w.cxPage->setCurrentIndex(1);
    // An assertion that stops the test, since the label, the lines and the approval below all work
    // on the list's current row.
    ASSERT_EQ(pending.List().RecordCount(), 1);
    EXPECT_EQ(pending.LabelDjh->text(), no);
    EXPECT_EQ(pending.Lines().RecordCount(), 1);
    EXPECT_EQ(MissingFields("kcdbdsh.fr3", "kcdbdsh", pending.List()), QStringList());
    EXPECT_TRUE(SaveScreenshot(w, ShotDir("stock") + "transfer-pending.png"));
    pending.btnPrint->click();
    // The stored document prints through its template with every field filled.
    modal->Once("TReportPreview", [&](QDialog& preview) {
        EXPECT_EQ(MissingFields("kcdbd.fr3", "frxDBDataset1", F_DataModule->Q("Q_GoodsPrin")), QStringList());
        EXPECT_EQ(F_DataModule->Q("Q_GoodsPrin").RecordCount(), 1);
        preview.reject();
        return preview.result();
    });
    pending.btnView->click();
    // Queued first, because ApproveOne asks for confirmation before it returns.
    prompt->Answer(TAnswer::Yes);
    pending.ApproveOne();
    EXPECT_EQ(prompt->LastText(), "您确定要审核当前选中的单据吗！");
    EXPECT_EQ(pending.List().RecordCount(), 0);
    // B held 10 of G and the two scans add 2. The withdrawal at the end of the test must bring it
    // back to 10.
    EXPECT_EQ(StockQty(G, B), 12);

    TStockQueryTab& query = *w.queryTab;
    w.cxPage->setCurrentIndex(2);
    // The range opens on the first of the current month, so a transfer dated today is listed
    // without touching the dates.
    EXPECT_EQ(query.dates->Range().from, QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
    ASSERT_EQ(F_DataModule->Q("Q_Dbdjb").RecordCount(), 1);
    EXPECT_EQ(query.ghsname->text(), no);
    EXPECT_EQ(F_DataModule->Q("Q_Dbdjb1").RecordCount(), 1);
    EXPECT_TRUE(SaveScreenshot(w, ShotDir("stock") + "transfer-query.png"));
    // The order matters: the document view comes last, so the loop ends with it selected, and only
    // there is the withdrawal below accepted.
    const struct {
        QRadioButton* radio;
        const char* templateFile;
        const char* dataset;
        const char* query;
    } views[] = {{query.rMxb, "kcdbmxb.fr3", "kcdbmxb", "Q_Dbmxb"},
                 {query.rHzb, "kcdbhzb.fr3", "kcdbhzb", "Q_Dbhzb"},
                 {query.rDjb, "kcdbdjb.fr3", "kcdbdjb", "Q_Dbdjb"}};
    for (const auto& v : views) {
        v.radio->click();
        ASSERT_EQ(F_DataModule->Q(v.query).RecordCount(), 1) << v.query;
        EXPECT_EQ(MissingFields(v.templateFile, v.dataset, F_DataModule->Q(v.query)), QStringList()) << v.query;
        // Taken anew for each view, so previews opened earlier in the test do not count.
        const int before = previews;
        query.btnPrint->click();
        EXPECT_EQ(previews, before + 1) << v.query;
        // In the summary view the withdrawal must be refused with a message. The document stays
        // approved, which the real withdrawal after the loop relies on.
        if (v.radio == query.rHzb) {
            EXPECT_EQ(F_DataModule->Q("Q_Dbhzb1").RecordCount(), 1);
            query.btnWithdraw->click();
            EXPECT_EQ(prompt->LastText(), "取消审核操作只能在“单据表”进行。");
        }
    }
    prompt->Answer(TAnswer::Yes);
    query.btnWithdraw->click();
    EXPECT_EQ(prompt->LastText(), "您的操作将取消当前选中的已审核单据：" + no + "，确认吗？");
    EXPECT_EQ(F_DataModule->Q("Q_Dbdjb").RecordCount(), 0);
    EXPECT_EQ(StockQty(G, B), 10);
    // Withdrawing puts the header back to pending, status 0, and does not delete it.
    EXPECT_EQ(Text("select db_status from jxc_kcdbd where gl_djh=?", {no}), "0");
    ExpectSoundBooks();
}

// The advanced query filters by the receiving warehouse; a view radio clears it.
TEST_F(TTransferTabsTest, AdvancedQueryFiltersTheApprovedTransfers)
{
    Comm::Param_cs_shdj = "1";
    // Both transfers share date, sender, goods and quantity and differ only in the receiver, so a
    // list of one row can only come from the warehouse filter.
    ASSERT_TRUE(ApproveStockDocument(TransferKind(), WriteTransfer(Day(0), A, B, {{G, 1, 5}})));
    const QString toC = WriteTransfer(Day(0), A, C, {{G, 1, 5}});
    ASSERT_TRUE(ApproveStockDocument(TransferKind(), toC));
    TF_Kcdb& w = Window();
    w.cxPage->setCurrentIndex(2);
    ASSERT_EQ(F_DataModule->Q("Q_Dbdjb").RecordCount(), 2);
    modal->Once("TF_Kcdb_Cx", [](QDialog& d) {
        auto& dialog = static_cast<TF_Kcdb_Cx&>(d);
        EXPECT_EQ(dialog.comCk->currentText(), "所有仓库");
        EXPECT_EQ(dialog.comUser->currentText(), "所有经办人");
        // Just the receiving warehouse is narrowed; the sender and the operator keep their "all"
        // entries checked above.
        dialog.comCk2->setCurrentIndex(dialog.comCk2->findText("三号仓库"));
        EXPECT_TRUE(SaveScreenshot(dialog, ShotDir("stock") + "transfer-advanced-query.png"));
        dialog.btnOK->click();
        return d.result();
    });
    w.queryTab->btnAdvanced->click();
    ASSERT_EQ(F_DataModule->Q("Q_Dbdjb").RecordCount(), 1);
    EXPECT_EQ(F_DataModule->Q("Q_Dbdjb").FieldByName("gl_djh").AsString(), toC);
    // Choosing a view reloads it without the dialog's filter, so the list grows from 1 row back to
    // 2.
    w.queryTab->rDjb->click();
    EXPECT_EQ(F_DataModule->Q("Q_Dbdjb").RecordCount(), 2);
}

// A pending transfer moved to an earlier date whose first number is taken
// gets the next one, its lines follow; its own date gives its number back;
// a declined future date falls back to today.
TEST_F(TTransferTabsTest, DateChangeProposesTheNumberOfTheNewDate)
{
    const QString taken = Number(-3, 10001);
    const QString pendingNo = Number(-1, 10001);
    // Inserted by hand because both numbers need serial 10001, while WriteTransfer draws from one
    // counter shared by all dates. The lines belong to operator X, so the move is also shown to
    // carry another operator's lines.
    for (const QString& no : {taken, pendingNo}) {
        ExecSqlText("insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,db_status,u_sn,a_name) values (?,?,?,?,0,'100001','admin')",
                    {no, A, B, no == taken ? Day(-3) : Day(-1)});
        ExecSqlText("insert into jxc_dbsp (gl_djh,g_sn,db_sl,db_dj,db_zje,a_name) values (?,'G1',1,5,5,'X')", {no});
    }
    TF_Kcdb& w = Window();
    w.cxPage->setCurrentIndex(1);
    // The date button works on the current row, and the list also holds the other pending
    // transfer.
    ASSERT_TRUE(w.pendingTab->List().Locate("gl_djh", {pendingNo}));
    modal->Once("TF_ModiDate", [&](QDialog& d) {
        auto& dialog = static_cast<TF_ModiDate&>(d);
        EXPECT_EQ(dialog.gldjh->text(), pendingNo);
        dialog.dateCg->setDate(QDate::currentDate().addDays(-3));
        // The proposed number is checked after the field is left. Serial 10001 of that day is
        // taken, so 10002 is expected.
        LeaveField(dialog.dateCg);
        EXPECT_EQ(dialog.gldjh->text(), Number(-3, 10002));
        dialog.dateCg->setDate(QDate::currentDate().addDays(-1));
        LeaveField(dialog.dateCg);
        // The transfer's own stored number must not count as taken, or going back to its date
        // would propose 10002.
        EXPECT_EQ(dialog.gldjh->text(), pendingNo);
        // Consumed by the setDate two lines on: a future date asks at once, and No puts today in
        // the field before it is left. Leaving it then must change nothing more.
        prompt->Answer(TAnswer::No);
        dialog.dateCg->setDate(QDate::currentDate().addDays(2));
        EXPECT_EQ(dialog.dateCg->Text(), Day(0));
        LeaveField(dialog.dateCg);
        EXPECT_EQ(dialog.dateCg->Text(), Day(0));
        EXPECT_EQ(dialog.gldjh->text(), Number(0, 10001));
        EXPECT_TRUE(SaveScreenshot(dialog, ShotDir("stock") + "transfer-date.png"));
        // The last change before OK is the one that is stored; the dates tried before must leave
        // no trace.
        dialog.dateCg->setDate(QDate::currentDate().addDays(-3));
        LeaveField(dialog.dateCg);
        dialog.btnOK->click();
        return d.result();
    });
    w.pendingTab->btn_Date->click();
    EXPECT_EQ(prompt->Texts().first(), "您选择的日期：" + Day(2) + "，\r\n\r\n大于计算机的当前日期：" + Day(0)
                                           + "，\r\n\r\n确认继续吗？");
    const QString moved = Number(-3, 10002);
    EXPECT_EQ(Text("select db_dbrq from jxc_kcdbd where gl_djh=?", {moved}), Day(-3));
    EXPECT_EQ(Num("select count(*) from jxc_dbsp where gl_djh=?", {moved}), 1);
    EXPECT_EQ(Num("select count(*) from jxc_dbsp where gl_djh=?", {pendingNo}), 0);
    EXPECT_EQ(w.pendingTab->CurrentNumber(), moved);
    EXPECT_EQ(Text("select db_dbrq from jxc_kcdbd where gl_djh=?", {taken}), Day(-3));
}

// A pending transfer's date stepped down a day with the arrow key and confirmed
// by F5, the caret still in the date field: the transfer takes a number of
// its new date and its lines follow.
TEST_F(TTransferTabsTest, ADateConfirmedByF5InTheDateFieldRenumbersTheTransfer)
{
    // The arrow key lowers the day within its month, so the start must not be a first. If today is
    // the 2nd, yesterday is the 1st and the test starts two days back, on the last day of the
    // previous month.
    const int was = QDate::currentDate().addDays(-1).day() == 1 ? -2 : -1;
    const QString no = WriteTransfer(Day(was), A, B, {{G, 1, 5}});
    TF_Kcdb& w = Window();
    w.cxPage->setCurrentIndex(1);
    ASSERT_TRUE(w.pendingTab->List().Locate("gl_djh", {no}));
    modal->Once("TF_ModiDate", [](QDialog& d) {
        StepDayDownAndPressF5(static_cast<TF_ModiDate&>(d).dateCg);
        return d.result();
    });
    w.pendingTab->btn_Date->click();
    // No other transfer exists on the new date, so its first serial is expected.
    const QString moved = Number(was - 1, 10001);
    EXPECT_EQ(Text("select db_dbrq from jxc_kcdbd where gl_djh=?", {moved}), Day(was - 1));
    EXPECT_EQ(Num("select count(*) from jxc_dbsp where gl_djh=?", {moved}), 1);
    // Adds the header and line counts under the old number; 0 proves that neither was left behind.
    EXPECT_EQ(Num("select (select count(*) from jxc_kcdbd where gl_djh=?)+(select count(*) from jxc_dbsp where gl_djh=?)",
                  {no, no}),
              0);
}

// Deleting the last line of a pending transfer deletes its header.
TEST_F(TTransferTabsTest, DeletingThePendingDocumentsLastLineDeletesIt)
{
    const QString no = WriteTransfer(Day(0), A, B, {{G, 1, 5}, {G, 2, 5}});
    TF_Kcdb& w = Window();
    w.cxPage->setCurrentIndex(1);
    // Each deletion asks for itself, so one answer is queued per pass. The first pass leaves a
    // document with one line, the second removes the line and the header.
    for (int line = 0; line < 2; ++line) {
        prompt->Answer(TAnswer::Yes);
        w.pendingTab->btnDelLine->click();
    }
    EXPECT_EQ(Num("select count(*) from jxc_kcdbd where gl_djh=?", {no}), 0);
    EXPECT_EQ(w.pendingTab->List().RecordCount(), 0);
    EXPECT_FALSE(w.pendingTab->btnAddLine->isEnabled());
}

} // namespace
