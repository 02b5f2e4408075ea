#pragma once
#include <QByteArray>
#include <QString>
#include <map>

// Reads members of a zip archive (stored or deflated) straight with zlib. The
// archive is read whole: workbooks are small next to memory.
class TZipReader {
public:
    explicit TZipReader(const QString& path); // throws EDbError when it is no zip archive
    bool Has(const QString& member) const;    // names compare case-insensitively
    QByteArray Read(const QString& member) const;

private:
    struct TEntry {
        quint16 method = 0;
        quint32 compressedSize = 0;
        quint32 size = 0;
        quint32 localOffset = 0;
    };
    QString path;
    QByteArray data;
    std::map<QString, TEntry> entries; // by lower-cased name
};
