#include "FileBytes.h"
#include "SharedSetFixture.h"
#include "StartChild.h"
#include "datalayer/postings/Postings.h"
#include "datalayer/sql/Connection.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/DbFileCheck.h"
#include "datalayer/sql/SetLog.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include "datalayer/tools/DbCopy.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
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

// "stage <goods>": a goods line staged as a picker stages it, a write outside any transaction.
const bool kStageCommand = AddRaceCommand(QStringLiteral("stage"), [](const QStringList& c) {
    ExecSqlText("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,a_name,a_seat,t_ph,t_zp,ts_cbj,ts_zcb) "
                "values (?,6,1,6,1,'admin',seat(),'','',0,0)",
                {c.value(1)});
    return true;
});

// "end <how> [<sale>]": the program ends as its exit handler ends it when the
// display goes away (std::exit: nothing is unwound) while a statement of its
// books is open: "borrowed", prepared and bound but never stepped;
// "stepping", amid its rows; "writing", amid its rows inside a transaction
// that approved the sale and was never committed.
const bool kEndCommand = AddRaceCommand(QStringLiteral("end"), [](const QStringList& c) {
    std::optional<TTransaction> unacknowledged;
    if (c.value(1) == QLatin1String("writing")) {
        unacknowledged.emplace();
        ApproveSales(c.value(2));
    }
    TStatement rows(F_DataModule->ADOConn, "select gl_djh from jxc_goodslist where id>?");
    rows.Bind({0});
    if (c.value(1) == QLatin1String("borrowed"))
        std::exit(1);
    while (rows.Step())
        std::exit(1);
    return false;
});

// The goods among these that a file holds staged.
QStringList StagedIn(const QString& file, const QStringList& goods)
{
    return FoundIn(file, "select count(*) from jxc_tempspxf where g_sn=?", goods);
}

