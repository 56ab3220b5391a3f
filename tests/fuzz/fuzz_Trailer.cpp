// The trailer parse on arbitrary 255-byte tails, in memory, against a model
// of the format: tag "BrandInfo" after unscrambling, then the code trimmed of
// codes 0..32 at both ends. (Reading the tail from a file is tested apart.)
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "brand/BrandConfig.h"
#include "brand/UMisc.h"

namespace {

bool Blank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

bool Expected(std::string tail, std::string& code)
{
    code.clear();
    if (tail.size() != 255)
        return false;
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](char c) { return static_cast<char>(c ^ brand::KeyByte); });
    if (tail.rfind("BrandInfo", 0) != 0)
        return false;
    auto first = std::find_if_not(tail.begin() + 9, tail.end(), Blank);
    auto last = std::find_if_not(tail.rbegin(), tail.rend() - 9, Blank).base();
    code = first < last ? std::string(first, last) : std::string();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string tail(reinterpret_cast<const char*>(data), size);
    // Most inputs are not 255 bytes: give some of them the scrambled tag and
    // the length, so that the code part is often reached.
    if (!tail.empty() && (tail[0] & 1)) {
        std::string tag = "BrandInfo";
        brand::UnscrambleText(tag);
        tail = tag + tail.substr(1);
        tail.resize(255, static_cast<char>(' ' ^ brand::KeyByte));
    }
    std::string want, got = "stale";
    const bool expected = Expected(tail, want);
    const bool branded = brand::ParseTrailer(tail, got);
    if (branded != expected || got != want || got.size() > brand::CodeSize)
        std::abort();
    if (!got.empty() && (Blank(got.front()) || Blank(got.back())))
        std::abort();
    return 0;
}
