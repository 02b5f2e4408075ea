/*
 * Prepares a set with forty pending sales, lets child programs approve them, and examines the
 * files they leave. Approve and Refusal take their sale through the shared index `next`, so no
 * sale is tried twice and a test has kSales tries in all. The later checks open a file by its
 * path, either the set or a copy rebuilt with its kept log.
 */
#include "SharedSetFixture.h"
#include "FileBytes.h"
#include "datalayer/sql/Connection.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/DbFileCheck.h"
#include "datalayer/sql/SqlFunctions.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

const QString TSharedSetFixture::kReplaced =
    QStringLiteral("帐套文件已被删除或被其他文件替换，本次操作没有保存！\r\n\r\n请退出系统，查明原因后重新启动。");

void TSharedSetFixture::SetUp()
{
    TBooksFixture::SetUp();
    AddGoods("G1");
    Receipt({"2026-01-01", "100001", "", {{"G1", 10000, 5}}});
    for (int i = 0; i < kSales; ++i)
        sales << WriteSale({"2026-02-01", "100001", "", {{"G1", 1, 6}}});
    // No tip of the day and no reminders after a program's login: the tip notes
    // itself in the set, a write of its own amid the clerk's.
    ExecSqlText("update jxc_xtcs set cs_mryt=0, cs_tx=0");
    set = F_DataModule->ADOConn.Path();
    F_DataModule->ADOConn.Close();
}

// `next` moves on whatever the answer, and an empty result marks a sale that was not acknowledged.
QString TSharedSetFixture::Approve(TRaceChild& program)
{
    const QString no = sales.at(next++);
    program.Send("approve XS " + no);
    const QString answer = program.Answer();
    EXPECT_EQ(answer, "ok") << no.toStdString() << ": " << TRaceChild::RefusalText(answer).toStdString();
    return answer == "ok" ? no : QString();
}

QString TSharedSetFixture::Refusal(TRaceChild& program)
{
    program.Send("approve XS " + sales.at(next++));
    const QString answer = program.Answer();
    EXPECT_TRUE(answer.startsWith("refused")) << answer.toStdString();
    return TRaceChild::RefusalText(answer);
}

// Keeps the order of `keys`, so when all are found the result equals the list given, which
// ExpectTheKeptLogHolds relies on.
QStringList FoundIn(const QString& file, const char* countSql, const QStringList& keys)
{
    TConnection books("found");
    books.Open(file);
    QStringList found;
    for (const QString& key : keys) {
        TStatement st(books, countSql);
        st.Bind({key});
        if (st.Step() && st.Value(0).toInt() > 0)
            found << key;
    }
    return found;
}

QStringList TSharedSetFixture::ApprovedIn(const QString& file, const QStringList& nos)
{
    // The join needs both halves of an approval: a sale with ls_status 1 but no jxc_goodslist row
    // counts 0 and is not found.
    return FoundIn(file,
                   "select count(*) from jxc_lsxsd a, jxc_goodslist b "
                   "where a.gl_djh=? and a.ls_status=1 and b.gl_djh=a.gl_djh",
                   nos);
}

void TSharedSetFixture::ExpectTheKeptLogHolds(const QByteArray& asItWas, const QByteArray& log,
                                              const QStringList& acknowledged)
{
    const QStringList kept = KeptLogs(set);
    // Leaves the function on failure, so kept.first() below never meets an empty list.
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(FileBytes(QFileInfo(set).dir().filePath(kept.first())) == log)
        << "the kept log is not the log the program wrote";
    EXPECT_EQ(ApprovedIn(WithTheKeptLog(asItWas), acknowledged), acknowledged);
}

QString TSharedSetFixture::WithTheKeptLog(const QByteArray& asItWas)
{
    const QStringList kept = KeptLogs(set);
    if (kept.size() != 1)
        return QString();
    const QString found = HomeDir() + "/found.db";
    // Files of an earlier call go first, or SQLite could pair an old -shm with the new copy.
    for (const char* side : {"", "-wal", "-shm"})
        QFile::remove(found + side);
    WriteBytes(found, asItWas);
    // Under the name found.db-wal SQLite takes the kept log as this copy's own and reads its
    // commits when the file is opened.
    WriteBytes(found + "-wal", FileBytes(QFileInfo(set).dir().filePath(kept.first())));
    return found;
}

void TSharedSetFixture::RemoveSideFiles()
{
    for (const QString& kept : KeptLogs(set))
        QFile::remove(QFileInfo(set).dir().filePath(kept));
    for (const char* side : {"-wal", "-shm"})
        QFile::remove(set + side);
}

// Tells a replaced file from one rewritten in place, which keeps its number; 0 means the file
// could not be examined.
quint64 Inode(const QString& file)
{
    struct stat st {};
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
}
