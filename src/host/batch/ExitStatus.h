// The exit statuses of zvhost, in one place, so that every way a run ends,
// --help and the README say the same thing and a script can tell "all
// committed", "refused", "nothing committed" and "some committed" apart.
#pragma once

#include <string>
#include <vector>

namespace zv {

struct TBatchResult;
struct TTableOutcome;

// How a run ended, from the caller's point of view.
enum class TRunEnd {
    Committed, // everything asked for is committed (or a test run passed)
    Failed,    // nothing was committed: the run failed or was stopped, or the
               // database engine did not start
    Refused,   // refused before anything was sent to a database: a bad
               // option, a rule that cannot hold, a file that cannot be read,
               // too few values, a table that cannot be filled
    Partial,   // several tables: some were committed, others not
};

// The process's exit status for a run's end: 0, 1, 2 and 3 in the order
// above.
int ExitStatus(TRunEnd end);

// The end of a run of one table. A run is refused when the dialog showed a
// message before the run started (no seed was shown).
TRunEnd RunEndOf(const TBatchResult& result, bool dryRun);

// The end of a run of several tables: Committed when every table was,
// Refused when every table was refused, Failed when none was committed,
// else Partial.
TRunEnd RunEndOf(const std::vector<TTableOutcome>& outcomes);

// The lines of --help that list the statuses.
const char* ExitStatusUsage();

} // namespace zv
