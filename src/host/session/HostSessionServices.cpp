// THostSession: the work behind the service entries the plug-in calls.
#include "FbAttachment.h"
#include "FbBatch.h"
#include "FbSender.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "HostError.h"
#include "HostSession.h"
#include "InsertTargets.h"
#include "ParamConversion.h"
#include "RunCodePage.h"
#include "ScriptWriter.h"
#include "SequenceValues.h"
#include "SqlIdentifier.h"
#include "SqlLiteral.h"
#include "StatementText.h"
#include "ZVLines.h"
#include "rtl/CodePage.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <optional>
#include <string_view>

namespace zv {
namespace {

struct TTableList : THandleObject {
    static constexpr THandleKind Kind = THandleKind::TableList;
    std::vector<std::string> Names; // 8-bit text
};

struct TFieldList : THandleObject {
    static constexpr THandleKind Kind = THandleKind::FieldList;
    struct TField {
        std::string Name; // 8-bit text
        std::uint16_t FieldType;
        std::uint16_t FieldLength;
        std::int32_t SubType;
        std::string TypeName;
    };
    std::vector<TField> Fields;
};

struct TTransaction : THandleObject {
    static constexpr THandleKind Kind = THandleKind::Transaction;
    std::int32_t Database;
    std::unique_ptr<TFbTransaction> Transaction;
    std::uint64_t Executed = 0; // records handed to the host since the start
    // Why the transaction must not commit: records it was handed were not
    // executed after a rejected one.
    std::string Broken;
    // Script mode: where the records go instead (File empty: the database),
    // the script once an INSERT was prepared, and the failure that ended the
    // run, which the script then names.
    TScriptOptions ScriptOptions;
    std::unique_ptr<TScriptWriter> Script;
    std::string Failure;
    // CheckScriptRecords: each record of the script is tried in the
    // database before it is written (Checks), or why it cannot be
    // (Unchecked, UTF-8).
    bool Checks = false;
    std::string Unchecked;
    // The sequences' values before the first record was tried: the
    // triggers and identity columns of the records may move them on, and no
    // rollback undoes that.
    std::map<std::string, std::int64_t> Sequences;
    // Preview: where the records go instead of the database (TRunHooks).
    TRowSet* Preview = nullptr;
    // The records go into a script or a preview, none into the database.
    bool Diverted() const { return !ScriptOptions.File.empty() || Preview; }
    // The RDB$DB_KEY of the last records executed (TRunHooks::KeepNewest),
    // a ring: record i of Keys.size() slots, KeyCount kept in all; and the
    // table they belong to (empty when its queries fill several).
    std::vector<std::string> Keys;
    std::uint64_t KeyCount = 0;
    std::string KeyTable;
    bool KeysMixed = false;

    void KeepKey(std::string_view key) {
        if (Keys.empty()) return;
        Keys[KeyCount++ % Keys.size()].assign(key);
    }
    void ForgetKeys() {
        KeyCount = 0;
        KeyTable.clear();
        KeysMixed = false;
    }
};

struct TQuery : THandleObject {
    static constexpr THandleKind Kind = THandleKind::Query;
    std::int32_t Database;
    THostHandle Transaction;
    std::optional<TStatementText> Statement;
    std::unique_ptr<TFbStatement> Prepared;
    std::unique_ptr<TFbBatch> Batch; // null: every record executes on its own
    // Blocks that Batch takes over from when it is sent ahead (twins of it,
    // at most two besides it), and how many were made.
    std::vector<std::unique_ptr<TFbBatch>> Spares;
    int Twins = 0;
    TTransaction* Owner = nullptr; // while prepared
    bool Scripted = false;         // an INSERT written into the owner's script
    bool KeepsKeys = false;        // its INSERT returns the key of each record
    // Records submitted to settle later (SubmitQuery): the plug-in's number
    // of each record the batch holds, in order; the refusals not settled
    // yet (lines "RECORD<TAB>KIND"); the highest number submitted and the
    // refused records settled but not submitted again, which the plug-in
    // draws again next in this order (so a value's message names its record).
    bool Submitting = false;
    std::vector<std::int32_t> Tags;
    std::string Settled;
    std::int32_t Submitted = 0;
    std::deque<std::int32_t> Redraws;

