#pragma once
#include <QByteArray>
#include <QSize>
#include <QString>

// What Qt's decoders are handed of a picture's bytes. A decoder does as much
// work as the bytes ask of it before it knows a pixel: a PNG's text and
// profile chunks are inflated whole (a 1-pixel file of 780 KB asked for 3.9 GB
// and 80 s), a progressive JPEG's every scan is a pass over the whole picture
// (20,000 scans of 10 bytes each took 26 s), a GIF's every frame and block
// is walked and every code of its data taken, past its pixels too (a
// megabyte of long codes took 8.5 s). So the program reads the picture's structure itself first, a
// pass over its bytes, and hands on only what carries the first picture's
// pixels, within bounds far above what any camera, phone or drawing program
// writes:
// - PNG: the header, palette, transparency and the small fixed-size chunks of
//   how the pixels are to be taken; the image data in parts of a few
//   megabytes, up to the end of its stream; no text, profile or other chunk.
//   A critical chunk that fails its check, or one the program does not know,
//   is a fault, as libpng has it; so is image data that goes on inflating
//   past what the header's rows take, or is read past the most deflate
//   writes for them (libpng inflates it all, each block of codes of its
//   own building their tables again).
// - JPEG: the frame, its tables and the scans that take it a step further
//   (none that repeats a refinement already made), and the JFIF and Adobe
//   segments that say how its colours are coded; no metadata, profile or
//   comment. A picture of more scans, passes over its coefficients or table
//   segments than the bounds is a fault.
// - GIF: the first frame alone, with its transparency, and of its data only
//   as much as its pixels need, in blocks of the most a block holds.
// - BMP as it is: its work is its pixels'.
struct TPictureStructureBounds {
    int mostJpegScans = 64;       // a progressive JPEG holds about 10
    // Passes its scans make over the coefficients, each of its band in each
    // block of its components, and jpegBlockVisitSteps more for each of
    // those blocks a scan visits: a baseline JPEG makes 1, a progressive one
    // 3 to 4 (libjpeg's 3, an optimising encoder's at most 4.1); 11 passes
    // of arithmetic-coded refinements took 5 s.
    double mostJpegPasses = 4.25;
    // A scan decides at least once for each block it visits, whatever its
    // band (its end), and reads or writes it in the picture's coefficients.
    int jpegBlockVisitSteps = 1;
    int mostJpegSegments = 1024;  // tables and frame, besides its scans
    qint64 pngDataPart = 4 << 20; // bytes of image data a PNG chunk is handed on in
    qint64 pngDataPastRows = 1 << 20; // bytes a PNG's data may inflate to past what its rows take
    // Bytes a PNG's data may weigh past the most deflate writes for its rows
    // (in stored blocks, or of the fixed codes: an eighth more than the
    // rows), each byte read weighing one and each block pngBlockWeight more.
    qint64 pngDataPastDeflated = 1 << 20;
    // inflate takes each block on its own (an empty one of the fixed codes,
    // 10 bits, costs it what 50 bytes of ordinary data do), and builds the
    // tables of each block's codes of its own (an empty one, 12 bytes,
    // costs what a kilobyte does). Encoders write a block for thousands of
    // codes (zlib for 16,383, and one at a flush) and codes of its own only
    // where they are smaller than the fixed codes.
    int pngBlockWeight = 64;
    int pngCodeTablesWeight = 1024;
};
inline constexpr TPictureStructureBounds kPictureStructure{};

struct TPictureBytes {
    QByteArray format; // "png", "jpeg", "gif" or "bmp"; empty when none of them
    QByteArray bytes;  // what the decoder is handed
    QString fault;     // why it is handed nothing, in the clerk's words; empty when it may decode
    // What the decoder draws the picture on where that is more than Qt says
    // the picture is: a GIF's screen, which Qt allocates whole, while it
    // answers the size of the first frame alone; a BMP stored top-down,
    // whose height Qt answers as the header gives it, negative.
    QSize canvas;
};
// A picture whose header gives more than mostPixels is handed on without its
// data: its header alone tells its size, by which it is refused, and none of
// its data is read.
TPictureBytes PictureForDecoder(const QByteArray& bytes, qint64 mostPixels,
                                const TPictureStructureBounds& bounds = kPictureStructure);
