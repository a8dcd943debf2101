/*
 * Converts between date-time values and their calendar and clock parts, and reads the system
 * clock. Encoding checks the ranges first, then counts days by calendar arithmetic or divides
 * milliseconds by the length of a day. Decoding goes through ToTimeStamp, which rounds to whole
 * milliseconds once, so the date and the time taken from one value agree. The calendar helpers
 * count days from 1970, and 25569 shifts them to day zero of the date-time value.
 */
#include "rtl/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "rtl/Exception.h"
#include "rtl/FloatMath.h"

namespace zv {

namespace {

// Days from 1970-01-01 to 1899-12-30 (negative).
constexpr std::int64_t UnixToDateTimeDays = 25569;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) noexcept {
    // January and February count as the last months of the year before, which puts the leap day at
    // the end of the year.
    y -= m <= 2;
    // An era is 400 years or 146097 days, after which the calendar repeats. The adjustment for
    // negative years makes the division round down.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days before the month, counted from March: 0 for March, 31 for April, 61 for May.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the year is 1969, so era 4, year 369 of the era and day 306 give 584388 +
    // 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil, with the same March-based years and eras.
void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) noexcept {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far, so that a plain division by 365 gives the year of the
    // era.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // Moves January and February back to the calendar year they belong to.
    y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
}

// A date-time value as whole days and milliseconds of the day, after rounding
// to the nearest millisecond. A negative value counts its days below zero and
// its time of day from the absolute fraction.
struct TTimeStamp {
    std::int64_t Days = 0;
    std::int32_t Milliseconds = 0;
    bool Valid = false;
};

TTimeStamp ToTimeStamp(TDateTime value) noexcept {
    TTimeStamp stamp;
    const Extended total = static_cast<Extended>(value) * MSecsPerDay;
    // Refuses NaN, infinities and totals that would not fit 64 bits; Valid stays false then.
    if (!std::isfinite(total) || std::fabs(total) >= 9.2e18L) return stamp;
    // Rounding before the split lets a value just short of midnight carry into the next day
    // instead of giving 24:00.
    const std::int64_t rounded = RoundHalfEven(total);
    const std::int64_t magnitude = rounded < 0 ? -rounded : rounded;
    // For -1.25 the total is -108000000, which gives day -1 and 21600000 ms: 29 December 1899,
    // 06:00.
    stamp.Days = rounded < 0 ? -(magnitude / MSecsPerDay) : magnitude / MSecsPerDay;
    stamp.Milliseconds = static_cast<std::int32_t>(magnitude % MSecsPerDay);
    stamp.Valid = true;
    return stamp;
}

TDateTime FromLocalTm(const std::tm& tm, int msec) {
    TDateTime date = EncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    // A leap second shows as 59.
    const int sec = tm.tm_sec > 59 ? 59 : tm.tm_sec;
    // The plain sum suits dates from 30 December 1899 on, where the time of day counts upward from
    // the date. Now passes the current one.
    return date + EncodeTime(tm.tm_hour, tm.tm_min, sec, msec);
}

} // namespace

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& time) noexcept {
    if (hour < 0 || hour >= HoursPerDay || min < 0 || min >= MinsPerHour || sec < 0 ||
        sec >= SecsPerMin || msec < 0 || msec >= MSecsPerSec)
        return false;
    // At most 86399999, so it fits 32 bits; 12:00 gives 43200000 / 86400000 = 0.5.
    const std::int32_t total = ((hour * MinsPerHour + min) * SecsPerMin + sec) * MSecsPerSec + msec;
    time =
        static_cast<TDateTime>(static_cast<Extended>(total) / static_cast<Extended>(MSecsPerDay));
    return true;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
    TDateTime time;
    if (!TryEncodeTime(hour, min, sec, msec, time)) throw EConvertError(STimeEncodeError);
    return time;
}

void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec) noexcept {
    const TTimeStamp stamp = ToTimeStamp(value);
    // A value without a valid stamp decodes as 00:00:00.000.
    std::int32_t ms = stamp.Valid ? stamp.Milliseconds : 0;
    hour = ms / 3600000;
    ms %= 3600000;
    min = ms / 60000;
    ms %= 60000;
    sec = ms / 1000;
    msec = ms % 1000;
}

bool IsLeapYear(int year) noexcept {
    // 2000 is a leap year, 1900 is not.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) noexcept {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Returns 0 for a month outside 1 to 12, which also guards the table index.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& date) noexcept {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month))
        return false;
    // 30 December 1899 is day -25569 from 1970 and so becomes 0. Date is left unchanged when the
    // check above fails.
    date = static_cast<TDateTime>(
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
        UnixToDateTimeDays);
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime date;
    if (!TryEncodeDate(year, month, day, date)) throw EConvertError(SDateEncodeError);
    return date;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) noexcept {
    // Set first, so both early returns below report 0, 0, 0.
    year = month = day = 0;
    const TTimeStamp stamp = ToTimeStamp(value);
    if (!stamp.Valid) return;
    std::int64_t y;
    unsigned m, d;
    CivilFromDays(stamp.Days - UnixToDateTimeDays, y, m, d);
    if (y < 1 || y > 9999) return;
    year = static_cast<int>(y);
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

TDateTime Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

TDateTime Now() {
    const auto now = std::chrono::system_clock::now();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    // Seconds and milliseconds come from a single clock reading; two readings could straddle a
    // second and disagree.
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return FromLocalTm(local, static_cast<int>(ms % 1000));
}

std::uint32_t UtcMillisecondsOfDay() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    const auto ofDay = ms % MSecsPerDay;
    // The remainder is negative for a clock set before 1970: -1 becomes 86399999.
    return static_cast<std::uint32_t>(ofDay < 0 ? ofDay + MSecsPerDay : ofDay);
}

} // namespace zv
