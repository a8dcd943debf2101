// Reading a bounded sample of a table's rows and what it says about each
// column (ColumnStats.h), for the plug-in's rules learned from the rows a
// table already holds.
#pragma once

#include <cstddef>
#include <string>

namespace zv {

class TFbAttachment;
struct TTableFacts;

// The most rows a sample reads: enough for deciles and frequencies of a
// few thousand categories, little enough to read in a second.
inline constexpr std::size_t MaxSampleRows = 100000;

// The stats text of the table's columns (those of a kind StatsKindOf
// knows; computed columns and arrays left out). A table of at most limit
// rows is read whole; a larger one every k-th row, k = ceil(rows / limit),
// counted over the whole table as the engine reads it (an EXECUTE BLOCK),
// so the sample spreads over all of it and not over its first pages. Values are read in
// the plug-in's 8-bit text; a CHAR's padding is dropped. Raises
// EDatabaseError when the engine fails.
std::string ReadColumnSample(TFbAttachment& attachment, const TTableFacts& facts,
                             std::size_t limit = MaxSampleRows);

} // namespace zv
