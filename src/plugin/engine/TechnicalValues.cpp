/*
 * Turns a dictionary kind into one generated value, such as a GUID, hash, host name, path, code or
 * title, fitted to a column length. GenTechnicalValue picks the generator for the kind; words come
 * from built-in lists resolved once and shared by the generators, long digit runs from
 * TDigitStream, small numbers from RandomInt. The generators take their random draws in a fixed
 * order and number before the length decides what is kept, so code that adds, drops or reorders a
 * draw changes the values that follow it. GenKeyCode stands apart: it computes its code from the
 * given number and draws nothing.
 */
#include "TechnicalValues.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "Cp1252.h"
#include "Dictionary.h"
#include "RandomSource.h"
#include "rtl/CodePage.h"

namespace zv {

namespace {

using K = TDictionaryKind;

// Resolves each list by name once, when the object is built. The members are references, so the
// dictionaries must outlive it.
struct TLists {
    const TDictionary& Words = BuiltinList("common-words");
    const TDictionary& Extensions = BuiltinList("file-extensions");
    const TDictionary& Folders = BuiltinList("folders");
    const TDictionary& MimeTypes = BuiltinList("mime-types");
    const TDictionary& TimeZones = BuiltinList("time-zones");
    const TDictionary& LanguageCodes = BuiltinList("language-codes");
    const TDictionary& Locales = BuiltinList("locales");
    const TDictionary& Languages = BuiltinList("languages");
    const TDictionary& Colours = BuiltinList("colours");
};

// The static is built at the first call, so later values cost no lookup by name.
const TLists& Lists() {
    static const TLists lists;
    return lists;
}

// Zero and negative lengths both mean no limit and give the caller's own default size.
std::size_t Room(std::int32_t maxLength, std::size_t unlimited) {
    return maxLength > 0 ? static_cast<std::size_t>(maxLength) : unlimited;
}

// Shortens the caller's string in place, from the end; a limit of 0 or less leaves it whole.
AnsiString Cut(std::string& text, std::int32_t maxLength) {
    if (maxLength > 0 && text.size() > static_cast<std::size_t>(maxLength))
        text.resize(static_cast<std::size_t>(maxLength));
    return AnsiString(text);
}

// 64 bits from two steps of the random source, spread into as many digits
// as asked by a fixed mixing function (SplitMix64), so that the draws do not
// depend on the count.
class TDigitStream {
public:
    // The two steps are taken in separate statements because the order of two calls within one
    // expression is not fixed; the first must become the high half.
    TDigitStream() {
        const std::uint64_t high = NextRandomSeed();
        FState = (high << 32) | NextRandomSeed();
    }
    char Next() { return "0123456789abcdef"[NextNibble()]; }
    // Each mixed word of 64 bits serves 16 digits, lowest four bits first. The 17th digit mixes a
    // new word from the advanced state, so 64 digits need four words but still only the
    // constructor's two draws.
    unsigned NextNibble() {
        if (FLeft == 0) {
            std::uint64_t z = (FState += 0x9E3779B97F4A7C15ULL);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
            FBits = z ^ (z >> 31);
            FLeft = 16;
        }
        const unsigned digit = static_cast<unsigned>(FBits & 15);
        FBits >>= 4;
        --FLeft;
        return digit;
    }
    void Append(std::string& text, std::size_t count) {
        const std::size_t at = text.size();
        text.resize(at + count);
        for (std::size_t i = at; i < at + count; ++i)
            text[i] = Next();
    }

private:
    std::uint64_t FState = 0;
    std::uint64_t FBits = 0;
    int FLeft = 0;
};

// Digits are found from the lowest up and written back in reverse; ten places hold the largest
// 32-bit number. The loop runs at least once, so 0 gives "0". Width only pads: 7 with width 3
// gives "007", while a longer number is kept whole.
void AppendNumber(std::string& text, std::uint32_t n, int width = 1) {
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    for (int i = count; i < width; ++i)
        text += '0';
    while (count > 0)
        text += digits[--count];
}

void AppendCapitalised(std::string& text, std::string_view word) {
    const std::size_t at = text.size();
    text += word;
    // An empty word adds nothing, so there is no letter at this position to change.
    if (text.size() == at) return;
    if (text[at] >= 'a' && text[at] <= 'z')
        text[at] = char(text[at] - 32);
    else if (static_cast<unsigned char>(text[at]) >= 0x80)
        text[at] = UpperCaseLetter(text[at]);
}

// The words of titles: those of the default code page's language
// (LanguageWords), looked up again only when the code page changes.
const TDictionary& TitleWords() {
    // The null test forces the lookup at the first call, whatever number the code page has.
    static unsigned codePage = 0;
    static const TDictionary* words = nullptr;
    const unsigned now = DefaultCodePage().Number();
    if (!words || codePage != now) {
        words = &LanguageWords();
        codePage = now;
    }
    return *words;
}

// Takes only 0 to 9 and lower-case a to f, and relies on the digits sorting before the letters.
unsigned HexValue(char digit) {
    return digit <= '9' ? unsigned(digit - '0') : unsigned(digit - 'a' + 10);
}

// The 32 hexadecimal digits of a version-4 GUID, with its two draws.
void GuidDigits(char (&hex)[32]) {
    TDigitStream digits;
    for (char& digit : hex)
        digit = digits.Next();
    // The fixed digits replace drawn ones after all 32 are taken, so the other digits stay as the
    // stream gave them.
    hex[12] = '4';                              // version 4
    // Keeps the low two bits of the drawn digit: 'e' is 14, 14 & 3 is 2, which gives 'a'.
    hex[16] = "89ab"[HexValue(hex[16]) & 3]; // variant
}

// The same GUID as its 16 bytes in the order it is written, for a
// CHAR(16) CHARACTER SET OCTETS column: the digits of GuidDigits, two to a
// byte.
AnsiString GuidBytes(std::int32_t maxLength) {
    TDigitStream digits;
    char bytes[16];
    for (char& byte : bytes) {
        // The high digit is taken in its own statement, so that the stream's order matches the
        // written GUID.
        const unsigned high = digits.NextNibble();
        byte = static_cast<char>(high << 4 | digits.NextNibble());
    }
    bytes[6] = static_cast<char>(0x40 | (bytes[6] & 0x0F));       // version 4
    // Matches the text form: a drawn 0xEB becomes 0x2B, then 0xAB, just as the digit 'e' there
    // becomes 'a'.
    bytes[8] = static_cast<char>(0x80 | (bytes[8] & 0x3F));       // variant
    return AnsiString(bytes, std::min<std::size_t>(Room(maxLength, 16), 16));
}

// Written into one buffer, digit by digit: a string grown a character at a
// time cost twice GenString of the same length.
AnsiString Guid(std::int32_t maxLength) {
    char hex[32];
    GuidDigits(hex);
    // Without a limit the room counts as 36, so the braces appear only when a column of 38 or more
    // asks for them. A column of 37 gets the 36-character form.
    const std::size_t room = Room(maxLength, 36);
    if (room < 36) return AnsiString(hex, std::min<std::size_t>(room, 32));
    char text[38];
    std::size_t at = 0;
    if (room >= 38) text[at++] = '{';
    for (std::size_t i = 0; i < 32; ++i) {
        // Hyphens are placed by the count of digits, not by the position in the text, so an
        // opening brace does not shift them.
        if (i == 8 || i == 12 || i == 16 || i == 20) text[at++] = '-';
        text[at++] = hex[i];
    }
    if (room >= 38) text[at++] = '}';
    return AnsiString(text, at);
}

AnsiString Hex(std::int32_t maxLength) {
    TDigitStream digits;
    AnsiString text;
    const std::size_t room = Room(maxLength, 64);
    // The length is set first, so that the loop can write straight into the string's own buffer.
    text.SetLength(int(room));
    char* digit = text.MutableData();
    for (std::size_t i = 0; i < room; ++i)
        digit[i] = digits.Next();
    return text;
}

AnsiString PasswordHash(std::int32_t maxLength) {
    TDigitStream digits;
    const std::size_t room = Room(maxLength, 103);
    std::string text;
    if (room < 40) {
        digits.Append(text, room);
        return AnsiString(text);
    }
    text = "pbkdf2-sha256:600000:";
    digits.Append(text, 16);
    text += ':';
    // The fixed part takes 21 characters, the salt 16 and the colon 1, 38 in all. The room is at
    // least 40 here, so the subtraction cannot wrap below zero. The digest stops at 64 digits,
    // which makes 102 characters at most.
    digits.Append(text, std::min<std::size_t>(room - text.size(), 64));
    return AnsiString(text);
}

AnsiString IpAddress(std::int32_t maxLength) {
    static constexpr const char* Networks[] = {"192.0.2.", "198.51.100.", "203.0.113."};
    std::string text = Networks[RandomInt(3)];
    // The host runs from 1 to 254, leaving out the network address 0 and the broadcast address
    // 255.
    AppendNumber(text, static_cast<std::uint32_t>(1 + RandomInt(254)));
    return Cut(text, maxLength);
}

AnsiString MacAddress(std::int32_t maxLength) {
    const std::uint32_t high = static_cast<std::uint32_t>(RandomInt(1 << 24));
    const std::uint32_t low = static_cast<std::uint32_t>(RandomInt(1 << 24));
    const std::uint64_t bits = ((std::uint64_t(high) << 24) | low);
    std::string text;
    for (int i = 5; i >= 0; --i) {
        unsigned byte = static_cast<unsigned>((bits >> (8 * i)) & 0xFF);
        // Only the first byte written is adjusted: 0xF5 becomes 0xF7, then 0xF6.
        if (i == 5) byte = (byte | 2) & ~1u; // locally administered, unicast
        if (i < 5) text += ':';
        text += "0123456789abcdef"[byte >> 4];
        text += "0123456789abcdef"[byte & 15];
    }
    return Cut(text, maxLength);
}

AnsiString HostName(std::int32_t maxLength) {
    static constexpr std::string_view Domain = ".example";
    // The 11 places held back are the hyphen, two digits and the eight characters of ".example";
    // in a column of 20 the word is asked to fit 9.
    std::string text(Lists().Words.Pick(maxLength > 0 ? maxLength - 11 : 0));
    const std::uint32_t n = static_cast<std::uint32_t>(1 + RandomInt(99));
    text += '-';
    AppendNumber(text, n, 2);
    text += Domain;
    return Cut(text, maxLength);
}

// "word-042.ext" after Text, with the file name's 3 draws.
void AppendFileName(std::string& text, std::int32_t maxLength) {
    const TLists& lists = Lists();
    // The 8 places held back are the hyphen, three digits, the dot and an extension of three
    // letters. What the text already holds, such as a path's folders, counts against the room too;
    // a longer extension is left to the caller's Cut.
    const std::int32_t left = maxLength > 0 ? maxLength - std::int32_t(text.size()) - 8 : 0;
    // A full column asks for length 1 rather than 0, since 0 is what is passed for no limit. The
    // pick is made either way, which keeps the draws the same.
    text += lists.Words.Pick(left > 0 ? left : 1);
    const std::uint32_t n = static_cast<std::uint32_t>(1 + RandomInt(999));
    text += '-';
    AppendNumber(text, n, 3);
    text += '.';
    text += lists.Extensions.Pick(0);
}

AnsiString FilePath(std::int32_t maxLength) {
    const TLists& lists = Lists();
    // Folder and subfolder are picked without regard to the column. If they use up the room, Cut
    // takes the excess off the end, file name first.
    std::string text(lists.Folders.Pick(0));
    text += '/';
    text += lists.Words.Pick(0);
    text += '/';
    AppendFileName(text, maxLength);
    return Cut(text, maxLength);
}

AnsiString ClassName(std::int32_t maxLength) {
    static constexpr const char* Suffixes[] = {"Job",     "Service", "Task",   "Handler",
                                               "Listener", "Manager", "Report", "Importer"};
    const TLists& lists = Lists();
    std::string text = "org.example.";
    text += lists.Words.Pick(0);
    text += '.';
    AppendCapitalised(text, lists.Words.Pick(0));
    text += Suffixes[RandomInt(8)];
    return Cut(text, maxLength);
}

AnsiString Version(std::int32_t maxLength) {
    std::string text;
    AppendNumber(text, static_cast<std::uint32_t>(RandomInt(10)));
    text += '.';
    AppendNumber(text, static_cast<std::uint32_t>(RandomInt(20)));
    text += '.';
    AppendNumber(text, static_cast<std::uint32_t>(RandomInt(50)));
    return Cut(text, maxLength);
}

AnsiString Cron(std::int32_t maxLength) {
    // Each entry holds the last three cron fields: day of month, month and day of week. Draws of
    // 3, 8 and 0 give "15 8 1-31 1-12 1-5".
    static constexpr const char* Days[] = {"1-31 1-12 1-5", "1-31 1-12 0-6", "1,15 1-12 0-6",
                                           "1 1-12 0-6",    "1-31 1-12 1",   "1 1,4,7,10 0-6"};
    std::string text;
    AppendNumber(text, static_cast<std::uint32_t>(5 * RandomInt(12)));
    text += ' ';
    AppendNumber(text, static_cast<std::uint32_t>(RandomInt(24)));
    text += ' ';
    text += Days[RandomInt(6)];
    return Cut(text, maxLength);
}

AnsiString Year(std::int32_t maxLength) {
    std::string text;
    AppendNumber(text, static_cast<std::uint32_t>(1990 + RandomInt(37)));
    // Cuts from the front, unlike Cut, to keep the digits that vary most: 2026 in two places gives
    // "26".
    if (maxLength > 0 && maxLength < 4) text.erase(0, 4 - static_cast<std::size_t>(maxLength));
    return AnsiString(text);
}

// Three letters for N (below 26^3), then Digits digits of M.
void AppendLettersAndDigits(std::string& text, std::uint32_t n, std::uint64_t m,
                            std::size_t digits) {
    // The number is written in base 26 with A as zero, and 676 is 26 * 26: 0 gives "AAA", 700
    // gives "BAY" and 17575 gives "ZZZ".
    text += char('A' + n / 676 % 26);
    text += char('A' + n / 26 % 26);
    text += char('A' + n % 26);
    std::string tail;
    // Takes the lowest digits of the number, with leading zeros: 4217 in seven places gives
    // "0004217". Digits above the asked count are dropped.
    for (std::size_t i = 0; i < digits; ++i, m /= 10)
        tail += char('0' + m % 10);
    text.append(tail.rbegin(), tail.rend());
}

AnsiString Code(std::int32_t maxLength) {
    const std::uint32_t letters = static_cast<std::uint32_t>(RandomInt(26 * 26 * 26));
    const std::uint32_t digits = static_cast<std::uint32_t>(RandomInt(1000000000));
    // The cap of 12 is three letters plus nine digits, as many as the second draw can fill.
    // Without a limit the code has 8 characters, so only the lowest five digits show.
    const std::size_t room = std::min<std::size_t>(Room(maxLength, 8), 12);
    std::string text;
    // Three letters are written even for a room of 1 or 2; Cut then shortens them.
    AppendLettersAndDigits(text, letters, digits, room > 3 ? room - 3 : 0);
    return Cut(text, maxLength);
}

AnsiString Title(std::int32_t maxLength) {
    const TDictionary& words = TitleWords();
    const int count = 2 + RandomInt(3);
    std::string text;
    std::string_view first;
    for (int i = 0; i < count; ++i) {
        const std::size_t gap = text.empty() ? 0 : 1;
        const std::int32_t left =
            maxLength > 0 ? maxLength - std::int32_t(text.size() + gap) : 0;
        // A word is picked even when no room is left, so the number of draws follows the count
        // alone.
        const std::string_view word = words.Pick(left > 0 ? left : 1);
        if (i == 0) first = word;
        // A word that does not fit is passed over without ending the loop: the remaining picks are
        // still made, and a shorter word may yet fit. With a limit of 10, "silver" leaves 3 places
        // after the blank, so "harbor" is skipped.
        if (maxLength > 0 && text.size() + gap + word.size() > std::size_t(maxLength)) continue;
        if (gap) text += ' ';
        AppendCapitalised(text, word);
    }
    // If no word fitted, the first one is used and cut to the column, rather than giving an empty
    // title.
    if (text.empty()) AppendCapitalised(text, first);
    return Cut(text, maxLength);
}

} // namespace

// Relies on the technical kinds standing together in the enumeration, from Guid to Title. A kind
// added between them also needs a case in GenTechnicalValue, or it yields an empty string.
bool IsTechnicalKind(TDictionaryKind kind) noexcept {
    return kind >= K::Guid && kind <= K::Title;
}

AnsiString GenKeyCode(std::int32_t maxLength, std::uint32_t n) {
    const std::size_t room = std::min<std::size_t>(Room(maxLength, 10), 12);
    // The codes of this length: 36^room for 3 places or fewer, else 26^3
    // letters times 10^(room - 3) digits. 7919 is prime to both, so
    // multiplying by it is a permutation of the codes.
    std::uint64_t count = 1;
    if (room <= 3) {
        for (std::size_t i = 0; i < room; ++i)
            count *= 36;
    } else {
        count = 26 * 26 * 26;
        for (std::size_t i = 3; i < room; ++i)
            count *= 10;
    }
    // Reducing n first keeps the product within 64 bits: at 12 places the count is about 1.8e13,
    // and times 7919 about 1.4e17. Numbers that differ by a multiple of the count share a code.
    // With one place the count is 36, so 1 gives 35, written "Z", and 2 gives 34, written "Y".
    std::uint64_t m = (std::uint64_t(n) % count) * 7919 % count;
    std::string text;
    if (room <= 3) {
        // Writes the lowest base-36 place first; the order of places does not matter for
        // uniqueness, as long as it is the same for each code.
        for (std::size_t i = 0; i < room; ++i, m /= 36)
            text += "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[m % 36];
        return AnsiString(text);
    }
    // Remainder and quotient together determine m, and the quotient is below 10^(room - 3), so no
    // digit is lost and different m give different codes. At 10 places n = 1 gives "LSP0000000"
    // and n = 3 gives "JDT0000001".
    AppendLettersAndDigits(text, static_cast<std::uint32_t>(m % 17576), m / 17576, room - 3);
    return AnsiString(text);
}

AnsiString GenTechnicalValue(TDictionaryKind kind, std::int32_t maxLength) {
    const TLists& lists = Lists();
    std::string text;
    switch (kind) {
    case K::Guid:
        return Guid(maxLength);
    case K::GuidBytes:
        return GuidBytes(maxLength);
    case K::Hex:
        return Hex(maxLength);
    case K::PasswordHash:
        return PasswordHash(maxLength);
    case K::IpAddress:
        return IpAddress(maxLength);
    case K::MacAddress:
        return MacAddress(maxLength);
    case K::HostName:
        return HostName(maxLength);
    case K::FileName:
        AppendFileName(text, maxLength);
        return Cut(text, maxLength);
    case K::FilePath:
        return FilePath(maxLength);
    case K::MimeType:
        // The list is asked for an entry within the limit; Cut still enforces it should the pick
        // be longer. The other kinds made of a single pick work the same way.
        text = lists.MimeTypes.Pick(maxLength);
        return Cut(text, maxLength);
    case K::ClassName:
        return ClassName(maxLength);
    case K::TimeZone:
        text = lists.TimeZones.Pick(maxLength);
        return Cut(text, maxLength);
    case K::LanguageCode:
        text = lists.LanguageCodes.Pick(maxLength);
        return Cut(text, maxLength);
    case K::Locale:
        text = lists.Locales.Pick(maxLength);
        return Cut(text, maxLength);
    case K::Language:
        text = lists.Languages.Pick(maxLength);
        return Cut(text, maxLength);
    case K::Colour:
        text = lists.Colours.Pick(maxLength);
        return Cut(text, maxLength);
    case K::Version:
        return Version(maxLength);
    case K::Cron:
        return Cron(maxLength);
    case K::Year:
        return Year(maxLength);
    case K::Code:
        return Code(maxLength);
    case K::KeyCode:
        // The sum reaches at most 2^31 - 1, so it stays within a signed 32-bit integer. Being
        // drawn, the number may repeat, so these codes are not unique as numbered ones are.
        return GenKeyCode(maxLength, static_cast<std::uint32_t>(1 + RandomInt(0x7FFFFFFF)));
    case K::Title:
        return Title(maxLength);
    // A kind that is not technical gives an empty string and takes no draw.
    default:
        return AnsiString();
    }
}

} // namespace zv
