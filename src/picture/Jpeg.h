// Decodes the sponsor picture with libjpeg. Plain C++: no window code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace picture {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // rows of width * 3 bytes, R G B
};

// False for anything libjpeg cannot decode; never exits, never prints.
// With a box to fit (fitWidth x fitHeight), libjpeg decodes at the smallest
// of 1/8, 1/4, 1/2 or full size that still covers the box: less work for a
// picture that is drawn smaller than it is stored.
bool DecodeJpeg(const std::uint8_t* data, std::size_t size, RgbImage& out, int fitWidth = 0, int fitHeight = 0);

}  // namespace picture
