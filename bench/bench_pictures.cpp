#include "BenchMain.h"
#include "BenchMemory.h"
#include "TestPictures.h"
#include "datalayer/sql/HomeFiles.h"
#include "kit/HomeImage.h"
#include "kit/PictureStructure.h"
#include <QImage>
#include <QSize>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <string>
#include <vector>

// What the worst picture of the home costs to show: of each format the
// program shows, the costliest a clerk's file may be within a picture file's
// 32 MB and a goods picture's 16 million pixels, decoded through the program's
// own path as a goods window or a report shows it (fitted to 300 × 300) and as
// a goods picture is stored (whole), with the peak resident memory of the
// process meanwhile (peak_MB; before_MB is what was resident as it began,
// the picture's bytes included). For contrast, two pictures the bounds on a
// picture's structure refuse or make cheap.
namespace {

constexpr int kSide = 4000; // 16 million pixels, a goods picture's most
constexpr qint64 kFileBound = HomeFiles::kPictureFile.bound;
// Room left below the bound for what is not noise (headers, the deflated
// zeros, a GIF's block sizes).
constexpr qint64 kRoom = 512 << 10;

struct TWorstPicture {
    const char* name;
    QSize size;
    std::function<QByteArray()> make;
};

QByteArray Hostile(const char* name)
{
    for (const THostilePicture& picture : HostilePictures())
        if (qstrcmp(picture.name, name) == 0)
            return picture.bytes;
    return {};
}

// Bytes of empty blocks of the kind the bound on a PNG's image data lets
// through before 16-bit rows of red, green, blue and alpha of side × side
// (128 MB), each weighing its bytes and more, within the file's bound.
qint64 MostEmptyBlocks(TEmptyBlocks kind)
{
    const TPictureStructureBounds& bounds = kPictureStructure;
    const double rows = double(kSide) * (1 + 8.0 * kSide);
    const double most = rows * 9 / 8 + double(bounds.pngDataPastDeflated) - double(kRoom);
    const double bytes[]{5, 10 / 8.0, 92 / 8.0}; // a block's: stored, of fixed codes, of codes of its own
    const double weight = bytes[int(kind)] + bounds.pngBlockWeight + (kind == TEmptyBlocks::CodesOfTheirOwn ? bounds.pngCodeTablesWeight : 0);
    return qint64(std::min(most * bytes[int(kind)] / weight, double(kFileBound - kRoom)));
}

// AC coefficients a first scan at bit `first` takes as 1, with every bit
// below set for the refinements to take.
constexpr short EveryBitBelow(int first) { return short((2 << first) - 1); }

const std::vector<TWorstPicture>& WorstPictures()
{
    const QSize side(kSide, kSide);
    static const std::vector<TWorstPicture> pictures{
        {"Png16BitRgbaNoise", side, [] { return NoisePng(kSide, kFileBound - kRoom, false); }},
        {"Png16BitRgbaNoiseAdam7", side, [] { return NoisePng(kSide, kFileBound - kRoom, true); }},
        {"JpegNoiseQuality100", side, [] { return NoiseJpeg(kSide, 100, false); }},
        {"JpegProgressiveNoiseQuality100", side, [] { return NoiseJpeg(kSide, 100, true); }},
        {"JpegProgressiveCmyk64RefiningScans", side, [] { return RefinedCmykJpeg(kSide); }},
        // As many passes over its coefficients as the bound lets through,
        // each an arithmetic-coded refinement of every coefficient, after
        // first scans of 4 bits a coefficient: 31 MB of data, the densest in
        // decisions a picture file holds (its first scans of 2 bits, 8 MB,
        // took 1.8 s).
        {"JpegArithmeticCmyk4Passes", side, [] { return CoefficientJpeg(kSide, EveryBitBelow(6), CmykRefinedBitByBit(3, 3), true); }},
        // The DC in 11 scans, each colour's AC in four bands, each first taken
        // at bit 2 and refined twice, of data as dense (30 MB): three times
        // the visits of blocks of the costliest, fewer steps of bands.
        {"JpegArithmeticCmykNarrowBands", side, [] { return CoefficientJpeg(kSide, EveryBitBelow(4), CmykRefinedBitByBit(10, 2, 4), true); }},
        // As many as libjpeg writes a coefficient in (first taken at bit 10,
        // refined to 0), within 64 scans: 11.3 passes, refused (4 to 5 s handed whole).
        {"JpegArithmeticCmyk11Passes", side, [] { return CoefficientJpeg(kSide, EveryBitBelow(10), CmykRefinedBitByBit(10, 10), true); }},
        // A refinement made again and again up to 64 scans: libjpeg decodes
        // each again (3.7 s handed whole); none is handed on.
        {"JpegArithmeticCmykRefinementRepeated", side,
         [] { return WithLastScanRepeated(CoefficientJpeg(kSide, EveryBitBelow(1), CmykRefinedBitByBit(0, 1), true), 55); }},
        {"GifNoise", side, [] { return NoiseGif(kSide); }},
        // Handed whole, a MB of such codes took Qt's decoder 8.5 s whatever
        // the pixels, the file bound's 32 MB close to five minutes.
        {"GifLongCodes", side, [] { return LongCodesGif(kSide, kFileBound - kRoom); }},
        {"Gif10000Frames", side, [] { return FramesGif(kSide, kSide, 10'000); }},
        {"Bmp16BitNoise", side, [] { return NoiseBmp(kSide, 16); }},
        // Handed whole, libpng inflated the 30 GB of zeros after the last row.
        {"Png16x16DataPastItsRows", QSize(16, 16), [] { return PngPastItsRows(16, qint64(30) << 30); }},
        // Handed whole, libpng built the tables of 2.7 million empty blocks'
        // codes, 5.5 to 9.7 s.
        {"Png16x16EmptyBlocksOfCodesOfTheirOwn", QSize(16, 16),
         [] { return PngOfEmptyBlocks(16, TEmptyBlocks::CodesOfTheirOwn, TBlocksWhere::BeforeRows, 31 << 20); }},
        // As many empty blocks of each kind as the bound on the image data
        // lets through before rows of 128 MB.
        {"Png16BitRgbaAfterEmptyBlocksOfCodesOfTheirOwn", side,
         [] { return PngOfEmptyBlocks(kSide, TEmptyBlocks::CodesOfTheirOwn, TBlocksWhere::BeforeRows, MostEmptyBlocks(TEmptyBlocks::CodesOfTheirOwn), 6, 16); }},
        {"Png16BitRgbaAfterEmptyBlocksOfFixedCodes", side,
         [] { return PngOfEmptyBlocks(kSide, TEmptyBlocks::FixedCodes, TBlocksWhere::BeforeRows, MostEmptyBlocks(TEmptyBlocks::FixedCodes), 6, 16); }},
        {"Png16BitRgbaAfterEmptyStoredBlocks", side,
         [] { return PngOfEmptyBlocks(kSide, TEmptyBlocks::Stored, TBlocksWhere::BeforeRows, MostEmptyBlocks(TEmptyBlocks::Stored), 6, 16); }},
        {"Bmp8BitNoise", side, [] { return NoiseBmp(kSide, 8); }},
        {"Png990ZtxtChunks", QSize(1, 1), [] { return Hostile("a PNG of 990 zTXt chunks"); }},
        {"Jpeg700000Scans", QSize(2000, 2000), [] { return Hostile("a progressive JPEG of 700,000 scans"); }},
    };
    return pictures;
}

// The picture's bytes, made once for both its sizes; the last picture's
// let go before the next is made.
const QByteArray& BytesOf(const TWorstPicture& picture)
{
    static const TWorstPicture* made = nullptr;
    static QByteArray bytes;
    if (made != &picture) {
        bytes = QByteArray();
        bytes = picture.make();
        made = &picture;
    }
    return bytes;
}

void Decode(benchmark::State& state, const TWorstPicture& picture, const QSize& fit)
{
    const QByteArray& bytes = BytesOf(picture);
    if (bytes.size() > kFileBound) {
        state.SkipWithError("larger than a picture file's bound");
        return;
    }
    QString why;
    const double before = ResidentMb();
    ResetPeakResident();
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodePicture(bytes, kGoodsPicture, fit, &why));
    state.counters["peak_MB"] = PeakResidentMb();
    state.counters["before_MB"] = before;
    state.counters["file_MB"] = double(bytes.size()) / (1 << 20); // as the bound counts them
    state.counters["pixels"] = double(picture.size.width()) * picture.size.height();
    state.SetLabel(why.isEmpty() ? std::string("shown") : "refused: " + why.toStdString());
}

void RegisterDecodes()
{
    for (const TWorstPicture& picture : WorstPictures())
        for (const auto& [suffix, fit] : {std::pair{"/fit300", QSize(300, 300)}, std::pair{"/whole", QSize()}})
            benchmark::RegisterBenchmark((std::string("BM_Decode") + picture.name + suffix).c_str(),
                                         [&picture, fit](benchmark::State& state) { Decode(state, picture, fit); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3)
                ->UseRealTime();
}

} // namespace

int main(int argc, char** argv)
{
    RegisterDecodes();
    return RunCoreBenchmarks(argc, argv);
}
