#include "SchemaRows.h"

#include "HostError.h"
#include "SqlIdentifier.h"
#include "FbAttachment.h"

#include <limits>

namespace zv {
namespace {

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

std::string DistinctRowsQuery(const std::string& table, const std::vector<std::string>& columns) {
    if (columns.empty()) throw EHostError("No column of " + table + " was named to read");
    const std::string list = ColumnList(columns, ", ", "");
    return "SELECT DISTINCT " + list + " FROM " + FormatIdentifier(table) + " WHERE " +
           ColumnList(columns, " AND ", " IS NOT NULL") + " ORDER BY " + list;
}

TDistinctRows ReadDistinctRows(TFbAttachment& attachment, const std::string& table,
                               const std::vector<std::string>& columns, std::size_t limit) {
    const std::string sql = DistinctRowsQuery(table, columns);
    // One row beyond the limit tells that there are more.
    const std::size_t readLimit =
        limit < std::numeric_limits<std::size_t>::max() ? limit + 1 : limit;
    TRowSet read = attachment.Query(sql, {}, readLimit);
    if (read.Rows.size() > limit) {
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
    if (read.Rows.empty() || read.Rows[0].empty()) return std::nullopt;
    return read.Rows[0][0];
}

} // namespace zv
