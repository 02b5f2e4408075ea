#include "ClerksHiddenFiles.h"
#include "FileBytes.h"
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
#include <csignal>
#include <functional>
#include <iostream>
#include <string>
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

// The backup a program makes at 退出系统 of its set, named 总部, its clock at
// `when` (yyyy-MM-ddTHH:mm:ss); false, with the failure it logged shown.
bool BackUpAt(const QString& at)
{
    const QDateTime when = QDateTime::fromString(at, Qt::ISODate);
    AutoBackup::SetClock([when] { return when; });
    Comm::AccountSetName = QStringLiteral("总部");
    const int before = LoggedFailures();
    AutoBackup::BackupDatabase();
    if (LoggedFailures() == before)
        return true;
    ShowMsg(GetSqlValue(QStringLiteral("select log_note from jxc_log order by id desc limit 1")));
    return false;
}

// "backup <when>": BackUpAt, refused with the failure it logged.
const bool kBackupCommand =
    AddRaceCommand(QStringLiteral("backup"), [](const QStringList& command) { return BackUpAt(command.value(1)); });

// "restore <backup> <set file>": 帐套管理's restore of a set the program does not work in.
const bool kRestoreCommand = AddRaceCommand(QStringLiteral("restore"), [](const QStringList& command) {
    const QString failure = RestoreDatabaseFile(command.value(1), command.value(2));
    if (!failure.isEmpty())
        ShowMsg(failure);
    return failure.isEmpty();
});

// The real copy of the set, then what a test wraps around it.
void WrapTheCopy(const std::function<void()>& after)
{
    const TDbCopier copy = SetDatabaseCopier(nullptr);
    SetDatabaseCopier([copy, after](const QString& source, const QString& target) {
        copy(source, target);
        after();
    });
}

// "backupdies <when>": the backup of "backup", its program killed once the
// set is copied, before the copy takes its place (a shutdown's kill, a power cut).
const bool kBackupDiesCommand = AddRaceCommand(QStringLiteral("backupdies"), [](const QStringList& command) {
    WrapTheCopy([] { ::raise(SIGKILL); });
    return BackUpAt(command.value(1));
});

// "backuphold <when>": the backup of "backup", held once the set is copied:
// the program says "copied" and goes on when the parent sends a line.
const bool kBackupHoldCommand = AddRaceCommand(QStringLiteral("backuphold"), [](const QStringList& command) {
    WrapTheCopy([] {
        std::cout << "copied" << std::endl;
        std::string line;
        std::getline(std::cin, line);
    });
    const bool made = BackUpAt(command.value(1));
    SetDatabaseCopier(nullptr);
    return made;
});

// "restoredies <backup> <set file>": 帐套管理's restore, its program killed once
// the backup is copied beside the set, before the copy takes the set's place.
const bool kRestoreDiesCommand = AddRaceCommand(QStringLiteral("restoredies"), [](const QStringList& command) {
    SetReplaceStepHook([] { ::raise(SIGKILL); });
    return RestoreDatabaseFile(command.value(1), command.value(2)).isEmpty();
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

    // What lies in a folder but backups, sets and their logs and a clerk's
    // hidden files: a copy's temporary file.
    static QStringList Temporaries(const QString& folder)
    {
        QStringList found = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        found.removeIf([](const QString& name) {
            for (const char* kept : {".DAT", ".db", ".db-wal", ".db-shm"})
                if (name.endsWith(QLatin1String(kept)))
                    return true;
            return ClerksHiddenFiles().contains(name);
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

// A program killed between the copy of its backup and its placing leaves a
// hidden copy of the books; the next backup into that folder, by any
// program, removes it (and what SQLite made beside a copy that is gone),
// while the backup another program is still writing there is never touched
// and stands once it goes on, and a clerk's hidden files there stay.
TEST_F(TwoProgramsBackupTest, WhatAKilledBackupLeftGoesWithTheNextBackupButABackupUnderWayStays)
{
    children[0]->Send(QStringLiteral("backupdies 2026-12-15T05:48:28"));
    EXPECT_EQ(children[0]->AwaitEnd(), -1);
    const QStringList killed = Temporaries(folder);
    ASSERT_EQ(killed.size(), 1) << "the killed backup left no copy: " << killed.join(' ').toStdString();
    WriteBytes(folder + QStringLiteral("/.总部26_12_15_05_41_00.DAT.2x9kq0c7a1b3.jxctmp-journal"), "left");
    MakeClerksHiddenFiles(folder);

    children[1]->Send(QStringLiteral("backuphold 2026-12-15T05:48:30"));
    ASSERT_EQ(children[1]->Answer(), "copied");
    const QStringList underWay = Temporaries(folder).filter(QStringLiteral("05_48_30"));
    ASSERT_EQ(underWay.size(), 1);
    ASSERT_TRUE(BackUpAt(QStringLiteral("2026-12-15T05:48:32")));
    EXPECT_EQ(Temporaries(folder).join(' ').toStdString(), underWay.join(' ').toStdString());
    children[1]->Send(QStringLiteral("go"));
    EXPECT_EQ(children[1]->Answer(), "ok");

    EXPECT_EQ(Temporaries(folder).join(' ').toStdString(), "");
    const QStringList backups = QDir(folder).entryList({QStringLiteral("*.DAT")}, QDir::Files, QDir::Name);
    EXPECT_EQ(backups.join(' ').toStdString(), "总部26_12_15_05_48_30.DAT 总部26_12_15_05_48_32.DAT");
    for (const QString& backup : backups)
        EXPECT_EQ(CheckRestoreCandidate(folder + '/' + backup).toStdString(), "") << backup.toStdString();
    EXPECT_EQ(ClerksHiddenFilesGone(folder).join(' ').toStdString(), "");
}

// A restore killed between its copy and its placing leaves a hidden copy
// beside the set; the next start of a program on the home removes it, and so
// does the next restore, while a clerk's hidden files there stay.
TEST_F(TwoProgramsBackupTest, WhatAKilledRestoreLeftGoesWithTheNextStartOrRestore)
{
    const QString set = AppPaths::DataFile(QStringLiteral("jxc_100002.db"));
    ASSERT_EQ(CopyDatabaseVerified(F_DataModule->ADOConn.Path(), set), QString());
    QString backup;
    ASSERT_EQ(AutoBackup::BackupSet(F_DataModule->ADOConn.Path(), QStringLiteral("分店"), folder, &backup), QString());
    const QString data = AppPaths::DataFile(QString());
    const struct {
        const char* name;
        std::function<void()> next;
    } nexts[] = {
        {"the next start", [&] { EXPECT_TRUE(TRaceChild(HomeDir()).Started()); }},
        {"the next restore", [&] { EXPECT_EQ(RestoreDatabaseFile(backup, QStringLiteral("jxc_100002.db")), QString()); }},
    };
    for (const auto& next : nexts) {
        SCOPED_TRACE(next.name);
        MakeClerksHiddenFiles(data);
        TRaceChild killed(HomeDir());
        ASSERT_TRUE(killed.Started());
        killed.Send(QStringLiteral("restoredies ") + backup + QStringLiteral(" jxc_100002.db"));
        EXPECT_EQ(killed.AwaitEnd(), -1);
        ASSERT_EQ(Temporaries(data).size(), 1) << "the killed restore left no copy";
        next.next();
        EXPECT_EQ(Temporaries(data).join(' ').toStdString(), "");
        EXPECT_EQ(ClerksHiddenFilesGone(data).join(' ').toStdString(), "");
    }
}

} // namespace
