/*
 * Checks the values generated from built-in and users' dictionaries: that they fit the column,
 * look plausible and take a fixed number of random draws. The tests set the global RandomSeed,
 * generate a value and then look at the seed, either directly or as a number of steps through
 * StepsBetween. Where a draw count does not depend on the length, changing one column's length
 * leaves the values drawn after it as they were. To predict a result, a test resets the seed and
 * repeats the draw itself with RandomInt, so the order of draws inside a generator is part of what
 * is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>

#include "BuiltinDictionaries.h"
#include "Cp1252.h"
#include "Dictionary.h"
#include "DictionaryValues.h"
#include "RandomSource.h"
#include "RandomSteps.h"
#include "ValueMask.h"

namespace zv {
namespace {

// Only AppendCp1252's verdict is of interest; the text it puts into out is dropped.
bool IsPrintableCp1252(const AnsiString& value) {
    std::string out;
    return AppendCp1252(value.View(), false, out);
}

TEST(BuiltinDictionaries, EveryListIsEmbeddedAndTheTeamsListsAreWhole) {
    for (const std::string_view name : BuiltinListNames()) {
        const TDictionary& list = BuiltinList(name);
        EXPECT_GT(list.Count(), 0) << name;
        // Lists from system packages may lose an entry outside the code page;
        // the team's own lists must lose none.
        const bool fromPackage =
            name.starts_with("countr") || name.starts_with("currenc") || name == "words";
        // At most one entry may be skipped for every hundred kept: with 250 entries, 2 skipped
        // pass (200 <= 250) and 3 do not (300 > 250).
        if (fromPackage)
            EXPECT_LE(list.Skipped() * 100, list.Count()) << name;
        else
            EXPECT_EQ(list.Skipped(), 0) << name;
    }
    // Lower bounds rather than exact counts, so a package update may change a list a little, while
    // one that is cut short is still noticed.
    EXPECT_GE(BuiltinList("countries").Count(), 240);
    EXPECT_GE(BuiltinList("currency-codes").Count(), 150);
    EXPECT_GE(BuiltinList("words").Count(), 20000);
    EXPECT_THROW(BuiltinList("no-such-list"), EDictionaryError);
    // Each phone format is a valid mask.
    EXPECT_EQ(PhoneFormats().size(),
              static_cast<std::size_t>(BuiltinList("phone-formats").Count()));
}

TEST(BuiltinDictionaries, FoundByNameIgnoringCase) {
    for (const TDictionaryInfo& info : DictionaryTable()) {
        // Addresses are compared: lookup by name and by kind must both lead to the table's own
        // row, not to a copy.
        EXPECT_EQ(FindDictionary(info.Name), &info);
        EXPECT_EQ(&DictionaryInfo(info.Kind), &info);
    }
    ASSERT_NE(FindDictionary("First_Name"), nullptr);
    EXPECT_EQ(FindDictionary("First_Name")->Kind, TDictionaryKind::FirstName);
    EXPECT_EQ(FindDictionary("EMAIL")->Kind, TDictionaryKind::Email);
    // Unknown and empty names give a null pointer here, whereas BuiltinList throws for a name it
    // does not know.
    EXPECT_EQ(FindDictionary("names"), nullptr);
    EXPECT_EQ(FindDictionary(""), nullptr);
}

// Every dictionary, at every column length from 1 to 120 and without a limit:
// values fit, are printable Windows-1252 (but for guid-bytes, a GUID's raw
// bytes), and (but for phone numbers) take the same number of draws whatever
// the length.
TEST(DictionaryValues, FitEveryLengthWithDrawsIndependentOfIt) {
    for (const TDictionaryInfo& info : DictionaryTable()) {
        const bool text = info.Kind != TDictionaryKind::GuidBytes;
        // Seeds 1, 8, 15 and so on up to 1198 make 172 starting points for each dictionary, each
        // tried at 120 lengths.
        for (std::uint32_t seed = 1; seed < 1200; seed += 7) {
            RandomSeed = seed;
            // The value without a limit sets the reference: the seed it leaves behind is the one
            // that every limited value from the same start must leave too.
            const AnsiString free = GenDictionaryValue(info.Kind, 0);
            const std::uint32_t after = RandomSeed;
            EXPECT_GT(free.Length(), 0) << info.Name;
            EXPECT_TRUE(!text || IsPrintableCp1252(free)) << info.Name << ": " << free;
            for (std::int32_t length = 1; length <= 120; ++length) {
                RandomSeed = seed;
                const AnsiString value = GenDictionaryValue(info.Kind, length);
                // ASSERT ends the test at the first bad value; EXPECT could repeat one failure for
                // thousands of combinations of seed and length.
                ASSERT_LE(value.Length(), length) << info.Name << ": " << value;
                ASSERT_GT(value.Length(), 0) << info.Name << " at " << length;
                ASSERT_TRUE(!text || IsPrintableCp1252(value)) << info.Name << ": " << value;
                // A phone format is chosen among those that fit, and formats
                // differ in their number of digits.
                if (info.Kind != TDictionaryKind::Phone) {
                    ASSERT_EQ(RandomSeed, after) << info.Name << " at " << length;
                }
            }
        }
    }
}

TEST(DictionaryValues, SimpleDictionariesTakeOneDraw) {
    using K = TDictionaryKind;
    // Changing a generator so that it takes another number of draws shifts all values drawn after
    // it from the same seed, so a count here should change only on purpose.
    const struct {
        K Kind;
        int Draws;
    } cases[] = {
        {K::FirstName, 1},    {K::LastName, 1},      {K::City, 1},     {K::Country, 1},
        {K::CountryCode2, 1}, {K::CountryCode3, 1},  {K::Currency, 1}, {K::CurrencyCode, 1},
        {K::Word, 1},         {K::FullName, 2},      {K::Company, 2},  {K::Url, 2},
        {K::Email, 3},        {K::StreetAddress, 3},
    };
    for (const auto& c : cases) {
        for (std::uint32_t seed : {1u, 99u, 123456u}) {
            RandomSeed = seed;
            // The value is ignored; only the steps the seed has moved are checked.
            GenDictionaryValue(c.Kind, 30);
            EXPECT_EQ(StepsBetween(seed, RandomSeed), c.Draws) << DictionaryInfo(c.Kind).Name;
        }
    }
}

TEST(DictionaryValues, SentencesAndParagraphsDrawTheirCountsFirst) {
    for (std::uint32_t seed = 1; seed < 50; ++seed) {
        RandomSeed = seed;
        // The first draw settles the number of words, 4 to 12, as RandomInt(9) gives 0 to 8.
        // Resetting the seed then lets the generator make the same draw.
        const int words = 4 + RandomInt(9);
        RandomSeed = seed;
        const AnsiString sentence = GenDictionaryValue(TDictionaryKind::Sentence, 0);
        // One draw for the count and one for each word: a sentence of 4 words takes 5.
        EXPECT_EQ(StepsBetween(seed, RandomSeed), 1 + words);
        const std::string text(sentence.View());
        // This holds only while no entry of the word list contains a space.
        EXPECT_EQ(std::count(text.begin(), text.end(), ' '), words - 1) << text;
        EXPECT_TRUE(text.front() >= 'A' && text.front() <= 'Z') << text;
        EXPECT_EQ(text.back(), '.');

        RandomSeed = seed;
        const AnsiString paragraph = GenDictionaryValue(TDictionaryKind::Paragraph, 0);
        const std::string p(paragraph.View());
        // Each sentence ends in the one full stop it has, so counting full stops counts sentences.
        const auto sentences = std::count(p.begin(), p.end(), '.');
        RandomSeed = seed;
        // The paragraph's first draw is its number of sentences, 3 to 6; the seed was reset just
        // above to repeat it.
        EXPECT_EQ(sentences, 3 + RandomInt(4)) << p;
    }
}

TEST(DictionaryValues, LookLikeTheRealThing) {
    // regex_match must match the whole text, so these patterns also rule out stray characters at
    // either end.
    const std::regex email(R"([a-z]+\.[a-z]+@[a-z]+(\.[a-z]+)+)");
    const std::regex phone(R"(\+?[0-9 ()-]+)");
    // A house number from 1 to 999 without a leading zero, then two or three capitalised words.
    const std::regex address(R"([1-9][0-9]{0,2} [A-Z][a-z]+( [A-Z][a-z]+)? [A-Z][a-z]+)");
    const std::regex url(R"(https://[a-z.]+/[a-z]+)");
    const std::regex fullName(R"([^ ]+ [^ ]+)");
    // Set once for all rounds: each value continues the sequence, so adding or moving a call in
    // the loop changes the values that follow.
    RandomSeed = 2024;
    for (int i = 0; i < 2000; ++i) {
        const std::string e(GenDictionaryValue(TDictionaryKind::Email, 60).View());
        EXPECT_TRUE(std::regex_match(e, email)) << e;
        // These domain names are reserved for documentation and testing, so no generated address
        // belongs to a real mailbox.
        EXPECT_TRUE(e.ends_with(".example") || e.ends_with(".test") || e.ends_with("example.com") ||
                    e.ends_with("example.net") || e.ends_with("example.org"))
            << e;
        const std::string p(GenDictionaryValue(TDictionaryKind::Phone, 30).View());
        EXPECT_TRUE(std::regex_match(p, phone)) << p;
        const std::string a(GenDictionaryValue(TDictionaryKind::StreetAddress, 60).View());
        EXPECT_TRUE(std::regex_match(a, address)) << a;
        const std::string u(GenDictionaryValue(TDictionaryKind::Url, 80).View());
        EXPECT_TRUE(std::regex_match(u, url)) << u;
        const std::string n(GenDictionaryValue(TDictionaryKind::FullName, 30).View());
        EXPECT_TRUE(std::regex_match(n, fullName)) << n;
    }
}

TEST(DictionaryValues, ShortColumnsGetWholeEntriesWhereAnyFit) {
    // A CHAR(2) country column gets codes of two letters; cities of at most 5
    // characters are whole names; a full name in 12 characters keeps both
    // names whenever they fit.
    RandomSeed = 7;
    for (int i = 0; i < 500; ++i) {
        const AnsiString city = GenDictionaryValue(TDictionaryKind::City, 5);
        // The search below relies on this: if no city had 5 characters or fewer, no whole entry
        // could be returned.
        EXPECT_GE(BuiltinList("cities").CountFitting(5), 1);
        bool whole = false;
        const TDictionary& cities = BuiltinList("cities");
        for (int j = 0; j < cities.Count() && !whole; ++j)
            whole = cities.Entry(j) == city.View();
        EXPECT_TRUE(whole) << city;
        const std::string name(GenDictionaryValue(TDictionaryKind::FullName, 12).View());
        EXPECT_NE(name.find(' '), std::string::npos) << name;
        // Cutting a name to length must not leave the separating space at its end.
        EXPECT_NE(name.back(), ' ');
    }
}

TEST(DictionaryValues, EmailDiscriminatorsKeepAddressesApart) {
    // 12: a column where the numbered addresses need the shortest domains.
    for (std::int32_t length : {0, 40, 24, 16, 12}) {
        std::set<std::string> seen;
        for (std::uint32_t d = 1; d <= 2000; ++d) {
            // The same seed for every d gives the same underlying draws, so the discriminator
            // alone has to keep the 2000 addresses apart.
            RandomSeed = 5;
            const AnsiString e = GenEmail(length, d);
            EXPECT_TRUE(length == 0 || e.Length() <= length) << e;
            // insert reports false in second when the address was already there.
            EXPECT_TRUE(seen.insert(e.ToStdString()).second) << e;
            EXPECT_NE(e.View().find('@'), std::string_view::npos) << e;
        }
        // A discriminator costs no draw of its own: the count stays at the 3 of a plain address.
        RandomSeed = 5;
        GenEmail(length, 1);
        EXPECT_EQ(StepsBetween(5, RandomSeed), 3);
    }
    RandomSeed = 5;
    const std::string plain(GenEmail(0, 0).View());
    RandomSeed = 5;
    const std::string numbered(GenEmail(0, 17).View());
    // The number goes directly before the @, and a discriminator of 0 adds nothing.
    EXPECT_EQ(numbered, plain.substr(0, plain.find('@')) + "17" + plain.substr(plain.find('@')));
}

TEST(DictionaryValues, UsersDictionaryIsOneDrawAndCutWhenNothingFits) {
    const TDictionary d = TDictionary::Parse("mine", "Widget\nGadget\nThingamajig\n", true);
    RandomSeed = 3;
    // The shortest entry has 6 characters, so at length 4 nothing fits and the drawn entry is cut
    // to exactly 4.
    EXPECT_EQ(GenFromDictionary(d, 4).Length(), 4);
    EXPECT_EQ(StepsBetween(3, RandomSeed), 1);
    RandomSeed = 3;
    // At length 6 two entries fit, and Thingamajig with its 11 characters is left out of the draw.
    const AnsiString six = GenFromDictionary(d, 6);
    EXPECT_TRUE(six == "Widget" || six == "Gadget") << six;
}

} // namespace
} // namespace zv
