// TServiceEndpoint: the entries that create, prepare and free a query, set
// its parameters and hand over its records.
#include "EndpointObjects.h"
#include "FbAttachment.h"
#include "InsertTargets.h"
#include "ParamConversion.h"
#include "ZVLines.h"
#include "rtl/CodePage.h"

#include <algorithm>
#include <exception>

namespace zv {
namespace {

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

} // namespace

THostHandle TServiceEndpoint::CreateQuery(std::int32_t db, THostHandle transaction) {
    const TTransaction& owner = FHandles.Get<TTransaction>(transaction, "CreateQuery");
    FSession.Databases.Spec(db, "CreateQuery");
    if (owner.Database != db)
        throw EHostError("CreateQuery: the transaction belongs to database " +
                         std::to_string(owner.Database) + ", not to database " +
                         std::to_string(db));
    auto query = std::make_unique<TQuery>();
    query->Database = db;
    query->Transaction = transaction;
    return FHandles.Add(TQuery::Kind, std::move(query));
}

void TServiceEndpoint::SetQuerySQL(THostHandle query, const char* sql) {
    TQuery& object = Query(query, "SetQuerySQL");
    if (object.Batch && object.Batch->Pending() > 0)
        throw EHostError("SetQuerySQL: the query still holds records that were not executed");
    object.Batch.reset();
    object.Spares.clear();
    object.Twins = 0;
    object.Prepared.reset();
    object.Statement = RewritePlaceholders(AnsiToUtf8(EntryText(sql)));
}

void TServiceEndpoint::PrepareQuery(THostHandle query) {
    TQuery& object = Query(query, "PrepareQuery");
    if (!object.Statement) throw EHostError("PrepareQuery: the query has no statement text");
    TTransaction& transaction = FHandles.Get<TTransaction>(object.Transaction, "PrepareQuery");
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
    const std::string table = FSession.Hooks.KeepNewest > 0 && !transaction.Diverted()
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
        if (transaction.Keys.size() != FSession.Hooks.KeepNewest) {
            transaction.Keys.assign(FSession.Hooks.KeepNewest, std::string());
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
    const TDatabaseSpec& spec = FSession.Databases.Spec(object.Database, "PrepareQuery");
    object.Scripted = transaction.Diverted() && prepared->IsPlainInsert();
    if (object.Scripted && !transaction.Preview && !transaction.Script) {
        TScriptOptions options = transaction.ScriptOptions;
        options.Continue = FSession.Series.On && FSession.Series.File == options.File;
        transaction.Script = std::make_unique<TScriptWriter>(options, spec.Connection);
        if (FSession.Series.On) FSession.Series.File = options.File;
    }
    if (!object.Scripted && FSession.Policy.BatchRecords > 1 &&
        (FSession.Policy.BatchLocal || spec.Remote)) {
        TFbBatchLimits limits;
        limits.MaxRecords = FSession.Policy.BatchRecords;
        object.Batch = TFbBatch::Create(attachment, *transaction.Transaction, *prepared,
                                        object.Statement->Text, object.Statement->Offsets, limits);
    }
    object.Prepared = std::move(prepared);
    object.Owner = &transaction;
}

void TServiceEndpoint::SetQueryParam(THostHandle query, std::int32_t index, std::int32_t,
                                     const TParamVariant* value) {
    TQuery& object = Query(query, "SetQueryParam");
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

void TServiceEndpoint::SetParams(TQuery& object, TFbParams& params,
                                 const std::vector<std::uint16_t>& positions,
                                 const TParamVariant& value) {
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

void TServiceEndpoint::ExecuteQuery(THostHandle query) {
    TQuery& object = Query(query, "ExecuteQuery");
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
    if (FSession.Hooks.OnExecute) FSession.Hooks.OnExecute(transaction.Executed);
}

void TServiceEndpoint::FreeQuery(THostHandle query) {
    // A query freed with records still gathered executes them, so that a
    // commit after it keeps them. A failure cannot be raised here (the
    // plug-in frees its query while it cleans up after an error): it is
    // reported as a warning and the transaction refuses to commit.
    TQuery& object = Query(query, "FreeQuery");
    if (object.Owner && object.Batch && object.Batch->Pending() > 0) {
        try {
            Flush(object);
        } catch (const std::exception& error) {
            object.Owner->Broken = error.what();
            if (FSession.Policy.OnWarning)
                FSession.Policy.OnWarning(std::string("FreeQuery: ") + error.what());
        }
    }
    ForgetQuery();
    FHandles.Remove(query, THandleKind::Query, "FreeQuery");
}

} // namespace zv
