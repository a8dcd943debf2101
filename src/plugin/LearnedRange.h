// A number, date or time drawn over the deciles learned from a table's rows
// (LearnedRules.h), so the new values take the shape of the old ones and
// not an even spread over their range.
#pragma once

#include <memory>

#include "RecordContext.h"

namespace zv {

struct TTestField;

// The rule for a field with learned deciles, or null when it has none or
// its rules no longer are the learned ones (another generation type, a
// range set by hand, a sequence or unique values).
//
// Draws per value: i := RandomInt(10), the decile; then, between the
// decile's bounds d[i] and d[i + 1] (both included), the type's own draws:
// an integer RandomBetween(d[i], d[i + 1] + 1); a date GenDate's (a day, and
// a time of day with IncludeTime); a time GenTime's; a number with decimals
// one RandomFloat r, d[i] + r (d[i + 1] - d[i]) rounded to its decimals.
std::unique_ptr<TRecordRule> MakeLearnedRangeRule(const TTestField& Field);

} // namespace zv
