// The brand trailer of a web copy: a WebAssembly module (tablorin.wasm) keeps
// its trailer as its last 255 bytes too, held in a custom section at its end
// so that the module stays valid: section id 0, the section's size (LEB128),
// the name "tablorin.brand" (its length, then its bytes), and the trailer as
// the section's whole payload. The trailer reader needs nothing of this: it
// finds the trailer at the file's end as in a program file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brand {

inline constexpr std::string_view ModuleHeader("\0asm\1\0\0\0", 8);  // the magic and version 1
inline constexpr std::string_view BrandSectionName = "tablorin.brand";

// Whether the file's first bytes begin as a WebAssembly module does ("\0asm",
// whatever the version).
bool StartsAsModule(std::string_view head);

// The custom section that ends a branded module: its last TrailerSize bytes
// are trailer.
std::string MakeBrandSection(const std::string& trailer);

// A brand section of a module: where it begins and ends, and where its
// payload (the trailer) begins.
struct BrandSection {
    std::uint64_t begin = 0;
    std::uint64_t payload = 0;
    std::uint64_t end = 0;
};

// Up to n of a file's bytes from at (fewer at its end).
using ReadBytes = std::function<std::string(std::uint64_t at, std::size_t n)>;

// Walks the sections of a module of size bytes: true, and its brand sections
// in order, when it begins with ModuleHeader and its sections fill it
// exactly, each size within the file; false and none for anything else.
// Reads only the sections' headers and the custom sections' names.
bool FindBrandSections(std::uint64_t size, const ReadBytes& read, std::vector<BrandSection>& found);

}  // namespace brand
