/*
 * Converts date-times between the plug-in's double, the engine's pair of day and ticks, and text.
 * The engine's form is the meeting point: DateTimeToIsc and ParseIscTimestamp produce it,
 * IscToDateTime and the text functions read it. DaysFromCivil and CivilFromDays do the calendar
 * arithmetic on days from 1 January 1970, and two constants shift between the three day counts.
 * Input that cannot be converted gives false and leaves the result as it was.
 */
#include "DateTimeValue.h"

#include <cmath>
#include <cstdio>

namespace zv {
namespace {

// 17 November 1858 counted from 1 January 1970, and 30 December 1899
// counted from 17 November 1858.
constexpr std::int64_t IscEpochFrom1970 = -40587;
// A plug-in day plus this number is an engine day: day 1, 31 December 1899, is 15019.
constexpr std::int64_t DelphiEpochIsc = 15018;

bool IsLeap(std::int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table; ParseIscTimestamp tests it before calling.
unsigned DaysInMonth(std::int64_t year, unsigned month) {
    static constexpr unsigned Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : Days[month - 1];
}

// Subtracting the negative constant adds 40587, so 1 January 1970 is engine day 40587.
std::int64_t IscDay(std::int64_t year, unsigned month, unsigned day) {
    return DaysFromCivil(year, month, day) - IscEpochFrom1970;
}

// Reads exactly count digits at text[pos].
bool ReadDigits(std::string_view text, std::size_t& pos, std::size_t count, unsigned& value) {
    value = 0;
    for (std::size_t k = 0; k < count; ++k, ++pos) {
        if (pos >= text.size() || text[pos] < '0' || text[pos] > '9') return false;
        value = value * 10 + unsigned(text[pos] - '0');
    }
    return true;
}

bool ReadTime(std::string_view text, std::size_t& pos, std::uint32_t& ticks) {
    unsigned hour, minute, second = 0, fraction = 0;
    // The tests run from left to right: the bounds check guards the access, and pos++ steps over
    // the colon.
    if (!ReadDigits(text, pos, 2, hour) || pos >= text.size() || text[pos++] != ':' ||
        !ReadDigits(text, pos, 2, minute))
        return false;
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        if (!ReadDigits(text, pos, 2, second)) return false;
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            std::size_t digits = 0;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                // Digits past the fourth are consumed but not counted, so ".123456" gives 1234.
                if (digits < 4) fraction = fraction * 10 + unsigned(text[pos] - '0');
                ++digits;
                ++pos;
            }
            if (digits == 0) return false;
            // Pads a short fraction to ten-thousandths: ".25" is read as 25 and becomes 2500.
            // "06:30:15.25" thus gives 23415 seconds and 234152500 ticks.
            for (std::size_t k = digits; k < 4; ++k)
                fraction *= 10;
        }
    }
    if (hour > 23 || minute > 59 || second > 59) return false;
    ticks = ((hour * 60 + minute) * 60 + second) * 10000u + fraction;
    return true;
}

} // namespace

std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    // Years are counted from March here, so that a leap day is the last day of its year; January
    // and February belong to the year before.
    year -= month <= 2;
    // Rounds the division down for negative years too, which keeps yoe within 0 to 399. An era is
    // 400 years or 146097 days.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yoe = year - era * 400;
    const std::int64_t m = month;
    // With March as month 0, (153 * m + 2) / 5 is the number of days before the month: 31 for
    // April, 61 for May.
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the distance from 1 March of year 0 to 1 January 1970. For 1 March 2000 era is 5
    // and doe 0, giving 730485 - 719468 = 11017.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t days, std::int64_t& year, unsigned& month, unsigned& day) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    // The terms take out the leap days before dividing by 365. On the era's last day, doe 146096,
    // they give 145999 / 365 = 399; without the last term it would be year 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = unsigned(doy - (153 * mp + 2) / 5 + 1);
    month = unsigned(mp < 10 ? mp + 3 : mp - 9);
    // January and February go back to the calendar year they belong to, undoing the shift in
    // DaysFromCivil.
    year = yoe + era * 400 + (month <= 2);
}

