/*
 * Checks how date and time values are turned into text by patterns, and that such text can be
 * parsed back. The table covers the pattern letters under default and dotted settings; the second
 * test sends values through the formatting calls and then the parsing calls with the same
 * settings, so a disagreement between the two sides shows up.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "rtl/Conversions.h"

namespace zv {
namespace {

// With one sign for both separators, a combined text such as 29.02.2024 17.45.30 can be split only
// by position and the blank.
TFormatSettings Dotted() {
    TFormatSettings fs;
    fs.DateSeparator = '.';
    fs.TimeSeparator = '.';
    fs.ShortDateFormat = "dd/mm/yyyy";
    return fs;
}

TEST(FormatDateTime, Patterns) {
    // Day, month, minute, second and millisecond are small, so padded and unpadded forms differ.
    const TDateTime afternoon = EncodeDate(2023, 3, 5) + EncodeTime(13, 5, 9, 7);
    struct Case {
        std::string Format;
        TDateTime Value;
        TFormatSettings Settings;
        std::string Expected;
    };
    // The letter m means the month, but minutes after an hour, as in hh:mm. Slash and colon are
    // replaced by the configured separators, while a dash stays as written. A marker such as am/pm
    // changes the hour even when it comes later in the pattern: 13 prints as 1 and 0 as 12. The
    // pattern c leaves the time out at midnight.
    const std::vector<Case> cases = {
        {"h:nn:ss", 0, {}, "0:00:00"},
        {"h:nn:ss", EncodeTime(1, 2, 3, 0), {}, "1:02:03"},
        {"h:nn:ss", 1 + EncodeTime(1, 2, 3, 0), {}, "1:02:03"},
        {"h:nn:ss", 1.5, {}, "12:00:00"},
        {"h:nn:ss", EncodeTime(1, 2, 3, 0), Dotted(), "1.02.03"},
        {"hh:mm", afternoon, {}, "13:05"},
        {"hh:nn:ss.zzz", afternoon, {}, "13:05:09.007"},
        {"h:nn am/pm", afternoon, {}, "1:05 pm"},
        {"h:nn AM/PM", EncodeTime(0, 5, 0, 0), {}, "12:05 AM"},
        {"h:nna/p", afternoon, {}, "1:05p"},
        {"h ampm", afternoon, {}, "1 PM"},
        {"d/m/yy", afternoon, {}, "5/3/23"},
        {"dd/mm/yyyy", afternoon, Dotted(), "05.03.2023"},
        {"yyyy-mm-dd", afternoon, {}, "2023-03-05"},
        {"ddd dddd mmm mmmm", afternoon, {}, "Sun Sunday Mar March"},
        {"'at' h \"o'clock\"", afternoon, {}, "at 13 o'clock"},
        {"ddddd", afternoon, {}, "03/05/2023"},
        {"c", afternoon, {}, "03/05/2023 13:05:09"},
        {"c", EncodeDate(2023, 3, 5), {}, "03/05/2023"},
        {"tt", afternoon, {}, "13:05:09"},
        {"dd/mm/yyyy", 0, {}, "30/12/1899"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime(c.Format, c.Value, c.Settings), c.Expected) << c.Format;
}

TEST(FormatDateTime, DateAndTimeTextsReadBack) {
    for (const TFormatSettings& fs : {TFormatSettings(), Dotted()}) {
        const TDateTime date = EncodeDate(2024, 2, 29);
        // Whole seconds are used because the default time text shows no milliseconds and could not
        // return them.
        const TDateTime time = EncodeTime(17, 45, 30, 0);
        TDateTime read;
        ASSERT_TRUE(TryStrToDate(DateToStr(date, fs).View(), read, fs)) << DateToStr(date, fs);
        EXPECT_EQ(read, date);
        ASSERT_TRUE(TryStrToTime(TimeToStr(time, fs).View(), read, fs)) << TimeToStr(time, fs);
        EXPECT_EQ(read, time);
        ASSERT_TRUE(TryStrToDateTime(DateTimeToStr(date + time, fs).View(), read, fs));
        EXPECT_EQ(read, date + time);
    }
}

} // namespace
} // namespace zv
