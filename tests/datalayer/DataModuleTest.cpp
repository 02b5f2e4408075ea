#include "TestHome.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/DbFileCheck.h"
#include "datalayer/tools/DbCopy.h"
#include "datalayer/sql/QueryModel.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QIODevice>
#include <QLatin1String>
#include <QSet>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace {

class DataModuleTest : public TTestHome {
protected:
    void SetUp() override
    {
        TTestHome::SetUp();
        ExecSqlText("create table t_party (id integer primary key autoincrement, p_sn varchar(8) collate nocase, "
                    "p_name nvarchar(32) collate nocase, p_kind varchar(8), p_ok bit, p_amt numeric(28,6))");
        ExecSqlText("create table t_kind (id integer primary key autoincrement, k_sn varchar(8), k_name nvarchar(32))");
        ExecSqlText("insert into t_kind (k_sn,k_name) values ('A','批发'),('B','零售')");
        ExecSqlText("insert into t_party (p_sn,p_name,p_kind,p_ok,p_amt) values "
                    "('100001','甲',  'A',1,0.1),('100002','乙','B',0,null),('100003','丙','A',1,12.5)");
    }
};

TEST_F(DataModuleTest, GetSqlValueReadsTextAndEmptyForNoRowOrNull)
{
    EXPECT_EQ(GetSqlValue("select p_name from t_party where p_sn='100001'"), "甲");
    EXPECT_EQ(GetSqlValue("select p_name from t_party where p_sn='999999'"), "");
    EXPECT_EQ(GetSqlValue("select p_amt from t_party where p_sn='100002'"), "");
    EXPECT_EQ(GetSqlValue("select p_ok from t_party where p_sn='100001'"), "True");
    EXPECT_EQ(GetSqlValue("select p_ok from t_party where p_sn='100002'"), "False");
    EXPECT_EQ(GetSqlValue("select p_amt+0.2 from t_party where p_sn='100001'"), "0.3");
    EXPECT_EQ(GetSqlValue("select p_name from t_party where p_sn=?", {"100003"}), "丙");
    EXPECT_EQ(GetSqlValue("select count(*) from t_party where p_name=?", {"it's"}), "0");
}

TEST_F(DataModuleTest, DropTableIfExistsIgnoresMissingTables)
{
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    EXPECT_NO_THROW(DropTableIfExists("jxc_nothing"));
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
    DropTableIfExists("t_kind");
    EXPECT_FALSE(F_DataModule->ADOConn.TableExists("t_kind"));
}

TEST_F(DataModuleTest, EveryNamedQueryResolves)
{
    EXPECT_EQ(TF_DataModule::QueryNames().size(), 180);
    EXPECT_EQ(QSet<QString>(TF_DataModule::QueryNames().begin(), TF_DataModule::QueryNames().end()).size(), 180);
    for (const QString& name : TF_DataModule::QueryNames())
        EXPECT_EQ(F_DataModule->Q(name).Name(), name);
    EXPECT_EQ(F_DataModule->Q("Q_Role").Sql(), "select * from jxc_role order by id");
    EXPECT_THROW(F_DataModule->Q("Q_NoSuchQuery"), EDbError);
}

TEST_F(DataModuleTest, SharedQueryKeepsItsCurrentRowAcrossUsers)
{
    // One window opens and positions the query, another reads and edits it.
    TQuery& mine = F_DataModule->Q("Q_Khxx");
    OpenQuery(mine, "select * from t_party order by id");
    ASSERT_TRUE(mine.Locate("p_sn", {"100003"}));

    TQuery& theirs = F_DataModule->Q("Q_Khxx");
    EXPECT_EQ(theirs.FieldByName("p_name").AsString(), "丙");
    theirs.Edit();
    theirs.FieldByName("p_name") = "丙二";
    theirs.FieldByName("p_amt") = 1.0 / 3;
    theirs.Post();

    EXPECT_EQ(mine.FieldByName("p_name").AsString(), "丙二");
    EXPECT_EQ(GetSqlValue("select p_name from t_party where p_sn='100003'"), "丙二");
    EXPECT_EQ(GetSqlValue("select p_amt from t_party where p_sn='100003'"), "0.333333");
}

