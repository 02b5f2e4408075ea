/*
 * Writes JPEGs in memory through libjpeg, with the scans, entropy coding and restarts the caller
 * picks. One route fills the coefficient blocks directly, the other compresses the pixels of an
 * image; both set up a TJpegWriter, hand it a converted scan script and end with Finished, which
 * yields the bytes. A further function builds a long script of refinement scans for four-component
 * pictures.
 */
#include "TestPictures.h"
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <jpeglib.h>

namespace {

// Each block's coefficients as they are: one in every place, a DC of 0
// (mid grey) and every AC of `value`, as libjpeg's quantising left them.
void FillBlocks(j_compress_ptr cinfo, jvirt_barray_ptr array, const jpeg_component_info& component, JCOEF value)
{
    for (JDIMENSION row = 0; row < component.height_in_blocks; ++row) {
        // The arrays were requested with one row per access, so the blocks are fetched a row at a
        // time; TRUE asks for them writable.
        JBLOCKARRAY blocks = cinfo->mem->access_virt_barray(reinterpret_cast<j_common_ptr>(cinfo), array, row, 1, TRUE);
        for (JDIMENSION column = 0; column < component.width_in_blocks; ++column) {
            blocks[0][column][0] = 0;
            for (int k = 1; k < DCTSIZE2; ++k)
                blocks[0][column][k] = value;
        }
    }
}

// The scans as libjpeg takes a script of them.
std::vector<jpeg_scan_info> Script(const std::vector<TJpegScan>& scans)
{
    std::vector<jpeg_scan_info> script;
    for (const TJpegScan& scan : scans) {
        jpeg_scan_info info{};
        info.comps_in_scan = int(scan.components.size());
        for (size_t i = 0; i < scan.components.size(); ++i)
            info.component_index[i] = scan.components[i];
        // Ss and Se bound the coefficients in zigzag order, 0 being DC. Ah is the bit position the
        // previous scan reached, 0 on a first pass, and Al the position this one stops at.
        info.Ss = scan.from;
        info.Se = scan.to;
        info.Ah = scan.high;
        info.Al = scan.low;
        script.push_back(info);
    }
    return script;
}

// libjpeg requires that error_exit never return. This replaces only that handler, so it must run
// after jpeg_std_error has filled in the others.
void StopOnError(jpeg_error_mgr& errors)
{
    errors.error_exit = [](j_common_ptr common) {
        (*common->err->output_message)(common);
        std::abort(); // a test picture that cannot be written is a fault of the test
    };
}

// libjpeg writing a picture of the size into memory.
class TJpegWriter {
public:
    TJpegWriter(int width, int height)
    {
        cinfo.err = jpeg_std_error(&errors);
        StopOnError(errors);
        jpeg_create_compress(&cinfo);
        // libjpeg keeps these two addresses, as it does that of the error manager, which is why
        // the writer must not be copied or moved.
        jpeg_mem_dest(&cinfo, &out, &size);
        cinfo.image_width = JDIMENSION(width);
        cinfo.image_height = JDIMENSION(height);
    }
    TJpegWriter(const TJpegWriter&) = delete;
    TJpegWriter& operator=(const TJpegWriter&) = delete;
    // The picture as written, once its data is given.
    QByteArray Finished()
    {
        jpeg_finish_compress(&cinfo);
        jpeg_destroy_compress(&cinfo);
        // The buffer comes from malloc and outlives the destroyed compressor, so it is copied
        // first and then freed here.
        const QByteArray jpeg(reinterpret_cast<const char*>(out), qsizetype(size));
        std::free(out);
        return jpeg;
    }
    jpeg_compress_struct cinfo{};

private:
    jpeg_error_mgr errors{};
    unsigned char* out = nullptr;
    unsigned long size = 0;
};

} // namespace

