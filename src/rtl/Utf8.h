// The one UTF-8 decoder and encoder of the system: every conversion between
// the 8-bit text of a code page and UTF-8 goes through these.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zv {

// Reads the UTF-8 sequence at text[pos] and moves pos past it. A malformed
// sequence (a stray byte, one cut short, an overlong form, a surrogate,
// beyond U+10FFFF) answers -1 and moves pos by one byte only, so that a
// reader that goes on sees every following byte.
std::int32_t ReadUtf8(std::string_view text, std::size_t& pos) noexcept;

// Appends the UTF-8 form of c (at most U+10FFFF) to out.
void AppendUtf8(std::string& out, char32_t c);

// Whether Text is well-formed UTF-8 (no overlong forms, no surrogates, nothing
// beyond U+10FFFF). Plain ASCII is.
bool IsValidUtf8(std::string_view text) noexcept;

} // namespace zv
