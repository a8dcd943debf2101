// Walking a table's rows in the order of a unique index on the columns read:
// the engine then neither sorts the rows nor, for a sample, hands over the
// rows that were not asked for. A parent of millions of rows costs a walk of
// its index instead of a sort and a fetch of every row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zv {

class TFbAttachment;

struct TKeyWalk {
    // An active ascending unique index has exactly the columns, in their
    // order: rows with no NULL in the columns are distinct already, and the
    // engine reads them in the order of the index, without a sort.
    bool Unique = false;
    // Unique, and the value of every column comes back unchanged from the
    // text it is read as (integers and scaled numbers, dates and times,
    // booleans, texts of a character set other than NONE and OCTETS; no
    // floating-point number): a walk can go on after a row named by its
    // values.
    bool Restartable = false;
};

// What the system tables say of the columns of table (names as they hold
// them); both false for a view, an unknown table or column.
TKeyWalk DescribeKeyWalk(TFbAttachment& attachment, const std::string& table,
                         const std::vector<std::string>& columns);

// A statement carries its positions as the gaps between them, in
// KeyWalkPieces texts of at most KeyWalkPiece bytes each: the longest text
// parameter the client sends is 8191 characters of UTF-8, and five of them
// leave room for the key's values in the engine's message of 64 KiB. A gap
// under 90 takes one byte.
constexpr std::size_t KeyWalkPiece = 8000;
constexpr std::size_t KeyWalkPieces = 5;

// ReadDistinctRowsAt for a restartable key (the same rows in the same order,
// the same errors): each statement walks the index from the last row handed
// over and returns only the rows at the positions it was given. piece: the
// bytes of a text of gaps (tests take a few; a text holds one gap at least).
void WalkRowsAt(TFbAttachment& attachment, const std::string& table,
                const std::vector<std::string>& columns,
                const std::vector<std::uint64_t>& positions,
                const std::function<void(const std::vector<std::string>& row)>& onRow,
                std::size_t piece = KeyWalkPiece);

// The error of a list that ends before a position: the table lost rows since
// they were counted.
[[noreturn]] void ThrowRowsLost(const std::string& table, std::uint64_t rows,
                                std::uint64_t position);

} // namespace zv
