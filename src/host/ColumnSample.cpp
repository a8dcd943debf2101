/*
 * Samples a table's rows and reports statistics on its columns as text. ReadColumnSample picks the
 * columns that have a statistics kind, counts the rows, fetches at most limit of them spread over
 * the table, feeds the values to one TColumnStats per column and has ColumnStatsText write the
 * result.
 */
#include "ColumnSample.h"

#include "ColumnStats.h"
#include "SchemaFacts.h"
#include "SqlIdentifier.h"
#include "firebird/FbAttachment.h"
#include "rtl/Win1252.h"

#include <cstdlib>

namespace zv {
namespace {

constexpr std::int32_t OctetsCharSet = 1;
constexpr std::uint16_t CharType = 14;

} // namespace

std::string ReadColumnSample(TFbAttachment& attachment, const TTableFacts& facts,
                             std::size_t limit) {
    // These grow together with list, so index i means the same column in all three and in a sample
    // row.
    std::vector<const TColumnFacts*> read;
    std::vector<TColumnStats> stats;
    std::string list;
    for (const TColumnFacts& column : facts.Columns) {
        if (column.Computed || column.IsArray()) continue;
        const auto kind =
            StatsKindOf(column.Field.FieldType, column.Field.CharSet == OctetsCharSet);
        if (!kind) continue;
        read.push_back(&column);
        stats.emplace_back(Utf8ToWin1252(column.Field.Name), *kind);
        list += (list.empty() ? "" : ", ") + FormatIdentifier(column.Field.Name);
    }
    const std::string table = FormatIdentifier(facts.Name);
    const TRowSet counted = attachment.Query("SELECT COUNT(*) FROM " + table);
    const std::uint64_t rows =
        counted.Rows.empty() || !counted.Rows[0][0]
            ? 0
            : std::strtoull(counted.Rows[0][0]->c_str(), nullptr, 10);
    std::uint64_t step = 1;
    // Without a column the SELECT list would be empty, so the report is made with a sample of 0
    // rows.
    if (read.empty() || rows == 0) return ColumnStatsText(stats, rows, 0, step);
    std::string sql = "SELECT " + list + " FROM " + table;
    if (rows > limit) {
        // Rounded up so that the sample fits the limit: 1000 rows with a limit of 300 give step 4
        // and 250 rows.
        step = (rows + limit - 1) / limit;
        // The engine numbers every row and sends every step-th: a scan of
        // the table, but only the sample crosses to the host.
        sql = "SELECT " + list + " FROM (SELECT " + list +
              ", ROW_NUMBER() OVER () AS ZV$ROW FROM " + table + ") WHERE MOD(ZV$ROW, " +
              std::to_string(step) + ") = 0";
    }
    const TRowSet sample = attachment.Query(sql, {}, limit);
    for (const auto& row : sample.Rows)
        for (std::size_t i = 0; i < read.size(); ++i) {
            const std::optional<std::string>& value = row[i];
            if (!value) {
                stats[i].Add(std::nullopt);
                continue;
            }
            std::string text = *value;
            // CHAR values come padded with blanks. For blanks alone the search gives npos, and
            // npos + 1 is 0, so the whole text goes.
            if (read[i]->Field.FieldType == CharType)
                text.erase(text.find_last_not_of(' ') + 1);
            std::string converted = Utf8ToWin1252(text);
            // Compared before converted is moved away below; a text that does not survive the way
            // to Windows-1252 and back is marked as not sendable.
            const bool sendable = Win1252ToUtf8(converted) == text;
            stats[i].Add(std::move(converted), sendable);
        }
    return ColumnStatsText(stats, rows, sample.Rows.size(), step);
}

} // namespace zv
