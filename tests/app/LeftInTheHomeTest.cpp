#include "BooksFixture.h"
#include "FileBytes.h"
#include "LeftInPlace.h"
#include "ProgramCommands.h"
#include "RaceChild.h"
#include "TestPictures.h"
#include "XServer.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/HomeImage.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSysInfo>
#include <QTemporaryDir>
#include <csignal>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

// What another clerk leaves in a shared home where a clerk's program reads
// or locks a file: the program is never held up by it, nor ended without a
// word. Each program is the whole program in a process of its own.
namespace {

using TRun = TRaceChild::TRun;

constexpr uid_t kNobody = 65534;

// A line staged as the document windows stage theirs: SQL reads the seat inside the statement.
const bool kStageCommand = AddRaceCommand(QStringLiteral("stage"), [](const QStringList&) {
    ExecSqlText(QStringLiteral("insert into jxc_tempspxf (g_sn,a_name,a_seat) values ('G1',?,seat())"), {Comm::OperatorName});
    return true;
});

class LeftInTheHomeTest : public TBooksFixture {
protected:
    void SetUp() override
    {
        TBooksFixture::SetUp();
        AddGoods("G1");
        ExecSqlText("update jxc_xtcs set cs_mryt=0, cs_tx=0");
        F_DataModule->ADOConn.Close();
    }

