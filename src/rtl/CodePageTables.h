// The tables the code pages are built from (CodePageTables.cpp, generated
// by scripts/make-code-page-tables.py from the system's iconv).
#pragma once

#include <cstddef>

namespace zv {

struct TCodePageTable {
    unsigned Number;
    // The characters of the bytes 0x80 to 0xFF; 0 for a byte the code page
    // leaves undefined. The bytes below 0x80 are ASCII in every one.
    char32_t High[128];
};

extern const TCodePageTable CodePageTables[];
extern const std::size_t CodePageTableCount;

} // namespace zv
