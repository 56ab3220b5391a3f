#include "brand/UMisc.h"

#include <algorithm>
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

#ifdef _WIN32
std::string SystemReason(unsigned long code)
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
#endif

namespace {

[[noreturn]] void CannotOpen(const std::string& fileName, const std::string& reason)
{
    throw EFOpenError(text::Format(text::Tr("Cannot open file \"%s\". %s"), {fileName, reason}));
}

#ifdef _WIN32
// The program file, open for reading, others reading beside it.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& fileName) : name_(fileName)
    {
        file_ = CreateFileW(text::WideFromUtf8(fileName).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file_ == INVALID_HANDLE_VALUE)
            CannotOpen(name_, SystemReason(GetLastError()));
        LARGE_INTEGER size;
        if (!GetFileSizeEx(file_, &size))
            Fail(GetLastError());
        size_ = static_cast<std::uint64_t>(size.QuadPart);
    }
    ~ReadOnlyFile() { CloseHandle(file_); }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    std::uint64_t Size() const { return size_; }
    // Exactly n bytes from at.
    std::string Read(std::uint64_t at, std::size_t n)
    {
        std::string bytes(n, '\0');
        LARGE_INTEGER where;
        where.QuadPart = static_cast<LONGLONG>(at);
        DWORD got = 0;
        if (!SetFilePointerEx(file_, where, nullptr, FILE_BEGIN) ||
            !ReadFile(file_, bytes.data(), static_cast<DWORD>(n), &got, nullptr))
            Fail(GetLastError());
        if (got != n)
            CannotOpen(name_, text::Tr("The file ended early"));
        return bytes;
    }

private:
    [[noreturn]] void Fail(DWORD error) { CannotOpen(name_, SystemReason(error)); }

    std::string name_;
    HANDLE file_ = INVALID_HANDLE_VALUE;
    std::uint64_t size_ = 0;
};
#else
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& fileName) : name_(fileName)
    {
        fd_ = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0)
            CannotOpen(name_, std::strerror(errno));
        struct stat st { };
        if (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) {
            const int error = S_ISDIR(st.st_mode) ? EISDIR : errno;
            ::close(fd_);
            CannotOpen(name_, std::strerror(error));
        }
        size_ = static_cast<std::uint64_t>(st.st_size);
    }
    ~ReadOnlyFile() { ::close(fd_); }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    std::uint64_t Size() const { return size_; }
    std::string Read(std::uint64_t at, std::size_t n)
    {
        std::string bytes(n, '\0');
        const ssize_t got = ::pread(fd_, bytes.data(), n, static_cast<off_t>(at));
        if (got < 0)
            CannotOpen(name_, std::strerror(errno));
        if (static_cast<std::size_t>(got) != n)
            CannotOpen(name_, text::Tr("The file ended early"));
        return bytes;
    }

private:
    std::string name_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
};
#endif

// Offsets come from the file and may point anywhere: each is checked against
// the head before use, in 64 bits, where no sum of a 32-bit offset and a
// header's size wraps.

// Whether the head holds want at at.
bool HoldsAt(std::string_view head, std::uint64_t at, std::string_view want)
{
    return at <= head.size() && want.size() <= head.size() - at &&
           head.substr(static_cast<std::size_t>(at), want.size()) == want;
}

// A little-endian number of the head, 0 where it lies outside.
std::uint32_t Le(std::string_view head, std::uint64_t at, std::size_t bytes)
{
    if (at > head.size() || bytes > head.size() - at)
        return 0;
    std::uint32_t v = 0;
    for (std::size_t i = bytes; i-- > 0;)
        v = v << 8 | static_cast<unsigned char>(head[static_cast<std::size_t>(at) + i]);
    return v;
}

// The tag at the start of a trailer as the file holds it (scrambled).
bool StartsWithTag(std::string_view candidate)
{
    std::string tag(candidate.substr(0, TagSize));
    UnscrambleText(tag);
    return tag == Tag;
}

