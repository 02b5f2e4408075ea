#include "LeftInPlace.h"
#include "TestPictures.h"
#include "kit/HomeImage.h"
#include "kit/PictureStructure.h"
#include <QImage>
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
    EXPECT_LT(PictureForDecoder(LongCodesGif(64, 1 << 20)).bytes.size(), 16 << 10);
    EXPECT_EQ(PictureFault(ManyScansJpeg(400, 54), kGoodsPicture), QString()) << "as many scans as the bound allows";
}

} // namespace
