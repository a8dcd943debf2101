// What the fuzz targets share: the input as text, and a check that stops the
// run (libFuzzer keeps the input) when an invariant does not hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace zv::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void Require(bool condition) {
    if (!condition) std::abort();
}

} // namespace zv::fuzz
