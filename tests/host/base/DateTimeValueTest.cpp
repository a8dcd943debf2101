/*
 * Checks the conversions between day counts held in a double (day 0 is 1899-12-30), the engine's
 * timestamp and text. Conversion results are compared as text, so those checks rely on the
 * formatter too. The round trip compares the numbers themselves, and parsing is checked by
 * formatting what was read.
 */
#include "DateTimeValue.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

// The formatter returns the length, which bounds the string taken from the buffer.
std::string Text(double value) {
    TIscTimestamp timestamp;
    if (!DateTimeToIsc(value, timestamp)) return "out of range";
    char buffer[DateTimeTextMax];
    return std::string(buffer, FormatIscTimestamp(timestamp, buffer));
}

TEST(DateTimeValue, ConvertsThePluginsDateTimes) {
    EXPECT_EQ(Text(0.0), "1899-12-30");
    EXPECT_EQ(Text(1.0), "1899-12-31");
    EXPECT_EQ(Text(2.5), "1900-01-01 12:00:00");
    EXPECT_EQ(Text(0.25), "06:00:00");
    // The fraction counts forward from midnight even before day 0: -1.25 is day -1 plus 0.25 of a
    // day, 06:00.
    EXPECT_EQ(Text(-1.25), "1899-12-29 06:00:00");
    EXPECT_EQ(Text(45292.0), "2024-01-01");
    EXPECT_EQ(Text(45292.0 + 1.0 / 86400), "2024-01-01 00:00:01");
    EXPECT_EQ(Text(45292.0 + 0.5 / 864000000), "2024-01-01 00:00:00.0001");
    // 0.4 of a ten-thousandth of a second short of midnight rounds up, and must carry into the
    // next day.
    EXPECT_EQ(Text(45292.0 + (864000000.0 - 0.4) / 864000000), "2024-01-02");
    EXPECT_EQ(Text(-693593.0), "0001-01-01");
    EXPECT_EQ(Text(2958465.0), "9999-12-31");
    EXPECT_EQ(Text(-693594.0), "out of range");
    EXPECT_EQ(Text(2958466.0), "out of range");
    EXPECT_EQ(Text(1e300), "out of range");
}

TEST(DateTimeValue, RoundTripsThroughTheEnginesForm) {
    // Quarters and halves of a day are exact in both forms, so nothing is lost to rounding.
    for (double value : {0.0, 1.5, -1.25, 45292.75, 2958465.5}) {
        TIscTimestamp timestamp;
        ASSERT_TRUE(DateTimeToIsc(value, timestamp));
        EXPECT_DOUBLE_EQ(IscToDateTime(timestamp), value);
    }
}

TEST(DateTimeValue, ParsesIsoDatesAndTimes) {
    const struct {
        const char* Text;
        const char* Written; // nullptr: refused
    } cases[] = {
        {"2024-02-29", "2024-02-29"},
        {" 2024-02-29 13:45 ", "2024-02-29 13:45:00"},
        {"2024-02-29T13:45:07.5", "2024-02-29 13:45:07.5000"},
        {"2024-02-29 13:45:07.123456", "2024-02-29 13:45:07.1234"},
        {"08:30:00", "08:30:00"},
        {"2023-02-29", nullptr},
        {"2024-13-01", nullptr},
        {"24:00", nullptr},
        {"2024-01-01 10", nullptr},
        {"12abc", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        TIscTimestamp timestamp;
        const bool ok = ParseIscTimestamp(c.Text, timestamp);
        EXPECT_EQ(ok, c.Written != nullptr) << c.Text;
        // A refused case has a null Written, which must not reach the string comparison.
        if (ok && c.Written) {
            char buffer[DateTimeTextMax];
            EXPECT_EQ(std::string(buffer, FormatIscTimestamp(timestamp, buffer)), c.Written);
        }
    }
}

} // namespace
} // namespace zv
