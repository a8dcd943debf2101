/*
 * Exercises a reference-counted byte string both through its operators and by reading the memory
 * in front of its characters. The layout comes first: a 32-bit count and a 32-bit length stand
 * before the characters, while an empty string owns no block and has a null address. The later
 * tests follow the block's life, as copies raise the count, a write splits a shared block and
 * appending shares or grows one. Every test builds its own strings, so no order between them
 * matters.
 */
#include "rtl/AnsiString.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace zv {
namespace {

// Needs a non-empty string, since an empty one has no block to step back into. Copying the bytes
// out avoids reading character storage through an int pointer.
std::int32_t WordBefore(const AnsiString& s, int offset) {
    std::int32_t value;
    std::memcpy(&value, s.Data() - offset, sizeof(value));
    return value;
}

TEST(AnsiString, BlockHoldsCountLengthCharactersAndZero) {
    const AnsiString s("abc");
    ASSERT_NE(s.Data(), nullptr);
    EXPECT_EQ(WordBefore(s, 8), 1);
    EXPECT_EQ(WordBefore(s, 4), 3);
    // Four bytes are compared, so the closing zero is checked along with the three characters.
    EXPECT_EQ(std::memcmp(s.Data(), "abc", 4), 0);
    EXPECT_EQ(s.Length(), 3);
}

TEST(AnsiString, EmptyStringIsNullAddress) {
    const std::vector<AnsiString> empties = {AnsiString(), AnsiString(""),
                                             AnsiString(static_cast<const char*>(nullptr)),
                                             AnsiString(std::string_view()), AnsiString("x", 0)};
    for (const AnsiString& s : empties) {
        EXPECT_EQ(s.Data(), nullptr);
        EXPECT_STREQ(s.c_str(), "");
        EXPECT_EQ(s.Length(), 0);
        EXPECT_TRUE(s.IsEmpty());
        EXPECT_EQ(s.RefCount(), 0);
    }
}

TEST(AnsiString, CopiesShareTheBlockAndCountIt) {
    AnsiString a("shared");
    {
        AnsiString b = a;
        AnsiString c;
        c = b;
        EXPECT_EQ(b.Data(), a.Data());
        EXPECT_EQ(c.Data(), a.Data());
        // The strings a, b and c hold one block, hence 3; leaving the scope releases two of them.
        EXPECT_EQ(a.RefCount(), 3);
    }
    EXPECT_EQ(a.RefCount(), 1);
    AnsiString moved = std::move(a);
    EXPECT_EQ(moved.RefCount(), 1);
    EXPECT_EQ(moved, "shared");
}

TEST(AnsiString, SelfAssignmentKeepsTheString) {
    AnsiString a("self");
    const AnsiString& alias = a;
    // The count is 1 here, so releasing the old block before taking the new one would free the
    // very characters being assigned.
    a = alias;
    EXPECT_EQ(a, "self");
    EXPECT_EQ(a.RefCount(), 1);
}

TEST(AnsiString, WritingASharedStringCopiesItFirst) {
    AnsiString a("abc");
    AnsiString b = a;
    b.MutableData()[0] = 'X';
    EXPECT_EQ(a, "abc");
    EXPECT_EQ(b, "Xbc");
    EXPECT_EQ(a.RefCount(), 1);
    EXPECT_EQ(b.RefCount(), 1);
}

TEST(AnsiString, SetLengthKeepsLeadingCharactersAndZeroFills) {
    AnsiString a("abc");
    a.SetLength(5);
    EXPECT_EQ(a.Length(), 5);
    // The view carries its length, because a plain C string would end at the first of the two
    // added zeros.
    EXPECT_EQ(a.View(), std::string_view("abc\0\0", 5));
    EXPECT_EQ(a.Data()[5], '\0');
    a.SetLength(2);
    EXPECT_EQ(a, "ab");
    EXPECT_EQ(a.Data()[2], '\0');
    a.SetLength(0);
    EXPECT_EQ(a.Data(), nullptr);
}

TEST(AnsiString, EmbeddedZeroBytesCount) {
    const AnsiString a(std::string_view("a\0b", 3));
    EXPECT_EQ(a.Length(), 3);
    EXPECT_EQ(WordBefore(a, 4), 3);
}

TEST(AnsiString, Concatenation) {
    const AnsiString a("foo");
    const AnsiString empty;
    EXPECT_EQ(a + AnsiString("bar"), "foobar");
    EXPECT_EQ(a + "bar", "foobar");
    EXPECT_EQ("bar" + a, "barfoo");
    EXPECT_EQ(a + std::string("!"), "foo!");
    EXPECT_EQ(a + '!', "foo!");
    EXPECT_EQ(empty + empty, "");
    EXPECT_EQ((empty + empty).Data(), nullptr);
    // Appending to an empty string shares the other block.
    AnsiString b;
    b += a;
    EXPECT_EQ(b.Data(), a.Data());
}

TEST(AnsiString, AppendingItsOwnCharacters) {
    AnsiString a("ab");
    // The view points into the block being grown, so its characters must be copied before that
    // block is released.
    a += a.View();
    EXPECT_EQ(a, "abab");
    a += a;
    EXPECT_EQ(a, "abababab");
}

TEST(AnsiString, ComparisonIsOrdinalOverUnsignedCodes) {
    EXPECT_LT(AnsiString("a"), AnsiString("b"));
    // As a signed char 0x80 is -128 and would sort before 'a'; as an unsigned code it is 128 and
    // sorts after 97.
    EXPECT_LT(AnsiString("a"), AnsiString("\x80"));
    EXPECT_LT(AnsiString(""), AnsiString("a"));
    EXPECT_LT(AnsiString("ab"), AnsiString("abc"));
    EXPECT_EQ(AnsiString("x"), std::string_view("x"));
    EXPECT_NE(AnsiString("x"), "y");
    EXPECT_EQ(AnsiString(), static_cast<const char*>(nullptr));
}

TEST(AnsiString, StringOfCharAndStreaming) {
    EXPECT_EQ(AnsiString::StringOfChar('z', 3), "zzz");
    EXPECT_EQ(AnsiString::StringOfChar('z', 0).Data(), nullptr);
    std::ostringstream out;
    out << AnsiString("text");
    EXPECT_EQ(out.str(), "text");
}

} // namespace
} // namespace zv
