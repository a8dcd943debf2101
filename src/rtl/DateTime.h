// Date-time values: days since 30 December 1899 as a double, the fraction
// being the time of day (0.5 is 12:00).
#pragma once

#include <cstdint>

namespace zv {

using TDateTime = double;

inline constexpr int HoursPerDay = 24;
inline constexpr int MinsPerHour = 60;
inline constexpr int SecsPerMin = 60;
inline constexpr int MSecsPerSec = 1000;
inline constexpr int SecsPerDay = 24 * 60 * 60;
inline constexpr std::int32_t MSecsPerDay = SecsPerDay * MSecsPerSec;
// Days from 1 January of the year 1 to 30 December 1899.
inline constexpr std::int32_t DateDelta = 693594;

// The time of day (hour * 3600000 + min * 60000 + sec * 1000 + msec) /
// 86400000, divided with an 80-bit extended intermediate and then rounded to
// a double. Raises EConvertError "Invalid argument to time encode" unless
// 0 <= hour < 24, 0 <= min < 60, 0 <= sec < 60 and 0 <= msec < 1000.
TDateTime EncodeTime(int hour, int min, int sec, int msec);
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& time) noexcept;

// Splits the time of day of Value, rounded to the nearest millisecond. A
// negative value gives the time of day of its absolute fraction.
void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec) noexcept;

// The date at midnight. Raises EConvertError "Invalid argument to date
// encode" unless 1 <= year <= 9999 and month and day form a date of the
// Gregorian calendar.
TDateTime EncodeDate(int year, int month, int day);
bool TryEncodeDate(int year, int month, int day, TDateTime& date) noexcept;

// Splits the date of Value (rounded to the nearest millisecond first, as
// DecodeTime does). Values outside the years 1 to 9999 give 0, 0, 0.
void DecodeDate(TDateTime value, int& year, int& month, int& day) noexcept;

bool IsLeapYear(int year) noexcept;
int DaysInMonth(int year, int month) noexcept;

// The current local date at 00:00.
TDateTime Today();
// The current local date and time of day, to the millisecond.
TDateTime Now();

// Milliseconds since UTC midnight of the current UTC day, 0 .. 86399999.
std::uint32_t UtcMillisecondsOfDay();

} // namespace zv
