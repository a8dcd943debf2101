/*
 * Tests the conversion between single-byte Windows code pages and UTF-8, and the reader and writer
 * of UTF-8 sequences beneath it. Page objects are looked up by number and driven in both
 * directions with known bytes and texts, including bytes without a character. The default page is
 * state shared by the process: AnsiToUtf8 and Utf8ToAnsi follow it, so a test that changes it must
 * set Windows-1252 again before it ends.
 */
#include "rtl/CodePage.h"
#include "rtl/Utf8.h"
#include "rtl/Win1252.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

// Each code page's bytes that its definition leaves undefined, and a few
// letters that tell it from the others.
struct TPageCase {
    unsigned Number;
    // Need not list every undefined byte of the page; the round trip below asks the page itself as
    // well.
    std::vector<unsigned char> Undefined;
    // The same text twice: in the page's own bytes here, in UTF-8 in the next member.
    const char* Bytes;
    const char* Utf8;
};

// The letters are written directly, so the source must be compiled as UTF-8.
const TPageCase PageCases[] = {
    {1250, {0x81, 0x83, 0x88, 0x90, 0x98}, "\xA3\xB3\xE6\xF3\x9C\xBF", "Łłćóśż"},
    {1251, {0x98}, "\xC8\xE2\xE0\xED \xA8\xB8", "Иван Ёё"},
    {1252, {0x81, 0x8D, 0x8F, 0x90, 0x9D}, "\x80\xE9\x9F", "€éŸ"},
    {1253, {0x81, 0x88, 0xAA, 0xD2, 0xFF}, "\xC1\xE8\xDE\xED\xE1", "Αθήνα"},
    {1254, {0x81, 0x8D, 0x8E, 0x8F}, "\xDD\xFD\xD0\xF0\xDE\xFE", "İıĞğŞş"},
    {1257, {0x81, 0x83, 0x88, 0xA1, 0xA5}, "\xC0\xE0\xD0\xF0", "ĄąŠš"},
};

TEST(CodePage, KnowsTheWindowsCodePages) {
    for (unsigned number : {1250u, 1251u, 1252u, 1253u, 1254u, 1255u, 1256u, 1257u}) {
        const TCodePage* page = TCodePage::Find(number);
        ASSERT_NE(page, nullptr) << number;
        EXPECT_EQ(page->Number(), number);
        EXPECT_EQ(page->Name(), "Windows-" + std::to_string(number));
    }
    // Only 1250 to 1257 are known. UTF-8's own number, 65001, also gives null, so callers must
    // check the result before using it.
    EXPECT_EQ(TCodePage::Find(1258), nullptr);
    EXPECT_EQ(TCodePage::Find(65001), nullptr);
    // Equal addresses: a page exists once, and both ways lead to the same object.
    EXPECT_EQ(&TCodePage::Windows1252(), TCodePage::Find(1252));
}

TEST(CodePage, ConvertsLettersAndKeepsUndefinedBytesApart) {
    for (const TPageCase& c : PageCases) {
        const TCodePage& page = *TCodePage::Find(c.Number);
        EXPECT_EQ(page.ToUtf8(c.Bytes), c.Utf8) << c.Number;
        EXPECT_EQ(page.FromUtf8(c.Utf8), c.Bytes) << c.Number;
        // FromUtf8Exactly reports by its result whether every character had a byte; here all do.
        std::string exact;
        EXPECT_TRUE(page.FromUtf8Exactly(c.Utf8, exact));
        EXPECT_EQ(exact, c.Bytes);
        for (unsigned char b : c.Undefined)
            EXPECT_FALSE(page.IsDefined(b)) << c.Number << " " << int(b);
        // Every other byte is defined and comes back from its character.
        for (unsigned b = 0; b < 256; ++b) {
            const bool undefined =
                std::find(c.Undefined.begin(), c.Undefined.end(), b) != c.Undefined.end();
            // Bytes without a character are left out, as they need not survive the way through a
            // code point.
            if (undefined || !page.IsDefined(static_cast<unsigned char>(b))) continue;
            EXPECT_EQ(page.ByteOf(page.ToCodePoint(static_cast<unsigned char>(b))), int(b))
                << c.Number << " " << b;
        }
    }
}

