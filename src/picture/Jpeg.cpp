/*
 * Turns a JPEG held in memory into packed RGB rows with libjpeg, which reports fatal errors
 * through a callback rather than a return value. DecodeJpeg owns the decompressor and the error
 * manager and installs the callbacks; Decode makes the libjpeg calls and is the frame that a fatal
 * error jumps back to. After either result DecodeJpeg destroys the decompressor, and after a
 * failure it also empties the output.
 */
#include "picture/Jpeg.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace picture {

namespace {

// Larger pictures are refused rather than decoded: ours is 236 x 340.
constexpr JDIMENSION MaxSide = 8192;
// Corrupt data can make libjpeg warn endlessly; give up after this many.
constexpr int MaxWarnings = 64;

struct ErrorManager {
    // Must stay the first member: libjpeg holds a pointer to it alone, and the callbacks cast that
    // pointer back to the whole ErrorManager.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    int warnings;
};

extern "C" void OnError(j_common_ptr cinfo)
{
    // libjpeg's default would print and exit the program.
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

extern "C" void OnMessage(j_common_ptr cinfo, int level)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    // Warnings come with a negative level, trace messages with 0 or more, so only warnings count;
    // the 65th ends the decoding.
    if (level < 0 && ++err->warnings > MaxWarnings)
        std::longjmp(err->jump, 1);
}

extern "C" void Silent(j_common_ptr)
{
}

// Kept apart from DecodeJpeg so that no C++ object with a destructor lives
// in the frame that longjmp returns to.
bool Decode(jpeg_decompress_struct& cinfo, ErrorManager& err, const std::uint8_t* data, std::size_t size, RgbImage& out,
            int fitWidth, int fitHeight)
{
    // Has to precede the first libjpeg call, since even creating the decompressor can end in
    // OnError.
    if (setjmp(err.jump) != 0)
        return false;
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK)
        return false;
    if (cinfo.image_width == 0 || cinfo.image_height == 0 || cinfo.image_width > MaxSide ||
        cinfo.image_height > MaxSide)
        return false;
    cinfo.out_color_space = JCS_RGB;
    if (fitWidth > 0 && fitHeight > 0) {
        // Rounds up as libjpeg does when it scales. A 236 x 340 picture for a 100 x 150 box gives
        // 30 x 43 at 1/8, 59 x 85 at 1/4 and 118 x 170 at 1/2, so 1/2 is taken. A box larger than
        // the picture ends at full size.
        const auto covers = [&](unsigned denom) {
            return (cinfo.image_width + denom - 1) / denom >= static_cast<unsigned>(fitWidth) &&
                   (cinfo.image_height + denom - 1) / denom >= static_cast<unsigned>(fitHeight);
        };
        unsigned denom = 8;
        while (denom > 1 && !covers(denom))
            denom /= 2;
        cinfo.scale_num = 1;
        cinfo.scale_denom = denom;
    }
    // The output size and component count read below are settled by this call, after the scale and
    // colour space are set.
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != 3)
        return false;
    out.width = static_cast<int>(cinfo.output_width);
    out.height = static_cast<int>(cinfo.output_height);
    const std::size_t stride = std::size_t{cinfo.output_width} * 3;
    out.pixels.assign(stride * cinfo.output_height, 0);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.pixels.data() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

}  // namespace

bool DecodeJpeg(const std::uint8_t* data, std::size_t size, RgbImage& out, int fitWidth, int fitHeight)
{
    out = RgbImage{};
    if (data == nullptr || size == 0)
        return false;
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = OnError;
    err.base.emit_message = OnMessage;
    err.base.output_message = Silent;
    const bool ok = Decode(cinfo, err, data, size, out, fitWidth, fitHeight);
    jpeg_destroy_decompress(&cinfo);
    // An error halfway leaves the size and some rows already written.
    if (!ok)
        out = RgbImage{};
    return ok;
}

}  // namespace picture
