#include "FileBytes.h"
#include "SharedSetFixture.h"
#include "StartChild.h"
#include "datalayer/sql/Connection.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/DbFileCheck.h"
#include "datalayer/tools/DbCopy.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The program holding a lock on a file, as the kernel's lock table shows it to
// another program; 0 for none. The test program holds the set open nowhere.
qint64 LockHolder(const QString& file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    const bool asked = ::fcntl(fd, F_GETLK, &probe) == 0;
    ::close(fd);
    return asked && probe.l_type != F_UNLCK ? qint64(probe.l_pid) : 0;
}

using SharedSetTest = TSharedSetFixture;

// A program holds SQLite's lock on the set after its writes, also when
// another program has opened and closed the set meanwhile.
TEST_F(SharedSetTest, AProgramHoldsItsLockOnTheSetAfterAWrite)
{
    TRaceChild a(HomeDir());
    ASSERT_TRUE(a.Started());
    EXPECT_EQ(LockHolder(set), a.Pid()) << "after opening";
    Approve(a);
    EXPECT_EQ(LockHolder(set), a.Pid()) << "after a write";
    {
        TRaceChild b(HomeDir());
        ASSERT_TRUE(b.Started());
        Approve(b);
    }
    Approve(a);
    EXPECT_EQ(LockHolder(set), a.Pid()) << "after another program ended and a write";
}

// Program A approves, program B opens, approves and ends normally, A approves
// again and is then killed, round after round: B never takes itself for the
// last program on the set, so the log A writes is never folded away and
// deleted under it, and every sale either program acknowledged is in the books.
TEST_F(SharedSetTest, AProgramEndingNormallyNeverDeletesTheLogAnotherStillWrites)
{
    QStringList acknowledged;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        TRaceChild a(HomeDir());
        ASSERT_TRUE(a.Started());
        acknowledged << Approve(a);
        const quint64 log = Inode(set + "-wal");
        ASSERT_NE(log, 0u);
        {
            TRaceChild b(HomeDir());
            ASSERT_TRUE(b.Started());
            acknowledged << Approve(b);
        }
        EXPECT_EQ(Inode(set + "-wal"), log) << "the log A writes was deleted when B ended";
        acknowledged << Approve(a) << Approve(a);
        a.Kill();
    }
    acknowledged.removeAll(QString());
    EXPECT_EQ(ApprovedIn(set, acknowledged), acknowledged);
}

// A file put in place of the set under a running program: its writes are
// refused; at its end it folds nothing into that file, which stays byte for
// byte what was put there, and it keeps its log beside the set instead of
// leaving it where the next start would replay it onto that file. The log
// and the file as it was hold every sale acknowledged; the next start says so.
TEST_F(SharedSetTest, AFileReplacedUnderARunningProgramIsNeverWrittenAndItsLogIsKeptAside)
{
    const QByteArray pristine = FileBytes(set);
    const QString other = HomeDir() + "/other.db";
    QByteArray older;
    const auto vacuumInto = [&](const QString& target) {
        QFile::remove(target);
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(set).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        const QByteArray sql = "vacuum into '" + QFile::encodeName(target) + "'";
        EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    };
    const struct {
        const char* name;
        std::function<void()> meanwhile; // while the program runs, before its later sales
        std::function<void()> replace;
    } cases[] = {
        {"the set cut to half its length", [] {},
         [&] { ASSERT_EQ(::truncate(QFile::encodeName(set).constData(), QFileInfo(set).size() / 2), 0); }},
        {"an older copy of the set copied back over it", [&] { older = FileBytes(set); },
         [&] { WriteBytes(set, older); }},
        {"a copy of the set made by vacuum copied back over it", [&] { vacuumInto(other); },
         [&] { WriteBytes(set, FileBytes(other)); }},
        {"a backup of the set (another set) copied over it", [&] { ASSERT_EQ(CopyDatabaseVerified(set, other), ""); },
         [&] { WriteBytes(set, FileBytes(other)); }},
        {"another set renamed over it", [&] { ASSERT_EQ(CopyDatabaseVerified(set, other), ""); },
         [&] { ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(set).constData()), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveSideFiles();
        WriteBytes(set, pristine);

        auto a = std::make_unique<TRaceChild>(HomeDir());
        ASSERT_TRUE(a->Started());
        QStringList acknowledged{Approve(*a)};
        a->Send("checkpoint");
        ASSERT_EQ(a->Answer(), "ok");
        c.meanwhile();
        acknowledged << Approve(*a) << Approve(*a);
        a->Send("checkpoint");
        ASSERT_EQ(a->Answer(), "ok");
        acknowledged << Approve(*a);
        const QByteArray asItWas = FileBytes(set), log = FileBytes(set + "-wal");

        c.replace();
        const QByteArray replacing = FileBytes(set);
        const QString no = sales.at(next++);
        a->Send("approve XS " + no);
        EXPECT_EQ(TRaceChild::RefusalText(a->Answer()), kReplaced);
        a.reset(); // the program ends normally

        EXPECT_TRUE(FileBytes(set) == replacing) << "the file put in place was written";
        EXPECT_FALSE(QFileInfo::exists(set + "-wal")) << "the log was left for the next start to replay";
        ExpectTheKeptLogHolds(asItWas, log, acknowledged);
    }

    const TStartResult start = StartInChild(HomeDir());
    ASSERT_EQ(start.shown.size(), 1);
    EXPECT_TRUE(start.shown.first().startsWith("帐套文件 jxc.db 曾在使用中被删除或被其他文件替换。"))
        << start.shown.first().toStdString();
    EXPECT_TRUE(start.shown.first().contains(KeptLogs(set).value(0)));
    EXPECT_EQ(start.exitCode, 0);
}

} // namespace
