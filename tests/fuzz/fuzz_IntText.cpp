// StrToInt against an independent model of its grammar: a regular expression
// for what is accepted and the C library for the value.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

#include "quiz/IntText.h"

namespace {

struct Model {
    bool ok = false;
    std::int64_t value = 0;
};

Model Expected(const std::string& text)
{
    static const std::regex grammar("^ *([+-]?)(?:([0-9]+)|(?:\\$|0x|0X|x|X)([0-9a-fA-F]+))$");
    std::smatch m;
    if (!std::regex_match(text, m, grammar))
        return {};
    const bool hex = m[3].matched;
    std::string digits = hex ? m[3].str() : m[2].str();
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    if (digits.size() > (hex ? 8u : 10u))
        return {};  // too long for 32 bits, whatever the digits
    const std::int64_t magnitude = static_cast<std::int64_t>(std::strtoull(digits.c_str(), nullptr, hex ? 16 : 10));
    const std::int64_t value = m[1].str() == "-" ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return {};
    return {true, value};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 40)
        return -1;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Model want = Expected(text);
    try {
        const std::int32_t got = quiz::StrToInt(text);
        if (!want.ok || got != want.value)
            std::abort();
    } catch (const quiz::EConvertError& e) {
        // what() is a C string: a NUL in the text ends the message there.
        const std::string message = "'" + text + "' is not a valid integer value";
        if (want.ok || std::string(e.what()) != message.substr(0, message.find('\0')))
            std::abort();
    }
    return 0;
}
