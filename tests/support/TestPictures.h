#pragma once
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <vector>

// A PNG of width × height pixels of one half-transparent red, in the few
// kilobytes any picture of one colour takes: what its header gives is what a
// decoder allocates, 4 bytes a pixel (8000 × 4000: a file of 130 KB, 128 MB
// decoded). The same bytes for the same size.
QByteArray OneColourPng(int width, int height);

// A picture of the home whose bytes, within a picture file's 32 MB and a
// goods picture's pixels, ask a decoder for far more work than its pixels
// need, or are broken: text chunks that each inflate to 8 MB, a large colour
// profile, scans of a progressive JPEG by the ten thousand, a GIF of
// thousands of frames or of a screen far larger than its frame or of
// megabytes of codes past its frame, data far past what the pixels need or
// short of it, a file cut short or damaged.
// `shown` says whether the program shows it at all, where its pixels are
// within the use's bound.
struct THostilePicture {
    const char* name;
    QByteArray bytes;
    bool shown;
    qint64 pixels; // as its header gives them (a GIF's screen)
    bool ShownWithin(qint64 mostPixels) const { return shown && pixels <= mostPixels; }
};
const std::vector<THostilePicture>& HostilePictures();

// An ordinary photo-like picture of each format the program shows, of 320 ×
// 240 pixels, as real programs write them: PNG, JPEG, progressive JPEG, GIFs
// as encoders write them (codes growing to 12 bits, a full table with and
// without a clear code after it, interlaced, frames of palettes of their
// own, the first away from the screen's corner), BMP bottom-up and top-down.
struct TOrdinaryPicture {
    const char* name;
    QByteArray bytes;
};
const std::vector<TOrdinaryPicture>& OrdinaryPictures();

// A progressive JPEG of side × side pixels of one colour and `scans` empty
// scans more, each a pass of the decoder over the whole picture.
QByteArray ManyScansJpeg(int side, int scans);
// How a PNG's rows are deflated: as zlib writes them, or in the two
// largest ways deflate has, as the simplest encoders write them: stored
// blocks, or one block of the fixed codes of every byte as a literal.
enum class TRowsDeflated { Zlib, Stored, FixedLiterals };
// A sound PNG of the colour type and bit depth, interlaced (Adam7) when
// asked, its rows of each of the five filters in turn (a palette's colours,
// when it has one, greys), deflated as told.
QByteArray SoundPng(int width, int height, int colourType, int depth, bool interlaced,
                    TRowsDeflated deflated = TRowsDeflated::Zlib);
// The PNG with a chunk of the type and data right after its header.
QByteArray WithChunk(const QByteArray& png, const char* type, const QByteArray& data);
// A PNG of side × side pixels whose one zlib stream, sound to its end, goes
// on past its rows with `zerosPast` bytes of zeros (a megabyte of them
// deflates to a kilobyte): libpng inflates them all after the last row.
QByteArray PngPastItsRows(int side, qint64 zerosPast);
// Empty deflate blocks: stored (5 bytes each), of the fixed codes (10 bits),
// or of codes of their own for the end of the block alone (92 bits, and a
// build of their tables for inflate each).
enum class TEmptyBlocks { Stored, FixedCodes, CodesOfTheirOwn };
// Where a PNG's zlib stream holds them: before its rows, after them (the
// stream then ending soundly), or after them in a stream that never ends.
enum class TBlocksWhere { BeforeRows, AfterRows, NeverEnding };
// A PNG of side × side pixels of red, green and blue (and alpha, of colour
// type 6) of `depth` bits, whose image data, its rows as zlib deflates
// them, holds about `bytes` of empty blocks of the kind where told: Qt's
// decoder shows it as if they were not there.
QByteArray PngOfEmptyBlocks(int side, TEmptyBlocks kind, TBlocksWhere where, qint64 bytes, int colourType = 2, int depth = 8);
// A progressive JPEG of side × side pixels as Qt writes it whose last scan, a
// refinement, is written again `repeats` times: libjpeg decodes each again,
// a pass over the picture, and shows it changed.
QByteArray RepeatedRefinementJpeg(int side, int repeats);
// A GIF of a screen of the given size holding `frames` frames of one pixel.
QByteArray FramesGif(int screenWidth, int screenHeight, int frames);

