// The service endpoint of one plug-in connection: the objects the plug-in
// holds by handle, the texts the entries returned (each valid until the next
// call of the same entry), the blocks of records under way, and the service
// and extension entries themselves. HostServices.h binds the C entries to
// the current endpoint. What an entry needs of the session (its databases,
// schema cache, run hooks, policy) it reaches through TEndpointSession.
//
// The entries' texts in and out are the plug-in's 8-bit text. Failures
// raise EHostError or EDatabaseError. The entries are defined by concern:
// EndpointBrowse.cpp (databases, table and field lists, settings),
// EndpointTransactions.cpp, EndpointQueries.cpp, EndpointRefusals.cpp (the
// records a constraint may refuse), EndpointBlocks.cpp (the records
// gathered and sent ahead), EndpointScripts.cpp, EndpointSchema.cpp
// (a table's schema, rows and statistics, the fill order) and
// EndpointBatch.cpp (batch mode's run and answer).
#pragma once

#include "EndpointSession.h"
#include "HandleTable.h"
#include "HostError.h"
#include "ZVIntf.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zv {

class TFbAttachment;
class TFbBatch;
class TFbParams;
class TFbSender;
struct TQuery;
struct TTransaction;

class TServiceEndpoint {
public:
    explicit TServiceEndpoint(TEndpointSession session);
    // Releases what Release releases.
    ~TServiceEndpoint();
    TServiceEndpoint(const TServiceEndpoint&) = delete;
    TServiceEndpoint& operator=(const TServiceEndpoint&) = delete;

    const TEndpointSession& Session() const { return FSession; }
    THandleTable& Handles() { return FHandles; }
    const THandleTable& Handles() const { return FHandles; }
    // Waits for the block still under way and drops its outcome, then
    // releases every object still held by handle (rolling back running
    // transactions).
    void Release();

    // Waits for the blocks under way on the sender's thread (the oldest
    // blocks of them) and books their outcomes in order: raises the first
    // failure, naming the record (the blocks after it were not run). Every
    // entry but the three that fill and hand over records waits for all of
    // them first; quiet (the entries that free), a failure becomes a warning
    // and the transaction may not commit.
    void AwaitSent(bool quiet = false, std::size_t blocks = std::size_t(-1));

    // Browsing (EndpointBrowse.cpp).
    std::int32_t GetDatabaseCount();
    const char* GetDatabaseTitle(std::int32_t db);
    const char* GetDatabaseDetail(std::int32_t db);
    bool IsDatabaseAvailable(std::int32_t db);
    const char* FormatIdentifier(const char* name, std::int32_t db);
    // The user tables, but for those the code page cannot hold the name of
    // the table or of one of its columns (TablesOutsideCodePage): the
    // plug-in would get question marks for them. The host's window says
    // which were left out (NotOfferedText).
    THostHandle OpenTableList(std::int32_t db, std::int32_t* count);
    void GetTableInfo(THostHandle list, std::int32_t index, TTableInfo* info);
    void CloseTableList(THostHandle list);
    THostHandle OpenFieldList(std::int32_t db, const char* table, std::int32_t* count);
    void GetFieldInfo(THostHandle list, std::int32_t index, TFieldInfo* info);
    void CloseFieldList(THostHandle list);
    const char* GetRulesFolder();
    const char* GetSelectedTable(std::int32_t* db);
    std::int32_t GetCodePage() const { return std::int32_t(FSession.Policy.CodePage); }

    // Transactions (EndpointTransactions.cpp).
    THostHandle CreateTransaction(std::int32_t db, const char* params);
    void StartTransaction(THostHandle transaction);
    void CommitTransaction(THostHandle transaction);
    // An extension entry (ZV_HOST_EXTENSIONS), as those below; their texts
    // are in the form of ZVLines.h, described in src/intf/README.md.
    void RollbackTransaction(THostHandle transaction);
    void FreeTransaction(THostHandle transaction);

    // Queries (EndpointQueries.cpp).
    THostHandle CreateQuery(std::int32_t db, THostHandle transaction);
    void SetQuerySQL(THostHandle query, const char* sql);
    void PrepareQuery(THostHandle query);
    void SetQueryParam(THostHandle query, std::int32_t index, std::int32_t fieldType,
                       const TParamVariant* value);
    void ExecuteQuery(THostHandle query);
    void FreeQuery(THostHandle query);

