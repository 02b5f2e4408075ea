#include "TestPictures.h"
#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <functional>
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

// Deflates what it is given a piece at a time, so that a picture's rows are
// never held whole.
class TDeflate {
public:
    explicit TDeflate(int level) { deflateInit(&z, level); }
    ~TDeflate() { deflateEnd(&z); }
    TDeflate(const TDeflate&) = delete;
    TDeflate& operator=(const TDeflate&) = delete;
    void Add(const QByteArray& piece) { Run(piece.constData(), piece.size(), Z_NO_FLUSH); }
    QByteArray Finish()
    {
        Run(nullptr, 0, Z_FINISH);
        return out;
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

// A PNG of red, green, blue and alpha, of `depth` bits a sample, with `data`
// as its image data.
QByteArray PngOverData(int width, int height, const QByteArray& data, int depth = 8, bool interlaced = false)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header(13, '\0');
    qToBigEndian(quint32(width), header.data());
    qToBigEndian(quint32(height), header.data() + 4);
    header[8] = char(depth);
    header[9] = 6;
    header[12] = interlaced ? 1 : 0; // Adam7
    AppendChunk(png, "IHDR", header);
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

QByteArray Encoded(const QImage& image, const char* format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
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

// The colour indexes as LZW codes of 9 bits, each a literal: a clear code
// before every 250, so the codes never grow wider (as the simplest encoders write).
QByteArray LiteralLzw(const QByteArray& indexes)
{
    QByteArray out;
    quint32 bits = 0;
    int count = 0;
    const auto put = [&](int code) {
        bits |= quint32(code) << count;
        for (count += 9; count >= 8; count -= 8, bits >>= 8)
            out.append(char(bits & 0xff));
    };
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        if (i % 250 == 0)
            put(256);
        put(uchar(indexes[i]));
    }
    put(257);
    if (count > 0)
        out.append(char(bits & 0xff));
    return out;
}

QByteArray GifFrame(int width, int height, const QByteArray& indexes)
{
    QByteArray frame("\x21\xf9\x04\x00\x00\x00\x00\x00\x2c\x00\x00\x00\x00", 13);
    AppendLittle16(frame, width);
    AppendLittle16(frame, height);
    frame.append('\0');
    frame.append(char(8));
    const QByteArray codes = LiteralLzw(indexes);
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

QByteArray PhotoLikeGif()
{
    const QImage indexed = PhotoLike().convertToFormat(QImage::Format_Indexed8);
    QByteArray indexes;
    for (int y = 0; y < indexed.height(); ++y)
        indexes.append(reinterpret_cast<const char*>(indexed.constScanLine(y)), indexed.width());
    return GifHead(indexed.width(), indexed.height(), indexed.colorTable()) + GifFrame(indexed.width(), indexed.height(), indexes)
         + ';';
}

} // namespace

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
    const QByteArray frame = GifFrame(1, 1, QByteArray(1, '\1'));
    return GifHead(screenWidth, screenHeight, {qRgb(255, 255, 255), qRgb(255, 0, 0)}) + frame.repeated(frames) + ';';
}

const std::vector<THostilePicture>& HostilePictures()
{
    static const std::vector<THostilePicture> pictures = [] {
        const QByteArray photo = Encoded(PhotoLike().scaled(2000, 1500), "jpeg");
        QByteArray damaged = OneColourPng(400, 300);
        damaged[damaged.size() / 2] = char(~damaged[damaged.size() / 2]);
        return std::vector<THostilePicture>{
            {"a PNG of 10 zTXt chunks", TextChunksPng(10, "zTXt"), true},
            {"a PNG of 100 zTXt chunks", TextChunksPng(100, "zTXt"), true},
            {"a PNG of 990 zTXt chunks", TextChunksPng(990, "zTXt"), true},
            {"a PNG of 100 iTXt chunks", TextChunksPng(100, "iTXt"), true},
            {"a PNG of a colour profile of 8 MB", LargeProfilePng(), true},
            {"a progressive JPEG of 20,000 scans", ManyScansJpeg(4000, 20'000), false},
            {"a progressive JPEG of 700,000 scans", ManyScansJpeg(2000, 700'000), false},
            {"a GIF of 10,000 frames", FramesGif(100, 100, 10'000), true},
            {"a GIF whose screen is far larger than its frame", FramesGif(3000, 3000, 1), true},
            {"a PNG of one pixel over 30 MB of data", PngOverData(1, 1, Noise(30 << 20)), false},
            {"a PNG of 4000 × 4000 pixels over 100 bytes of data", PngOverData(4000, 4000, Deflated(QByteArray(100, '\0'))), false},
            {"a JPEG cut short", photo.left(photo.size() / 2), true},
            {"a PNG damaged", damaged, false},
        };
    }();
    return pictures;
}

const std::vector<TOrdinaryPicture>& OrdinaryPictures()
{
    static const std::vector<TOrdinaryPicture> pictures{
        {"PNG", Encoded(PhotoLike(), "png")},
        {"JPEG", Encoded(PhotoLike(), "jpeg")},
        {"progressive JPEG", Encoded(PhotoLike(), "jpeg", true)},
        {"GIF", PhotoLikeGif()},
        {"BMP", Encoded(PhotoLike(), "bmp")},
    };
    return pictures;
}
