/*
 * Reads a zip archive held whole in memory. The constructor finds the end record, walks the
 * central directory and fills entries, the index that Has and Read look names up in. Read checks
 * the claimed sizes against the archive and the limits first, and only then copies a stored member
 * or inflates a packed one. The unpacked total is shared by all reads of one reader.
 */
#include "ZipReader.h"
#include "datalayer/sql/DbError.h"
#include <QFile>
#include <QIODevice>
#include <QScopeGuard>
#include <QtEndian>
#include <zlib.h>

namespace {

constexpr quint32 kEndOfDirectory = 0x06054b50;
constexpr quint32 kDirectoryEntry = 0x02014b50;
constexpr quint32 kLocalHeader = 0x04034b50;
// These are the fixed parts of the records; names, extra fields and comments of varying length
// follow them.
constexpr int kEndRecordSize = 22;
constexpr int kDirectoryEntrySize = 46;
constexpr int kLocalHeaderSize = 30;
// Deflate packs at most about 1032:1; a member claiming more is damaged or
// crafted, and is refused before its claimed size is allocated.
constexpr qint64 kMaxDeflateRatio = 1100;

// Neither helper checks bounds, so the caller must know that the bytes lie inside the data.
quint16 U16(const QByteArray& d, qsizetype at) { return qFromLittleEndian<quint16>(d.constData() + at); }
quint32 U32(const QByteArray& d, qsizetype at) { return qFromLittleEndian<quint32>(d.constData() + at); }

} // namespace

TZipReader::TZipReader(const QString& file) : path(file)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EDbError(QStringLiteral("cannot open %1").arg(path));
    data = f.readAll();
    const auto bad = [this] { return EDbError(QStringLiteral("%1: not a zip archive").arg(path)); };
    // An archive comment may follow the end record, so the search runs backwards from the last
    // place the record fits. A file under 22 bytes starts below zero and is refused at once.
    qsizetype end = data.size() - kEndRecordSize;
    while (end >= 0 && U32(data, end) != kEndOfDirectory)
        --end;
    if (end < 0)
        throw bad();
    const int count = U16(data, end + 10);
    qsizetype at = U32(data, end + 16);
    for (int i = 0; i < count; ++i) {
        if (at + kDirectoryEntrySize > data.size() || U32(data, at) != kDirectoryEntry)
            throw bad();
        TEntry e;
        e.method = U16(data, at + 10);
        e.compressedSize = U32(data, at + 20);
        e.size = U32(data, at + 24);
        e.localOffset = U32(data, at + 42);
        const int nameLen = U16(data, at + 28);
        const int extraLen = U16(data, at + 30);
        const int commentLen = U16(data, at + 32);
        if (at + kDirectoryEntrySize + nameLen > data.size())
            throw bad();
        const QString name = QString::fromUtf8(data.constData() + at + kDirectoryEntrySize, nameLen);
        // When two entries have the same lower-cased name, the later one stays.
        entries[name.toLower()] = e;
        // For "xl/workbook.xml" without extra field or comment the step is 46 + 15 = 61 bytes.
        at += kDirectoryEntrySize + nameLen + extraLen + commentLen;
    }
}

bool TZipReader::Has(const QString& member) const { return entries.count(member.toLower()) > 0; }

QByteArray TZipReader::Read(const QString& member, const TInspector& inspect) const
{
    const auto it = entries.find(member.toLower());
    if (it == entries.end())
        throw EDbError(QStringLiteral("%1: missing %2").arg(path, member));
    const TEntry& e = it->second;
    const auto bad = [&] { return EDbError(QStringLiteral("%1: damaged member %2").arg(path, member)); };
    const qsizetype local = e.localOffset;
    if (local + kLocalHeaderSize > data.size() || U32(data, local) != kLocalHeader)
        throw bad();
    // The local header has its own name and extra lengths, which may differ from those in the
    // directory, so the start of the data is worked out from here.
    const qsizetype start = local + kLocalHeaderSize + U16(data, local + 26) + U16(data, local + 28);
    if (start + qsizetype(e.compressedSize) > data.size())
        throw bad();
    // Method 0 is stored, 8 is deflated. The 1024 leaves room for tiny members: 10 packed bytes
    // may claim up to 12,024.
    if (e.method != 0 && (e.method != 8 || qint64(e.size) > qint64(e.compressedSize) * kMaxDeflateRatio + 1024))
        throw bad();
    // Counted at every call, so reading the same member twice counts it twice.
    unpacked += e.size;
    // Past 1 MB the ratio counts: 5 MB packed into 40 KB is 128:1 and refused, while 60 KB for the
    // same size passes.
    if (qint64(e.size) > kMaxMemberSize || unpacked > kMaxTotalSize
        || (qint64(e.size) > kRatioFreeSize && qint64(e.size) > qint64(e.compressedSize) * kMaxPackingRatio))
        throw EZipTooLarge(QStringLiteral("%1: member %2 unpacks to %3 bytes").arg(path, member).arg(e.size));
    if (e.method == 0) {
        const QByteArray out = data.mid(start, e.compressedSize);
        if (inspect)
            inspect(out.constData(), out.size());
        return out;
    }
    QByteArray out(qsizetype(e.size), Qt::Uninitialized);
    z_stream z{};
    // Negative window bits mean raw deflate data, as zip members carry no zlib header.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        throw bad();
    const auto end = qScopeGuard([&z] { inflateEnd(&z); });
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData() + start));
    z.avail_in = e.compressedSize;
    // Unpacked piece by piece, so an inspector can stop a crafted member early.
    constexpr uInt kPiece = 256 << 10;
    int rc = Z_OK;
    while (rc == Z_OK) {
        char* const piece = out.data() + z.total_out;
        z.next_out = reinterpret_cast<Bytef*>(piece);
        // Zero once the claimed size is reached. The loop then calls inflate one more time without
        // room, so it can still find the end of the stream.
        z.avail_out = qMin<uInt>(kPiece, uInt(e.size - z.total_out));
        const uInt room = z.avail_out;
        rc = inflate(&z, room == 0 ? Z_FINISH : Z_NO_FLUSH);
        if (inspect)
            inspect(piece, qsizetype(room - z.avail_out));
        if (rc == Z_OK && room == 0)
            break; // more data than claimed
    }
    // Both conditions are needed: the stream must reach its end and fill the claimed size exactly,
    // or part of the uninitialized buffer would be handed out.
    if (rc != Z_STREAM_END || z.total_out != e.size)
        throw bad();
    return out;
}
