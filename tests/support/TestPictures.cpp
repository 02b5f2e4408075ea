#include "TestPictures.h"
#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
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

// Deflates what it is given a piece at a time, so that a picture's rows are
// never held whole.
class TDeflate {
public:
    explicit TDeflate(int level) { deflateInit(&z, level); }
    ~TDeflate() { deflateEnd(&z); }
    TDeflate(const TDeflate&) = delete;
    TDeflate& operator=(const TDeflate&) = delete;
    // The piece, flushed as asked (after a full flush nothing that follows
    // refers to what came before).
    void Add(const QByteArray& piece, int flush = Z_NO_FLUSH) { Run(piece.constData(), piece.size(), flush); }
    // What was written since the last time.
    QByteArray Take() { return std::exchange(out, QByteArray()); }
    QByteArray Finish()
    {
        Run(nullptr, 0, Z_FINISH);
        return Take();
    }

private:
    void Run(const char* data, qsizetype size, int flush)
    {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        z.avail_in = uInt(size);
        char buffer[1 << 16];
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, flush);
            out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
        } while (z.avail_out == 0);
    }
    z_stream z{};
    QByteArray out;
};

// Deflate's blocks written bit by bit as the simplest encoders write them
// (bits from the lowest, a Huffman code from its highest), in a zlib stream:
// its header, the blocks, and once ended the check of all they hold.
class TDeflateBits {
public:
    // Stored blocks of the bytes, each of at most 65,535.
    void Stored(const QByteArray& bytes)
    {
        for (qsizetype at = 0; at < bytes.size(); at += 65535)
            StoredBlock(bytes.mid(at, 65535));
        Holds(bytes);
    }
    // One block of the fixed codes, each byte its literal's code (9 bits
    // from 144 up): the most deflate writes but for stored blocks.
    void FixedLiterals(const QByteArray& bytes)
    {
        Header(1);
        for (const char byte : bytes)
            if (uchar(byte) < 144)
                Code(0x30 + uchar(byte), 8);
            else
                Code(0x190 + uchar(byte) - 144, 9);
        Code(0, 7); // the end of the block
        Holds(bytes);
    }
    // The bytes as zlib deflates them, going on from a byte's start (after
    // an empty stored block, where the last block ends within a byte).
    void Zlib(const QByteArray& bytes)
    {
        if (filled > 0)
            StoredBlock({});
        z_stream z{};
        deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY); // no header of its own: within ours
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
        z.avail_in = uInt(bytes.size());
        char buffer[1 << 16];
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, Z_SYNC_FLUSH); // ending on a byte's end
            out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
        } while (z.avail_out == 0);
        deflateEnd(&z);
        Holds(bytes);
    }
    // About `bytes` of empty blocks of the kind, the same bits each.
    void Empty(TEmptyBlocks kind, qint64 bytes)
    {
        const std::function<void()> blocks[]{[this] { StoredBlock({}); }, [this] { EmptyFixed(); }, [this] { EmptyOfCodesOfItsOwn(); }};
        const int bits[]{40, 10, 92};
        Repeated(blocks[int(kind)], bytes * 8 / bits[int(kind)]);
    }
    // The stream as it stands, its last bits in a byte of their own: a stream that goes on.
    QByteArray Unended() const { return filled > 0 ? out + char(pending) : out; }
    // The stream ended: an empty last block, and the check.
    QByteArray Ended()
    {
        Header(1, true);
        Code(0, 7);
        QByteArray ended = Unended();
        char sum[4];
        qToBigEndian(quint32(check), sum);
        return ended.append(sum, 4);
    }

private:
    void Put(quint32 value, int count)
    {
        pending |= quint64(value & ((1u << count) - 1)) << filled;
        for (filled += count; filled >= 8; filled -= 8, pending >>= 8)
            out.append(char(pending & 0xff));
    }
    void Code(quint32 code, int length)
    {
        for (int i = length - 1; i >= 0; --i)
            Put(code >> i & 1, 1);
    }
    void Header(int kind, bool last = false)
    {
        Put(last ? 1 : 0, 1);
        Put(quint32(kind), 2);
    }
    void StoredBlock(const QByteArray& bytes)
    {
        Header(0);
        if (filled > 0)
            Put(0, 8 - filled);
        Put(quint32(bytes.size()), 16);
        Put(~quint32(bytes.size()), 16);
        out += bytes;
    }
    void EmptyFixed()
    {
        Header(1);
        Code(0, 7);
    }
    // Codes of its own for the end of the block alone: inflate builds
    // their tables for each such block.
    void EmptyOfCodesOfItsOwn()
    {
        Header(2);
        Put(0, 5);  // 257 literal and length codes
        Put(0, 5);  // 1 distance code
        Put(14, 4); // 18 code length codes, in their order: 16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1
        const std::map<int, int> lengths{{18, 1}, {0, 2}, {1, 2}}; // 18: '0', 0: '10', 1: '11'
        for (const int code : {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1})
            Put(quint32(lengths.count(code) ? lengths.at(code) : 0), 3);
        Code(0, 1); // 138 zero lengths
        Put(138 - 11, 7);
        Code(0, 1); // 118 more
        Put(118 - 11, 7);
        Code(3, 2); // the end of block's, 1 bit
        Code(2, 2); // the distance code's, none
        Code(0, 1); // the end of the block
    }
    // Eight blocks of the same bits take whole bytes from any bit on, and
    // after the first eight the same bytes each time.
    void Repeated(const std::function<void()>& block, qint64 count)
    {
        constexpr int kUnit = 8;
        for (; count > 0 && count % kUnit != 0; --count)
            block();
        if (count >= 2 * kUnit) {
            for (int i = 0; i < kUnit; ++i)
                block();
            const qsizetype from = out.size();
            for (int i = 0; i < kUnit; ++i)
                block();
            out += out.mid(from).repeated(count / kUnit - 2);
            count = 0;
        }
        for (; count > 0; --count)
            block();
    }
    void Holds(const QByteArray& bytes) { check = adler32(check, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())); }
    QByteArray out = QByteArray("\x78\x01", 2);
    quint64 pending = 0;
    int filled = 0;
    uLong check = adler32(0, nullptr, 0);
};

