// A host session: its databases (TSessionDatabases), the endpoint the
// plug-in's service entries share (TServiceEndpoint: handles and returned
// texts), the hooks a run installs (TRunHooks), and the policy of its
// inserts. The service entries handed to the plug-in (HostServices.h) are
// bound to one current session and call its service methods; the host's own
// code (batch mode, the main window) uses the browsing methods, in UTF-8.
#pragma once

#include "ColumnSample.h"
#include "FieldDescription.h"
#include "HostError.h"
#include "RunHooks.h"
#include "SchemaCache.h"
#include "SchemaRows.h"
#include "ServiceEndpoint.h"
#include "SessionDatabases.h"
#include "ZVIntf.h"

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zv {

class TFbSender;
class TFbTransaction;

class THostSession {
public:
    THostSession();
    // Releases every object still held by handle (rolling back running
    // transactions), then detaches the databases.
    ~THostSession();
    THostSession(const THostSession&) = delete;
    THostSession& operator=(const THostSession&) = delete;

    // Adds a database and attaches it. A failure to attach does not raise:
    // the database is listed as unavailable and AttachError tells why.
    int AddDatabase(const TDatabaseSpec& spec, const TCredentials& credentials = {}) {
        return FDatabases.Add(spec, credentials);
    }
    // Adds a database already attached.
    int AddDatabase(const TDatabaseSpec& spec, std::unique_ptr<TFbAttachment> attachment) {
        return FDatabases.Add(spec, std::move(attachment));
    }

    int DatabaseCount() const { return FDatabases.Count(); }
    const TDatabaseSpec& Database(int db) const { return FDatabases.Spec(db, "Database"); }
    bool Available(int db) const { return FDatabases.Available(db, "Available"); }
    const std::string& AttachError(int db) const {
        return FDatabases.AttachError(db, "AttachError");
    }
    // The attachment of an available database; raises EHostError naming
    // entry for an unknown or unavailable one.
    TFbAttachment& Attachment(int db, const char* entry = "Attachment") {
        return FDatabases.Attachment(db, entry);
    }

    // Browsing in UTF-8, for the host's own windows and output.
    std::vector<std::string> Tables(int db);
    // The columns an insert can fill, as the field list offers them: no
    // computed columns and no ARRAY columns (no generator makes an array).
    std::vector<TFieldDescription> Fields(int db, const std::string& table);
    // The names of the columns Fields gives, of every user table at once,
    // by table.
    std::map<std::string, std::vector<std::string>> FieldNames(int db);
    // The ARRAY columns of a table, which Fields leaves out.
    std::vector<std::string> ArrayFields(int db, const std::string& table);
    // The first count rows of a table, all columns, in the engine's order.
    TRowSet FirstRows(int db, const std::string& table, std::size_t count);
    // The newest rows. After a committed run into the table that kept keys
    // (KeepNewest), the last records the run inserted, newest first, read by
    // their RDB$DB_KEY: a cost that does not depend on the table's size, and
    // never an older row. Otherwise by the primary key, highest first, or
    // for a table without one by storage position, last first.
    TRowSet LastRows(int db, const std::string& table, std::size_t count);

    // What the run under way installed (TInstalledHooks): the keys it
    // keeps, its script options, the callbacks of its progress and the batch
    // run it hands the plug-in.
    TRunHooks Hooks;

    // Records an INSERT query gathers before it sends them to the engine in
    std::size_t BatchRecords = 64;
    // Whether queries of local databases (the embedded engine) gather too.
    // There a record's execution is a call within the process and the
    // block's own work costs more than it saves (a 200000-record run took
    // 15 to 20 % longer gathered), so only server connections gather unless
    // this is set.
    bool BatchLocal = false;
    // Seconds a run's statement waits for a record or table that another
    // transaction holds (a key it also inserts, say) before it fails with a
    // message that says so; never an endless silent wait. Read when a
    // transaction is created.
    unsigned LockTimeout = 10;
    // Runs of several tables into one script (--all-tables): on, each run's
    // script is appended to what the series' earlier runs wrote into the
    // same file. Turning it on starts a new series. With db, the database
    // of the runs, the series runs in one transaction of it (none when it is
    // read-only, whose records are not tried): the transaction of each
    // checked script runs within it (TFbTransaction), so the records the
    // database took stay there for the runs after it, and the host's reads
    // of db see them (a child table takes the parent rows the same script
    // holds, as an insert run's child takes the committed ones); a run that
    // fails or rolls back leaves none of its records there. Turning the
    // series off (or on again) rolls that transaction back: nothing of a
    // series is ever committed. Raises EHostError when the transaction
    // cannot be started, the series left off.
    void SetScriptSeries(bool on, int db = -1);

    // Runs before every service and extension call the plug-in makes, with
    // the entry's name; what it raises fails the call as the entry's own
    // error would (tests fail each call in turn there).
    std::function<void(const char* entry)> OnServe;
    // Whether a full block of records goes to the engine on a thread of its
    // own while the next block is gathered (the two never call the
    // attachment at once); off, each block is executed when it is full.
    bool SendAhead = true;
    // Waits for the blocks under way on the sender's thread (the oldest
    // blocks of them) and books their outcomes in order: raises the first
    // failure, naming the record (the blocks after it were not run). Every
    // entry but the three that fill and hand over records waits for all of
    // them first; quiet (the entries that free), a failure becomes a warning
    // and the transaction may not commit.
    void AwaitSent(bool quiet = false, std::size_t blocks = std::size_t(-1));
    // How many records a constraint rejected in TryExecuteQuery so far (each
    // one the plug-in draws again): a run's retries.
    std::uint64_t Rejections = 0;
    // Failures of clean-up steps that do not raise (a rollback while a
    // transaction is freed), in UTF-8.
    std::function<void(const std::string& message)> OnWarning;

    std::size_t OpenHandles() const { return FEndpoint.Handles().Count(); }
    std::vector<THostHandle> OpenHandles(THandleKind kind) const {
        return FEndpoint.Handles().Handles(kind);
    }

    // The service entries' work; texts in and out are the plug-in's 8-bit
    // text. A returned text stays valid until the next call of the same
    // entry. Failures raise EHostError or EDatabaseError.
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
    THostHandle CreateTransaction(std::int32_t db, const char* params);
    void StartTransaction(THostHandle transaction);
    void CommitTransaction(THostHandle transaction);
    void FreeTransaction(THostHandle transaction);
    THostHandle CreateQuery(std::int32_t db, THostHandle transaction);
    void SetQuerySQL(THostHandle query, const char* sql);
    void PrepareQuery(THostHandle query);
    void ExecuteQuery(THostHandle query);
    void SetQueryParam(THostHandle query, std::int32_t index, std::int32_t fieldType,
                       const TParamVariant* value);
    void FreeQuery(THostHandle query);
    // Extension entries (ZV_HOST_EXTENSIONS); their texts are in the form
    // of ZVLines.h, described in src/intf/README.md.
    void RollbackTransaction(THostHandle transaction);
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
    const char* GetRulesFolder();
    // Batch mode (ZVBatch.h): the run the plug-in is asked for, and its
    // answer. GetBatchRun gives Hooks.PendingBatch (null: the plug-in shows
    // its dialog); SetBatchResult hands the answer to Hooks.OnBatchResult.
    const TBatchRequest* GetBatchRun();
    void SetBatchResult(const TBatchAnswer* answer);
    // The table chosen in the host's window (UTF-8; empty: none) and its
    // database; GetSelectedTable hands it to the dialog, which opens on it.
    std::int32_t SelectedDatabase = -1;
    std::string SelectedTable;
    // The chosen table is one the table list leaves out (OpenTableList):
    // GetSelectedTable answers an empty name with its database, and the
    // dialog opens on that database with no table.
    bool SelectedTableLeftOut = false;
    const char* GetSelectedTable(std::int32_t* db);
    // The tables of a database in the order a run of every table fills
    // them (ForeignKeyOrder, as batch mode's --all-tables), one line
    // "table<TAB>NAME" each, then one line "unfillable<TAB>NAME<TAB>REASON"
    // a table that cannot be filled; names in the plug-in's 8-bit text.
    const char* GetFillOrder(std::int32_t db);
    std::string FSelectedTableText; // what GetSelectedTable answered last

    // Where the dialog keeps the rules it remembers for each table (UTF-8);
    // empty, the default, for none.
    std::string RulesFolder;
    // The Windows code page of the 8-bit texts (RunCodePage.h chooses it).
    unsigned CodePage = 1252;
    std::int32_t GetCodePage() { return std::int32_t(CodePage); }

    // The columns (computed ones included), keys, foreign keys and CHECKs of
    // a table. Raises EHostError for a table the database does not have.
    const char* GetTableSchema(std::int32_t db, const char* table);
    // The distinct rows of the columns (one line of names) of a table, in
    // the columns' order, NULLs left out: one line a row. Raises EHostError
    // beyond DistinctRowsLimit rows, naming the table, the columns and the
    // limit, and for a value with characters Windows-1252 cannot carry.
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
    // What a sample of the table's rows (at most SampleRowsLimit, spread
    // over the table) says of each column: ColumnSample.h.
    const char* GetColumnStats(std::int32_t db, const char* table);
    std::size_t SampleRowsLimit = MaxSampleRows;

    // The schema facts of the databases, read through here so that a run
    // (which keeps them, TKeptSchema) reads each table's once.
    TSchemaCache Schema;

    // The most rows GetDistinctRows hands over.
    std::size_t DistinctRowsLimit = MaxDistinctRows;

private:
    using TTextSlot = TServiceEndpoint::TTextSlot;
    // The slots by their names, as the entries' code names them.
    using enum TServiceEndpoint::TTextSlot;
    static std::vector<std::string> ArrayFields(TFbAttachment& attachment,
                                                const std::string& table);
    static std::vector<TFieldDescription> Fields(TFbAttachment& attachment,
                                                 const std::string& table);
    static std::map<std::string, std::vector<std::string>> FieldNames(TFbAttachment& attachment);
    void Flush(THandleObject& query);
    // A full block of the query's records: sent ahead on the sender's
    // thread (the block before it booked first), or flushed.
    void SendBlock(THandleObject& query);
    void FlushTransaction(THostHandle transaction);
    void SetParams(THandleObject& query, TFbParams& params,
                   const std::vector<std::uint16_t>& positions, const TParamVariant& value);
    // Closes the transaction's script, if it has one open, as incomplete.
    void AbandonScript(THandleObject& transaction, const std::string& reason);
    void EndScriptCheck(THandleObject& transaction) noexcept;
    std::optional<EDatabaseError> TryInDatabase(THandleObject& query);
    void WriteScriptRecord(THandleObject& query);
    std::optional<EDatabaseError> ScriptRecord(THandleObject& query, std::uint64_t record);
    const char* Keep(TTextSlot slot, std::string text) {
        return FEndpoint.Keep(slot, std::move(text));
    }

    TSessionDatabases FDatabases;
    // After the databases, so that it goes first: a transaction still held
    // rolls back while its database is attached.
    TServiceEndpoint FEndpoint;
    // How the outcome of each block under way on the sender's thread is
    // booked once it is waited for (AwaitSent), oldest first. After the endpoint, so that
    // they go first, the sender waiting for its work.
    std::deque<std::function<void(std::exception_ptr, bool ran)>> FSent;
    std::unique_ptr<TFbSender> FSender;
    // SetScriptSeries: on, and the file the series wrote last; the
    // transaction the series runs in and its database.
    bool FScriptSeries = false;
    std::string FScriptSeriesFile;
    std::shared_ptr<TFbTransaction> FSeriesTransaction;
    int FSeriesDatabase = -1;
    void EndSeriesTransaction() noexcept;
    // Whether the database was opened read-only (MON$READ_ONLY).
    static bool ReadOnly(TFbAttachment& attachment);
    // The keys of the last committed transaction that kept them, oldest
    // first: its database and table (as the engine stores the name).
    struct TNewest {
        int Database = -1;
        std::string Table;
        std::vector<std::string> Keys;
    } FNewest;
};

// A series of script runs (SetScriptSeries) for its scope, ended however
// the scope ends.
class TScriptSeriesScope {
public:
    TScriptSeriesScope(THostSession& session, bool on, int db = -1) : FSession(session) {
        FSession.SetScriptSeries(on, db);
    }
    ~TScriptSeriesScope() { FSession.SetScriptSeries(false); }
    TScriptSeriesScope(const TScriptSeriesScope&) = delete;
    TScriptSeriesScope& operator=(const TScriptSeriesScope&) = delete;

private:
    THostSession& FSession;
};

} // namespace zv
