#include "ChineseNote.h"
#include "ProgramCommands.h"
#include "FileBytes.h"
#include "SetAsFound.h"
#include "SharedSetFixture.h"
#include "XServer.h"
#include "datalayer/sql/Connection.h"
#include "datalayer/sql/DbFileCheck.h"
#include "datalayer/sql/SetLog.h"
#include "datalayer/tools/DbCopy.h"
#include "shell/RtfText.h"
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <functional>
#include <utility>
#include <memory>
#include <pwd.h>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// Clerks' programs on one set, each the whole program in a process of its own
// (its start, login and end as main runs them), in sessions of their own.
namespace {

using TRun = TRaceChild::TRun;

QString IntegrityOf(const QString& file)
{
    TConnection books("integrity");
    books.Open(file);
    TStatement check(books, "pragma integrity_check");
    return check.Step() ? check.Value(0).toString() : QString();
}

QString StartRefusal() { return ForeignLogTextFor(QStringLiteral("jxc.db"), true); }

// The goods among these that a file holds.
QStringList GoodsIn(const QString& file, const QStringList& codes)
{
    return FoundIn(file, "select count(*) from jxc_goods where g_sn=?", codes);
}

// What lies beside the set and the catalogue: their logs and shared memories.
QStringList BesideTheFiles(const QString& dataFolder)
{
    return QDir(dataFolder).entryList({"*-wal", "*-shm"}, QDir::Files | QDir::Hidden);
}

class SharedSetEndTest : public TSharedSetFixture {
protected:
    // A copy of the set's file alone, as a clerk copies or mails it.
    QString FileAlone()
    {
        const QString alone = HomeDir() + "/alone.db";
        WriteBytes(alone, FileBytes(set));
        return alone;
    }

    // A program whose log began after a full checkpoint: the pristine file is
    // older than the start of its log. Its acknowledged sales are noted.
    std::unique_ptr<TRaceChild> ProgramPastACheckpoint()
    {
        auto a = std::make_unique<TRaceChild>(HomeDir(), TRun::Program);
        EXPECT_TRUE(a->Started());
        acknowledged << Approve(*a);
        a->Send("checkpoint");
        EXPECT_EQ(a->Answer(), "ok");
        acknowledged << Approve(*a) << Approve(*a);
        return a;
    }

    struct TReplacement {
        const char* name;
        std::function<void()> replace;
    };
    // What may be put in place of the set while a program runs: another set
    // (a backup) or the pristine set, older than the program's log, moved
    // over it; the pristine set copied over it in place.
    std::vector<TReplacement> Replacements()
    {
        other = HomeDir() + "/other.db";
        const auto moveOver = [this](const QByteArray& bytes) {
            const QString moved = HomeDir() + "/moved.db";
            WriteBytes(moved, bytes);
            ASSERT_EQ(::rename(QFile::encodeName(moved).constData(), QFile::encodeName(set).constData()), 0);
        };
        return {
            {"another set moved over it", [this, moveOver] { moveOver(FileBytes(other)); }},
            {"an older copy of the set moved over it", [this, moveOver] { moveOver(pristine); }},
            {"an older copy of the set copied over it in place", [this] { WriteBytes(set, pristine); }},
        };
    }

    void Restart()
    {
        RemoveSideFiles();
        WriteBytes(set, pristine);
        acknowledged.clear();
    }

    // The end's backup (备份 on leaving the system) of a set's books into a folder.
    static void BackUpOnLeavingInto(const QString& file, const QString& folder)
    {
        TConnection books("backup");
        books.Open(file);
        books.Exec("insert into jxc_backup (back_auto, back_sj, back_days, back_path, back_exit) values (0, 0, 0, ?, 1)",
                   {folder});
    }

    // A second account set, 分店, after 默认帐套 in the login's list, its books
    // marked as its own; each set backs up on leaving into a folder of its own.
    void AddTheBranch()
    {
        branch = HomeDir() + "/data/jxc_100002.db";
        ASSERT_EQ(CopyDatabaseVerified(set, branch), "");
        TConnection catalogue("catalogue");
        catalogue.Open(HomeDir() + "/data/codeinfo.db");
        catalogue.Exec("insert into jxc_xtzt (zt_sn,zt_name,zt_default,zt_forbid,zt_note,zt_dbname,zt_dbpwd) "
                       "values ('100002','分店',0,0,'','jxc_100002.db','')");
        TConnection books("branch");
        books.Open(branch);
        books.Exec("insert into jxc_log (log_time, a_name, log_note) values ('', '', ?)", {kBranchMark});
        for (const auto& [file, folder] : {std::pair{set, MainBackups()}, std::pair{branch, BranchBackups()}}) {
            ASSERT_TRUE(QDir().mkpath(folder));
            BackUpOnLeavingInto(file, folder);
        }
    }
    QString MainBackups() const { return HomeDir() + "/backups-main"; }
    QString BranchBackups() const { return HomeDir() + "/backups-branch"; }