bool DateTimeToIsc(double value, TIscTimestamp& result) {
    // The first and last day a date-time may fall on: 1 January 1 and 31
    // December 9999.
    static const std::int64_t FirstDay = IscDay(1, 1, 1), LastDay = IscDay(9999, 12, 31);
    // A billion days is far beyond the year 9999 (NaN and infinities fail
    // here too). Below it the whole days, the fraction (exact in a double)
    // and the ticks are exact in 64-bit integers, so the day is truncated
    // toward zero and the ticks are rounded half away from zero without a
    // library call, with the results trunc and round give. Run per record.
    if (!(std::fabs(value) < 1e9)) return false;
    std::int64_t whole = std::int64_t(value);
    const double scaled = std::fabs(value - double(whole)) * double(IscTicksPerDay);
    std::int64_t ticks = std::int64_t(scaled);
    if (scaled - double(ticks) >= 0.5) ++ticks;
    // Rounding can reach a full day: 0.9999999999 gives 864000000 ticks, which becomes midnight of
    // the next day. Adding 1 is right for negative values as well, because the time of day runs
    // forward there too.
    if (ticks >= std::int64_t(IscTicksPerDay)) {
        ticks -= IscTicksPerDay;
        whole += 1;
    }
    const std::int64_t day = whole + DelphiEpochIsc;
    // Checked after the carry, so a value that rounds up into the year 10000 is refused.
    if (day < FirstDay || day > LastDay) return false;
    result.Date = std::int32_t(day);
    result.Time = std::uint32_t(ticks);
    return true;
}

double IscToDateTime(const TIscTimestamp& value) {
    const double days = double(value.Date) - double(DelphiEpochIsc);
    const double fraction = double(value.Time) / double(IscTicksPerDay);
    // Before 30 December 1899 the fraction is subtracted, matching DateTimeToIsc: day 15017 with
    // 216000000 ticks is -1 - 0.25 = -1.25.
    return days < 0 ? days - fraction : days + fraction;
}

std::size_t FormatIscTimestamp(const TIscTimestamp& value, char* buffer) {
    std::int64_t year;
    unsigned month, day;
    CivilFromDays(std::int64_t(value.Date) + IscEpochFrom1970, year, month, day);
    const unsigned t = value.Time % IscTicksPerDay;
    const unsigned seconds = t / 10000, fraction = t % 10000;
    int length = 0;
    const bool dateOnly = t == 0;
    // Midnight on 30 December 1899 is written as a date, since leaving out both parts would give
    // an empty text.
    const bool timeOnly = value.Date == DelphiEpochIsc && !dateOnly;
    if (!timeOnly)
        length +=
            std::snprintf(buffer, DateTimeTextMax, "%04lld-%02u-%02u", (long long)year, month, day);
    if (!dateOnly) {
        length += std::snprintf(buffer + length, DateTimeTextMax - std::size_t(length),
                                timeOnly ? "%02u:%02u:%02u" : " %02u:%02u:%02u", seconds / 3600,
                                seconds / 60 % 60, seconds % 60);
        // Four digits with leading zeros keep the place value: 500 ticks are ".0500".
        if (fraction != 0)
            length += std::snprintf(buffer + length, DateTimeTextMax - std::size_t(length), ".%04u",
                                    fraction);
    }
    return std::size_t(length);
}

std::string IscDateText(std::int32_t date) {
    std::int64_t year;
    unsigned month, day;
    CivilFromDays(std::int64_t(date) + IscEpochFrom1970, year, month, day);
    char text[DateTimeTextMax];
    const int length =
        std::snprintf(text, sizeof text, "%04lld-%02u-%02u", (long long)year, month, day);
    return std::string(text, std::size_t(length));
}

std::string IscTimeText(std::uint32_t time) {
    // The remainder keeps the hour below 24 even for a count of a day or more.
    const unsigned t = time % IscTicksPerDay, seconds = t / 10000;
    char text[DateTimeTextMax];
    const int length = std::snprintf(text, sizeof text, "%02u:%02u:%02u.%04u", seconds / 3600,
                                     seconds / 60 % 60, seconds % 60, t % 10000);
    return std::string(text, std::size_t(length));
}

bool ParseIscTimestamp(std::string_view text, TIscTimestamp& result) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    std::size_t pos = 0;
    // A colon in third place tells a time from a date, which has a digit of the year there. The
    // day becomes 30 December 1899, so the times FormatIscTimestamp writes alone read back
    // unchanged.
    if (text.size() >= 3 && text[2] == ':') {
        std::uint32_t ticks;
        if (!ReadTime(text, pos, ticks) || pos != text.size()) return false;
        result = {std::int32_t(DelphiEpochIsc), ticks};
        return true;
    }
    unsigned year, month, day;
    if (!ReadDigits(text, pos, 4, year) || pos >= text.size() || text[pos++] != '-' ||
        !ReadDigits(text, pos, 2, month) || pos >= text.size() || text[pos++] != '-' ||
        !ReadDigits(text, pos, 2, day))
        return false;
    // Rejects "1900-02-29" but takes "2000-02-29", which becomes engine day 51603.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    std::uint32_t ticks = 0;
    if (pos < text.size()) {
        if (text[pos] != ' ' && text[pos] != 'T') return false;
        ++pos;
        // A separator must be followed by a complete time, and nothing may come after it.
        if (!ReadTime(text, pos, ticks) || pos != text.size()) return false;
    }
    result = {std::int32_t(IscDay(year, month, day)), ticks};
    return true;
}

} // namespace zv
