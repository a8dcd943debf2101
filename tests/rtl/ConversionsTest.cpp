/*
 * Checks the conversions between text and integers, floats, dates and times, mostly through tables
 * of input and expected result. An empty optional in a table stands for refused text. The output
 * variable is loaded with a marker before a table call, so one comparison covers both the parsed
 * value and the rule that refused text leaves the variable as it was. Regional settings are passed
 * in as an argument, which lets the same text be valid under one set and refused under another.
 */
#include "rtl/Conversions.h"

#include <cmath>
#include <cstdint>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "rtl/Exception.h"

namespace zv {
namespace {

// Date and time share the dot as separator here and the decimal sign is a comma, so a parser that
// hard-codes any of the default signs fails with these settings.
TFormatSettings Comma() {
    TFormatSettings fs;
    fs.DecimalSeparator = ',';
    fs.DateSeparator = '.';
    fs.ShortDateFormat = "dd/mm/yyyy";
    fs.TimeSeparator = '.';
    return fs;
}

// The pattern is written with slashes although the separator is a dash: a slash in the pattern
// stands for whatever DateSeparator holds, and the pattern itself supplies the order of the parts.
TFormatSettings YearFirst() {
    TFormatSettings fs;
    fs.DateSeparator = '-';
    fs.ShortDateFormat = "yyyy/mm/dd";
    return fs;
}

// Uses local time, because a date typed without a year is expected in the current local year. The
// tm_year field counts from 1900.
int ThisYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

TEST(Conversions, IntegerAsAListLineReadsIt) {
    struct Case {
        std::string Text;
        std::optional<std::int32_t> Expected;
    };
    // Leading blanks are skipped, but a leading tab or a trailing blank is refused. Decimal text
    // must fit the signed range, while hexadecimal text may fill all 32 bits and is taken as a bit
    // pattern, so $FFFFFFFF gives -1. Leading zeros do not count toward that width: $0000000001 is
    // 1, yet $100000000 needs a 33rd bit and is refused. A sign may precede the hexadecimal
    // prefix, and a zero byte inside the text is an error, not its end.
    const std::vector<Case> cases = {
        {"0", 0},
        {"123", 123},
        {"  42", 42},
        {"+7", 7},
        {"-7", -7},
        {"0012", 12},
        {" -2147483648", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"$FF", 255},
        {"$ff", 255},
        {"x1F", 31},
        {"X1f", 31},
        {"0x10", 16},
        {"0X10", 16},
        {" $7FFFFFFF", INT32_MAX},
        {"$FFFFFFFF", -1},
        {"$80000000", INT32_MIN},
        {"$0000000001", 1},
        {"-$10", -16},
        {"$100000000", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"0x1G", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"12abc", std::nullopt},
        {"12 ", std::nullopt},
        {"1 2", std::nullopt},
        {"\t12", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"1e3", std::nullopt},
        {"12.0", std::nullopt},
        {std::string("1\0"
                     "2",
                     3),
         std::nullopt},
    };
    for (const Case& c : cases) {
        // No row expects 4711, so finding it afterwards proves that a refused text wrote nothing.
        std::int32_t value = 4711;
        const bool ok = TryStrToInt(c.Text, value);
        EXPECT_EQ(ok, c.Expected.has_value()) << "text: '" << c.Text << "'";
        EXPECT_EQ(value, c.Expected.value_or(4711)) << "text: '" << c.Text << "'";
        EXPECT_EQ(StrToIntDef(c.Text, 0), c.Expected.value_or(0)) << "text: '" << c.Text << "'";
    }
}

TEST(Conversions, StrToIntNamesTheText) {
    EXPECT_EQ(StrToInt(" 15"), 15);
    try {
        StrToInt("abc");
        // Reached if nothing was thrown; it fails the test and returns.
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'abc' is not a valid integer value");
    }
}

TEST(Conversions, FloatInTheRegionalSettings) {
    struct Case {
        std::string Text;
        bool Comma;
        std::optional<double> Expected;
    };
    // Blanks are accepted on both sides here, unlike for integers. Digits may be absent before or
    // after the decimal sign but not on both sides, and an exponent needs at least one digit.
    // Results too small for a double become 0 and are accepted, as with 1e-400, whereas 1e309 is
    // too large and is refused. Words such as inf and nan and hexadecimal forms, which strtod
    // would take, are not numbers here.
    const std::vector<Case> cases = {
        {"1.5", false, 1.5},
        {" 1.5 ", false, 1.5},
        {"-0.25", false, -0.25},
        {"+3", false, 3},
        {"1e3", false, 1000},
        {"1E-2", false, 0.01},
        {"2.5e+2", false, 250},
        {".5", false, 0.5},
        {"5.", false, 5},
        {"0.1", false, 0.1},
        {"25487.254", false, 25487.254},
        {"1.7976931348623157e308", false, 1.7976931348623157e308},
        {"1e-400", false, 0.0},
        {"1e309", false, std::nullopt},
        {"-1e309", false, std::nullopt},
        {"1,5", false, std::nullopt},
        {"1,5", true, 1.5},
        {"1.5", true, std::nullopt},
        {"", false, std::nullopt},
        {".", false, std::nullopt},
        {"e5", false, std::nullopt},
        {"1e", false, std::nullopt},
        {"1e+", false, std::nullopt},
        {"abc", false, std::nullopt},
        {"12abc", false, std::nullopt},
        {"inf", false, std::nullopt},
        {"nan", false, std::nullopt},
        {"0x10", false, std::nullopt},
        {"1 000", false, std::nullopt},
        {"1.2.3", false, std::nullopt},
        {"\t1", false, std::nullopt},
    };
    for (const Case& c : cases) {
        const TFormatSettings fs = c.Comma ? Comma() : TFormatSettings();
        double value = -1;
        EXPECT_EQ(TryStrToFloat(c.Text, value, fs), c.Expected.has_value()) << c.Text;
        EXPECT_EQ(value, c.Expected.value_or(-1)) << c.Text;
    }
}

// A double ends near 1.8e308, so 1e309 succeeds here only if the text is parsed directly as long
// double. The 80-bit format reaches about 1.19e4932, which leaves 1e5000 out of range.
TEST(Conversions, ExtendedFloatKeepsItsWiderRange) {
    long double value = 0;
    EXPECT_TRUE(TryStrToFloat("1e309", value, TFormatSettings()));
    EXPECT_EQ(value, 1e309L);
    EXPECT_FALSE(TryStrToFloat("1e5000", value, TFormatSettings()));
}

TEST(Conversions, DateInTheShortDateFormat) {
    struct Case {
        std::string Text;
        TFormatSettings Settings;
        std::optional<TDateTime> Expected;
    };
    // Empty braces mean the default settings, with the month first, so 13/01/2023 is refused and
    // not reread with the day first. Without a year the current one is used, but a lone number is
    // no date. The day 12/30/1899 is the zero of the scale, so a result of 0.0 is a valid date and
    // cannot serve as an error sign.
    const std::vector<Case> cases = {
        {"12/31/2023", {}, EncodeDate(2023, 12, 31)},
        {" 1/2/2024 ", {}, EncodeDate(2024, 1, 2)},
        {"12/30/1899", {}, 0.0},
        {"31.12.2023", Comma(), EncodeDate(2023, 12, 31)},
        {"2023-12-31", YearFirst(), EncodeDate(2023, 12, 31)},
        {"12/31", {}, EncodeDate(ThisYear(), 12, 31)},
        {"1/2/24", {}, EncodeDate(2024, 1, 2)},
        {"13/01/2023", {}, std::nullopt},
        {"02/30/2024", {}, std::nullopt},
        {"12-31-2023", {}, std::nullopt},
        {"12/31/2023/1", {}, std::nullopt},
        {"12/31/20231", {}, std::nullopt},
        {"12/31/2023 10:00", {}, std::nullopt},
        {"12", {}, std::nullopt},
        {"12abc", {}, std::nullopt},
        {"", {}, std::nullopt},
        {"12/31/2023", Comma(), std::nullopt},
    };
    for (const Case& c : cases) {
        TDateTime value = -7;
        EXPECT_EQ(TryStrToDate(c.Text, value, c.Settings), c.Expected.has_value()) << c.Text;
        EXPECT_EQ(value, c.Expected.value_or(-7)) << c.Text;
    }
}

TEST(Conversions, TwoDigitYearsFallInTheCenturyWindow) {
    TFormatSettings fs;
    // The window runs from 50 years back to 49 years ahead. If the current year were 2025 it would
    // span 1975 to 2074, so 75 would give 1975 and 49 would give 2049.
    for (int yy : {0, 24, 49, 50, 75, 99}) {
        TDateTime value;
        ASSERT_TRUE(TryStrToDate("6/15/" + std::to_string(yy), value, fs));
        int y, m, d;
        DecodeDate(value, y, m, d);
        EXPECT_EQ(y % 100, yy);
        EXPECT_GE(y, ThisYear() - 50);
        EXPECT_LT(y, ThisYear() + 50);
    }
}

TEST(Conversions, TimeOfDay) {
    struct Case {
        std::string Text;
        TFormatSettings Settings;
        std::optional<TDateTime> Expected;
    };
    // The marker may stand before or after the time, with or without a blank, and restricts the
    // hour to 1 through 12: 12 AM is 0.0, 12 PM is 0.5, and 0:30 AM and 13:00 PM are refused.
    // Digits after the seconds form a decimal fraction, so .5 is 500 milliseconds and not 5, and a
    // fourth digit is refused. The fraction follows DecimalSeparator, which keeps 10.30.15,5
    // unambiguous.
    const std::vector<Case> cases = {
        {"10:30", {}, EncodeTime(10, 30, 0, 0)},
        {"10:30:15", {}, EncodeTime(10, 30, 15, 0)},
        {" 10:30:15 ", {}, EncodeTime(10, 30, 15, 0)},
        {"10:30:15.5", {}, EncodeTime(10, 30, 15, 500)},
        {"10:30:15.250", {}, EncodeTime(10, 30, 15, 250)},
        {"23:59:59", {}, EncodeTime(23, 59, 59, 0)},
        {"10", {}, EncodeTime(10, 0, 0, 0)},
        {"2:15 PM", {}, EncodeTime(14, 15, 0, 0)},
        {"2:15pm", {}, EncodeTime(14, 15, 0, 0)},
        {"PM 2:15", {}, EncodeTime(14, 15, 0, 0)},
        {"12:00 AM", {}, 0.0},
        {"12:00 PM", {}, 0.5},
        {"10.30", Comma(), EncodeTime(10, 30, 0, 0)},
        {"10.30.15,5", Comma(), EncodeTime(10, 30, 15, 500)},
        {"24:00", {}, std::nullopt},
        {"10:60", {}, std::nullopt},
        {"10:30:60", {}, std::nullopt},
        {"10:", {}, std::nullopt},
        {"10:30:15.1234", {}, std::nullopt},
        {"0:30 AM", {}, std::nullopt},
        {"13:00 PM", {}, std::nullopt},
        {"12abc", {}, std::nullopt},
        {"", {}, std::nullopt},
        {"10:30", Comma(), std::nullopt},
    };
    for (const Case& c : cases) {
        TDateTime value = -7;
        EXPECT_EQ(TryStrToTime(c.Text, value, c.Settings), c.Expected.has_value()) << c.Text;
        EXPECT_EQ(value, c.Expected.value_or(-7)) << c.Text;
    }
}

TEST(Conversions, DateAndTime) {
    struct Case {
        std::string Text;
        std::optional<TDateTime> Expected;
    };
    // Before the zero day the time is subtracted from the date: 12/29/1899 is -1, and 06:00 moves
    // it to -1.25, not to -0.75. A time on its own yields just the fraction, and a date on its own
    // means midnight.
    const std::vector<Case> cases = {
        {"12/31/2023 10:30", EncodeDate(2023, 12, 31) + EncodeTime(10, 30, 0, 0)},
        {"12/31/2023", EncodeDate(2023, 12, 31)},
        {"12/31/2023  6:00:01 PM", EncodeDate(2023, 12, 31) + EncodeTime(18, 0, 1, 0)},
        {"10:30", EncodeTime(10, 30, 0, 0)},
        {"12/29/1899 06:00", -1.25},
        {"12/31/2023 25:00", std::nullopt},
        {"12/31/2023 10:30 x", std::nullopt},
        {"12abc", std::nullopt},
    };
    for (const Case& c : cases) {
        TDateTime value = -7;
        EXPECT_EQ(TryStrToDateTime(c.Text, value, TFormatSettings()), c.Expected.has_value())
            << c.Text;
        EXPECT_EQ(value, c.Expected.value_or(-7)) << c.Text;
    }
}

TEST(Conversions, IntToStrAndTrim) {
    EXPECT_EQ(IntToStr(0), "0");
    // The smallest value is spelled as a subtraction because 9223372036854775808 does not fit a
    // long long before the minus sign applies. Negating the value inside the conversion would
    // overflow in the same way.
    EXPECT_EQ(IntToStr(-9223372036854775807LL - 1), "-9223372036854775808");
    EXPECT_EQ(Trim("  a b \t\r\n"), "a b");
    // The explicit length keeps the leading zero byte in the input; control bytes are trimmed like
    // blanks.
    EXPECT_EQ(Trim(std::string_view("\0x\x01", 3)), "x");
    EXPECT_EQ(Trim("   ").Data(), nullptr);
    // The byte 0xA0 is negative as a signed char, so a signed comparison with the blank would
    // wrongly strip it.
    EXPECT_EQ(Trim("\xA0x\xA0"), "\xA0x\xA0");
}

} // namespace
} // namespace zv
