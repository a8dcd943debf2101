// Batch mode: the command line's rules handed to the plug-in as a profile
// through the extension table (GetBatchRun, ZVBatch.h), which applies them
// as its dialog's "Load profile" does and runs the generation without
// showing the dialog; its answer comes back as a record (SetBatchResult).
// The run's progress goes to a terminal.
#pragma once

#include "CommandLine.h"
#include "ZVBatch.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zv {

struct TRowSet;
class THostSession;
class TPluginLibrary;


struct TBatchResult {
    int Database = -1;          // the session's index of the database filled
    std::uint64_t Executed = 0; // records the run inserted before it ended
    bool Committed = false;     // the run's transaction was committed
    std::uint64_t CommittedRecords = 0;
    // A test run (--dry-run) that executed every record and rolled back.
    bool RolledBack = false;
    std::uint64_t RolledBackRecords = 0;
    // The seed the run started from, as the dialog shows it; none when no
    // run started (a rule refused before it, say).
    std::optional<std::uint32_t> Seed;
    // Why the plug-in refused or failed the run, and any box it showed, in
    // UTF-8. A committed run may still have a message (none normally).
    std::vector<std::string> Messages;
    // The plug-in's notes on the rules, in UTF-8: which fields' remembered
    // rules it dropped (--remembered), and which foreign keys the run left
    // NULL because their parent table had no rows.
    std::vector<std::string> Notes;
    // The last rejection of a record that ran out of tries:
    // "KIND<TAB>NAME<TAB>MESSAGE" (KIND check, unique, foreign-key,
    // not-null); empty for none.
    std::string Rejection;
    // The dialog refused the run before it started (a message and no seed):
    // nothing was sent to the database.
    bool Refused = false;
    // A script run: its records the host tried in the database before it
    // wrote them (CheckScriptRecords), and those it wrote untried (a note
    // says why).
    std::uint64_t ScriptChecked = 0;
    std::uint64_t ScriptUnchecked = 0;
    // --preview: the records the run drew, none of them inserted (a run
    // that took them all counts as committed, with nothing in the
    // database); null for any other run.
    std::shared_ptr<TRowSet> Preview;
};

// The note of a script run whose records (records of them) were written
// without a try in the database, and why (UTF-8; may be empty).
std::string UncheckedScriptNote(std::uint64_t records, const std::string& why);

class TBatchRun {
public:
    TBatchRun(THostSession& session, const TPluginLibrary& plugin);

    // Checks the options against the session (the database, the table, the
    // fields and whether each rule fits its field's type), raising EHostError
    // with a clear message when they do not fit; then hands the run to the
    // plug-in (plugin_execute with a pending batch run), which returns when
    // the run has ended. Nothing waits for input.
    TBatchResult Run(const THostOptions& options);

    // Where the progress line goes (count, percentage, rate, elapsed time),
    // rewritten in place at most every 100 ms; null for none.
    std::FILE* Progress = stderr;
    // Runs after every executed record, with the count so far (tests stop a
    // run or a server there).
    std::function<void(std::uint64_t executed)> OnRecord;

    // Stops the run under way as the progress dialog's button would: after
    // the record it is inserting, committing what it inserted.
    static void Interrupt();

private:
    THostSession& FSession;
    const TPluginLibrary& FPlugin;
};

// The database a batch run fills: the title or number wanted, or the first
// available; raises EHostError with the choices when it is not there.
int FindBatchDatabase(THostSession& session, const std::string& wanted);
// "<what> <wanted>." with the names a user may have meant.
std::string NotFoundMessage(const std::string& what, const std::string& wanted,
                            const std::vector<std::string>& names);

// Prints rows as a plain table (blobs and octet strings in hexadecimal).
struct TRowSet;
void PrintRows(std::FILE* out, const TRowSet& rows);

} // namespace zv