// The rows, each a filter byte and its pixels, deflated a row at a time.
QByteArray DeflatedRows(int width, int height)
{
    QByteArray row(1 + 4 * qsizetype(width), '\0');
    for (int x = 0; x < width; ++x) {
        row[1 + 4 * x] = char(0xff);
        row[4 + 4 * x] = char(0x80);
    }
    TDeflate deflated(Z_DEFAULT_COMPRESSION);
    for (int y = 0; y < height; ++y)
        deflated.Add(row);
    return deflated.Finish();
}

// A PNG of its colour type (red, green, blue and alpha unless told), of
// `depth` bits a sample, with `data` as its image data; a palette of as many
// greys as the depth tells, when it has one.
QByteArray PngOverData(int width, int height, const QByteArray& data, int depth = 8, bool interlaced = false, int colourType = 6)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header(13, '\0');
    qToBigEndian(quint32(width), header.data());
    qToBigEndian(quint32(height), header.data() + 4);
    header[8] = char(depth);
    header[9] = char(colourType);
    header[12] = interlaced ? 1 : 0; // Adam7
    AppendChunk(png, "IHDR", header);
    if (colourType == 3) {
        QByteArray palette;
        for (int i = 0; i < 1 << depth; ++i)
            palette.append(3, char(i * 255 / ((1 << depth) - 1)));
        AppendChunk(png, "PLTE", palette);
    }
    AppendChunk(png, "IDAT", data);
    AppendChunk(png, "IEND", {});
    return png;
}

} // namespace

QByteArray OneColourPng(int width, int height)
{
    static QHash<quint64, QByteArray> made;
    const quint64 key = quint64(width) << 32 | quint32(height);
    if (const auto it = made.constFind(key); it != made.constEnd())
        return *it;
    const QByteArray png = PngOverData(width, height, DeflatedRows(width, height));
    made.insert(key, png);
    return png;
}

namespace {

QByteArray Deflated(const QByteArray& bytes)
{
    uLongf size = compressBound(uLong(bytes.size()));
    QByteArray out(qsizetype(size), '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.constData()),
              uLong(bytes.size()), 9);
    out.resize(qsizetype(size));
    return out;
}

QByteArray Encoded(const QImage& image, const char* format, bool progressive = false, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// A PNG of one red pixel with the chunks after its header.
QByteArray OnePixelPngWith(const std::function<void(QByteArray&)>& chunks)
{
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(Qt::red);
    const QByteArray png = Encoded(pixel, "png");
    constexpr int kHeaderEnd = 8 + 25;
    QByteArray out = png.left(kHeaderEnd);
    chunks(out);
    return out + png.mid(kHeaderEnd);
}

// `count` chunks of text (zTXt, or iTXt compressed), each inflating to almost 8 MB.
QByteArray TextChunksPng(int count, const char* type)
{
    static const QByteArray text = Deflated(QByteArray(8'000'000 - 100, 'a'));
    const bool international = QByteArray(type) == "iTXt";
    const QByteArray head = international ? QByteArray("Comment\0\1\0\0\0", 12) : QByteArray("Comment\0\0", 9);
    return OnePixelPngWith([&](QByteArray& png) {
        for (int i = 0; i < count; ++i)
            AppendChunk(png, type, head + text);
    });
}

// A colour profile of almost 8 MB, well formed enough to be inflated whole.
QByteArray LargeProfilePng()
{
    QByteArray profile(8'000'000 - 100, '\0');
    qToBigEndian(quint32(profile.size()), profile.data());
    profile.replace(8, 4, QByteArray("\x02\x10\x00\x00", 4));
    profile.replace(12, 12, "mntrRGB XYZ ");
    profile.replace(36, 4, "acsp");
    return OnePixelPngWith([&](QByteArray& png) { AppendChunk(png, "iCCP", QByteArray("icc\0\0", 5) + Deflated(profile)); });
}

QByteArray Noise(qsizetype size)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator random(7);
    random.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

QImage PhotoLike()
{
    QImage image(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / 320, y * 255 / 240, (x * y) % 256));
    return image;
}

void AppendLittle16(QByteArray& bytes, int value)
{
    bytes.append(char(value & 0xff));
    bytes.append(char(value >> 8 & 0xff));
}

// LZW codes as a GIF holds them, each as wide as the decoder's table then
// asks: 9 bits after a clear, a bit wider at each doubling of the table, at
// most 12 (a full table grows no more).
class TLzwCodes {
public:
    void Clear()
    {
        Put(kClear);
        next = kClear + 2;
        width = 9;
        first = true;
    }
    void Code(int code)
    {
        Put(code);
        if (!std::exchange(first, false) && next < kTable && ++next == 1 << width && width < 12)
            ++width;
    }
    qsizetype Size() const { return out.size(); }
    QByteArray End()
    {
        Put(kClear + 1);
        if (count > 0)
            out.append(char(bits & 0xff));
        return out;
    }

private:
    static constexpr int kClear = 256;
    static constexpr int kTable = 4096;
    void Put(int code)
    {
        bits |= quint32(code) << count;
        for (count += width; count >= 8; count -= 8, bits >>= 8)
            out.append(char(bits & 0xff));
    }
    QByteArray out;
    quint32 bits = 0;
    int count = 0;
    int next = kClear + 2;
    int width = 9;
    bool first = true;
};

// The colour indexes as LZW codes of 9 bits, each a literal: a clear code
// before every 250, so the codes never grow wider (as the simplest encoders write).
QByteArray LiteralLzw(const QByteArray& indexes)
{
    TLzwCodes lzw;
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        if (i % 250 == 0)
            lzw.Clear();
        lzw.Code(uchar(indexes[i]));
    }
    return lzw.End();
}

