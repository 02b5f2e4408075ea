#include "ClerksHiddenFiles.h"
#include "FileBytes.h"
#include "LinkTrap.h"
#include "TestHome.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/HomeFiles.h"
#include "datalayer/sql/HomeTemporaries.h"
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class HomeFilesTest : public TTestHome {
protected:
    void SetUp() override
    {
        TTestHome::SetUp();
        // A home clerks share: its group may write it, and what is made there too.
        ASSERT_EQ(::chmod(QFile::encodeName(HomeDir()).constData(), 02770), 0);
    }

    // A database made and written at a SQLite name; the engine's error, empty when written.
    static std::string WriteDatabase(const QString& name)
    {
        sqlite3* db = nullptr;
        constexpr int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI;
        int rc = sqlite3_open_v2(name.toUtf8().constData(), &db, flags, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, "pragma journal_mode=wal; create table t(x); insert into t values(1)", nullptr,
                              nullptr, nullptr);
        const std::string error = rc == SQLITE_OK ? std::string() : sqlite3_errmsg(db);
        sqlite3_close(db);
        return error;
    }
};

// Whatever another user leaves in the home in place of a file, no writer
// writes through it: each refuses it by name, the victim keeps its bytes and
// mode, and what was left stands as it was.
TEST_F(HomeFilesTest, NothingIsWrittenThroughWhatAnotherUserLeftInPlaceOfAFile)
{
    const struct {
        const char* name;
        std::function<QString(const QString& path)> write; // the refusal
    } writers[] = {
        {"open for writing",
         [](const QString& path) {
             const HomeFiles::TOpened opened = HomeFiles::OpenForWriting(path, O_RDWR);
             if (opened.fd >= 0)
                 ::close(opened.fd);
             EXPECT_TRUE(opened.notPlain);
             return opened.refusal;
         }},
        {"replace", [](const QString& path) { return HomeFiles::Replace(path, "the note\n"); }},
        {"move in place",
         [this](const QString& path) {
             const QString made = HomeDir() + "/made";
             WriteBytes(made, "a copy");
             const QString refusal = HomeFiles::MoveInPlace(made, path);
             EXPECT_TRUE(QFileInfo(made).isFile()) << "the copy went";
             return refusal;
         }},
        {"share with the group",
         [](const QString& path) {
             HomeFiles::ShareWithGroup(path);
             return HomeFiles::Refusal(path);
         }},
        {"sqlite",
         [](const QString& path) { return QString::fromStdString(WriteDatabase(HomeFiles::SqliteName(path))); }},
    };
    const struct {
        const char* name;
        const char* path;
        TLinkTrap::TVictim victim;
        const char* refusal; // after the path that stands
    } left[] = {
        {"a link to the clerk's file", "note.rtf", TLinkTrap::TVictim::File,
         " 不是普通文件，而是一个链接（可能是其他用户放置的），本系统不向它写入"},
        {"a link to nothing", "data/jxc_100009.db", TLinkTrap::TVictim::Nothing,
         " 不是普通文件，而是一个链接（可能是其他用户放置的），本系统不向它写入"},
        {"a link in place of a folder", "Layout", TLinkTrap::TVictim::Folder,
         " 不是真正的文件夹，而是一个链接（可能是其他用户放置的），本系统不向它写入"},
    };
    for (const auto& l : left) {
        for (const auto& w : writers) {
            SCOPED_TRACE(std::string(w.name) + ", " + l.name);
            const QString at = AppPaths::File(QString::fromLatin1(l.path));
            const TLinkTrap trap(at, l.victim);
            const bool folder = l.victim == TLinkTrap::TVictim::Folder;
            const QString path = folder ? at + "/spxxgl.ini" : at;
            const QString refusal = w.write(path);
            EXPECT_TRUE(trap.Untouched()) << trap.Now();
            EXPECT_TRUE(trap.LinkStands());
            if (std::string(w.name) != "sqlite")
                EXPECT_EQ(refusal.toStdString(), (folder ? "文件夹 " : "文件 ") + at.toStdString() + l.refusal);
            else
                EXPECT_FALSE(refusal.isEmpty());
            QFile::remove(at);
        }
    }
    // A pipe left there is refused at once, never waited on.
    const QString pipe = AppPaths::File("note.rtf.lock");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0666), 0);
    for (const auto& w : writers)
        if (std::string(w.name) != "sqlite")
            EXPECT_EQ(w.write(pipe).toStdString(), "文件 " + pipe.toStdString()
                          + " 不是普通文件，而是一个管道、设备或套接字（可能是其他用户放置的），本系统不向它写入")
                << w.name;
}

// The home itself may be reached through links (a user's home folder on
// another disk, an administrator's link to the shared home): only below it
// is none followed.
TEST_F(HomeFilesTest, TheHomeIsReachedThroughItsLinksAndItsFilesAreWritten)
{
    const QTemporaryDir elsewhere;
    const QString linked = elsewhere.filePath("home");
    ASSERT_EQ(::symlink(QFile::encodeName(HomeDir()).constData(), QFile::encodeName(linked).constData()), 0);
    AppPaths::SetHome(linked);
    EXPECT_EQ(HomeFiles::MakeFolder(AppPaths::File("Layout/sub")), "");
    EXPECT_EQ(HomeFiles::Replace(AppPaths::File("Layout/sub/spxxgl.ini"), "[Layout]\n"), "");
    EXPECT_EQ(FileBytes(HomeDir() + "/Layout/sub/spxxgl.ini"), "[Layout]\n");
    EXPECT_EQ(WriteDatabase(HomeFiles::SqliteName(AppPaths::DataFile("jxc_100009.db"))), "");
    EXPECT_TRUE(QFileInfo(HomeDir() + "/data/jxc_100009.db").isFile());
}

