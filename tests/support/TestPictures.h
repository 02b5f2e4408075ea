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
// thousands of frames or of a screen far larger than its frame, data far
// past what the pixels need or short of it, a file cut short or damaged.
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
