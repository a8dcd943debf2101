// The plug-in writes statement parameters as named placeholders ":_0",
// ":_1", ...; the client library takes positional "?" markers. This rewrites
// one into the other and records which markers belong to which name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

struct TStatementText {
    // The statement with every placeholder replaced by "?".
    std::string Text;
    // For each placeholder number n, the positions (from 0, in the order of
    // all "?" markers of Text) that ":_n" occupies; empty when the statement
    // does not name n. A name used twice occupies two positions.
    std::vector<std::vector<std::uint16_t>> Positions;
    // The number of "?" markers in Text: the placeholders and any "?" that
    // the statement already held (those take no value and stay null).
    std::size_t MarkerCount = 0;
    // Where each "?" marker stands in Text, in order.
    std::vector<std::size_t> Offsets;
};

// A placeholder is ":_" followed by decimal digits and by no further
// identifier character. String literals ('...', including Q'x...x'), quoted
// identifiers ("...") and comments (-- to the end of the line, /* ... */)
// are copied unchanged. Raises EHostError for a placeholder number or a
// marker count the host cannot hold.
TStatementText RewritePlaceholders(std::string_view sql);

} // namespace zv