TEST_F(DataModuleTest, NavigationFilterAndSort)
{
    TQuery& q = OpenSelect("select * from t_party order by id");
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_FALSE(q.Eof());
    QStringList names;
    for (q.First(); !q.Eof(); q.Next())
        names << q.FieldByName("p_name").AsString();
    EXPECT_EQ(names, QStringList({"甲", "乙", "丙"}));
    q.Last();
    q.Prior();
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_EQ(q.FieldByName("p_amt").AsString(), "");
    EXPECT_EQ(q.FieldByName("p_ok").AsString(), "False");
    EXPECT_THROW(q.FieldByName("nope"), EDbError);

    const int kind = q.FieldIndex("p_kind");
    q.SetFilter([kind](const TQuery& self, int row) { return self.RawText(row, kind) == "A"; });
    EXPECT_EQ(q.RecordCount(), 2);
    q.Sort({{q.FieldIndex("p_amt"), false}});
    q.First();
    EXPECT_EQ(q.FieldByName("p_sn").AsString(), "100003");
    q.ClearFilter();
    q.Sort({});
    EXPECT_EQ(q.RecordCount(), 3);

    TQueryModel model(q);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.data(model.index(1, q.FieldIndex("p_ok"))).toString(), "False");
}

TEST_F(DataModuleTest, AppendAndDeleteThroughAJoinWriteTheBaseTable)
{
    TQuery& q = F_DataModule->Q("Q_Admin");
    OpenQuery(q, "select a.*, b.k_name from t_party a, t_kind b where a.p_kind=b.k_sn order by a.id");
    q.SetUpdateTable("t_party");
    q.Append();
    q.FieldByName("p_sn") = "100004";
    q.FieldByName("p_name") = "丁";
    q.FieldByName("p_kind") = "B";
    q.FieldByName("p_ok") = true;
    q.FieldByName("k_name") = "ignored: not a column of the base table";
    q.Post();
    EXPECT_EQ(q.RecordCount(), 4);
    EXPECT_EQ(q.FieldByName("id").AsString(), GetSqlValue("select id from t_party where p_sn='100004'"));
    EXPECT_EQ(GetSqlValue("select p_ok from t_party where p_sn='100004'"), "True");
    EXPECT_EQ(GetSqlValue("select count(*) from t_kind"), "2");

    ASSERT_TRUE(q.Locate("p_sn", {"100002"}));
    q.Delete();
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(GetSqlValue("select count(*) from t_party where p_sn='100002'"), "0");
}

TEST_F(DataModuleTest, FailedTransactionLeavesTheDatabaseAsItWas)
{
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    try {
        TTransaction tx;
        ExecSqlText("update t_party set p_amt=99");
        {
            TTransaction inner;
            ExecSqlText("insert into t_kind (k_sn) values ('C')");
            inner.Commit();
        }
        ExecSqlText("insert into no_such_table values (1)");
        tx.Commit();
    } catch (const EDbError&) {
    }
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);

    {
        TTransaction tx;
        ExecSqlText("update t_party set p_amt=1");
        {
            TTransaction inner; // rolled back alone
            ExecSqlText("update t_party set p_amt=2");
        }
        tx.Commit();
    }
    EXPECT_EQ(GetSqlValue("select sum(p_amt) from t_party"), "3");
}

qint64 WriteCounter() { return F_DataModule->ADOConn.ExecControl("pragma user_version").toLongLong(); }

bool InATransaction() { return sqlite3_get_autocommit(F_DataModule->ADOConn.Handle()) == 0; }

