/*
 * Checks how dictionary text becomes a list of entries and how one entry is drawn from it, then
 * the Windows-1252 helpers that fold text to ASCII and recognise UTF-8. Literal texts go through
 * Parse, and Entries turns the result into a vector, so that content and order are compared
 * together. Expected entries are written as Windows-1252 bytes, because parsing converts UTF-8
 * input to them. The draw test sets the shared global RandomSeed before each draw, so that a pick
 * can be predicted and its cost measured.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "Cp1252.h"
#include "Dictionary.h"
#include "RandomSource.h"

namespace zv {
namespace {

// The result keeps the dictionary's own order, so comparing it also checks the sorting.
std::vector<std::string> Entries(const TDictionary& d) {
    std::vector<std::string> out;
    for (int i = 0; i < d.Count(); ++i)
        out.emplace_back(d.Entry(i));
    return out;
}

TEST(Dictionary, ReadsEntriesByLengthSkippingCommentsAndBlanks) {
    const TDictionary d = TDictionary::Parse(
        "t", "\xEF\xBB\xBF# comment\r\n  Oslo \r\n\r\n\tRome\n   # indented comment\nBergen\nLima",
        true);
    // Lima ends the text but comes before Bergen: entries go by length, and equal lengths keep
    // their order in the text.
    EXPECT_EQ(Entries(d), (std::vector<std::string>{"Oslo", "Rome", "Lima", "Bergen"}));
    EXPECT_EQ(d.ShortestLength(), 4);
    EXPECT_EQ(d.LongestLength(), 6);
    // Comments and blank lines do not count as skipped; that number is for refused entries.
    EXPECT_EQ(d.Skipped(), 0);
    // Lines that end at a bare CR.
    EXPECT_EQ(Entries(TDictionary::Parse("t", "Oslo\rRome\r", true)),
              (std::vector<std::string>{"Oslo", "Rome"}));
}

TEST(Dictionary, ReadsUtf8AsCp1252AndOtherTextAsIs) {
    // "Zürich" and "€uro" in UTF-8, then the same in Windows-1252 bytes.
    EXPECT_EQ(Entries(TDictionary::Parse("u", "Z\xC3\xBCrich\n\xE2\x82\xACuro", true)),
              (std::vector<std::string>{"\x80uro", "Z\xFCrich"}));
    // \xFC cannot begin a UTF-8 sequence, so the whole text is taken as Windows-1252 and its bytes
    // stay as they are.
    EXPECT_EQ(Entries(TDictionary::Parse("c", "Z\xFCrich\n\x80uro", true)),
              (std::vector<std::string>{"\x80uro", "Z\xFCrich"}));
}

TEST(Dictionary, RefusesOrSkipsCharactersOutsideTheCodePage) {
    // "Łódź": Ł has no Windows-1252 form.
    const std::string text = "Oslo\r\n\xC5\x81\xC3\xB3"
                             "d\xC5\xBA\nRome\n";
    try {
        TDictionary::Parse("cities.txt", text, true);
        FAIL() << "no error";
    } catch (const EDictionaryError& e) {
        EXPECT_STREQ(e.what(), "The dictionary cities.txt has a character outside the "
                               "Windows-1252 code page or a control character in line 2");
    }
    // With false the same entry is dropped and counted, and its neighbours stay.
    const TDictionary d = TDictionary::Parse("cities.txt", text, false);
    EXPECT_EQ(Entries(d), (std::vector<std::string>{"Oslo", "Rome"}));
    EXPECT_EQ(d.Skipped(), 1);
    // Undefined codes and control characters are refused in 8-bit text too.
    EXPECT_THROW(TDictionary::Parse("c", "a\x81z\n", true), EDictionaryError);
    EXPECT_THROW(TDictionary::Parse("c", "a\x01z\n", true), EDictionaryError);
}

TEST(Dictionary, RefusesATextWithoutEntries) {
    // Even the lenient mode refuses a text that leaves nothing to draw from.
    for (const char* text : {"", "\n\n", "# only a comment\n"}) {
        try {
            TDictionary::Parse("mine", text, false);
            FAIL() << "no error for '" << text << "'";
        } catch (const EDictionaryError& e) {
            EXPECT_STREQ(e.what(), "The dictionary mine has no entries");
        }
    }
}

TEST(Dictionary, PicksWithOneDrawAmongTheEntriesThatFit) {
    const TDictionary d = TDictionary::Parse("t", "aaaa\nbb\nc\nddd\n", true);
    // A limit of 0 means no limit. The sorted list is c, bb, ddd, aaaa, so a limit of 3 leaves the
    // first three, and an index drawn below CountFitting is one that fits.
    EXPECT_EQ(d.CountFitting(0), 4);
    EXPECT_EQ(d.CountFitting(1), 1);
    EXPECT_EQ(d.CountFitting(3), 3);
    EXPECT_EQ(d.CountFitting(99), 4);
    for (std::int32_t maxLength : {1, 2, 3, 4, 10, 0}) {
        for (std::uint32_t seed = 0; seed < 200; ++seed) {
            RandomSeed = seed;
            const int expected = RandomInt(d.CountFitting(maxLength));
            RandomSeed = seed;
            EXPECT_EQ(d.PickIndex(maxLength), expected);
            // One step of the generator is seed * 134775813 + 1 modulo 2^32.
            EXPECT_EQ(RandomSeed, seed * 134775813u + 1u) << "one draw";
        }
    }
}

TEST(Dictionary, LoadsAUsersFile) {
    // mkstemp writes the final name over the X's, so this must be a writable array.
    char path[] = "/tmp/zv-dictionary-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    {
        // The inner block closes the stream, which flushes the text before LoadFromFile reads it.
        std::ofstream out(path, std::ios::binary);
        out << "# my products\nWidget\nGadget\n";
    }
    const TDictionary d = TDictionary::LoadFromFile(path);
    EXPECT_EQ(Entries(d), (std::vector<std::string>{"Widget", "Gadget"}));
    EXPECT_EQ(d.Name(), path);
    // Once removed, the same path serves as the unreadable file.
    std::remove(path);
    try {
        TDictionary::LoadFromFile(path);
        FAIL() << "no error";
    } catch (const EDictionaryError& e) {
        EXPECT_EQ(std::string(e.what()), std::string("Cannot read the dictionary file ") + path);
    }
    EXPECT_THROW(TDictionary::LoadFromFile("/tmp"), EDictionaryError);
}

TEST(Cp1252, FoldsLettersToAsciiForAddresses) {
    // "Stra\xDF" is split from "e" because e is a hex digit and would become part of the escape.
    const struct {
        const char* Text;
        const char* Folded;
    } cases[] = {
        {"Jos\xE9", "jose"},
        {"M\xFCller", "muller"},
        {"O'Brien", "obrien"},
        {"Stra\xDF"
         "e",
         "strasse"},
        {"\x8Ckonomie", "oekonomie"},
        {"Anne-Marie 2", "annemarie2"},
    };
    for (const auto& c : cases) {
        // The fold appends to its target, so each case needs a fresh string.
        std::string out;
        AppendAsciiFold(c.Text, out);
        EXPECT_EQ(out, c.Folded) << c.Text;
    }
}

TEST(Cp1252, ChecksUtf8) {
    EXPECT_TRUE(IsValidUtf8("plain"));
    // Sequences of two, three and four bytes in one text.
    EXPECT_TRUE(IsValidUtf8("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"));
    EXPECT_FALSE(IsValidUtf8("\xE9"));         // a Windows-1252 byte
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));     // overlong
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80")); // a surrogate
    EXPECT_FALSE(IsValidUtf8("\xE2\x82"));     // cut short
}

} // namespace
} // namespace zv
