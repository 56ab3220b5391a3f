/*
 * Reads a message catalogue in place. Open checks the header and each table entry once, so that
 * the later lookups through Word and String need not repeat it. On the way it records the byte
 * order, whether the keys strictly rise, and the plural rule. Find uses the order to choose
 * between a binary search and a plain scan. The views handed out point into the caller's bytes.
 */
#include "text/Catalogue.h"

namespace text {

namespace {

constexpr std::uint32_t Magic = 0x950412de;
// Word starts out little-endian, so a big-endian file shows its magic number as this value.
constexpr std::uint32_t Swapped = 0xde120495;

// The part of an original before its plural (the key a lookup compares).
std::string_view Key(std::string_view original)
{
    return original.substr(0, original.find('\0'));
}

}  // namespace

std::uint32_t Catalogue::Word(std::size_t at) const
{
    const auto b = [&](std::size_t k) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at + k]));
    };
    return swapped_ ? (b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3)) : (b(3) << 24 | b(2) << 16 | b(1) << 8 | b(0));
}

std::string_view Catalogue::String(std::uint32_t table, std::uint32_t i) const
{
    // An entry is eight bytes, the string's length and then its offset: entry 2 of a table at 28
    // is read at 44.
    const std::size_t at = table + std::size_t{i} * 8;
    return bytes_.substr(Word(at + 4), Word(at));
}

std::string_view Catalogue::Original(std::uint32_t i) const
{
    return String(originals_, i);
}
std::string_view Catalogue::Translation(std::uint32_t i) const
{
    return String(translations_, i);
}

std::optional<Catalogue> Catalogue::Open(std::string_view bytes)
{
    Catalogue c;
    c.bytes_ = bytes;
    if (bytes.size() < 28)
        return std::nullopt;
    const std::uint32_t magic = c.Word(0);
    if (magic == Swapped)
        c.swapped_ = true;
    else if (magic != Magic)
        return std::nullopt;
    if ((c.Word(4) >> 16) > 1)  // a major revision this reader does not know
        return std::nullopt;
    c.count_ = c.Word(8);
    c.originals_ = c.Word(12);
    c.translations_ = c.Word(16);
    // Summed in 64 bits, as a large count times eight would wrap in 32 and slip past the check.
    const std::uint64_t tableBytes = std::uint64_t{c.count_} * 8;
    for (std::uint64_t table : {c.originals_, c.translations_}) {
        if (table + tableBytes > bytes.size())
            return std::nullopt;
    }
    for (std::uint32_t i = 0; i < c.count_; ++i) {
        for (std::uint32_t table : {c.originals_, c.translations_}) {
            const std::size_t at = table + std::size_t{i} * 8;
            // Each string ends with a NUL inside the bytes.
            if (std::uint64_t{c.Word(at + 4)} + c.Word(at) >= bytes.size() ||
                bytes[c.Word(at + 4) + c.Word(at)] != '\0')
                return std::nullopt;
        }
        // Equal keys also count as unsorted, so Find then scans and returns the first of them.
        if (i > 0 && !(Key(c.Original(i - 1)) < Key(c.Original(i))))
            c.sorted_ = false;
    }
    // Find may run only now, with the entries checked and sorted_ settled. Without a header entry
    // or a readable rule, plural_ keeps its default.
    if (const auto header = c.Find(""))
        if (auto rule = PluralRule::FromHeader(*header))
            c.plural_ = std::move(*rule);
    return c;
}

std::optional<std::string_view> Catalogue::Find(std::string_view key) const
{
    if (sorted_) {
        std::uint32_t low = 0, high = count_;
        while (low < high) {
            const std::uint32_t mid = low + (high - low) / 2;
            const std::string_view k = Key(Original(mid));
            if (k == key)
                return Translation(mid);
            if (k < key)
                low = mid + 1;
            else
                high = mid;
        }
        return std::nullopt;
    }
    for (std::uint32_t i = 0; i < count_; ++i) {
        if (Key(Original(i)) == key)
            return Translation(i);
    }
    return std::nullopt;
}

}  // namespace text
