// Checks of a batch run of one table against the database, made before the
// dialog is played, for what the run could not do or would only report in
// the engine's own words.
#pragma once

#include "CommandLine.h"

namespace zv {

class THostSession;

// Raises EHostError when options.Table is a global temporary table (its
// rows would be gone when zvhost ends) and the run is no test run.
void RefuseTemporaryTable(THostSession& session, const THostOptions& options);

// Raises EHostError naming the option and the field when a --from-table
// names a table or a column the database does not have.
void CheckLinkedTables(THostSession& session, const THostOptions& options);

} // namespace zv
