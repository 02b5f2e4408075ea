/*
 * Checks that a closed period refuses an assembly both on saving and on posting. The whole
 * database is compared by checksum around each attempt, so that a partial write would show.
 */
#include "AssemblyFixture.h"
#include "datalayer/postings/AssemblyPosting.h"
#include "datalayer/tools/PeriodClose.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documents/BilledDocumentBook.h"
#include <QDate>

// After a close an assembly dated on or before the closing day is neither
// saved nor posted, and nothing is written.

namespace {

using TClosedAssemblyTest = TAssemblyTest;

TEST_F(TClosedAssemblyTest, AnAssemblyDatedInAClosedPeriodIsNeitherSavedNorPosted)
{
    const QString closedDay = QDate::currentDate().addDays(-10).toString("yyyy-MM-dd");
    const QString refusal = "数据已经结算到" + closedDay + "，该日期及之前的单据不能再保存、审核、取消审核、修改日期或导入！";
    ASSERT_EQ(ClosePeriod(closedDay, closedDay), "");
    const QString number = Pick({{P, 2}});
    QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    // The draft is dated on the closing day itself, which proves that this day still belongs to
    // the closed period.
    EXPECT_EQ(SaveBilledDraft(AssemblyBilledKind(), number, closedDay,
                              {{"ck_sn", W1}, {"de_sn", D1}, {"u_sn", QString("100001")}})
                  .refusal,
              refusal);
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);

    const QString saved = Save(number);
    // The date is set directly in the table, after a save on an open day, to get a closed date
    // onto a saved document. The checksum is taken again because this update changes the database.
    ExecSqlText("update jxc_scjgd set jg_scrq=? where gl_djh=?", {closedDay, saved});
    before = DatabaseChecksum(F_DataModule->ADOConn);
    EXPECT_EQ(PostAssembly(saved), refusal);
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
}

} // namespace
