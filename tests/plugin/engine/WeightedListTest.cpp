/*
 * Checks how list lines are split into values and weights, and how a line is then picked in
 * proportion to its weight. Build reads all the lines and refuses totals it cannot work with;
 * PickIndex and Pick then draw from the shared RandomSeed. A list without weights has to behave
 * exactly as the plain list does, down to the state it leaves the seed in.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Generators.h"
#include "RandomSource.h"
#include "TestField.h"
#include "WeightedList.h"
#include "rtl/StringList.h"

namespace zv {
namespace {

TStringList Lines(std::initializer_list<const char*> lines) {
    TStringList list;
    for (const char* line : lines)
        list.Add(line);
    return list;
}

TEST(WeightedList, ReadsTheWeightAfterTheLastSemicolon) {
    // What follows the last semicolon is a weight only if it reads as a whole number of at most
    // 999999999; otherwise the entire line is the value, with weight 1. So "x;3;1" is "x;3" with
    // weight 1, while "neg;-2" keeps its ending. Spaces around the number are ignored, but those
    // in the value stay.
    const struct {
        const char* Line;
        const char* Value;
        std::int32_t Weight;
    } cases[] = {
        {"gold;3", "gold", 3},
        {"silver", "silver", 1},
        {"a;b", "a;b", 1},
        {"x;3;1", "x;3", 1},
        {"zero;0", "zero", 0},
        {" pad ; 12 ", " pad ", 12},
        {";5", "", 5},
        {"", "", 1},
        {"neg;-2", "neg;-2", 1},
        {"big;1234567890", "big;1234567890", 1},
        {"max;999999999", "max", 999999999},
        {"semi;", "semi;", 1},
    };
    for (const auto& c : cases) {
        // The second line has weight 1, which keeps the total above 0 for "zero;0"; a list whose
        // lines all weigh 0 would be refused. It also explains the + 1 in the total below.
        const TWeightedList list = TWeightedList::Build(Lines({c.Line, "other"}));
        ASSERT_EQ(list.Count(), 2);
        EXPECT_EQ(list.Value(0).ToStdString(), c.Value) << c.Line;
        EXPECT_EQ(list.Weight(0), c.Weight) << c.Line;
        EXPECT_EQ(list.TotalWeight(), c.Weight + 1) << c.Line;
    }
}

TEST(WeightedList, WithoutWeightsPicksThePlainListsLines) {
    TTestField field;
    field.GenType = 1;
    // "a;b" and the empty line must count as ordinary values of weight 1, or the picks would drift
    // from those of the plain list.
    field.ValueList = std::make_unique<TStringList>(Lines({"red", "green", "blue", "a;b", ""}));
    const TWeightedList list = TWeightedList::Build(*field.ValueList);
    for (std::uint32_t seed = 0; seed < 2000; ++seed) {
        RandomSeed = seed;
        const AnsiString plain = PickFromList(field);
        const std::uint32_t after = RandomSeed;
        RandomSeed = seed;
        // The same value and the same seed afterwards mean that weighting can be switched on for a
        // list without weights and no later value of the run changes.
        EXPECT_EQ(list.Pick(), plain);
        EXPECT_EQ(RandomSeed, after);
    }
}

// Over 100,000 draws each line's share lies within 1 percentage point of its
// weight's share (the standard deviation of a share near 0.5 is about 0.16
// points, so the bound sits beyond six of them).
TEST(WeightedList, ConvergesToItsWeights) {
    const TWeightedList list =
        TWeightedList::Build(Lines({"gold;3", "silver;1", "bronze;6", "none;0", "tin"}));
    // 3 + 1 + 6 + 0 + 1, as "tin" has no weight and counts 1. The expected share of "gold" is
    // therefore 3 / 11, about 0.273.
    ASSERT_EQ(list.TotalWeight(), 11);
    int counts[5] = {};
    RandomSeed = 12345;
    constexpr int Draws = 100000;
    for (int i = 0; i < Draws; ++i)
        ++counts[list.PickIndex()];
    for (int i = 0; i < 5; ++i) {
        const double share = static_cast<double>(counts[i]) / Draws;
        const double expected = static_cast<double>(list.Weight(i)) / list.TotalWeight();
        EXPECT_NEAR(share, expected, 0.01) << list.Value(i);
    }
    EXPECT_EQ(counts[3], 0) << "a line of weight 0 is never picked";
}

TEST(WeightedList, RefusesUnusableWeights) {
    try {
        TWeightedList::Build(Lines({"a;0", "b;0"}));
        FAIL() << "no error";
    } catch (const EWeightError& e) {
        EXPECT_STREQ(e.what(), "Every line of the value list weighs 0");
    }
    try {
        // Two of these weights make 1999999998, which still fits a signed 32-bit total; the third
        // brings it to 2999999997, so the sum has to be checked before it can overflow.
        TWeightedList::Build(Lines({"a;999999999", "b;999999999", "c;999999999"}));
        FAIL() << "no error";
    } catch (const EWeightError& e) {
        EXPECT_STREQ(e.what(), "The weights of the value list add up to more than 2147483647");
    }
}

TEST(WeightedList, AnEmptyListFailsAsAPlainOneAfterItsDraw) {
    // Building from no lines is allowed and is not the error for lines that all weigh 0; the
    // failure comes only at the pick.
    const TWeightedList list = TWeightedList::Build(TStringList());
    RandomSeed = 9;
    try {
        list.PickIndex();
        FAIL() << "no error";
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (0)");
    }
    // The seed must have moved by exactly one generator step, so the draw comes before the index
    // is refused. The unsigned constants make the step wrap at 32 bits as the generator's does.
    EXPECT_EQ(RandomSeed, 9u * 134775813u + 1u);
}

} // namespace
} // namespace zv
