/*
 * Checks the date scale on which a double counts days from 1899-12-30 and its fraction holds the
 * time of day. Encoding is tested against known values and refused parts, then decoding is run
 * over encoded values to confirm that nothing shifts by a millisecond or a day. The delicate cases
 * are negative values, where the fraction grows away from zero, and fractions so near 1 that they
 * round into the next day. The last test compares the clock calls with one another.
 */
#include "rtl/DateTime.h"

#include <gtest/gtest.h>
#include <vector>

#include "rtl/Exception.h"

namespace zv {
namespace {

TEST(DateTime, EncodeTimeGivesTheFractionOfTheDay) {
    struct Case {
        int H, M, S, Ms;
        double Expected;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, 0, 0.0},
        {6, 0, 0, 0, 0.25},
        {12, 0, 0, 0, 0.5},
        {18, 0, 0, 0, 0.75},
        {8, 0, 0, 0, 1.0 / 3.0},
        {0, 0, 1, 0, 1.0 / 86400.0},
        {0, 0, 0, 1, 1.0 / 86400000.0},
        {23, 59, 59, 999, 86399999.0 / 86400000.0},
    };
    // The comparison is exact. Adding separately rounded fractions for hours, minutes and seconds
    // could miss the expected double in its last bit, whereas one division of the total
    // milliseconds by 86400000 meets it.
    for (const Case& c : cases)
        EXPECT_EQ(EncodeTime(c.H, c.M, c.S, c.Ms), c.Expected) << c.H << ":" << c.M << ":" << c.S;
}

TEST(DateTime, EncodeTimeRefusesPartsOutOfRange) {
    struct Case {
        int H, M, S, Ms;
    };
    for (const Case c :
         {Case{24, 0, 0, 0}, Case{0, 60, 0, 0}, Case{0, 0, 60, 0}, Case{0, 0, 0, 1000},
          Case{-1, 0, 0, 0}, Case{0, -1, 0, 0}, Case{100000, 0, 0, 0}}) {
        try {
            EncodeTime(c.H, c.M, c.S, c.Ms);
            ADD_FAILURE() << "accepted " << c.H << ":" << c.M << ":" << c.S << "." << c.Ms;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "Invalid argument to time encode");
        }
        // The non-throwing form must refuse the same parts and leave its output alone.
        TDateTime unchanged = 7;
        EXPECT_FALSE(TryEncodeTime(c.H, c.M, c.S, c.Ms, unchanged));
        EXPECT_EQ(unchanged, 7);
    }
}

TEST(DateTime, EverySecondOfTheDayDecodesToItself) {
    for (int second = 0; second < SecsPerDay; ++second) {
        const int h0 = second / 3600, m0 = second / 60 % 60, s0 = second % 60;
        int h, m, s, ms;
        // Adding 45000 days costs the fraction precision: doubles of that size lie 2^-37 days
        // apart, about 0.6 microseconds. The sum can therefore fall just below the whole second,
        // and a decoder that cut off instead of rounding to the millisecond would report the
        // second before.
        DecodeTime(EncodeTime(h0, m0, s0, 0) + 45000, h, m, s, ms);
        ASSERT_EQ((std::vector<int>{h, m, s, ms}), (std::vector<int>{h0, m0, s0, 0}))
            << "second " << second;
    }
}

TEST(DateTime, DecodeTimeTakesTheTimeOfDayOnly) {
    struct Case {
        double Value;
        int H, M, S, Ms;
    };
    // The last two rows put 0.4 and 0.6 milliseconds after noon, one on each side of the rounding
    // point.
    const std::vector<Case> cases = {
        {1.75, 18, 0, 0, 0},
        {-1.25, 6, 0, 0, 0},        // before 1899-12-30: the absolute fraction
        {0.9999999999, 0, 0, 0, 0}, // rounds to the next midnight
        {0.5 + 0.0004 / 86400, 12, 0, 0, 0},
        {0.5 + 0.0006 / 86400, 12, 0, 0, 1},
    };
    for (const Case& c : cases) {
        int h, m, s, ms;
        DecodeTime(c.Value, h, m, s, ms);
        EXPECT_EQ((std::vector<int>{h, m, s, ms}), (std::vector<int>{c.H, c.M, c.S, c.Ms}))
            << c.Value;
    }
}

TEST(DateTime, EncodeAndDecodeDate) {
    struct Case {
        int Y, M, D;
        double Value;
    };
    // The first and last supported days are listed with values around zero and a leap day, so both
    // ends of the range and the sign change are covered.
    const std::vector<Case> cases = {
        {1899, 12, 30, 0},    {1899, 12, 29, -1}, {1900, 1, 1, 2},         {2000, 1, 1, 36526},
        {2024, 2, 29, 45351}, {1, 1, 1, -693593}, {9999, 12, 31, 2958465}, {2023, 3, 1, 44986},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeDate(c.Y, c.M, c.D), c.Value);
        int y, m, d;
        // A time of day lies away from zero on either side of 1899-12-30.
        DecodeDate(c.Value < 0 ? c.Value - 0.75 : c.Value + 0.75, y, m, d);
        EXPECT_EQ((std::vector<int>{y, m, d}), (std::vector<int>{c.Y, c.M, c.D})) << c.Value;
    }
}

TEST(DateTime, DecodeDateOfNegativeValuesAndRoundedMidnight) {
    int y, m, d;
    // The day is found by cutting toward zero, -1.25 to -1. Rounding down would give -2 and the
    // wrong day, 1899-12-28.
    DecodeDate(-1.25, y, m, d);
    EXPECT_EQ((std::vector<int>{y, m, d}), (std::vector<int>{1899, 12, 29}));
    // Rounding to the millisecond carries into the date, so the day becomes the 31st. DecodeTime
    // gives 0:00 for the same value, and without the carry the pair would name a moment a day too
    // early.
    DecodeDate(0.9999999999, y, m, d);
    EXPECT_EQ((std::vector<int>{y, m, d}), (std::vector<int>{1899, 12, 31}));
    // A value beyond the calendar yields zeros in all three parts instead of an exception.
    DecodeDate(1e300, y, m, d);
    EXPECT_EQ((std::vector<int>{y, m, d}), (std::vector<int>{0, 0, 0}));
}

TEST(DateTime, EncodeDateRefusesNonDates) {
    struct Case {
        int Y, M, D;
    };
    // 1900 is divisible by 100 but not by 400 and has no February 29; 2000, accepted below, has
    // one.
    for (const Case c :
         {Case{2023, 2, 29}, Case{1900, 2, 29}, Case{0, 1, 1}, Case{10000, 1, 1}, Case{2024, 13, 1},
          Case{2024, 0, 1}, Case{2024, 4, 31}, Case{2024, 1, 0}}) {
        try {
            EncodeDate(c.Y, c.M, c.D);
            ADD_FAILURE() << "accepted " << c.Y << "-" << c.M << "-" << c.D;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "Invalid argument to date encode");
        }
    }
    EXPECT_NO_THROW(EncodeDate(2000, 2, 29));
}

TEST(DateTime, TodayIsLocalMidnightAndNowFollowsIt) {
    TDateTime today, now;
    // The two calls read the clock separately. If the day changed between them the pair would not
    // belong together, so it is read again.
    do {
        today = Today();
        now = Now();
    } while (Today() != today); // a midnight passed in between
    EXPECT_EQ(today, static_cast<double>(static_cast<long long>(today)));
    EXPECT_GE(now, today);
    EXPECT_LT(now, today + 1);
    EXPECT_LT(UtcMillisecondsOfDay(), 86400000u);
}

} // namespace
} // namespace zv
