/*
 * Converts between Windows-1252 bytes and Unicode in both directions. CodePoint gives the
 * character of a byte, and a table built from it at compile time holds the finished UTF-8 bytes,
 * so encoding is a lookup and a short copy. The string overload of Win1252ToUtf8 runs the buffer
 * overload twice, first to measure and then to fill. Decoding assembles one code point at a time
 * and hands it to CodePointToWin1252, which searches the same array of high characters.
 */
#include "rtl/Win1252.h"

#include <array>
#include <cstdint>

namespace zv {
namespace {

// Code points of the bytes 0x80 to 0x9F; the undefined bytes map to the C1
// control of the same value.
constexpr std::array<char32_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char32_t CodePoint(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? HighControls[byte - 0x80] : char32_t(byte);
}

// The UTF-8 bytes of each Windows-1252 byte, computed once at compile time.
struct TUtf8Char {
    // From 1 to 3: the highest code point in the table is 0x2122, which needs three bytes.
    std::uint8_t Length;
    char Bytes[3];
};

constexpr std::array<TUtf8Char, 256> MakeTable() {
    std::array<TUtf8Char, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        char32_t c = CodePoint(static_cast<unsigned char>(b));
        TUtf8Char& e = table[b];
        if (c < 0x80) {
            e = {1, {char(c), 0, 0}};
        } else if (c < 0x800) {
            e = {2, {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F)), 0}};
        } else {
            e = {3,
                 {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))}};
        }
    }
    return table;
}

constexpr std::array<TUtf8Char, 256> Utf8Table = MakeTable();

} // namespace

char32_t Win1252ToCodePoint(unsigned char byte) noexcept {
    return CodePoint(byte);
}

char CodePointToWin1252(char32_t c) noexcept {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
    // The index gives the byte back: 0x20AC at index 0 becomes 0x80. U+0080 itself is not in the
    // array and becomes a question mark.
    for (unsigned i = 0; i < HighControls.size(); ++i)
        if (HighControls[i] == c) return char(0x80 + i);
    return '?';
}

std::size_t Win1252ToUtf8(const char* text, std::size_t length, char* dest,
                          std::size_t capacity) noexcept {
    std::size_t out = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const TUtf8Char& e = Utf8Table[static_cast<unsigned char>(text[i])];
        // A character is copied whole or not at all. The count grows either way, so after the
        // first one that does not fit nothing more is written, and a null dest with capacity 0
        // only measures.
        if (out + e.Length <= capacity) {
            for (unsigned k = 0; k < e.Length; ++k)
                dest[out + k] = e.Bytes[k];
        }
        out += e.Length;
    }
    return out;
}

std::string Win1252ToUtf8(std::string_view text) {
    std::string result(Win1252ToUtf8(text.data(), text.size(), nullptr, 0), '\0');
    Win1252ToUtf8(text.data(), text.size(), result.data(), result.size());
    return result;
}

std::string Utf8ToWin1252(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            result += char(b);
            ++i;
            continue;
        }
        unsigned extra = (b & 0xE0) == 0xC0   ? 1
                         : (b & 0xF0) == 0xE0 ? 2
                         : (b & 0xF8) == 0xF0 ? 3
                                              : 0;
        // Keeps the payload bits of the lead byte. For E2 82 AC, extra is 2, the mask is 0x0F and
        // c runs 0x2, 0x82, 0x20AC, which becomes byte 0x80.
        char32_t c = b & (0x3F >> extra);
        bool valid = extra != 0 && i + extra < text.size();
        for (unsigned k = 1; valid && k <= extra; ++k) {
            unsigned char n = static_cast<unsigned char>(text[i + k]);
            valid = (n & 0xC0) == 0x80;
            c = (c << 6) | (n & 0x3F);
        }
        if (valid) {
            result += CodePointToWin1252(c);
            i += extra + 1;
        } else {
            result += '?';
            // Skips one byte only, so a valid character right after a broken sequence is still
            // read; a text ending in E2 82 gives two question marks.
            ++i;
        }
    }
    return result;
}

} // namespace zv
