// Builds program files with and without brand trailers, for tests.
#pragma once

#include <fstream>
#include <string>

#include "brand/UMisc.h"

namespace {

// The 255 bytes a branding tool appends: tag, then code padded with spaces.
inline std::string Trailer(const std::string& code, const std::string& tag = brand::Tag)
{
    std::string t = tag + code;
    t.resize(brand::TrailerSize, ' ');
    brand::UnscrambleText(t);
    return t;
}

inline std::string WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

}  // namespace
