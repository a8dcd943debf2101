// The texts of the built-in dictionaries, compiled into the library from the
// dictionary sources at build time.
#pragma once

#include <span>
#include <string_view>

namespace zv {

// One list: its name (the source file's name without .txt, or the name given
// to a list taken from a system package), where it came from, and its lines
// in UTF-8.
struct TEmbeddedList {
    const char* Name;
    const char* Origin;
    std::string_view Text;
};

// Every built-in list, in the order the build wrote them.
std::span<const TEmbeddedList> EmbeddedLists() noexcept;

} // namespace zv
