// The trailer read on arbitrary bytes, in memory. The input as a whole file:
// the signature's place from its header (every offset in it may point
// anywhere), and the brand read from it, which must answer, never throw.
// Then the parse of a 255-byte tail against a model of the format: tag
// "BrandInfo" after unscrambling, then the code trimmed of codes 0..32 at
// both ends. And the input as a web copy's module, whose sections the
// branding tool walks. (Reading from a file on disk is tested apart.)
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "brand/BrandConfig.h"
#include "brand/Module.h"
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

// The input as a program file: what the reader finds in it.
void ReadAsFile(std::string_view file)
{
    const std::uint64_t size = file.size();
    const std::uint64_t signature = brand::SignatureStart(file.substr(0, brand::HeadSize), size);
    if (signature >= size && signature != 0)
        std::abort();  // a signature starts inside the file
    // The same header in a file claimed larger than the bytes given (only
    // the head is read): the answer lies inside that size too.
    const std::uint64_t large = size + (std::uint64_t{1} << 32);
    const std::uint64_t far = brand::SignatureStart(file.substr(0, brand::HeadSize), large);
    if (far >= large && far != 0)
        std::abort();
    std::string code = "stale";
    const bool branded = brand::GetBrandInfoFromBytes(file, code);
    if (branded ? code.size() > brand::CodeSize : !code.empty())
        std::abort();
    if (signature == 0) {
        // Unsigned: the trailer is the last 255 bytes, or there is none.
        std::string want;
        const bool expected = file.size() > 255 && Expected(std::string(file.substr(file.size() - 255)), want);
        if (branded != expected || code != want)
            std::abort();
    }
}

// The input as a web copy's module: the brand sections that the branding tool
// would drop lie inside it, in order, each after the one before.
void ReadAsModule(std::string_view file)
{
    std::vector<brand::BrandSection> found;
    const auto read = [&](std::uint64_t at, std::size_t n) {
        return at > file.size() ? std::string() : std::string(file.substr(static_cast<std::size_t>(at), n));
    };
    const bool module = brand::FindBrandSections(file.size(), read, found);
    if (module && !brand::StartsAsModule(file))
        std::abort();
    std::uint64_t after = 8;
    for (const brand::BrandSection& s : found) {
        if (!module || s.begin < after || s.payload <= s.begin || s.end < s.payload || s.end > file.size())
            std::abort();
        after = s.end;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ReadAsFile(std::string_view(reinterpret_cast<const char*>(data), size));
    ReadAsModule(std::string_view(reinterpret_cast<const char*>(data), size));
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
