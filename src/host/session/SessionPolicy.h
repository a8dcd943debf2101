// How a host session serves the plug-in: the settings and callbacks its
// service entries read (TSessionPolicy), and what the entries tell the host
// of the runs they served (TServedTallies). THostSession is both; its
// service endpoint reaches them through TEndpointSession.
#pragma once

#include "ColumnSample.h"
#include "SchemaRows.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace zv {

struct TSessionPolicy {
    // Records an INSERT query gathers before it sends them to the engine in
    // one block.
    std::size_t BatchRecords = 64;
    // Whether queries of local databases (the embedded engine) gather too.
    // There a record's execution is a call within the process and the
    // block's own work costs more than it saves (a 200000-record run took
    // 15 to 20 % longer gathered), so only server connections gather unless
    // this is set.
    bool BatchLocal = false;
    // Whether a full block of records goes to the engine on a thread of its
    // own while the next block is gathered (the two never call the
    // attachment at once); off, each block is executed when it is full.
    bool SendAhead = true;
    // Seconds a run's statement waits for a record or table that another
    // transaction holds (a key it also inserts, say) before it fails with a
    // message that says so; never an endless silent wait. Read when a
    // transaction is created.
    unsigned LockTimeout = 10;
    // The most rows GetDistinctRows hands over.
    std::size_t DistinctRowsLimit = MaxDistinctRows;
    // The most rows GetColumnStats samples, spread over the table.
    std::size_t SampleRowsLimit = MaxSampleRows;

    // The Windows code page of the 8-bit texts (RunCodePage.h chooses it).
    unsigned CodePage = 1252;
    // Where the dialog keeps the rules it remembers for each table (UTF-8);
    // empty, the default, for none.
    std::string RulesFolder;
    // The table chosen in the host's window (UTF-8; empty: none) and its
    // database; GetSelectedTable hands it to the dialog, which opens on it.
    std::int32_t SelectedDatabase = -1;
    std::string SelectedTable;
    // The chosen table is one the table list leaves out (OpenTableList):
    // GetSelectedTable answers an empty name with its database, and the
    // dialog opens on that database with no table.
    bool SelectedTableLeftOut = false;

    // Runs before every service and extension call the plug-in makes, with
    // the entry's name; what it raises fails the call as the entry's own
    // error would (tests fail each call in turn there).
    std::function<void(const char* entry)> OnServe;
    // Failures of clean-up steps that do not raise (a rollback while a
    // transaction is freed), in UTF-8.
    std::function<void(const std::string& message)> OnWarning;
};

struct TServedTallies {
    // How many records a constraint rejected in TryExecuteQuery so far (each
    // one the plug-in draws again): a run's retries.
    std::uint64_t Rejections = 0;
    // Script records written so far that were tried in the database first,
    // and those that were not; why the last script whose records were not
    // tried was not (UTF-8; empty: none). Batch mode reports them.
    std::uint64_t ScriptRecordsChecked = 0;
    std::uint64_t ScriptRecordsUnchecked = 0;
    std::string LastScriptUnchecked;
    // What the records tried for scripts took from each sequence (by name,
    // UTF-8): a trigger's GEN_ID or an identity column steps a sequence, and
    // the rollback that discards the rows does not step it back.
    std::map<std::string, std::int64_t> ScriptSequenceSteps;
};

} // namespace zv
