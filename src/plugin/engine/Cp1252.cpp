#include "Cp1252.h"

#include <cstdint>
#include <utility>

#include "rtl/CodePage.h"

namespace zv {

namespace {

// Not a control character, nor a byte the code page leaves undefined.
bool Printable(const TCodePage& page, int code) noexcept {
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
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz";
    static constexpr char Digits[] = "0123456789";
    if (c >= '0' && c <= '9') return {&Digits[c - '0'], 1};
    if (c >= 'a' && c <= 'z') return {&Letters[c - 'a'], 1};
    if (c >= 'A' && c <= 'Z') return {&Letters[c - 'A'], 1};
    if (c >= 0xC0 && c < 0x180) return Latin[c - 0xC0];
    if (c == 0x218 || c == 0x219) return "s"; // Romanian comma-below letters
    if (c == 0x21A || c == 0x21B) return "t";
    if (c >= 0x386 && c <= 0x3CE) return Greek[c - 0x386];
    if (c >= 0x400 && c < 0x460) return Cyrillic[c - 0x400];
    if (c == 0x490 || c == 0x491) return "g";
    return "";
}

// Greek ου is spelt ou, not oy.
bool IsOmicron(char32_t c) noexcept {
    return c == 0x39F || c == 0x3BF || c == 0x38C || c == 0x3CC;
}
bool IsUpsilon(char32_t c) noexcept {
    return c == 0x3A5 || c == 0x3C5 || c == 0x38E || c == 0x3CD;
}

// The spelling of Point after Previous.
std::string_view FoldAfter(char32_t previous, char32_t point) noexcept {
    if (IsUpsilon(point) && IsOmicron(previous)) return "u";
    return Fold(point);
}

// Whether a letter that Fold spells is a capital.
bool IsCapital(char32_t c) noexcept {
    if (c >= 0xC0 && c <= 0xDE) return c != 0xD7;
    if (c >= 0x100 && c <= 0x137) return c % 2 == 0;
    if (c >= 0x139 && c <= 0x148) return c % 2 == 1;
    if (c >= 0x14A && c <= 0x177) return c % 2 == 0;
    if (c == 0x178) return true;
    if (c >= 0x179 && c <= 0x17E) return c % 2 == 1;
    if (c >= 0x218 && c <= 0x21B) return c % 2 == 0;
    if (c >= 0x386 && c <= 0x3AB) return c != 0x387 && c != 0x390;
    if (c >= 0x400 && c <= 0x42F) return true;
    return c == 0x490;
}

} // namespace

bool AppendInCodePage(std::string_view line, bool fromUtf8, const TCodePage& page,
                      std::string& out) {
    const std::size_t start = out.size();
    std::size_t pos = 0;
    while (pos < line.size()) {
        int code;
        if (fromUtf8) {
            const std::int32_t ch = ReadUtf8(line, pos);
            code = ch < 0 ? -1 : page.ByteOf(static_cast<char32_t>(ch));
        } else {
            code = static_cast<std::uint8_t>(line[pos++]);
        }
        if (code < 0 || !Printable(page, code)) {
            out.resize(start);
            return false;
        }
        out += static_cast<char>(code);
    }
    return true;
}

bool AppendCp1252(std::string_view line, bool fromUtf8, std::string& out) {
    return AppendInCodePage(line, fromUtf8, TCodePage::Windows1252(), out);
}

std::string LatinSpelling(std::string_view text) {
    const TCodePage& page = DefaultCodePage();
    const auto pointAt = [&](std::size_t i) {
        return i < text.size() ? page.ToCodePoint(static_cast<unsigned char>(text[i])) : 0;
    };
    const auto capital = [](char32_t c) { return (c >= 'A' && c <= 'Z') || IsCapital(c); };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) < 0x80) {
            out += c;
            continue;
        }
        const char32_t point = pointAt(i);
        const std::string_view spelt = FoldAfter(i > 0 ? pointAt(i - 1) : 0, point);
        if (spelt.empty()) {
            // The hard and soft signs are letters spelt as nothing.
            if (point < 0x400 || point >= 0x460) out += c;
            continue;
        }
        const std::size_t at = out.size();
        out += spelt;
        if (!IsCapital(point)) continue;
        // A capital spelt in several letters is all capitals among capitals
        // (ЩИ -> SHCHI), else only its first (Щи -> Shchi).
        const bool amongCapitals = (i > 0 && capital(pointAt(i - 1))) || capital(pointAt(i + 1));
        for (std::size_t k = at; k < out.size() && (k == at || amongCapitals); ++k)
            out[k] = static_cast<char>(out[k] - 'a' + 'A');
    }
    return out;
}

namespace {

// The upper-case character of a lower-case one, within the scripts of the
// code pages; Point itself otherwise.
char32_t UpperCasePoint(char32_t point) noexcept {
    if (point >= U'a' && point <= U'z') return point - 0x20;
    if (point >= 0xE0 && point <= 0xFE && point != 0xF7) return point - 0x20; // à .. þ
    if (point == 0xFF) return 0x178;                                           // ÿ
    if (point >= 0x100 && point <= 0x17F) {
        // Latin Extended-A pairs its letters upper first, but from Ĺ to ň
        // and from Ź to ž, which start on an odd code point; ı has I.
        if (point == 0x131) return U'I';
        const bool oddFirst = (point >= 0x139 && point <= 0x148) || (point >= 0x179 && point <= 0x17E);
        const bool lower = oddFirst ? point % 2 == 0 : point % 2 == 1;
        if (point == 0x138 || point == 0x149 || point == 0x17F) return point;
        return lower ? point - 1 : point;
    }
    if (point >= 0x430 && point <= 0x44F) return point - 0x20; // а .. я
    if (point >= 0x450 && point <= 0x45F) return point - 0x50; // ѐ .. џ
    if (point == 0x491) return 0x490;                          // ґ
    if (point >= 0x3B1 && point <= 0x3C9 && point != 0x3C2) return point - 0x20; // α .. ω
    switch (point) {
    case 0x3AC: return 0x386; // ά
    case 0x3AD: return 0x388; // έ
    case 0x3AE: return 0x389; // ή
    case 0x3AF: return 0x38A; // ί
    case 0x3CC: return 0x38C; // ό
    case 0x3CD: return 0x38E; // ύ
    case 0x3CE: return 0x38F; // ώ
    case 0x3CA: return 0x3AA; // ϊ
    case 0x3CB: return 0x3AB; // ϋ
    default: return point;
    }
}

} // namespace

char UpperCaseLetter(char c) {
    const TCodePage& page = DefaultCodePage();
    const char32_t point = page.ToCodePoint(static_cast<unsigned char>(c));
    const char32_t upper = page.Number() == 1254 && point == U'i' ? char32_t(0x130)
                                                                   : UpperCasePoint(point);
    if (upper == point) return c;
    const int byte = page.ByteOf(upper);
    return byte < 0 ? c : static_cast<char>(byte);
}

void AppendAsciiFold(std::string_view text, std::string& out) {
    const TCodePage& page = DefaultCodePage();
    char32_t previous = 0;
    for (const char c : text) {
        const char32_t point = page.ToCodePoint(static_cast<unsigned char>(c));
        const char32_t before = std::exchange(previous, point);
        // Plain letters and digits, nearly every character of a name, directly.
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            out += c;
        else if (c >= 'A' && c <= 'Z')
            out += static_cast<char>(c - 'A' + 'a');
        else
            out += FoldAfter(before, point);
    }
}

} // namespace zv
