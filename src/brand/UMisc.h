// The brand trailer: the last 255 bytes of the program file, XORed with the
// key byte, holding the tag "BrandInfo" and a 246-character brand code. A
// Windows program branded and then signed (Authenticode) ends with its
// signature: there the trailer ends where the signature begins, before the
// zero bytes (up to 7) that the signing pads the file with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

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

#ifdef _WIN32
// Windows' own words for an error code, in the user's language, without the
// line break and the full stop at their end; empty where it has none.
std::string SystemReason(unsigned long code);
#endif

// True and the code (trimmed of codes 0..32 at both ends) when the file ends
// in a trailer; false and an empty code otherwise. Reads only the tail.
// Throws EFOpenError when the file cannot be opened or read; nothing that
// the file holds makes it throw.
bool GetBrandInfo(const std::string& fileName, std::string& brandCode);

// The same for a file's bytes in memory (a page's copy of its module, say),
// found in the same place. Throws nothing.
bool GetBrandInfoFromBytes(std::string_view bytes, std::string& brandCode);

// The TrailerSize bytes where the file's trailer is (see above) into tail;
// false, leaving tail, when the file has too few bytes before that place.
// Throws EFOpenError.
bool ReadTrailer(const std::string& fileName, std::string& tail);

// Where the signature of a Windows program signed with Authenticode begins,
// as the certificate table of its PE header gives it; 0 for a file with no
// signature, or that is no Windows program. Throws EFOpenError.
std::uint64_t SignatureStart(const std::string& fileName);
// The same from the file's first bytes (its first 4 KiB, or all of a smaller
// file) and its size: any offset in the header may point anywhere. Reads
// nothing and throws nothing.
std::uint64_t SignatureStart(std::string_view head, std::uint64_t size);
// How many of the file's first bytes SignatureStart reads.
inline constexpr std::size_t HeadSize = 4096;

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
