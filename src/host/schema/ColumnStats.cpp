/*
 * Gathers what sampled rows say about single columns and about keys of several columns, and writes
 * it as lines of text. Add takes one value or one key's row at a time and keeps a count per
 * distinct value or combination, so memory grows with the distinct ones rather than with the rows.
 * Write derives frequencies and deciles from those counts, while the text facts are gathered
 * during Add. ColumnStatsText joins the parts: the sample line, then the columns, then the keys.
 * What is not sendable still counts in the totals but gets no value or key-row line.
 */
#include "ColumnStats.h"

#include "ZVLines.h"

#include <algorithm>
#include <cstdlib>

namespace zv {

// No kind means that the caller leaves the column out. octets matters for CHAR and VARCHAR alone,
// whose content is then bytes and not text.
std::optional<TStatsKind> StatsKindOf(std::uint16_t fieldType, bool octets) {
    switch (fieldType) {
    case 7:  // SMALLINT
    case 8:  // INTEGER
    case 16: // BIGINT
    case 10: // FLOAT
    case 27: // DOUBLE PRECISION
        return TStatsKind::Number;
    case 12:
        return TStatsKind::Date;
    case 13:
        return TStatsKind::Time;
    case 35:
        return TStatsKind::Timestamp;
    case 14: // CHAR
    case 37: // VARCHAR
        if (octets) return std::nullopt;
        return TStatsKind::Text;
    case 23:
        return TStatsKind::Boolean;
    case 261: // only NULL or not: the sample reads no blob
        return TStatsKind::Blob;
    default:
        return std::nullopt;
    }
}

const char* StatsKindName(TStatsKind kind) {
    switch (kind) {
    case TStatsKind::Number:
        return "number";
    case TStatsKind::Date:
        return "date";
    case TStatsKind::Time:
        return "time";
    case TStatsKind::Timestamp:
        return "timestamp";
    case TStatsKind::Text:
        return "text";
    case TStatsKind::Boolean:
        return "boolean";
    case TStatsKind::Blob:
        break;
    }
    return "blob";
}

void TColumnStats::Add(const std::optional<std::string>& value, bool sendable) {
    ++FCount;
    if (!value) {
        ++FNulls;
        return;
    }
    TValue& entry = FValues[*value];
    // The length and character facts below depend on the text alone, so a repeated value only
    // raises its count.
    if (entry.Count++ > 0) return;
    entry.Sendable = sendable;
    if (FKind != TStatsKind::Text) return;
    // A CHAR's trailing blanks are the engine's padding, not the value's.
    const std::size_t length = value->size();
    // A size of 1 means this is the first distinct value, which sets the minimum whatever
    // FMinLength held before.
    if (FValues.size() == 1 || length < FMinLength) FMinLength = length;
    FMaxLength = std::max(FMaxLength, length);
    for (const char c : *value) {
        // Unsigned, so that bytes from 128 up compare as large numbers and not as negative ones;
        // they end in FOther, as do control characters and 127.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 'A' && u <= 'Z')
            FUpper = true;
        else if (u >= 'a' && u <= 'z')
            FLower = true;
        else if (u >= '0' && u <= '9')
            FDigit = true;
        else if (u == ' ')
            FBlank = true;
        else if (u > ' ' && u < 127) {
            if (FPunctuation.find(c) == std::string::npos) FPunctuation += c;
        } else
            FOther = true;
    }
}

void TColumnStats::Write(std::string& text) const {
    const std::size_t present = FCount - FNulls;
    // The distinct count includes values that are not sendable, so it can exceed the number of
    // value lines that follow.
    AppendLine(text, {"column", FName, StatsKindName(FKind), std::to_string(FCount),
                      std::to_string(FNulls), std::to_string(FValues.size())});
    if (FKind == TStatsKind::Blob) return;
    // Most frequent first; every value when there are few.
    std::vector<std::pair<const std::string*, std::size_t>> order;
    order.reserve(FValues.size());
    for (const auto& [value, entry] : FValues)
        if (entry.Sendable) order.emplace_back(&value, entry.Count);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    // Up to present / 20 distinct values, each occurs 20 times on average, and the list is worth
    // giving beyond MostFrequentShown, up to MostFrequentLimit. With 10000 present values that
    // bound is 500, unless MostFrequentShown is larger.
    const std::size_t shown = FValues.size() <= std::max(MostFrequentShown, present / 20)
                                  ? std::min(order.size(), MostFrequentLimit)
                                  : std::min(order.size(), MostFrequentShown);
    for (std::size_t i = 0; i < shown; ++i)
        AppendLine(text, {"value", FName, *order[i].first, std::to_string(order[i].second)});

    if (FKind == TStatsKind::Text) {
        std::string classes;
        if (FUpper) classes += 'U';
        if (FLower) classes += 'L';
        if (FDigit) classes += 'D';
        if (FBlank) classes += 'S';
        if (!FPunctuation.empty()) classes += 'P';
        if (FOther) classes += 'X';
        // FPunctuation holds the characters in the order they were met; sorted, the line does not
        // depend on the order of the rows.
        std::string punctuation = FPunctuation;
        std::sort(punctuation.begin(), punctuation.end());
        AppendLine(text, {"text", FName, std::to_string(FMinLength), std::to_string(FMaxLength),
                          classes, punctuation});
        return;
    }
    // With no value present, present - 1 below would wrap around and sorted would be empty.
    if (FKind == TStatsKind::Boolean || present == 0) return;
    // Deciles: the values at ranks i * (n - 1) / 10 of the values in order,
    // rounded down; numbers compare as numbers, dates and times as the
    // engine writes them (fixed-width fields, so as texts).
    std::vector<std::pair<const std::string*, std::size_t>> sorted;
    sorted.reserve(FValues.size());
    for (const auto& [value, entry] : FValues)
        sorted.emplace_back(&value, entry.Count);
    // As texts, "10" would come before "9". Dates and times are not sorted here: they keep the
    // order in which FValues iterates, which has to be text order.
    if (FKind == TStatsKind::Number)
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
            return std::strtold(a.first->c_str(), nullptr) <
                   std::strtold(b.first->c_str(), nullptr);
        });
    std::vector<std::string> fields{"deciles", FName};
    // Walks the counts instead of expanding every value. Three rows of 1 and two of 7 give present
    // = 5 and the ranks 0, 0, 0, 1, 1, 2, 2, 2, 3, 3, 4: eight times 1, then three times 7. Ranks
    // never fall, so at only moves forward, and it stays within sorted because the last rank is
    // present - 1 and the counts add up to present.
    std::size_t at = 0, below = 0; // below: values before sorted[at]
    for (int i = 0; i <= 10; ++i) {
        const std::size_t rank = std::size_t(i) * (present - 1) / 10;
        while (below + sorted[at].second <= rank) {
            below += sorted[at].second;
            ++at;
        }
        fields.push_back(*sorted[at].first);
    }
    AppendLine(text, fields);
}

