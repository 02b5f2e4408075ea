#pragma once
#include "datalayer/DbError.h"
#include <QByteArray>
#include <QString>
#include <map>

// A member, or the members read together, larger unpacked than a workbook
// to import can be: a crafted "zip bomb" or no workbook of this program's size.
class EZipTooLarge : public EDbError {
public:
    using EDbError::EDbError;
};

// Reads members of a zip archive (stored or deflated) straight with zlib. The
// archive is read whole: workbooks are small next to memory. A member claiming
// more than kMaxMemberSize unpacked, or members adding up to more than
// kMaxTotalSize, are refused (EZipTooLarge) before anything is unpacked; no
// member unpacks to more than it claims.
class TZipReader {
public:
    explicit TZipReader(const QString& path); // throws EDbError when it is no zip archive
    bool Has(const QString& member) const;    // names compare case-insensitively
    QByteArray Read(const QString& member) const;

    static constexpr qint64 kMaxMemberSize = 32 << 20;
    static constexpr qint64 kMaxTotalSize = 64 << 20;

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
    mutable qint64 unpacked = 0;       // what the members read so far unpacked to
};
