// The one progress line of a whole-database run: tables done of all, the
// tables being filled, rows of the whole run, rows/s and the time left,
// rewritten in place at most every 100 ms. Tables filled side by side are
// under way together, each known by its place in the run.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace zv {

class TRunProgress {
public:
    // tables to fill, rows asked of each; out null: nothing is shown.
    TRunProgress(std::FILE* out, std::size_t tables, std::uint64_t rowsPerTable);

    // A table whose filling starts (its place in the run from 0).
    void StartTable(std::size_t index, const std::string& table);
    // rows executed so far in the table started last.
    void Record(std::uint64_t rows);
    // rows executed so far in the table at index.
    void Record(std::size_t index, std::uint64_t rows);
    // The run of the table started last (or of one never started) ended
    // after rows: the rows it did not make leave the run's total, so the
    // time left counts only what is still to come.
    void EndTable(std::uint64_t rows);
    // The same for the table at index.
    void EndTable(std::size_t index, std::uint64_t rows);
    // The last state shown, and the line ended.
    void Finish();

    // The line as it is shown, for a run of done rows of total in seconds
    // (tests).
    static std::string Line(std::size_t tablesDone, std::size_t tables, const std::string& table,
                            std::uint64_t done, std::uint64_t total, double seconds);

private:
    struct TUnderWay {
        std::size_t Index;
        std::string Table;
        std::uint64_t Rows = 0;
    };
    void Show(bool now);
    void Ended(std::uint64_t rows);

    std::FILE* FOut;
    std::size_t FTables;
    std::uint64_t FRowsPerTable;
    std::uint64_t FTotal;
    std::size_t FDone = 0;      // tables ended
    std::uint64_t FBefore = 0;  // rows of the tables ended
    std::vector<TUnderWay> FUnderWay; // in the order they started
    std::size_t FShownLength = 0;
    bool FStarted = false;
    std::chrono::steady_clock::time_point FStart{}, FShown{};
};

} // namespace zv
