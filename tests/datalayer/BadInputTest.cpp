#include "TestHome.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/SqlFunctions.h"
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QIODevice>
#include <chrono>
#include <future>
#include <sqlite3.h>
#include <thread>

namespace {

class BadInputTest : public TTestHome {
protected:
    // Runs what, passes its failure to the program's exception handler and returns the failure's text.
    template <typename F>
    QString Failure(F what)
    {
        try {
            what();
        } catch (const EDbError& e) {
            HandleAppException(e.Message());
            return e.Message();
        }
        ADD_FAILURE() << "no failure";
        return {};
    }

    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = AppPaths::DataFile(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(BadInputTest, AFileThatIsNotADatabaseIsNamedAndLeftUntouched)
{
    const std::pair<const char*, QByteArray> cases[] = {
        {"jxc_100009.db", QByteArray(4096, 'x')},
        {"jxc_100010.db", QByteArray()},
        {"jxc_100011.db", QByteArray("SQLite format 3") + QByteArray(1, '\0') + QByteArray(200, '\x7f')},
    };
    for (const auto& [name, bytes] : cases) {
        const QString path = WriteFile(name, bytes);
        const QString text = Failure([&] { OpenDatabase(name); });
        EXPECT_TRUE(text.contains(name)) << text.toStdString();
        EXPECT_EQ(prompt->LastText(), text); // as it is: its path names the file
        EXPECT_EQ(Read(path), bytes) << name;
        EXPECT_FALSE(QFile::exists(path + "-wal")) << name;
    }
    EXPECT_FALSE(F_DataModule->ADOConn.Connected());
}

TEST_F(BadInputTest, ABrokenDefaultSetEndsTheProgramWithTheFormatMessage)
{
    bool ended = false;
    SetAppTerminator([&] { ended = true; });
    dataModule.reset();
    const QString path = WriteFile(AppPaths::kDefaultDbName, "not a database");
    Failure([] { TF_DataModule module; });
    EXPECT_TRUE(ended);
    EXPECT_EQ(prompt->LastText(), "数据库格式不可识别！\r\n\r\n系统将退出！");
    EXPECT_EQ(Read(path), "not a database");
    SetAppTerminator(nullptr);
}

// A second program holding the write lock of the same file.
class TOtherWriter {
public:
    explicit TOtherWriter(const QString& path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "begin immediate; insert into jxc_log (log_note) values ('other')", nullptr, nullptr, nullptr);
    }
    ~TOtherWriter() { sqlite3_close(db); }
    void Commit() { sqlite3_exec(db, "commit", nullptr, nullptr, nullptr); }

private:
    sqlite3* db = nullptr;
};

TEST_F(BadInputTest, ALockedFileFailsAfterWaitingAndWritesNothing)
{
    TConnection& conn = F_DataModule->ADOConn;
    sqlite3_busy_timeout(conn.Handle(), 300); // the program waits 5 s; the test need not
    const QByteArray before = DatabaseChecksum(conn);
    TOtherWriter other(conn.Path());
    QElapsedTimer clock;
    clock.start();
    const QString text = Failure([] { ExecSqlText("insert into jxc_log (log_note) values ('mine')"); });
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_TRUE(text.startsWith("database is locked")) << text.toStdString();
    EXPECT_EQ(prompt->LastText(), text.toLower());
    EXPECT_EQ(DatabaseChecksum(conn), before);
}

TEST_F(BadInputTest, ASecondWriterWaitsForTheFirst)
{
    TConnection& conn = F_DataModule->ADOConn;
    std::promise<void> locked;
    std::thread first([&, path = conn.Path()] {
        TOtherWriter other(path);
        locked.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.Commit();
    });
    locked.get_future().wait();
    EXPECT_NO_THROW(ExecSqlText("insert into jxc_log (log_note) values ('mine')"));
    first.join();
    EXPECT_EQ(GetSqlValue("select group_concat(log_note) from (select log_note from jxc_log order by id)"), "other,mine");
}

// Two first starts of a home with a set copied in switch it to the log at
// the same moment: the switch takes the write lock while it holds the read
// lock, and SQLite answered the second busy at once, not waiting into a
// deadlock, so that start ended saying the set was in use. It waits for the
// other's write as any write does, and opens the set.
TEST_F(BadInputTest, ASetOfTheOldJournalOpensOnceAnotherProgramsWriteEnds)
{
    TConnection& conn = F_DataModule->ADOConn;
    const QString path = conn.Path();
    conn.Close();
    sqlite3* old = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &old, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(old, "pragma journal_mode=delete", nullptr, nullptr, nullptr);
    sqlite3_close(old);
    std::promise<void> locked;
    std::thread first([&] {
        TOtherWriter other(path);
        locked.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.Commit();
    });
    locked.get_future().wait();
    EXPECT_NO_THROW(conn.Open(path));
    first.join();
    ASSERT_TRUE(conn.Connected());
    EXPECT_EQ(conn.ExecControl("pragma journal_mode").toString(), "wal");
    EXPECT_EQ(GetSqlValue("select count(*) from jxc_log where log_note='other'"), "1");
}

TEST_F(BadInputTest, AMissingTableIsReportedAsTheEngineSaysIt)
{
    ExecSqlText("drop table jxc_log");
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    const QString text = Failure([] { ExecSqlText("insert into jxc_log (log_note) values ('X')"); });
    EXPECT_EQ(prompt->LastText(), "no such table: jxc_log (insert into jxc_log (log_note) values ('X'))");
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
}

} // namespace
