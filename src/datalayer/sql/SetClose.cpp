#include "SetClose.h"
#include "HomeFiles.h"
#include "SetLog.h"
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// Programs ending together hold the set a fraction of a millisecond at a
// time, a few milliseconds apart; a program at work holds it without a break.
// Ten tries take some 70 ms.
constexpr int kTries = 10;
constexpr int kLeastPauseMs = 2;
constexpr int kMostPauseMs = 12;

bool SomethingBeside(const QString& setPath)
{
    return QFileInfo::exists(setPath + QStringLiteral("-wal")) || QFileInfo::exists(setPath + QStringLiteral("-shm"));
}

// By its name alone (a descriptor of ours would drop the locks SQLite holds),
// and no link in its place.
bool StillTheFileOpened(const QString& setPath, quint64 device, quint64 inode)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(setPath).constData(), &st) == 0 && quint64(st.st_dev) == device
        && quint64(st.st_ino) == inode;
}

// SQLite's close of the last connection, once more: the read takes the log
// in, and the close folds it and removes what lies beside the set when no
// other connection holds the set. Never through a link.
void CloseAsTheLast(const QString& setPath)
{
    sqlite3* db = nullptr;
    const QByteArray name = HomeFiles::SqliteName(setPath).toUtf8();
    if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr) == SQLITE_OK)
        sqlite3_exec(db, "pragma schema_version", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

std::function<void(const QString&)> afterSqliteClose;

} // namespace

void SetAfterSqliteCloseHook(std::function<void(const QString& setPath)> hook) { afterSqliteClose = std::move(hook); }

void AfterSqliteClose(const QString& setPath)
{
    if (afterSqliteClose)
        afterSqliteClose(setPath);
}

void LeaveTheSetWhole(const QString& setPath, quint64 device, quint64 inode)
{
    if (SetOpenInThisProgram(setPath))
        return;
    for (int tries = 0; tries < kTries && SomethingBeside(setPath) && StillTheFileOpened(setPath, device, inode); ++tries) {
        QThread::msleep(QRandomGenerator::global()->bounded(kLeastPauseMs, kMostPauseMs + 1));
        CloseAsTheLast(setPath);
    }
}
