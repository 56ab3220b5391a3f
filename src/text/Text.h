// Text helpers shared by the layers above: plain C++.
#pragma once

#include <string>
#include <string_view>

namespace text {

// Removes every character of code 0..32 from both ends, never from the middle.
std::string Trim(const std::string& text);

// UTF-16 (a Windows file name or window text) to UTF-8 and back, losslessly:
// a surrogate without its pair, which a Windows file name may hold, is kept
// as the three bytes of its own code point, as WTF-8 does, so that the name
// comes back as the system gave it. Bytes that are not UTF-8 come back as
// U+FFFD each.
std::string Utf8FromUtf16(std::u16string_view text);
std::u16string Utf16FromUtf8(std::string_view text);
#ifdef _WIN32
// The same for the system's wide texts, UTF-16 there.
inline std::wstring WideFromUtf8(std::string_view text)
{
    const std::u16string wide = Utf16FromUtf8(text);
    return std::wstring(wide.begin(), wide.end());
}
inline std::string Utf8FromWide(std::wstring_view text)
{
    return Utf8FromUtf16(std::u16string(text.begin(), text.end()));
}
#endif

// The code point whose UTF-8 starts at byte at, U+FFFD where none does.
char32_t CodePointAt(std::string_view utf8, std::size_t at);

// The simple lower case of a code point (one code point to one); the code
// point itself when it has none.
char32_t LowerCase(char32_t c);

// Every letter after the first in lower case, the first kept. Bytes that are
// not UTF-8 stay as they are.
std::string LowerCaseAfterFirst(std::string_view utf8);

}  // namespace text
