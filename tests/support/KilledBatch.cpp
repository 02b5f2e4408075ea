#include "KilledBatch.h"
#include "BooksFixture.h"
#include "RaceChild.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Connection.h"
#include "datalayer/tools/LedgerCheck.h"
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QLatin1Char>
#include <QLatin1String>
#include <QThread>
#include <QTime>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <random>
#include <sqlite3.h>
#include <vector>

namespace {

// Per table, a hash of its rows in rowid order.
using TBooksState = std::map<QString, QByteArray>;

// The time of a log row is the one thing two runs of the same postings write differently.
bool KeptApart(const QString& table, const QString& column)
{
    return table == QLatin1String("jxc_log") && column == QLatin1String("log_time");
}

TBooksState ReadBooks()
{
    TConnection& conn = F_DataModule->ADOConn;
    QStringList tables;
    {
        TStatement st(conn, QStringLiteral("select name from sqlite_master where type='table' order by name"));
        while (st.Step())
            tables << st.Value(0).toString();
    }
    TBooksState state;
    for (const QString& table : tables) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        TStatement st(conn, QStringLiteral("select * from \"%1\" order by rowid").arg(table));
        std::vector<int> columns;
        for (int c = 0; c < sqlite3_column_count(st.Handle()); ++c)
            if (!KeptApart(table, QString::fromUtf8(sqlite3_column_name(st.Handle(), c))))
                columns.push_back(c);
        while (st.Step())
            for (const int c : columns)
                hash.addData(QByteArray(st.Value(c).toString().toUtf8() + '\x1f'));
        state[table] = hash.result();
    }
    return state;
}

QString Differences(const TBooksState& found, const TBooksState& expected)
{
    QStringList tables;
    for (const auto& [table, hash] : expected)
        if (!found.count(table) || found.at(table) != hash)
            tables << table;
    return tables.join(QLatin1Char(' '));
}

void OpenBooks(std::unique_ptr<TF_DataModule>& books)
{
    books = std::make_unique<TF_DataModule>();
    TBooksFixture::SetBookSwitches();
}

qint64 StatementCount(TRaceChild& child)
{
    child.Send(QStringLiteral("count"));
    return child.Answer().mid(6).toLongLong();
}

// The batch without a kill: the books after each posting and what each posting took.
struct TWholeBatch {
    std::vector<TBooksState> after; // after[k]: the books after the first k postings
    std::vector<qint64> statements, nanoseconds;
};

TWholeBatch RunWholeBatch(const QString& home, const QStringList& batch)
{
    TWholeBatch whole;
    whole.after.push_back(ReadBooks());
    TRaceChild child(home);
    EXPECT_TRUE(child.Started());
    for (const QString& command : batch) {
        const qint64 before = StatementCount(child);
        QElapsedTimer timer;
        timer.start();
        child.Send(command);
        const QString answer = child.Answer();
        whole.nanoseconds.push_back(timer.nsecsElapsed());
        whole.statements.push_back(StatementCount(child) - before);
        EXPECT_EQ(answer, QStringLiteral("ok")) << command.toStdString() << ": "
                                                << TRaceChild::RefusalText(answer).toStdString();
        whole.after.push_back(ReadBooks());
    }
    return whole;
}

enum class TWay { BeforeTheLastStatement, BeforeARandomStatement, AfterARandomDelay };

// Where a child that starts after `done` postings dies: before its
// `statement`-th statement, or `nanoseconds` after it answered `answered` postings.
struct TKill {
    qint64 statement = 0;
    int answered = 0;
    qint64 nanoseconds = 0;
};

TKill KillIn(const TWholeBatch& whole, int done, int target, TWay way, std::mt19937& random)
{
    TKill kill;
    const qint64 statements = whole.statements[size_t(target)];
    if (way == TWay::AfterARandomDelay) {
        kill.answered = target - done;
        kill.nanoseconds = qint64(std::uniform_real_distribution<double>(0, 1)(random)
                                  * double(whole.nanoseconds[size_t(target)]));
        return kill;
    }
    for (int i = done; i < target; ++i)
        kill.statement += whole.statements[size_t(i)];
    kill.statement += way == TWay::BeforeTheLastStatement
        ? statements
        : std::uniform_int_distribution<qint64>(1, statements)(random);
    return kill;
}

QString KillText(const TKill& kill)
{
    return kill.statement > 0 ? QStringLiteral("before its statement %1").arg(kill.statement)
                              : QStringLiteral("%1 µs after its answer %2").arg(kill.nanoseconds / 1000).arg(kill.answered);
}

