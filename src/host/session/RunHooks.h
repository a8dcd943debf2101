// What a run installs in the host session for its time: how the session
// serves the plug-in's inserts, and the callbacks through which the run
// learns of them. TInstalledHooks puts the hooks that were there back
// however the run ends.
#pragma once

#include "ScriptWriter.h"
#include "ZVIntf.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace zv {

struct TRowSet;

struct TRunHooks {
    // Records of a transaction whose RDB$DB_KEY the host keeps, the last
    // ones it inserted, for THostSession::LastRows after the commit. 0 (the
    // default): none, and the plug-in's INSERT is prepared exactly as sent;
    // otherwise the INSERT returns the key of each record (in the statement,
    // or in the batch's block). Read when a query is prepared.
    std::size_t KeepNewest = 0;
    // Script output: what a script written through WriteScript takes beyond
    // its file (batch mode's --commit-every); with a file named, every
    // transaction created from then on writes a script, as WriteScript does.
    TScriptOptions Script;
    // Preview (batch mode's --preview): every transaction created from then
    // on prepares the plug-in's INSERT but executes none of its records; each
    // record's values, as the conversion for the column made them, become a
    // row of Preview (the INSERT's columns its Columns), and a commit keeps
    // nothing. Null: insert as usual.
    TRowSet* Preview = nullptr;
    // Runs after every ExecuteQuery with the number of records the
    // transaction has been handed so far (executed at once or gathered for
    // the next batch), and after every CommitTransaction with the number it
    // committed. Batch mode shows progress with them.
    std::function<void(std::uint64_t executed)> OnExecute;
    std::function<void(std::uint64_t committed)> OnCommit;
    // After a RollbackTransaction that executed every record it was handed,
    // with their number (a test run's records that passed).
    std::function<void(std::uint64_t executed)> OnRollback;
    // Batch mode (ZVBatch.h): the run the plug-in is asked for (GetBatchRun;
    // null: the plug-in shows its dialog), and where SetBatchResult hands
    // its answer.
    const TBatchRequest* PendingBatch = nullptr;
    std::function<void(const TBatchAnswer& answer)> OnBatchResult;
};

// Installs a run's hooks in place of those there, and puts those back when
// it goes out of scope.
class TInstalledHooks {
public:
    TInstalledHooks(TRunHooks& place, TRunHooks hooks)
        : FPlace(place), FBefore(std::exchange(place, std::move(hooks))) {}
    ~TInstalledHooks() { FPlace = std::move(FBefore); }
    TInstalledHooks(const TInstalledHooks&) = delete;
    TInstalledHooks& operator=(const TInstalledHooks&) = delete;

private:
    TRunHooks& FPlace;
    TRunHooks FBefore;
};

} // namespace zv
