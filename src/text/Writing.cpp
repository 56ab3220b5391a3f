#include "text/Writing.h"

#include "text/Text.h"
#include "text/Translate.h"

namespace text {

namespace {

constexpr char32_t ArabicIndicZero = 0x0660;
constexpr char32_t PersianZero = 0x06F0;

bool IsIn(char32_t c, char32_t zero)
{
    return c >= zero && c <= zero + 9;
}

// UTF-8 of a code point below U+0800 (the digits are).
void AppendTwoBytes(std::string& out, char32_t c)
{
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
}

}  // namespace

Writing WritingOf(std::string_view language, std::string_view country)
{
    const std::string_view base = language.substr(0, language.find('_'));
    if (base == "ar") {
        // The Maghreb writes Western digits and its sums from left to right;
        // Egypt, the Gulf, the Levant and Iraq write Arabic-Indic digits and
        // their sums from right to left.
        if (country == "MA" || country == "DZ" || country == "TN" || country == "LY")
            return {Direction::RightToLeft, Direction::LeftToRight, Digits::Ascii};
        return {Direction::RightToLeft, Direction::RightToLeft, Digits::ArabicIndic};
    }
    // Persian and Hebrew write arithmetic from left to right inside the
    // right-to-left page; Persian in its own digits.
    if (base == "fa")
        return {Direction::RightToLeft, Direction::LeftToRight, Digits::Persian};
    if (base == "he")
        return {Direction::RightToLeft, Direction::LeftToRight, Digits::Ascii};
    return {};
}

Writing CurrentWriting()
{
    // The windows read as their texts do; numbers and sums are written as
    // the locale of numbers says, which may be another country's than the
    // texts' (LANGUAGE=ar with LANG=ar_MA.UTF-8: the Maghreb's).
    Writing w = WritingOf(NumbersLanguage(), NumbersCountry());
    w.window = WritingOf(CurrentLanguage(), CurrentCountry()).window;
    return w;
}

std::string Number(std::int64_t n)
{
    // Plain decimal first, then each digit in the language's own.
    std::string ascii = std::to_string(n);
    const Digits digits = CurrentWriting().digits;
    if (digits == Digits::Ascii)
        return ascii;
    const char32_t zero = digits == Digits::ArabicIndic ? ArabicIndicZero : PersianZero;
    std::string out;
    for (const char c : ascii) {
        if (c >= '0' && c <= '9')
            AppendTwoBytes(out, zero + static_cast<char32_t>(c - '0'));
        else
            out += c;  // the minus sign
    }
    return out;
}

std::string PercentSign()
{
    return CurrentWriting().digits == Digits::Ascii ? "%" : "\u066A";
}

std::string InDirection(std::string_view utf8, Direction direction)
{
    if (CurrentWriting().window == Direction::LeftToRight)
        return std::string(utf8);
    return (direction == Direction::LeftToRight ? "\u202A" : "\u202B") + std::string(utf8) + "\u202C";
}

bool IsAnyDigit(char32_t c)
{
    return (c >= '0' && c <= '9') || IsIn(c, ArabicIndicZero) || IsIn(c, PersianZero);
}

std::string AsciiDigits(std::string_view utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Both digit ranges are two bytes in UTF-8, led by 0xD9 or 0xDB.
        if (i + 1 < utf8.size() && (utf8[i] == '\xD9' || utf8[i] == '\xDB')) {
            const char32_t c = CodePointAt(utf8, i);
            if (IsIn(c, ArabicIndicZero) || IsIn(c, PersianZero)) {
                out += static_cast<char>('0' + (IsIn(c, ArabicIndicZero) ? c - ArabicIndicZero : c - PersianZero));
                ++i;
                continue;
            }
        }
        out += utf8[i];
    }
    return out;
}

}  // namespace text
