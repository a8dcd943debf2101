// Conversions between Windows-1252 itself and Unicode, whatever the default
// code page (rtl/CodePage.h, which the 8-bit text of a run follows). The five bytes that
// Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the
// C1 control characters of the same value, so every byte string converts to
// UTF-8 and back unchanged.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zv {

// Writes the UTF-8 form of text into dest as far as capacity allows and
// returns the full length of the UTF-8 form; the text fitted when the result
// is at most capacity. Allocates nothing.
std::size_t Win1252ToUtf8(const char* text, std::size_t length, char* dest,
                          std::size_t capacity) noexcept;

std::string Win1252ToUtf8(std::string_view text);

// The character of a Windows-1252 byte, and the byte of a character ('?' for
// one that Windows-1252 cannot represent).
char32_t Win1252ToCodePoint(unsigned char byte) noexcept;
char CodePointToWin1252(char32_t c) noexcept;

// Characters that Windows-1252 cannot represent, and bytes that are not
// valid UTF-8, become a question mark.
std::string Utf8ToWin1252(std::string_view text);

} // namespace zv
