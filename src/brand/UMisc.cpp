#include "brand/UMisc.h"

#include <cerrno>
#include <cstring>

#include "brand/BrandConfig.h"
#include "text/Text.h"
#include "text/Translate.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace brand {

namespace {

[[noreturn]] void CannotOpen(const std::string& fileName, const std::string& reason)
{
    throw EFOpenError(text::Format(text::Tr("Cannot open file \"%s\". %s"), {fileName, reason}));
}

#ifdef _WIN32
std::string SystemReason(DWORD code)
{
    wchar_t buffer[512] = {};
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, buffer, 512,
                             nullptr);
    std::string reason = text::Utf8FromWide(std::wstring_view(buffer, n));
    // As the platform words it: without the line break and the full stop,
    // which the error box adds back.
    while (!reason.empty() && (static_cast<unsigned char>(reason.back()) <= 32 || reason.back() == '.'))
        reason.pop_back();
    return reason;
}

// Fills tail with the last TrailerSize bytes; false when the file is too short.
bool ReadTail(const std::string& fileName, std::string& tail)
{
    HANDLE file = CreateFileW(text::WideFromUtf8(fileName).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        CannotOpen(fileName, SystemReason(GetLastError()));
    LARGE_INTEGER size;
    bool ok = GetFileSizeEx(file, &size) != 0;
    bool longEnough = ok && size.QuadPart > static_cast<LONGLONG>(TrailerSize);
    DWORD got = 0;
    if (longEnough) {
        LARGE_INTEGER at;
        at.QuadPart = size.QuadPart - static_cast<LONGLONG>(TrailerSize);
        ok = SetFilePointerEx(file, at, nullptr, FILE_BEGIN) &&
             ReadFile(file, tail.data(), static_cast<DWORD>(TrailerSize), &got, nullptr) && got == TrailerSize;
    }
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (!ok)
        CannotOpen(fileName, SystemReason(error));
    return longEnough;
}
#else
bool ReadTail(const std::string& fileName, std::string& tail)
{
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        CannotOpen(fileName, std::strerror(errno));
    struct stat st { };
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        const int error = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        CannotOpen(fileName, std::strerror(error));
    }
    const bool longEnough = st.st_size > static_cast<off_t>(TrailerSize);
    ssize_t got = static_cast<ssize_t>(TrailerSize);
    if (longEnough)
        got = ::pread(fd, tail.data(), TrailerSize, st.st_size - static_cast<off_t>(TrailerSize));
    const int error = errno;
    ::close(fd);
    if (got != static_cast<ssize_t>(TrailerSize))
        CannotOpen(fileName, got < 0 ? std::strerror(error) : text::Tr("The file ended early"));
    return longEnough;
}
#endif

}  // namespace

std::string MakeTrailer(const std::string& code)
{
    std::string trailer = Tag;
    trailer += code;
    trailer.resize(TrailerSize, ' ');
    UnscrambleText(trailer);
    return trailer;
}

void UnscrambleText(std::string& text)
{
    for (char& c : text)
        c = static_cast<char>(static_cast<unsigned char>(c) ^ KeyByte);
}

bool ReadTrailer(const std::string& fileName, std::string& tail)
{
    std::string read(TrailerSize, ' ');
    if (!ReadTail(fileName, read))
        return false;
    tail = std::move(read);
    return true;
}

bool ParseTrailer(std::string tail, std::string& brandCode)
{
    brandCode.clear();
    if (tail.size() != TrailerSize)
        return false;
    UnscrambleText(tail);
    if (tail.compare(0, TagSize, Tag) != 0)
        return false;
    brandCode = text::Trim(tail.substr(TagSize));
    return true;
}

bool GetBrandInfo(const std::string& fileName, std::string& brandCode)
{
    brandCode.clear();
    std::string tail;
    return ReadTrailer(fileName, tail) && ParseTrailer(std::move(tail), brandCode);
}

}  // namespace brand