// Every write outside a transaction, through whichever call runs it and
// whatever leads its text, is a transaction of its own that raises the write
// counter once.
TEST_F(DataModuleTest, AWriteOutsideATransactionThroughAnyCallRaisesTheWriteCounter)
{
    TConnection& conn = F_DataModule->ADOConn;
    const struct {
        const char* name;
        std::function<void()> write;
    } writes[] = {
        {"Exec", [&] { conn.Exec("insert into t_kind (k_sn) values ('E')"); }},
        {"Exec, led by a line comment", [&] { conn.Exec("-- a note\n insert into t_kind (k_sn) values ('C')"); }},
        {"ExecSqlText, led by a block comment", [] { ExecSqlText("/* a note */ update t_party set p_amt=7 where p_sn=?", {"100001"}); }},
        {"a statement stepped",
         [&] {
             TStatement st(conn, "delete from t_kind where k_sn=?");
             st.Bind({"B"});
             st.Step();
         }},
        {"a named query's post",
         [] {
             TQuery& q = F_DataModule->Q("QueryTmp");
             OpenQuery(q, "select * from t_kind");
             q.Append();
             q.FieldByName("k_sn") = "Q";
             q.Post();
             q.Close();
         }},
    };
    for (const auto& w : writes) {
        const qint64 before = WriteCounter();
        const QByteArray rows = DatabaseChecksum(conn);
        w.write();
        EXPECT_NE(DatabaseChecksum(conn), rows) << w.name << ": nothing was written";
        EXPECT_EQ(WriteCounter(), before + 1) << w.name;
        EXPECT_FALSE(InATransaction()) << w.name;
    }
}

// Transaction control, pragmas and vacuum run through the call that says so,
// as they stand whatever leads their text, raising no write counter. Through
// the write path a vacuum fails in the transaction made for it, and a
// statement that controls transactions or savepoints is refused before it
// runs, outside a transaction or inside one: none is begun or ended, and no
// savepoint is made, released or rolled back to behind the guard's back.
TEST_F(DataModuleTest, ControlStatementsRunThroughTheirOwnCallAndNeverThroughTheWritePath)
{
    TConnection& conn = F_DataModule->ADOConn;
    ExecSqlText("drop table t_party"); // pages for the vacuum to reclaim
    const struct {
        const char* sql;
        std::function<bool()> done;
    } controls[] = {
        {"/* the guard's own */ begin immediate", [] { return InATransaction(); }},
        {"-- nothing written\n rollback", [] { return !InATransaction(); }},
        {"/* a setting */ pragma cache_size=-4096", [&] { return conn.ExecControl("pragma cache_size").toInt() == -4096; }},
        {"-- reclaim\n vacuum", [] { return GetSqlValue("pragma freelist_count") == "0"; }},
        {"/* fold the log */ pragma wal_checkpoint(truncate)", [&] { return QFileInfo(conn.Path() + "-wal").size() == 0; }},
    };
    const qint64 before = WriteCounter();
    for (const auto& c : controls) {
        EXPECT_NO_THROW(conn.ExecControl(c.sql)) << c.sql;
        EXPECT_TRUE(c.done()) << c.sql;
    }
    EXPECT_EQ(WriteCounter(), before);

    for (const char* sql : {"vacuum", "begin", "/* a note */ savepoint s"}) {
        EXPECT_THROW(conn.Exec(sql), EDbError) << sql;
        EXPECT_FALSE(InATransaction()) << sql;
    }
    EXPECT_EQ(WriteCounter(), before);

    // Inside a guard, with a savepoint of the guard's own beneath: each
    // statement, through the write path, whichever call runs it.
    const struct {
        const char* sql;
        std::function<void(const char*)> run;
    } insideCases[] = {
        {"savepoint s", [&](const char* sql) { conn.Exec(sql); }},
        {"-- undo the guard's work\n rollback to sp1", [](const char* sql) { ExecSqlText(sql); }},
        {"/* end it */ release sp1", [&](const char* sql) { TStatement(conn, sql).Step(); }},
        {"commit", [&](const char* sql) { conn.Exec(sql); }},
        {"rollback", [&](const char* sql) { conn.Exec(sql); }},
    };
    for (const auto& c : insideCases) {
        TTransaction tx(conn);
        ExecSqlText("insert into t_kind (k_sn) values ('O')");
        {
            TTransaction inner(conn); // savepoint sp1
            ExecSqlText("insert into t_kind (k_sn) values ('I')");
            EXPECT_THROW(c.run(c.sql), EDbError) << c.sql;
            inner.Commit();
        }
        EXPECT_TRUE(InATransaction()) << c.sql;
        tx.Commit();
        EXPECT_EQ(GetSqlValue("select count(*) from t_kind where k_sn in ('O','I')"), "2") << c.sql;
        ExecSqlText("delete from t_kind where k_sn in ('O','I')");
    }
}

