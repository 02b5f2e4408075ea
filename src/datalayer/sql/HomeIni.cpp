/*
 * Takes one snapshot of the ini file at construction and answers lookups from it, so later changes
 * to that file go unseen.
 */
#include "HomeIni.h"
#include <QFile>
#include <QIODevice>

THomeIni::THomeIni(const QString& path, const HomeFiles::TKind& kind) : read(HomeFiles::ReadPlain(path, kind))
{
    if (read.missing || !read.failure.isEmpty())
        return;
    const QString copied = copy.filePath(QStringLiteral("copy.ini"));
    QFile file(copied);
    if (!file.open(QIODevice::WriteOnly) || file.write(read.bytes) != read.bytes.size()) {
        read.failure = file.errorString();
        return;
    }
    // Closed first: QFile buffers what it writes, and QSettings opens the copy by name.
    file.close();
    settings = std::make_unique<QSettings>(copied, QSettings::IniFormat);
}

QVariant THomeIni::Value(const QString& key, const QVariant& fallback) const
{
    return settings ? settings->value(key, fallback) : fallback;
}
