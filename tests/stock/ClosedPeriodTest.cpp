/*
 * Closes a period with ClosePeriod, then attempts stock document writes dated inside it and
 * compares both the refusal text and a checksum of the database taken before and after. The first
 * test calls the write functions directly with fixed dates; the other two go through the pending
 * list's date dialog and the transfer window, with dates counted back from today. In those two the
 * dialog answer or the form's fields must be prepared before the click that starts the write.
 */
#include "TransferFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/tools/PeriodClose.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documents/IssueHeaderBook.h"
#include "documents/StockDocumentBook.h"
#include "documentwindow/StockPendingTab.h"
#include "documentwindow/TF_ModiDate.h"
#include "kit/DateEdit.h"
#include "stock/CountBook.h"
#include "stock/StockKinds.h"
#include "stock/TF_Kcdb.h"
#include "stock/TransferImport.h"
#include <QDate>
#include <QComboBox>
#include <QPushButton>
#include <functional>

// After a close on 2026-01-31 the stock documents' own writes refuse a date
// on or before it: saves, redating, header changes and imports.

namespace {

using TClosedPeriodTest = TTransferTest;

// The text names the closed day, so it fits only a close on 2026-01-31; the window tests build
// theirs from their own day.
const QString kRefusal =
    QStringLiteral("数据已经结算到2026-01-31，该日期及之前的单据不能再保存、审核、取消审核、修改日期或导入！");

// The pending transfer DB26020110001 (dated after the close) with one line.
void PendingTransfer()
{
    ExecSqlText("insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,db_status,u_sn,a_name) values "
                "('DB26020110001','100001','100002','2026-02-01',0,'100001','admin')");
    ExecSqlText("insert into jxc_dbsp (gl_djh,g_sn,db_sl,db_dj,db_zje,a_name) values ('DB26020110001','G1',1,5,5,'admin')");
}

// A refusal thrown by the write, or empty.
QString Thrown(const std::function<void()>& write)
{
    // Only EDbError becomes text; another exception would escape and fail the test. A write that
    // succeeds gives an empty string, which cannot match the refusal.
    try {
        write();
    } catch (const EDbError& e) {
        return e.Message();
    }
    return QString();
}

TEST_F(TClosedPeriodTest, StockDocumentWritesDatedInAClosedPeriodAreRefusedWithNothingWritten)
{
    ASSERT_EQ(ClosePeriod("2026-01-31", "2026-02-01"), "");
    PendingTransfer();
    ExecSqlText("insert into jxc_bmlyd (gl_djh,ly_rq,ly_status,ck_sn,de_sn,u_sn,a_name) values "
                "('LY26020110001','2026-02-01',0,'100001','','100001','admin')");
    ExecSqlText("insert into jxc_dbsp (gl_djh,g_sn,db_sl,db_dj,db_zje,a_name) values ('DB26011510001','G1',2,5,10,'admin')");
    ExecSqlText("insert into jxc_tempspxf (g_sn,ts_sl,ts_zje,ts_dj,ghs_sn,a_name) values ('G1',3,20,5,'0','admin')");
    // The writes are wrapped in functions so that none runs before the loop has taken its
    // checksum.
    const struct {
        const char* path;
        std::function<QString()> write;
    } cases[] = {
        {"save",
         [] {
             // A save reports its refusal in the result instead of throwing, so Thrown is not
             // needed here.
             return SaveCheckedStockDraft(TransferDocumentKind(),
                                          {"DB26011510001", "2026-01-15", "100001", {}, {{"ck_out", A}, {"ck_in", B}}, {}})
                 .refusal;
         }},
        {"date change",
         [] {
             return Thrown([] {
                 // The document is dated 2026-02-01, after the close; only the new date is closed.
                 // It is the closing day itself, which shows that the limit is inclusive.
                 RedatePendingDocument(*RedateKindOf("DB26020110001"), "DB26020110001", "DB26013110001", "2026-01-31");
             });
         }},
        {"header change",
         [] {
             return Thrown([] {
                 ChangeIssueHeader(*IssueHeaderKindOf("LY26020110001"),
                                   {"LY26020110001", "LY26012010001", "2026-01-20", A, {}, "100001", {}});
             });
         }},
        {"transfer import", [] { return Thrown([] { ImportTransferLines("DB26011510001", "2026-01-15", A); }); }},
        {"count import", [] { return Thrown([] { ImportCountLines("PD26011510001", "2026-01-15 10:00:00"); }); }},
    };
    // The cases share one database, so a write that slipped through would also change the rows the
    // later cases start from.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
        EXPECT_EQ(c.write(), kRefusal);
        EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
    }
}

