#include "PictureStructure.h"
#include <QByteArrayList>
#include <QSet>
#include <QtEndian>
#include <vector>
#include <zlib.h>

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

TPictureBytes Fault(const QByteArray& format, const QString& why) { return {format, {}, why}; }

uchar At(const QByteArray& bytes, qsizetype i) { return uchar(bytes[i]); }
quint32 Be32(const QByteArray& bytes, qsizetype i) { return qFromBigEndian<quint32>(bytes.constData() + i); }
quint16 Be16(const QByteArray& bytes, qsizetype i) { return qFromBigEndian<quint16>(bytes.constData() + i); }
quint16 Le16(const QByteArray& bytes, qsizetype i) { return qFromLittleEndian<quint16>(bytes.constData() + i); }

// --- PNG ---------------------------------------------------------------------

const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);

quint32 Crc(const char* data, qsizetype size)
{
    return quint32(::crc32(0, reinterpret_cast<const Bytef*>(data), uInt(size)));
}

void AppendChunk(QByteArray& png, const char* type, const char* data, qsizetype size)
{
    char length[4];
    qToBigEndian(quint32(size), length);
    png.append(length, 4);
    const qsizetype typed = png.size();
    png.append(type, 4);
    png.append(data, size);
    char crc[4];
    qToBigEndian(Crc(png.constData() + typed, size + 4), crc);
    png.append(crc, 4);
}

