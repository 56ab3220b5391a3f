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
bool DecodeJpeg(const std::uint8_t* data, std::size_t size, RgbImage& out);

}  // namespace picture