// LZW codes of colour 0 that each stand for one pixel more than the last,
// from 2 to 3,839 pixels as the table fills, then the longest again and
// again until they take `bytes`: a decoder writes each code's every pixel.
QByteArray LongCodesLzw(qsizetype bytes)
{
    TLzwCodes lzw;
    lzw.Clear();
    lzw.Code(0);
    int code = 258;
    for (; code < 4096; ++code)
        lzw.Code(code);
    while (lzw.Size() < bytes)
        lzw.Code(code - 1);
    return lzw.End();
}

QByteArray GifFrame(int width, int height, const QByteArray& codes)
{
    QByteArray frame("\x21\xf9\x04\x00\x00\x00\x00\x00\x2c\x00\x00\x00\x00", 13);
    AppendLittle16(frame, width);
    AppendLittle16(frame, height);
    frame.append('\0');
    frame.append(char(8));
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const qsizetype size = std::min<qsizetype>(255, codes.size() - at);
        frame.append(char(size));
        frame.append(codes.constData() + at, size);
    }
    frame.append('\0');
    return frame;
}

QByteArray GifHead(int width, int height, const QList<QRgb>& colours)
{
    QByteArray gif("GIF89a");
    AppendLittle16(gif, width);
    AppendLittle16(gif, height);
    gif.append(char(0xf7));
    gif.append(2, '\0');
    for (int i = 0; i < 256; ++i) {
        const QRgb c = colours.value(i);
        gif.append(char(qRed(c)));
        gif.append(char(qGreen(c)));
        gif.append(char(qBlue(c)));
    }
    return gif;
}

// LZW as GIF encoders write it: the longest string the table holds, a new
// entry for each code, each code as wide as the decoder's table then asks
// (the decoder's table a code behind the encoder's), up to 12 bits. Once
// the table is full most encoders write a clear code; others go on with the
// full table.
QByteArray EncodedLzw(const QByteArray& indexes, int minimumWidth, bool clearWhenFull)
{
    constexpr int kTable = 4096;
    const int clear = 1 << minimumWidth;
    std::vector<int> entries(kTable << 8, -1); // (prefix, next index) → its code
    int next = clear + 2;
    int width = minimumWidth + 1;
    QByteArray out;
    quint32 bits = 0;
    int count = 0;
    const auto put = [&](int code) {
        bits |= quint32(code) << count;
        for (count += width; count >= 8; count -= 8, bits >>= 8)
            out.append(char(bits & 0xff));
    };
    const auto grow = [&] {
        if (++next > 1 << width && width < 12)
            ++width;
    };
    put(clear);
    int prefix = uchar(indexes[0]);
    for (qsizetype i = 1; i < indexes.size(); ++i) {
        const int index = uchar(indexes[i]);
        if (const int code = entries[prefix << 8 | index]; code >= 0) {
            prefix = code;
            continue;
        }
        put(prefix);
        if (next < kTable) {
            entries[prefix << 8 | index] = next;
            grow();
        } else if (clearWhenFull) {
            put(clear);
            std::fill(entries.begin(), entries.end(), -1);
            next = clear + 2;
            width = minimumWidth + 1;
        }
        prefix = index;
    }
    put(prefix);
    if (next < kTable)
        grow(); // the decoder adds its entry for the last code before it reads the end
    put(clear + 1);
    if (count > 0)
        out.append(char(bits & 0xff));
    return out;
}

