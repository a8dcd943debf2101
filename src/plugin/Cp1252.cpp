/*
 * Turns text into bytes of an 8-bit code page or into plain lower-case ASCII. AppendInCodePage
 * converts or checks a line character by character and appends all of it or nothing; AppendCp1252
 * is the same for one fixed page. AppendAsciiFold does not refuse text: it looks up the spelling
 * of each character through Fold and drops those that have none. Each adds to the end of the
 * caller's string and keeps what was there.
 */
#include "Cp1252.h"

#include <cstdint>

#include "rtl/CodePage.h"

namespace zv {

namespace {

// Not a control character, nor a byte the code page leaves undefined.
bool Printable(const TCodePage& page, int code) noexcept {
    // Negative codes fail here as well. The range 0x80 to 0x9F is left to IsDefined, because
    // Windows-1252 has printable characters there, such as the euro sign at 0x80.
    if (code < 0x20 || code == 0x7F) return false;
    return page.IsDefined(static_cast<unsigned char>(code));
}

// The ASCII spellings of the letters from U+00C0 to U+017F.
constexpr std::string_view Latin[192] = {
    // U+00C0
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i", //
    "d", "n", "o", "o", "o", "o", "o", "", "o", "u", "u", "u", "u", "y", "th", "ss", //
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i", //
    "d", "n", "o", "o", "o", "o", "o", "", "o", "u", "u", "u", "u", "y", "th", "y",  //
    // U+0100
    "a", "a", "a", "a", "a", "a", "c", "c", "c", "c", "c", "c", "c", "c", "d", "d",     //
    "d", "d", "e", "e", "e", "e", "e", "e", "e", "e", "e", "e", "g", "g", "g", "g",     //
    "g", "g", "g", "g", "h", "h", "h", "h", "i", "i", "i", "i", "i", "i", "i", "i",     //
    "i", "i", "ij", "ij", "j", "j", "k", "k", "k", "l", "l", "l", "l", "l", "l", "l",   //
    "l", "l", "l", "n", "n", "n", "n", "n", "n", "n", "n", "n", "o", "o", "o", "o",     //
    "o", "o", "oe", "oe", "r", "r", "r", "r", "r", "r", "s", "s", "s", "s", "s", "s",   //
    "s", "s", "t", "t", "t", "t", "t", "t", "u", "u", "u", "u", "u", "u", "u", "u",     //
    "u", "u", "u", "u", "w", "w", "y", "y", "y", "z", "z", "z", "z", "z", "z", "s",     //
};

// U+0400 to U+045F: Russian as in passports, the other letters near it.
constexpr std::string_view Cyrillic[96] = {
    "e",  "e",  "dj", "g",    "ye", "dz", "i", "yi", "j", "lj", "nj", "c",  "k",  "i",  "u",  "dz",
    "a",  "b",  "v",  "g",    "d",  "e",  "zh", "z", "i", "y",  "k",  "l",  "m",  "n",  "o",  "p",
    "r",  "s",  "t",  "u",    "f",  "kh", "ts", "ch", "sh", "shch", "", "y", "",  "e",  "yu", "ya",
    "a",  "b",  "v",  "g",    "d",  "e",  "zh", "z", "i", "y",  "k",  "l",  "m",  "n",  "o",  "p",
    "r",  "s",  "t",  "u",    "f",  "kh", "ts", "ch", "sh", "shch", "", "y", "",  "e",  "yu", "ya",
    "e",  "e",  "dj", "g",    "ye", "dz", "i", "yi", "j", "lj", "nj", "c",  "k",  "i",  "u",  "dz",
};

// U+0386 to U+03CE, as Greek names are spelt in Latin letters.
constexpr std::string_view Greek[73] = {
    "a", "",  "e", "i", "i", "",  "o", "",   "y", "o", "i",                      // U+0386
    "a", "v", "g", "d", "e", "z", "i", "th", "i", "k", "l", "m", "n", "x", "o", // U+0391
    "p", "r", "",  "s", "t", "y", "f", "ch", "ps", "o", "i", "y",                // U+03A0
    "a", "e", "i", "i", "y",                                                     // U+03AC
    "a", "v", "g", "d", "e", "z", "i", "th", "i", "k", "l", "m", "n", "x", "o", // U+03B1
    "p", "r", "s", "s", "t", "y", "f", "ch", "ps", "o", "i", "y", "o", "y", "o", // U+03C0
};

// The ASCII spelling of a letter or digit, "" for other characters.
std::string_view Fold(char32_t c) noexcept {
    // The returned views point into these arrays, which must be static to outlive the call.
    // Capitals index the same letters, so 'C' gives c.
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz";
    static constexpr char Digits[] = "0123456789";
    if (c >= '0' && c <= '9') return {&Digits[c - '0'], 1};
    if (c >= 'a' && c <= 'z') return {&Letters[c - 'a'], 1};
    if (c >= 'A' && c <= 'Z') return {&Letters[c - 'A'], 1};
    // Each range is exactly as long as its table, which keeps the index inside: 0x180 - 0xC0 is
    // 192, 0x3CE - 0x386 + 1 is 73 and 0x460 - 0x400 is 96. U+00FC, for instance, is entry 60, u.
    if (c >= 0xC0 && c < 0x180) return Latin[c - 0xC0];
    if (c == 0x218 || c == 0x219) return "s"; // Romanian comma-below letters
    if (c == 0x21A || c == 0x21B) return "t";
    if (c >= 0x386 && c <= 0x3CE) return Greek[c - 0x386];
    if (c >= 0x400 && c < 0x460) return Cyrillic[c - 0x400];
    if (c == 0x490 || c == 0x491) return "g";
    return "";
}

} // namespace

bool AppendInCodePage(std::string_view line, bool fromUtf8, const TCodePage& page,
                      std::string& out) {
    const std::size_t start = out.size();
    std::size_t pos = 0;
    while (pos < line.size()) {
        int code;
        if (fromUtf8) {
            // ReadUtf8 has to move pos on, since nothing else in this branch does. A negative
            // result becomes -1 and is refused below.
            const std::int32_t ch = ReadUtf8(line, pos);
            code = ch < 0 ? -1 : page.ByteOf(static_cast<char32_t>(ch));
        } else {
            // The byte is taken as already being in the page and is only checked. Without the
            // cast, bytes from 0x80 up would be negative where char is signed, and would be
            // refused.
            code = static_cast<std::uint8_t>(line[pos++]);
        }
        if (code < 0 || !Printable(page, code)) {
            // Takes back what this call has already added: for an A followed by a tab, the A is
            // removed again. An empty line never gets here and succeeds.
            out.resize(start);
            return false;
        }
        out += static_cast<char>(code);
    }
    return true;
}

// The page stays Windows-1252 whatever DefaultCodePage returns, unlike in AppendAsciiFold.
bool AppendCp1252(std::string_view line, bool fromUtf8, std::string& out) {
    return AppendInCodePage(line, fromUtf8, TCodePage::Windows1252(), out);
}

// The text must be in the default code page; the bytes of a UTF-8 letter would be folded one by
// one as separate characters. With Windows-1252, "Straße 5" gives strasse5: the byte 0xDF becomes
// ss and the space has no spelling.
void AppendAsciiFold(std::string_view text, std::string& out) {
    const TCodePage& page = DefaultCodePage();
    for (const char c : text) {
        // Plain letters and digits, nearly every character of a name, directly.
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            out += c;
        else if (c >= 'A' && c <= 'Z')
            out += static_cast<char>(c - 'A' + 'a');
        else
            out += Fold(page.ToCodePoint(static_cast<unsigned char>(c)));
    }
}

} // namespace zv