// The costliest pictures of each format the program shows that a file of
// the home may be within a picture file's 32 MB and a goods picture's 16
// million pixels, each made when asked (they take up to 32 MB each).
//
// A PNG of side × side of 16-bit red, green, blue and alpha (8 bytes a
// pixel, decoded to Qt's largest format), every row filtered by Paeth's
// predictor (the costliest to undo), its first `noise` bytes of rows
// random and the rest zeros; Adam7-interlaced when asked.
QByteArray NoisePng(int side, qsizetype noise, bool interlaced);
// A JPEG of side × side random pixels as Qt writes it at the quality.
QByteArray NoiseJpeg(int side, int quality, bool progressive);
// A progressive CMYK JPEG of side × side pixels of one colour in 64 scans,
// each with its data: the DC in 8 scans, and each colour's AC in 14, its
// first scan and the 13 refinements of successive approximation that
// libjpeg takes. The decoder walks a colour's every coefficient in each
// refinement, a run of empty blocks included.
QByteArray RefinedCmykJpeg(int side);
// A scan of a JPEG: the components it holds (their indexes in the frame),
// the band of coefficients it takes, and the bits it takes them from and to
// (from 0 in a first scan).
struct TJpegScan {
    std::vector<int> components;
    int from, to, high, low;
};
// A progressive CMYK JPEG of side × side pixels as libjpeg writes it from
// its coefficients (quantised by ones: a DC of mid grey, every AC `value`),
// in the scans given, arithmetic-coded when asked.
QByteArray CoefficientJpeg(int side, short value, const std::vector<TJpegScan>& scans, bool arithmetic);
// A JPEG of the picture as libjpeg writes it at quality 90 in the colours
// given (YCbCr of chroma halved both ways, as most cameras and programs
// write it, or whole), in the scans given, or in libjpeg's own progressive
// scans when none are; arithmetic-coded when asked; with a restart marker
// every `restartRows` rows of blocks when more than 0.
enum class TJpegColours { Grey, YCbCr420, YCbCr444, Cmyk };
QByteArray ScriptedJpeg(const QImage& image, TJpegColours colours, const std::vector<TJpegScan>& scans, bool arithmetic,
                        int restartRows = 0);
// A progressive CMYK JPEG's scans: the DC of the four colours together,
// first taken at bit `dc` and refined bit by bit to 0; then each colour's
// AC in `bands` bands of as many coefficients (64 dividing by it), each
// first taken at bit `ac` and refined bit by bit. Arithmetic-coded over
// coefficients of every bit set, a refinement costs a decision for each of
// a colour's every coefficient and the file next to nothing.
std::vector<TJpegScan> CmykRefinedBitByBit(int dc, int ac, int bands = 1);
// The JPEG with its last scan written again `repeats` times before its end.
QByteArray WithLastScanRepeated(const QByteArray& jpeg, int repeats);
// A GIF of side × side random pixels of 256 greys, in codes of 9 bits.
QByteArray NoiseGif(int side);
// A GIF of a side × side screen and frame whose LZW data of `bytes` goes on
// past the frame's pixels in codes of 3,839 pixels each, the longest a
// table of 4,096 codes holds: a decoder takes each code's every pixel.
QByteArray LongCodesGif(int side, qsizetype bytes);
// A BMP of side × side random pixels of 8 bits (a palette of greys) or 16
// (red, green and blue in bit fields of 5, 6 and 5 bits).
QByteArray NoiseBmp(int side, int bitsPerPixel);

// What Qt's decoder alone makes of the whole file, as Qt takes any picture:
// its first picture, at the scaled size when one is given.
QImage QtAlone(const QByteArray& bytes, const QSize& scaled = {});
// Whether a picture shown, at whatever size it is drawn there, is the one Qt
// alone makes of the whole file: both drawn at that size on white, nearly
// every pixel near (a picture cut short, black or empty below its first
// rows, is not).
bool ShownAsQtAlone(const QImage& shown, const QByteArray& bytes);
