// How the language in use is written: the direction of its windows and of
// its sums, and the digits its schools write numbers in. Decided here alone,
// from the language and the country; the windows ask.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace text {

enum class Direction { LeftToRight, RightToLeft };
enum class Digits { Ascii, ArabicIndic, Persian };  // 0-9, U+0660-U+0669, U+06F0-U+06F9

struct Writing {
    Direction window = Direction::LeftToRight;  // menus, the order of the controls
    Direction sums = Direction::LeftToRight;  // "7 X 8 =" and the answer box after it
    Digits digits = Digits::Ascii;
    friend bool operator==(const Writing&, const Writing&) = default;
};

// A language code ("ar", "pt_BR") and the learner's country ("EG", "MA",
// empty where none was asked for).
Writing WritingOf(std::string_view language, std::string_view country);
// For the language in use and the locale of numbers (text/Translate.h):
// the windows' direction by the texts' language, the sums' and the digits
// by the numbers'.
Writing CurrentWriting();

// A number as the learner's schools write it: decimal digits with no
// grouping, no leading zeros and no spaces, in the digits of the language in
// use. Every number a window shows is made here.
std::string Number(std::int64_t n);

// The per cent sign beside the digits of the language in use: ٪ (U+066A)
// beside the Arabic-Indic and Persian digits, as their books print it, %
// beside 0-9 (the Maghreb's Arabic too).
std::string PercentSign();

// A run of text set in its own direction inside a line of the language in
// use: within embedding marks (LRE or RLE, then PDF) where the language reads
// from the right, as it is otherwise. Embeddings rather than isolates, which
// Windows 7 does not draw.
std::string InDirection(std::string_view utf8, Direction direction);

// The text with every Arabic-Indic and Persian digit written as the ASCII
// digit of the same value; every other character as it is.
std::string AsciiDigits(std::string_view utf8);
// Whether c is one of the 30 digits that AsciiDigits reads.
bool IsAnyDigit(char32_t c);

}  // namespace text