// The bytes of a file in memory, read as ReadOnlyFile reads a file.
class Bytes {
public:
    explicit Bytes(std::string_view bytes) : bytes_(bytes) { }
    std::uint64_t Size() const { return bytes_.size(); }
    // The callers ask only for bytes inside (at + n <= Size()).
    std::string Read(std::uint64_t at, std::size_t n) const
    {
        return std::string(bytes_.substr(static_cast<std::size_t>(at), n));
    }

private:
    std::string_view bytes_;
};

template <class File> std::uint64_t SignatureOf(File& file)
{
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(file.Size(), HeadSize));
    return SignatureStart(file.Read(0, n), file.Size());
}

// The trailer's place, in a file on disk or in memory alike (see ReadTrailer).
template <class File> bool FindTrailer(File& file, std::string& tail)
{
    const std::uint64_t signature = SignatureOf(file);
    if (signature == 0) {
        if (file.Size() <= TrailerSize)
            return false;
        tail = file.Read(file.Size() - TrailerSize, TrailerSize);
        return true;
    }
    // Signed: the trailer ends where the signature begins, or before the
    // zeros that pad the signed file to a multiple of 8 bytes. SignatureStart
    // answers only a signature inside the file.
    constexpr std::size_t MostPadding = 7;
    if (signature <= TrailerSize)
        return false;
    const std::uint64_t from = signature > TrailerSize + MostPadding ? signature - TrailerSize - MostPadding : 0;
    const std::string before = file.Read(from, static_cast<std::size_t>(signature - from));
    for (std::size_t padding = 0; padding <= MostPadding && padding + TrailerSize <= before.size(); ++padding) {
        const std::string_view candidate(before.data() + before.size() - padding - TrailerSize, TrailerSize);
        if (before.find_first_not_of('\0', before.size() - padding) != std::string::npos)
            break;  // a byte that is no padding
        if (StartsWithTag(candidate)) {
            tail.assign(candidate);
            return true;
        }
    }
    tail = before.substr(before.size() - TrailerSize);  // no trailer there
    return true;
}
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

std::uint64_t SignatureStart(std::string_view head, std::uint64_t size)
{
    // MZ, then at 0x3C the PE header's offset: its signature, the file
    // header (20 bytes), the optional header, whose magic tells PE32 from
    // PE32+; the certificate table is its fifth data directory, a file
    // offset and a length.
    if (!HoldsAt(head, 0, "MZ"))
        return 0;
    const std::uint64_t pe = Le(head, 0x3C, 4);
    if (pe == 0 || !HoldsAt(head, pe, std::string_view("PE\0\0", 4)))
        return 0;
    const std::uint64_t optional = pe + 24;
    const std::uint32_t magic = Le(head, optional, 2);
    if (magic != 0x20B && magic != 0x10B)
        return 0;  // another kind of optional header, or none in the head
    const bool plus = magic == 0x20B;
    if (Le(head, optional + (plus ? 108 : 92), 4) < 5)
        return 0;  // no certificate table
    const std::uint64_t table = optional + (plus ? 112 : 96) + 4 * 8;
    const std::uint64_t at = Le(head, table, 4);
    const std::uint64_t length = Le(head, table + 4, 4);
    if (at == 0 || length == 0 || at + length > size)
        return 0;
    return at;
}

std::uint64_t SignatureStart(const std::string& fileName)
{
    ReadOnlyFile file(fileName);
    return SignatureOf(file);
}

bool ReadTrailer(const std::string& fileName, std::string& tail)
{
    ReadOnlyFile file(fileName);
    return FindTrailer(file, tail);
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

bool GetBrandInfoFromBytes(std::string_view bytes, std::string& brandCode)
{
    brandCode.clear();
    Bytes file(bytes);
    std::string tail;
    return FindTrailer(file, tail) && ParseTrailer(std::move(tail), brandCode);
}

}  // namespace brand
