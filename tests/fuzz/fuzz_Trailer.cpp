// GetBrandInfo on arbitrary file contents, against a model of the trailer.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "BrandConfig.h"
#include "UMisc.h"

namespace {

bool Blank(char c) { return static_cast<unsigned char>(c) <= 32; }

bool Expected(const std::string& file, std::string& code)
{
    code.clear();
    if (file.size() <= 255)
        return false;
    std::string tail = file.substr(file.size() - 255);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](char c) { return static_cast<char>(c ^ brand::KeyByte); });
    if (tail.rfind("BrandInfo", 0) != 0)
        return false;
    auto first = std::find_if_not(tail.begin() + 9, tail.end(), Blank);
    auto last = std::find_if_not(tail.rbegin(), tail.rend() - 9, Blank).base();
    code = first < last ? std::string(first, last) : std::string();
    return true;
}

const std::string& Path()
{
    static const std::string path = "/tmp/tablorin-fuzz-trailer-" + std::to_string(getpid());
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Most inputs are too short to hold a trailer: pad some of them with a
    // program body so that the tag is often found at the right place.
    std::string file(reinterpret_cast<const char*>(data), size);
    if (!file.empty() && (file[0] & 1))
        file.insert(0, 300, 'P');
    std::ofstream(Path(), std::ios::binary | std::ios::trunc) << file;

    std::string want, got = "stale";
    const bool expected = Expected(file, want);
    const bool branded = brand::GetBrandInfo(Path(), got);
    if (branded != expected || got != want || got.size() > brand::CodeSize)
        std::abort();
    if (!got.empty() && (Blank(got.front()) || Blank(got.back())))
        std::abort();
    return 0;
}
