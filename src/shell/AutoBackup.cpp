/*
 * Copies account sets into a backup folder and removes backup files past their age. BackupDatabase
 * takes the folder from jxc_backup, makes the copy through BackupSet and prunes only when that
 * succeeded. The stamps and the ages come from one replaceable clock, and a flag kept between
 * calls stops repeated failure messages.
 */
#include "AutoBackup.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/tools/BackupFiles.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/HomeFiles.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include <QDir>
#include <QFileInfo>
#include <QFileInfoList>
#include <QLatin1Char>
#include <QTime>

namespace AutoBackup {
namespace {

std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
bool failureShown = false;

void ReportFailure(const QString& reason)
{
    try {
        WriteLog(QStringLiteral("自动备份失败：") + reason);
    } catch (const EDbError&) {
        // The set may be what failed; the operator is still told below.
    }
    if (failureShown)
        return;
    failureShown = true;
    ShowMsg(QStringLiteral("自动备份失败，较早的备份文件均已保留。\r\n\r\n") + reason);
}

} // namespace

// An empty text would become "/", the root folder, which is why BackupDatabase leaves before the
// call when nothing is saved.
QString BackupFolder(const QString& typed)
{
    QString folder = QDir::fromNativeSeparators(typed);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString BackupSet(const QString& source, const QString& setName, const QString& folder, QString* path)
{
    return BackUpInto(source, folder, BackupFileName(setName, now()), path);
}

void BackupDatabase()
{
    const QString saved = GetSqlValue(QStringLiteral("select back_path from jxc_backup"));
    if (saved.isEmpty())
        return;
    const QString folder = BackupFolder(saved);
    if (const QString reason = BackupSet(F_DataModule->ADOConn.Path(), Comm::AccountSetName, folder); !reason.isEmpty()) {
        ReportFailure(reason);
        return;
    }
    // A success makes the next failure show its message again.
    failureShown = false;
    DeleteBackupFiles(folder);
}

void DeleteBackupFiles(const QString& folder)
{
    const int days = GetSqlValue(QStringLiteral("select back_days from jxc_backup")).toInt();
    // A missing or non-numeric setting also reads as 0, and then nothing is deleted.
    if (days == 0)
        return;
    const QDateTime today(now().date(), QTime(0, 0));
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.DAT")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& f : files) {
        // Fractional days up to today's midnight. With 7 days on the 10th, a file from the 3rd at
        // 00:00 is exactly 7 and stays, and one from the 2nd at 23:00 goes. Files written today
        // have an age of zero or less.
        const double age = f.lastModified().msecsTo(today) / 86400000.0;
        if (age > days)
            HomeFiles::RemoveDatabaseFile(f.absoluteFilePath());
    }
}

void SetClock(std::function<QDateTime()> clock)
{
    // Calling an empty std::function throws, so an empty clock is replaced by the system time.
    now = clock ? std::move(clock) : std::function<QDateTime()>([] { return QDateTime::currentDateTime(); });
}

} // namespace AutoBackup