QByteArray CoefficientJpeg(int side, short value, const std::vector<TJpegScan>& scans, bool arithmetic)
{
    TJpegWriter writer(side, side);
    jpeg_compress_struct& cinfo = writer.cinfo;
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    jpeg_set_colorspace(&cinfo, JCS_CMYK); // with the Adobe segment saying so
    // With every quantising step 1, a decoder gets the stored coefficients back unscaled.
    const unsigned int ones[DCTSIZE2] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                         1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                         1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    jpeg_add_quant_table(&cinfo, 0, ones, 100, TRUE);
    // libjpeg keeps only a pointer to the script, so the vector has to live until Finished has
    // written the last scan.
    const std::vector<jpeg_scan_info> script = Script(scans);
    cinfo.scan_info = script.data();
    cinfo.num_scans = int(script.size());
    cinfo.arith_code = arithmetic ? TRUE : FALSE;
    // Optimised tables concern Huffman coding only; progressive scans need them, as the standard
    // tables do not cover their symbols.
    cinfo.optimize_coding = arithmetic ? FALSE : TRUE;
    jvirt_barray_ptr arrays[4];
    for (int c = 0; c < 4; ++c) {
        jpeg_component_info& component = cinfo.comp_info[c];
        component.h_samp_factor = component.v_samp_factor = 1;
        component.quant_tbl_no = 0;
        // Rounded up to whole blocks: a side of 20 gives (20 + 7) / 8 = 3. FillBlocks reads these
        // sizes before libjpeg works out its own.
        component.width_in_blocks = JDIMENSION((side + DCTSIZE - 1) / DCTSIZE);
        component.height_in_blocks = component.width_in_blocks;
        arrays[c] = cinfo.mem->request_virt_barray(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, TRUE,
                                                   component.width_in_blocks, component.height_in_blocks, 1);
    }
    // Requested arrays get their memory only here, so this stands between the requests and the
    // first access.
    cinfo.mem->realize_virt_arrays(reinterpret_cast<j_common_ptr>(&cinfo));
    for (int c = 0; c < 4; ++c)
        FillBlocks(&cinfo, arrays[c], cinfo.comp_info[c], value);
    // This only sets up the writing; the scans are coded from the arrays in jpeg_finish_compress,
    // so the blocks must be filled by now.
    jpeg_write_coefficients(&cinfo, arrays);
    return writer.Finished();
}

QByteArray ScriptedJpeg(const QImage& image, TJpegColours colours, const std::vector<TJpegScan>& scans, bool arithmetic,
                        int restartRows)
{
    TJpegWriter writer(image.width(), image.height());
    jpeg_compress_struct& cinfo = writer.cinfo;
    const bool grey = colours == TJpegColours::Grey;
    const bool cmyk = colours == TJpegColours::Cmyk;
    cinfo.input_components = grey ? 1 : cmyk ? 4 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    // The defaults sample luma 2x2 against chroma; 1x1 keeps the chroma at full resolution.
    if (colours == TJpegColours::YCbCr444)
        cinfo.comp_info[0].h_samp_factor = cinfo.comp_info[0].v_samp_factor = 1;
    const std::vector<jpeg_scan_info> script = Script(scans);
    // Without scans of the caller's own, libjpeg supplies its standard progressive script, chosen
    // by the colour space set above.
    if (scans.empty()) {
        jpeg_simple_progression(&cinfo);
    } else {
        cinfo.scan_info = script.data();
        cinfo.num_scans = int(script.size());
    }
    cinfo.arith_code = arithmetic ? TRUE : FALSE;
    cinfo.optimize_coding = arithmetic ? FALSE : TRUE;
    // Counted in MCU rows, which libjpeg turns into an interval for each scan; 0 writes no restart
    // markers.
    cinfo.restart_in_rows = restartRows;
    jpeg_start_compress(&cinfo, TRUE);
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    std::vector<JSAMPLE> row(size_t(image.width()) * size_t(cinfo.input_components));
    for (int y = 0; y < image.height(); ++y) {
        const uchar* pixels = rgb.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const uchar* p = pixels + 3 * x;
            // The weights add up to 1000, so white stays 255; pure green gives 149.
            if (grey)
                row[size_t(x)] = JSAMPLE((p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000);
            else if (cmyk)
                for (int c = 0; c < 4; ++c)
                    row[4 * size_t(x) + size_t(c)] = JSAMPLE(c < 3 ? 255 - p[c] : 255); // as Adobe writes it: inverted, no black
            else
                std::copy_n(p, 3, row.data() + 3 * x);
        }
        JSAMPROW rows[1]{row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    return writer.Finished();
}

// Sends DC for all four components together, then AC for each component alone, as progressive JPEG
// demands, each first down to a bit position and then one bit finer per scan. With dc 2, ac 1 and
// bands 2 there are 3 DC scans, then 4 components × 2 bands × 2 passes, 19 in all.
std::vector<TJpegScan> CmykRefinedBitByBit(int dc, int ac, int bands)
{
    const std::vector<int> all{0, 1, 2, 3};
    std::vector<TJpegScan> scans{{all, 0, 0, 0, dc}};
    for (int low = dc - 1; low >= 0; --low)
        scans.push_back({all, 0, 0, low + 1, low});
    // The bands reach coefficient 63 only when their number divides 64.
    const int width = 64 / bands;
    for (const int colour : all)
        for (int band = 0; band < bands; ++band) {
            // The first band leaves out coefficient 0, which is DC. With 64 bands it would run
            // from 1 to 0 and is skipped.
            const int from = std::max(1, band * width);
            const int to = (band + 1) * width - 1;
            if (from > to)
                continue;
            scans.push_back({{colour}, from, to, 0, ac});
            for (int low = ac - 1; low >= 0; --low)
                scans.push_back({{colour}, from, to, low + 1, low});
        }
    return scans;
}