    static int RowsNoting(const QString& file, const QString& note)
    {
        TConnection books("notes");
        books.Open(file);
        TStatement rows(books, "select count(*) from jxc_log where log_note=?");
        rows.Bind({note});
        return rows.Step() ? rows.Value(0).toInt() : -1;
    }

    // Programs started together, each having written goods of its own, noted in written.
    std::vector<std::unique_ptr<TRaceChild>> StartedAndWritten(int count, QStringList& written)
    {
        auto programs = TRaceChild::StartTogether(HomeDir(), TRun::Program, count);
        for (const auto& program : programs) {
            EXPECT_TRUE(program->Started()) << program->Shown().join('\n').toStdString();
            written << QString("END%1").arg(written.size() + 1);
            program->Send("goods new " + written.last());
            EXPECT_EQ(program->Answer(), "ok");
        }
        return programs;
    }

    // What a copy of the set's file alone holds after programs ended: "" when
    // it is the whole set (nothing beside it or the catalogue, every write
    // acknowledged and every 退出系统 in it), else what is wrong.
    QString WholeSetFault(const QStringList& written, int ended)
    {
        const QStringList beside = BesideTheFiles(QFileInfo(set).absolutePath());
        const QString alone = FileAlone();
        const qsizetype held = GoodsIn(alone, written).size();
        const int ends = RowsNoting(alone, "退出系统");
        if (beside.isEmpty() && held == written.size() && ends == ended)
            return QString();
        return QString("beside it %1; the file alone holds %2 of %3 writes, %4 of %5 退出系统")
            .arg(beside.join(", "))
            .arg(held)
            .arg(written.size())
            .arg(ends)
            .arg(ended);
    }

    // The line above the note of the notepad another clerk opens on this home
    // (nobody, when the test runs as root: root reads and writes any file),
    // then closes as Esc would.
    std::string LineOfAnotherClerksNotepad()
    {
        std::unique_ptr<TChildVariable> asNobody;
        if (::geteuid() == 0)
            asNobody = std::make_unique<TChildVariable>("JXC_RACE_AS_NOBODY", "1");
        TRaceChild clerk(HomeDir(), TRun::Program);
        asNobody.reset();
        EXPECT_TRUE(clerk.Started());
        clerk.Send("note 乙");
        EXPECT_EQ(clerk.Answer(), "up");
        const std::string line = NoteLine(clerk);
        clerk.Send("esc");
        EXPECT_EQ(clerk.Answer(), "ok");
        EXPECT_EQ(clerk.Finish(), 0);
        return line;
    }

    static QStringList BackupsIn(const QString& folder) { return QDir(folder).entryList({"*.DAT"}, QDir::Files); }

    static inline const QString kBranchMark = QStringLiteral("分店的帐");
    QString branch;

    // The two notes the last end left in a file's log, oldest first.
    static QStringList LastEndNotes(const QString& file)
    {
        TConnection books("notes");
        books.Open(file);
        TStatement notes(books, "select log_note from (select id, log_note from jxc_log order by id desc limit 2) "
                                "order by id");
        QStringList found;
        while (notes.Step())
            found << notes.Value(0).toString();
        return found;
    }

    void SetUp() override
    {
        TSharedSetFixture::SetUp();
        pristine = FileBytes(set);
        ASSERT_EQ(CopyDatabaseVerified(set, HomeDir() + "/other.db"), "");
    }

    QByteArray pristine;
    QString other;
    QStringList acknowledged;

    // What the home's note.rtf holds, as the notepad reads it.
    std::string Note() const
    {
        QTextDocument note;
        QFile file(HomeDir() + "/note.rtf");
        if (file.open(QIODevice::ReadOnly))
            RtfText::Read(file.readAll(), note);
        return note.toPlainText().toStdString();
    }
};


// The processor time a program has used so far, in milliseconds: what its work
// costs, which a busy machine does not lengthen as it lengthens waiting.
qint64 ProcessorMs(const TRaceChild& program)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(program.Pid()));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // After the program's name: its state is the third field, user and system time the 14th and 15th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toLongLong() + fields.value(12).toLongLong()) * 1000 / ::sysconf(_SC_CLK_TCK);
}

// Two clerks open the notepad, the first typing 甲 into it, then the second.
void OpenTheNotepad(TRaceChild& a, TRaceChild& b)
{
    ASSERT_TRUE(a.Started() && b.Started());
    a.Send("note 甲");
    ASSERT_EQ(a.Answer(), "up");
    b.Send("note 乙");
    ASSERT_EQ(b.Answer(), "up");
}