bool Letters(const QByteArray& type)
{
    return std::all_of(type.begin(), type.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// How the pixels are to be taken: each of fixed, small size.
bool KeptAncillary(const QByteArray& type)
{
    static const QByteArrayList kept{"tRNS", "gAMA", "cHRM", "sRGB", "sBIT", "bKGD", "pHYs"};
    return kept.contains(type);
}

QString BrokenChunk(const QByteArray& type) { return L("已损坏：它的 %1 数据块校验不符").arg(QString::fromLatin1(type)); }

TPictureBytes Png(const QByteArray& in, const TPictureStructureBounds& bounds)
{
    QByteArray out = kPngSignature;
    QByteArray data; // of every IDAT, in order
    data.reserve(in.size());
    QSet<QByteArray> seen;
    bool header = false;
    bool imageData = false;
    for (qsizetype at = kPngSignature.size(); at + 12 <= in.size();) {
        const quint32 length = Be32(in, at);
        if (length > quint64(in.size() - at - 12))
            break; // cut short: what came before is all there is
        const QByteArray type = in.mid(at + 4, 4);
        const qsizetype chunk = at;
        // Checked only for a chunk handed on: one left out costs no pass over its bytes.
        const auto sound = [&] { return Be32(in, chunk + 8 + length) == Crc(in.constData() + chunk + 4, qsizetype(length) + 4); };
        const bool critical = (type[0] & 0x20) == 0;
        at += 12 + length;
        if (!Letters(type))
            return Fault("png", L("已损坏：它含有无效的数据块"));
        if (!header) {
            if (type != "IHDR" || length != 13 || !sound())
                return Fault("png", L("已损坏：它没有有效的文件头"));
            header = true;
            out.append(in.constData() + chunk, 25);
        } else if (type == "IDAT") {
            if (!sound())
                return Fault("png", BrokenChunk(type));
            imageData = true;
            data.append(in.constData() + chunk + 8, length);
        } else if (imageData || type == "IEND") {
            break; // past the image data nothing more is read
        } else if (critical && type != "PLTE") {
            return Fault("png", L("含有本系统不认识的数据块 %1").arg(QString::fromLatin1(type)));
        } else if (critical && !sound()) {
            return Fault("png", BrokenChunk(type));
        } else if ((type == "PLTE" || KeptAncillary(type)) && !seen.contains(type) && sound()) {
            seen.insert(type);
            out.append(in.constData() + chunk, 12 + qsizetype(length));
        }
    }
    if (!header)
        return Fault("png", L("已损坏：它没有有效的文件头"));
    // In parts: one chunk per few kilobytes costs the decoder a call each, and
    // one chunk larger than the pixels need is refused by it.
    for (qsizetype at = 0; at < data.size(); at += bounds.pngDataPart)
        AppendChunk(out, "IDAT", data.constData() + at, std::min<qsizetype>(bounds.pngDataPart, data.size() - at));
    AppendChunk(out, "IEND", nullptr, 0);
    return {"png", out, {}};
}

// --- JPEG --------------------------------------------------------------------

bool Restart(uchar marker) { return marker >= 0xd0 && marker <= 0xd7; }

// Past the entropy-coded data of the scan starting at `from`: at the next
// marker that is neither a stuffed byte nor a restart.
qsizetype ScanEnd(const QByteArray& in, qsizetype from)
{
    for (qsizetype at = from;;) {
        at = in.indexOf('\xff', at);
        if (at < 0 || at + 1 >= in.size())
            return in.size();
        const uchar next = At(in, at + 1);
        if (next == 0x00 || Restart(next))
            at += 2;
        else if (next == 0xff)
            at += 1;
        else
            return at;
    }
}

// The segments kept besides the frame, its tables and scans: the first JFIF
// and the first Adobe segment, which say how the colours are coded.
bool ColourCoding(uchar marker, const QByteArray& segment, bool& jfif, bool& adobe)
{
    if (marker == 0xe0 && !jfif && segment.mid(4, 5) == QByteArray("JFIF\0", 5))
        return jfif = true;
    if (marker == 0xee && !adobe && segment.mid(4, 5) == "Adobe")
        return adobe = true;
    return false;
}

bool Metadata(uchar marker) { return (marker >= 0xe0 && marker <= 0xef) || marker == 0xfe; }

TPictureBytes Jpeg(const QByteArray& in, const TPictureStructureBounds& bounds)
{
    QByteArray out("\xff\xd8", 2);
    out.reserve(in.size() + 2);
    int scans = 0;
    int segments = 0;
    bool jfif = false;
    bool adobe = false;
    for (qsizetype at = 2;;) {
        // Anything between segments is passed over, as libjpeg does.
        at = in.indexOf('\xff', at);
        while (at >= 0 && at < in.size() && At(in, at) == 0xff)
            ++at;
        if (at < 0 || at >= in.size())
            break;
        const uchar marker = At(in, at++);
        if (marker == 0xd9)
            break;
        if (marker == 0x00 || marker == 0x01 || marker == 0xd8 || Restart(marker))
            continue; // no segment: nothing to hand on
        if (at + 2 > in.size() || Be16(in, at) < 2 || at + Be16(in, at) > in.size())
            break; // cut short
        const qsizetype start = at - 2;
        at += Be16(in, at);
        const QByteArray segment = QByteArray::fromRawData(in.constData() + start, at - start);
        if (marker == 0xda) {
            at = ScanEnd(in, at);
            if (++scans <= bounds.mostJpegScans)
                out.append(in.constData() + start, at - start);
        } else if (!Metadata(marker) || ColourCoding(marker, segment, jfif, adobe)) {
            if (++segments > bounds.mostJpegSegments)
                return Fault("jpeg", L("含有的数据段超过了 JPEG 图片的上限 %1 个").arg(bounds.mostJpegSegments));
            out.append(segment);
        }
    }
    if (scans > bounds.mostJpegScans)
        return Fault("jpeg", L("含有 %1 遍扫描，超过了 JPEG 图片的上限 %2 遍").arg(scans).arg(bounds.mostJpegScans));
    out.append("\xff\xd9", 2);
    return {"jpeg", out, {}};
}

// --- GIF ---------------------------------------------------------------------

qsizetype ColourTableSize(uchar flags) { return flags & 0x80 ? 3 << ((flags & 7) + 1) : 0; }

// Past the sub-blocks starting at `from`, their contents appended to data when given.
qsizetype SubBlocks(const QByteArray& in, qsizetype from, QByteArray* data = nullptr)
{
    for (qsizetype at = from; at < in.size();) {
        const qsizetype size = At(in, at++);
        if (size == 0)
            return at;
        if (data)
            data->append(in.constData() + at, std::min(size, in.size() - at));
        at += size;
    }
    return in.size();
}

// The sub-blocks of data as an encoder writes them: each of the most a block holds.
void AppendSubBlocks(QByteArray& out, const QByteArray& data)
{
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const qsizetype size = std::min<qsizetype>(255, data.size() - at);
        out.append(char(size));
        out.append(data.constData() + at, size);
    }
    out.append('\0');
}

// How much of a frame's LZW data its pixels need. Qt's decoder goes on
// taking every code after the frame is full, each code as long as 4,096
// pixels, so a megabyte of long codes took 8 s whatever the frame's size:
// nothing is handed on past the code that fills the frame, or that ends the
// data. The codes are read as the decoder reads them, their widths growing
// with its table; a code built on one the table does not hold yet counts as
// the longest the decoder takes (8,192 pixels), so what is handed on never
// asks it for more than the frame's pixels and one code.
qsizetype NeededLzw(const QByteArray& data, int minimumWidth, qint64 pixels)
{
    constexpr int kTable = 4096;   // codes the decoder's table holds
    constexpr int kLongest = 8192; // pixels of one code the decoder takes
    const int clear = 1 << minimumWidth;
    int width = minimumWidth + 1;
    int next = clear + 2;
    int limit = 2 * clear;
    std::vector<int> length(std::max(2 * clear, kTable), 1); // of each code the table holds, in pixels
    const auto lengthOf = [&](int code) { return code < next ? length[code] : kLongest; };
    bool first = true;
    int previous = 0;
    qint64 done = 0;
    quint32 bits = 0;
    int count = 0;
    for (qsizetype at = 0; at < data.size(); ++at) {
        bits |= quint32(At(data, at)) << count;
        for (count += 8; count >= width; count -= width, bits >>= width) {
            const int code = int(bits & ((1u << width) - 1));
            if (code == clear) {
                width = minimumWidth + 1;
                next = clear + 2;
                limit = 2 * clear;
                first = true;
                continue;
            }
            if (code == clear + 1)
                return at + 1;
            if (first) {
                done += 1;
                first = false;
            } else {
                done += code < next ? length[code] : lengthOf(previous) + 1;
                if (next < kTable) {
                    length[next] = std::min(lengthOf(previous) + 1, kLongest);
                    if (++next >= limit && limit < kTable) {
                        limit *= 2;
                        ++width;
                    }
                }
            }
            previous = code;
            if (done >= pixels)
                return at + 1;
        }
    }
    return data.size();
}

TPictureBytes Gif(const QByteArray& in)
{
    if (in.size() < 13)
        return Fault("gif", L("已损坏：文件不完整"));
    qsizetype at = 13 + ColourTableSize(At(in, 10));
    QByteArray out = in.left(at);
    QByteArray control; // the first frame's transparency and disposal
    while (at + 1 < in.size() && At(in, at) == 0x21) {
        const qsizetype end = SubBlocks(in, at + 2);
        if (At(in, at + 1) == 0xf9 && end - at == 8)
            control = in.mid(at, 8);
        at = end;
    }
    if (at + 11 > in.size() || At(in, at) != 0x2c)
        return Fault("gif", L("已损坏：它不含图像"));
    const qsizetype frame = 10 + ColourTableSize(At(in, at + 9)) + 1; // the code size after the colours
    if (at + frame > in.size())
        return Fault("gif", L("已损坏：文件不完整"));
    const int codeWidth = At(in, at + frame - 1);
    if (codeWidth > 12) // as the decoder has it
        return Fault("gif", L("已损坏：它的编码宽度无效"));
    out.append(control);
    out.append(in.constData() + at, frame);
    QByteArray data;
    data.reserve(in.size() - at);
    SubBlocks(in, at + frame, &data);
    data.truncate(NeededLzw(data, codeWidth, qint64(Le16(in, at + 5)) * Le16(in, at + 7)));
    AppendSubBlocks(out, data);
    out.append(';');
    const QSize screen(Le16(in, 6), Le16(in, 8));
    const QSize frameEnd(Le16(in, at + 1) + Le16(in, at + 5), Le16(in, at + 3) + Le16(in, at + 7));
    return {"gif", out, {}, screen.expandedTo(frameEnd)};
}

} // namespace

TPictureBytes PictureForDecoder(const QByteArray& bytes, const TPictureStructureBounds& bounds)
{
    if (bytes.startsWith(kPngSignature))
        return Png(bytes, bounds);
    if (bytes.startsWith("\xff\xd8\xff"))
        return Jpeg(bytes, bounds);
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return Gif(bytes);
    if (bytes.startsWith("BM"))
        return {"bmp", bytes, {}};
    return Fault({}, L("不是本系统能显示的图片（可用 PNG、JPEG、GIF、BMP）"));
}
