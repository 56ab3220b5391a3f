// The brand trailer: the last 255 bytes of the program file, XORed with the
// key byte, holding the tag "BrandInfo" and a 246-character brand code.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace brand {

inline constexpr std::size_t TrailerSize = 255;
inline constexpr std::size_t TagSize = 9;
inline constexpr std::size_t CodeSize = TrailerSize - TagSize;
inline constexpr char Tag[] = "BrandInfo";

// Raised when the program file cannot be opened or read.
class EFOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// True and the code (trimmed of codes 0..32 at both ends) when the file ends
// in a trailer; false and an empty code otherwise. Reads only the tail.
bool GetBrandInfo(const std::string& fileName, std::string& brandCode);

// The last TrailerSize bytes of the file into tail; false, leaving tail, when
// the file has TrailerSize bytes or fewer. Throws EFOpenError.
bool ReadTrailer(const std::string& fileName, std::string& tail);

// The brand code of a trailer as read from the file (still scrambled): true
// and the trimmed code when it holds the tag, false and an empty code
// otherwise. Reads nothing.
bool ParseTrailer(std::string tail, std::string& brandCode);

// XORs every character with the key byte; the same call scrambles back.
void UnscrambleText(std::string& text);

// The trailer a branding tool appends for code (at most CodeSize bytes):
// the tag, the code, spaces up to TrailerSize, all scrambled.
std::string MakeTrailer(const std::string& code);

}  // namespace brand
