#include "PictureStructure.h"
#include <QByteArrayList>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <vector>
#include <zlib.h>

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

TPictureBytes Fault(const QByteArray& format, const QString& why) { return {format, {}, why}; }

uchar At(const QByteArray& bytes, qsizetype i) { return uchar(bytes[i]); }
quint32 Be32(const QByteArray& bytes, qsizetype i) { return qFromBigEndian<quint32>(bytes.constData() + i); }
quint16 Be16(const QByteArray& bytes, qsizetype i) { return qFromBigEndian<quint16>(bytes.constData() + i); }
quint16 Le16(const QByteArray& bytes, qsizetype i) { return qFromLittleEndian<quint16>(bytes.constData() + i); }
quint32 Le32(const QByteArray& bytes, qsizetype i) { return qFromLittleEndian<quint32>(bytes.constData() + i); }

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

QString BrokenChunk(const QByteArray& type) { return L("已损坏：它的 %1 数据块校验不符").arg(QString::fromLatin1(type)); }

// What a PNG's header says of its pixels.
struct TPngHeader {
    quint32 width = 0;
    quint32 height = 0;
    int colourType = 0;
    int depth = 0;
    int bitsPerPixel = 0;
    bool interlaced = false;
    qint64 Pixels() const { return qint64(width) * height; }
};

// How the pixels are to be taken: each of fixed, small size. But for the
// colour a picture of 16-bit red, green and blue takes as transparent: with
// it Qt's decoder takes the pixels as if they had an alpha and leaves a
// quarter of each row unwritten, whatever memory held shown there; without
// it the picture shows whole, that colour as it is.
bool KeptAncillary(const QByteArray& type, const TPngHeader& header)
{
    static const QByteArrayList kept{"tRNS", "gAMA", "cHRM", "sRGB", "sBIT", "bKGD", "pHYs"};
    return kept.contains(type) && !(type == "tRNS" && header.colourType == 2 && header.depth == 16);
}

int PngChannels(int colourType, int depth)
{
    const auto depthOf = [depth](std::initializer_list<int> allowed) { return std::find(allowed.begin(), allowed.end(), depth) != allowed.end(); };
    switch (colourType) {
    case 0: return depthOf({1, 2, 4, 8, 16}) ? 1 : 0; // grey
    case 2: return depthOf({8, 16}) ? 3 : 0;          // red, green, blue
    case 3: return depthOf({1, 2, 4, 8}) ? 1 : 0;     // a palette's indexes
    case 4: return depthOf({8, 16}) ? 2 : 0;          // grey and alpha
    case 6: return depthOf({8, 16}) ? 4 : 0;          // red, green, blue and alpha
    default: return 0;
    }
}

// The header of the IHDR chunk at `chunk`; none when no decoder takes it.
std::optional<TPngHeader> PngHeader(const QByteArray& in, qsizetype chunk)
{
    TPngHeader header{Be32(in, chunk + 8), Be32(in, chunk + 12), At(in, chunk + 17), At(in, chunk + 16), 0, At(in, chunk + 20) == 1};
    header.bitsPerPixel = PngChannels(header.colourType, header.depth) * header.depth;
    if (header.width == 0 || header.height == 0 || header.width > 0x7fffffffu || header.height > 0x7fffffffu
        || header.bitsPerPixel == 0 || At(in, chunk + 20) > 1)
        return std::nullopt;
    return header;
}

