// The plug-in's date-time values (an IEEE double: days since 30 December
// 1899, the fraction the time of day) and their forms in the database and in
// text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zv {

// The engine's own form: days since 17 November 1858 and ten-thousandths of
// a second since midnight.
struct TIscTimestamp {
    std::int32_t Date = 0;
    std::uint32_t Time = 0;
};

inline constexpr std::uint32_t IscTicksPerDay = 864000000;

// Days from 1 January 1970 to the given day of the proleptic Gregorian
// calendar, and back.
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day);
void CivilFromDays(std::int64_t days, std::int64_t& year, unsigned& month, unsigned& day);

// The whole part (towards zero) is the day, the magnitude of the fraction the
// time of day (so -1.25 is 29 December 1899, 06:00), rounded to the nearest
// ten-thousandth of a second. False for a value that is no number or whose
// day lies outside the years 1 to 9999.
bool DateTimeToIsc(double value, TIscTimestamp& result);
double IscToDateTime(const TIscTimestamp& value);

// Text in the form YYYY-MM-DD HH:MM:SS.ffff: the date alone when the time of
// day is midnight, the time alone when the day is 30 December 1899, and the
// fraction only when it is not zero. Returns the length written; buffer
// holds at least DateTimeTextMax characters.
inline constexpr std::size_t DateTimeTextMax = 32;
std::size_t FormatIscTimestamp(const TIscTimestamp& value, char* buffer);

// The engine's values as the host shows them: "YYYY-MM-DD" and
// "HH:MM:SS.ffff" (always with the four decimals).
std::string IscDateText(std::int32_t date);
std::string IscTimeText(std::uint32_t time);

// Reads "YYYY-MM-DD", "YYYY-MM-DD HH:MM[:SS[.f...]]" (a 'T' may stand for the
// blank) or "HH:MM[:SS[.f...]]" (on 30 December 1899), blanks around the
// text allowed; digits of the fraction beyond the fourth are dropped.
bool ParseIscTimestamp(std::string_view text, TIscTimestamp& result);

} // namespace zv