// A picture's rows in the order an interlaced GIF holds them: every eighth
// from the first, every eighth from the fifth, every fourth from the third,
// every second from the second.
QByteArray InterlacedRows(const QByteArray& indexes, int width, int height)
{
    QByteArray rows;
    for (const auto& [first, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
        for (int y = first; y < height; y += step)
            rows.append(indexes.mid(qsizetype(y) * width, width));
    return rows;
}

QByteArray ColourTable(const QList<QRgb>& colours, int size)
{
    QByteArray table;
    for (int i = 0; i < size; ++i) {
        const QRgb c = colours.value(i);
        table.append(char(qRed(c)));
        table.append(char(qGreen(c)));
        table.append(char(qBlue(c)));
    }
    return table;
}

// The colour table's size in a GIF's flags: 2^(n + 1) colours.
int TableBits(qsizetype colours) { return std::max(1, int(std::bit_width(quint64(std::max<qsizetype>(colours, 2) - 1)))) - 1; }

struct TGifFrame {
    QImage image; // of 8-bit indexes into its own colour table
    QPoint at;
    bool interlaced = false;
};

struct TGifOptions {
    bool gif87 = false;
    bool clearWhenFull = true;
};

// A GIF as encoders write it: a global colour table, then each frame with a
// colour table of its own (but the first, which takes the global one), its
// LZW codes growing as its table does, in sub-blocks of 255 bytes.
QByteArray GifOf(const QSize& screen, const std::vector<TGifFrame>& frames, const TGifOptions& options = {})
{
    QByteArray gif(options.gif87 ? "GIF87a" : "GIF89a");
    AppendLittle16(gif, screen.width());
    AppendLittle16(gif, screen.height());
    const QList<QRgb> global = frames.front().image.colorTable();
    const int globalBits = TableBits(global.size());
    gif.append(char(0xf0 | globalBits));
    gif.append(2, '\0'); // background colour 0, square pixels
    gif.append(ColourTable(global, 2 << globalBits));
    if (!options.gif87 && frames.size() > 1)
        gif.append(QByteArray("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19)); // loop for ever
    for (const TGifFrame& frame : frames) {
        const QImage& image = frame.image;
        if (!options.gif87)
            gif.append(QByteArray("\x21\xf9\x04\x04\x0a\x00\x00\x00", 8)); // shown 0.1 s, then left
        gif.append(',');
        AppendLittle16(gif, frame.at.x());
        AppendLittle16(gif, frame.at.y());
        AppendLittle16(gif, image.width());
        AppendLittle16(gif, image.height());
        const bool own = &frame != &frames.front();
        const int bits = TableBits(image.colorCount());
        gif.append(char((own ? 0x80 | bits : 0) | (frame.interlaced ? 0x40 : 0)));
        if (own)
            gif.append(ColourTable(image.colorTable(), 2 << bits));
        const int minimumWidth = std::max(2, (own ? bits : globalBits) + 1);
        gif.append(char(minimumWidth));
        QByteArray indexes;
        for (int y = 0; y < image.height(); ++y)
            indexes.append(reinterpret_cast<const char*>(image.constScanLine(y)), image.width());
        if (frame.interlaced)
            indexes = InterlacedRows(indexes, image.width(), image.height());
        const QByteArray codes = EncodedLzw(indexes, minimumWidth, options.clearWhenFull);
        for (qsizetype at = 0; at < codes.size(); at += 255) {
            const qsizetype size = std::min<qsizetype>(255, codes.size() - at);
            gif.append(char(size));
            gif.append(codes.constData() + at, size);
        }
        gif.append('\0');
    }
    return gif + ';';
}

// In at most `colours` colours, dithered as Qt reduces a picture to 256.
QImage Indexed(const QImage& image, int colours)
{
    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8);
    if (indexed.colorCount() <= colours)
        return indexed;
    QList<QRgb> table = indexed.colorTable();
    table.resize(colours);
    return image.convertToFormat(QImage::Format_Indexed8, table);
}

// A photo-like picture as GIF encoders write it: codes growing to 12 bits,
// the table filling again and again.
QByteArray PhotoLikeGif(const TGifOptions& options, bool interlaced = false, int colours = 256)
{
    const QImage indexed = Indexed(PhotoLike(), colours);
    return GifOf(indexed.size(), {{indexed, {}, interlaced}}, options);
}

// Three frames, each of a palette of its own, the first a part of the
// screen away from its corner: a decoder shows the first on the screen's
// background.
QByteArray FramesOfTheirOwnGif()
{
    const QImage photo = PhotoLike();
    std::vector<TGifFrame> frames;
    frames.push_back({Indexed(photo.copy(0, 0, 240, 180), 256), QPoint(40, 30)});
    frames.push_back({Indexed(photo.copy(80, 60, 240, 180).mirrored(true, false), 64), QPoint(0, 0)});
    frames.push_back({Indexed(photo.copy(0, 0, 320, 240).rgbSwapped(), 128), QPoint(0, 0), true});
    return GifOf(photo.size(), frames);
}

// A BMP as some programs write it, its rows from the top down, which the
// header says by a negative height.
QByteArray TopDownBmp(const QImage& image)
{
    QByteArray bmp = Encoded(image.convertToFormat(QImage::Format_RGB888), "bmp");
    const qsizetype pixelsAt = qFromLittleEndian<quint32>(bmp.constData() + 10);
    const qsizetype row = (qsizetype(image.width()) * 3 + 3) / 4 * 4;
    QByteArray rows;
    for (int y = image.height() - 1; y >= 0; --y)
        rows.append(bmp.mid(pixelsAt + y * row, row));
    bmp.replace(pixelsAt, rows.size(), rows);
    qToLittleEndian(qint32(-image.height()), bmp.data() + 22);
    return bmp;
}

QImage NoiseImage(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < side; ++y)
        random.fillRange(reinterpret_cast<quint32*>(image.scanLine(y)), side);
    return image;
}

QList<QRgb> Greys()
{
    QList<QRgb> greys;
    for (int i = 0; i < 256; ++i)
        greys << qRgb(i, i, i);
    return greys;
}

// The lengths of a PNG's rows in bytes as its image data holds them (their
// filter bytes not counted), Adam7's seven passes one after the other when
// interlaced.
std::vector<qsizetype> PngRowLengths(int width, int height, int bitsPerPixel, bool interlaced)
{
    struct TPass {
        int x, y, dx, dy;
    };
    static const std::vector<TPass> kAdam7{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                           {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    static const std::vector<TPass> kWhole{{0, 0, 1, 1}};
    std::vector<qsizetype> rows;
    for (const TPass& pass : interlaced ? kAdam7 : kWhole) {
        const int passWidth = std::max(0, (width - pass.x + pass.dx - 1) / pass.dx);
        const int passHeight = std::max(0, (height - pass.y + pass.dy - 1) / pass.dy);
        if (passWidth > 0)
            rows.insert(rows.end(), passHeight, (qsizetype(passWidth) * bitsPerPixel + 7) / 8);
    }
    return rows;
}

void AppendLittle32(QByteArray& bytes, quint32 value)
{
    AppendLittle16(bytes, int(value & 0xffff));
    AppendLittle16(bytes, int(value >> 16));
}

void AppendBig16(QByteArray& bytes, int value)
{
    bytes.append(char(value >> 8 & 0xff));
    bytes.append(char(value & 0xff));
}

QByteArray JpegSegment(uchar marker, const QByteArray& body)
{
    QByteArray segment("\xff", 1);
    segment.append(char(marker));
    AppendBig16(segment, int(body.size()) + 2);
    return segment + body;
}

// Entropy-coded data as a JPEG holds it: bits from the highest, a zero
// after each 0xff byte, the last byte filled up with ones.
class TJpegBits {
public:
    void Put(quint32 bits, int count)
    {
        for (int i = count - 1; i >= 0; --i)
            Bit(bits >> i & 1);
    }
    QByteArray Done()
    {
        while (filled > 0)
            Bit(1);
        return out;
    }

private:
    void Bit(quint32 bit)
    {
        byte = byte << 1 | bit;
        if (++filled < 8)
            return;
        out.append(char(byte));
        if (byte == 0xff)
            out.append('\0');
        byte = 0;
        filled = 0;
    }
    QByteArray out;
    quint32 byte = 0;
    int filled = 0;
};

// A zero bit for each block: a DC of no difference in a first scan, a
// refinement that changes nothing after it.
QByteArray ZeroBits(qsizetype blocks)
{
    TJpegBits bits;
    for (qsizetype i = 0; i < blocks; ++i)
        bits.Put(0, 1);
    return bits.Done();
}

// Runs of blocks with nothing (more) in their band: at most 32,767 blocks
// each, EOBr's code (r in 4 bits) and r bits of the run past 2^r.
QByteArray EndOfBandRuns(qsizetype blocks)
{
    TJpegBits bits;
    for (qsizetype left = blocks; left > 0;) {
        const qsizetype run = std::min<qsizetype>(left, 32767);
        const int r = std::bit_width(quint64(run)) - 1;
        bits.Put(quint32(r), 4);
        bits.Put(quint32(run - (qsizetype(1) << r)), r);
        left -= run;
    }
    return bits.Done();
}

// The two Huffman tables of a JPEG of no differences: the DC's one symbol
// (no difference) in one bit, the AC's end-of-band runs EOB0 to EOB14 in four.
QByteArray NoDifferenceTables()
{
    QByteArray dc(1, '\0');
    dc.append('\1');
    dc.append(15, '\0');
    dc.append('\0');
    QByteArray ac(1, '\x10');
    ac.append(3, '\0');
    ac.append(char(15));
    ac.append(12, '\0');
    for (int r = 0; r < 15; ++r)
        ac.append(char(r << 4));
    return dc + ac;
}

// A scan of the components, of coefficients from..to, refining bit `high`
// to `low` (a first scan when high is 0), over the data.
QByteArray JpegScan(const QByteArray& components, int from, int to, int high, int low, const QByteArray& data)
{
    QByteArray head(1, char(components.size()));
    for (const char component : components) {
        head.append(component);
        head.append('\0'); // both tables 0
    }
    head.append(char(from));
    head.append(char(to));
    head.append(char(high << 4 | low));
    return JpegSegment(0xda, head) + data;
}

} // namespace

QByteArray PngPastItsRows(int side, qint64 zerosPast)
{
    QByteArray rows;
    for (int y = 0; y < side; ++y)
        rows += QByteArray(1, '\0') + QByteArray(3 * qsizetype(side), char(y * 255 / side));
    // A full flush leaves nothing of what came before to refer to: a
    // megabyte of zeros deflates the same each time, and the same bytes again
    // are as many zeros more.
    TDeflate deflated(Z_DEFAULT_COMPRESSION);
    deflated.Add(rows, Z_FULL_FLUSH);
    QByteArray data = deflated.Take();
    constexpr qint64 kMegabyte = 1 << 20;
    const QByteArray zeros(kMegabyte, '\0');
    deflated.Add(zeros, Z_FULL_FLUSH);
    const QByteArray megabyte = deflated.Take();
    const auto adler = [](uLong check, const QByteArray& bytes) {
        return adler32(check, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size()));
    };
    uLong check = adler(adler32(0, nullptr, 0), rows);
    const uLong zerosCheck = adler(adler32(0, nullptr, 0), zeros);
    qint64 left = zerosPast;
    for (; left >= kMegabyte; left -= kMegabyte) {
        data += megabyte;
        check = adler32_combine(check, zerosCheck, kMegabyte);
    }
    const QByteArray rest(left, '\0');
    deflated.Add(rest, Z_FULL_FLUSH);
    data += deflated.Finish();
    check = adler(check, rest);
    qToBigEndian(quint32(check), data.data() + data.size() - 4); // what the stream holds, the copies too
    return PngOverData(side, side, data, 8, false, 2);
}

namespace {

QByteArray Deflated(const QByteArray& rows, TRowsDeflated how)
{
    if (how == TRowsDeflated::Zlib) {
        TDeflate deflated(Z_DEFAULT_COMPRESSION);
        deflated.Add(rows);
        return deflated.Finish();
    }
    TDeflateBits bits;
    if (how == TRowsDeflated::Stored)
        bits.Stored(rows);
    else
        bits.FixedLiterals(rows);
    return bits.Ended();
}

} // namespace

QByteArray PngOfEmptyBlocks(int side, TEmptyBlocks kind, TBlocksWhere where, qint64 bytes, int colourType, int depth)
{
    static const QHash<int, int> kChannels{{2, 3}, {6, 4}};
    const qsizetype row = 1 + qsizetype(side) * kChannels.value(colourType) * depth / 8;
    QByteArray rows(row * side, '\0');
    for (int y = 0; y < side; ++y)
        std::fill_n(rows.data() + y * row + 1, row - 1, char(y * 255 / side)); // each row of filter 0
    TDeflateBits bits;
    if (where == TBlocksWhere::BeforeRows)
        bits.Empty(kind, bytes);
    bits.Zlib(rows);
    if (where != TBlocksWhere::BeforeRows)
        bits.Empty(kind, bytes);
    return PngOverData(side, side, where == TBlocksWhere::NeverEnding ? bits.Unended() : bits.Ended(), depth, false, colourType);
}

QByteArray WithLastScanRepeated(const QByteArray& jpeg, int repeats)
{
    const qsizetype last = jpeg.lastIndexOf("\xff\xda"); // never in entropy-coded data, where 0xff is followed by 0
    const QByteArray scan = jpeg.mid(last, jpeg.size() - 2 - last);
    return jpeg.chopped(2) + scan.repeated(repeats) + QByteArray("\xff\xd9", 2);
}

QByteArray RepeatedRefinementJpeg(int side, int repeats)
{
    return WithLastScanRepeated(Encoded(PhotoLike().scaled(side, side), "jpeg", true), repeats);
}

QByteArray ManyScansJpeg(int side, int scans)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QByteArray jpeg = Encoded(image, "jpeg", true);
    // A refinement of the first component's DC, with no data: no table needed.
    const QByteArray scan("\xff\xda\x00\x08\x01\x01\x00\x00\x00\x10", 10);
    return jpeg.chopped(2) + scan.repeated(scans) + QByteArray("\xff\xd9", 2);
}

QByteArray FramesGif(int screenWidth, int screenHeight, int frames)
{
    const QByteArray frame = GifFrame(1, 1, LiteralLzw(QByteArray(1, '\1')));
    return GifHead(screenWidth, screenHeight, {qRgb(255, 255, 255), qRgb(255, 0, 0)}) + frame.repeated(frames) + ';';
}

QByteArray NoisePng(int side, qsizetype noise, bool interlaced)
{
    constexpr int kBytesPerPixel = 8; // 16 bits a sample
    const QByteArray random = Noise(noise);
    TDeflate deflated(Z_BEST_SPEED);
    qsizetype used = 0;
    for (const qsizetype length : PngRowLengths(side, side, 8 * kBytesPerPixel, interlaced)) {
        QByteArray row(1 + length, '\0');
        row[0] = 4; // Paeth
        const qsizetype taken = std::min(length, noise - used);
        std::copy_n(random.constData() + used, taken, row.data() + 1);
        used += taken;
        deflated.Add(row);
    }
    return PngOverData(side, side, deflated.Finish(), 16, interlaced);
}

QByteArray SoundPng(int width, int height, int colourType, int depth, bool interlaced, TRowsDeflated deflated)
{
    static const QHash<int, int> kChannels{{0, 1}, {2, 3}, {3, 1}, {4, 2}, {6, 4}};
    QByteArray rows;
    int filter = 0;
    for (const qsizetype length : PngRowLengths(width, height, kChannels.value(colourType) * depth, interlaced)) {
        QByteArray row(1 + length, '\0');
        row[0] = char(filter++ % 5); // each of the five filters in turn
        for (qsizetype i = 1; i <= length; ++i)
            row[i] = char(i * 7 + filter * 13);
        rows += row;
    }
    return PngOverData(width, height, Deflated(rows, deflated), depth, interlaced, colourType);
}

QByteArray WithChunk(const QByteArray& png, const char* type, const QByteArray& data)
{
    constexpr int kHeaderEnd = 8 + 25;
    QByteArray chunk;
    AppendChunk(chunk, type, data);
    return png.left(kHeaderEnd) + chunk + png.mid(kHeaderEnd);
}

QByteArray NoiseJpeg(int side, int quality, bool progressive)
{
    return Encoded(NoiseImage(side), "jpeg", progressive, quality);
}

QByteArray RefinedCmykJpeg(int side)
{
    const QByteArray colours("\1\2\3\4", 4);
    const qsizetype blocks = qsizetype((side + 7) / 8) * ((side + 7) / 8); // of each colour
    QByteArray frame(1, '\x08');
    AppendBig16(frame, side);
    AppendBig16(frame, side);
    frame.append(char(colours.size()));
    for (const char colour : colours)
        frame.append(QByteArray(1, colour) + "\x11" + QByteArray(1, '\0')); // full size, table 0
    QByteArray jpeg("\xff\xd8", 2);
    jpeg += JpegSegment(0xee, QByteArray("Adobe\0\x64\0\0\0\0\0", 12)); // colours as they are: CMYK
    jpeg += JpegSegment(0xdb, QByteArray(1, '\0') + QByteArray(64, '\1'));
    jpeg += JpegSegment(0xc2, frame);
    jpeg += JpegSegment(0xc4, NoDifferenceTables());
    const QByteArray dcBits = ZeroBits(blocks * colours.size());
    jpeg += JpegScan(colours, 0, 0, 0, 7, dcBits);
    for (int low = 6; low >= 0; --low)
        jpeg += JpegScan(colours, 0, 0, low + 1, low, dcBits);
    const QByteArray runs = EndOfBandRuns(blocks);
    for (const char colour : colours) {
        jpeg += JpegScan(QByteArray(1, colour), 1, 63, 0, 13, runs);
        for (int low = 12; low >= 0; --low)
            jpeg += JpegScan(QByteArray(1, colour), 1, 63, low + 1, low, runs);
    }
    return jpeg + QByteArray("\xff\xd9", 2);
}

QByteArray NoiseGif(int side)
{
    return GifHead(side, side, Greys()) + GifFrame(side, side, LiteralLzw(Noise(qsizetype(side) * side))) + ';';
}

QByteArray LongCodesGif(int side, qsizetype bytes)
{
    return GifHead(side, side, Greys()) + GifFrame(side, side, LongCodesLzw(bytes)) + ';';
}

QByteArray NoiseBmp(int side, int bitsPerPixel)
{
    const bool fields = bitsPerPixel == 16;
    QByteArray colours;
    if (fields) {
        for (const quint32 mask : {0xf800u, 0x07e0u, 0x001fu})
            AppendLittle32(colours, mask);
    } else {
        for (const QRgb grey : Greys())
            AppendLittle32(colours, grey & 0xffffff);
    }
    const qsizetype row = (qsizetype(side) * bitsPerPixel / 8 + 3) / 4 * 4;
    const qsizetype pixelsAt = 14 + 40 + colours.size();
    QByteArray bmp("BM");
    AppendLittle32(bmp, quint32(pixelsAt + row * side));
    AppendLittle32(bmp, 0);
    AppendLittle32(bmp, quint32(pixelsAt));
    AppendLittle32(bmp, 40);
    AppendLittle32(bmp, quint32(side));
    AppendLittle32(bmp, quint32(side));
    AppendLittle16(bmp, 1);
    AppendLittle16(bmp, bitsPerPixel);
    AppendLittle32(bmp, fields ? 3 : 0); // bit fields, or none
    AppendLittle32(bmp, quint32(row * side));
    AppendLittle32(bmp, 2835); // 72 dpi
    AppendLittle32(bmp, 2835);
    AppendLittle32(bmp, fields ? 0 : 256);
    AppendLittle32(bmp, 0);
    return bmp + colours + Noise(row * side);
}

const std::vector<THostilePicture>& HostilePictures()
{
    static const std::vector<THostilePicture> pictures = [] {
        const QByteArray photo = Encoded(PhotoLike().scaled(2000, 1500), "jpeg");
        QByteArray damaged = OneColourPng(400, 300);
        damaged[damaged.size() / 2] = char(~damaged[damaged.size() / 2]);
        std::vector<THostilePicture> pictures{
            {"a PNG of 10 zTXt chunks", TextChunksPng(10, "zTXt"), true, 1},
            {"a PNG of 100 zTXt chunks", TextChunksPng(100, "zTXt"), true, 1},
            {"a PNG of 990 zTXt chunks", TextChunksPng(990, "zTXt"), true, 1},
            {"a PNG of 100 iTXt chunks", TextChunksPng(100, "iTXt"), true, 1},
            {"a PNG of a colour profile of 8 MB", LargeProfilePng(), true, 1},
            {"a progressive JPEG of 20,000 scans", ManyScansJpeg(4000, 20'000), false, 4000 * 4000},
            {"a progressive JPEG of 700,000 scans", ManyScansJpeg(2000, 700'000), false, 2000 * 2000},
            {"a GIF of 10,000 frames", FramesGif(100, 100, 10'000), true, 100 * 100},
            {"a GIF whose screen is far larger than its frame", FramesGif(3000, 3000, 1), true, 3000 * 3000},
            {"a PNG of one pixel over 8 MB of data", PngOverData(1, 1, Noise(8 << 20)), false, 1},
            {"a GIF whose data goes on past its frame in codes of thousands of pixels", LongCodesGif(64, 24 << 20), true, 64 * 64},
            {"a PNG of 4000 × 4000 pixels over 100 bytes of data", PngOverData(4000, 4000, Deflated(QByteArray(100, '\0'))), false, 4000 * 4000},
            {"a JPEG cut short", photo.left(photo.size() / 2), true, 2000 * 1500},
            {"a PNG damaged", damaged, false, 400 * 300},
            {"a progressive JPEG whose last refinement is made again up to the bound on scans", RepeatedRefinementJpeg(1000, 54), true, 1000 * 1000},
            {"a PNG of 16 × 16 pixels whose data goes on past its rows to 30 GB", PngPastItsRows(16, qint64(30) << 30), false, 16 * 16},
            {"a PNG of 16 × 16 pixels whose data begins with 31 MB of empty blocks of codes of their own",
             PngOfEmptyBlocks(16, TEmptyBlocks::CodesOfTheirOwn, TBlocksWhere::BeforeRows, 31 << 20), false, 16 * 16},
        };
        const std::pair<const char*, TEmptyBlocks> kinds[]{
            {"stored", TEmptyBlocks::Stored}, {"of fixed codes", TEmptyBlocks::FixedCodes}, {"of codes of their own", TEmptyBlocks::CodesOfTheirOwn}};
        const std::pair<const char*, TBlocksWhere> wheres[]{
            {"before its rows", TBlocksWhere::BeforeRows}, {"after its rows", TBlocksWhere::AfterRows}, {"after its rows, never ending", TBlocksWhere::NeverEnding}};
        static std::deque<std::string> names; // for the list's life, which is the program's
        for (const auto& [kind, blocks] : kinds)
            for (const auto& [where, at] : wheres) {
                names.push_back(std::string("a PNG of 16 × 16 pixels whose data holds 4 MB of empty blocks ") + kind + ", " + where);
                pictures.push_back({names.back().c_str(), PngOfEmptyBlocks(16, blocks, at, 4 << 20), false, 16 * 16});
            }
        return pictures;
    }();
    return pictures;
}

const std::vector<TOrdinaryPicture>& OrdinaryPictures()
{
    static const std::vector<TOrdinaryPicture> pictures{
        {"PNG", Encoded(PhotoLike(), "png")},
        {"JPEG", Encoded(PhotoLike(), "jpeg")},
        {"progressive JPEG", Encoded(PhotoLike(), "jpeg", true)},
        {"GIF89a of 256 colours, its codes growing to 12 bits, a clear code as its table fills", PhotoLikeGif({})},
        {"GIF89a of 16 colours, its codes growing from 5 bits to 12", PhotoLikeGif({}, false, 16)},
        {"GIF89a going on with its table full, no clear code", PhotoLikeGif({.clearWhenFull = false})},
        {"GIF87a interlaced", PhotoLikeGif({.gif87 = true}, true)},
        {"GIF89a of three frames of palettes of their own, the first away from the screen's corner", FramesOfTheirOwnGif()},
        {"BMP", Encoded(PhotoLike(), "bmp")},
        {"BMP stored top-down", TopDownBmp(PhotoLike())},
    };
    return pictures;
}

QImage QtAlone(const QByteArray& bytes, const QSize& scaled)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (scaled.isValid())
        reader.setScaledSize(scaled);
    return reader.read();
}

namespace {

QImage OnWhite(const QImage& image, const QSize& size)
{
    QImage drawn(size, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter(&drawn).drawImage(QRect(QPoint(), size), image);
    return drawn;
}

} // namespace

bool ShownAsQtAlone(const QImage& shown, const QByteArray& bytes)
{
    const QImage alone = QtAlone(bytes);
    if (shown.isNull() || alone.isNull())
        return false;
    const QImage a = OnWhite(shown, shown.size());
    const QImage b = OnWhite(alone.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation), shown.size());
    qint64 far = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            far += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 96;
        }
    return far * 100 <= qint64(a.width()) * a.height(); // scaled their own ways, a few edges apart
}