// How many bytes the rows take inflated, each a filter byte and its pixels,
// Adam7's seven passes one after the other when interlaced. Within a
// picture's pixel bound no sum here comes near overflowing.
qint64 PngRowsBytes(const TPngHeader& header)
{
    struct TPass {
        int x, y, dx, dy;
    };
    static const TPass kAdam7[]{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    static const TPass kWhole[]{{0, 0, 1, 1}};
    qint64 bytes = 0;
    for (const TPass& pass : header.interlaced ? std::span<const TPass>(kAdam7) : std::span<const TPass>(kWhole)) {
        const qint64 width = (qint64(header.width) - pass.x + pass.dx - 1) / pass.dx;
        const qint64 height = (qint64(header.height) - pass.y + pass.dy - 1) / pass.dy;
        if (width > 0 && height > 0)
            bytes += height * (1 + (width * header.bitsPerPixel + 7) / 8);
    }
    return bytes;
}

// What the most deflate's own kinds of block write for `rows` bytes weighs
// (each block pngBlockWeight more than its bytes, one of codes of its own
// pngCodeTablesWeight more again): stored blocks take 5 bytes per 65,535;
// one block of the fixed codes at most 9 bits a byte and 10 bits of its
// header and end, and one of codes of its own no more, or an encoder would
// have written the fixed codes; besides, zlib's header and check, and an
// empty last block, which zlib writes to end a stream after a flush. An
// honest encoder writes no more: it picks the smallest of its kinds of
// block, or better, and each block for thousands of codes.
qint64 DeflatedMost(qint64 rows, const TPictureStructureBounds& bounds)
{
    constexpr qint64 kZlib = 2 + 4;
    const qint64 emptyLast = 2 + bounds.pngBlockWeight;
    const qint64 storedBlocks = std::max<qint64>(1, (rows + 65534) / 65535);
    const qint64 stored = rows + storedBlocks * (5 + bounds.pngBlockWeight);
    const qint64 coded = (9 * rows + 10 + 7) / 8 + bounds.pngBlockWeight + bounds.pngCodeTablesWeight;
    return kZlib + std::max(stored, coded) + emptyLast;
}

// Whether the deflate block that starts where inflate stopped at a block's
// boundary carries Huffman codes of its own: its header's three bits are
// the unused high bits of the last byte inflate took, and the next byte's.
bool CodesOfItsOwnNext(const z_stream& z, const Bytef* end)
{
    const int unused = z.data_type & 7;
    quint32 bits = unused > 0 ? quint32(z.next_in[-1]) >> (8 - unused) : 0;
    if (unused < 3 && z.next_in < end)
        bits |= quint32(*z.next_in) << unused;
    return (bits >> 1 & 3) == 2;
}

// How much of the image data, a zlib stream, a decoder is handed: up to the
// stream's end once it has given the rows their bytes. libpng goes on
// inflating until the stream ends, a kilobyte at a time, however much it
// reads for nothing: a stream of megabytes of deflated zeros past a few rows
// took it a minute, and one of millions of empty blocks, each building its
// codes' tables for nothing, seconds. So the data is inflated here first,
// into a scratch buffer, and refused once it inflates past its rows by more
// than one bound, or weighs past the most deflate writes for its rows by
// more than another: a block weighs more than its bytes, and one of codes
// of its own far more, as they cost inflate more. Data that ends short, or
// breaks, within both is handed on as it is: the decoder stops where it
// would have.
std::optional<qsizetype> PngDataTaken(const QByteArray& data, qint64 rowsBytes, const TPictureStructureBounds& bounds)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return data.size();
    const Bytef* const begin = reinterpret_cast<const Bytef*>(data.constData());
    const Bytef* const end = begin + data.size();
    z.next_in = const_cast<Bytef*>(begin);
    // Stopping at each block's boundary, where the next block's kind shows.
    std::vector<Bytef> scratch(1 << 16);
    const qint64 mostInflated = rowsBytes + bounds.pngDataPastRows;
    const qint64 mostWeight = DeflatedMost(rowsBytes, bounds) + bounds.pngDataPastDeflated;
    std::optional<qsizetype> taken = data.size();
    for (qint64 inflated = 0, weight = 0;;) {
        // Never handed more than the weight left: what inflate reads, it reads through.
        z.avail_in = uInt(std::min<qint64>(end - z.next_in, mostWeight + 1 - weight - qint64(z.total_in)));
        z.next_out = scratch.data();
        z.avail_out = uInt(std::min<qint64>(qint64(scratch.size()), mostInflated + 1 - inflated));
        const int status = inflate(&z, Z_BLOCK);
        inflated += qint64(z.next_out - scratch.data());
        if (status == Z_OK && (z.data_type & 128) && !(z.data_type & 64))
            weight += bounds.pngBlockWeight + (CodesOfItsOwnNext(z, end) ? bounds.pngCodeTablesWeight : 0);
        if (inflated > mostInflated || weight + qint64(z.total_in) > mostWeight) {
            taken = std::nullopt;
            break;
        }
        if (status == Z_STREAM_END) {
            taken = qsizetype(z.total_in);
            break;
        }
        if (status != Z_OK)
            break; // cut short or broken
    }
    inflateEnd(&z);
    return taken;
}

