// A number, date or time drawn over the deciles learned from a table's rows
// (LearnedRules.h), so the new values take the shape of the old ones and
// not an even spread over their range.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "RecordContext.h"

namespace zv {

struct TTestField;
class TGenerationRun;

// The parent rows a foreign key of several columns refers to now, each
// weighted by its children in the sampled rows (LearnedRules.h): the rows'
// values in the key's column order, as the engine writes them.
struct TLearnedKeyRows {
    std::string Key;                  // the foreign key's name (the fields' LinkKey)
    std::string ParentTable;          // the fields' LinkTable when learned
    std::vector<std::string> Columns; // the key's columns
    std::vector<std::vector<std::string>> Rows;
    std::vector<std::int64_t> Weights;
};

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

// The MaxTime of a learned time range whose values go up to the decile D:
// one second after D, but at most the day's last second, since GenTime reads
// only the time of day (midnight would read as 0:00:00 and fail the run);
// a range up to 23:59:59 thus draws up to 23:59:58.
double LearnedTimeBound(double D);

// Gives each of Run's fields with learned deciles its range rule (not a
// field with bounds from other fields of its record: those win), and the
// fields of a foreign key with learned parent rows (LearnedKeyRows, while
// they still take the key from its parent table) one shared draw: at the
// key's first field drawn in a record that is not NULL, r :=
// RandomInt(total weight), the row the first whose running sum of weights
// exceeds r (one draw); the key's other fields take that row's values, with
// no draw. Before Run's Prepare.
void AddLearnedRules(TGenerationRun& Run);

} // namespace zv