// Runs the rest of the batch in a child killed as planned; the postings it answered.
int RunKilled(const QString& home, const QStringList& rest, const TKill& kill)
{
    TRaceChild child(home);
    EXPECT_TRUE(child.Started());
    if (kill.statement > 0) {
        child.Send(QStringLiteral("die ") + QString::number(kill.statement));
        EXPECT_EQ(child.Answer(), QStringLiteral("ok"));
    }
    for (const QString& command : rest)
        child.Send(command);
    QStringList answers;
    if (kill.statement == 0) {
        answers = child.Answers(kill.answered);
        QThread::usleep(static_cast<unsigned long>(kill.nanoseconds / 1000));
        child.Kill();
    }
    answers += child.Answers(int(rest.size()) - int(answers.size()));
    // A delay longer than the posting finds the child idle.
    if (!child.Killed())
        child.Kill();
    for (const QString& answer : answers)
        EXPECT_EQ(answer, QStringLiteral("ok")) << TRaceChild::RefusalText(answer).toStdString();
    return int(answers.count(QStringLiteral("ok")));
}

// The number of postings the books show whole: the answered ones or one
// more; -1 when they show neither.
int WholePostings(const TWholeBatch& whole, int answered)
{
    const TBooksState found = ReadBooks();
    for (int done = answered; done <= answered + 1 && done < int(whole.after.size()); ++done)
        if (found == whole.after[size_t(done)])
            return done;
    ADD_FAILURE() << answered << " postings were answered; the books differ from theirs in "
                  << Differences(found, whole.after[size_t(answered)]).toStdString();
    return -1;
}

// The books before the batch, put back whole after the batch without a kill.
class TSnapshot {
public:
    explicit TSnapshot(const QString& home) : path(home + QStringLiteral("/books-before-the-batch"))
    {
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(BooksFile(), path));
    }
    void PutBack() const
    {
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(BooksFile() + QLatin1String(suffix));
        EXPECT_TRUE(QFile::copy(path, BooksFile()));
    }

private:
    static QString BooksFile() { return AppPaths::DataFile(AppPaths::kDefaultDbName); }
    QString path;
};

// The rest of the batch, each posting going through.
void RunRest(const QString& home, const QStringList& rest)
{
    TRaceChild child(home);
    EXPECT_TRUE(child.Started());
    for (const QString& command : rest) {
        child.Send(command);
        const QString answer = child.Answer();
        EXPECT_EQ(answer, QStringLiteral("ok")) << command.toStdString() << ": "
                                                << TRaceChild::RefusalText(answer).toStdString();
    }
}

void ExpectSoundBooks()
{
    const QStringList problems = CheckLedgerInvariants();
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

unsigned Seed()
{
    return qEnvironmentVariableIsSet("JXC_KILL_SEED") ? unsigned(qEnvironmentVariableIntValue("JXC_KILL_SEED"))
                                                      : std::random_device()();
}

// The postings write today's date into the books: a run that crossed midnight
// would differ from its reference run. A batch takes seconds; one starting in
// the day's last minute waits for the next day.
void StartAwayFromMidnight()
{
    const int left = QTime::currentTime().secsTo(QTime(23, 59, 59)) + 1;
    if (left < 60)
        QThread::sleep(unsigned(left) + 1);
}

} // namespace

void RunBatchKilledInEachPosting(std::unique_ptr<TF_DataModule>& books, const QString& home, const QStringList& batch)
{
    StartAwayFromMidnight();
    const unsigned seed = Seed();
    SCOPED_TRACE("JXC_KILL_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    books.reset();
    const TSnapshot snapshot(home);
    OpenBooks(books);
    const TWholeBatch whole = RunWholeBatch(home, batch);
    ASSERT_EQ(whole.after.size(), size_t(batch.size()) + 1);
    books.reset();
    snapshot.PutBack();
    int done = 0;
    // A child killed late may have gone past its posting.
    for (int target = 0; target < batch.size(); target = std::max(target + 1, done)) {
        const TWay way = TWay(target % 3);
        const TKill kill = KillIn(whole, done, target, way, random);
        SCOPED_TRACE(QStringLiteral("killed in \"%1\", the child starting at \"%2\", %3")
                         .arg(batch[target], batch[done], KillText(kill))
                         .toStdString());
        books.reset();
        const int answered = done + RunKilled(home, batch.mid(done), kill);
        OpenBooks(books);
        done = WholePostings(whole, answered);
        ASSERT_GE(done, 0);
        ExpectSoundBooks();
    }
    books.reset();
    RunRest(home, batch.mid(done));
    OpenBooks(books);
    const TBooksState end = ReadBooks();
    EXPECT_TRUE(end == whole.after.back()) << "the books differ in " << Differences(end, whole.after.back()).toStdString();
}