// Two clerks, each in a session of their own, on the set of one home: both
// work, and when the last program ends the set is whole in its file, with no
// log or shared memory left beside it.
TEST_F(SharedSetEndTest, WhenTheLastOfTwoClerksEndsTheWholeSetIsInItsFile)
{
    TRaceChild a(HomeDir(), TRun::Program, "clerk-a");
    ASSERT_TRUE(a.Started());
    {
        TRaceChild b(HomeDir(), TRun::Program, "clerk-b");
        ASSERT_TRUE(b.Started());
        acknowledged << Approve(a) << Approve(b) << Approve(a);
        EXPECT_EQ(b.Finish(), 0);
    }
    acknowledged << Approve(a);
    EXPECT_EQ(a.Finish(), 0);
    EXPECT_EQ(a.Shown(), QStringList{"是否要退出系统？"});
    EXPECT_FALSE(QFileInfo::exists(set + "-wal"));
    EXPECT_FALSE(QFileInfo::exists(set + "-shm"));
    const QString alone = FileAlone();
    EXPECT_EQ(ApprovedIn(alone, acknowledged), acknowledged);
    EXPECT_EQ(IntegrityOf(alone), "ok");
}

// One signal to every program within the same millisecond, the first
// `apartUs` microseconds before the others (the last first when negative).
void SignalTogether(const std::vector<std::unique_ptr<TRaceChild>>& programs, int signal, int apartUs)
{
    std::vector<pid_t> order;
    for (const auto& program : programs)
        if (const pid_t pid = pid_t(program->Pid()); pid > 0) // one that ended already gets none
            order.push_back(pid);
    if (order.empty())
        return;
    if (apartUs < 0)
        std::reverse(order.begin(), order.end());
    ::kill(order[0], signal);
    QThread::usleep(std::abs(apartUs));
    for (size_t p = 1; p < order.size(); ++p)
        ::kill(order[p], signal);
}

// A connection of the test's own that holds the set as a program holds it
// while it runs (a read leaves the lock every connection keeps on the file),
// and lets it go without folding the log, as a program whose close met the
// others' does.
class THeldSet {
public:
    explicit THeldSet(const QString& file)
    {
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "select count(*) from jxc_goods", nullptr, nullptr, nullptr);
    }
    ~THeldSet() { LetGo(); }
    void LetGo()
    {
        if (!db)
            return;
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(db);
        db = nullptr;
    }

private:
    sqlite3* db = nullptr;
};

// How programs end together: at a shutdown (SIGTERM to all), a logout of
// several sessions (SIGHUP), two or three at a time.
const struct {
    const char* name;
    int signal;
    int programs;
} kEndsTogether[] = {
    {"two programs, SIGTERM", SIGTERM, 2},
    {"two programs, SIGHUP", SIGHUP, 2},
    {"three programs, SIGTERM", SIGTERM, 3},
};

// A shutdown, or a logout of several sessions, ends every clerk's program at
// the same moment, each having just written. SQLite's close folds the log
// only when no other connection holds the set at that instant, so closes
// that meet fold it for none of them. Here they always meet: each program is
// held once SQLite closed its set, while the set is still held by a
// connection that lets it go unfolded; then they go on together. Whichever
// ends last still leaves the whole set in its file: nothing lies beside the
// set or the catalogue, and the set's file alone holds every write
// acknowledged and every program's 退出系统.
TEST_F(SharedSetEndTest, ProgramsEndedAtTheSameMomentLeaveTheWholeSetInItsFile)
{
    QStringList written;
    int ended = RowsNoting(set, "退出系统");
    for (const auto& c : kEndsTogether) {
        SCOPED_TRACE(c.name);
        const auto programs = StartedAndWritten(c.programs, written);
        ASSERT_FALSE(HasFailure());
        for (const auto& program : programs) {
            program->Send("holdclose");
            ASSERT_EQ(program->Answer(), "ok");
        }
        THeldSet held(set);
        SignalTogether(programs, c.signal, 0);
        for (const auto& program : programs)
            ASSERT_EQ(program->Answer(), "closed");
        held.LetGo();
        ASSERT_TRUE(QFileInfo::exists(set + "-wal")) << "the closes did not meet";
        for (const auto& program : programs)
            program->Send("go");
        for (const auto& program : programs)
            EXPECT_EQ(program->AwaitEnd(), 0);
        ended += c.programs;
        EXPECT_EQ(WholeSetFault(written, ended), "");
    }
    EXPECT_EQ(IntegrityOf(set), "ok");
}