// Each write raises the write counter by a text of its own: none of those
// texts takes a place in the statement cache, so a statement first run after
// a long session of writes is still prepared once and then reused.
TEST_F(DataModuleTest, ASessionOfWritesLeavesTheStatementCacheToTheProgramsStatements)
{
    for (int i = 0; i < 300; ++i)
        ExecSqlText("update t_party set p_amt=? where p_sn='100001'", {i});
    const QString sql = "select p_name from t_party where p_sn=?";
    EXPECT_EQ(GetSqlValue(sql, {"100002"}), "乙");
    TStatement again(F_DataModule->ADOConn, sql);
    EXPECT_EQ(sqlite3_stmt_status(again.Handle(), SQLITE_STMTSTATUS_RUN, 0), 1) << "prepared anew";
}

// SQLite's temporary files this process has open, as the system lists them.
std::string OpenTemporaryFiles()
{
    QStringList files;
    for (const QFileInfo& fd : QDir("/proc/self/fd").entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget().contains("etilqs_"))
            files << fd.symLinkTarget();
    return files.join(", ").toStdString();
}

// A statement writing many rows through a function (round(), as the postings
// write their figures) keeps a copy of every page it changes, to undo itself
// alone. Those copies stay in memory: a posting writes nothing to a temporary
// file, and needs no room in the system's temporary folder.
TEST_F(DataModuleTest, AStatementsRollbackCopiesInATransactionStayInMemory)
{
    ExecSqlText("create table t_rows (id integer primary key, r_amt numeric(28,6))");
    ExecSqlText("with recursive n(i) as (select 1 union all select i+1 from n where i<20000) "
                "insert into t_rows (r_amt) select i/3.0 from n");
    TTransaction tx;
    ExecSqlText("update t_rows set r_amt=round(r_amt*1.5,6)");
    EXPECT_EQ(OpenTemporaryFiles(), "");
    tx.Commit();
    EXPECT_EQ(GetSqlValue("select r_amt from t_rows where id=20000"), "10000");
}

// A close ends the connection whatever statements are still open: each is
// finalized, so the file is closed and nothing is left beside it. A statement
// so closed is never stepped again, and its end finalizes nothing twice.
TEST_F(DataModuleTest, ACloseFinalizesTheStatementsStillOpen)
{
    const QString file = HomeDir() + "/closing.db";
    ASSERT_EQ(CopyDatabaseVerified(F_DataModule->ADOConn.Path(), file), "");
    for (const bool stepped : {false, true}) {
        SCOPED_TRACE(stepped ? "amid its rows" : "never stepped");
        TConnection conn("closing");
        conn.Open(file);
        TStatement rows(conn, "select name from sqlite_master");
        if (stepped)
            ASSERT_TRUE(rows.Step());
        conn.Close();
        EXPECT_FALSE(QFileInfo::exists(file + "-wal"));
        try {
            rows.Step();
            ADD_FAILURE() << "a statement the close finalized was stepped";
        } catch (const EDbError& e) {
            EXPECT_EQ(e.Message().toStdString(), "Connection closing is not open.");
        }
    }
}

