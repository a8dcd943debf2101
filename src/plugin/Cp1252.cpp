#include "Cp1252.h"

#include <cstdint>

#include "rtl/Win1252.h"

namespace zv {

namespace {

// The Windows-1252 code of a character, or -1 when it has none.
int CodeOf(std::uint32_t ch) noexcept {
    const char code = CodePointToWin1252(static_cast<char32_t>(ch));
    // The table answers '?' for a character it cannot represent.
    if (code == '?' && ch != '?') return -1;
    return static_cast<std::uint8_t>(code);
}

// Not a control character, nor one of the five codes the code page leaves
// undefined (which the table maps to the C1 controls of the same value).
bool Printable(int code) noexcept {
    if (code < 0x20 || code == 0x7F) return false;
    if (code >= 0x80 && code <= 0x9F)
        return Win1252ToCodePoint(static_cast<unsigned char>(code)) != static_cast<char32_t>(code);
    return true;
}

// Reads one UTF-8 sequence at Text[Pos], advancing Pos; -1 when malformed.
std::int64_t NextCodePoint(std::string_view text, std::size_t& pos) noexcept {
    const auto lead = static_cast<std::uint8_t>(text[pos++]);
    if (lead < 0x80) return lead;
    int extra;
    std::uint32_t ch;
    std::uint32_t least;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, ch = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, ch = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, ch = lead & 0x07, least = 0x10000;
    } else {
        return -1;
    }
    for (int i = 0; i < extra; ++i) {
        if (pos >= text.size()) return -1;
        const auto next = static_cast<std::uint8_t>(text[pos++]);
        if ((next & 0xC0) != 0x80) return -1;
        ch = (ch << 6) | (next & 0x3F);
    }
    if (ch < least || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return -1;
    return ch;
}

// The ASCII spelling of a Windows-1252 letter or digit, "" for other codes.
std::string_view Fold(std::uint8_t code) noexcept {
    static constexpr std::string_view Upper[64] = {
        "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
        "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",
        "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
        "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y",
    };
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz";
    static constexpr char Digits[] = "0123456789";
    if (code >= '0' && code <= '9') return {&Digits[code - '0'], 1};
    if (code >= 'a' && code <= 'z') return {&Letters[code - 'a'], 1};
    if (code >= 'A' && code <= 'Z') return {&Letters[code - 'A'], 1};
    if (code >= 0xC0) return Upper[code - 0xC0];
    switch (code) {
    case 0x8A:
    case 0x9A:
        return "s";
    case 0x8E:
    case 0x9E:
        return "z";
    case 0x8C:
    case 0x9C:
        return "oe";
    case 0x9F:
        return "y";
    default:
        return "";
    }
}

} // namespace

bool IsValidUtf8(std::string_view text) noexcept {
    std::size_t pos = 0;
    while (pos < text.size())
        if (NextCodePoint(text, pos) < 0) return false;
    return true;
}

bool AppendCp1252(std::string_view line, bool fromUtf8, std::string& out) {
    const std::size_t start = out.size();
    std::size_t pos = 0;
    while (pos < line.size()) {
        int code;
        if (fromUtf8) {
            const std::int64_t ch = NextCodePoint(line, pos);
            code = ch < 0 ? -1 : CodeOf(static_cast<std::uint32_t>(ch));
        } else {
            code = static_cast<std::uint8_t>(line[pos++]);
        }
        if (code < 0 || !Printable(code)) {
            out.resize(start);
            return false;
        }
        out += static_cast<char>(code);
    }
    return true;
}

void AppendAsciiFold(std::string_view text, std::string& out) {
    for (const char c : text) {
        // Plain letters and digits, nearly every character of a name, directly.
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            out += c;
        else if (c >= 'A' && c <= 'Z')
            out += static_cast<char>(c - 'A' + 'a');
        else
            out += Fold(static_cast<std::uint8_t>(c));
    }
}

} // namespace zv
