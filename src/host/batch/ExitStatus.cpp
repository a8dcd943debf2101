/*
 * Reduces the outcome of a batch run to the number the process exits with. One RunEndOf judges a
 * single table's result, the other a list of tables; both give a TRunEnd, which ExitStatus turns
 * into 0 to 3. ExitStatusUsage explains these numbers to the user and has to change with them.
 */
#include "ExitStatus.h"

#include "AllTablesRun.h"
#include "BatchRun.h"

#include <algorithm>

namespace zv {

int ExitStatus(TRunEnd end) {
    switch (end) {
    case TRunEnd::Committed:
        return 0;
    case TRunEnd::Failed:
        return 1;
    case TRunEnd::Refused:
        return 2;
    case TRunEnd::Partial:
        return 3;
    }
    // Reached only by a value that is no enumerator; it counts as a failure.
    return 1;
}

TRunEnd RunEndOf(const TBatchResult& result, bool dryRun) {
    if (result.Refused) return TRunEnd::Refused;
    // A message after the run started (an ignored input, a failure after the
    // last record) means the run did not do what was asked.
    const bool done = dryRun ? result.RolledBack : result.Committed;
    return done && result.Messages.empty() ? TRunEnd::Committed : TRunEnd::Failed;
}

TRunEnd RunEndOf(const std::vector<TTableOutcome>& outcomes) {
    // True for an empty list, so a run without outcomes ends as Committed.
    auto all = [&](auto test) { return std::all_of(outcomes.begin(), outcomes.end(), test); };
    if (all([](const TTableOutcome& outcome) { return outcome.Committed; }))
        return TRunEnd::Committed;
    if (all([](const TTableOutcome& outcome) { return outcome.Refused; })) return TRunEnd::Refused;
    // Catches a mix of refused and failed tables.
    if (all([](const TTableOutcome& outcome) { return !outcome.Committed; }))
        return TRunEnd::Failed;
    return TRunEnd::Partial;
}

const char* ExitStatusUsage() {
    return R"(Exit status of batch mode:
  0  everything asked for was committed (a test run: it passed); a
     script was written whole
  1  nothing was committed: the run failed or was stopped, or the database
     engine did not start
  2  refused before anything was sent: a bad option, a rule that cannot
     hold, a file that cannot be read, too few values for the rules
  3  --all-tables, --tables: some tables were committed, others not
)";
}

} // namespace zv