    // The plug-in's number of the record being filled.
    std::uint64_t RecordBeingFilled() const {
        if (!Submitting) return (Owner ? Owner->Executed : 0) + 1;
        return Redraws.empty() ? std::uint64_t(Submitted) + 1 : std::uint64_t(Redraws.front());
    }
};

const char* RejectionKindText(TRejectionKind kind) {
    switch (kind) {
    case TRejectionKind::Check:
        return "check";
    case TRejectionKind::Unique:
        return "unique";
    case TRejectionKind::ForeignKey:
        return "foreign-key";
    case TRejectionKind::NotNull:
        return "not-null";
    case TRejectionKind::None:
        break;
    }
    return nullptr;
}

std::string Text(const char* text) {
    return text ? std::string(text) : std::string();
}

void CheckIndex(std::int32_t index, std::size_t count, const char* entry, const char* what) {
    if (index < 0 || std::size_t(index) >= count)
        throw EHostError(std::string(entry) + ": there is no " + what + " " +
                         std::to_string(index) + " (the list has " + std::to_string(count) + ")");
}

void CheckPointer(const void* pointer, const char* entry, const char* what) {
    if (!pointer) throw EHostError(std::string(entry) + ": no " + what + " was given");
}

// "column NAME (TYPE), value V" of the marker at position of an INSERT, or
// just the value when the statement does not say which column it fills.
std::string ParamContext(const std::string& sql, TFbAttachment& attachment, std::size_t position,
                         const TParamVariant& value) {
    const std::string text = "value " + ParamValueText(value);
    const TInsertTargets targets = InsertTargets(sql);
    if (position >= targets.Columns.size() || targets.Columns[position].empty()) return text;
    const std::string& column = targets.Columns[position];
    std::string type;
    try {
        for (const TFieldDescription& field : attachment.Fields(targets.Table))
            if (field.Name == column) type = " (" + field.TypeName() + ")";
    } catch (const std::exception&) {
        // The message keeps what is known: the failure itself matters more.
    }
    return "column " + column + type + ", " + text;
}

// One record of a preview: the INSERT's columns (the first time) and the
// texts of its values as the conversion for each column left them.
void AddPreviewRow(TRowSet& preview, const TStatementText& statement, const TFbParams& params) {
    const std::size_t count = params.Count();
    if (preview.Columns.empty()) {
        const TInsertTargets targets = InsertTargets(statement.Text);
        for (std::size_t i = 0; i < count; ++i)
            preview.Columns.push_back(i < targets.Columns.size() ? targets.Columns[i]
                                                                 : "$" + std::to_string(i));
        // As a query's rows mark them: octets and blobs other than text.
        constexpr std::uint16_t octets = 1;
        for (std::size_t i = 0; i < count; ++i) {
            const TFbParamInfo& info = params.Info(i);
            preview.Binary.push_back((info.Kind == TFbParamKind::Blob && info.SubType != 1) ||
                                     (info.Kind == TFbParamKind::Text && info.CharSet == octets));
        }
    }
    auto& row = preview.Rows.emplace_back();
    for (std::size_t i = 0; i < count; ++i)
        row.push_back(ParamText(params, i));
}

} // namespace

std::int32_t THostSession::GetDatabaseCount() {
    return std::int32_t(FDatabases.Count());
}

const char* THostSession::GetDatabaseTitle(std::int32_t db) {
    return Keep(tsTitle, Utf8ToAnsi(FDatabases.Spec(db, "GetDatabaseTitle").Title));
}

const char* THostSession::GetDatabaseDetail(std::int32_t db) {
    return Keep(tsDetail, Utf8ToAnsi(FDatabases.Spec(db, "GetDatabaseDetail").Connection));
}

bool THostSession::IsDatabaseAvailable(std::int32_t db) {
    FDatabases.Spec(db, "IsDatabaseAvailable");
    return Available(db);
}

const char* THostSession::FormatIdentifier(const char* name, std::int32_t db) {
    FDatabases.Spec(db, "FormatIdentifier");
    return Keep(tsIdentifier, zv::FormatIdentifier(Text(name)));
}

THostHandle THostSession::OpenTableList(std::int32_t db, std::int32_t* count) {
    TFbAttachment& attachment = Attachment(db, "OpenTableList");
    const std::vector<std::string> tables = attachment.UserTables();
    const std::vector<TTableOutsideCodePage> outside =
        TablesOutsideCodePage(CodePage, tables, FieldNames(attachment));
    auto list = std::make_unique<TTableList>();
    for (const std::string& name : tables)
        if (std::none_of(outside.begin(), outside.end(),
                         [&name](const TTableOutsideCodePage& t) { return t.Table == name; }))
            list->Names.push_back(Utf8ToAnsi(name));
    const std::int32_t size = std::int32_t(list->Names.size());
    const THostHandle handle = FEndpoint.Handles().Add(TTableList::Kind, std::move(list));
    if (count) *count = size;
    return handle;
}

void THostSession::GetTableInfo(THostHandle list, std::int32_t index, TTableInfo* info) {
    const TTableList& tables = FEndpoint.Handles().Get<TTableList>(list, "GetTableInfo");
    CheckIndex(index, tables.Names.size(), "GetTableInfo", "table");
    CheckPointer(info, "GetTableInfo", "record to fill");
    info->TableName = Keep(tsTableName, tables.Names[std::size_t(index)]);
}

void THostSession::CloseTableList(THostHandle list) {
    FEndpoint.Handles().Remove(list, THandleKind::TableList, "CloseTableList");
}

THostHandle THostSession::OpenFieldList(std::int32_t db, const char* table, std::int32_t* count) {
    TFbAttachment& attachment = Attachment(db, "OpenFieldList");
    auto list = std::make_unique<TFieldList>();
    for (const TFieldDescription& field : Fields(attachment, AnsiToUtf8(Text(table))))
        list->Fields.push_back({Utf8ToAnsi(field.Name), field.FieldType, field.FieldLength(),
                                field.SubType, Utf8ToAnsi(field.TypeName())});
    const std::int32_t size = std::int32_t(list->Fields.size());
    const THostHandle handle = FEndpoint.Handles().Add(TFieldList::Kind, std::move(list));
    if (count) *count = size;
    return handle;
}

void THostSession::GetFieldInfo(THostHandle list, std::int32_t index, TFieldInfo* info) {
    const TFieldList& fields = FEndpoint.Handles().Get<TFieldList>(list, "GetFieldInfo");
    CheckIndex(index, fields.Fields.size(), "GetFieldInfo", "field");
    CheckPointer(info, "GetFieldInfo", "record to fill");
    const TFieldList::TField& field = fields.Fields[std::size_t(index)];
    info->FieldName = Keep(tsFieldName, field.Name);
    info->FieldType = field.FieldType;
    info->FieldLength = field.FieldLength;
    info->SubType = field.SubType;
    info->TypeName = Keep(tsTypeName, field.TypeName);
}

void THostSession::CloseFieldList(THostHandle list) {
    FEndpoint.Handles().Remove(list, THandleKind::FieldList, "CloseFieldList");
}

THostHandle THostSession::CreateTransaction(std::int32_t db, const char* params) {
    if (params && *params)
        throw EHostError(std::string("CreateTransaction: transaction parameters are not "
                                     "supported (\"") +
                         params + "\")");
    auto transaction = std::make_unique<TTransaction>();
    transaction->Database = db;
    transaction->Transaction =
        std::make_unique<TFbTransaction>(Attachment(db, "CreateTransaction"), LockTimeout);
    transaction->ScriptOptions = Hooks.Script;
    transaction->Preview = Hooks.Preview;
    return FEndpoint.Handles().Add(TTransaction::Kind, std::move(transaction));
}

void THostSession::StartTransaction(THostHandle transaction) {
    TTransaction& object = FEndpoint.Handles().Get<TTransaction>(transaction, "StartTransaction");
    // A checked script of a series (SetScriptSeries) runs within the
    // series' transaction.
    if (FSeriesTransaction && object.Database == FSeriesDatabase && object.Checks &&
        !object.Preview && !object.Transaction->Active() && !object.Transaction->Nested())
        object.Transaction = std::make_unique<TFbTransaction>(FSeriesTransaction);
    object.Transaction->Start();
    object.Executed = 0;
    object.Broken.clear();
    object.Failure.clear();
    object.ForgetKeys();
}

namespace {

// A block of a query's records and what its outcome is booked against: the
// number of its first record (records handed over with ExecuteQuery, which
// counts them as they come) or the plug-in's number of each (SubmitQuery).
struct TBlock {
    std::unique_ptr<TFbBatch> Batch; // while it is sent ahead
    std::size_t Pending = 0;
    std::uint64_t First = 0;
    std::vector<std::int32_t> Tags;
    bool Submitted = false;
};

TBlock BlockOf(TQuery& object) {
    TBlock block;
    block.Pending = object.Batch->Pending();
    block.First = object.Owner->Executed - block.Pending + 1;
    block.Submitted = object.Submitting;
    block.Tags = std::move(object.Tags);
    object.Tags.clear();
    return block;
}

// Executes the block (sent: it was executed on the sender's thread, *sent
// what that raised) and books its outcome. A record that fails ends the run
// there: its message names it, and the transaction may not commit when
// records after it were dropped (those of the block, and those the query
// gathered since). Refusals of submitted records are kept for SettleQuery.
void Book(TQuery& object, TFbBatch& batch, const TBlock& block, const std::exception_ptr* sent,
          bool blocksAfter, std::uint64_t& rejections,
          const std::function<void(std::uint64_t)>& onExecute) {
    TTransaction& owner = *object.Owner;
    try {
        if (!sent)
            batch.Execute(*owner.Transaction);
        else if (*sent)
            std::rethrow_exception(*sent);
    } catch (const EBatchRecordError& error) {
        const std::uint64_t record = !block.Submitted ? block.First + error.Record
                                     : error.Record < block.Tags.size()
                                         ? std::uint64_t(block.Tags[error.Record])
                                         : 0;
        const std::string message = "record " + std::to_string(record) + ": " + error.what();
        const bool gatheredSince =
            object.Batch && object.Batch.get() != &batch && object.Batch->Pending() > 0;
        if (block.Submitted || error.Record + 1 < block.Pending || gatheredSince || blocksAfter)
            owner.Broken = message;
        if (gatheredSince) object.Batch->Discard();
        object.Tags.clear();
        if (!block.Submitted) owner.Executed = block.First + error.Record - 1;
        throw EDatabaseError(message);
    }
    if (!block.Submitted) {
        if (object.KeepsKeys)
            for (std::size_t r = 0; r < block.Pending; ++r)
                owner.KeepKey(batch.Key(r));
        return;
    }
    const std::vector<TFbRefusal>& refused = batch.Refused();
    std::size_t next = 0;
    for (std::size_t r = 0; r < block.Pending && r < block.Tags.size(); ++r) {
        if (next < refused.size() && refused[next].Record == r) {
            AppendLine(object.Settled,
                       {std::to_string(block.Tags[r]), RejectionKindText(refused[next].Kind)});
            ++rejections;
            ++next;
            continue;
        }
        ++owner.Executed;
        if (object.KeepsKeys) owner.KeepKey(batch.Key(r));
    }
    if (onExecute) onExecute(owner.Executed);
}

} // namespace

// Executes the records the query has gathered, after the block sent ahead
// before them.
void THostSession::Flush(THandleObject& query) {
    AwaitSent();
    TQuery& object = static_cast<TQuery&>(query);
    if (!object.Batch || object.Batch->Pending() == 0) return;
    const TBlock block = BlockOf(object);
    Book(object, *object.Batch, block, nullptr, false, Rejections, Hooks.OnExecute);
}

// A full block goes to the engine on the sender's thread, queued behind the
// one under way (so the engine goes from one to the next at once), and the
// query gathers the next one in a spare block (a twin of its block, made at
// its first sends), starting from the values of the last record as one block
// would. With two blocks under way the older one is booked first.
void THostSession::SendBlock(THandleObject& query) {
    TQuery& object = static_cast<TQuery&>(query);
    if (!SendAhead) return Flush(object);
    if (FSender && FSender->Outstanding() >= 2) AwaitSent(false, 1);
    if (object.Spares.empty() && object.Twins < 2) {
        object.Spares.push_back(object.Batch->Twin());
        ++object.Twins;
    }
    if (object.Spares.empty()) AwaitSent();
    if (object.Spares.empty()) return Flush(object);
    TTransaction& owner = *object.Owner;
    auto block = std::make_shared<TBlock>(BlockOf(object));
    block->Batch = std::move(object.Batch);
    object.Batch = std::move(object.Spares.back());
    object.Spares.pop_back();
    object.Batch->Current().CopyFrom(block->Batch->LastRecord());
    if (!FSender) FSender = std::make_unique<TFbSender>();
    TFbBatch* batch = block->Batch.get();
    TFbTransaction* transaction = owner.Transaction.get();
    FSender->Start([batch, transaction] { batch->Execute(*transaction); });
    FSent.push_back([this, &object, block](std::exception_ptr error, bool ran) {
        struct TReturn { // the block goes back to the spares however booking ends
            TQuery& Object;
            TBlock& Block;
            ~TReturn() { Object.Spares.push_back(std::move(Block.Batch)); }
        } back{object, *block};
        if (ran)
            Book(object, *block->Batch, *block, &error, !FSent.empty(), Rejections,
                 Hooks.OnExecute);
    });
}

void THostSession::AwaitSent(bool quiet, std::size_t blocks) {
    std::exception_ptr failure;
    for (std::size_t done = 0; !FSent.empty() && (done < blocks || failure); ++done) {
        std::exception_ptr error;
        bool ran = true;
        try {
            ran = FSender->Wait();
        } catch (...) {
            error = std::current_exception();
        }
        const auto sent = std::move(FSent.front());
        FSent.pop_front();
        try {
            sent(error, ran);
        } catch (...) {
            // The blocks after a failed one were not run: they are taken
            // back too before the failure goes on.
            if (!failure) failure = std::current_exception();
        }
    }
    if (!failure) return;
    if (!quiet) std::rethrow_exception(failure);
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        if (OnWarning) OnWarning(error.what());
    }
}

