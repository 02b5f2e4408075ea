#pragma once
#include "datalayer/sql/DbError.h"
#include <QByteArray>
#include <QString>
#include <functional>
#include <map>

// A member, or the members read together, larger unpacked than a workbook
// to import can be: a crafted "zip bomb" or no workbook of this program's size.
class EZipTooLarge : public EDbError {
public:
    using EDbError::EDbError;
};

// Reads members of a zip archive (stored or deflated) straight with zlib. The
// archive is read whole: workbooks are small next to memory. A member claiming
// more than kMaxMemberSize unpacked, members adding up to more than
// kMaxTotalSize, or a member past kRatioFreeSize packed tighter than
// kMaxPackingRatio (workbooks pack at most about 20:1, crafted floods of rows
// a thousandfold) are refused (EZipTooLarge) before anything is unpacked; no
// member unpacks to more than it claims.
class TZipReader {
public:
    // Sees each piece of a member as it is unpacked, in order; may throw to stop there.
    using TInspector = std::function<void(const char* piece, qsizetype size)>;

    explicit TZipReader(const QString& path); // throws EDbError when it is no zip archive
    bool Has(const QString& member) const;    // names compare case-insensitively
    QByteArray Read(const QString& member, const TInspector& inspect = {}) const;

    static constexpr qint64 kMaxMemberSize = 32 << 20;
    static constexpr qint64 kMaxTotalSize = 64 << 20;
    static constexpr qint64 kRatioFreeSize = 1 << 20;
    static constexpr qint64 kMaxPackingRatio = 100;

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
