#include "LinkTrap.h"
#include "ShellFixture.h"
#include "shell/FormatSettings.h"
#include "shell/SingleInstance.h"
#include "shell/TF_Loading.h"
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDevice>
#include <QIODevice>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTime>

TEST(FormatSettingsTest, DayFirstSystemFormatsAreForcedToIso)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    FormatSettings::ReadSystemFormats();
    const QDate date(2026, 3, 7);
    EXPECT_EQ(FormatSettings::DateToStr(date), QStringLiteral("07/03/2026"));

    EXPECT_TRUE(FormatSettings::ForceIsoFormats());
    EXPECT_EQ(FormatSettings::DateToStr(date), QStringLiteral("2026-03-07"));
    EXPECT_EQ(FormatSettings::TimeToStr(QTime(9, 5, 1)), QStringLiteral("09:05:01"));
    EXPECT_EQ(FormatSettings::DateTimeToStr(QDateTime(date, QTime(23, 59, 59))), QStringLiteral("2026-03-07 23:59:59"));
    // Formats that already match are left alone.
    EXPECT_FALSE(FormatSettings::ForceIsoFormats());
    QLocale::setDefault(saved);
}

TEST(SingleInstanceTest, SecondGuardIsRefusedEvenWhenTheLockIsOld)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("jxc.lock"));
    TSingleInstance first(path);
    ASSERT_TRUE(first.Acquire());
    // A run of days must not make the lock look stale.
    QFile lock(path);
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
    lock.close();
    TSingleInstance second(path);
    EXPECT_FALSE(second.Acquire());
}

TEST(SingleInstanceTest, LockOfAFinishedProcessIsTakenOver)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("jxc.lock"));
    QFile stale(path);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("999999\njxc\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();
    TSingleInstance guard(path);
    EXPECT_TRUE(guard.Acquire());
}

// A link another user left in the shared home in place of a session's lock
// is never taken nor written through: the start says what stands there.
TEST(SingleInstanceTest, ALinkInPlaceOfTheLockIsNamedAndNeverTaken)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("jxc.lock"));
    const TLinkTrap trap(path);
    TSingleInstance guard(path);
    EXPECT_FALSE(guard.Acquire());
    EXPECT_EQ(guard.Refusal(), QStringLiteral("文件 ") + path
                                         + QStringLiteral(" 不是普通文件，而是一个链接（可能是其他用户放置的），本系统不向它写入。"
                                                          "请查明原因并删除它后重新启动本系统。\r\n\r\n系统将退出！"));
    EXPECT_TRUE(trap.Untouched()) << trap.Now();
    EXPECT_TRUE(trap.LinkStands());
}

// A start on a loaded machine takes seconds (the toolkit and its fonts), so
// the limits here only catch a hang; how fast a second start ends is measured
// in bench/.
constexpr int kHangMs = 120000;

// A login or a message box would wait for an answer nobody gives here, so a
// second start that ends at all, with status 0, ended without a window and
// without a word.
TEST(SingleInstanceTest, SecondProgramEndsAtOnceWithoutAWindow)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/jxc"); // built beside the tests
    if (!QFile::exists(program))
        GTEST_SKIP() << "program not built";
    QTemporaryDir home;
    QProcess first;
    first.start(program, {QStringLiteral("--home"), home.path()});
    ASSERT_TRUE(first.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    const QDir sessions(home.filePath(QStringLiteral("sessions")));
    while (sessions.entryList({QStringLiteral("*.lock")}, QDir::Files).isEmpty() && waited.elapsed() < kHangMs)
        QThread::msleep(20);
    ASSERT_FALSE(sessions.entryList({QStringLiteral("*.lock")}, QDir::Files).isEmpty()) << "the first start took no lock";
    QProcess second;
    second.start(program, {QStringLiteral("--home"), home.path()});
    ASSERT_TRUE(second.waitForFinished(kHangMs)) << "the second start did not end";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardOutput().isEmpty());
    first.kill();
    first.waitForFinished();
}

// Without --home and JXC_HOME the books go to the user's data folder, never
// beside the executable, so deleting a build deletes no firm's books.
TEST(HomeFolderTest, ProgramStartedPlainlyKeepsItsSetInTheUsersDataFolder)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/jxc");
    if (!QFile::exists(program))
        GTEST_SKIP() << "program not built";
    QTemporaryDir user;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("JXC_HOME"));
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    env.insert(QStringLiteral("HOME"), user.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString home = user.filePath(QStringLiteral(".local/share/jxc/"));
    const QString besideProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/data/jxc.db");
    const bool wasBeside = QFile::exists(besideProgram);
    QProcess jxc;
    jxc.setProcessEnvironment(env);
    jxc.start(program, {});
    ASSERT_TRUE(jxc.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(home + QStringLiteral("data/jxc.db")) && waited.elapsed() < kHangMs)
        QThread::msleep(50);
    jxc.kill();
    jxc.waitForFinished();
    EXPECT_TRUE(QFile::exists(home + QStringLiteral("data/jxc.db")));
    EXPECT_TRUE(QFile::exists(home + QStringLiteral("report/cgjh.fr3")));
    EXPECT_EQ(QFile::exists(besideProgram), wasBeside);
}

using SplashTest = TShellTest;

TEST_F(SplashTest, ThreeMessagesOneSecondApartThenCloses)
{
    TF_Loading splash;
    splash.FormActivate();
    EXPECT_EQ(splash.Timer1.interval(), 1000);
    EXPECT_TRUE(splash.Timer1.isActive());
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("泽川禾川管理系统"));
    EXPECT_EQ(splash.size(), QSize(700, 323));
    QStringList messages{splash.lMsg->text()};
    splash.Timer1Timer();
    messages << splash.lMsg->text();
    splash.Timer1Timer();
    messages << splash.lMsg->text();
    EXPECT_EQ(messages, QStringList({QStringLiteral("正在装载系统......"), QStringLiteral("正在设置环境参数......"),
                                     QStringLiteral("系统即将启动......")}));
    EXPECT_EQ(splash.result(), 0);
    splash.Timer1Timer();
    EXPECT_EQ(splash.result(), int(QDialog::Accepted));
    EXPECT_FALSE(splash.Timer1.isActive());
}
