#include "BackupFiles.h"
#include "DbCopy.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/DbError.h"
#include <QChar>
#include <QDir>
#include <QFileInfo>
#include <QLatin1Char>

namespace {

// The full-width forms keep the name readable as the clerk typed it, and
// stand apart from the stamp's "_" after it.
QString AsOneFileName(const QString& setName)
{
    QString name = setName;
    name.replace(QLatin1Char('/'), QChar(0xFF0F)).replace(QChar(0), QChar(0xFF3F));
    for (int i = 0; i < name.size() && name[i] == QLatin1Char('.'); ++i)
        name[i] = QChar(0xFF0E);
    return name;
}

} // namespace

QString BackupFileName(const QString& setName, const QDateTime& when, const QString& purpose)
{
    return AsOneFileName(setName) + purpose + when.toString(QStringLiteral("yy_MM_dd_hh_mm_ss")) + QStringLiteral(".DAT");
}

QString BackUpInto(const QString& source, const QString& folder, const QString& fileName, QString* path)
{
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("备份文件夹不存在：") + QDir::toNativeSeparators(folder);
    const QString target = folder + (folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + fileName;
    TCopyPlace place;
    if (const QString failure = CopyDatabaseVerified(source, target, &place); !failure.isEmpty())
        return failure;
    if (path)
        *path = place.path;
    if (place.equalFound) {
        try {
            WriteLog(QStringLiteral("备份文件 ") + QDir::toNativeSeparators(place.path)
                     + QStringLiteral(" 已在同一秒做成，经核对与本次备份的内容相同，本次不再另存。"));
        } catch (const EDbError&) {
            // The backup stands; a log that cannot be written takes nothing from it.
        }
    }
    return QString();
}
