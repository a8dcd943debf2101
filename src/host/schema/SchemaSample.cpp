/*
 * Counts the distinct rows of a table and hands over those at given positions. Both functions use
 * the query of DistinctRowsQuery, so a position below the count names a row of the same list while
 * the data stays unchanged. A restartable key goes to WalkRowsAt; otherwise the list is streamed
 * and rows between the positions are skipped.
 */
#include "SchemaSample.h"

#include "HostError.h"
#include "SchemaKeyWalk.h"
#include "SchemaRows.h"
#include "FbAttachment.h"

namespace zv {

std::uint64_t CountDistinctRows(TFbAttachment& attachment, const std::string& table,
                                const std::vector<std::string>& columns) {
    // Over a unique index the rows are distinct already: a count of them
    // takes no sort.
    const bool unique = DescribeKeyWalk(attachment, table, columns).Unique;
    const TRowSet read =
        attachment.Query("SELECT COUNT(*) FROM (" + DistinctRowsQuery(table, columns, unique) + ")");
    if (read.Rows.empty() || read.Rows[0].empty() || !read.Rows[0][0]) return 0;
    return std::stoull(*read.Rows[0][0]);
}

void ReadDistinctRowsAt(TFbAttachment& attachment, const std::string& table,
                        const std::vector<std::string>& columns,
                        const std::vector<std::uint64_t>& positions,
                        const std::function<void(const std::vector<std::string>& row)>& onRow) {
    // Checked before any query runs. Equal neighbours pass, since a position may be repeated.
    for (std::size_t i = 1; i < positions.size(); ++i)
        if (positions[i] < positions[i - 1])
            throw EHostError("The positions of the rows of " + table + " to read are not ascending");
    // The row callback reads positions[next] at once, so it must not start with an empty list.
    if (positions.empty()) return;
    const TKeyWalk walk = DescribeKeyWalk(attachment, table, columns);
    if (walk.Restartable) return WalkRowsAt(attachment, table, columns, positions, onRow);
    std::size_t next = 0;   // the next position to hand over
    std::uint64_t read = 0; // rows of the list read so far
    // One buffer serves every row handed over, so onRow must copy what it wants to keep.
    std::vector<std::string> values;
    attachment.QueryEach(DistinctRowsQuery(table, columns, walk.Unique), {},
                         [&](std::vector<std::optional<std::string>>& row) {
                             if (positions[next] == read) {
                                 values.clear();
                                 for (auto& value : row)
                                     values.push_back(std::move(value).value_or(std::string()));
                                 // Positions 1, 1, 3 skip row 0, hand row 1 over twice, skip row 2
                                 // and finish at row 3.
                                 while (next < positions.size() && positions[next] == read) {
                                     onRow(values);
                                     ++next;
                                 }
                             }
                             ++read;
                             // False asks for no further row once the last position is served;
                             // another call would index past the end of positions.
                             return next < positions.size();
                         });
    // The list ended early: with 3 rows and position 5 still due, the error is given 3 and 5.
    if (next < positions.size()) ThrowRowsLost(table, read, positions[next]);
}

} // namespace zv