    QString SessionLock(const QString& session) const
    {
        return HomeDir() + "/sessions/jxc-" + QString::number(::getuid()) + "-" + session + ".lock";
    }
};

QString StartRefusal(const QString& reason)
{
    return reason + "。请查明原因并删除它后重新启动本系统。\r\n\r\n系统将退出！";
}

// A pipe or a link to a device at the clerk's session lock: the start names
// it and ends, at once, never reading it.
TEST_F(LeftInTheHomeTest, WhatStandsAtTheSessionLockIsNamedAndTheStartEnds)
{
    for (const TLeftInPlace& left : ThingsLeftInPlace()) {
        SCOPED_TRACE(left.name);
        const QString lock = SessionLock("clerk-a");
        left.make(lock);
        TRaceChild program(HomeDir(), TRun::Program, "clerk-a");
        EXPECT_FALSE(program.Started());
        EXPECT_EQ(program.AwaitEnd(), 1);
        EXPECT_EQ(program.Shown(), QStringList{StartRefusal(left.refusal(lock))});
        QFile::remove(lock);
    }
}

// The session lock says which program holds it (its pid, "jxc", the host):
// a file another clerk wrote there naming a program of theirs that runs is
// no lock of this clerk's. Run by root, the file is another user's, and the
// start names it; run by anyone else, it is the clerk's own file, which no
// program holds, and the program starts. Never an end without a word.
TEST_F(LeftInTheHomeTest, ASessionLockNamingAnotherClerksRunningProgramNeverEndsTheStartInSilence)
{
    const QString program = QCoreApplication::applicationDirPath() + "/jxc";
    if (!QFile::exists(program))
        GTEST_SKIP() << "program not built";
    QTemporaryDir otherHome;
    QProcess other; // another clerk's program, waiting at its login
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_SESSION_ID", "clerk-b");
    other.setProcessEnvironment(env);
    other.start(program, {"--home", otherHome.path()});
    ASSERT_TRUE(other.waitForStarted());

    const QString lock = SessionLock("clerk-a");
    QDir().mkpath(QFileInfo(lock).path());
    QFile forged(lock);
    ASSERT_TRUE(forged.open(QIODevice::WriteOnly));
    forged.write(QByteArray::number(other.processId()) + "\njxc\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    forged.close();
    const bool root = ::geteuid() == 0;
    if (root)
        ASSERT_EQ(::chown(QFile::encodeName(lock).constData(), kNobody, kNobody), 0);

    TRaceChild clerk(HomeDir(), TRun::Program, "clerk-a");
    if (root) {
        EXPECT_FALSE(clerk.Started());
        EXPECT_EQ(clerk.AwaitEnd(), 1);
        EXPECT_EQ(clerk.Shown(), QStringList{StartRefusal("文件 " + lock + " 不是本用户的文件，而是用户 nobody 的（可能是其他用户放置的），本系统不使用它")});
    } else {
        EXPECT_TRUE(clerk.Started());
        EXPECT_EQ(clerk.Finish(), 0);
    }
    other.kill();
    other.waitForFinished();
}

// Pipes and links to a device at the seats' locks: each program passes them
// over, saying so once, and takes the next free seat at its start, so that no
// statement waits on a lock file while it holds the set (another clerk's
// writes go on meanwhile).
TEST_F(LeftInTheHomeTest, SeatLocksAnotherUserLeftArePassedOverAndNamed)
{
    const QString seats = HomeDir() + "/data/seats/";
    QStringList told;
    for (size_t i = 0; i < ThingsLeftInPlace().size(); ++i) {
        const QString lock = seats + QString::number(i + 1) + ".lock";
        ThingsLeftInPlace()[i].make(lock);
        told << ThingsLeftInPlace()[i].refusal(lock) + "。请查明原因并删除它。";
    }
    TRaceChild a(HomeDir(), TRun::Program, "clerk-a");
    ASSERT_TRUE(a.Started());
    TRaceChild b(HomeDir(), TRun::Program, "clerk-b");
    ASSERT_TRUE(b.Started());
    EXPECT_EQ(a.Shown(), told);
    EXPECT_EQ(b.Shown(), told);
    for (TRaceChild* program : {&a, &b}) {
        program->Send("stage");
        EXPECT_EQ(program->Answer(), "ok");
    }
    a.Send("goods new A1");
    EXPECT_EQ(a.Answer(), "ok");
    b.Send("goods new B1");
    EXPECT_EQ(b.Answer(), "ok");
    EXPECT_EQ(a.Finish(), 0);
    EXPECT_EQ(b.Finish(), 0);
}

// A file of gigabytes another clerk left at the skin or at the note: the
// program comes to its login, its notepad opens (only viewing a note it
// refuses, and saying why), and it ends at SIGTERM, leaving the file as it was.
TEST_F(LeftInTheHomeTest, AFileOfGigabytesAtTheSkinOrTheNoteNeitherStopsTheProgramNorItsEnd)
{
    const struct {
        const char* file;
        const char* bound;
    } cases[] = {{"skinfiles/iMaginary.qss", "皮肤文件的上限 64 KB"}, {"note.rtf", "便签文件的上限 8 MB"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = HomeDir() + "/" + QString::fromUtf8(c.file);
        const TLeftInPlace large = LargeFileLeftInPlace(QString::fromUtf8(c.bound));
        large.make(path);
        const QFileInfo before(path);
        const bool atTheNote = path.endsWith("note.rtf");
        TRaceChild program(HomeDir(), TRun::Program, "clerk-a");
        ASSERT_TRUE(program.Started());
        EXPECT_EQ(program.Shown(), atTheNote ? QStringList()
                                             : QStringList{"皮肤文件 " + path + " 无法使用：" + large.refusal(path)
                                                           + "。界面按默认外观显示。"});
        program.Send("note 甲");
        ASSERT_EQ(program.Answer(), "up");
        EXPECT_EQ(NoteLine(program),
                  atTheNote ? "便签文件 " + path.toStdString() + " 无法读取：" + large.refusal(path).toStdString()
                          + "。这里只能查看，不会改写它。"
                            : "");
        EXPECT_EQ(program.EndBy(SIGTERM), 0);
        const QFileInfo after(path);
        EXPECT_TRUE(after.size() == before.size() && after.lastModified() == before.lastModified())
            << "the file left there was written";
        QFile::remove(path);
    }
}

// A skin naming a small file of 8000 × 4000 pixels behind every widget (128
// MB decoded, which Qt decoded again for every widget it drew) no longer
// keeps the program from its login nor its end: the picture is not shown
// (said once), and the copies of the pictures the skin shows go at the end, whichever
// brings it (a signal, or the display going away).
TEST_F(LeftInTheHomeTest, ASkinNamingAPictureOfHugePixelsNeitherStopsTheProgramNorOutlivesItsEnd)
{
    const QString skins = HomeDir() + "/skinfiles/";
    QDir().mkpath(skins);
    WriteBytes(skins + "b1.png", OneColourPng(8000, 4000));
    WriteBytes(skins + "small.png", OneColourPng(16, 16));
    WriteBytes(skins + "iMaginary.qss", "QWidget { background-image: url(b1.png); }\n"
                                        "QPushButton { image: url(small.png); }\n");
    const struct {
        const char* name;
        int signal; // 0: the display goes away
    } ends[] = {{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"the display going away", 0}};
    for (const auto& end : ends) {
        SCOPED_TRACE(end.name);
        if (!end.signal && !TXServer::Installed())
            continue;
        QTemporaryDir temporaries;
        const TChildVariable tmp("TMPDIR", temporaries.path().toLocal8Bit()); // the program's, as it inherits it
        std::optional<TXServer> x;
        if (!end.signal)
            x.emplace();
        std::unique_ptr<TRaceChild> program = x ? x->Program(HomeDir())
                                                : std::make_unique<TRaceChild>(HomeDir(), TRun::Program, "clerk-a");
        ASSERT_TRUE(program->Started());
        EXPECT_EQ(program->Shown(), QStringList{"皮肤文件 " + skins + "iMaginary.qss 中的图片 " + skins
                                                + "b1.png 无法显示：为 8000×4000 像素，超过了皮肤图片的上限 400 万像素。"
                                                  "皮肤的其余部分照常使用。"});
        // What the program made there, beside Qt's own folder for a session without one.
        const auto made = [&] {
            QStringList made = QDir(temporaries.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            made.removeIf([](const QString& name) { return name.startsWith("runtime-"); });
            return made;
        };
        EXPECT_EQ(made().size(), 1) << "the copy of the picture shown";
        if (end.signal) {
            EXPECT_EQ(program->EndBy(end.signal), 0);
        } else {
            x->Stop();
            EXPECT_EQ(program->AwaitEnd(), 1);
        }
        EXPECT_EQ(made(), QStringList());
    }
}

// A skin another clerk left naming pictures whose bytes ask a decoder for
// far more work than their pixels (text chunks inflating to gigabytes, which
// kept the program from its login at 3.9 GB; a JPEG of 700,000 scans, which
// held it past SIGTERM for minutes): the program reaches its login, says
// once which pictures it leaves out, and ends at SIGTERM.
TEST_F(LeftInTheHomeTest, ASkinNamingPicturesOfEndlessWorkNeitherStopsTheProgramNorItsEnd)
{
    const QString skins = HomeDir() + "/skinfiles/";
    QDir().mkpath(skins);
    QString sheet;
    int named = 0;
    int unshown = 0;
    for (const THostilePicture& picture : HostilePictures()) {
        WriteBytes(skins + QString("h%1").arg(++named), picture.bytes);
        sheet += QString("QLabel#h%1 { image: url(h%1); }\n").arg(named);
        unshown += !picture.ShownWithin(kSkinPicture.mostPixels);
    }
    WriteBytes(skins + "iMaginary.qss", sheet.toUtf8());
    TRaceChild program(HomeDir(), TRun::Program, "clerk-a");
    ASSERT_TRUE(program.Started());
    const QStringList shown = program.Shown();
    ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
    EXPECT_TRUE(shown.first().startsWith("皮肤文件 " + skins + "iMaginary.qss 中有 " + QString::number(unshown) + " 个图片无法显示："))
        << shown.first().toStdString();
    EXPECT_EQ(program.EndBy(SIGTERM), 0);
}

} // namespace