void THostSession::FlushTransaction(THostHandle transaction) {
    for (THostHandle handle : FEndpoint.Handles().Handles(THandleKind::Query)) {
        TQuery& query = FEndpoint.Handles().Get<TQuery>(handle, "CommitTransaction");
        if (query.Transaction == transaction) Flush(query);
    }
}

void THostSession::CommitTransaction(THostHandle transaction) {
    TTransaction& object = FEndpoint.Handles().Get<TTransaction>(transaction, "CommitTransaction");
    FlushTransaction(transaction);
    if (object.Diverted()) {
        // The script (or the preview) takes the commit; the database keeps
        // nothing of the run.
        object.Transaction->Handle("CommitTransaction");
        if (object.Script) object.Script->Finish();
        // A run of a script series keeps its records in the series'
        // transaction for the runs after it; the series' end rolls them back.
        if (object.Transaction->Nested())
            object.Transaction->Commit();
        else
            object.Transaction->Rollback();
        EndScriptCheck(object);
        if (Hooks.OnCommit) Hooks.OnCommit(object.Executed);
        return;
    }
    if (object.Transaction->Nested())
        throw EHostError("CommitTransaction: nothing was committed, as the transaction runs "
                         "within a script series, which commits nothing");
    if (!object.Broken.empty())
        throw EHostError("CommitTransaction: nothing was committed, as records after a rejected "
                         "one were not executed (" +
                         object.Broken + ")");
    object.Transaction->Commit();
    if (!object.Keys.empty() && !object.KeysMixed && !object.KeyTable.empty()) {
        // Oldest first: the slots after the newest, then those up to it.
        const std::size_t slots = object.Keys.size();
        const std::size_t kept = std::size_t(std::min<std::uint64_t>(object.KeyCount, slots));
        FNewest = {object.Database, object.KeyTable, {}};
        for (std::uint64_t i = object.KeyCount - kept; i < object.KeyCount; ++i)
            FNewest.Keys.push_back(object.Keys[std::size_t(i % slots)]);
    }
    object.ForgetKeys();
    if (Hooks.OnCommit) Hooks.OnCommit(object.Executed);
}

