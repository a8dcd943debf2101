// A batch run the host hands the plug-in through the extension table
// (version 4, GetBatchRun and SetBatchResult): the rules as a profile's
// text, what the run options would say, and the record the plug-in gives
// back. Texts are UTF-8. A record's Size comes first, so either side may be
// newer: a reader takes a member only when Size covers it.
#pragma once

#include <cstddef>
#include <cstdint>

// What the host asks for. The plug-in, finding a pending request when
// plugin_execute starts, builds the dialog without showing it, applies the
// request as the dialog's own "Load profile" applies a profile, runs the
// generation and answers with SetBatchResult before it returns.
struct TBatchRequest {
    std::uint32_t Size;    // sizeof as the host built it
    std::int32_t Database; // the host's index of the database
    const char* Table;     // the table's name as the database lists it
    // How the fields start before Profile: 0 the table's first view (and,
    // when the host keeps a rules folder, the rules remembered for it);
    // 1 the rules suggested from the table's schema ("&Suggest rules"),
    // learned from its rows where the host can say what they are like; 2
    // the rules suggested from the schema alone.
    std::int32_t Start;
    // A profile (profile/Profile.h) whose entry for Table is laid over the
    // fields as they start: each of its fields ticked, each of its settings
    // written; the other fields and settings stay as they are. Null or
    // empty: none.
    const char* Profile;
    std::int32_t Count;   // the records asked for
    std::int32_t HasSeed; // 1: Seed is the random source's state before the first draw
    std::uint32_t Seed;
    std::int32_t TestRun; // 1: insert, then roll back
    // Redraws of a record a constraint rejects: -1 as the rules leave them,
    // 0 off, else the number.
    std::int32_t Retries;
    const char* Script; // the SQL script the records go to; empty: insert
    // Set by the host while the run goes on (at a record): the run stops
    // after the record being inserted and commits what it inserted.
    volatile std::int32_t Stop;
};

// How a batch run ended (TBatchAnswer::Outcome).
enum TBatchOutcome : std::int32_t {
    boRefused = 0,    // refused before its first record: nothing was sent to insert
    boCommitted = 1,  // the records (all, or up to a stop) are committed or the script written
    boRolledBack = 2, // a test run's records went through and were rolled back
    boFailed = 3,     // the run failed; nothing was committed
};

// What the plug-in hands back; the texts stay valid during the call only.
struct TBatchAnswer {
    std::uint32_t Size;   // sizeof as the plug-in built it
    std::int32_t Outcome; // a TBatchOutcome
    std::int32_t HasSeed; // 1: Seed is the one the run started from
    std::uint32_t Seed;
    std::int64_t Done; // records the host took (a test run: before its rollback)
    // Why the run was refused or failed; empty when it did what was asked.
    const char* Message;
    // The notes on the rules and the run (rules dropped, a foreign key left
    // NULL), each ended by LF.
    const char* Notes;
    // The last rejection of a record that ran out of tries,
    // "KIND<TAB>NAME<TAB>MESSAGE" as TryExecuteQuery gives it; empty: none.
    const char* Rejection;
    // The rules the run was given (suggested, remembered or the request's
    // profile laid over them) as a profile's text (profile/Profile.h) with
    // the table's entry, as "Save profile..." writes it; empty when the run
    // was refused before the table's rules were set.
    const char* Rules;
};

// Whether a record of Size bytes holds the member that ends at End.
constexpr bool BatchRecordHolds(std::uint32_t size, std::size_t end) noexcept {
    return size >= end;
}
