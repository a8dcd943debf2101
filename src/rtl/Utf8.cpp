/*
 * Turns bytes into code points and back, one character per call; validation loops over the decoder
 * and so accepts exactly what it accepts. The decoder reads text[pos] unchecked, so callers must
 * keep pos below the length.
 */
#include "rtl/Utf8.h"

namespace zv {

std::int32_t ReadUtf8(std::string_view text, std::size_t& pos) noexcept {
    const auto lead = static_cast<std::uint8_t>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int extra;
    std::uint32_t ch;
    // Smallest value that needs this length; anything lower is overlong, as C0 80 decodes to 0,
    // below 0x80.
    std::uint32_t least;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, ch = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, ch = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, ch = lead & 0x07, least = 0x10000;
    } else {
        ++pos;
        return -1;
    }
    std::size_t next = pos + 1;
    for (int i = 0; i < extra; ++i, ++next) {
        if (next >= text.size()) break;
        const auto b = static_cast<std::uint8_t>(text[next]);
        if ((b & 0xC0) != 0x80) break;
        ch = (ch << 6) | (b & 0x3F);
    }
    // A text ending after E2 82 leaves next at pos + 2 instead of pos + 3, so it is incomplete.
    const bool complete = next == pos + 1 + static_cast<std::size_t>(extra);
    if (!complete || ch < least || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) {
        ++pos;
        return -1;
    }
    pos = next;
    return static_cast<std::int32_t>(ch);
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        // U+00E9 gives C3 A9: the upper bits 3, then the low six, 0x29.
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

bool IsValidUtf8(std::string_view text) noexcept {
    std::size_t pos = 0;
    while (pos < text.size())
        if (ReadUtf8(text, pos) < 0) return false;
    return true;
}

} // namespace zv
