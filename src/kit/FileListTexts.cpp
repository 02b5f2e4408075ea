/*
 * Replaces the size, type and date texts of a file list and supplies a few translations for file
 * icons' type names. The proxy changes display text alone, so other roles and columns come through
 * from the source model unchanged.
 */
#include "FileListTexts.h"
#include <QDateTime>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLatin1String>

namespace {
// The columns of QFileSystemModel.
constexpr int kSizeColumn = 1;
constexpr int kTypeColumn = 2;
constexpr int kDateColumn = 3;
} // namespace

QString FileSizeText(qint64 bytes)
{
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" 字节");
    const char* units[] = {"KB", "MB", "GB", "TB"};
    double value = double(bytes) / 1024;
    int unit = 0;
    // Stops at TB, the last unit, so larger sizes just grow in number. 1536 bytes become "1.5 KB";
    // 1048576 bytes reach 1024 after the first division and become "1.0 MB".
    while (value >= 1024 && unit < 3) {
        value /= 1024;
        ++unit;
    }
    return QString::number(value, 'f', 1) + u' ' + QLatin1String(units[unit]);
}

QVariant TFileListTexts::data(const QModelIndex& index, int role) const
{
    // The cast gives null for another kind of source model, whose texts then pass through as they
    // are.
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    const QFileInfo info = files->fileInfo(mapToSource(index));
    switch (index.column()) {
    case kSizeColumn:
        return info.isDir() ? QString() : FileSizeText(info.size());
    case kTypeColumn:
        // The suffix is the part after the last dot, so "a.tar.gz" shows as "gz 文件".
        return info.isDir() ? QStringLiteral("文件夹")
                            : info.suffix().isEmpty() ? QStringLiteral("文件") : info.suffix() + QStringLiteral(" 文件");
    case kDateColumn:
        return info.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

QString TMissingQtTexts::translate(const char* context, const char* sourceText, const char*, int) const
{
    // A null string tells Qt that this translator has no text, and the search goes on to the other
    // installed translators.
    if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
        return QString();
    static const struct {
        const char* source;
        const char* text;
    } texts[] = {{"Folder", "文件夹"}, {"Drive", "驱动器"}, {"Unknown", "未知"}, {"File", "文件"}, {"%1 File", "%1 文件"}};
    for (const auto& t : texts)
        if (qstrcmp(sourceText, t.source) == 0)
            return QString::fromUtf8(t.text);
    return QString();
}
