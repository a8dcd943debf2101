// Reading a few rows of a long list of a table's distinct rows: a run that
// takes its values from a parent of millions of rows counts them once and
// then reads, now and then, a sample of rows at positions it drew, never
// holding the whole list.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zv {

class TFbAttachment;

// How many rows ReadDistinctRows would read (no limit).
std::uint64_t CountDistinctRows(TFbAttachment& attachment, const std::string& table,
                                const std::vector<std::string>& columns);

// Reads the rows of ReadDistinctRows' list (the same order) at positions
// (from 0, ascending; a position given twice gives its row twice) and hands
// each to onRow in the order of positions. The list is read from its start
// to the last position, one row held at a time; over a restartable unique
// index (SchemaKeyWalk.h) the engine walks the index and hands over only the
// rows at the positions. Raises EHostError when the
// list ends before the last position (the table lost rows since they were
// counted) or the positions are not ascending.
void ReadDistinctRowsAt(TFbAttachment& attachment, const std::string& table,
                        const std::vector<std::string>& columns,
                        const std::vector<std::uint64_t>& positions,
                        const std::function<void(const std::vector<std::string>& row)>& onRow);

} // namespace zv
