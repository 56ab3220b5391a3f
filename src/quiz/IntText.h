// Integer <-> text conversions with the grammar the answer box relies on.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quiz {

// Raised when a text is not an integer; the message is what the user sees.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a signed 32-bit integer: leading spaces, one optional sign, then
// decimal digits (leading zeros allowed) or hexadecimal after "$", "x", "X",
// "0x" or "0X". Anything else, trailing spaces included, or a value outside
// the 32-bit range throws EConvertError("'<text>' is not a valid integer value").
std::int32_t StrToInt(std::string_view text);

// An answer as the answer box holds it: its Arabic-Indic and Persian digits
// read as the ASCII digits of the same value, each on its own ("۵6" is 56),
// then the whole as StrToInt reads it. The conversion error names the text as
// it was typed.
std::int32_t AnswerToInt(std::string_view typed);

// Plain decimal digits: no grouping, no leading zeros, no spaces.
std::string IntToStr(std::int64_t value);

}  // namespace quiz
