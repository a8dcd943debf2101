/*
 * Text values are read from a database into a map keyed by table and column, judged one by one,
 * and summed up per column and over all columns. ReadTextValues builds such a map,
 * MeasureReadability subtracts an earlier map from a later one and passes what remains to
 * IsReadableValue, and PrintReadability prints the counts along with ReadableColumnShare. Only
 * ReadTextValues touches the database; the other steps work on its results and keep no state
 * between calls.
 */
#include "ReadableMeasure.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "FbAttachment.h"

namespace zv {

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Setting bit 0x20 folds an ASCII capital onto its small letter: 'E' (0x45) becomes 'e' (0x65).
bool IsVowel(char c) {
    switch (c | 0x20) {
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u':
    case 'y':
        return true;
    default:
        return false;
    }
}

constexpr std::string_view Punctuation = ".,'-@/:()+&#";

// CHAR and VARCHAR type codes.
constexpr int CharType = 14, VarCharType = 37;

} // namespace

// One pass that stops at the first offending character; an empty text is readable. "rhythm"
// passes, since y ends the first run at 2 and "thm" reaches only 3, while "bcdfgh" reaches 6 and
// fails.
bool IsReadableValue(std::string_view text) {
    int run = 0; // letters in a row without a vowel
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes beyond ASCII are negative, so the comparison with 0x80
        // needs the unsigned value.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            run = 0;
        } else if (IsAsciiLetter(c)) {
            run = IsVowel(c) ? 0 : run + 1;
            if (run >= 6) return false;
        } else if ((c >= '0' && c <= '9') || c == ' ' ||
                   Punctuation.find(c) != std::string_view::npos) {
            run = 0;
        } else {
            return false;
        }
    }
    return true;
}

TTextValues ReadTextValues(TFbAttachment& attachment) {
    TTextValues values;
    for (const std::string& table : attachment.UserTables()) {
        const TRowSet foreign = attachment.Query(
            "SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
            "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
            "WHERE C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'",
            {table});
        // A key over several columns yields one row per column, so each of them is excluded.
        std::vector<std::string> foreignColumns;
        for (const auto& row : foreign.Rows)
            if (row[0]) foreignColumns.push_back(*row[0]);
        for (const TFieldDescription& field : attachment.Fields(table)) {
            if (field.FieldType != CharType && field.FieldType != VarCharType) continue;
            if (field.CharLength < 4 || field.CharSet == 1 /* OCTETS */) continue;
            if (std::count(foreignColumns.begin(), foreignColumns.end(), field.Name)) continue;
            // Names in double quotes: a column may be named in any case.
            auto quote = [](const std::string& name) {
                // An identifier cannot be a query parameter, so it goes into the SQL text with
                // inner quotes doubled: A"B becomes "A""B".
                std::string quoted = "\"";
                for (const char c : name)
                    quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
                return quoted + "\"";
            };
            // CHAR values come padded with blanks to the declared length; only that tail is
            // trimmed, leading blanks stay.
            const std::string sql = "SELECT TRIM(TRAILING FROM " + quote(field.Name) + ") FROM " +
                                    quote(table) + " WHERE " + quote(field.Name) + " IS NOT NULL";
            // The entry is created even when the column has no values; MeasureReadability drops it
            // later.
            std::vector<std::string>& column = values[table + "." + field.Name];
            for (auto& row : attachment.Query(sql).Rows)
                if (row[0]) column.push_back(std::move(*row[0]));
        }
    }
    return values;
}

std::vector<TColumnReadability> MeasureReadability(const TTextValues& after,
                                                   const TTextValues& before) {
    std::vector<TColumnReadability> columns;
    for (const auto& [name, values] : after) {
        // Counts rather than a set, so duplicates cancel one for one: with x twice before and
        // three times after, one x is judged. A column absent from before has all its values
        // judged.
        std::unordered_map<std::string, int> old;
        if (const auto found = before.find(name); found != before.end())
            for (const std::string& value : found->second)
                ++old[value];
        TColumnReadability column;
        const std::size_t dot = name.find('.');
        column.Table = name.substr(0, dot);
        column.Column = name.substr(dot + 1);
        for (const std::string& value : values) {
            if (auto it = old.find(value); it != old.end() && it->second > 0) {
                --it->second;
                continue;
            }
            ++column.Values;
            column.Readable += IsReadableValue(value);
        }
        // Keeping only columns with values also protects the division by Values in
        // PrintReadability.
        if (column.Values > 0) columns.push_back(std::move(column));
    }
    return columns;
}

// Columns weigh the same however many values they hold: 3 readable of 4 give 0.75.
double ReadableColumnShare(const std::vector<TColumnReadability>& columns) {
    if (columns.empty()) return 0;
    const auto readable = std::count_if(columns.begin(), columns.end(),
                                        [](const TColumnReadability& c) { return c.IsReadable(); });
    return double(readable) / double(columns.size());
}

// Expects Values above 0 in every column, as MeasureReadability delivers them.
void PrintReadability(std::ostream& out, const std::vector<TColumnReadability>& columns) {
    char line[256];
    std::size_t readable = 0;
    for (const TColumnReadability& c : columns) {
        readable += c.IsReadable();
        std::snprintf(line, sizeof line, "%-40s %7zu/%-7zu %6.1f %%  %s\n",
                      (c.Table + "." + c.Column).c_str(), c.Readable, c.Values,
                      100.0 * double(c.Readable) / double(c.Values),
                      c.IsReadable() ? "readable" : "NOISE");
        out << line;
    }
    std::snprintf(line, sizeof line, "readable columns: %zu of %zu (%.1f %%)\n", readable,
                  columns.size(), 100.0 * ReadableColumnShare(columns));
    out << line;
}

} // namespace zv