// The same ends by their signals alone, where within the millisecond each
// signal comes deciding whether SQLite's closes meet: round after round, the
// gap between the signals swept. Some minutes of whole programs, run beside
// the benches (bench/sweep-simultaneous-ends), not among the tests.
TEST_F(SharedSetEndTest, DISABLED_SweepOfProgramsEndedAtTheSameMoment)
{
    constexpr int kRounds = 30;
    constexpr int kStepUs = 50;
    QStringList written, faults;
    int ended = RowsNoting(set, "退出系统");
    for (const auto& c : kEndsTogether) {
        for (int round = 0; round < kRounds; ++round) {
            const int apartUs = (round - kRounds / 2) * kStepUs;
            const QString trace = QString("%1, %2 µs apart").arg(c.name).arg(apartUs);
            SCOPED_TRACE(trace.toStdString());
            const auto programs = StartedAndWritten(c.programs, written);
            ASSERT_FALSE(HasFailure());
            SignalTogether(programs, c.signal, apartUs);
            for (const auto& program : programs)
                EXPECT_EQ(program->AwaitEnd(), 0);
            ended += c.programs;
            if (const QString fault = WholeSetFault(written, ended); !fault.isEmpty())
                faults << trace + ": " + fault;
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " rounds of " << std::size(kEndsTogether) * kRounds << ":\n"
                                  << faults.join('\n').toStdString();
    EXPECT_EQ(IntegrityOf(set), "ok");
}

// A failure that ends the program through its exception handler closes the
// set first: the whole set is in its file.
TEST_F(SharedSetEndTest, AProgramEndedByItsExceptionHandlerLeavesTheWholeSetInItsFile)
{
    TRaceChild a(HomeDir(), TRun::Program);
    ASSERT_TRUE(a.Started());
    acknowledged << Approve(a) << Approve(a);
    a.Send("fail");
    EXPECT_EQ(a.Finish(), 1);
    EXPECT_EQ(a.Shown(), QStringList{"数据库格式不可识别！\r\n\r\n系统将退出！"});
    EXPECT_FALSE(QFileInfo::exists(set + "-wal"));
    EXPECT_EQ(ApprovedIn(FileAlone(), acknowledged), acknowledged);
}

// One program a session: a second start in the same session ends at once, without a word.
TEST_F(SharedSetEndTest, ASecondStartInTheSameSessionEndsAtOnceWithoutAWord)
{
    TRaceChild a(HomeDir(), TRun::Program, "clerk-a");
    ASSERT_TRUE(a.Started());
    TRaceChild again(HomeDir(), TRun::Program, "clerk-a");
    EXPECT_FALSE(again.Started());
    EXPECT_EQ(again.Finish(), 0);
    EXPECT_TRUE(again.Shown().isEmpty());
    acknowledged << Approve(a);
    EXPECT_EQ(acknowledged.size(), 1);
}

// A start on a home the clerk may not write (a clerk not yet in the home's
// group, someone else's --home) or whose lock cannot be made says what is
// wrong with the folder, on screen and on the error output, and fails: only
// another program of the session ends a start without a word.
TEST_F(SharedSetEndTest, AStartOnAHomeItCannotWriteSaysSoAndFails)
{
    const QByteArray home = QFile::encodeName(HomeDir());
    const QString sessions = HomeDir() + "/sessions";
    const bool root = ::geteuid() == 0; // root writes any folder: the clerk is another user then
    struct TCase {
        const char* name;
        std::function<void()> arrange, undo;
        bool asAnotherUser;
        QString refusal;
    };
    const TCase cases[] = {
        {"a home the user may not write", [&] { ASSERT_EQ(::chmod(home.constData(), root ? 0755 : 0555), 0); },
         [&] { ::chmod(home.constData(), 0700); }, root,
         "文件夹 " + sessions + " 或其所在的文件夹是只读的，无法写入，请检查文件夹的权限。\r\n\r\n系统将退出！"},
        {"a sessions path that is a file", [&] { WriteBytes(sessions, "not a folder"); },
         [&] { QFile::remove(sessions); }, false,
         "文件夹 " + sessions + " 不是真正的文件夹，而是一个文件（可能是其他用户放置的），本系统不向它写入。"
         "请查明原因并删除它后重新启动本系统。\r\n\r\n系统将退出！"},
    };
    for (const TCase& c : cases) {
        const QString& refusal = c.refusal;
        SCOPED_TRACE(c.name);
        c.arrange();
        std::unique_ptr<TChildVariable> asNobody;
        if (c.asAnotherUser)
            asNobody = std::make_unique<TChildVariable>("JXC_RACE_AS_NOBODY", "1");
        TRaceChild start(HomeDir(), TRun::Program);
        asNobody.reset();
        EXPECT_FALSE(start.Started());
        EXPECT_EQ(start.Finish(), 1);
        EXPECT_EQ(start.Shown(), QStringList{refusal});
        EXPECT_TRUE(start.ErrorOutput().contains(QString(refusal).replace("\r\n", "\n")))
            << start.ErrorOutput().toStdString();
        c.undo();
    }
}

// The session ends the program (a logout or a shutdown sends SIGTERM or
// SIGHUP, Ctrl+C SIGINT), whatever is on screen: it ends through its own end,
// as after 退出系统. A question on screen takes Esc's answer; the log notes
// 退出系统; the backup on leaving is made, and its failure, told to nobody,
// keeps no one waiting and goes to the error output. The whole set is in its file.
TEST_F(SharedSetEndTest, AProgramEndedByItsSessionEndsThroughItsOwnEnd)
{
    struct TCase {
        const char* name;
        int signal;
        bool asking;
    };
    const TCase cases[] = {
        {"SIGTERM, a question on screen", SIGTERM, true},
        {"SIGHUP", SIGHUP, false},
        {"SIGINT", SIGINT, false},
    };
    const QString backups = HomeDir() + "/backups";
    BackUpOnLeavingInto(set, backups);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        acknowledged.clear();
        TRaceChild a(HomeDir(), TRun::Program);
        ASSERT_TRUE(a.Started());
        acknowledged << Approve(a) << Approve(a);
        if (c.asking) {
            a.Send("ask");
            ASSERT_EQ(a.Answer(), "asking");
        }
        EXPECT_EQ(a.EndBy(c.signal), 0);
        if (c.asking)
            EXPECT_EQ(a.Answer(), "ok") << "the question on screen did not take Esc's answer";
        EXPECT_TRUE(a.Shown().isEmpty()) << a.Shown().join('\n').toStdString();
        EXPECT_TRUE(a.ErrorOutput().contains("自动备份失败，较早的备份文件均已保留。")) << a.ErrorOutput().toStdString();
        EXPECT_FALSE(QFileInfo::exists(set + "-wal"));
        const QString alone = FileAlone();
        EXPECT_EQ(ApprovedIn(alone, acknowledged), acknowledged);
        EXPECT_EQ(LastEndNotes(alone),
                  QStringList({"退出系统", "自动备份失败：备份文件夹不存在：" + QDir::toNativeSeparators(backups + "/")}));
    }
}

// The session ends while a login is on screen, its list having opened the
// first set: it closes as Esc would, back to the set in use, and 退出系统's
// log row and backup are that set's, in that set's folder, with its books.
TEST_F(SharedSetEndTest, AtTheSessionsEndTheLoginOnScreenClosesAsEscWouldAndTheEndWorksOnTheSetInUse)
{
    AddTheBranch();
    const QString copy = HomeDir() + "/branch-copy.DAT";
    ASSERT_EQ(CopyDatabaseVerified(branch, copy), "");
    const struct {
        const char* name;
        QString leftUp;
    } cases[] = {
        {"the operator switch's login", "switch"},
        {"the login after a restore of the set in use", "restore " + copy},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& folder : {MainBackups(), BranchBackups()})
            for (const QString& file : BackupsIn(folder))
                QFile::remove(folder + "/" + file);
        TRaceChild a(HomeDir(), TRun::Program);
        ASSERT_TRUE(a.Started());
        a.Send("login 分店");
        ASSERT_EQ(a.Answer(), "ok");
        a.Send(c.leftUp);
        ASSERT_EQ(a.Answer(), "up");
        EXPECT_EQ(a.EndBy(SIGTERM), 0);
        EXPECT_EQ(RowsNoting(set, "退出系统"), 0) << "the end logged into the set the login's list had opened";
        EXPECT_EQ(LastEndNotes(branch).value(1), "退出系统");
        EXPECT_EQ(BackupsIn(MainBackups()), QStringList());
        const QStringList backups = BackupsIn(BranchBackups());
        ASSERT_EQ(backups.size(), 1);
        EXPECT_TRUE(backups[0].startsWith("分店")) << backups[0].toStdString();
        EXPECT_EQ(RowsNoting(BranchBackups() + "/" + backups[0], kBranchMark), 1) << "the backup holds another set's books";
        EXPECT_FALSE(QFileInfo::exists(set + "-wal"));
        EXPECT_FALSE(QFileInfo::exists(branch + "-wal"));
    }
}

