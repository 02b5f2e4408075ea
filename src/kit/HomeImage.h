#pragma once
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <functional>

// What a picture of the home is shown as, and the most pixels one may have
// there: far above what that use shows, and few enough that decoding one
// takes a moment and little memory. A picture's pixels are known from its
// header before it is decoded; one past the bound is not shown, as a file
// past its size bound is not, and a small file of huge pixels (another
// clerk's, or a damaged one) never costs more.
struct TPictureUse {
    const char* name; // in the clerk's words
    qint64 mostPixels;
};
// A goods picture, in the goods windows and as reports print it (a phone's
// 12-megapixel photo is shown; a page printed at 300 dpi holds 8.7 million).
inline constexpr TPictureUse kGoodsPicture{"商品图片", 16'000'000};
// A picture a skin draws behind or on the widgets (a whole screen's is 2 million).
inline constexpr TPictureUse kSkinPicture{"皮肤图片", 4'000'000};
// A picture of a help page.
inline constexpr TPictureUse kPagePicture{"帮助页面的图片", 16'000'000};

// Pixels in the clerk's words: "1600 万像素", "1234 像素".
QString PixelsText(qint64 pixels);

// Why a picture of these pixels, within its use's bound, is not to be
// decoded where it is shown (what is shown there in all); empty when it may.
using TPixelsAllowed = std::function<QString(qint64 pixels)>;

// A picture decoded from bytes the program read, of a format it shows (PNG,
// JPEG, GIF, BMP), only as much of them as carries its pixels and within the
// work its structure may ask (PictureStructure.h), within the use's bound
// and what `allowed` says, and no larger than `fit` (in proportion, never
// enlarged) when fit is valid: decoded at that size, so a large photo costs
// little memory. Null, with why, otherwise.
QImage DecodePicture(const QByteArray& bytes, const TPictureUse& use, const QSize& fit, QString* why = nullptr,
                     const TPixelsAllowed& allowed = {});

// Why the bytes are no picture the use shows, from their structure and
// header alone (nothing decoded); empty when they may be one.
QString PictureFault(const QByteArray& bytes, const TPictureUse& use);

// A picture of the home: the file at path read as the home's files are read
// (HomeFiles::ReadPlain: never through a link, never waiting on a pipe,
// within a picture file's bound) and decoded from the bytes read as above;
// null when not shown. Qt is never handed the name: it would open it itself.
QImage ReadHomeImage(const QString& path, const TPictureUse& use, const QSize& fit = {});
// The picture as a window shows it: filling the box in proportion; null when not shown.
QPixmap HomePictureInBox(const QString& path, const TPictureUse& use, const QSize& box);
