// What a worker process that fills one table of a whole-database run tells
// the run over its pipe: one line a fact, "KEY VALUE", the value's
// backslashes and line breaks escaped (\\, \n, \r).
//
//   rows N          records executed so far (at most every 100 ms)
//   seed N          the seed the table's run started from
//   note TEXT       a note of the run (one line each)
//   reason TEXT     why nothing was committed
//   refused         the run was refused before anything was sent
//   rejections N    records drawn again after a constraint rejected them
//   committed N     the run committed N records
//   end             the last line: the outcome is complete
#pragma once

#include "AllTablesRun.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zv {

struct TWorkerReport {
    TTableOutcome Outcome;
    std::uint64_t Rows = 0;
    std::uint64_t Rejections = 0;
    bool Ended = false; // the "end" line came
};

// "rows 120\n".
std::string ProgressLine(std::uint64_t rows);
// The lines of an outcome, "end" last (Outcome.Table is not sent: the run
// knows which table its worker fills).
std::string OutcomeLines(const TTableOutcome& outcome, std::uint64_t rejections);

// Reads one line (without its line break) into report; false for a line
// that is none of the above (the report is left as it was).
bool ReadReportLine(std::string_view line, TWorkerReport& report);

} // namespace zv
