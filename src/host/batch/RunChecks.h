// Checks of a batch run of one table against the database, made before the
// dialog is played, for what the run could not do or would only report in
// the engine's own words.
#pragma once

#include "CommandLine.h"

namespace zv {

class THostSession;
struct TFieldDescription;

// Raises EHostError when options.Table is a global temporary table (its
// rows would be gone when zvhost ends) and the run is no test run.
void RefuseTemporaryTable(THostSession& session, const THostOptions& options);

// Raises EHostError naming the option and the field when a --from-table
// names a table or a column the database does not have.
void CheckLinkedTables(THostSession& session, const THostOptions& options);

// Raises EHostError when the field's rules cannot hold on its column
// (profile/RuleCheck.h): reversed bounds, more decimals than digits, more
// digits than a value or the column holds, a mask beyond Windows-1252. A
// profile's rules are named by their origin ("file:line: ").
void CheckRulesHold(const TFieldRules& rules, const TFieldDescription& field);

} // namespace zv
