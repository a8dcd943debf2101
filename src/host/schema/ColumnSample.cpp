/*
 * Picks the columns of a table that have a stats kind and its foreign keys of several columns,
 * counts the rows, then reads either all rows or every step-th one with a single query. Each value
 * is converted to the plug-in's 8-bit text and added to the stats of its column; then the row's
 * values go together to each key. ColumnStatsText turns the result into text. read, stats and the
 * select list share one index, as do keys and keyColumns, so each group must grow together.
 */
#include "ColumnSample.h"

#include "ColumnStats.h"
#include "SchemaFacts.h"
#include "SqlIdentifier.h"
#include "FbAttachment.h"
#include "rtl/CodePage.h"

#include <cstdlib>

namespace zv {
namespace {

constexpr std::int32_t OctetsCharSet = 1;
constexpr std::uint16_t CharType = 14;

} // namespace

std::string ReadColumnSample(TFbAttachment& attachment, const TTableFacts& facts,
                             std::size_t limit) {
    std::vector<const TColumnFacts*> read;
    std::vector<TColumnStats> stats;
    std::string items; // what is read of each column (a blob: NULL or 1)
    for (const TColumnFacts& column : facts.Columns) {
        if (column.Computed || column.Array) continue;
        const auto kind =
            StatsKindOf(column.Type.FieldType, column.Type.CharSet == OctetsCharSet);
        if (!kind) continue;
        read.push_back(&column);
        stats.emplace_back(Utf8ToAnsi(column.Name), *kind);
        const std::string name = FormatIdentifier(column.Name);
        items +=
            (items.empty() ? "" : ", ") +
            (*kind == TStatsKind::Blob ? "IIF(" + name + " IS NULL, NULL, 1) AS " + name : name);
    }
    // The combinations of each foreign key of several columns.
    std::vector<TKeyRowStats> keys;
    std::vector<std::vector<std::size_t>> keyColumns;
    for (const TForeignKeyFacts& key : facts.ForeignKeys) {
        if (key.Columns.size() < 2) continue;
        std::vector<std::size_t> at;
        std::vector<std::string> names;
        for (const std::string& column : key.Columns) {
            std::size_t i = 0;
            while (i < read.size() && read[i]->Name != column)
                ++i;
            // A key column missing from read (computed, an array or of a type without stats)
            // leaves at shorter than the key, and the whole key is then skipped.
            if (i == read.size()) break;
            at.push_back(i);
            names.push_back(Utf8ToAnsi(column));
        }
        if (at.size() != key.Columns.size()) continue;
        keys.emplace_back(Utf8ToAnsi(key.Name), std::move(names));
        keyColumns.push_back(std::move(at));
    }
    const std::string table = FormatIdentifier(facts.Table);
    const TRowSet counted = attachment.Query("SELECT COUNT(*) FROM " + table);
    const std::uint64_t rows = counted.Rows.empty() || !counted.Rows[0][0]
                                   ? 0
                                   : std::strtoull(counted.Rows[0][0]->c_str(), nullptr, 10);
    std::uint64_t step = 1;
    // Without a column the SELECT would have an empty list. The text still tells the row count,
    // with 0 rows read and step 1.
    if (read.empty() || rows == 0) return ColumnStatsText(stats, rows, 0, step, keys);
    std::string sql = "SELECT " + items + " FROM " + table;
    if (rows > limit) {
        // Rounded up so that at most limit of the counted rows are sent: 250000 rows with a limit
        // of 100000 give 349999 / 100000 = 3, and every third row makes 83333. limit must be above
        // zero here.
        step = (rows + limit - 1) / limit;
        // A block counts the rows as it reads them and sends every step-th:
        // one pass over the table with nothing held (a window function
        // would sort all of it first, five times as long at a million).
        std::string outputs, targets, reads;
        for (const TColumnFacts* column : read) {
            const std::string name = FormatIdentifier(column->Name);
            const bool blob = column->Type.FieldType == 261;
            outputs += (outputs.empty() ? "" : ", ") + name + " " +
                       (blob ? std::string("INTEGER") : "TYPE OF COLUMN " + table + "." + name);
            targets += (targets.empty() ? "" : ", ") + name;
            reads +=
                (reads.empty() ? "" : ", ") + (blob ? "IIF(" + name + " IS NULL, NULL, 1)" : name);
        }
        // The outputs are also the INTO targets, in the order of read, so row[i] below belongs to
        // read[i] in either form of the query. Rows step, 2 * step and so on are sent; a shorter
        // remainder at the end sends nothing.
        sql = "EXECUTE BLOCK RETURNS (" + outputs + ") AS DECLARE ZV$ROW BIGINT = 0; BEGIN " +
              "FOR SELECT " + reads + " FROM " + table + " INTO " + targets +
              " DO BEGIN ZV$ROW = ZV$ROW + 1; IF (MOD(ZV$ROW, " + std::to_string(step) +
              ") = 0) THEN SUSPEND; END END";
    }
    const TRowSet sample = attachment.Query(sql, {}, limit);
    // The current row's converted values, kept because a key needs several columns of one row at
    // once. They are reset for each row, or a NULL would leave the previous row's value to the
    // keys.
    std::vector<std::optional<std::string>> values(read.size());
    std::vector<bool> sendable(read.size());
    for (const auto& row : sample.Rows) {
        for (std::size_t i = 0; i < read.size(); ++i) {
            values[i].reset();
            sendable[i] = true;
            if (!row[i]) {
                stats[i].Add(std::nullopt);
                continue;
            }
            std::string text = *row[i];
            // A CHAR of blanks alone becomes the empty text, as npos + 1 is 0. A VARCHAR keeps its
            // trailing blanks, which are part of the value.
            if (read[i]->Type.FieldType == CharType) text.erase(text.find_last_not_of(' ') + 1);
            std::string converted = Utf8ToAnsi(text);
            // A character the code page lacks does not survive the way there and back; such a
            // value is counted but marked as not sendable.
            sendable[i] = AnsiToUtf8(converted) == text;
            // Copied before the next line moves converted away.
            values[i] = converted;
            stats[i].Add(std::move(converted), sendable[i]);
        }
        for (std::size_t k = 0; k < keys.size(); ++k) {
            std::vector<const std::optional<std::string>*> keyValues;
            bool keySendable = true;
            for (const std::size_t i : keyColumns[k]) {
                keyValues.push_back(&values[i]);
                // One value that cannot be sent makes the whole combination unsendable.
                keySendable = keySendable && sendable[i];
            }
            keys[k].Add(keyValues, keySendable);
        }
    }
    return ColumnStatsText(stats, rows, sample.Rows.size(), step, keys);
}

} // namespace zv
