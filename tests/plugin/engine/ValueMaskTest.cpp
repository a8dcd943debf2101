/*
 * Checks that a mask pattern compiles into a generator with known values, lengths and random
 * draws, or is refused with a message that tells where it went wrong. Compile does the parsing
 * once, and Generate then draws from the shared RandomSeed, so each test sets the seed before the
 * values it compares. The number of draws matters as much as the text: a changed count would shift
 * every value drawn afterwards from the same seed.
 */
#include <gtest/gtest.h>

#include "RandomSource.h"
#include "RandomSteps.h"
#include "ValueMask.h"

namespace zv {
namespace {

// Each pattern with its first three values from seed 1, the number of draws
// per value and its shortest and longest value.
TEST(ValueMask, GivesTheseValuesForSeed1) {
    // Draws of -1 means the number differs from value to value and is not checked. A varying count
    // costs a draw of its own: x{0,2} takes one draw although x is fixed, while ab{3}c takes none.
    // In [ab-] the last '-' is an ordinary character, and a '}' or ']' with nothing open stands
    // for itself.
    const struct {
        const char* Pattern;
        const char* Values[3];
        int Draws;
        int MinLength;
        int MaxLength;
    } cases[] = {
        {"###-####", {"082-2631", "340-4080", "293-7368"}, 7, 8, 8},
        {"[A-Z]{3}-\\d{4}", {"AWF-2631", "JLC-4080", "HXJ-7368"}, 7, 8, 8},
        {"V######", {"V082263", "V134040", "V802937"}, 6, 7, 7},
        {"\\u\\l{2,5}", {"Afhrie", "Jcmb", "Vhx"}, -1, 3, 6},
        {"[0-9A-F]{8}", {"0D34A525", "6171D04E", "5C5BDB42"}, 8, 8, 8},
        {"\\h\\h:\\h\\h", {"0D:34", "A5:25", "61:71"}, 4, 5, 5},
        {"[ab-]{2}", {"-b", "--", "b-"}, 2, 2, 2},
        {"\\#\\[x\\]\\{1\\}\\\\", {"#[x]{1}\\", "#[x]{1}\\", "#[x]{1}\\"}, 0, 8, 8},
        {"ab{3}c", {"abbbc", "abbbc", "abbbc"}, 0, 5, 5},
        {"x{0,2}", {"", "xx", ""}, 1, 0, 2},
        {"[\\d_]\\w\\a", {"0rK", "3fQ", "1NW"}, 3, 3, 3},
        {"a}b]", {"a}b]", "a}b]", "a}b]"}, 0, 4, 4},
    };
    for (const auto& c : cases) {
        const TValueMask mask = TValueMask::Compile(c.Pattern);
        EXPECT_EQ(mask.MinLength(), c.MinLength) << c.Pattern;
        EXPECT_EQ(mask.MaxLength(), c.MaxLength) << c.Pattern;
        // The seed is set once per pattern, not per value, so the three expected values follow
        // each other in one sequence and their order matters.
        RandomSeed = 1;
        for (const char* expected : c.Values) {
            const std::uint32_t before = RandomSeed;
            const AnsiString value = mask.Generate(0);
            EXPECT_EQ(value.ToStdString(), expected) << c.Pattern;
            // StepsBetween leaves the source where the value left it.
            if (c.Draws >= 0) {
                EXPECT_EQ(StepsBetween(before, RandomSeed), c.Draws) << c.Pattern;
            }
        }
    }
}

TEST(ValueMask, DrawsOnePerPositionInTheClassesCodeOrder) {
    // [C-A] is refused, so [CAB] is the class A B C: the draw picks by code.
    const TValueMask mask = TValueMask::Compile("[CAB]");
    // RandomInt(3) first shows which index this seed gives, then the seed is set back so that the
    // mask makes the same draw. Index 0 must give A and index 2 must give C, although the pattern
    // names C first.
    for (std::uint32_t seed = 0; seed < 100; ++seed) {
        RandomSeed = seed;
        const int index = RandomInt(3);
        RandomSeed = seed;
        EXPECT_EQ(mask.Generate(0).ToStdString(), std::string(1, static_cast<char>('A' + index)));
    }
}

TEST(ValueMask, CutsToTheColumnWithTheSameDraws) {
    const TValueMask fixed = TValueMask::Compile("V######");
    const TValueMask varying = TValueMask::Compile("\\u{1,9}");
    for (const TValueMask* mask : {&fixed, &varying}) {
        RandomSeed = 42;
        const std::string whole(mask->Generate(0).View());
        const std::uint32_t after = RandomSeed;
        RandomSeed = 42;
        const std::string cut(mask->Generate(3).View());
        EXPECT_EQ(RandomSeed, after);
        EXPECT_EQ(cut, whole.substr(0, 3));
    }
}

TEST(ValueMask, RefusesBadPatternsNamingThePosition) {
    // Positions count from 1 in the pattern as the mask sees it, where a doubled backslash in
    // these literals is one character. In x[Z-A] the range starts at the third character, hence
    // position 3; in ##{5,2} the message points at the '{', also the third. An empty pattern has
    // no position to name.
    const struct {
        const char* Pattern;
        const char* Message;
    } cases[] = {
        {"", "Invalid mask: the mask is empty"},
        {"AB[0-9", "Invalid mask at position 3: '[' has no closing ']'"},
        {"[]", "Invalid mask at position 1: the class [] is empty"},
        {"x[Z-A]", "Invalid mask at position 3: the range runs backwards"},
        {"[a-\\d]", "Invalid mask at position 2: a range must end in a single character"},
        {"{3}", "Invalid mask at position 1: a count '{' must follow a character or a class"},
        {"#{3", "Invalid mask at position 2: '{' has no closing '}'"},
        {"#{}",
         "Invalid mask at position 2: a count is {n} or {m,n} with whole numbers up to 10000"},
        {"#{a}",
         "Invalid mask at position 2: a count is {n} or {m,n} with whole numbers up to 10000"},
        {"#{3,}",
         "Invalid mask at position 2: a count is {n} or {m,n} with whole numbers up to 10000"},
        {"#{10001}",
         "Invalid mask at position 2: a count is {n} or {m,n} with whole numbers up to 10000"},
        {"##{5,2}", "Invalid mask at position 3: the count runs backwards"},
        {"ab\\", "Invalid mask at position 3: '\\' at the end of the mask"},
        {"a\\q", "Invalid mask at position 2: unknown escape \\q"},
        {"[a\\7]", "Invalid mask at position 3: unknown escape \\7"},
    };
    for (const auto& c : cases) {
        try {
            TValueMask::Compile(c.Pattern);
            // ADD_FAILURE records the miss and lets the loop go on, so one pattern wrongly
            // accepted does not hide the results of the rest.
            ADD_FAILURE() << "no error for " << c.Pattern;
        } catch (const EMaskError& e) {
            EXPECT_STREQ(e.what(), c.Message) << c.Pattern;
        }
    }
}

} // namespace
} // namespace zv