QString IntegrityOf(const QString& file)
{
    TConnection books("integrity");
    books.Open(file);
    TStatement check(books, "pragma integrity_check");
    return check.Step() ? check.Value(0).toString() : QString();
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
    const auto backUp = [&](const QString& target) { // a backup never replaces a file: the last case's goes first
        QFile::remove(target);
        ASSERT_EQ(CopyDatabaseVerified(set, target), "");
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
        {"a backup of the set (another set) copied over it", [&] { backUp(other); },
         [&] { WriteBytes(set, FileBytes(other)); }},
        {"another set renamed over it", [&] { backUp(other); },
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

// A program folds its log into the file, then writes outside any transaction
// (a goods line picked): its log then holds nothing but that write. Another
// set or an older copy of the set is moved over the file. A program started
// beside it refuses the set, and so does a backup of it; when the writer is
// killed the next start keeps its log aside: nothing of the log reaches the
// file put in place, which stays byte for byte what it was, and the log kept
// holds the write.
TEST_F(SharedSetTest, ALogWhoseLastWriteWasOutsideATransactionIsNeverReplayedIntoAnotherFile)
{
    const QByteArray pristine = FileBytes(set);
    const QString other = HomeDir() + "/other.db";
    ASSERT_EQ(CopyDatabaseVerified(set, other), "");
    {
        TConnection used("other"); // a set that was used, in write-ahead-log mode as the set is
        used.Open(other);
    }
    const struct {
        const char* name;
        QByteArray bytes;
    } replacements[] = {{"another set moved over it", FileBytes(other)},
                        {"an older copy of the set moved over it", pristine}};
    for (const auto& replacement : replacements) {
        for (const bool killed : {false, true}) {
            SCOPED_TRACE(std::string(replacement.name) + (killed ? ", the writer killed" : ", a start beside it"));
            RemoveSideFiles();
            WriteBytes(set, pristine);
            auto a = std::make_unique<TRaceChild>(HomeDir());
            ASSERT_TRUE(a->Started());
            const QStringList acknowledged{Approve(*a)};
            a->Send("checkpoint");
            ASSERT_EQ(a->Answer(), "ok");
            a->Send("stage PICKED");
            ASSERT_EQ(a->Answer(), "ok");
            const QByteArray asItWas = FileBytes(set), log = FileBytes(set + "-wal");
            const QString moved = HomeDir() + "/moved.db";
            WriteBytes(moved, replacement.bytes);
            ASSERT_EQ(::rename(QFile::encodeName(moved).constData(), QFile::encodeName(set).constData()), 0);

            if (killed)
                a->Kill();
            const TStartResult start = StartInChild(HomeDir());
            if (killed) {
                ASSERT_EQ(start.shown.size(), 1);
                EXPECT_TRUE(start.shown.first().startsWith("帐套文件 jxc.db 曾在使用中被删除或被其他文件替换。"))
                    << start.shown.first().toStdString();
            } else {
                EXPECT_EQ(start.shown, QStringList{ForeignLogTextFor("jxc.db", true)});
                EXPECT_EQ(start.exitCode, 1);
                // Nor is the set backed up: the copy would take in another file's log.
                const QString backup = HomeDir() + "/backup.DAT";
                EXPECT_EQ(CopyDatabaseVerified(set, backup).toStdString(), ForeignLogTextFor("jxc.db", false).toStdString());
                EXPECT_FALSE(QFileInfo::exists(backup));
                EXPECT_TRUE(FileBytes(set + "-wal") == log) << "the program started beside or the backup wrote the log";
            }
            a.reset();
            // (A start that opens the file put in place may turn it to write-ahead logging.)
            if (!killed)
                EXPECT_TRUE(FileBytes(set) == replacement.bytes) << "the file put in place was written";
            EXPECT_EQ(IntegrityOf(set), "ok");
            EXPECT_EQ(ApprovedIn(set, acknowledged), QStringList());
            EXPECT_EQ(StagedIn(set, {"PICKED"}), QStringList());
            ExpectTheKeptLogHolds(asItWas, log, acknowledged);
            EXPECT_EQ(StagedIn(WithTheKeptLog(asItWas), {"PICKED"}), QStringList{"PICKED"});
        }
    }
}

// Programs killed and started again, round after round, with writes in and
// outside transactions, before and after their checkpoints; and a log an
// earlier build left, whose write outside a transaction carries no copy of
// the file's first page: every write acknowledged is in the set, and no start
// takes a log of the set's own for another file's.
TEST_F(SharedSetTest, KilledProgramsLogsOfTheSetsOwnAreAlwaysReplayedNeverKeptAside)
{
    QStringList acknowledged, staged;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        TRaceChild a(HomeDir());
        ASSERT_TRUE(a.Started());
        const auto stage = [&](const QString& goods) {
            a.Send("stage " + goods);
            EXPECT_EQ(a.Answer(), "ok") << goods.toStdString();
            staged << goods;
        };
        stage(QString("A%1").arg(round));
        acknowledged << Approve(a);
        if (round % 2 == 1) {
            a.Send("checkpoint");
            EXPECT_EQ(a.Answer(), "ok");
        }
        stage(QString("B%1").arg(round));
        if (round >= 2)
            acknowledged << Approve(a);
        a.Kill();
    }
    {
        // An earlier build: a checkpoint, then one write outside a transaction left in the log.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(set).constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "pragma wal_checkpoint(truncate); update jxc_company set c_address='EARLIER'",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(db);
        ASSERT_GT(QFileInfo(set + "-wal").size(), 0);
    }
    const TStartResult start = StartInChild(HomeDir());
    EXPECT_EQ(start.shown, QStringList());
    EXPECT_EQ(start.exitCode, 0);
    EXPECT_EQ(KeptLogs(set), QStringList());
    EXPECT_EQ(ApprovedIn(set, acknowledged), acknowledged);
    EXPECT_EQ(StagedIn(set, staged), staged);
    TConnection books("earlier");
    books.Open(set);
    TStatement address(books, "select c_address from jxc_company");
    ASSERT_TRUE(address.Step());
    EXPECT_EQ(address.Value(0).toString(), "EARLIER");
}

// A program ends through its exit handler (the display went away) while a
// statement of its books is open: the close finalizes it, so the whole set is
// in its file, nothing is left beside it, and a transaction still open is
// rolled back: the file alone holds what was acknowledged and nothing else.
TEST_F(SharedSetTest, AProgramEndedByItsExitHandlerWithAStatementOpenLeavesTheWholeSetInItsFile)
{
    const struct {
        const char* name;
        const char* how;
        bool writing;
    } cases[] = {
        {"a statement borrowed, never stepped", "borrowed", false},
        {"a statement amid its rows", "stepping", false},
        {"a statement amid its rows in a transaction never committed", "writing", true},
    };
    const QString alone = HomeDir() + "/alone.db";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TRaceChild a(HomeDir());
        ASSERT_TRUE(a.Started());
        const QStringList acknowledged{Approve(a), Approve(a)};
        QStringList sent = acknowledged;
        if (c.writing)
            sent << sales.at(next++);
        a.Send(QStringLiteral("end ") + c.how + (c.writing ? " " + sent.last() : QString()));
        EXPECT_EQ(a.AwaitEnd(), 1);
        EXPECT_FALSE(QFileInfo::exists(set + "-wal"));
        EXPECT_FALSE(QFileInfo::exists(set + "-shm"));
        WriteBytes(alone, FileBytes(set));
        EXPECT_EQ(IntegrityOf(alone), "ok");
        EXPECT_EQ(ApprovedIn(alone, sent), acknowledged);
    }
}

} // namespace
