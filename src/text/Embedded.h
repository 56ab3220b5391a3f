// The catalogues built into the program (generated from po/ at build time).
#pragma once

#include <cstddef>
#include <span>

namespace text {

struct EmbeddedCatalogue {
    const char* code;
    const unsigned char* bytes;
    std::size_t size;
};

std::span<const EmbeddedCatalogue> EmbeddedCatalogues();

}  // namespace text
