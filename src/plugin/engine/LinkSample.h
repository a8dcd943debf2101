// The rows of a parent with more distinct rows than the host hands over at
// once (GetDistinctRows' limit, 1,000,000 for our host): the run never holds
// the parent's list, only a sample of it, drawn anew for every window of
// records, so that the values of a long run range over the whole parent.
//
// A window is SampleWindow records (the last one the records left). When
// the first record of a window draws the link, the sample is drawn: as many
// positions of the parent's sorted list as the window has records, from a
// source of its own seeded with a hash of the run's source's state then (no
// draw taken from the run's source), and the host reads the rows at those
// positions in one pass (GetDistinctRowsAt). The record's own draw is then
// the link's usual one, RandomInt(rows of the sample), or with "Each row
// once" RandomInt(sample rows not taken yet). So a run stays determined by
// its seed, each value is drawn evenly over the whole parent, and memory
// holds one window's rows whatever the parent's size.
//
// Draws of the sample's own source: without "once", one RandomInt(N) a
// position (N the parent's rows). With "once" the positions are rows no
// earlier window took: RandomInt(N) again while the position was taken; when
// no more than twice the sample's rows are still free, the free positions
// are listed in order and the sample takes them by RandomInt(free left),
// each taken one swapped out of the list. Rows of a window its records did
// not take (NULL records, a stopped run) are free again for later windows,
// so "once" stays exact over the whole run.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ZVIntf.h"

namespace zv {

struct TTestField;

class TLinkSample {
public:
    // The records of one window (and the most rows of a sample).
    static constexpr std::uint32_t SampleWindow = 1u << 20;

    // The number of the parent's distinct rows of Columns when it is more
    // than the host's GetDistinctRows hands over; nullopt when the host has
    // no such entries (a host of an older table) or the rows are within its
    // limit. Raises the host's error.
    static std::optional<std::uint64_t> CountBeyondLimit(const THostExtensions* Extensions,
                                                         std::int32_t Db, const std::string& Parent,
                                                         const std::vector<std::string>& Columns);

    // Rows: the parent's distinct rows (at most 2^31 - 1); Records: the
    // run's records; Window: records of a window (tests take a few).
    TLinkSample(const THostExtensions* Extensions, std::int32_t Db, std::string Parent,
                std::vector<std::string> Columns, std::uint32_t Rows, bool Once,
                std::uint32_t Window = SampleWindow);

    // The seed of link L's sample for a window, from the state of the run's
    // source when the window's first record draws the link: a hash of the
    // three (Mix: the finaliser of a 32-bit integer hash), so that the
    // links and windows of a run draw unrelated samples.
    static std::uint32_t Seed(std::uint32_t State, int L, std::int64_t Window) noexcept;

    std::uint32_t Window() const noexcept { return FWindow; }
    // Once: the parent rows among Rows (values in the order of the columns)
    // are taken before the run (the table's own rows hold them); reads the
    // parent's list a window of rows at a time until all are found or the
    // list ends. Returns how many rows of the parent it marked.
    std::uint32_t MarkTaken(const std::set<std::vector<std::string>>& Rows);
    // Draws the next sample of Size rows from a source seeded with Seed and
    // reads its rows: field FieldOf[C] of Fields gets column C of them as its
    // LinkValues (in the order of the parent's list). With Once, Free lists
    // the indexes of the previous sample's rows no record took, which go
    // back to the free rows first. Raises the host's error.
    void Draw(std::uint32_t Seed, std::uint32_t Size, const std::vector<std::uint32_t>& Free,
              std::vector<TTestField>& Fields, const std::vector<int>& FieldOf);

private:
    bool Taken(std::uint32_t Position) const noexcept {
        return (FTaken[Position >> 6] >> (Position & 63)) & 1u;
    }
    void Take(std::uint32_t Position) noexcept {
        FTaken[Position >> 6] |= std::uint64_t(1) << (Position & 63);
    }
    void Free(std::uint32_t Position) noexcept {
        FTaken[Position >> 6] &= ~(std::uint64_t(1) << (Position & 63));
    }
    void DrawOnce(std::uint32_t Size);

    const THostExtensions* FExtensions;
    std::int32_t FDb;
    std::string FParent;
    std::vector<std::string> FColumns;
    std::uint32_t FRows;
    bool FOnce;
    std::uint32_t FWindow;
    std::vector<std::uint32_t> FPositions; // the sample's, ascending
    std::vector<std::uint64_t> FTaken;     // Once: a bit a parent row
    std::uint32_t FTakenCount = 0;
};

} // namespace zv
