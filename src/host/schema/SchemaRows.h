// Reading what a table already holds, for rules that draw from another
// table's values or continue a column's numbers.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zv {

class TFbAttachment;

// The most distinct rows ReadDistinctRows reads unless told otherwise: a
// run keeps them in memory for its whole length (a million keys of a few
// bytes each take tens of megabytes).
constexpr std::size_t MaxDistinctRows = 1000000;

// Rows as the engine writes their values: numbers and date-times as text,
// texts in UTF-8 (TFbAttachment::Query).
struct TDistinctRows {
    std::vector<std::string> Columns;
    std::vector<std::vector<std::string>> Rows;
};

// The distinct combinations of the columns' values in table, sorted by the
// columns in order so that the same data always gives the same list. Rows
// with a NULL in any of the columns are left out: a NULL is no value to
// draw, and a foreign key with a NULL column refers to nothing. Names are
// as the system tables hold them (case kept) and are quoted when needed.
// Raises EHostError when there are more than limit such rows, naming the
// table, the columns and the limit; EDatabaseError when the engine fails
// (an unknown table or column, a BLOB column).
// The query ReadDistinctRows runs: the rows in their order, one a row.
// unique: an index keeps the rows distinct (TKeyWalk::Unique), so the query
// asks for no DISTINCT and the engine walks the index instead of sorting.
std::string DistinctRowsQuery(const std::string& table, const std::vector<std::string>& columns,
                              bool unique = false);

TDistinctRows ReadDistinctRows(TFbAttachment& attachment, const std::string& table,
                               const std::vector<std::string>& columns,
                               std::size_t limit = MaxDistinctRows);

// The greatest value of the column (meant for numeric columns, where a
// sequence continues from it), as the engine writes it; nullopt when the
// table has no row with a value in it.
std::optional<std::string> ReadColumnMaximum(TFbAttachment& attachment, const std::string& table,
                                             const std::string& column);

} // namespace zv