// The pending list's 更改日期 refuses a closed day in the dialog, which stays
// open on the date; the document keeps its date and number.
TEST_F(TClosedPeriodTest, TheDateChangeDialogRefusesAClosedDay)
{
    // For a run on 2026-03-20 the close falls on 2026-03-10 and the document is DB26031910001,
    // dated one day back and so still open.
    const QDate closed = QDate::currentDate().addDays(-10);
    const QString closedDay = closed.toString("yyyy-MM-dd");
    ASSERT_EQ(ClosePeriod(closedDay, closedDay), "");
    const QString no = "DB" + QDate::currentDate().addDays(-1).toString("yyMMdd") + "10001";
    ExecSqlText("insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,db_status,u_sn,a_name) values (?,?,?,?,0,'100001','admin')",
                {no, A, B, QDate::currentDate().addDays(-1).toString("yyyy-MM-dd")});
    ExecSqlText("insert into jxc_dbsp (gl_djh,g_sn,db_sl,db_dj,db_zje,a_name) values (?,'G1',1,5,5,'admin')", {no});
    TF_Kcdb& w = Window();
    w.cxPage->setCurrentIndex(1);
    // The date button acts on the current row, so the document has to be found first.
    ASSERT_TRUE(w.pendingTab->List().Locate("gl_djh", {no}));
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    // Registered before the click below, because the dialog is modal and has to be answered while
    // that click is still running.
    modal->Once("TF_ModiDate", [&](QDialog& d) {
        auto& dialog = static_cast<TF_ModiDate&>(d);
        dialog.dateCg->setDate(closed);
        dialog.btnOK->click();
        // QDialog's result is 1 once accepted, so 0 after OK means the date was not taken.
        EXPECT_EQ(d.result(), 0) << "the dialog stays open on the date";
        dialog.btnCancel->click();
        return d.result();
    });
    w.pendingTab->btn_Date->click();
    EXPECT_EQ(prompt->Texts(), QStringList("数据已经结算到" + closedDay
                                           + "，该日期及之前的单据不能再保存、审核、取消审核、修改日期或导入！"));
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
}

// The transfer window refuses a closed day before asking to save.
TEST_F(TClosedPeriodTest, TheTransferWindowRefusesToSaveOnAClosedDay)
{
    const QDate closed = QDate::currentDate().addDays(-10);
    const QString closedDay = closed.toString("yyyy-MM-dd");
    ASSERT_EQ(ClosePeriod(closedDay, closedDay), "");
    TF_Kcdb& w = Window();
    w.dateCg->setDate(closed);
    // A scanned line and a target warehouse complete the transfer, leaving the closed date as the
    // reason to refuse.
    Scan(GBarcode);
    w.comCk2->setCurrentIndex(w.comCk2->findText("二号仓库"));
    // Taken after the scan, so that anything the scan stores is not mistaken for a write by the
    // save.
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    w.btnOK->click();
    // Comparing the whole list, not just the last text, shows that the refusal was the only thing
    // said.
    EXPECT_EQ(prompt->Texts(), QStringList("数据已经结算到" + closedDay
                                           + "，该日期及之前的单据不能再保存、审核、取消审核、修改日期或导入！"));
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
}

} // namespace