// The session ends while the notepad is on screen: it closes its own way,
// saving the note with the line just typed. A note it cannot save keeps no
// one waiting: the question whether to close unsaved, with nobody there to
// answer it, goes to the error output, and the program ends.
TEST_F(SharedSetEndTest, AtTheSessionsEndTheNotepadOnScreenSavesTheNote)
{
    const QString note = HomeDir() + "/note.rtf";
    for (const bool saveFails : {false, true}) {
        SCOPED_TRACE(saveFails ? "a save that fails" : "saved");
        TRaceChild a(HomeDir(), TRun::Program);
        ASSERT_TRUE(a.Started());
        a.Send("note typed-before-the-logout");
        ASSERT_EQ(a.Answer(), "up");
        if (saveFails)
            ASSERT_TRUE(QFile::remove(note) && QDir().mkdir(note));
        EXPECT_EQ(a.EndBy(SIGTERM), 0);
        if (saveFails)
            EXPECT_TRUE(a.ErrorOutput().contains("便签没有保存到 " + note + "：")
                        && a.ErrorOutput().contains("是否不保存就关闭便签？"))
                << a.ErrorOutput().toStdString();
        else
            EXPECT_TRUE(FileBytes(note).contains("typed-before-the-logout"));
    }
}

// The display goes away under a running program (the desktop logged out, the
// X server gone): Qt ends the process on its own, and the set is closed first.
TEST_F(SharedSetEndTest, AProgramWhoseDisplayGoesAwayClosesItsSet)
{
    if (!TXServer::Installed())
        GTEST_SKIP() << "Xvfb is not installed (package xvfb): no display to take away";
    TXServer x;
    ASSERT_FALSE(x.Display().isEmpty()) << "Xvfb did not start";
    const std::unique_ptr<TRaceChild> a = x.Program(HomeDir());
    ASSERT_TRUE(a->Started());
    acknowledged << Approve(*a) << Approve(*a);
    x.Stop();
    EXPECT_EQ(a->AwaitEnd(), 1);
    EXPECT_FALSE(QFileInfo::exists(set + "-wal"));
    EXPECT_EQ(ApprovedIn(FileAlone(), acknowledged), acknowledged);
}

