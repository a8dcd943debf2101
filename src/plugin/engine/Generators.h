// The value generators: one value for one field per call, drawn at random
// within the field's settings or picked from its value list.
//
// Every generator tests GenType first: gtFromList takes the list branch (one draw, in
// PickFromList, then a guarded conversion of the line that gives the kind's
// zero value when the line does not read), any other value the random branch.
// The draws happen in the documented order and number, so a run is fully
// determined by RandomSeed at its start. Intermediate float values are 80-bit
// extended; roundings to an integer go to the nearest, halves to even.
#pragma once

#include <cstdint>

#include "rtl/AnsiString.h"
#include "rtl/DateTime.h"

namespace zv {

struct TTestField;

// A copy of the line at RandomInt(line count) of ValueList. One draw. Raises
// EListError "List index out of bounds (0)" for an empty or missing list.
AnsiString PickFromList(const TTestField& field);

// List: the line as a 32-bit integer (TryStrToInt), else 0.
// Random: RandomBetween(MinInt, MaxInt).
std::int32_t GenInteger(const TTestField& field);

// Returns a currency value: a count of ten-thousandths.
// List: the line read as a double in the regional settings, times 10000,
// rounded; 0 when the line does not read or the count leaves 64 bits.
// Random: t := Trunc(RandomFloat * 10^Digits); the count is
// round(t / 10^Precision * 10000). Raises EInvalidOp when t or the count
// leaves 64 bits and EOverflow for a power of ten beyond the extended range.
std::int64_t GenFloat(const TTestField& field);

// List: the line read as a double in the regional settings, else 0.0.
// Random: 25487.254, without a draw.
double GenFixedFloat(const TTestField& field);

// List: the line read as a date (as a date and time with IncludeTime), else 0.
// Random: a day from MinDate's day to the day before MaxDate's, at midnight;
// with IncludeTime a second draw adds a time of day over the whole day.
TDateTime GenDate(const TTestField& field);

// List: the line read as a time of day, else 0.
// Random: a whole second from MinTime to one second before MaxTime. Raises
// EConvertError "Invalid argument to time encode" when the drawn hour is 24 or
// more (a MinTime after MaxTime).
TDateTime GenTime(const TTestField& field);

// List: the line itself.
// Random: the length first (RandomBetween(MinLen, MaxLen + 1) when 0 < MinLen
// <= MaxLen, otherwise GenInteger's draw, 0 meaning MaxLen), then one draw per
// character, each the low 8 bits of RandomBetween(StartChar, EndChar); a
// length of 0 or less gives the empty string.
AnsiString GenString(const TTestField& field);

} // namespace zv
