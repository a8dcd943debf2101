// A script that states a run's records as SQL instead of inserting them: one
// INSERT with literals per record (SqlLiteral.h), which isql-fb runs as it
// stands in the database the run was written from or in a copy of it.
#pragma once

#include "StatementText.h"
#include "FbParams.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace zv {

// Where a transaction's records go instead of the database.
struct TScriptOptions {
    std::string File; // UTF-8 path; empty: insert as usual
    // A COMMIT after every so many records (0: only at the end).
    std::uint64_t CommitEvery = 0;
    // The records the run was asked for (0: not known); a script that ends
    // with fewer says that its run was interrupted.
    std::uint64_t Records = 0;
    // Append to the script an earlier run of the same series wrote (the
    // tables of --all-tables): its end line goes, the head is not repeated.
    bool Continue = false;
};

class TScriptWriter {
public:
    // Creates the file and writes the head: what the script is, the
    // database it was written from, how to run it, the dialect, the
    // character set of its text and SET BAIL ON (a statement that fails
    // stops the replay, which then commits nothing after the last COMMIT).
    // The script is written under a temporary name next to the file and
    // takes the file's name (replacing one of that name) only when it is
    // closed, complete or with its ROLLBACK: isql commits what it has read
    // when its input ends, so a script cut short (the disk full, the
    // program killed) must never stand under the name. Raises EHostError
    // naming the file when it cannot be created.
    TScriptWriter(const TScriptOptions& options, const std::string& database);
    // A script still open is closed as incomplete.
    ~TScriptWriter();
    TScriptWriter(const TScriptWriter&) = delete;
    TScriptWriter& operator=(const TScriptWriter&) = delete;

    // One record: the statement's text with each "?" marker replaced by the
    // literal of its parameter in params, then a COMMIT when CommitEvery
    // records have passed since the last. Raises EHostError when the script
    // is closed or cannot be written.
    void WriteRecord(const TStatementText& statement, const TFbParams& params);
    // Closes the script complete: a COMMIT, the number of records (and, for
    // a run that wrote fewer than it was asked for, that it was interrupted)
    // and the end line. Raises EHostError when the file cannot be written.
    void Finish();
    // Closes the script incomplete: what was written stays, a comment says
    // why the run ended and that the script is incomplete, and a ROLLBACK
    // discards the records after its last COMMIT when the script runs, as
    // the run's own failure would have. Returns an error message when the
    // file cannot be written, else empty.
    std::string Abandon(const std::string& reason) noexcept;

    bool Open() const { return FFile != nullptr; }
    std::uint64_t Records() const { return FRecords; }
    const std::string& File() const { return FOptions.File; }

private:
    void Flush();
    void Close();
    void OpenToContinue();
    [[noreturn]] void RaiseWriteError(int error);

    TScriptOptions FOptions;
    std::string FTemporary; // where the script is written until it is closed
    std::FILE* FFile = nullptr;
    std::string FBuffer;
    std::uint64_t FRecords = 0;
    std::uint64_t FSinceCommit = 0;
};

} // namespace zv
