// Which column each "?" marker of an INSERT fills, read from the
// statement's own column list. Used to name the column of a value the host
// refuses; the engine does not name input parameters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zv {

struct TInsertTargets {
    std::string Table;                // as the engine stores it: unquoted names in upper case
    std::vector<std::string> Columns; // per marker, in order; empty when unknown
};

// For "INSERT INTO table (c1, ..., cn) VALUES (v1, ..., vn)" where values
// are lone "?" markers or other expressions without markers: the column of
// each marker. Anything else gives an empty result. Comments are skipped.
TInsertTargets InsertTargets(std::string_view sql);

} // namespace zv