void TKeyRowStats::Add(const std::vector<const std::optional<std::string>*>& values,
                       bool sendable) {
    std::vector<std::string> row;
    row.reserve(values.size());
    for (const std::optional<std::string>* value : values) {
        // A row with a NULL in any key column refers to no parent row, so it is left out before
        // FCount rises; FCount counts complete combinations only.
        if (!*value) return;
        row.push_back(**value);
    }
    ++FCount;
    auto& entry = FRows[std::move(row)];
    // The first row sets the mark, and any later row that is not sendable clears it for good.
    if (entry.first++ == 0)
        entry.second = sendable;
    else
        entry.second = entry.second && sendable;
}

void TKeyRowStats::Write(std::string& text) const {
    // The number of columns comes before their names, so a reader knows how many follow.
    std::vector<std::string> head{"key-rows", FName, std::to_string(FCount),
                                  std::to_string(FRows.size()), std::to_string(FColumns.size())};
    head.insert(head.end(), FColumns.begin(), FColumns.end());
    AppendLine(text, head);
    // The combinations are listed in full or not at all, unlike a column's values, which are cut
    // to the most frequent. With 10000 complete rows, FCount / 20 allows 500 combinations, within
    // MostFrequentLimit.
    if (FRows.size() > std::min(std::max(MostFrequentShown, FCount / 20), MostFrequentLimit))
        return;
    std::vector<std::pair<const std::vector<std::string>*, std::size_t>> order;
    for (const auto& [row, entry] : FRows)
        if (entry.second) order.emplace_back(&row, entry.first);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [row, count] : order) {
        std::vector<std::string> fields{"key-row", FName, std::to_string(count)};
        fields.insert(fields.end(), row->begin(), row->end());
        AppendLine(text, fields);
    }
}

std::string ColumnStatsText(const std::vector<TColumnStats>& columns, std::uint64_t tableRows,
                            std::uint64_t rowsRead, std::uint64_t step,
                            const std::vector<TKeyRowStats>& keys) {
    std::string text;
    // A step of 1 means that no rows were skipped.
    AppendLine(text, {"sample", std::to_string(tableRows), std::to_string(rowsRead),
                      std::to_string(step)});
    for (const TColumnStats& column : columns)
        column.Write(text);
    for (const TKeyRowStats& key : keys)
        key.Write(text);
    return text;
}

} // namespace zv
