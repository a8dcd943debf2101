// Batch mode over a whole database: every table (or those named) filled in
// foreign-key order, parents first, each in a run of its own with the rules
// suggested from its schema.
#pragma once

#include "CommandLine.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zv {

class THostSession;
class TPluginLibrary;
struct TCredentials;

struct TTableOutcome {
    std::string Table;
    bool Committed = false;
    std::uint64_t Records = 0;         // committed
    std::string Reason;                // why nothing was committed; empty when committed
    std::optional<std::uint32_t> Seed; // the seed the table's run started from
    std::vector<std::string> Notes;    // the run's notes (a foreign key left NULL)
    // Refused before anything was sent: skipped, or its rules refused.
    bool Refused = false;
};

// The reason of a table a stopped run did not start.
extern const char* const StoppedReason;

// Fills one table of a whole-database run (one: the run's options for that
// table) into outcome (its Table set already); onRecord after every record.
void FillTable(THostSession& session, const TPluginLibrary& plugin, const THostOptions& one,
               TTableOutcome& outcome, const std::function<void(std::uint64_t)>& onRecord);

// "1 record", "5 records".
std::string CountOfRecords(std::uint64_t records);

class TAllTablesRun {
public:
    TAllTablesRun(THostSession& session, const TPluginLibrary& plugin);

    // Fills the tables of options.Database (all, or options.Tables) with
    // options.Count records each, parents before children; a table that
    // cannot be filled from empty tables (a cycle of NOT NULL foreign keys,
    // a NOT NULL self-reference, a parent that cannot be filled, a global
    // temporary table) is skipped with its reason. A table whose run fails
    // is reported and the next one still runs. Raises EHostError for a
    // database or a named table that is not there.
    std::vector<TTableOutcome> Run(const THostOptions& options);

    // The run's one progress line (TRunProgress): tables done of all, rows,
    // rows/s, time left and the table under way.
    std::FILE* Progress = stderr;
    std::function<void(std::uint64_t executed)> OnRecord;
    // Asked after each table: a reason (not empty) stops the tables still
    // to come, and, side by side, ends the tables under way at their next
    // record with it, as OnRecord raising it would one after the other.
    std::function<std::string()> Stopped;
    // The login to database db on its server, for the worker processes of
    // a run with --jobs (it goes to each over its pipe, nowhere else).
    std::function<TCredentials(int db)> Login;

private:
    THostSession& FSession;
    const TPluginLibrary& FPlugin;
};

// One line a table: its records (with the run's notes), or "not filled:
// <reason>".
void PrintOutcomes(std::FILE* out, const std::vector<TTableOutcome>& outcomes);

// The seed each table's run started from: "seed N for TABLE" a table, or
// one line "seed N for every table" when every table's run started from
// the same one (as with --seed). Tables whose run never started have none.
void PrintSeeds(std::FILE* out, const std::vector<TTableOutcome>& outcomes);

} // namespace zv
