#include "RandomSource.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

#include "rtl/DateTime.h"

namespace zv {
namespace {

TEST(RandomSource, SeedRunsFromZero) {
    RandomSeed = 0;
    std::vector<std::uint32_t> seeds;
    for (int i = 0; i < 5; ++i)
        seeds.push_back(NextRandomSeed());
    EXPECT_EQ(seeds,
              (std::vector<std::uint32_t>{1, 134775814, 3698175007u, 870078620, 1172187917}));
}

TEST(RandomSource, RandomIntReferenceValues) {
    RandomSeed = 12345;
    std::vector<std::int32_t> values;
    for (int i = 0; i < 8; ++i)
        values.push_back(RandomInt(100));
    EXPECT_EQ(values, (std::vector<std::int32_t>{38, 28, 7, 55, 63, 34, 43, 7}));
}

TEST(RandomSource, RandomIntOfZeroStillSteps) {
    RandomSeed = 5;
    EXPECT_EQ(RandomInt(0), 0);
    EXPECT_EQ(RandomSeed, 5u * 134775813u + 1u);
}

TEST(RandomSource, RandomIntOfANegativeRangeReadsItModulo2To32) {
    // The seed after this step is 0xFFFFFFFF, the largest factor there is.
    RandomSeed = 0x4D60AE66u;
    ASSERT_EQ(RandomSeed * 134775813u + 1u, 0xFFFFFFFFu);
    EXPECT_EQ(RandomInt(-1), -2); // 0xFFFFFFFE, the top of 0 .. 2^32 - 2
    RandomSeed = 0x4D60AE66u;
    EXPECT_EQ(RandomInt(100), 99);
}

TEST(RandomSource, RandomFloatIsTheNewSeedTimesTwoToMinus32) {
    RandomSeed = 0x4D60AE66u;
    EXPECT_EQ(RandomFloat(), 4294967295.0 / 4294967296.0);
    EXPECT_EQ(RandomSeed, 0xFFFFFFFFu);
    RandomSeed = 0;
    EXPECT_EQ(RandomFloat(), 1.0 / 4294967296.0);
}

TEST(RandomSource, RandomBetweenStaysBelowTheUpperBound) {
    struct Case {
        std::int32_t A, B;
        std::int64_t Lowest, Highest; // the range every value lies in
    };
    const std::vector<Case> cases = {
        {1, 3, 1, 2},
        {-32768, 32767, -32768, 32766},
        {5, 5, 5, 5},
        {INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX - 1},
    };
    RandomSeed = 2024;
    for (const Case& c : cases) {
        std::int64_t low = INT64_MAX, high = INT64_MIN;
        for (int i = 0; i < 100000; ++i) {
            const std::int32_t v = RandomBetween(c.A, c.B);
            low = std::min<std::int64_t>(low, v);
            high = std::max<std::int64_t>(high, v);
        }
        EXPECT_GE(low, c.Lowest) << c.A << " .. " << c.B;
        EXPECT_LE(high, c.Highest) << c.A << " .. " << c.B;
        if (c.Highest - c.Lowest < 100) {
            EXPECT_EQ(low, c.Lowest);
            EXPECT_EQ(high, c.Highest);
        }
    }
    // The very top of the full range, from the largest factor.
    RandomSeed = 0x4D60AE66u;
    EXPECT_EQ(RandomBetween(INT32_MIN, INT32_MAX), INT32_MAX - 1);
}

TEST(RandomSource, RandomBetweenWithBoundsReversedAvoidsTheGap) {
    RandomSeed = 77;
    for (int i = 0; i < 100000; ++i) {
        const std::int32_t v = RandomBetween(10, 5);
        EXPECT_TRUE(v < 5 || v > 9) << v;
    }
}

TEST(RandomSource, SeedFromClockTakesTheMillisecondsOfTheUtcDay) {
    const std::uint32_t before = UtcMillisecondsOfDay();
    SeedFromClock();
    const std::uint32_t after = UtcMillisecondsOfDay();
    EXPECT_LT(RandomSeed, 86400000u);
    if (before <= after) { // no midnight in between
        EXPECT_GE(RandomSeed, before);
        EXPECT_LE(RandomSeed, after);
    }
}

} // namespace
} // namespace zv
