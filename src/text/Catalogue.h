// A compiled message catalogue, as msgfmt writes it (GNU .mo), read in place
// from bytes built into the program.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "text/Plural.h"

namespace text {

// Separates a context from its text in a catalogue's keys, as gettext does.
inline constexpr char ContextSeparator = '\x04';

class Catalogue {
public:
    // Checks the header and that every table entry lies inside the bytes;
    // nullopt for anything else. The bytes must outlive the catalogue.
    static std::optional<Catalogue> Open(std::string_view bytes);

    // The translation of key ("text", or "context\x04text"): for a plural
    // entry its forms separated by NULs. nullopt when the key has none.
    std::optional<std::string_view> Find(std::string_view key) const;

    const PluralRule& Plural() const { return plural_; }

    // The entries in file order, the header ("") among them; the original
    // of a plural entry is "singular\0plural".
    std::uint32_t Size() const { return count_; }
    std::string_view Original(std::uint32_t i) const;
    std::string_view Translation(std::uint32_t i) const;

private:
    Catalogue() = default;
    std::uint32_t Word(std::size_t at) const;
    std::string_view String(std::uint32_t table, std::uint32_t i) const;

    std::string_view bytes_;
    bool swapped_ = false;
    bool sorted_ = true;
    std::uint32_t count_ = 0, originals_ = 0, translations_ = 0;
    PluralRule plural_;
};

}  // namespace text