// In Greek, 0x81 has no character but passes as the control code U+0081 and returns. 0xAA lies
// outside 0x80 to 0x9F, becomes U+FFFD, and comes back only as a question mark.
TEST(CodePage, UndefinedBytesOfTheC1RangeComeBackAndOthersDoNot) {
    const TCodePage& greek = *TCodePage::Find(1253);
    EXPECT_EQ(greek.ToUtf8("\x81"), "\xC2\x81");
    EXPECT_EQ(greek.FromUtf8("\xC2\x81"), "\x81");
    EXPECT_EQ(greek.ToUtf8("\xAA"), "\xEF\xBF\xBD"); // U+FFFD
    EXPECT_EQ(greek.FromUtf8("\xEF\xBF\xBD"), "?");
    EXPECT_EQ(greek.ByteOf(U'ª'), -1); // not 0xAA: that byte is undefined
    std::string out;
    // Omega has a byte in this page and é has none: the exact form refuses the text, the other
    // puts a question mark in its place.
    EXPECT_FALSE(greek.FromUtf8Exactly("Ωé", out));
    EXPECT_EQ(greek.FromUtf8("Ωé"), "\xD9?");
}

TEST(CodePage, Windows1252IsTheDefaultAndAgreesWithItsOwnFunctions) {
    EXPECT_EQ(DefaultCodePage().Number(), 1252u);
    const TCodePage& page = TCodePage::Windows1252();
    for (unsigned b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        EXPECT_EQ(page.ToCodePoint(byte), Win1252ToCodePoint(byte));
        // Holds for all 256 bytes, since the undefined ones of this page lie in the C1 range and
        // return.
        EXPECT_EQ(page.FromCodePoint(page.ToCodePoint(byte)), char(byte));
    }
}

TEST(CodePage, TheDefaultFollowsWhatIsSet) {
    SetDefaultCodePage(*TCodePage::Find(1251));
    EXPECT_EQ(AnsiToUtf8("\xCC\xEE\xF1\xEA\xE2\xE0"), "Москва");
    EXPECT_EQ(Utf8ToAnsi("Москва é"), "\xCC\xEE\xF1\xEA\xE2\xE0 ?");
    // Windows-1252's own functions stay Windows-1252.
    EXPECT_EQ(Win1252ToUtf8("\xE9"), "é");
    // Restores the default for the tests that follow; the next line shows that the change took
    // effect.
    SetDefaultCodePage(TCodePage::Windows1252());
    EXPECT_EQ(AnsiToUtf8("\xE9"), "é");
}

// ReadUtf8 returns the code point and moves pos past it, or returns -1 and moves by one byte.
// After C3 without its continuation, the "(" is therefore still read as itself, and a surrogate's
// three bytes give -1 three times.
TEST(Utf8, ReadsOneSequenceAndStepsOverOneBadByte) {
    struct TCase {
        const char* Text;
        std::vector<std::int32_t> Read;
    };
    const TCase cases[] = {
        {"a\xC3\xA9", {'a', 0xE9}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\xC3(x", {-1, '(', 'x'}},          // no continuation
        {"a\xC3", {'a', -1}},                // cut short
        {"\xC0\xAF", {-1, -1}},              // overlong
        {"\xED\xA0\x80", {-1, -1, -1}},      // a surrogate
        {"\xF4\x90\x80\x80", {-1, -1, -1, -1}}, // beyond U+10FFFF
    };
    for (const TCase& c : cases) {
        std::vector<std::int32_t> read;
        const std::string_view text(c.Text);
        std::size_t pos = 0;
        // Ends only because pos moves on every call, even on a bad byte.
        while (pos < text.size())
            read.push_back(ReadUtf8(text, pos));
        EXPECT_EQ(read, c.Read) << c.Text;
    }
    // One character for each length of a sequence, from one byte to four.
    for (char32_t c : {U'A', U'é', U'€', U'😀'}) {
        std::string utf8;
        AppendUtf8(utf8, c);
        std::size_t pos = 0;
        EXPECT_EQ(ReadUtf8(utf8, pos), std::int32_t(c));
        EXPECT_EQ(pos, utf8.size());
    }
}

} // namespace
} // namespace zv
