// Rules learned from the rows a table already holds ("Learn from existing
// rows", on with "&Suggest rules" under our host): new rows like those, the
// same categories in the same proportions, numbers, dates and times over
// the same range and shape, the same share of NULLs, children spread over
// their parents as they are now.
//
// Privacy: the values of a column with many distinct values (names,
// e-mail addresses, free text, identifiers) are never copied into new rows.
// Only categories (columns whose few values each repeat), ranges (deciles)
// and shapes (lengths, character classes) are learned; a foreign key's
// values are the parents' keys, which the schema's rule takes anyway.
//
// Pure code over what the host's GetColumnStats reported (src/intf/README.md).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TableSchema.h"
#include "TestField.h"
#include "ZVIntf.h"

namespace zv {

struct TColumnSample {
    std::string Kind;       // number, date, time, timestamp, text, boolean
    std::int64_t Count = 0; // values read, NULLs included
    std::int64_t Nulls = 0;
    std::int64_t Distinct = 0;
    // The most frequent values (all of them when few), most frequent first.
    std::vector<std::pair<std::string, std::int64_t>> Values;
    std::vector<std::string> Deciles; // 11 values, or none
    std::int32_t MinLength = 0, MaxLength = 0;
    std::string Classes, Punctuation;
};

// The combinations of a foreign key of several columns in the sample.
struct TKeyRowsSample {
    std::int64_t Count = 0, Distinct = 0;
    std::vector<std::string> Columns;
    std::vector<std::pair<std::vector<std::string>, std::int64_t>> Rows;
};

struct TTableSample {
    std::int64_t TableRows = 0, RowsRead = 0, Step = 1;
    std::map<std::string, TColumnSample> Columns;
    std::map<std::string, TKeyRowsSample> KeyRows; // by foreign key
};

// A category column: at most this many distinct values, or at most
// LearnedCategoryPercent of its values; and each value occurs twice on
// average, so a column of names or identifiers is never one.
inline constexpr std::int64_t LearnedCategoryLimit = 64;
inline constexpr std::int64_t LearnedCategoryPercent = 5;
// A text column is given a dictionary when at least this share of its most
// frequent values (by count) are the dictionary's entries.
inline constexpr std::int64_t LearnedDictionaryPercent = 80;

// The fewest sampled rows anything is learned from: shares of one or two
// rows say more of chance than of the table.
inline constexpr std::int64_t LearnedMinimumRows = 5;

bool CanLearnFromRows(const THostExtensions* extensions) noexcept;
inline bool HasRowsToLearn(const TTableSample& sample) noexcept {
    return sample.RowsRead >= LearnedMinimumRows;
}
// The sample of Table; nullopt without the host's entry.
std::optional<TTableSample> ReadTableSample(const THostExtensions* extensions, std::int32_t db,
                                            const char* table);
// Unknown lines are skipped, so a newer host may say more. What no sample
// can say is read as the nearest that can be: a count of rows (or a length)
// below 0 as 0 and above LearnedCountLimit as that, a column's NULLs as at
// most its values; a column's values and a key's rows beyond
// LearnedListLimit are left out (the column's values are then not all
// listed), so sums of counts stay far within 64 bits.
inline constexpr std::int64_t LearnedCountLimit = 2147483647;
inline constexpr std::size_t LearnedListLimit = 100000;
TTableSample ParseTableSample(std::string_view text);

// Rewrites the suggested rules of the ticked fields (SuggestRules.h) with
// what the sample says; a sample of fewer than LearnedMinimumRows rows
// changes nothing. Each
// learned rule adds its line to the field's note, with its draws:
//  - a nullable column: its observed NULL share (the NULL draw as before;
//    none when no row was NULL);
//  - a foreign key (not in a key of the table, not taken once, not a
//    self-reference) whose parents the sample lists whole: its parents,
//    each weighing its children now; one draw a record. A single column
//    gets a weighted value list of the parent keys; the columns of a key of
//    several take one parent row together (TLearnedKeyRows, LearnedRange.h);
//  - a nullable foreign key of one column to the table itself, NULL by the
//    schema's rule: the rows already there that have children now, each
//    weighing its children, with the observed NULL share; the NULL draw,
//    then one draw for the row;
//  - a category column (not a key): a weighted value list of its values and
//    their counts, within the values a CHECK list allows; one draw a record;
//  - a number, date or time (not a key): the observed range within the
//    CHECK's and the type's bounds, drawn piecewise over its deciles
//    (LearnedRange.h): one draw for the decile, then the type's own draws;
//    a timestamp whose sampled values all fall at midnight is drawn as a
//    date at midnight, without the draw for the time of day;
//  - a text column (not a key, no list or prefix from the schema) whose
//    most frequent values are mostly entries of a built-in dictionary: that
//    dictionary and its draws; else, for codes (upper-case letters and
//    digits, no blanks), a mask of the classes over the observed lengths,
//    one draw for the length and one per character.
// The schema's rules win: keys, unique indexes, sequences, a foreign key's
// parent, a CHECK's list, prefix or range narrow what is learned, and what
// would leave them is not learned.
// Drops what a field learned before (deciles, parent rows), so that a
// suggestion without learning leaves none of it.
void ForgetLearnedRules(TTestField& Field) noexcept;

void LearnRules(const TTableSchema& Schema, const TTableSample& Sample,
                std::span<TTestField* const> Fields, const std::vector<bool>& Ticked);

} // namespace zv