const char* THostSession::GetRulesFolder() {
    return RulesFolder.c_str();
}

void THostSession::RollbackTransaction(THostHandle transaction) {
    TTransaction& object =
        FEndpoint.Handles().Get<TTransaction>(transaction, "RollbackTransaction");
    object.Transaction->Handle("RollbackTransaction");
    // Every ExecuteQuery promised the plug-in one record: records the queries
    // gathered are executed first, so a record the database refuses fails
    // this call with its number, as it would fail the commit (a test run
    // learns of every refusal). The work goes either way.
    std::exception_ptr refused;
    try {
        FlushTransaction(transaction);
    } catch (...) {
        refused = std::current_exception();
    }
    for (THostHandle handle : FEndpoint.Handles().Handles(THandleKind::Query)) {
        TQuery& query = FEndpoint.Handles().Get<TQuery>(handle, "RollbackTransaction");
        if (query.Transaction != transaction) continue;
        if (query.Batch) query.Batch->Discard();
        query.Tags.clear();
    }
    AbandonScript(object, "the run was rolled back");
    const std::uint64_t executed = object.Executed;
    object.Transaction->Rollback();
    object.Executed = 0;
    object.Broken.clear();
    object.ForgetKeys();
    if (refused) std::rethrow_exception(refused);
    if (Hooks.OnRollback) Hooks.OnRollback(executed);
}

