// What a generation run is asked to do beyond its fields, and what it did:
// the record its observers are shown and its starter reads at the end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TableSchema.h"
#include "rtl/AnsiString.h"

namespace zv {

struct TRunSettings {
    std::int32_t Count = 0; // the records asked for
    // Insert the records and roll them back at the end (the host's
    // RollbackTransaction entry), so nothing is kept.
    bool TestRun = false;
    // The SQL script the records are written to instead of being inserted
    // (the host's WriteScript entry); empty: insert.
    AnsiString Script;
    // How many times a record a constraint rejects is drawn again; 0: each
    // record is executed as it comes and a rejection fails the run.
    std::int32_t Tries = 0;
};

enum class TRunOutcome : std::uint8_t {
    None,       // not run: the run failed before its first host call, or never began
    Committed,  // the records are in the database (or the script), all or up to a stop
    RolledBack, // a test run's records went through and were rolled back
    Failed,     // nothing committed; the error went on to the run's starter
};

struct TRunReport {
    TRunSettings Settings;
    std::uint32_t Seed = 0; // the random source's state before the run's first draw
    std::int64_t Done = 0;  // records the host took (a test run: before its rollback)
    TRunOutcome Outcome = TRunOutcome::None;
    // What the rules tell the user before the first record (Windows-1252):
    // a foreign key left NULL because its parent has no rows.
    std::vector<std::string> Notes;
    // The last rejection of the record that ran out of tries.
    std::optional<TInsertRejection> Rejection;
    // A script run on a host that tries the records in the database
    // (CheckScriptRecords): set, empty when every record is tried, else why
    // they are not (Windows-1252). Unset: the host was not asked.
    std::optional<std::string> ScriptUnchecked;
};

} // namespace zv