// The shipped files fill a new home, never through a link another clerk left
// there first, to a file, to nothing, or in place of a folder.
TEST_F(HomeFilesTest, TheShippedFilesAreNeverCopiedThroughALink)
{
    const TLinkTrap help(AppPaths::File("readme.htm"), TLinkTrap::TVictim::Nothing);
    const TLinkTrap skins(AppPaths::File("skinfiles"), TLinkTrap::TVictim::Folder);
    const TLinkTrap report(AppPaths::File("report/cgjh.fr3"));
    AppPaths::PopulateHome();
    for (const TLinkTrap* trap : {&help, &skins, &report}) {
        EXPECT_TRUE(trap->Untouched()) << trap->Where().toStdString() << ": " << trap->Now();
        EXPECT_TRUE(trap->LinkStands()) << trap->Where().toStdString();
    }
    EXPECT_TRUE(QFileInfo(AppPaths::File("readme2.htm")).isFile());
    EXPECT_TRUE(QFileInfo(AppPaths::File("report/cgjh2.fr3")).isFile());
}

// A replacement takes the file's place whole, keeps its mode, and leaves
// nothing beside it; a file the program makes is its group's to write in the
// shared home.
TEST_F(HomeFilesTest, AReplacementTakesTheFilesPlaceWholeAndKeepsItsMode)
{
    const QString note = AppPaths::File("note.rtf");
    WriteBytes(note, "an old note that is longer than the new one\n");
    ASSERT_EQ(::chmod(QFile::encodeName(note).constData(), 0640), 0);
    ASSERT_EQ(HomeFiles::Replace(note, "new\n"), "");
    EXPECT_EQ(FileBytes(note), "new\n");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(note).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0660u) << "the mode kept, the group's write added";
    EXPECT_EQ(QDir(HomeDir()).entryList({"*note*"}, QDir::Files | QDir::Hidden), QStringList{"note.rtf"});

    const HomeFiles::TOpened lock = HomeFiles::OpenForWriting(note + ".lock", O_RDWR);
    ASSERT_GE(lock.fd, 0) << lock.refusal.toStdString();
    EXPECT_EQ(::write(lock.fd, "x", 1), 1);
    ::close(lock.fd);
    EXPECT_TRUE(QFileInfo(note + ".lock").permission(QFileDevice::WriteGroup));
}

// A sweep of a folder removes only temporaries of this program's that no
// program holds, with what SQLite made beside them: one a program still
// writes, and every other file (a clerk's hidden copies, however old and
// whatever they end in, an earlier build's leftover, a link, a folder) stay
// as they are.
TEST_F(HomeFilesTest, ASweepRemovesOnlyTheTemporariesNoProgramHolds)
{
    const QString folder = HomeDir() + "/backups";
    QDir().mkpath(folder);
    HomeFiles::TTemporary held;
    ASSERT_EQ(held.MakeBeside(folder + "/总部26_12_15_05_48_30.DAT"), "");
    WriteBytes(held.Path() + "-journal", "x");
    for (const char* name : {".总部26_12_15_05_48_28.DAT.2x9kq0c7a1b3.jxctmp", ".总部26_12_15_05_48_28.DAT.2x9kq0c7a1b3.jxctmp-journal",
                             ".jxc.db.8f3k2p1x0q.jxctmp-wal", ".bashrc", ".总部.DAT.bak", "总部26_12_15_05_40_00.DAT", "mine.jxctmp"})
        WriteBytes(folder + '/' + QString::fromUtf8(name), "x");
    MakeClerksHiddenFiles(folder);
    QDir(folder).mkdir(".c.DAT.9q8w7e6r5t4y.jxctmp");
    ASSERT_TRUE(QFile::link(folder + "/总部26_12_15_05_40_00.DAT", folder + "/.d.DAT.1a2b3c4d5e6f.jxctmp"));

    HomeFiles::RemoveAbandonedTemporaries(folder);
    QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    left.sort();
    QStringList kept = QStringList{QFileInfo(held.Path()).fileName(), QFileInfo(held.Path()).fileName() + "-journal",
                                   ".bashrc", ".c.DAT.9q8w7e6r5t4y.jxctmp", ".d.DAT.1a2b3c4d5e6f.jxctmp", ".总部.DAT.bak",
                                   "mine.jxctmp", "总部26_12_15_05_40_00.DAT"}
        + ClerksHiddenFiles();
    kept.sort();
    EXPECT_EQ(left.join(' ').toStdString(), kept.join(' ').toStdString());
    EXPECT_EQ(ClerksHiddenFilesGone(folder).join(' ').toStdString(), "");

    held.Remove(); // a failed copy: its file goes with what SQLite made beside it
    left = QDir(folder).entryList({"*.jxctmp*"}, QDir::Files | QDir::Hidden);
    EXPECT_EQ(left.join(QLatin1Char(' ')).toStdString(), ".d.DAT.1a2b3c4d5e6f.jxctmp mine.jxctmp");
}

} // namespace