void THostSession::FreeTransaction(THostHandle transaction) {
    // A transaction left running is rolled back, and what its queries
    // gathered is dropped. The plug-in frees its transaction while it cleans
    // up after a failure, so a failing rollback (the server gone, say) is
    // reported through OnWarning instead of raising a second error over the
    // first; the engine discards the work of a transaction that was never
    // committed in any case.
    std::unique_ptr<THandleObject> object =
        FEndpoint.Handles().Remove(transaction, THandleKind::Transaction, "FreeTransaction");
    for (THostHandle handle : FEndpoint.Handles().Handles(THandleKind::Query)) {
        TQuery& query = FEndpoint.Handles().Get<TQuery>(handle, "FreeTransaction");
        if (query.Transaction != transaction) continue;
        if (query.Batch) query.Batch->Discard();
        query.Tags.clear();
        query.Owner = nullptr;
    }
    TTransaction& freed = static_cast<TTransaction&>(*object);
    AbandonScript(freed, freed.Failure.empty() ? "the run ended without a commit"
                                               : "the run failed: " + freed.Failure);
    TFbTransaction& running = *freed.Transaction;
    if (!running.Active()) return;
    try {
        running.Rollback();
    } catch (const std::exception& error) {
        if (OnWarning) OnWarning(std::string("FreeTransaction: rollback failed: ") + error.what());
    }
}

THostHandle THostSession::CreateQuery(std::int32_t db, THostHandle transaction) {
    const TTransaction& owner = FEndpoint.Handles().Get<TTransaction>(transaction, "CreateQuery");
    FDatabases.Spec(db, "CreateQuery");
    if (owner.Database != db)
        throw EHostError("CreateQuery: the transaction belongs to database " +
                         std::to_string(owner.Database) + ", not to database " +
                         std::to_string(db));
    auto query = std::make_unique<TQuery>();
    query->Database = db;
    query->Transaction = transaction;
    return FEndpoint.Handles().Add(TQuery::Kind, std::move(query));
}

void THostSession::SetQuerySQL(THostHandle query, const char* sql) {
    TQuery& object = static_cast<TQuery&>(FEndpoint.Query(query, "SetQuerySQL"));
    if (object.Batch && object.Batch->Pending() > 0)
        throw EHostError("SetQuerySQL: the query still holds records that were not executed");
    object.Batch.reset();
    object.Spares.clear();
    object.Twins = 0;
    object.Prepared.reset();
    object.Statement = RewritePlaceholders(AnsiToUtf8(Text(sql)));
}

void THostSession::PrepareQuery(THostHandle query) {
    TQuery& object = static_cast<TQuery&>(FEndpoint.Query(query, "PrepareQuery"));
    if (!object.Statement) throw EHostError("PrepareQuery: the query has no statement text");
    TTransaction& transaction =
        FEndpoint.Handles().Get<TTransaction>(object.Transaction, "PrepareQuery");
    if (object.Batch && object.Batch->Pending() > 0)
        throw EHostError("PrepareQuery: the query still holds records that were not executed");
    object.Batch.reset();
    object.Spares.clear();
    object.Twins = 0;
    object.Prepared.reset();
    object.Submitting = false;
    object.Tags.clear();
    object.Settled.clear();
    object.Submitted = 0;
    object.Redraws.clear();
    TFbAttachment& attachment = Attachment(object.Database, "PrepareQuery");
    // An INSERT of a transaction that keeps the newest keys returns each
    // record's key (a script keeps none); a statement that cannot is
    // prepared as it was sent.
    std::unique_ptr<TFbStatement> prepared;
    const std::string table = Hooks.KeepNewest > 0 && !transaction.Diverted()
                                  ? InsertTargets(object.Statement->Text).Table
                                  : "";
    if (!table.empty()) {
        try {
            prepared = std::make_unique<TFbStatement>(attachment, *transaction.Transaction,
                                                      object.Statement->Text, true);
        } catch (const std::exception&) {
            prepared.reset();
        }
    }
    object.KeepsKeys = prepared != nullptr;
    if (!prepared)
        prepared = std::make_unique<TFbStatement>(attachment, *transaction.Transaction,
                                                  object.Statement->Text);
    if (object.KeepsKeys) {
        if (transaction.Keys.size() != Hooks.KeepNewest) {
            transaction.Keys.assign(Hooks.KeepNewest, std::string());
            transaction.KeyCount = 0;
        }
        if (!transaction.KeyTable.empty() && transaction.KeyTable != table)
            transaction.KeysMixed = true;
        transaction.KeyTable = table;
    }
    if (prepared->ParamCount() != object.Statement->MarkerCount)
        throw EHostError("PrepareQuery: the engine counts " +
                         std::to_string(prepared->ParamCount()) +
                         " parameters in the statement, the host " +
                         std::to_string(object.Statement->MarkerCount));
    const TDatabaseSpec& spec = FDatabases.Spec(object.Database, "PrepareQuery");
    object.Scripted = transaction.Diverted() && prepared->IsPlainInsert();
    if (object.Scripted && !transaction.Preview && !transaction.Script) {
        TScriptOptions options = transaction.ScriptOptions;
        options.Continue = FScriptSeries && FScriptSeriesFile == options.File;
        transaction.Script = std::make_unique<TScriptWriter>(options, spec.Connection);
        if (FScriptSeries) FScriptSeriesFile = options.File;
    }
    if (!object.Scripted && BatchRecords > 1 && (BatchLocal || spec.Remote)) {
        TFbBatchLimits limits;
        limits.MaxRecords = BatchRecords;
        object.Batch = TFbBatch::Create(attachment, *transaction.Transaction, *prepared,
                                        object.Statement->Text, object.Statement->Offsets, limits);
    }
    object.Prepared = std::move(prepared);
    object.Owner = &transaction;
}

