#include "LeftInPlace.h"
#include "TestPictures.h"
#include "kit/HomeImage.h"
#include "kit/PictureStructure.h"
#include <QImage>
#include <QtEndian>
#include <numeric>
#include <gtest/gtest.h>

namespace {

// What the program shows of an ordinary picture of each format is what its
// format's decoder makes of the whole file: leaving out what carries no
// pixels loses none.
TEST(PictureDecodeTest, AnOrdinaryPictureOfEachFormatShowsAsItsDecoderShowsIt)
{
    for (const TOrdinaryPicture& picture : OrdinaryPictures()) {
        SCOPED_TRACE(picture.name);
        const QImage whole = QImage::fromData(picture.bytes);
        ASSERT_FALSE(whole.isNull());
        QString why;
        const QImage shown = DecodePicture(picture.bytes, kGoodsPicture, {}, &why);
        EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32), whole.convertToFormat(QImage::Format_ARGB32)) << why.toStdString();
        EXPECT_EQ(DecodePicture(picture.bytes, kGoodsPicture, QSize(160, 160)).size(), QSize(160, 120));
        EXPECT_EQ(PictureFault(picture.bytes, kGoodsPicture), QString());
    }
}

// A picture whose bytes ask a decoder for far more work than its pixels
// (text chunks inflating to gigabytes, scans by the hundred thousand, frames
// by the thousand) is decoded in a moment and small, or refused from its
// structure with its reason, each in a child with little memory and a
// watchdog: Qt's decoders took minutes and gigabytes over them.
TEST(PictureDecodeTest, APictureAskingForMoreWorkThanItsPixelsIsShownAtOnceOrRefused)
{
    for (const THostilePicture& picture : HostilePictures()) {
        SCOPED_TRACE(picture.name);
        EXPECT_EQ(RunWatched([&] { return DecodePicture(picture.bytes, kGoodsPicture, QSize(300, 300)).isNull() != picture.shown; }), 0);
    }
    EXPECT_EQ(PictureFault(ManyScansJpeg(400, 20'000), kGoodsPicture), "含有 20010 遍扫描，超过了 JPEG 图片的上限 64 遍");
    // The decoder takes every code after a GIF's frame is full: it is handed none.
    EXPECT_LT(PictureForDecoder(LongCodesGif(64, 1 << 20), kGoodsPicture.mostPixels).bytes.size(), 16 << 10);
    EXPECT_EQ(PictureFault(ManyScansJpeg(400, 54), kGoodsPicture), QString()) << "as many scans as the bound allows";
}

// The decoder inflates a PNG's image data to the end of its stream, after
// its last row too, and reads every block of it: it is handed none past
// what the header's rows take, nor read past the most deflate writes for
// them, in every colour type, depth and interlacing, however an encoder
// deflated the rows (zlib; the simplest encoders store them, or write each
// byte as a literal of the fixed codes, deflate's most). Data
// that goes on past the rows by more than the bound is refused, however
// sound; a little more, which libpng takes, shows as Qt alone shows it.
TEST(PictureDecodeTest, APngIsHandedNoImageDataPastItsRows)
{
    const struct {
        int colourType;
        std::vector<int> depths;
    } types[] = {{0, {1, 2, 4, 8, 16}}, {2, {8, 16}}, {3, {1, 2, 4, 8}}, {4, {8, 16}}, {6, {8, 16}}};
    const std::pair<const char*, TRowsDeflated> deflaters[]{
        {"zlib", TRowsDeflated::Zlib}, {"stored", TRowsDeflated::Stored}, {"fixed codes", TRowsDeflated::FixedLiterals}};
    TPictureStructureBounds exact;
    exact.pngDataPastRows = 0;
    exact.pngDataPastDeflated = 0;
    for (const auto& [deflater, deflated] : deflaters)
        for (const auto& type : types)
            for (const int depth : type.depths)
                for (const bool interlaced : {false, true})
                    for (const QSize size : {QSize(1, 1), QSize(7, 5), QSize(33, 17), QSize(301, 45)}) {
                        SCOPED_TRACE(testing::Message() << deflater << ", colour type " << type.colourType << ", " << depth << " bits, "
                                                        << (interlaced ? "interlaced, " : "") << size.width() << "×" << size.height());
                        const QByteArray png = SoundPng(size.width(), size.height(), type.colourType, depth, interlaced, deflated);
                        EXPECT_EQ(PictureForDecoder(png, kGoodsPicture.mostPixels, exact).fault, QString());
                        EXPECT_EQ(DecodePicture(png, kGoodsPicture, {}), QtAlone(png));
                    }
    EXPECT_EQ(PictureForDecoder(PngPastItsRows(16, 1), kGoodsPicture.mostPixels, exact).fault,
              "的图像数据超出了它的 16×16 像素所需");
    EXPECT_EQ(PictureFault(PngPastItsRows(16, qint64(30) << 30), kGoodsPicture), "的图像数据超出了它的 16×16 像素所需");
    // Qt's decoder takes a 16-bit picture of red, green and blue with a
    // transparent colour as if it had an alpha, leaving a quarter of each row
    // unwritten: it shows whole, that colour as it is.
    const QByteArray rgb16 = SoundPng(33, 17, 2, 16, false);
    const QByteArray transparentColour = WithChunk(rgb16, "tRNS", QByteArray(6, '\0'));
    EXPECT_EQ(DecodePicture(transparentColour, kGoodsPicture, {}), QtAlone(rgb16));
    const QByteArray littleMore = PngPastItsRows(16, 512 << 10);
    EXPECT_EQ(DecodePicture(littleMore, kGoodsPicture, {}), QtAlone(littleMore));
    // Past the pixels the use shows, none of the data is inflated: the header says the size.
    const TPictureBytes huge = PictureForDecoder(OneColourPng(8000, 4000), kGoodsPicture.mostPixels);
    EXPECT_EQ(huge.fault, QString());
    EXPECT_LT(huge.bytes.size(), 100);
}

// The image data's bytes handed on, over every IDAT chunk.
qsizetype ImageDataHandedOn(const QByteArray& png)
{
    qsizetype data = 0;
    for (qsizetype at = 8; at + 12 <= png.size(); at += 12 + qFromBigEndian<quint32>(png.constData() + at))
        if (png.mid(at + 4, 4) == "IDAT")
            data += qFromBigEndian<quint32>(png.constData() + at);
    return data;
}

// libpng reads every deflate block of a PNG's image data to its stream's
// end, each block of codes of its own building their tables again: millions
// of empty ones took it seconds, a stream that never ends all the file. Empty
// blocks of each kind, before the rows, after them or in a stream that never
// ends, are handed on while the data weighs no more than the most deflate
// writes for the rows and the slack, each block weighing more than its
// bytes and one of codes of its own far more; past that the picture is
// refused, as Qt alone shows it.
TEST(PictureDecodeTest, APngIsHandedNoImageDataReadPastTheMostDeflateWritesForItsRows)
{
    constexpr qint64 kRows = 16 * (1 + 3 * 16);
    const TPictureStructureBounds& bounds = kPictureStructure;
    // Its rows in one block of codes of its own, no larger than the fixed codes, and an empty last block.
    const qint64 mostDeflated = 6 + (9 * kRows + 17) / 8 + bounds.pngBlockWeight + bounds.pngCodeTablesWeight + 2 + bounds.pngBlockWeight;
    const std::pair<const char*, TBlocksWhere> wheres[]{
        {"before the rows", TBlocksWhere::BeforeRows}, {"after the rows", TBlocksWhere::AfterRows}, {"never ending", TBlocksWhere::NeverEnding}};
    const struct {
        const char* kind;
        TEmptyBlocks blocks;
        qint64 bytes;
        bool handedOn;
    } cases[]{
        {"stored", TEmptyBlocks::Stored, 8 << 10, true},
        {"of fixed codes", TEmptyBlocks::FixedCodes, 8 << 10, true},
        {"of codes of their own", TEmptyBlocks::CodesOfTheirOwn, 8 << 10, true},
        {"stored", TEmptyBlocks::Stored, 64 << 10, true},
        {"of fixed codes", TEmptyBlocks::FixedCodes, 64 << 10, false},        // 8 times the blocks
        {"of codes of their own", TEmptyBlocks::CodesOfTheirOwn, 64 << 10, false}, // and their tables
        {"stored", TEmptyBlocks::Stored, 2 << 20, false},
        {"of fixed codes", TEmptyBlocks::FixedCodes, 2 << 20, false},
        {"of codes of their own", TEmptyBlocks::CodesOfTheirOwn, 2 << 20, false},
    };
    for (const auto& [where, at] : wheres)
        for (const auto& blocks : cases) {
            SCOPED_TRACE(testing::Message() << blocks.bytes << " bytes of empty blocks " << blocks.kind << ", " << where);
            const QByteArray png = PngOfEmptyBlocks(16, blocks.blocks, at, blocks.bytes);
            ASSERT_FALSE(QtAlone(png).isNull());
            const TPictureBytes handed = PictureForDecoder(png, kGoodsPicture.mostPixels);
            if (blocks.handedOn) {
                EXPECT_EQ(handed.fault, QString());
                EXPECT_LE(ImageDataHandedOn(handed.bytes), mostDeflated + bounds.pngDataPastDeflated);
                EXPECT_EQ(DecodePicture(png, kGoodsPicture, {}), QtAlone(png));
            } else {
                EXPECT_EQ(handed.fault, "的图像数据超出了它的 16×16 像素所需");
            }
        }
}

// libjpeg decodes again a scan that refines what an earlier scan refined,
// which the format does not allow, a pass over the whole picture each time
// and changing what it shows: such a scan is not handed on, and the picture
// shows as it was before it.
TEST(PictureDecodeTest, AScanRepeatingARefinementIsNotHandedOn)
{
    const QByteArray sound = RepeatedRefinementJpeg(320, 0);
    const QByteArray repeated = RepeatedRefinementJpeg(320, 20);
    ASSERT_NE(QtAlone(repeated), QtAlone(sound)) << "Qt alone shows the repeats";
    EXPECT_EQ(PictureForDecoder(repeated, kGoodsPicture.mostPixels).bytes.count("\xff\xda"), sound.count("\xff\xda"));
    EXPECT_EQ(DecodePicture(repeated, kGoodsPicture, {}), QtAlone(sound));
}

// An optimising encoder's scans: the DC of all components at once, then
// the luma's AC in two bands first taken at bit 3 and refined three times,
// then the chroma's at bit 2 and refined twice.
std::vector<TJpegScan> OptimisingEncodersScans(int components)
{
    std::vector<int> all(static_cast<size_t>(components));
    std::iota(all.begin(), all.end(), 0);
    std::vector<TJpegScan> scans{{all, 0, 0, 0, 0}, {{0}, 1, 8, 0, 3}, {{0}, 9, 63, 0, 3}};
    for (int low = 2; low >= 0; --low)
        scans.push_back({{0}, 1, 63, low + 1, low});
    for (int chroma = 1; chroma < components; ++chroma) {
        scans.push_back({{chroma}, 1, 63, 0, 2});
        for (int low = 1; low >= 0; --low)
            scans.push_back({{chroma}, 1, 63, low + 1, low});
    }
    return scans;
}

// A JPEG's scans cost a step for each coefficient of their band in each
// block, and libjpeg's visit of each block of a scan's components whatever
// its band; an arithmetic-coded refinement takes its steps for next to no
// bytes. A picture whose scans weigh more passes over its coefficients than
// the bound is refused, however sound, also one whose bands alone are
// within it; one within it shows as Qt alone shows it, and so does every
// picture of the scans real encoders write.
TEST(PictureDecodeTest, AJpegWhoseScansWeighMorePassesOverItsCoefficientsThanTheBoundIsRefused)
{
    const QByteArray within = CoefficientJpeg(64, 0x7ff, CmykRefinedBitByBit(1, 3), true); // 4.06 passes with its visits
    EXPECT_EQ(DecodePicture(within, kGoodsPicture, {}), QtAlone(within));
    EXPECT_EQ(PictureFault(CoefficientJpeg(64, 0x7ff, CmykRefinedBitByBit(10, 10), true), kGoodsPicture),
              "的扫描解码起来相当于把它的系数解码 11.3 遍，超过了 JPEG 图片的上限 4.25 遍");
    // The DC in 11 scans, each colour's AC in two bands first taken at bit 3
    // and refined to 0: 4.11 passes of its bands, and 76 visits of each
    // block's place.
    EXPECT_EQ(PictureFault(CoefficientJpeg(64, 0x7ff, CmykRefinedBitByBit(10, 3, 2), true), kGoodsPicture),
              "的扫描解码起来相当于把它的系数解码 4.4 遍，超过了 JPEG 图片的上限 4.25 遍");
    const QImage photo = QtAlone(OrdinaryPictures().front().bytes); // a PNG of a photo-like picture
    const struct {
        const char* name;
        TJpegColours colours;
        std::vector<TJpegScan> scans;
        bool arithmetic;
        int restartRows;
    } encoders[]{
        {"libjpeg's progressive scans, YCbCr 4:2:0", TJpegColours::YCbCr420, {}, false, 0},
        {"libjpeg's progressive scans, YCbCr 4:4:4", TJpegColours::YCbCr444, {}, false, 0},
        {"libjpeg's progressive scans, grey", TJpegColours::Grey, {}, false, 0},
        {"libjpeg's progressive scans, CMYK", TJpegColours::Cmyk, {}, false, 0},
        {"libjpeg's progressive scans, arithmetic-coded", TJpegColours::YCbCr420, {}, true, 0},
        {"libjpeg's progressive scans, CMYK arithmetic-coded", TJpegColours::Cmyk, {}, true, 0},
        {"libjpeg's progressive scans, a restart every row of blocks", TJpegColours::YCbCr420, {}, false, 1},
        {"an optimising encoder's scans, YCbCr 4:2:0", TJpegColours::YCbCr420, OptimisingEncodersScans(3), false, 0},
        {"an optimising encoder's scans, YCbCr 4:4:4", TJpegColours::YCbCr444, OptimisingEncodersScans(3), false, 0},
        {"an optimising encoder's scans, grey", TJpegColours::Grey, OptimisingEncodersScans(1), false, 0},
        {"an optimising encoder's scans, arithmetic-coded", TJpegColours::YCbCr420, OptimisingEncodersScans(3), true, 0},
    };
    for (const auto& encoder : encoders) {
        SCOPED_TRACE(encoder.name);
        const QByteArray jpeg = ScriptedJpeg(photo, encoder.colours, encoder.scans, encoder.arithmetic, encoder.restartRows);
        EXPECT_EQ(PictureFault(jpeg, kGoodsPicture), QString());
        EXPECT_EQ(DecodePicture(jpeg, kGoodsPicture, {}), QtAlone(jpeg));
    }
}

} // namespace
