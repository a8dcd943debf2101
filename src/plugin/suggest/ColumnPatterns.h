// Realistic values suggested by a column's name: a table of name patterns,
// English first, each naming a dictionary or a mask.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "BuiltinDictionaries.h"

namespace zv {

// One row of the table. A column matches when its name's words contain
// Words (one or more words separated by blanks) one after another, when
// TableWords is empty or the table's name has one of its words, and when its
// length lies in MinLength .. MaxLength (0: no bound; a text BLOB counts as
// unlimited, longer than any bound). A word also matches its plural with an
// S (NOTE matches NOTES).
//
// A name is split into words at '_', '$', '-', blanks, changes from lower to
// upper case (firstName) and between letters and digits (ADDRESS1), and is
// compared in upper case; so FIRST_NAME, FirstName and "first name" are the
// words FIRST NAME, while FIRSTNAME is one word and needs a row of its own.
// Where a row applies, by the other columns of its table: STATE is a region
// beside an address and a status elsewhere.
enum class TPlace : std::uint8_t {
    Any,
    WithAddress,    // the table has a CITY, ADDRESS, STREET or POSTCODE column
    WithoutAddress, // it has none
};

struct TColumnPattern {
    const char* Words;
    const char* TableWords; // "" or words separated by blanks
    std::int32_t MinLength;
    std::int32_t MaxLength;
    std::optional<TDictionaryKind> Dictionary; // the suggestion: a dictionary
    const char* Mask;                          // or, without one, a mask,
    const char* Values;                        // or a few values, '|' between
    TPlace Place;
};

// The rows in the order they are tried; the first match wins, so the more
// particular rows come first. To extend: add a row in its place.
std::span<const TColumnPattern> ColumnPatternTable() noexcept;

// The values of the rows for a state's code (two letters, the United
// States'), for SuggestText to give Brazil's beside Portuguese names.
const char* StateCodes() noexcept;

// The words of a column's or table's name, in upper case.
std::vector<std::string> NameWords(std::string_view name);

// What chose a row: the words of the column's name that matched, as a note
// reads them ("CIDADE (Portuguese for CITY)"), and a table prefix left out.
struct TPatternMatch {
    const TColumnPattern* Pattern = nullptr;
    std::string Words;
    std::string TablePrefix;
    std::string TableSuffix;
};

// The column's name is read in every language of ColumnWords.h (CIDADE,
// NOMBRE, PLZ, ...: the English words of the rows). HasAddress: whether the
// table has a column whose name says CITY, ADDRESS, STREET or POSTCODE
// (TableHasAddress), for the rows of one TPlace.
TPatternMatch MatchColumn(std::string_view table, std::string_view column, std::int32_t fieldType,
                          std::int32_t subType, std::int32_t length, bool hasAddress);
bool TableHasAddress(std::string_view table, const std::vector<std::string>& columns);

// Whether Pattern's values are many enough for a key column, whose run
// needs a new value for every record: dictionaries built of several picks
// (full-name about 48,000 values, url about 32,000, street-address, e-mail
// addresses and phone numbers millions), the word list and longer text, or
// a mask of at least 5 digits. One-list dictionaries (a few hundred cities,
// first names or countries) and company (about 3,000) would run out.
bool GivesManyValues(const TColumnPattern& pattern) noexcept;

// What a string column would be filled with: the first matching row, or null
// when no row matches or the column holds no text (MatchColumn of a table
// without an address). Text columns are CHAR (14),
// VARCHAR (37) and BLOB (261) of sub type 1; Length is the column's length in
// characters (0 for a BLOB).
const TColumnPattern* SuggestValues(std::string_view table, std::string_view column,
                                    std::int32_t fieldType, std::int32_t subType,
                                    std::int32_t length);

// Bounds a number's or a date's name suggests, where the type's whole range
// would give values no one takes for real: a birth date next year, -16128
// visits. A second table, matched like the first (words in a row, plurals
// with S), by the kind of column.
enum class TRangeKind {
    Integer, // SMALLINT, INTEGER, BIGINT without a scale
    Date,    // DATE and TIMESTAMP
};

struct TRangePattern {
    const char* Words;
    TRangeKind Kind;
    // Both bounds are values the column may take; a date is written as
    // YYYYMMDD. Fixed dates, so that a run is the same on any day.
    std::int32_t Min;
    std::int32_t Max;
};

std::span<const TRangePattern> RangePatternTable() noexcept;

// The first row of Kind whose words the column's name contains (read in
// every language, as MatchColumn reads it), or null.
const TRangePattern* SuggestRange(std::string_view column, TRangeKind kind);
// The same with the words that chose it.
const TRangePattern* SuggestRange(std::string_view table, std::string_view column,
                                  TRangeKind kind, std::string& words);

} // namespace zv
