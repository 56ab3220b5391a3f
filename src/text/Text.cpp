/*
 * Converts between UTF-8 and UTF-16, trims text and lowers case, with no state kept between calls.
 * Decode and Encode carry the conversions: Decode reads one code point and reports its length,
 * Encode appends one. Each loop over UTF-8 advances by that length, or by one byte where it is 0,
 * so malformed input cannot stall it. LowerCase searches a table of runs, and LowerCaseAfterFirst
 * applies it between the two.
 */
#include "text/Text.h"

#include <algorithm>
#include <iterator>

namespace text {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// The code point at text[at] and its length in bytes; a length of 0 for a
// byte that starts no well-formed sequence. Surrogates (ED A0..BF xx) are
// accepted for the lossless round trip of UTF-16.
char32_t Decode(std::string_view text, std::size_t at, std::size_t& length)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    length = 0;
    if (lead < 0x80) {
        length = 1;
        return lead;
    }
    std::size_t n = 0;
    char32_t c = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        n = 2, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        n = 3, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        n = 4, c = lead & 0x07, least = 0x10000;
    } else {
        return Replacement;
    }
    if (at + n > text.size())
        return Replacement;
    for (std::size_t i = 1; i < n; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return Replacement;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    // least refuses overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes start at, so
    // length stays 0.
    if (c < least || c > 0x10FFFF)
        return Replacement;
    length = n;
    return c;
}

void Encode(char32_t c, std::string& out)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A run covers first to last, both included, but only each step-th code point from first on;
// offset is added to reach the lower case. The runs must be sorted by first and must not overlap,
// as LowerCase looks at a single one.
struct LowerRun {
    char32_t first, last;
    int offset, step;
};
constexpr LowerRun LowerRuns[] = {
#include "text/LowerCase.inc"
};

}  // namespace

std::string Trim(const std::string& text)
{
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and would be
    // trimmed as blanks.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && blank(text[first]))
        ++first;
    while (last > first && blank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

std::string Utf8FromUtf16(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and ++i skips the second half.
        // A half without its partner goes to Encode as it is.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        Encode(c, out);
    }
    return out;
}

std::u16string Utf16FromUtf8(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 0;
        const char32_t c = Decode(text, i, n);
        i += n ? n : 1;
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

char32_t CodePointAt(std::string_view utf8, std::size_t at)
{
    std::size_t n = 0;
    return at < utf8.size() ? Decode(utf8, at, n) : Replacement;
}

char32_t LowerCase(char32_t c)
{
    // upper_bound finds the first run that starts after c, so the one before it is the only run
    // that can hold c; there is none when c lies before the whole table.
    const auto run = std::upper_bound(std::begin(LowerRuns), std::end(LowerRuns), c,
                                      [](char32_t value, const LowerRun& r) { return value < r.first; });
    if (run == std::begin(LowerRuns))
        return c;
    const LowerRun& r = *std::prev(run);
    if (c > r.last || (c - r.first) % static_cast<char32_t>(r.step) != 0)
        return c;
    return static_cast<char32_t>(static_cast<int>(c) + r.offset);
}

std::string LowerCaseAfterFirst(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t n = 0;
        const char32_t c = Decode(utf8, i, n);
        if (n == 0) {
            out += utf8[i++];  // not UTF-8: the byte as the system gave it
            continue;
        }
        // The lower case may need another number of bytes, so the letter is encoded afresh, while
        // i still moves by the length read.
        if (i == 0)
            out.append(utf8.substr(0, n));
        else
            Encode(LowerCase(c), out);
        i += n;
    }
    return out;
}

}  // namespace text
