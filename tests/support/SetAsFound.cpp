/*
 * Puts a set's files into states that ordinary use seldom leaves: owned by another user, with
 * read-only side files, with a row in the log alone, or not writable. A failed hand-over or copy
 * is recorded as a test failure and the work goes on. LeaveARowInItsLogAlone and BooksOf both
 * return DatabaseChecksum, so their results can be compared.
 */
#include "SetAsFound.h"
#include "TestHome.h"
#include "datalayer/sql/Connection.h"
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <cstdio>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t kClerk = 65534; // nobody, and its group

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

void GiveOne(const QString& path)
{
    if (::chown(Native(path).constData(), kClerk, kClerk) != 0)
        ADD_FAILURE() << "cannot give " << path.toStdString() << " to the clerk";
}

} // namespace

void GiveToTheClerk(const QString& path)
{
    if (::geteuid() != 0)
        return;
    GiveOne(path);
    // The iterator does not yield the starting path itself, hence the call above; for a plain file
    // it yields nothing.
    for (QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        GiveOne(it.next());
}

void LeaveWhatAReadOnlyReadLeft(const QString& set)
{
    struct stat st {};
    ::stat(Native(set).constData(), &st);
    ::chmod(Native(set).constData(), 0444);
    sqlite3* db = nullptr;
    sqlite3_open_v2(Native(set).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // SQLite opens lazily, so it takes a query to make it read the set and create the side files.
    sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    for (const char* side : {"-wal", "-shm"}) {
        const QByteArray file = Native(set + QLatin1String(side));
        ::chmod(file.constData(), 0444);
        if (::geteuid() == 0)
            ::chown(file.constData(), st.st_uid, st.st_gid);
    }
    ::chmod(Native(set).constData(), st.st_mode & 07777);
}

QByteArray LeaveARowInItsLogAlone(const QString& set)
{
    const QString log = set + QStringLiteral("-wal"), killed = QStringLiteral(".killed");
    QByteArray books;
    {
        TConnection open(QStringLiteral("killed"));
        open.Open(set);
        open.Exec(QStringLiteral("insert into jxc_log (log_time,a_name,log_note) values ('2026-12-12','admin','in the log')"));
        // Copied by another program, as the kill left them: a descriptor of ours would drop SQLite's locks.
        for (const QString& file : {set, log})
            if (QProcess::execute(QStringLiteral("cp"), {file, file + killed}) != 0)
                ADD_FAILURE() << "cannot copy " << file.toStdString();
        // Taken through the connection that wrote the row, so the checksum includes what only the
        // log holds.
        books = DatabaseChecksum(open);
    }
    // Only after the block has closed the connection: closing may move the log into the set and
    // delete it, and the copies undo that.
    for (const QString& file : {set, log})
        if (::rename(Native(file + killed).constData(), Native(file).constData()) != 0)
            ADD_FAILURE() << "cannot put back " << file.toStdString();
    return books;
}

QByteArray BooksOf(const QString& set)
{
    TConnection books(QStringLiteral("books"));
    books.Open(set);
    return DatabaseChecksum(books);
}

TReadOnlyPath::TReadOnlyPath(const QString& p) : path(Native(p))
{
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)
        return;
    // Keeps the permission bits without the file type. Clearing 0222 leaves read and execute
    // alone, so a folder of 0755 becomes 0555 and can still be entered.
    mode = st.st_mode & 07777;
    if (::geteuid() != 0) {
        made = ::chmod(path.constData(), mode & ~0222u) == 0;
        return;
    }
    mounted = ::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) == 0;
    made = mounted && ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

TReadOnlyPath::~TReadOnlyPath()
{
    if (mounted)
        ::umount2(path.constData(), MNT_DETACH);
    else if (made)
        ::chmod(path.constData(), mode);
}
