/*
 * Builds the query for the distinct rows of some columns and runs it under a limit, and reads the
 * maximum of a column. DescribeKeyWalk decides whether the query can do without DISTINCT and
 * whether the rows are counted before they are read. The texts of the result are then moved into
 * the list handed back.
 */
#include "SchemaRows.h"

#include "HostError.h"
#include "SqlIdentifier.h"
#include "FbAttachment.h"
#include "SchemaKeyWalk.h"

#include <cstdint>
#include <limits>

namespace zv {
namespace {

// The suffix follows each name and the separator stands between them: A and B with " AND " and "
// IS NOT NULL" give a condition on both columns, joined by one AND.
std::string ColumnList(const std::vector<std::string>& columns, const char* separator,
                       const char* suffix) {
    std::string list;
    for (const std::string& column : columns) {
        if (!list.empty()) list += separator;
        list += FormatIdentifier(column) + suffix;
    }
    return list;
}

} // namespace

// The same list serves SELECT and ORDER BY, so the rows are sorted by the columns in the order
// given. Dropping DISTINCT relies on the NOT NULL conditions too, as a unique index may admit
// repeated NULLs.
std::string DistinctRowsQuery(const std::string& table, const std::vector<std::string>& columns,
                              bool unique) {
    if (columns.empty()) throw EHostError("No column of " + table + " was named to read");
    const std::string list = ColumnList(columns, ", ", "");
    return std::string(unique ? "SELECT " : "SELECT DISTINCT ") + list + " FROM " +
           FormatIdentifier(table) + " WHERE " + ColumnList(columns, " AND ", " IS NOT NULL") +
           " ORDER BY " + list;
}

TDistinctRows ReadDistinctRows(TFbAttachment& attachment, const std::string& table,
                               const std::vector<std::string>& columns, std::size_t limit) {
    // Tested here as well, so that the error comes before the system tables are asked.
    if (columns.empty()) throw EHostError("No column of " + table + " was named to read");
    const bool unique = DescribeKeyWalk(attachment, table, columns).Unique;
    const std::string sql = DistinctRowsQuery(table, columns, unique);
    // One row beyond the limit tells that there are more. Over a unique
    // index the engine counts them first, so a table beyond the limit is
    // refused without a row crossing to the host.
    const bool limited = limit < std::size_t(std::numeric_limits<std::int64_t>::max());
    // A limit from the largest 64-bit signed value up counts as none, which keeps the addition
    // from overflowing.
    const std::size_t readLimit = limited ? limit + 1 : limit;
    const auto beyond = [&](std::size_t rows) { return limited && rows > limit; };
    std::size_t counted = 0;
    // Without a unique index the count would need a sort of its own, so it is left out and counted
    // stays 0. FIRST stops the count early: with a limit of 2 it ends at 3, which is enough to
    // refuse the table.
    if (unique && limited) {
        const TRowSet count = attachment.Query(
            "SELECT COUNT(*) FROM (SELECT FIRST " + std::to_string(readLimit) + " 1 AS X FROM " +
            FormatIdentifier(table) + " WHERE " + ColumnList(columns, " AND ", " IS NOT NULL") +
            ")");
        if (!count.Rows.empty() && count.Rows[0][0]) counted = std::stoull(*count.Rows[0][0]);
    }
    TRowSet read;
    if (!beyond(counted)) read = attachment.Query(sql, {}, readLimit);
    // The size of the read is tested too: it is the only check for rows that were not counted.
    if (beyond(counted) || beyond(read.Rows.size())) {
        std::string names;
        for (const std::string& column : columns)
            names += (names.empty() ? "" : ", ") + column;
        throw EHostError("The table " + table + " holds more than " + std::to_string(limit) +
                         " distinct values of " + names + "; a run reads at most " +
                         std::to_string(limit));
    }
    TDistinctRows rows;
    rows.Columns = columns;
    rows.Rows.reserve(read.Rows.size());
    // Moving the texts avoids a second copy of a long list. The query left out the NULLs, so the
    // fallback to an empty text is not expected to be used.
    for (auto& row : read.Rows) {
        std::vector<std::string>& values = rows.Rows.emplace_back();
        values.reserve(row.size());
        for (auto& value : row)
            values.push_back(std::move(value).value_or(std::string()));
    }
    return rows;
}

std::optional<std::string> ReadColumnMaximum(TFbAttachment& attachment, const std::string& table,
                                             const std::string& column) {
    const TRowSet read = attachment.Query("SELECT MAX(" + FormatIdentifier(column) + ") FROM " +
                                          FormatIdentifier(table));
    // MAX over no values still gives one row, holding a NULL, which the last line passes on as
    // nullopt.
    if (read.Rows.empty() || read.Rows[0].empty()) return std::nullopt;
    return read.Rows[0][0];
}

} // namespace zv
