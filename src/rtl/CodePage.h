// The 8-bit code pages of the plug-in's text and their conversion to and
// from Unicode (UTF-8 for the host's databases, code points for the
// toolkit's backends). Windows-1252 is the default; the host may choose
// another for a run (Windows-1250 to -1257) and says so to the plug-in.
//
// Bytes a code page leaves undefined: those from 0x80 to 0x9F stand for the
// C1 control characters of the same value (so in Windows-1252, as always,
// every byte string converts to UTF-8 and back unchanged); an undefined byte
// above 0x9F reads as U+FFFD.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

struct TCodePageTable;

class TCodePage {
public:
    explicit TCodePage(const TCodePageTable& table) noexcept;
    TCodePage(const TCodePage&) = delete;
    TCodePage& operator=(const TCodePage&) = delete;

    // 1252 for Windows-1252; its name as "Windows-1252".
    unsigned Number() const noexcept { return FNumber; }
    std::string Name() const;

    // The character of a byte, and whether the code page defines it.
    char32_t ToCodePoint(unsigned char byte) const noexcept { return FPoints[byte]; }
    bool IsDefined(unsigned char byte) const noexcept;
    // The byte of a character, -1 when the code page has none for it; the
    // C1 controls of the undefined bytes from 0x80 to 0x9F have theirs.
    int ByteOf(char32_t c) const noexcept;
    // The byte of a character, '?' for one the code page cannot represent.
    char FromCodePoint(char32_t c) const noexcept;

    // Writes the UTF-8 form of text into dest as far as capacity allows and
    // returns the full length of the UTF-8 form; the text fitted when the
    // result is at most capacity. Allocates nothing.
    std::size_t ToUtf8(const char* text, std::size_t length, char* dest,
                       std::size_t capacity) const noexcept;
    std::string ToUtf8(std::string_view text) const;
    // Characters the code page cannot represent, and bytes that are not
    // valid UTF-8, become a question mark.
    std::string FromUtf8(std::string_view text) const;
    // The text in the code page when every character has a byte in it and
    // the text is valid UTF-8; false otherwise (out then unspecified).
    bool FromUtf8Exactly(std::string_view text, std::string& out) const;

    // The code page of that number, null for one the library does not know.
    static const TCodePage* Find(unsigned number) noexcept;
    static const TCodePage& Windows1252() noexcept;
    // The numbers of the known code pages, ascending.
    static std::vector<unsigned> Numbers();

private:
    struct TUtf8Char {
        std::uint8_t Length;
        char Bytes[3];
    };
    struct TByte {
        char32_t Point;
        std::uint8_t Byte;
    };
    unsigned FNumber;
    char32_t FPoints[256];
    TUtf8Char FUtf8[256];
    TByte FBytes[128]; // the bytes from 0x80 on, sorted by character
    std::size_t FByteCount = 0;
};

// The code page of the process's 8-bit text: Windows-1252 until it is set.
// The host sets it when it has chosen a run's code page, the plug-in when it
// hears which one its host uses.
const TCodePage& DefaultCodePage() noexcept;
void SetDefaultCodePage(const TCodePage& page) noexcept;

// Conversions in the default code page.
std::string AnsiToUtf8(std::string_view text);
std::size_t AnsiToUtf8(const char* text, std::size_t length, char* dest,
                       std::size_t capacity) noexcept;
std::string Utf8ToAnsi(std::string_view text);

} // namespace zv
