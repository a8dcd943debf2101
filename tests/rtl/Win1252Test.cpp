/*
 * Checks the conversion between single-byte Windows-1252 text and UTF-8 in both directions,
 * including round trips, a buffer that is too small and input that cannot be converted.
 */
#include "rtl/Win1252.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

TEST(Win1252, EveryByteConvertsToUtf8AndBack) {
    std::string all;
    // Byte 0 is left out; the other 255 must survive the round trip.
    for (int b = 1; b < 256; ++b)
        all += char(b);
    const std::string utf8 = Win1252ToUtf8(all);
    EXPECT_EQ(Utf8ToWin1252(utf8), all);
}

TEST(Win1252, MapsTheSpecialRangeAndTheUndefinedBytes) {
    struct TCase {
        const char* Win1252;
        const char* Utf8;
    };
    const TCase cases[] = {
        {"A", "A"},
        {"\x80", "\xE2\x82\xAC"}, // euro sign
        {"\x9F", "\xC5\xB8"},     // Y with diaeresis
        {"\x81", "\xC2\x81"},     // undefined: the C1 control
        {"\x8D\x8F\x90\x9D", "\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        {"\xE9", "\xC3\xA9"}, // e acute
        {"\xFF", "\xC3\xBF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Win1252ToUtf8(c.Win1252), c.Utf8);
        EXPECT_EQ(Utf8ToWin1252(c.Utf8), c.Win1252);
    }
}

TEST(Win1252, ReportsTheFullLengthWhenTheBufferIsShort) {
    char buffer[4];
    // Two euro signs need three bytes each, so the result is 6 although the buffer holds 4.
    EXPECT_EQ(Win1252ToUtf8("\x80\x80", 2, buffer, sizeof buffer), 6u);
    EXPECT_EQ(Win1252ToUtf8("ab", 2, buffer, sizeof buffer), 2u);
}

TEST(Win1252, UnrepresentableAndMalformedUtf8BecomeQuestionMarks) {
    EXPECT_EQ(Utf8ToWin1252("\xE4\xB8\xAD"), "?"); // a CJK character
    EXPECT_EQ(Utf8ToWin1252("a\xC3"), "a?");       // cut short
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_EQ(Utf8ToWin1252("\xFF"
                            "b"),
              "?b");                           // no lead byte
    EXPECT_EQ(Utf8ToWin1252("\xC3(x"), "?(x"); // no continuation
}

} // namespace
} // namespace zv
