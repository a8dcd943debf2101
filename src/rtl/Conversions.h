// Conversions between texts and values under regional settings.
#pragma once

#include <cstdint>
#include <string_view>

#include "rtl/AnsiString.h"
#include "rtl/DateTime.h"
#include "rtl/FormatSettings.h"

namespace zv {

// Reads a 32-bit integer as a list line or a number box is read: optional
// leading blanks (spaces), then an optional sign, then either decimal digits
// or hexadecimal digits after "$", "x" or "0x" (x in either case). Nothing may
// follow. A decimal value outside the signed 32-bit range and a hexadecimal
// value beyond 32 bits fail; hexadecimal values up to FFFFFFFF are read as
// 32-bit patterns (so "$FFFFFFFF" is -1). On failure Value is left unchanged.
bool TryStrToInt(std::string_view s, std::int32_t& value) noexcept;
// As TryStrToInt, giving Default when the text does not read.
std::int32_t StrToIntDef(std::string_view s, std::int32_t defaultValue) noexcept;
// As TryStrToInt; raises EConvertError "'<s>' is not a valid integer value".
std::int32_t StrToInt(std::string_view s);

// Reads a decimal number: optional blanks, an optional sign, digits with at
// most one DecimalSeparator (at least one digit in all), an optional exponent
// ("e" or "E", an optional sign and digits) and optional trailing blanks. No
// thousands separators. The double form fails for values beyond the range of
// a double (a value too small to represent reads as 0 or a denormal); the
// long double form for values beyond the extended range. On failure Value is
// left unchanged.
bool TryStrToFloat(std::string_view s, double& value, const TFormatSettings& fs);
bool TryStrToFloat(std::string_view s, double& value);
bool TryStrToFloat(std::string_view s, long double& value, const TFormatSettings& fs);
bool TryStrToFloat(std::string_view s, long double& value);

// Reads a date in the order of the short date format (month, day and year in
// the order their letters appear), the parts separated by DateSeparator and
// optional blanks around the text. Two parts give a date of the current year;
// a year of one or two digits falls in the century window. The result is at
// midnight.
bool TryStrToDate(std::string_view s, TDateTime& value, const TFormatSettings& fs);
bool TryStrToDate(std::string_view s, TDateTime& value);
// Reads a time of day: the hour, optionally the minute and then optionally
// the second, separated by TimeSeparator, and after the second optionally the
// DecimalSeparator and one to three digits of a fraction of a second (".5" is
// 500 ms). TimeAMString / TimePMString (or AM / PM, any case) may stand before
// or after it; the hour must then be 1 .. 12. Blanks around the text are
// allowed. The result has day part 0.
bool TryStrToTime(std::string_view s, TDateTime& value, const TFormatSettings& fs);
bool TryStrToTime(std::string_view s, TDateTime& value);
// Reads a date, then optionally blanks and a time of day; a text that is no
// date is read as a time of day alone. A date before 30 December 1899 carries
// its time of day away from zero, as the date-time value requires.
bool TryStrToDateTime(std::string_view s, TDateTime& value, const TFormatSettings& fs);
bool TryStrToDateTime(std::string_view s, TDateTime& value);

// Formats a date-time value. Pattern letters (case-insensitive):
//   d, dd          day of the month, without / with a leading zero
//   m, mm          month; minutes when following an h or hh
//   yy, yyyy       year, two / four digits
//   h, hh          hour of the day (0 .. 23, or 1 .. 12 with am/pm)
//   n, nn          minute
//   s, ss          second
//   z, zzz         millisecond
//   am/pm, a/p, ampm   twelve-hour marker
//   /  :           DateSeparator, TimeSeparator
//   "..." '...'    literal text
// Any other character is copied. A value of 24 hours or more shows only its
// time of day.
AnsiString FormatDateTime(std::string_view format, TDateTime value, const TFormatSettings& fs);
AnsiString FormatDateTime(std::string_view format, TDateTime value);

// The date in ShortDateFormat; the time of day in LongTimeFormat; both.
AnsiString DateToStr(TDateTime value, const TFormatSettings& fs);
AnsiString DateToStr(TDateTime value);
AnsiString TimeToStr(TDateTime value, const TFormatSettings& fs);
AnsiString TimeToStr(TDateTime value);
AnsiString DateTimeToStr(TDateTime value, const TFormatSettings& fs);
AnsiString DateTimeToStr(TDateTime value);

AnsiString IntToStr(std::int64_t value);
// The text without leading and trailing blanks and control characters (codes
// 0 to 32).
AnsiString Trim(std::string_view s);

} // namespace zv