// The set's file deleted or replaced under the running program: every later
// write is refused with the reason instead of going where nobody sees it.
TEST_F(DataModuleTest, AWriteToASetDeletedOrReplacedMeanwhileIsRefused)
{
    TConnection& conn = F_DataModule->ADOConn;
    const QString path = conn.Path();
    const QString pristine = path + ".pristine";
    conn.Close();
    ASSERT_TRUE(QFile::copy(path, pristine));
    const QString refusal = "帐套文件已被删除或被其他文件替换，本次操作没有保存！\r\n\r\n请退出系统，查明原因后重新启动。";
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"deleted", [&] { ASSERT_TRUE(QFile::remove(path)); }},
        {"replaced", [&] {
             ASSERT_TRUE(QFile::copy(pristine, path + ".other"));
             ASSERT_EQ(::rename(QFile::encodeName(path + ".other").constData(), QFile::encodeName(path).constData()), 0);
         }},
    };
    const auto putBack = [&] {
        conn.Close();
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(path + suffix);
        ASSERT_TRUE(QFile::copy(pristine, path));
        conn.Open(path);
    };
    for (const auto& [name, damage] : cases) {
        SCOPED_TRACE(name);
        putBack();
        ExecSqlText("insert into t_kind (k_sn) values ('W')"); // the same file: written
        damage();
        try {
            TTransaction tx;
            FAIL() << "a transaction began on a file that is gone";
        } catch (const EDbError& e) {
            EXPECT_EQ(e.Message(), refusal);
        }
        EXPECT_THROW(ExecSqlText("insert into t_kind (k_sn) values ('X')"), EDbError);
        EXPECT_EQ(GetSqlValue("select count(*) from t_kind where k_sn='W'"), "1") << "reading goes on";
    }
    putBack();
}

// WAL's shared memory does not reach between machines: a set on a network
// file system is not opened (so nothing is written into it or made beside it),
// and the operator is told in plain words.
TEST_F(DataModuleTest, ASetOnANetworkShareIsNotOpened)
{
    const QString other = AppPaths::DataFile("jxc_100002.db");
    ASSERT_EQ(CopyDatabaseVerified(F_DataModule->ADOConn.Path(), other), "");
    SetNetworkShareProbe([](const QString&) { return true; });
    try {
        OpenDatabase("jxc_100002.db");
        ADD_FAILURE() << "a set on a network share was opened";
    } catch (const EDbError& e) {
        HandleAppException(e.Message());
    }
    SetNetworkShareProbe({});
    EXPECT_EQ(prompt->LastText(),
              "数据文件夹 " + QDir::toNativeSeparators(QDir::cleanPath(AppPaths::DataFile(""))) +
                  " 位于网络共享文件夹（网络文件系统）中。一个帐套只能由同一台电脑上的程序共用，"
                  "多台电脑通过网络共用一个帐套文件会损坏帐套，本系统不写入这样的帐套。"
                  "请把数据文件夹放在本机的磁盘上后重试，刚才的操作没有完成。");
    for (const char* side : {"-wal", "-shm"})
        EXPECT_FALSE(QFileInfo::exists(other + side)) << side;
}

