// The sponsor picture decoder on arbitrary bytes: no crash, no exit, no hang.
#include <cstdint>
#include <cstdlib>

#include "picture/Jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    picture::RgbImage image;
    if (picture::DecodeJpeg(data, size, image)) {
        if (image.width <= 0 || image.height <= 0 ||
            image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3)
            std::abort();
    } else if (image.width != 0 || !image.pixels.empty()) {
        std::abort();
    }
    return 0;
}
