// The tables of one level of a whole-database run (FillLevels.h) filled side
// by side, each by a worker process on its own connection (TableWorker.h).
#pragma once

#include "AllTablesRun.h"
#include "CommandLine.h"
#include "SessionDatabases.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zv {

class THostSession;
class TRunProgress;

// What every worker of a run is started with.
struct TWorkerSetup {
    THostOptions Options; // the run's options for one table (its Table set for each)
    std::string Plugin;
    std::string Connection;
    unsigned CodePage = 1252;
    TCredentials Login;
    std::size_t Jobs = 1; // workers at once
};

// Raises EHostError when the tables of database db cannot be filled side by
// side: the embedded engine serves a database file to one process only.
void CheckSideBySide(THostSession& session, int db, const THostOptions& options);

// Fills the tables at the places of level (places in outcomes, whose Table
// each names), at most setup.Jobs at once, and returns when every one has
// ended: each outcome as the worker reported it, or why its worker ended
// without a report. Once stopped gives a reason, no table starts (each gets
// StoppedReason) and the workers under way are told to stop with it.
// Returns the records the workers drew again after a constraint rejected
// them.
std::uint64_t FillSideBySide(const TWorkerSetup& setup, const std::vector<std::size_t>& level,
                             std::vector<TTableOutcome>& outcomes, TRunProgress& progress,
                             const std::function<std::string()>& stopped);

} // namespace zv
