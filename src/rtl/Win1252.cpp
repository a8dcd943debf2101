/*
 * Holds no mapping of its own: each function passes its arguments unchanged to the object that
 * TCodePage::Windows1252() returns, so single characters and whole texts are converted by the same
 * class.
 */
#include "rtl/Win1252.h"

#include "rtl/CodePage.h"

namespace zv {

char32_t Win1252ToCodePoint(unsigned char byte) noexcept {
    return TCodePage::Windows1252().ToCodePoint(byte);
}

char CodePointToWin1252(char32_t c) noexcept {
    return TCodePage::Windows1252().FromCodePoint(c);
}

std::size_t Win1252ToUtf8(const char* text, std::size_t length, char* dest,
                          std::size_t capacity) noexcept {
    return TCodePage::Windows1252().ToUtf8(text, length, dest, capacity);
}

std::string Win1252ToUtf8(std::string_view text) {
    return TCodePage::Windows1252().ToUtf8(text);
}

std::string Utf8ToWin1252(std::string_view text) {
    return TCodePage::Windows1252().FromUtf8(text);
}

} // namespace zv
