// What a sample of a table's rows says about each column, for rules that
// make new rows like the ones already there: counts, NULLs, the most
// frequent values, deciles of numbers, dates and times, the lengths and
// character classes of texts. Pure code: the values come in as the engine
// writes them, the answer goes out in the text form of ZVLines.h
// (src/intf/README.md, GetColumnStats).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zv {

enum class TStatsKind { Number, Date, Time, Timestamp, Text, Boolean, Blob };

// The kind of a column of the engine's type code; nullopt for the types a
// sample says nothing useful of (blobs, arrays, octets).
std::optional<TStatsKind> StatsKindOf(std::uint16_t fieldType, bool octets);
const char* StatsKindName(TStatsKind kind);

// The most values of one column that the answer lists when the column has
// more distinct values than that and than a twentieth of its values.
inline constexpr std::size_t MostFrequentShown = 64;
// The most values listed in any case.
inline constexpr std::size_t MostFrequentLimit = 5000;

class TColumnStats {
public:
    // name and values in the plug-in's 8-bit text (its code page).
    TColumnStats(std::string name, TStatsKind kind) : FName(std::move(name)), FKind(kind) {}

    // One row's value: null for NULL; sendable false when the value's
    // characters do not all have an 8-bit form (it is counted, never listed).
    void Add(const std::optional<std::string>& value, bool sendable = true);

    // The column's lines: "column", then "value" lines (most frequent first,
    // ties in byte order), "deciles" for numbers, dates and times, "text"
    // for texts.
    void Write(std::string& text) const;

private:
    struct TValue {
        std::size_t Count = 0;
        bool Sendable = true;
    };
    std::string FName;
    TStatsKind FKind;
    std::size_t FCount = 0;
    std::size_t FNulls = 0;
    std::map<std::string, TValue> FValues;
    // Texts: shortest and longest value, the classes and the punctuation seen.
    std::size_t FMinLength = 0;
    std::size_t FMaxLength = 0;
    bool FUpper = false, FLower = false, FDigit = false, FBlank = false, FOther = false;
    std::string FPunctuation;
};

// The combinations of a foreign key's columns (several of them) in the
// rows sampled: how many children each parent has.
class TKeyRowStats {
public:
    TKeyRowStats(std::string name, std::vector<std::string> columns)
        : FName(std::move(name)), FColumns(std::move(columns)) {}
    // One row's values of the key's columns; a row with a NULL in any of
    // them refers to no parent and is not counted.
    void Add(const std::vector<const std::optional<std::string>*>& values, bool sendable);
    // "key-rows" (name, rows counted, distinct combinations, n, the n
    // columns), then "key-row" lines (name, count, the n values), every
    // combination when few (as for values), most frequent first.
    void Write(std::string& text) const;

private:
    std::string FName;
    std::vector<std::string> FColumns;
    std::size_t FCount = 0;
    std::map<std::vector<std::string>, std::pair<std::size_t, bool>> FRows;
};

// Every column's lines after one "sample" line: rows of the table, rows
// read, and the step between the rows read (1: every row); then the
// foreign keys' combinations.
std::string ColumnStatsText(const std::vector<TColumnStats>& columns, std::uint64_t tableRows,
                            std::uint64_t rowsRead, std::uint64_t step,
                            const std::vector<TKeyRowStats>& keys = {});

} // namespace zv
