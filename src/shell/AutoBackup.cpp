#include "AutoBackup.h"
#include "datalayer/Comm.h"
#include "datalayer/DataModule.h"
#include "datalayer/DbError.h"
#include "datalayer/SqlFunctions.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace AutoBackup {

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
    try {
        // A consistent copy of the open database, its write-ahead log included.
        QFile::remove(target);
        ExecSqlText(QStringLiteral("vacuum into ?"), {target});
    } catch (const EDbError&) {
        // The automatic backup runs unattended: a failed copy is not shown.
    }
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

} // namespace AutoBackup
