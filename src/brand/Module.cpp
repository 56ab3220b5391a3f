#include "brand/Module.h"

#include <algorithm>

namespace brand {

namespace {

// The unsigned LEB128 form of v, shortest.
std::string Leb128(std::uint32_t v)
{
    std::string out;
    do {
        const auto low = static_cast<unsigned char>(v & 0x7F);
        v >>= 7;
        out += static_cast<char>(v ? low | 0x80 : low);
    } while (v);
    return out;
}

// A 32-bit unsigned LEB128 number at the start of bytes (at most 5 bytes, as
// WebAssembly allows, the fifth with no bits above the 32nd): its value and
// length, or false where bytes end first or it is longer.
bool ReadLeb128(std::string_view bytes, std::uint32_t& value, std::size_t& length)
{
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < 5 && i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (i == 4 && b > 0x0F)
            return false;
        v |= static_cast<std::uint64_t>(b & 0x7F) << (7 * i);
        if (!(b & 0x80)) {
            value = static_cast<std::uint32_t>(v);
            length = i + 1;
            return true;
        }
    }
    return false;
}

}  // namespace

bool StartsAsModule(std::string_view head)
{
    return head.substr(0, 4) == ModuleHeader.substr(0, 4);
}

std::string MakeBrandSection(const std::string& trailer)
{
    const std::string content =
        Leb128(static_cast<std::uint32_t>(BrandSectionName.size())) + std::string(BrandSectionName) + trailer;
    return std::string(1, '\0') + Leb128(static_cast<std::uint32_t>(content.size())) + content;
}

namespace {

bool WalkSections(std::uint64_t size, const ReadBytes& read, std::vector<BrandSection>& found)
{
    if (size < ModuleHeader.size() || read(0, ModuleHeader.size()) != ModuleHeader)
        return false;
    // Every position below is at most size plus two 32-bit numbers and a few
    // bytes: no sum wraps in 64 bits.
    std::uint64_t at = ModuleHeader.size();
    while (at < size) {
        const std::string header = read(at, 6);  // the id and the size
        std::uint32_t length = 0;
        std::size_t lengthBytes = 0;
        if (header.empty() || !ReadLeb128(std::string_view(header).substr(1), length, lengthBytes))
            return false;
        const std::uint64_t content = at + 1 + lengthBytes;
        const std::uint64_t end = content + length;
        if (end > size)
            return false;
        if (header[0] == '\0') {
            // A custom section: its name, which lies inside it.
            std::uint32_t nameSize = 0;
            std::size_t nameBytes = 0;
            const std::string name = read(content, static_cast<std::size_t>(std::min<std::uint64_t>(length, 5)));
            if (!ReadLeb128(name, nameSize, nameBytes) || content + nameBytes + nameSize > end)
                return false;
            if (nameSize == BrandSectionName.size() && read(content + nameBytes, nameSize) == BrandSectionName)
                found.push_back({at, content + nameBytes + nameSize, end});
        }
        at = end;
    }
    return true;
}

}  // namespace

bool FindBrandSections(std::uint64_t size, const ReadBytes& read, std::vector<BrandSection>& found)
{
    found.clear();
    if (WalkSections(size, read, found))
        return true;
    found.clear();  // none of a file that is no module
    return false;
}

}  // namespace brand
