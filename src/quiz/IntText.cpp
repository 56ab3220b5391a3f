/*
 * Turns typed text into a signed 32-bit integer and integers back into text. AnswerToInt maps the
 * digits to ASCII and hands them to StrToInt, which scans once from left to right and reports bad
 * input through Fail. AnswerToInt catches that error only to raise it again with the text as it
 * was typed.
 */
#include "quiz/IntText.h"

#include <limits>

#include "text/Translate.h"
#include "text/Writing.h"

namespace quiz {

namespace {

[[noreturn]] void Fail(std::string_view text)
{
    throw EConvertError(text::Format(text::Tr("'%s' is not a valid integer value"), {text}));
}

int DigitValue(char c, int base)
{
    // -1 marks a character that is no digit in this base: 'a' is 10 in base 16 but ends the
    // conversion in base 10.
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    return v;
}

}  // namespace

std::int32_t AnswerToInt(std::string_view typed)
{
    try {
        return StrToInt(text::AsciiDigits(typed));
    } catch (const EConvertError&) {
        // The text in the order it was typed, also inside a right-to-left
        // line ("5." would show there as ".5").
        Fail(text::InDirection(typed, text::Direction::LeftToRight));
    }
}

std::int32_t StrToInt(std::string_view text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;

    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    int base = 10;
    if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }

    if (i == n)
        Fail(text);  // no digits at all

    // One past the largest magnitude, so long digit runs cannot overflow.
    constexpr std::int64_t limit = std::int64_t{1} << 32;
    std::int64_t magnitude = 0;
    for (; i < n; ++i) {
        const int d = DigitValue(text[i], base);
        if (d < 0)
            Fail(text);
        magnitude = magnitude * base + d;
        // From the cap, the next step reaches at most 2^32 * 16 + 15, which fits 64 bits, and a
        // capped value fails the range check with either sign.
        if (magnitude > limit)
            magnitude = limit;
    }

    // Negated in 64 bits, so "-2147483648" passes and "2147483648" fails. Hexadecimal gets no
    // wrap-around either: "$FFFFFFFF" is 4294967295 and is refused, not read as -1.
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        Fail(text);
    return static_cast<std::int32_t>(value);
}

std::string IntToStr(std::int64_t value)
{
    return std::to_string(value);
}

}  // namespace quiz
