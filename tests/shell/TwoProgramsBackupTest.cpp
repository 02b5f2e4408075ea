#include "RaceChild.h"
#include "ShellFixture.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Connection.h"
#include "datalayer/sql/DbFileCheck.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/tools/DbCopy.h"
#include "shell/AutoBackup.h"
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QTime>
#include <memory>
#include <vector>

namespace {

int LoggedFailures()
{
    return GetSqlValue(QStringLiteral("select count(*) from jxc_log where log_note like '自动备份失败%'")).toInt();
}

int LoggedEqualCopies()
{
    return GetSqlValue(QStringLiteral("select count(*) from jxc_log where log_note like '备份文件 %经核对%'")).toInt();
}

// "backup <yyyy-MM-ddTHH:mm:ss>": the backup a program makes at 退出系统 of its
// set, named 总部, its clock at that moment; refused with the failure it logged.
const bool kBackupCommand = AddRaceCommand(QStringLiteral("backup"), [](const QStringList& command) {
    const QDateTime when = QDateTime::fromString(command.value(1), Qt::ISODate);
    AutoBackup::SetClock([when] { return when; });
    Comm::AccountSetName = QStringLiteral("总部");
    const int before = LoggedFailures();
    AutoBackup::BackupDatabase();
    if (LoggedFailures() == before)
        return true;
    ShowMsg(GetSqlValue(QStringLiteral("select log_note from jxc_log order by id desc limit 1")));
    return false;
});

// "restore <backup> <set file>": 帐套管理's restore of a set the program does not work in.
const bool kRestoreCommand = AddRaceCommand(QStringLiteral("restore"), [](const QStringList& command) {
    const QString failure = RestoreDatabaseFile(command.value(1), command.value(2));
    if (!failure.isEmpty())
        ShowMsg(failure);
    return failure.isEmpty();
});

constexpr int kRounds = 6;

// Two programs on one set, as two clerks' programs are, given one command
// each at the same moment: their copies of the set go into one folder at once.
class TwoProgramsBackupTest : public TShellTest {
protected:
    void SetUp() override
    {
        TShellTest::SetUp();
        folder = HomeDir() + QStringLiteral("/backups");
        QDir().mkpath(folder);
        ExecSqlText(QStringLiteral("insert into jxc_backup (back_auto,back_sj,back_days,back_path,back_exit) values (0,0,0,?,1)"),
                    {folder});
        children = TRaceChild::StartTogether(HomeDir(), TRaceChild::TRun::Books, 2);
        for (const auto& child : children)
            ASSERT_TRUE(child->Started());
    }
    void TearDown() override
    {
        children.clear();
        TShellTest::TearDown();
    }

    // Each program's answer, with the texts it showed when it refused.
    QStringList Together(const QString& one, const QString& other)
    {
        children[0]->Send(one);
        children[1]->Send(other);
        QStringList answers;
        for (const auto& child : children) {
            const QString answer = child->Answer();
            answers << (answer.startsWith(QLatin1String("refused")) ? TRaceChild::RefusalText(answer) : answer);
        }
        return answers;
    }

    // What lies in a folder but backups, sets and their logs: a copy's temporary file.
    static QStringList Temporaries(const QString& folder)
    {
        QStringList found = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        found.removeIf([](const QString& name) {
            for (const char* kept : {".DAT", ".db", ".db-wal", ".db-shm"})
                if (name.endsWith(QLatin1String(kept)))
                    return true;
            return false;
        });
        return found;
    }

    QString folder;
    std::vector<std::unique_ptr<TRaceChild>> children;
};

// Two clerks leaving together, in one second or a second apart: each program
// makes its backup, or finds the other's equal copy of the set made in that
// second and says so in the log; none fails, and no temporary file stays.
TEST_F(TwoProgramsBackupTest, TwoProgramsLeavingTogetherBothHaveTheirBackup)
{
    const QDateTime start(QDate(2026, 12, 12), QTime(10, 0, 0));
    const struct {
        const char* name;
        int apart; // seconds between the two programs' clocks
        int rounds;
    } cases[] = {{"in one second", 0, kRounds}, {"a second apart", 1, 2}};
    QStringList made;
    int round = 0;
    for (const auto& c : cases)
        for (int i = 0; i < c.rounds; ++i) {
            const QDateTime when = start.addSecs(10 * ++round);
            SCOPED_TRACE(std::string(c.name) + ", " + when.toString(Qt::ISODate).toStdString());
            const int equalBefore = LoggedEqualCopies();
            EXPECT_EQ(Together(QStringLiteral("backup ") + when.toString(Qt::ISODate),
                               QStringLiteral("backup ") + when.addSecs(c.apart).toString(Qt::ISODate))
                          .join(QStringLiteral(" | "))
                          .toStdString(),
                      "ok | ok");
            for (int s = 0; s <= c.apart; ++s) {
                const QString name = QStringLiteral("总部") + when.addSecs(s).toString(QStringLiteral("yy_MM_dd_hh_mm_ss"))
                    + QStringLiteral(".DAT");
                EXPECT_EQ(CheckRestoreCandidate(folder + QLatin1Char('/') + name).toStdString(), "") << name.toStdString();
                made << name;
            }
            EXPECT_EQ(LoggedEqualCopies() - equalBefore, c.apart == 0 ? 1 : 0);
        }
    made.sort();
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.DAT")}, QDir::Files, QDir::Name).join(QLatin1Char(' ')).toStdString(),
              made.join(QLatin1Char(' ')).toStdString());
    EXPECT_EQ(Temporaries(folder).join(QLatin1Char(' ')).toStdString(), "");
    EXPECT_EQ(LoggedFailures(), 0);
}

// Two programs restoring one set nobody works in at the same moment (帐套管理):
// each restores it or finds it in use by the other, never a failure of its
// copy, and the set is left a whole database with no temporary file beside it.
TEST_F(TwoProgramsBackupTest, TwoProgramsRestoringOneSetAtOnceLeaveItWhole)
{
    const QString set = AppPaths::DataFile(QStringLiteral("jxc_100002.db"));
    ASSERT_EQ(CopyDatabaseVerified(F_DataModule->ADOConn.Path(), set), QString());
    QString backup;
    ASSERT_EQ(AutoBackup::BackupSet(F_DataModule->ADOConn.Path(), QStringLiteral("分店"), folder, &backup), QString());
    const QString inUse = QStringLiteral("帐套正被本机上的其他程序使用，请先退出其他正在使用该帐套的程序，再恢复备份。");
    const QString restore = QStringLiteral("restore ") + backup + QStringLiteral(" jxc_100002.db");
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        for (const QString& answer : Together(restore, restore))
            EXPECT_TRUE(answer == QLatin1String("ok") || answer == inUse) << answer.toStdString();
        TConnection restored(QStringLiteral("restored"));
        restored.Open(set);
        TStatement check(restored, QStringLiteral("pragma integrity_check"));
        ASSERT_TRUE(check.Step());
        EXPECT_EQ(check.Text(0).toStdString(), "ok");
    }
    EXPECT_EQ(Temporaries(AppPaths::DataFile(QString())).join(QLatin1Char(' ')).toStdString(), "");
}

} // namespace
