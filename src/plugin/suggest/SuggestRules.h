// "&Suggest rules": field rules read from a table's schema, so that a table
// with keys, foreign keys, CHECK constraints and NULLs can be filled without
// hand-written rules.
//
// Pure code: no toolkit, no host. It reads the schema the host reported and
// rewrites the records the dialog made for the table's fields.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "TableSchema.h"
#include "TestField.h"

namespace zv {

struct TTableSample;

// The form the notes write dates in; under a host with extensions the date
// pickers show it too, so a note and its control read alike.
inline constexpr const char* NoteDateFormat = "yyyy-mm-dd";

// The share of NULL records a nullable field is given.
inline constexpr std::int32_t SuggestedNullPercent = 10;
// How many times a run with suggested rules draws a rejected record again,
// in the dialog (its box, set by "&Suggest rules") as in batch mode.
inline constexpr std::int32_t SuggestedRetries = 1000;

struct TSuggestedRules {
    // Per field, in the order given: whether an insert should set it.
    std::vector<bool> Ticked;
    // Redraw a record the database rejects: suggested rules cannot honour
    // every constraint (a CHECK comparing two columns, a composite key made
    // of foreign keys), so they count on it.
    bool RetryRejected = true;
    // What the user must know before a run, one line a field (Windows-1252):
    // a nullable field with a CHECK of its own left to the retry, whose
    // refused values are drawn again while a NULL always passes, so that
    // most or all of its records may hold NULL.
    std::vector<std::string> Warnings;
};

// Sets the rules of each field of Fields (records made by CreateTestField
// for the columns of Schema.Table, in any order) from the schema, writes
// which constraint gave which rule into its SuggestNote, and says which
// fields to tick. A field the schema does not list is left as it is and not
// ticked.
//
// Left out (not ticked): computed columns, identity columns, columns a
// BEFORE INSERT trigger fills, ARRAY columns. For the others, in this order
// of precedence:
//  - a column of a foreign key takes its values from the parent column
//    (gtFromTable; LinkKey the key's name when it has several columns, so a
//    record takes all of them from one parent row; LinkOnce when a key of
//    the table lies within the foreign key's columns). The first foreign key
//    by name wins. A nullable self-reference stays NULL (the parent rows are
//    the ones being made).
//  - a one-column key on an integer column becomes a sequence from the
//    column's maximum + 1 (from the CHECK's lower bound on an empty table);
//    other key columns not taken by a foreign key are made unique, or, when
//    a composite key has exactly one such column and it is an integer, a
//    sequence on it. A key made only of foreign-key columns is left to the
//    retry of rejected records.
//  - nullable columns: a NULL share of SuggestedNullPercent.
//  - NUMERIC/DECIMAL: digits and decimals from precision and scale; FLOAT
//    and DOUBLE PRECISION: varied values, not the fixed one; BIGINT: the
//    32-bit range; BOOLEAN: random true/false.
//  - strings: lengths up to the column's; dates from 1980-01-01 to
//    2029-12-31, with times of day for TIMESTAMP (fixed bounds, so a run is
//    the same on any day).
//  - an integer or date column in no key whose name suggests bounds
//    (SuggestRange: BORN, JOINED, AGE, VISITS, PRICE, ...) takes them
//    instead of the type's range; the values take the same one draw each.
//  - every CHECK of the column's domain and of the table that reads as a
//    range, comparison, IN list or OR of equalities (ReadCheck): a range
//    narrows the bounds (those the name suggested, or the type's when it
//    leaves none of the name's), a list becomes the value list. A CHECK that does
//    not read, or reads as excluded values, is named in the note as left to
//    the retry.
//  - a text column whose CHECK is exactly "X STARTING WITH 'p'" takes a
//    mask of the prefix then letters and digits; one whose CHECK is exactly
//    "X SIMILAR TO 'pattern'" or "X LIKE 'pattern'" of a simple pattern
//    (SimilarToMask, LikeMask) takes the pattern as a mask, so every value
//    matches.
//  - a text column still drawing random characters (no foreign key, CHECK
//    list, STARTING WITH prefix, SIMILAR TO or LIKE pattern decided it) takes what SuggestText gives
//    (SuggestText.h): the dictionary, mask or few values its name suggests
//    in any language of ColumnWords.h, else readable text sized to its
//    length; in a key, key-code (numbered, unique by construction) where the
//    suggestion has too few values (GivesManyValues) or the name says
//    nothing. A CHECK's string bounds keep their random characters (but for
//    codes within them); a CHECK left to the retry still applies. The draws
//    are the dictionary's, mask's or list's.
//
// With Sample (what the table's rows say), the rules are then learned from
// the rows as LearnRules (LearnedRules.h) says; without one, the schema's
// rules alone.
// Parents: the schemas of the tables its foreign keys refer to, where the
// caller read them (dates after a parent row's, SuggestRowRules.h).
TSuggestedRules SuggestRules(const TTableSchema& Schema, std::span<TTestField* const> Fields,
                             const TTableSample* Sample = nullptr,
                             std::span<const TTableSchema> Parents = {});

// The mask (ValueMask.h) whose every value a SIMILAR TO pattern matches, for
// a simple pattern: characters that stand for themselves, "_" (a letter or
// digit), classes of characters and ranges ("[A-Z0-9]", no negation), each
// with an optional "{n}" or "{m,n}"; at most MaxLength characters. None for
// anything else (alternatives, groups, "%", "*", "+", "?", an escape).
std::optional<std::string> SimilarToMask(std::string_view Pattern, std::int32_t MaxLength);
// The same for a LIKE pattern: characters that stand for themselves, "_"
// (a letter or digit) and at most one "%", at its end, which becomes a code
// of letters and digits that fills the column (as a STARTING WITH prefix's
// rest does). None for anything else.
std::optional<std::string> LikeMask(std::string_view Pattern, std::int32_t MaxLength);

} // namespace zv