TPictureBytes Png(const QByteArray& in, qint64 mostPixels, const TPictureStructureBounds& bounds)
{
    QByteArray out = kPngSignature;
    QByteArray data; // of every IDAT, in order
    data.reserve(in.size());
    QSet<QByteArray> seen;
    std::optional<TPngHeader> header;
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
            if (type != "IHDR" || length != 13 || !sound() || !(header = PngHeader(in, chunk)))
                return Fault("png", L("已损坏：它没有有效的文件头"));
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
        } else if ((type == "PLTE" || KeptAncillary(type, *header)) && !seen.contains(type) && sound()) {
            seen.insert(type);
            out.append(in.constData() + chunk, 12 + qsizetype(length));
        }
    }
    if (!header)
        return Fault("png", L("已损坏：它没有有效的文件头"));
    if (header->Pixels() > mostPixels) {
        data.clear(); // refused by the pixels its header gives: none of its data is inflated
    } else if (const std::optional<qsizetype> taken = PngDataTaken(data, PngRowsBytes(*header), bounds)) {
        data.truncate(*taken);
    } else {
        return Fault("png", L("的图像数据超出了它的 %1×%2 像素所需").arg(header->width).arg(header->height));
    }
    // In parts: one chunk per few kilobytes costs the decoder a call each, and
    // one chunk larger than the pixels need is refused by it.
    // At least one, if empty: a decoder reads the header only up to the image data.
    qsizetype at = 0;
    do {
        AppendChunk(out, "IDAT", data.constData() + at, std::min<qsizetype>(bounds.pngDataPart, data.size() - at));
        at += bounds.pngDataPart;
    } while (at < data.size());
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

bool Frame(uchar marker) { return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc; }

// Which scans take the picture a step further, and how much work they ask.
// Each coefficient of a component is first taken by one scan, then refined
// one bit at a time, each refinement starting at the bit the last one left
// it at; a sequential picture takes each component once, whole. A scan that
// does it again (a refinement already made, a component taken twice) is no
// part of the picture, yet libjpeg only warns of it and decodes it again, a
// pass over every block, for a few bytes of file each. A scan's work is a
// step for each coefficient of its band in each block of its components,
// and more for its visit of each of those blocks whatever its band (libjpeg
// decodes every block of a scan's components, if only its end of band, so
// many narrow scans cost more than their bands say); an arithmetic-coded
// scan takes them for next to no bytes. The steps of the scans handed on,
// counted in passes over all the picture's coefficients, are what a JPEG's
// decoding costs besides its bytes.
class TScans {
public:
    explicit TScans(int blockVisit) : blockVisit(blockVisit) {}
    void Frame(const QByteArray& frame)
    {
        if (frame.size() < 10 || !components.empty())
            return; // a second frame the decoder refuses
        progressive = (At(frame, 1) & 0x03) == 0x02;
        const qint64 height = Be16(frame, 5);
        const qint64 width = Be16(frame, 7);
        const int count = At(frame, 9);
        if (frame.size() < 10 + 3 * qsizetype(count))
            return;
        int widest = 1;
        int tallest = 1;
        for (int c = 0; c < count; ++c) {
            widest = std::max(widest, At(frame, 11 + 3 * c) >> 4);
            tallest = std::max(tallest, At(frame, 11 + 3 * c) & 0x0f);
        }
        for (int c = 0; c < count; ++c) {
            const int across = At(frame, 11 + 3 * c) >> 4;
            const int down = At(frame, 11 + 3 * c) & 0x0f;
            const qint64 blocks = Blocks(width * across, widest) * Blocks(height * down, tallest);
            components[At(frame, 10 + 3 * c)].blocks = blocks;
            coefficients += 64 * blocks;
        }
    }
    bool Step(const QByteArray& scan)
    {
        if (scan.size() < 5)
            return true; // the decoder says what is wrong with it
        const int count = At(scan, 4);
        const qsizetype band = 5 + 2 * qsizetype(count);
        if (scan.size() < band + 3)
            return true;
        const int from = progressive ? At(scan, band) : 0;
        const int to = progressive ? At(scan, band + 1) : 63;
        const int high = progressive ? At(scan, band + 2) >> 4 : 0;
        const int low = progressive ? At(scan, band + 2) & 0x0f : 0;
        if (from > to || to > 63)
            return true;
        const auto each = [&](const std::function<bool(TComponent&, qint8&)>& coefficient) {
            for (int c = 0; c < count; ++c) {
                TComponent& component = components[At(scan, 5 + 2 * c)];
                for (int k = from; k <= to; ++k)
                    if (!coefficient(component, component.bits[k]))
                        return false;
            }
            return true;
        };
        if (!each([&](TComponent&, qint8& bit) { return bit < 0 ? high == 0 : high > 0 && high == bit; }))
            return false;
        each([&](TComponent& component, qint8& bit) {
            bit = qint8(low);
            steps += component.blocks;
            return true;
        });
        for (int c = 0; c < count; ++c)
            steps += components[At(scan, 5 + 2 * c)].blocks * blockVisit;
        return true;
    }
    // Passes over all the coefficients the scans handed on make; 0 without a frame.
    double Passes() const { return coefficients > 0 ? double(steps) / double(coefficients) : 0; }

private:
    static qint64 Blocks(qint64 sampled, int most) { return most > 0 ? (sampled + 8 * most - 1) / (8 * most) : 0; }
    struct TComponent {
        qint64 blocks = 0;
        std::array<qint8, 64> bits = [] {
            std::array<qint8, 64> none{};
            none.fill(-1);
            return none;
        }(); // the bit each coefficient was left at; -1 before it is taken
    };
    const int blockVisit; // steps a scan's visit of a block weighs besides its band's
    bool progressive = false;
    std::map<int, TComponent> components; // by their ids
    qint64 coefficients = 0;
    qint64 steps = 0;
};

