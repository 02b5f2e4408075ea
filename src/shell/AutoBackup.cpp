#include "AutoBackup.h"
#include "datalayer/Comm.h"
#include "datalayer/DataModule.h"
#include "datalayer/DbError.h"
#include "datalayer/DbFileCheck.h"
#include "datalayer/Prompt.h"
#include "datalayer/Rights.h"
#include "datalayer/SqlFunctions.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace AutoBackup {
namespace {

// A consistent copy of the open database, its write-ahead log included.
void VacuumInto(const QString& target) { ExecSqlText(QStringLiteral("vacuum into ?"), {target}); }

TCopier copier = VacuumInto;
bool failureShown = false;

// Copies into a file beside the target and puts it in the target's place only
// once it proved sound, so a failed copy never touches an earlier backup.
// Answers what went wrong, or empty when the backup was made.
QString MakeBackup(const QString& folder, const QString& target)
{
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("备份文件夹不存在：") + QDir::toNativeSeparators(folder);
    const QString part = target + QStringLiteral(".part");
    QString failure;
    try {
        QFile::remove(part);
        copier(part);
        failure = CheckDatabaseCopy(part);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (failure.isEmpty()) {
        QFile::remove(target);
        if (!QFile::rename(part, target))
            failure = QStringLiteral("备份文件无法写入：") + QDir::toNativeSeparators(target);
    }
    QFile::remove(part);
    return failure;
}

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

QString BackupFileName(const QString& setName, const QDateTime& when)
{
    return setName + when.toString(QStringLiteral("yy_MM_dd_hh_mm_ss")) + QStringLiteral(".DAT");
}

void BackupDatabase()
{
    QString folder = GetSqlValue(QStringLiteral("select back_path from jxc_backup"));
    if (folder.isEmpty())
        return;
    folder = QDir::fromNativeSeparators(folder);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString target = folder + BackupFileName(Comm::AccountSetName, QDateTime::currentDateTime());
    if (const QString reason = MakeBackup(folder, target); !reason.isEmpty()) {
        ReportFailure(reason);
        return;
    }
    failureShown = false;
    DeleteBackupFiles(folder);
}

void DeleteBackupFiles(const QString& folder)
{
    const int days = GetSqlValue(QStringLiteral("select back_days from jxc_backup")).toInt();
    if (days == 0)
        return;
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.DAT")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& f : files) {
        const double age = f.lastModified().msecsTo(today) / 86400000.0;
        if (age > days)
            QFile::remove(f.absoluteFilePath());
    }
}

void SetCopier(TCopier c) { copier = c ? std::move(c) : TCopier(VacuumInto); }

} // namespace AutoBackup