// A network file system is known by its mount's type too: every FUSE file
// system shares one magic number, and a virtual machine's shared folder is the
// host's disk. A local folder, on a local FUSE disk too, is never refused.
TEST(NetworkShareTest, TheMountTableTellsAShareByItsType)
{
    const auto mount = [](const QString& point, const QString& type) {
        return QStringLiteral("36 25 0:32 / %1 rw,relatime shared:1 - %2 source rw\n").arg(point, type);
    };
    const QString table = mount("/", "ext4") + mount("/home", "ext4") + mount("/home/u/remote", "fuse.sshfs")
        + mount("/run/user/1000/gvfs", "fuse.gvfsd-fuse") + mount("/run/user/1000/kio-fuse-Ab12Cd", "fuse.kio-fuse")
        + mount("/mnt/rclone", "fuse.rclone")
        + mount("/mnt/vm", "9p") + mount("/mnt/virt", "virtiofs") + mount("/media/sf_share", "vboxsf")
        + mount("/mnt/nfs", "nfs4") + mount("/mnt/smb", "cifs") + mount("/mnt/crypt", "fuse.gocryptfs")
        + mount("/mnt/ntfs", "fuseblk") + mount("/mnt/with\\040space", "fuse.sshfs") + mount("/tmp", "tmpfs");
    const struct {
        const char* folder;
        bool share;
    } cases[] = {
        {"/home/u/remote/jxc/data", true},
        {"/home/u/remote", true},
        {"/run/user/1000/gvfs/smb-share:server=pc,share=books/jxc/data", true},
        {"/run/user/1000/kio-fuse-Ab12Cd/smb/pc/books/jxc/data", true},
        {"/mnt/rclone/data", true},
        {"/mnt/vm/data", true},
        {"/mnt/virt/data", true},
        {"/media/sf_share/data", true},
        {"/mnt/nfs/data", true},
        {"/mnt/smb/data", true},
        {"/mnt/with space/data", true},
        {"/home/u/remote2/data", false}, // beside the share's mount point, not in it
        {"/home/u/.local/share/jxc/data", false},
        {"/mnt/crypt/data", false}, // a local FUSE disk
        {"/mnt/ntfs/data", false},
        {"/tmp/data", false},
        {"/srv/jxc/data", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MountTableSaysNetworkShare(table, QString::fromUtf8(c.folder)), c.share) << c.folder;
    // This machine's own folders, by its own mount table.
    SetNetworkShareProbe({});
    EXPECT_FALSE(OnNetworkShare(QDir::tempPath() + "/jxc/data/jxc.db"));
}

TEST_F(DataModuleTest, OpenExcelFileLoadsThroughTheInstalledReaderAndKeepsNothingOnFailure)
{
    TF_DataModule::SetExcelLoader([](TConnection& conn, const QString& path) {
        if (path.endsWith(QLatin1String("bad")))
            throw EDbError("unreadable");
        conn.Exec("create table \"Sheet1$\" (a text)");
        return TExcelReader::Xls;
    });
    OpenExcelFile("/x/book.xlsx");
    EXPECT_EQ(F_DataModule->ExcelReader(), TExcelReader::Xls);
    EXPECT_EQ(ExcelTableNames(), QStringList{"Sheet1$"});

    EXPECT_THROW(OpenExcelFile("/x/bad"), EDbError);
    EXPECT_FALSE(F_DataModule->XLSConn.Connected());
    EXPECT_EQ(F_DataModule->ExcelReader(), TExcelReader::None);
    EXPECT_THROW(ExcelTableNames(), EDbError);
    TF_DataModule::SetExcelLoader({});
}

// File names here tell case apart: a message naming one is shown as it is
// (a path lower-cased would name a file that does not exist), and only the
// default set's own name ends the program.
TEST_F(DataModuleTest, ExceptionHandlerShowsTheMessageAsItIsOrEndsOnTheDefaultSet)
{
    const QString layout = AppPaths::File("Layout/kccx.ini");
    const struct {
        QString message;
        QString shown;
        bool ends;
    } cases[] = {
        {"Syntax Error in FROM clause", "Syntax Error in FROM clause", false},
        {"布局文件无法保存：" + layout + "（Permission denied）", "布局文件无法保存：" + layout + "（Permission denied）", false},
        {"Could not find file '" + AppPaths::DataFile("JXC.DB") + "'.", "Could not find file '" + AppPaths::DataFile("JXC.DB") + "'.", false},
        {"Could not find file '" + AppPaths::DataFile("jxc.db") + "'.", "数据库格式不可识别！\r\n\r\n系统将退出！", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        bool ended = false;
        SetAppTerminator([&] { ended = true; });
        HandleAppException(c.message);
        EXPECT_EQ(ended, c.ends);
        EXPECT_EQ(prompt->Shown().last(), (TPromptScript::TShown{"系统提示", c.shown, false}));
    }
    SetAppTerminator(nullptr);
}

TEST_F(DataModuleTest, AFileThatIsNotADatabaseFailsWithItsName)
{
    const QString bad = AppPaths::DataFile("jxc_100009.db");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    try {
        OpenDatabase("jxc_100009.db");
        FAIL() << "opened a file that is not a database";
    } catch (const EDbError& e) {
        EXPECT_TRUE(e.Message().contains("jxc_100009.db")) << e.Message().toStdString();
    }
    EXPECT_THROW(OpenDatabase("jxc_missing.db"), EDbError);
}

} // namespace
