#include "TestPictures.h"
#include <QHash>
#include <QtEndian>
#include <zlib.h>

namespace {

void AppendChunk(QByteArray& png, const char* type, const QByteArray& data)
{
    char length[4];
    qToBigEndian(quint32(data.size()), length);
    png.append(length, 4);
    const QByteArray typed = QByteArray(type, 4) + data;
    png.append(typed);
    char crc[4];
    qToBigEndian(quint32(::crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()))), crc);
    png.append(crc, 4);
}

// The rows, each a filter byte and its pixels, deflated a row at a time.
QByteArray DeflatedRows(int width, int height)
{
    QByteArray row(1 + 4 * qsizetype(width), '\0');
    for (int x = 0; x < width; ++x) {
        row[1 + 4 * x] = char(0xff);
        row[4 + 4 * x] = char(0x80);
    }
    z_stream z{};
    deflateInit(&z, Z_DEFAULT_COMPRESSION);
    QByteArray out;
    char buffer[1 << 16];
    for (int y = 0; y < height; ++y) {
        z.next_in = reinterpret_cast<Bytef*>(row.data());
        z.avail_in = uInt(row.size());
        const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, flush);
            out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

} // namespace

QByteArray OneColourPng(int width, int height)
{
    static QHash<quint64, QByteArray> made;
    const quint64 key = quint64(width) << 32 | quint32(height);
    if (const auto it = made.constFind(key); it != made.constEnd())
        return *it;
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header(13, '\0');
    qToBigEndian(quint32(width), header.data());
    qToBigEndian(quint32(height), header.data() + 4);
    header[8] = 8; // bits a sample
    header[9] = 6; // red, green, blue and alpha
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", DeflatedRows(width, height));
    AppendChunk(png, "IEND", {});
    made.insert(key, png);
    return png;
}