void THostSession::SetQueryParam(THostHandle query, std::int32_t index, std::int32_t,
                                 const TParamVariant* value) {
    TQuery& object = static_cast<TQuery&>(FEndpoint.Query(query, "SetQueryParam"));
    if (!object.Prepared) throw EHostError("SetQueryParam: the query has not been prepared");
    const auto& positions = object.Statement->Positions;
    if (index < 0 || std::size_t(index) >= positions.size() ||
        positions[std::size_t(index)].empty())
        throw EHostError("SetQueryParam: the statement has no parameter :_" +
                         std::to_string(index));
    CheckPointer(value, "SetQueryParam", "value");
    TFbParams params = object.Batch ? object.Batch->Current() : object.Prepared->Params();
    const std::vector<std::uint16_t>& targets = positions[std::size_t(index)];
    if (targets.size() == 1 && !object.Scripted) {
        // A record's common case, done here: one marker, a value its slot
        // takes. Anything else goes the whole way below, which converts
        // the value again and reports what failed.
        const std::size_t position = targets.front();
        if (params.Info(position).Kind != TFbParamKind::Unsupported &&
            ConvertParam(*value, params, position).Status == TConvertStatus::Ok)
            return;
    }
    if (object.Scripted) {
        try {
            SetParams(object, params, positions[std::size_t(index)], *value);
        } catch (const std::exception& error) {
            if (object.Owner) object.Owner->Failure = error.what();
            throw;
        }
        return;
    }
    SetParams(object, params, positions[std::size_t(index)], *value);
}

void THostSession::SetParams(THandleObject& query, TFbParams& params,
                             const std::vector<std::uint16_t>& positions,
                             const TParamVariant& value) {
    TQuery& object = static_cast<TQuery&>(query);
    for (std::uint16_t position : positions) {
        const TFbParamInfo& info = params.Info(position);
        TConvertResult result;
        if (info.Kind != TFbParamKind::Unsupported) result = ConvertParam(value, params, position);
        if (info.Kind != TFbParamKind::Unsupported && result.Status == TConvertStatus::Ok) continue;
        // The records gathered before this one were handed over first: a
        // rejection among them is the failure to report.
        if (object.Owner) Flush(object);
        if (info.Kind == TFbParamKind::Unsupported)
            throw EHostError("SetQueryParam: the column of parameter " + std::to_string(position) +
                             " has a type (SQL type " + std::to_string(info.SqlType) +
                             ") that the host cannot fill");
        try {
            RaiseConversion(result, position);
        } catch (const EDatabaseError& error) {
            // A value the column cannot hold: say which record, column and value.
            const std::uint64_t record = object.RecordBeingFilled();
            throw EDatabaseError("record " + std::to_string(record) + ", " +
                                 ParamContext(object.Statement->Text, object.Prepared->Attachment(),
                                              position, value) +
                                 ": " + error.what());
        }
    }
}

void THostSession::ExecuteQuery(THostHandle query) {
    TQuery& object = static_cast<TQuery&>(FEndpoint.Query(query, "ExecuteQuery"));
    if (!object.Prepared || !object.Owner)
        throw EHostError("ExecuteQuery: the query has not been prepared");
    TTransaction& transaction = *object.Owner;
    transaction.Transaction->Handle("ExecuteQuery");
    if (transaction.Preview && !object.Scripted)
        throw EHostError("ExecuteQuery: a preview executes no statement but an INSERT's records");
    if (object.Scripted) {
        // A record the database refuses fails the run here, as it would fail
        // an insert run, and never reaches the script.
        const std::uint64_t record = transaction.Executed + 1;
        if (const std::optional<EDatabaseError> refused = ScriptRecord(object, record)) {
            transaction.Failure = "record " + std::to_string(record) + ": " + refused->what();
            throw EDatabaseError(transaction.Failure, refused->Rejection);
        }
        return;
    }
    const std::uint64_t record = ++transaction.Executed;
    if (object.Batch) {
        if (object.Batch->Add()) SendBlock(object);
    } else {
        try {
            object.Prepared->Execute(*transaction.Transaction);
            if (object.KeepsKeys) transaction.KeepKey(object.Prepared->Key());
        } catch (const EDatabaseError& error) {
            --transaction.Executed;
            throw EDatabaseError("record " + std::to_string(record) + ": " + error.what(),
                                 error.Rejection);
        } catch (...) {
            --transaction.Executed;
            throw;
        }
    }
    if (Hooks.OnExecute) Hooks.OnExecute(transaction.Executed);
}

namespace {

// TryExecuteQuery's answer for a record a constraint refused, counted in
// rejections.
const char* RejectionLine(const EDatabaseError& error, std::uint64_t record,
                          std::uint64_t& rejections, TServiceEndpoint& endpoint) {
    const std::string message = "record " + std::to_string(record) + ": " + error.what();
    std::string line;
    AppendLine(line, {RejectionKindText(error.Rejection.Kind), Utf8ToAnsi(error.Rejection.Name),
                      Utf8ToAnsi(message)});
    line.pop_back(); // one line, no LF
    ++rejections;
    return endpoint.Keep(TServiceEndpoint::tsRejection, std::move(line));
}

// Executes the record the single statement holds at once, named record in a
// message: null when taken (Executed counts it), the rejection line when a
// constraint refused it; any other failure raises.
const char* TryAlone(TQuery& object, std::uint64_t record, std::uint64_t& rejections,
                     TServiceEndpoint& endpoint) {
    TTransaction& transaction = *object.Owner;
    try {
        object.Prepared->Execute(*transaction.Transaction);
        if (object.KeepsKeys) transaction.KeepKey(object.Prepared->Key());
    } catch (const EDatabaseError& error) {
        if (!RejectionKindText(error.Rejection.Kind))
            throw EDatabaseError("record " + std::to_string(record) + ": " + error.what());
        return RejectionLine(error, record, rejections, endpoint);
    }
    ++transaction.Executed;
    return nullptr;
}

} // namespace

