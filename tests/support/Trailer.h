// Builds program files with and without brand trailers, for tests.
#pragma once

#include <cstdint>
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

// The first 1024 bytes of a Windows program (MZ, the PE header, a PE32 or
// PE32+ optional header) whose certificate table is at signature for length
// bytes.
inline std::string PeHeader(std::uint32_t signature, std::uint32_t length, bool pe32plus = false)
{
    std::string h(1024, '\0');
    const auto put = [&](std::size_t at, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            h[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    };
    h[0] = 'M';
    h[1] = 'Z';
    put(0x3C, 0x80, 4);
    h.replace(0x80, 4, std::string("PE\0\0", 4));
    const std::size_t optional = 0x80 + 24;
    put(optional, pe32plus ? 0x20B : 0x10B, 2);
    put(optional + (pe32plus ? 108 : 92), 16, 4);  // data directories
    const std::size_t security = optional + (pe32plus ? 112 : 96) + 4 * 8;
    put(security, signature, 4);
    put(security + 4, length, 4);
    return h;
}

// A Windows program branded with code and then signed, as a signing tool
// leaves it: the program (its header, then body), the trailer, zeros to a
// multiple of 8 bytes, the signature.
inline std::string SignedProgram(const std::string& body, const std::string& trailer, bool pe32plus = false)
{
    const std::size_t unsigned_ = 1024 + body.size() + trailer.size();
    const std::size_t at = (unsigned_ + 7) / 8 * 8;
    const std::string signature(300, '\x30');
    return PeHeader(static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(signature.size()), pe32plus) + body +
           trailer + std::string(at - unsigned_, '\0') + signature;
}

inline std::string WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

}  // namespace