// A display that goes away may first show as a broken connection, whose
// write raises SIGPIPE: the program runs on until its end finds the
// connection gone, so that its end still closes the set.
TEST_F(SharedSetEndTest, ABrokenConnectionsSignalDoesNotEndTheProgramWithoutItsEnd)
{
    TRaceChild a(HomeDir(), TRun::Program);
    ASSERT_TRUE(a.Started());
    acknowledged << Approve(a);
    a.Signal(SIGPIPE);
    acknowledged << Approve(a);
    EXPECT_FALSE(a.Killed());
    EXPECT_EQ(a.EndBy(SIGTERM), 0);
    EXPECT_FALSE(QFileInfo::exists(set + "-wal"));
    EXPECT_EQ(ApprovedIn(FileAlone(), acknowledged), acknowledged);
}

// The display goes away while a line was just typed into the notepad: the
// program ends without the notepad's close, and the line is in note.rtf.
TEST_F(SharedSetEndTest, AProgramWhoseDisplayGoesAwayKeepsTheLineTypedIntoTheNotepad)
{
    if (!TXServer::Installed())
        GTEST_SKIP() << "Xvfb is not installed (package xvfb): no display to take away";
    const struct {
        const char* name;
        QString command;
    } cases[] = {
        {"the notepad on screen", "note 显示断开前写的一行"},
        {"its colour dialog on screen", "note 显示断开前写的一行 colour"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(HomeDir() + "/note.rtf");
        TXServer x;
        ASSERT_FALSE(x.Display().isEmpty()) << "Xvfb did not start";
        const std::unique_ptr<TRaceChild> a = x.Program(HomeDir());
        ASSERT_TRUE(a->Started());
        a->Send(c.command);
        ASSERT_EQ(a->Answer(), "up");
        x.Stop();
        EXPECT_EQ(a->AwaitEnd(), 1);
        EXPECT_EQ(Note(), "显示断开前写的一行");
    }
}

// Two clerks open the notepad on one home and type. The second is told who
// edits and its typing changes nothing until the first closes; then it edits
// the whole note: both clerks' lines are kept.
TEST_F(SharedSetEndTest, TwoClerksTypingIntoTheNotepadKeepBothLines)
{
    TRaceChild a(HomeDir(), TRun::Program, "clerk-a"), b(HomeDir(), TRun::Program, "clerk-b");
    ASSERT_NO_FATAL_FAILURE(OpenTheNotepad(a, b));
    const std::string user = ::getpwuid(::geteuid())->pw_name;
    EXPECT_EQ(NoteLine(b), "操作员 admin（" + user + "） 正在编辑便签，这里只能查看；对方关闭便签后即可在此编辑。");
    EXPECT_EQ(Note(), "甲");
    a.Send("esc");
    EXPECT_EQ(a.Answer(), "ok");
    EXPECT_EQ(Note(), "甲");
    bool editing = false;
    for (int look = 0; look < 1200 && !editing; ++look) { // the limit only catches a hang
        editing = NoteLine(b).empty();
        if (!editing)
            QThread::msleep(50);
    }
    ASSERT_TRUE(editing) << "the second notepad never took over the note";
    b.Send("notetype 乙");
    EXPECT_EQ(b.Answer(), "ok");
    b.Send("esc");
    EXPECT_EQ(b.Answer(), "ok");
    EXPECT_EQ(Note(), "甲乙");
    EXPECT_EQ(a.Finish(), 0);
    EXPECT_EQ(b.Finish(), 0);
}

// A clerk types into a long note while another clerk's notepad shows it: the
// viewer follows each key, and its program answers at once all along.
TEST_F(SharedSetEndTest, AViewerOfALongNoteAnswersAtOnceWhileTheOtherClerkTypes)
{
    QTextDocument note;
    note.setPlainText(ChineseLines(200));
    WriteBytes(HomeDir() + "/note.rtf", RtfText::Write(note));
    TRaceChild a(HomeDir(), TRun::Program, "clerk-a"), b(HomeDir(), TRun::Program, "clerk-b");
    ASSERT_NO_FATAL_FAILURE(OpenTheNotepad(a, b));
    const qint64 before = ProcessorMs(b);
    for (const std::string key : {"一", "二", "三"}) {
        a.Send(QString::fromStdString("notetype " + key));
        ASSERT_EQ(a.Answer(), "ok");
        bool followed = false;
        for (const QDeadlineTimer hang(120000); !followed && !hang.hasExpired();) { // only a hang's limit
            followed = NoteTold(b, "notetail").ends_with(key);
            if (!followed)
                QThread::msleep(100);
        }
        ASSERT_TRUE(followed) << "the viewer did not follow the note";
    }
    // The work, not the wait: reloading the whole note into the screen cost
    // the viewer's program seconds of processor time a key, and froze it as
    // long; following three keys, answering the looks meanwhile, now takes a
    // fraction of a second.
    const qint64 following = ProcessorMs(b) - before;
    EXPECT_LT(following, 3000) << "the viewer's program worked seconds to follow the note";
    EXPECT_EQ(a.Finish(), 0);
    EXPECT_EQ(b.Finish(), 0);
}

// A note.rtf the clerk may not read (left 0600 by another clerk, or by hand):
// the notepad shows it view-only, saying why, and what the clerk types
// changes nothing: the note stays the same file, byte for byte.
TEST_F(SharedSetEndTest, ANoteTheClerkMayNotReadIsOnlyViewedAndKeptByteForByte)
{
    const bool root = ::geteuid() == 0; // root reads any file: the clerk is another user then
    const QString note = HomeDir() + "/note.rtf";
    GiveToTheClerk(HomeDir());
    QTextDocument text;
    text.setPlainText("另一位操作员的便签");
    WriteBytes(note, RtfText::Write(text));
    const QByteArray bytes = FileBytes(note);
    const quint64 inode = Inode(note);
    ASSERT_EQ(::chmod(QFile::encodeName(note).constData(), root ? 0600 : 0), 0);
    EXPECT_EQ(LineOfAnotherClerksNotepad(), "便签文件 " + note.toStdString() + " 无法读取：权限被拒绝。这里只能查看，不会改写它。");
    ASSERT_EQ(::chmod(QFile::encodeName(note).constData(), 0600), 0);
    EXPECT_EQ(Inode(note), inode);
    EXPECT_TRUE(FileBytes(note) == bytes);
}

// The note's lock file made by another clerk before the home was shared
// (theirs alone to write, 0644): the notepad shows the note only, and its
// line names the lock file, whose it is and its mode, so that the clerk knows
// what to ask for; the lock stays as it was.
TEST_F(SharedSetEndTest, ANoteLockTheClerkMayNotWriteIsNamedWithItsOwnerAndMode)
{
    const bool root = ::geteuid() == 0; // root writes any file: the clerk is another user then
    const QString lock = HomeDir() + "/note.rtf.lock";
    GiveToTheClerk(HomeDir());
    WriteBytes(lock, "甲");
    ASSERT_EQ(::chmod(QFile::encodeName(lock).constData(), root ? 0644 : 0444), 0);
    const passwd* owner = ::getpwuid(::geteuid());
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(LineOfAnotherClerksNotepad(), "便签锁文件 " + lock.toStdString() + " 无法打开：没有权限：该文件属于用户 "
                                                + owner->pw_name + "，权限为 " + (root ? "rw-r--r--" : "r--r--r--")
                                                + "（可请该用户执行 chmod g+rw 给组加上读写权限）。便签无法保存，这里只能查看。");
    EXPECT_TRUE(FileBytes(lock) == "甲");
}

// A program started beside a running one whose file was replaced refuses the
// set: it neither replays the running program's log into the replacing file
// nor writes into that log. The replacing file stays byte for byte what was
// put there through every program's end, and the running program keeps its
// log aside, holding every sale it acknowledged.
TEST_F(SharedSetEndTest, AProgramStartedBesideAReplacedFileRefusesIt)
{
    for (const TReplacement& replacement : Replacements()) {
        SCOPED_TRACE(replacement.name);
        Restart();
        std::unique_ptr<TRaceChild> a = ProgramPastACheckpoint();
        const QByteArray asItWas = FileBytes(set), log = FileBytes(set + "-wal");
        replacement.replace();
        const QByteArray replacing = FileBytes(set);

        TRaceChild c(HomeDir(), TRun::Program);
        EXPECT_FALSE(c.Started());
        EXPECT_EQ(c.Finish(), 1);
        EXPECT_EQ(c.Shown(), QStringList{StartRefusal()});
        EXPECT_TRUE(FileBytes(set) == replacing) << "the program started beside wrote the file";
        EXPECT_TRUE(FileBytes(set + "-wal") == log) << "the program started beside wrote the log";

        EXPECT_EQ(Refusal(*a), kReplaced);
        EXPECT_EQ(a->Finish(), 0);
        EXPECT_TRUE(FileBytes(set) == replacing) << "the replacing file was written";
        EXPECT_FALSE(QFileInfo::exists(set + "-wal"));
        ExpectTheKeptLogHolds(asItWas, log, acknowledged);
    }
}

// The program whose file was replaced is killed, leaving its log at the set's
// path: the next start keeps that log aside and names it, and nothing of it
// reaches the replacing file, which opens sound.
TEST_F(SharedSetEndTest, TheLogOfAKilledProgramIsKeptAsideNotReplayedIntoTheReplacingFile)
{
    const std::vector<TReplacement> replacements = Replacements();
    for (const TReplacement& replacement : {replacements[0], replacements[1]}) {
        SCOPED_TRACE(replacement.name);
        Restart();
        std::unique_ptr<TRaceChild> a = ProgramPastACheckpoint();
        const QByteArray asItWas = FileBytes(set);
        replacement.replace();
        a->Kill();
        const QByteArray log = FileBytes(set + "-wal");

        TRaceChild c(HomeDir(), TRun::Program);
        ASSERT_TRUE(c.Started());
        EXPECT_EQ(c.Finish(), 0);
        ASSERT_GE(c.Shown().size(), 2) << c.Shown().join('\n').toStdString();
        EXPECT_EQ(c.Shown().last(), "是否要退出系统？");
        EXPECT_TRUE(c.Shown().first().startsWith("帐套文件 jxc.db 曾在使用中被删除或被其他文件替换。"))
            << c.Shown().first().toStdString();
        EXPECT_EQ(IntegrityOf(set), "ok");
        EXPECT_EQ(ApprovedIn(set, acknowledged), QStringList()) << "the killed program's log reached the file";
        ExpectTheKeptLogHolds(asItWas, log, acknowledged);
    }
}

// Clerks A and B; another set is moved over the file; A ends and keeps its log
// aside while B, still running, indexes that log in the shared memory: a start
// beside B says why it cannot open the set and ends cleanly.
TEST_F(SharedSetEndTest, AStartBesideAProgramWhoseLogWasKeptAsideSaysSoAndEnds)
{
    TRaceChild a(HomeDir(), TRun::Program);
    TRaceChild b(HomeDir(), TRun::Program);
    ASSERT_TRUE(a.Started() && b.Started());
    acknowledged << Approve(a) << Approve(b);
    Replacements().front().replace();
    EXPECT_EQ(Refusal(b), kReplaced);
    EXPECT_EQ(a.Finish(), 0);
    ASSERT_EQ(KeptLogs(set).size(), 1);

    TRaceChild c(HomeDir(), TRun::Program);
    EXPECT_FALSE(c.Started());
    EXPECT_EQ(c.Finish(), 1);
    EXPECT_EQ(c.Shown(), QStringList{StartRefusal()});
    EXPECT_EQ(b.Finish(), 0);
}

// Two users of one machine, each in a session of their own, share a home that
// the README has them make: a folder of their common group, which the group
// may write, with the set-group bit. Whatever one makes there first (the data
// folder, the set, its log) the other may write.
TEST_F(SharedSetEndTest, TwoUsersOfTheFoldersGroupShareTheSetOneOfThemMade)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "two users need root to be made";
    QTemporaryDir place;
    ASSERT_EQ(::chmod(QFile::encodeName(place.path()).constData(), 0711), 0);
    const QString home = place.path() + "/jxc";
    ASSERT_TRUE(QDir().mkpath(home));
    constexpr gid_t kGroup = 65534;
    ASSERT_EQ(::chown(QFile::encodeName(home).constData(), 0, kGroup), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(home).constData(), 02770), 0);

    TRaceChild first(home, TRun::Program, "first-user");
    ASSERT_TRUE(first.Started());
    first.Send("goods new FIRST");
    EXPECT_EQ(first.Answer(), "ok");
    qputenv("JXC_RACE_AS_NOBODY", "1");
    TRaceChild second(home, TRun::Program, "second-user");
    qunsetenv("JXC_RACE_AS_NOBODY");
    ASSERT_TRUE(second.Started()) << second.Shown().join('\n').toStdString();
    second.Send("goods new SECOND");
    EXPECT_EQ(second.Answer(), "ok");
    EXPECT_EQ(first.Finish(), 0);
    EXPECT_EQ(second.Finish(), 0);

    const QString setFile = home + "/data/jxc.db";
    EXPECT_FALSE(QFileInfo::exists(setFile + "-wal"));
    TConnection books("shared");
    books.Open(setFile);
    TStatement goods(books, "select count(*) from jxc_goods where g_sn in ('FIRST','SECOND')");
    ASSERT_TRUE(goods.Step());
    EXPECT_EQ(goods.Value(0).toInt(), 2);
}

} // namespace