const char* THostSession::TryExecuteQuery(THostHandle query) {
    TQuery& object = static_cast<TQuery&>(FEndpoint.Query(query, "TryExecuteQuery"));
    if (!object.Prepared || !object.Owner)
        throw EHostError("TryExecuteQuery: the query has not been prepared");
    TTransaction& transaction = *object.Owner;
    transaction.Transaction->Handle("TryExecuteQuery");
    if (object.Scripted) {
        // Unchecked, a script meets its constraints only when it is run.
        const std::uint64_t record = transaction.Executed + 1;
        const std::optional<EDatabaseError> refused = ScriptRecord(object, record);
        return refused ? RejectionLine(*refused, record, Rejections, FEndpoint) : nullptr;
    }
    if (object.Batch) {
        // The records gathered before go first (an execution leaves the
        // slot of the record being filled as it is); then this record moves
        // into the single statement, which executes every record from now on.
        const TFbParams current = object.Batch->Current();
        Flush(object);
        object.Prepared->Params().CopyFrom(current);
        object.Batch.reset();
        object.Spares.clear();
        object.Twins = 0;
    }
    const char* rejection = TryAlone(object, transaction.Executed + 1, Rejections, FEndpoint);
    if (!rejection && Hooks.OnExecute) Hooks.OnExecute(transaction.Executed);
    return rejection;
}

const char* THostSession::SubmitQuery(THostHandle query, std::int32_t record, std::int32_t now) {
    TQuery& object = static_cast<TQuery&>(FEndpoint.Query(query, "SubmitQuery"));
    if (!object.Prepared || !object.Owner)
        throw EHostError("SubmitQuery: the query has not been prepared");
    TTransaction& transaction = *object.Owner;
    transaction.Transaction->Handle("SubmitQuery");
    if (object.Scripted) {
        // Unchecked, a script meets its constraints only when it is run.
        object.Submitting = true;
        if (!object.Redraws.empty() && object.Redraws.front() == record)
            object.Redraws.pop_front();
        object.Submitted = std::max(object.Submitted, record);
        const std::optional<EDatabaseError> refused = ScriptRecord(object, std::uint64_t(record));
        if (!refused) return nullptr;
        if (now) return RejectionLine(*refused, std::uint64_t(record), Rejections, FEndpoint);
        AppendLine(object.Settled, {std::to_string(record), RejectionKindText(refused->Rejection.Kind)});
        ++Rejections;
        return nullptr;
    }
    if (!object.Submitting) {
        // The records executed before go first; then the query gathers in
        // blocks that keep each record's failure to itself, or, where the
        // engine takes no such block, executes every record on its own.
        if (object.Batch) {
            const TFbParams current = object.Batch->Current();
            Flush(object);
            TFbBatchLimits limits;
            limits.MaxRecords = BatchRecords;
            std::unique_ptr<TFbBatch> keeping = TFbBatch::Create(
                object.Prepared->Attachment(), *transaction.Transaction, *object.Prepared,
                object.Statement->Text, object.Statement->Offsets, limits, true);
            if (keeping)
                keeping->Current().CopyFrom(current);
            else
                object.Prepared->Params().CopyFrom(current);
            object.Batch = std::move(keeping);
            object.Spares.clear();
            object.Twins = 0;
        }
        object.Submitting = true;
    }
    if (!object.Redraws.empty() && object.Redraws.front() == record) object.Redraws.pop_front();
    object.Submitted = std::max(object.Submitted, record);
    if (now) {
        if (object.Batch) {
            const TFbParams current = object.Batch->Current();
            Flush(object);
            object.Prepared->Params().CopyFrom(current);
        }
        const char* rejection = TryAlone(object, std::uint64_t(record), Rejections, FEndpoint);
        if (!rejection && Hooks.OnExecute) Hooks.OnExecute(transaction.Executed);
        return rejection;
    }
    if (object.Batch) {
        object.Tags.push_back(record);
        if (object.Batch->Add()) SendBlock(object);
        return nullptr;
    }
    try {
        object.Prepared->Execute(*transaction.Transaction);
        if (object.KeepsKeys) transaction.KeepKey(object.Prepared->Key());
    } catch (const EDatabaseError& error) {
        const char* kind = RejectionKindText(error.Rejection.Kind);
        if (!kind)
            throw EDatabaseError("record " + std::to_string(record) + ": " + error.what(),
                                 error.Rejection);
        AppendLine(object.Settled, {std::to_string(record), kind});
        ++Rejections;
        return nullptr;
    }
    ++transaction.Executed;
    if (Hooks.OnExecute) Hooks.OnExecute(transaction.Executed);
    return nullptr;
}

// A record of a script that checks its records, executed in the database
// (whose work the script's end rolls back): the engine's refusal, which it
// has undone, or none.
std::optional<EDatabaseError> THostSession::TryInDatabase(THandleObject& query) {
    TQuery& object = static_cast<TQuery&>(query);
    TTransaction& transaction = *object.Owner;
    if (!transaction.Checks) return std::nullopt;
    try {
        object.Prepared->Execute(*transaction.Transaction);
    } catch (const EDatabaseError& error) {
        return error;
    }
    return std::nullopt;
}

void THostSession::WriteScriptRecord(THandleObject& query) {
    TQuery& object = static_cast<TQuery&>(query);
    TTransaction& transaction = *object.Owner;
    if (transaction.Preview) {
        AddPreviewRow(*transaction.Preview, *object.Statement, object.Prepared->Params());
    } else {
        transaction.Script->WriteRecord(*object.Statement, object.Prepared->Params());
        if (transaction.Checks)
            ++ScriptRecordsChecked;
        else
            ++ScriptRecordsUnchecked;
    }
    ++transaction.Executed;
    if (Hooks.OnExecute) Hooks.OnExecute(transaction.Executed);
}