    // Records a constraint may refuse, which the plug-in draws again
    // (EndpointRefusals.cpp).
    // Executes the record the query holds at once, as ExecuteQuery does
    // without gathering. Null when the engine took it; when a constraint
    // refused it, one line "KIND<TAB>NAME<TAB>MESSAGE" (KIND check, unique,
    // foreign-key or not-null): the engine has undone the statement, the
    // transaction goes on and the record is not counted. Any other failure
    // raises as ExecuteQuery does. A query that gathers records first sends
    // those it holds and from then on executes every record on its own.
    const char* TryExecuteQuery(THostHandle query);
    // The record the query holds, as the plug-in's record number record. A
    // query that gathers records keeps it with them and executes them in
    // blocks that keep each refused record's failure to itself; otherwise
    // it executes the record at once. A constraint's refusal is kept for
    // SettleQuery and the record is not counted; any other failure raises,
    // naming the record. With now != 0 the gathered records are executed
    // first and this one at once, answered as TryExecuteQuery answers.
    // Records reach the engine in the order they were submitted, so their
    // refusals, and keys that triggers fill, do not depend on the gathering.
    const char* SubmitQuery(THostHandle query, std::int32_t record, std::int32_t now);
    // Executes the records SubmitQuery gathered; the records refused since
    // the last settling, one line "RECORD<TAB>KIND" each, in the order they
    // were submitted ("" for none).
    const char* SettleQuery(THostHandle query);

    // Scripts (EndpointScripts.cpp).
    // The transaction writes its records into a script instead of the
    // database: the INSERT queries it prepares from then on execute nothing;
    // each ExecuteQuery writes the record as an INSERT with literals into the
    // file (created at the first such prepare), its commit closes the script
    // complete (and rolls back its database work: nothing is inserted), and
    // a rollback, a failure or a free without a commit leaves it saying that
    // it is incomplete. Other statements run in the database as usual.
    // fileName is the plug-in's 8-bit text; records the number of records the
    // run was asked for (0: not known). An empty name inserts again.
    void WriteScript(THostHandle transaction, const char* fileName, std::int32_t records);
    // The script transaction (WriteScript) tries each record in the database
    // before it writes it, as an insert run executes it: ExecuteQuery fails
    // with a record the database refuses, TryExecuteQuery answers its
    // rejection; neither writes it. Its end rolls the database work back
    // (nothing is kept), so the script holds only records the database took
    // in that order. Asked before the query is prepared; null when the
    // records are tried, else why not (the database is read-only: they are
    // written untried).
    const char* CheckScriptRecords(THostHandle transaction);

    // A table's schema, rows and statistics (EndpointSchema.cpp).
    // The columns (computed ones included), keys, foreign keys and CHECKs of
    // a table. Raises EHostError for a table the database does not have.
    const char* GetTableSchema(std::int32_t db, const char* table);
    // The distinct rows of the columns (one line of names) of a table, in
    // the columns' order, NULLs left out: one line a row. Raises EHostError
    // beyond DistinctRowsLimit rows, naming the table, the columns and the
    // limit, and for a value with characters the run's code page cannot carry.
    const char* GetDistinctRows(std::int32_t db, const char* table, const char* columns);
    // How many rows GetDistinctRows would give, with no limit, and
    // DistinctRowsLimit: one line "COUNT<TAB>LIMIT".
    const char* CountDistinctRows(std::int32_t db, const char* table, const char* columns);
    // The rows of GetDistinctRows' list at positions (from 0, ascending, one
    // a line; a repeated position gives its row again), one line a position,
    // reading the list once from its start, a row at a time, without its
    // limit. Raises EHostError when the list holds no row at a position.
    const char* GetDistinctRowsAt(std::int32_t db, const char* table, const char* columns,
                                  const char* positions);
    // The greatest value of a column as the engine writes it; null when no
    // row has a value in it.
    const char* GetColumnMaximum(std::int32_t db, const char* table, const char* column);
    // What a sample of the table's rows (at most SampleRowsLimit, spread
    // over the table) says of each column: ColumnSample.h.
    const char* GetColumnStats(std::int32_t db, const char* table);
    // The tables of a database in the order a run of every table fills
    // them (ForeignKeyOrder, as batch mode's --all-tables), one line
    // "table<TAB>NAME" each, then one line "unfillable<TAB>NAME<TAB>REASON"
    // a table that cannot be filled (among them one the table list leaves
    // out for a name the code page cannot hold, with the same reason); names
    // in the plug-in's 8-bit text, as the code page shows them.
    const char* GetFillOrder(std::int32_t db);

