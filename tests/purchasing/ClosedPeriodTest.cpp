/*
 * Closes a period and then tries to write documents dated inside it, first through the receipt
 * window's save button and then through the book functions called directly. The window has to
 * answer with a prompt, the functions with an EDbError, and both with the same text. A checksum of
 * the database taken before and after each attempt shows that nothing was written.
 */
#include "ReceiptFixture.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/tools/PeriodClose.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documents/DocumentBook.h"
#include "documentwindow/DocumentLineImport.h"
#include "kit/DateEdit.h"
#include "purchasing/PurchaseKinds.h"
#include "purchasing/TF_Cgjh.h"
#include <QDate>
#include <QPushButton>
#include <functional>

// After a close the trade documents' own writes refuse a date on or before
// the closing day: the window's save first, and the book-keeping beneath it.

namespace {

QString Day(int offset) { return QDate::currentDate().addDays(offset).toString("yyyy-MM-dd"); }

// The wording is shared by the prompt and the exception, so both tests build their expected text
// here.
QString Refusal(const QString& day)
{
    return "数据已经结算到" + day + "，该日期及之前的单据不能再保存、审核、取消审核、修改日期或导入！";
}

TEST_F(TReceiptTest, SavingAReceiptDatedInAClosedPeriodIsRefusedBeforeAnyQuestion)
{
    // The first argument is the closing day that the refusal quotes; an empty result means that
    // the close succeeded.
    ASSERT_EQ(ClosePeriod(Day(-10), Day(0)), "");
    TF_Cgjh& w = Window();
    // This is the closing day itself, which still counts as closed.
    w.dateCg->setDate(QDate::currentDate().addDays(-10));
    Scan("6901234567892");
    // Taken after the scan, so whatever the scan stores belongs to the state that must be kept.
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    w.btnOK->click();
    // The whole list of prompts is compared, so a save question put before the refusal would fail
    // here too.
    EXPECT_EQ(prompt->Texts(), QStringList(Refusal(Day(-10))));
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
    // The button has to be usable again, so that the operator can correct the date and save.
    EXPECT_TRUE(w.btnOK->isEnabled());
}

TEST_F(TReceiptTest, TheTradeBooksRefuseAClosedDayInsideTheirTransaction)
{
    ASSERT_EQ(ClosePeriod("2026-01-31", "2026-02-01"), "");
    const TDocumentKind& kind = PurchaseReceiptKind();
    // The rows prepare one attempt each: a document dated the first open day for the header
    // change, lines under a January number for the save, and a staged line for the import.
    ExecSqlText("insert into jxc_jhd (gl_djh,ghs_sn,ck_sn,j_jhrq,j_status,u_sn,a_name) values "
                "('CJ26020110001','100001','100001','2026-02-01',0,'100001','admin')");
    ExecSqlText("insert into jxc_jhsp (gl_djh,g_sn,jh_sl,jh_dj,jh_zje,a_name) values ('CJ26020110001','10010001',1,10,10,'admin')");
    ExecSqlText("insert into jxc_jhsp (gl_djh,g_sn,jh_sl,jh_dj,jh_zje,a_name) values ('CJ26011510001','10010001',2,10,20,'admin')");
    ExecSqlText("insert into jxc_tempspxf (g_sn,ts_sl,ts_dj,ts_zje,ghs_sn,a_name) values ('10010002',1,5,5,'0','admin')");
    const struct {
        const char* path;
        std::function<void()> write;
    } cases[] = {
        {"save", [&] { SaveDraft(kind, {"CJ26011510001", "2026-01-15", "100001", "100001", "100001", {}, 20, 20, 1}); }},
        {"header change",
         [&] {
             // The document's present date is open; it is the new date, the closing day, that must
             // be refused.
             ChangeHeader(kind, {"CJ26020110001", "CJ26013110001", "2026-01-31", true, "100001", "100001", "100001"});
         }},
        {"lines import", [&] { ImportStagedLines(kind, "CJ26011510001", "2026-01-15"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
        // Stays empty when the write does not throw, and the comparison with the refusal then
        // fails.
        QString thrown;
        try {
            c.write();
        } catch (const EDbError& e) {
            thrown = e.Message();
        }
        EXPECT_EQ(thrown, Refusal("2026-01-31"));
        // Checked once per path, so anything a write had already changed before it threw must have
        // been rolled back.
        EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
    }
}

} // namespace
