#pragma once
#include <QByteArray>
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

// An ordinary photo-like picture of each format the program shows: PNG,
// JPEG, progressive JPEG, GIF and BMP, of 320 × 240 pixels.
struct TOrdinaryPicture {
    const char* name;
    QByteArray bytes;
};
const std::vector<TOrdinaryPicture>& OrdinaryPictures();

// A progressive JPEG of side × side pixels of one colour and `scans` empty
// scans more, each a pass of the decoder over the whole picture.
QByteArray ManyScansJpeg(int side, int scans);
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
// A GIF of side × side random pixels of 256 greys, in codes of 9 bits.
QByteArray NoiseGif(int side);
// A GIF of a side × side screen and frame whose LZW data of `bytes` goes on
// past the frame's pixels in codes of 3,839 pixels each, the longest a
// table of 4,096 codes holds: a decoder takes each code's every pixel.
QByteArray LongCodesGif(int side, qsizetype bytes);
// A BMP of side × side random pixels of 8 bits (a palette of greys) or 16
// (red, green and blue in bit fields of 5, 6 and 5 bits).
QByteArray NoiseBmp(int side, int bitsPerPixel);