TPictureBytes Jpeg(const QByteArray& in, const TPictureStructureBounds& bounds)
{
    QByteArray out("\xff\xd8", 2);
    out.reserve(in.size() + 2);
    int scans = 0;
    int segments = 0;
    bool jfif = false;
    bool adobe = false;
    TScans steps(bounds.jpegBlockVisitSteps);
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
            if (++scans <= bounds.mostJpegScans && steps.Step(segment))
                out.append(in.constData() + start, at - start);
        } else if (!Metadata(marker) || ColourCoding(marker, segment, jfif, adobe)) {
            if (++segments > bounds.mostJpegSegments)
                return Fault("jpeg", L("含有的数据段超过了 JPEG 图片的上限 %1 个").arg(bounds.mostJpegSegments));
            if (Frame(marker))
                steps.Frame(segment);
            out.append(segment);
        }
    }
    if (scans > bounds.mostJpegScans)
        return Fault("jpeg", L("含有 %1 遍扫描，超过了 JPEG 图片的上限 %2 遍").arg(scans).arg(bounds.mostJpegScans));
    if (steps.Passes() > bounds.mostJpegPasses)
        return Fault("jpeg", L("的扫描解码起来相当于把它的系数解码 %1 遍，超过了 JPEG 图片的上限 %2 遍")
                                 .arg(QString::number(steps.Passes(), 'f', 1), QString::number(bounds.mostJpegPasses)));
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
        count += 8;
        while (count >= width) {
            // Taken at the width it was written in, before the code widens the next.
            const int code = int(bits & ((1u << width) - 1));
            bits >>= width;
            count -= width;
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

// --- BMP ---------------------------------------------------------------------

// A BMP stored top-down gives its height as negative, and Qt answers it so:
// the decoder draws it on its height's size.
TPictureBytes Bmp(const QByteArray& in)
{
    TPictureBytes picture{"bmp", in, {}};
    constexpr qsizetype kInfo = 14; // the file header's size
    if (in.size() >= kInfo + 12 && Le32(in, kInfo) >= 16) {
        const qint64 height = qint32(Le32(in, kInfo + 8));
        if (height < 0)
            picture.canvas = QSize(qint32(Le32(in, kInfo + 4)), int(std::min<qint64>(-height, INT_MAX)));
    }
    return picture;
}

} // namespace

TPictureBytes PictureForDecoder(const QByteArray& bytes, qint64 mostPixels, const TPictureStructureBounds& bounds)
{
    if (bytes.startsWith(kPngSignature))
        return Png(bytes, mostPixels, bounds);
    if (bytes.startsWith("\xff\xd8\xff"))
        return Jpeg(bytes, bounds);
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return Gif(bytes);
    if (bytes.startsWith("BM"))
        return Bmp(bytes);
    return Fault({}, L("不是本系统能显示的图片（可用 PNG、JPEG、GIF、BMP）"));
}