    // Batch mode (ZVBatch.h, EndpointBatch.cpp): the run the plug-in is
    // asked for, and its answer. GetBatchRun gives Hooks.PendingBatch (null:
    // the plug-in shows its dialog); SetBatchResult hands the answer to
    // Hooks.OnBatchResult.
    const TBatchRequest* GetBatchRun();
    void SetBatchResult(const TBatchAnswer* answer);

private:
    // The entries' returned texts, one slot each.
    enum TTextSlot {
        tsTitle,
        tsDetail,
        tsIdentifier,
        tsTableName,
        tsFieldName,
        tsTypeName,
        tsSelectedTable,
        tsSchema,
        tsRows,
        tsMaximum,
        tsRejection,
        tsSettled,
        tsScriptCheck,
        tsStats,
        tsFillOrder,
        tsCount
    };
    // Keeps text in its slot and returns it.
    const char* Keep(TTextSlot slot, std::string text) {
        FTexts[slot] = std::move(text);
        return FTexts[slot].c_str();
    }
    // The slot itself, for a text built in place.
    std::string& TextSlot(TTextSlot slot) { return FTexts[slot]; }

    // The attachment of an available database; raises EHostError naming
    // entry for an unknown or unavailable one.
    TFbAttachment& Attachment(std::int32_t db, const char* entry) {
        return FSession.Databases.Attachment(db, entry);
    }
    // The query of the last call that named one, or the one looked up (a
    // record's calls name the same query, so it is looked up once per
    // record).
    TQuery& Query(THostHandle query, const char* entry);
    // Before the last query named is removed.
    void ForgetQuery() {
        FQuery = nullptr;
        FQueryHandle = 0;
    }

    // EndpointQueries.cpp.
    void SetParams(TQuery& query, TFbParams& params, const std::vector<std::uint16_t>& positions,
                   const TParamVariant& value);
    // EndpointRefusals.cpp.
    // TryExecuteQuery's answer for a record a constraint refused, counted
    // in the tallies' rejections.
    const char* RejectionLine(const EDatabaseError& error, std::uint64_t record);
    // Executes the record the single statement holds at once, named record
    // in a message: null when taken (Executed counts it), the rejection
    // line when a constraint refused it; any other failure raises.
    const char* TryAlone(TQuery& query, std::uint64_t record);

    // EndpointBlocks.cpp.
    // Executes the records the query has gathered, after the block sent
    // ahead before them.
    void Flush(TQuery& query);
    // A full block of the query's records: sent ahead on the sender's
    // thread (the block before it booked first), or flushed.
    void SendBlock(TQuery& query);
    // EndpointTransactions.cpp: the queries of the transaction flushed.
    void FlushTransaction(THostHandle transaction);

    // EndpointScripts.cpp.
    // Closes the transaction's script, if it has one open, as incomplete.
    void AbandonScript(TTransaction& transaction, const std::string& reason);
    void EndScriptCheck(TTransaction& transaction) noexcept;
    std::optional<EDatabaseError> TryInDatabase(TQuery& query);
    void WriteScriptRecord(TQuery& query);
    std::optional<EDatabaseError> ScriptRecord(TQuery& query, std::uint64_t record);

    TEndpointSession FSession;
    THandleTable FHandles;
    THostHandle FQueryHandle = 0;
    TQuery* FQuery = nullptr;
    std::array<std::string, tsCount> FTexts;
    // How the outcome of each block under way on the sender's thread is
    // booked once it is waited for (AwaitSent), oldest first. After the
    // handles, so that they go first, the sender waiting for its work.
    std::deque<std::function<void(std::exception_ptr, bool ran)>> FSent;
    std::unique_ptr<TFbSender> FSender;
};

} // namespace zv