// A record of a script: tried in the database when the script checks its
// records, and written when the database took it. A constraint's refusal
// (which the engine undid) comes back, the record unwritten; any other
// failure raises naming the record, and the script names it as the run's.
std::optional<EDatabaseError> THostSession::ScriptRecord(THandleObject& query,
                                                        std::uint64_t record) {
    TQuery& object = static_cast<TQuery&>(query);
    TTransaction& transaction = *object.Owner;
    try {
        std::optional<EDatabaseError> refused = TryInDatabase(object);
        if (!refused) {
            WriteScriptRecord(object);
            return std::nullopt;
        }
        if (!RejectionKindText(refused->Rejection.Kind))
            throw EDatabaseError("record " + std::to_string(record) + ": " + refused->what());
        return refused;
    } catch (const std::exception& error) {
        transaction.Failure = error.what();
        throw;
    }
}

const char* THostSession::SettleQuery(THostHandle query) {
    TQuery& object = static_cast<TQuery&>(FEndpoint.Query(query, "SettleQuery"));
    if (!object.Prepared || !object.Owner)
        throw EHostError("SettleQuery: the query has not been prepared");
    object.Owner->Transaction->Handle("SettleQuery");
    Flush(object);
    object.Redraws.clear();
    ForEachLine(object.Settled, [&object](const std::vector<std::string>& fields) {
        object.Redraws.push_back(std::int32_t(std::stol(fields.front())));
    });
    std::string settled;
    settled.swap(object.Settled);
    return Keep(tsSettled, std::move(settled));
}

void THostSession::FreeQuery(THostHandle query) {
    // A query freed with records still gathered executes them, so that a
    // commit after it keeps them. A failure cannot be raised here (the
    // plug-in frees its query while it cleans up after an error): it is
    // reported as a warning and the transaction refuses to commit.
    TQuery& object = static_cast<TQuery&>(FEndpoint.Query(query, "FreeQuery"));
    if (object.Owner && object.Batch && object.Batch->Pending() > 0) {
        try {
            Flush(object);
        } catch (const std::exception& error) {
            object.Owner->Broken = error.what();
            if (OnWarning) OnWarning(std::string("FreeQuery: ") + error.what());
        }
    }
    FEndpoint.ForgetQuery();
    FEndpoint.Handles().Remove(query, THandleKind::Query, "FreeQuery");
}

} // namespace zv

namespace zv {

void THostSession::WriteScript(THostHandle transaction, const char* fileName,
                               std::int32_t records) {
    TTransaction& object = FEndpoint.Handles().Get<TTransaction>(transaction, "WriteScript");
    if (object.Script && object.Script->Open())
        throw EHostError("WriteScript: the transaction is writing the script " +
                         object.Script->File() + " already");
    object.Script.reset();
    object.ScriptOptions = Hooks.Script;
    object.ScriptOptions.File = AnsiToUtf8(Text(fileName));
    object.ScriptOptions.Records = records > 0 ? std::uint64_t(records) : 0;
    object.Checks = false;
    object.Unchecked.clear();
}

const char* THostSession::CheckScriptRecords(THostHandle transaction) {
    TTransaction& object =
        FEndpoint.Handles().Get<TTransaction>(transaction, "CheckScriptRecords");
    if (object.ScriptOptions.File.empty())
        throw EHostError("CheckScriptRecords: the transaction writes no script (WriteScript "
                         "names one first)");
    if (!object.Checks && object.Unchecked.empty()) {
        if (object.Script)
            throw EHostError("CheckScriptRecords: the transaction writes its script unchecked "
                             "already (ask before its query is prepared)");
        // A database opened read-only takes no record to try.
        object.Checks = !ReadOnly(Attachment(object.Database, "CheckScriptRecords"));
        if (!object.Checks) {
            object.Unchecked = "the database is read-only";
            LastScriptUnchecked = object.Unchecked;
        } else {
            object.Sequences =
                ReadSequenceValues(Attachment(object.Database, "CheckScriptRecords"));
        }
    }
    if (object.Unchecked.empty()) return nullptr;
    return Keep(tsScriptCheck, Utf8ToAnsi(object.Unchecked));
}

// The steps the records tried for a script took from the sequences, added
// to ScriptSequenceSteps. Called as the script ends; a failure to read them
// is a warning, the script stands.
void THostSession::EndScriptCheck(THandleObject& transaction) noexcept {
    TTransaction& object = static_cast<TTransaction&>(transaction);
    if (!object.Checks || object.Sequences.empty()) return;
    try {
        const auto after = ReadSequenceValues(Attachment(object.Database, "CheckScriptRecords"));
        for (const auto& [name, value] : after) {
            const auto before = object.Sequences.find(name);
            if (before != object.Sequences.end() && before->second != value)
                ScriptSequenceSteps[name] += value - before->second;
        }
    } catch (const std::exception& error) {
        if (OnWarning) OnWarning(std::string("the sequences cannot be read: ") + error.what());
    }
    object.Sequences.clear();
}

void THostSession::AbandonScript(THandleObject& transaction, const std::string& reason) {
    TTransaction& object = static_cast<TTransaction&>(transaction);
    EndScriptCheck(object);
    if (!object.Script) return;
    const std::string error = object.Script->Abandon(reason);
    if (!error.empty() && OnWarning) OnWarning(error);
}

} // namespace zv
