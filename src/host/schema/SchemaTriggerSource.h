// Reading the source of a BEFORE INSERT trigger for the columns it fills
// from a generator, the usual way of numbering keys before identity
// columns existed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zv {

struct TGeneratorAssignment {
    std::string Column;    // unquoted names in upper case, quoted ones as written
    std::string Generator; // the same
    // True when the assignment only happens for a NULL column: inside
    // "IF (NEW.X IS NULL ...) THEN", or as "NEW.X = COALESCE(NEW.X, ...)".
    bool OnlyWhenNull = false;
};

// Finds "NEW.X = GEN_ID(G, n)" and "NEW.X = NEXT VALUE FOR G" (":=" too) in
// a trigger's source, in order of appearance; comments and string literals
// are skipped, keywords matched in any case. Any other way of filling a
// column is not reported.
std::vector<TGeneratorAssignment> FindGeneratorAssignments(std::string_view source);

} // namespace zv
