#include "LinkTrap.h"
#include "SetAsFound.h"
#include "StartChild.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Schema.h"
#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLatin1Char>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace {

const QString kNotADatabase = QStringLiteral("数据库格式不可识别！\r\n\r\n系统将退出！");

QString ReadOnlyAtTheStart(const QString& path)
{
    return QStringLiteral("数据库文件 ") + QDir::toNativeSeparators(path)
        + QStringLiteral(" 是只读的，本系统无法写入，请给当前用户该文件的写入权限后重新启动本系统。\r\n\r\n系统将退出！");
}

void MakeWritable(const QString& path)
{
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
}

// Another program holding the set locked: SQLite's exclusive locking mode takes
// the file lock at the first write and keeps it; the write is never committed.
class TLockHolder {
public:
    explicit TLockHolder(const QString& path)
    {
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        for (const char* sql : {"pragma locking_mode=exclusive", "begin immediate",
                                "update jxc_xtcs set cs_employdate=cs_employdate"})
            sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    }
    ~TLockHolder()
    {
        sqlite3_exec(db, "rollback", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

private:
    sqlite3* db = nullptr;
};

// A home with a sound default set and catalogue, started by a child program.
class StartFailureTest : public ::testing::Test {
protected:
    void SetUp() override { FreshHome(); }
    void TearDown() override { ReleaseHome(); }

    void FreshHome()
    {
        ReleaseHome();
        home = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(home->isValid());
        ASSERT_TRUE(QDir().mkpath(DataDir()));
        Schema::CreateAccountSetFile(Data(AppPaths::kDefaultDbName));
        Schema::CreateCatalogFile(Data(AppPaths::kCatalogDbName));
        // Readable by the other user a read-only start runs as.
        QFile::setPermissions(home->path(), QFile::permissions(home->path()) | QFile::ReadOther | QFile::ExeOther);
    }

    // A read-only data folder is made writable again, so that it can be removed.
    void ReleaseHome()
    {
        if (home)
            QFile::setPermissions(DataDir(), QFile::permissions(DataDir()) | QFile::WriteOwner);
        home.reset();
    }

    QString DataDir() const { return home->path() + QStringLiteral("/data"); }
    QString Data(const QString& name) const { return DataDir() + QLatin1Char('/') + name; }

    // The files beside the set and the catalogue (the set's log and shared memory, theirs).
    QStringList Beside() const
    {
        QStringList found;
        for (const QString& file : {AppPaths::kDefaultDbName, AppPaths::kCatalogDbName})
            for (const char* side : {"-wal", "-shm"})
                if (QFileInfo::exists(Data(file) + QLatin1String(side)))
                    found << file + QLatin1String(side);
        return found;
    }

    QByteArray Digest(const QString& name) const
    {
        QFile f(Data(name));
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray();
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    void Overwrite(const QString& name, const QByteArray& bytes) const
    {
        QFile f(Data(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    void CutInHalf(const QString& name) const
    {
        QFile f(Data(name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(f.size() / 2));
    }

    std::unique_ptr<QTemporaryDir> home;
};

TEST_F(StartFailureTest, EachFailureGetsItsOwnMessageAndNoFileIsChanged)
{
    const QString set = AppPaths::kDefaultDbName;
    const QString catalogue = AppPaths::kCatalogDbName;
    const auto readOnly = [this] {
        QFile::setPermissions(DataDir(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
                                              | QFile::ReadGroup | QFile::ExeGroup);
    };
    const struct {
        const char* name;
        std::function<void()> damage;
        bool locked;
        bool asOtherUser;
        QString shown;
        bool onFullDisk = false;
        bool onNetworkShare = false;
    } cases[] = {
        {"a text file", [&] { Overwrite(set, "这不是数据库\n"); }, false, false, kNotADatabase},
        {"an empty file", [&] { Overwrite(set, {}); }, false, false, kNotADatabase},
        {"a set cut short", [&] { CutInHalf(set); }, false, false, kNotADatabase},
        {"a set locked by another program", [] {}, true, false,
         QStringLiteral("数据库文件 jxc.db 正被其他程序使用，请关闭该程序后重新启动本系统。\r\n\r\n系统将退出！")},
        {"a read-only data folder",
         [&] {
             readOnly();
             for (const QString& f : {set, catalogue})
                 QFile::setPermissions(Data(f), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);
         },
         false, true,
         QStringLiteral("数据库文件 jxc.db 或其所在的文件夹是只读的，无法写入，请检查文件夹的权限。\r\n\r\n系统将退出！")},
        {"a new home's read-only data folder",
         [&] {
             for (const QString& f : {set, catalogue})
                 QFile::remove(Data(f));
             readOnly();
         },
         false, true,
         QStringLiteral("数据库文件 jxc.db 或其所在的文件夹是只读的，无法写入，请检查文件夹的权限。\r\n\r\n系统将退出！")},
        {"a new home on a full disk", [] {}, false, false,
         // <data>: the data folder
         QStringLiteral("数据文件夹 <data> 所在的磁盘已满，帐套文件无法写入，请清理磁盘空间后重新启动本系统。\r\n\r\n"
                        "系统将退出！"),
         true},
        {"a data folder on a network share", [] {}, false, false,
         QStringLiteral("数据文件夹 <data> 位于网络共享文件夹（网络文件系统）中。一个帐套只能由同一台电脑上的程序共用，"
                        "多台电脑通过网络共用一个帐套文件会损坏帐套，本系统不写入这样的帐套。"
                        "请把数据文件夹放在本机的磁盘上后重新启动本系统。\r\n\r\n系统将退出！"),
         false, true},
        {"a damaged catalogue", [&] { Overwrite(catalogue, "MZ\x90garbage"); }, false, false,
         QStringLiteral("帐套目录文件 codeinfo.db 已损坏，无法读取帐套列表，请从备份中恢复该文件。\r\n\r\n系统将退出！")},
        {"an empty catalogue", [&] { Overwrite(catalogue, {}); }, false, false,
         QStringLiteral("帐套目录文件 codeinfo.db 已损坏，无法读取帐套列表，请从备份中恢复该文件。\r\n\r\n系统将退出！")},
    };
    for (const auto& c : cases) {
        if (c.onFullDisk && !CanMountFullDisk())
            continue; // no disk of its own to fill here
        FreshHome();
        c.damage();
        const QByteArray setBefore = Digest(set);
        const QByteArray catalogueBefore = Digest(catalogue);
        // Taken after reading the files: closing any descriptor of a file drops the process's locks on it.
        std::unique_ptr<TLockHolder> holder = c.locked ? std::make_unique<TLockHolder>(Data(set)) : nullptr;
        const TStartResult r = StartInChild(home->path(), c.asOtherUser, c.onFullDisk, c.onNetworkShare);
        EXPECT_EQ(r.shown, QStringList{QString(c.shown).replace("<data>", QDir::toNativeSeparators(DataDir()))})
            << c.name;
        EXPECT_EQ(r.exitCode, 1) << c.name;
        holder.reset();
        EXPECT_EQ(Digest(set), setBefore) << c.name << ": the set is unchanged byte for byte";
        EXPECT_EQ(Digest(catalogue), catalogueBefore) << c.name << ": the catalogue is unchanged byte for byte";
        // Nobody has them open: a refused start leaves nothing beside them either.
        for (const QString& file : {set, catalogue})
            for (const char* side : {"-wal", "-shm"})
                EXPECT_FALSE(QFileInfo::exists(Data(file) + side)) << c.name << ": " << side << " left beside " << file.toStdString();
    }
}

// A set or catalogue the clerk may not write (copied from a CD) in the
// clerk's own data folder: the start refuses it by its full name before the
// login, makes nothing beside it and changes nothing; once the clerk may
// write it, the next start opens it.
TEST_F(StartFailureTest, AFileTheClerkMayNotWriteIsRefusedByNameUntilItIsWritable)
{
    for (const QString& name : {AppPaths::kDefaultDbName, AppPaths::kCatalogDbName}) {
        SCOPED_TRACE(name.toStdString());
        FreshHome();
        GiveToTheClerk(DataDir());
        ASSERT_TRUE(QFile::setPermissions(Data(name), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const QByteArray before = Digest(name);
        const TStartResult refused = StartInChild(home->path(), true);
        EXPECT_EQ(refused.shown, QStringList{ReadOnlyAtTheStart(Data(name))});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_EQ(Beside(), QStringList());
        EXPECT_EQ(Digest(name), before) << "unchanged byte for byte";
        MakeWritable(Data(name));
        const TStartResult opened = StartInChild(home->path(), true);
        EXPECT_EQ(opened.shown, QStringList());
        EXPECT_EQ(opened.exitCode, 0);
        EXPECT_EQ(Beside(), QStringList());
    }
}

// What a read-only read of the set left beside it in an earlier release (its
// log and shared memory, the clerk's and read-only), no program on the set:
// once the set is writable the start opens it with its books whole, and
// nothing is left beside it. Only what holds nothing goes: a log holding a
// committed row is named until the clerk may write it too, and then its row
// is in the books.
TEST_F(StartFailureTest, WhatAReadOnlyReadLeftBesideASetGoesWhenItHoldsNothing)
{
    const struct {
        const char* name;
        bool logHoldsARow; // and the first start names the log
    } cases[] = {
        {"an empty log", false},
        {"a log holding a row", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreshHome();
        const QString set = Data(AppPaths::kDefaultDbName), log = set + QStringLiteral("-wal");
        const QByteArray books = c.logHoldsARow ? LeaveARowInItsLogAlone(set) : BooksOf(set);
        GiveToTheClerk(DataDir());
        LeaveWhatAReadOnlyReadLeft(set);
        ASSERT_EQ(QFileInfo(set + QStringLiteral("-shm")).size(), 32768);
        ASSERT_EQ(QFileInfo(log).size() == 0, !c.logHoldsARow);

        const TStartResult first = StartInChild(home->path(), true);
        EXPECT_EQ(first.shown, c.logHoldsARow ? QStringList{ReadOnlyAtTheStart(log)} : QStringList());
        EXPECT_EQ(first.exitCode, c.logHoldsARow ? 1 : 0);
        EXPECT_FALSE(QFileInfo::exists(set + QStringLiteral("-shm")));
        if (QFileInfo::exists(log))
            MakeWritable(log);
        const TStartResult next = StartInChild(home->path(), true);
        EXPECT_EQ(next.shown, QStringList());
        EXPECT_EQ(next.exitCode, 0);
        EXPECT_EQ(Beside(), QStringList());
        EXPECT_EQ(BooksOf(set), books);
    }
}

// What a kill just after a checkpoint wrote page 1 leaves: the main file's
// header counts pages that only the intact log holds.
TEST_F(StartFailureTest, ASetWhoseLogHoldsItsLastPagesOpensWithItsBooksWhole)
{
    const QString path = Data(AppPaths::kDefaultDbName);
    const qint64 sizeBefore = QFileInfo(path).size();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    for (const char* sql : {"pragma journal_mode=wal", "pragma wal_autocheckpoint=0",
                            "create table probe(x)",
                            "with recursive n(i) as (select 1 union all select i+1 from n where i<3000) "
                            "insert into probe select randomblob(300) from n",
                            "pragma wal_checkpoint(passive)"})
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    // Copied while still open, as a crash leaves them; closing would fold the log in.
    ASSERT_TRUE(QFile::copy(path, path + QStringLiteral(".crash")));
    ASSERT_TRUE(QFile::copy(path + QStringLiteral("-wal"), path + QStringLiteral(".crash-wal")));
    sqlite3_close(db);
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(path + QStringLiteral(".crash"), path));
    ASSERT_TRUE(QFile::rename(path + QStringLiteral(".crash-wal"), path + QStringLiteral("-wal")));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(sizeBefore));
    }

    const TStartResult r = StartInChild(home->path());
    EXPECT_TRUE(r.shown.isEmpty()) << r.shown.join('\n').toStdString();
    EXPECT_EQ(r.exitCode, 0);

    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "select count(*) from probe", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 3000) << "the rows the log held are all there";
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// The set gone beside its catalogue (deleted, or a replacement cut with its
// books left in a copy): reported, and no empty set takes its place unasked.
TEST_F(StartFailureTest, ALostSetIsReportedAndNeverReplacedByAnEmptyOne)
{
    const QString set = AppPaths::kDefaultDbName;
    const struct {
        const char* name;
        const char* leftover; // the name the set's file is moved to; empty: deleted
        QStringList shown;
    } cases[] = {
        {"deleted", "",
         {QStringLiteral("数据库文件 jxc.db 不存在，帐套中的数据无法读取。\r\n\r\n要新建一个空帐套吗？"),
          QStringLiteral("数据库文件 jxc.db 不存在，系统没有用空帐套代替它，请从备份中恢复该文件。\r\n\r\n系统将退出！")}},
        {"a cut restore", "jxc.db.old",
         {QStringLiteral("数据库文件 jxc.db 不存在。文件夹中留有 jxc.db.old，可能是上次替换该文件时中断留下的帐套，"
                         "请核对后将其改名为 jxc.db。\r\n\r\n系统将退出！")}},
    };
    for (const auto& c : cases) {
        FreshHome();
        const QByteArray books = Digest(set);
        if (*c.leftover)
            ASSERT_TRUE(QFile::rename(Data(set), Data(QString::fromLatin1(c.leftover))));
        else
            ASSERT_TRUE(QFile::remove(Data(set)));
        const TStartResult r = StartInChild(home->path()); // questions are answered No
        EXPECT_EQ(r.shown, c.shown) << c.name;
        EXPECT_EQ(r.exitCode, 1) << c.name;
        EXPECT_FALSE(QFile::exists(Data(set))) << c.name;
        if (*c.leftover)
            EXPECT_EQ(Digest(QString::fromLatin1(c.leftover)), books) << c.name;
    }
}

// A data folder that is a link to a folder is refused too, but deleting the
// link would only start an empty set: the start says where the link points
// and what keeps those books (a data folder moved to another disk for room).
QString DataFolderLinkRefusal(const QString& at)
{
    const QString target = QFileInfo(at).canonicalFilePath();
    return "数据文件夹 " + at + " 不是真正的文件夹，而是一个指向 " + target + " 的链接（可能是其他用户放置的），"
        "本系统不通过链接读写帐套。帐套可能就在 " + target + " 中：只删除这个链接，本系统就会新建一个空帐套，"
        "那里的帐套并没有丢失。请把文件夹 " + target + " 本身移到 " + QFileInfo(at).absolutePath()
        + " 中代替这个链接（命名为 data），或者以 " + QFileInfo(target).absolutePath()
        + " 为主文件夹（其中的数据文件夹须名为 data），用 --home 指定它启动本系统。\r\n\r\n系统将退出！";
}

// A link another clerk left in the home in place of the set, its log, its
// shared memory, the catalogue or the data folder: the start names it and
// ends, and what it points to keeps its bytes and mode.
TEST_F(StartFailureTest, ALinkInPlaceOfASetsFileIsRefusedByNameAndNeverWrittenThrough)
{
    const struct {
        const char* name;
        const char* file; // under the home
        bool folder;
    } cases[] = {
        {"the set", "data/jxc.db", false},       {"its log", "data/jxc.db-wal", false},
        {"its shared memory", "data/jxc.db-shm", false}, {"the catalogue", "data/codeinfo.db", false},
        {"the data folder", "data", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreshHome();
        const QString at = home->path() + '/' + c.file;
        if (c.folder)
            ASSERT_TRUE(QDir().rename(at, at + ".real"));
        const TLinkTrap trap(at, c.folder ? TLinkTrap::TVictim::Folder : TLinkTrap::TVictim::File);
        const TStartResult r = StartInChild(home->path());
        EXPECT_EQ(r.shown, QStringList{c.folder ? DataFolderLinkRefusal(at)
                                                : "文件 " + at + " 不是普通文件，而是一个链接（可能是其他用户放置的），本系统不向它写入。"
                                                  "请查明原因并删除它后重新启动本系统。\r\n\r\n系统将退出！"});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(trap.Untouched()) << trap.Now();
        EXPECT_TRUE(trap.LinkStands());
    }
}

TEST_F(StartFailureTest, AMissingCatalogueIsCreatedAgain)
{
    ASSERT_TRUE(QFile::remove(Data(AppPaths::kCatalogDbName)));
    const TStartResult r = StartInChild(home->path());
    EXPECT_TRUE(r.shown.isEmpty()) << r.shown.join('\n').toStdString();
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(QFile::exists(Data(AppPaths::kCatalogDbName)));
}

} // namespace
