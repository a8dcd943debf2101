// TServiceEndpoint: the entries that create, start, commit, roll back and
// free a transaction.
#include "EndpointObjects.h"
#include "FbAttachment.h"

#include <algorithm>
#include <exception>

namespace zv {

THostHandle TServiceEndpoint::CreateTransaction(std::int32_t db, const char* params) {
    if (params && *params)
        throw EHostError(std::string("CreateTransaction: transaction parameters are not "
                                     "supported (\"") +
                         params + "\")");
    auto transaction = std::make_unique<TTransaction>();
    transaction->Database = db;
    transaction->Transaction = std::make_unique<TFbTransaction>(Attachment(db, "CreateTransaction"),
                                                                FSession.Policy.LockTimeout);
    transaction->ScriptOptions = FSession.Hooks.Script;
    transaction->Preview = FSession.Hooks.Preview;
    return FHandles.Add(TTransaction::Kind, std::move(transaction));
}

void TServiceEndpoint::StartTransaction(THostHandle transaction) {
    TTransaction& object = FHandles.Get<TTransaction>(transaction, "StartTransaction");
    // A checked script of a series (SetScriptSeries) runs within the
    // series' transaction.
    if (FSession.Series.Transaction && object.Database == FSession.Series.Database &&
        object.Checks && !object.Preview && !object.Transaction->Active() &&
        !object.Transaction->Nested())
        object.Transaction = std::make_unique<TFbTransaction>(FSession.Series.Transaction);
    object.Transaction->Start();
    object.Executed = 0;
    object.Broken.clear();
    object.Failure.clear();
    object.ForgetKeys();
}

void TServiceEndpoint::FlushTransaction(THostHandle transaction) {
    for (THostHandle handle : FHandles.Handles(THandleKind::Query)) {
        TQuery& query = FHandles.Get<TQuery>(handle, "CommitTransaction");
        if (query.Transaction == transaction) Flush(query);
    }
}

void TServiceEndpoint::CommitTransaction(THostHandle transaction) {
    TTransaction& object = FHandles.Get<TTransaction>(transaction, "CommitTransaction");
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
        if (FSession.Hooks.OnCommit) FSession.Hooks.OnCommit(object.Executed);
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
        FSession.Newest = {object.Database, object.KeyTable, {}};
        for (std::uint64_t i = object.KeyCount - kept; i < object.KeyCount; ++i)
            FSession.Newest.Keys.push_back(object.Keys[std::size_t(i % slots)]);
    }
    object.ForgetKeys();
    if (FSession.Hooks.OnCommit) FSession.Hooks.OnCommit(object.Executed);
}

void TServiceEndpoint::RollbackTransaction(THostHandle transaction) {
    TTransaction& object = FHandles.Get<TTransaction>(transaction, "RollbackTransaction");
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
    for (THostHandle handle : FHandles.Handles(THandleKind::Query)) {
        TQuery& query = FHandles.Get<TQuery>(handle, "RollbackTransaction");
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
    if (FSession.Hooks.OnRollback) FSession.Hooks.OnRollback(executed);
}

void TServiceEndpoint::FreeTransaction(THostHandle transaction) {
    // A transaction left running is rolled back, and what its queries
    // gathered is dropped. The plug-in frees its transaction while it cleans
    // up after a failure, so a failing rollback (the server gone, say) is
    // reported through FSession.Policy.OnWarning instead of raising a second error over the
    // first; the engine discards the work of a transaction that was never
    // committed in any case.
    std::unique_ptr<THandleObject> object =
        FHandles.Remove(transaction, THandleKind::Transaction, "FreeTransaction");
    for (THostHandle handle : FHandles.Handles(THandleKind::Query)) {
        TQuery& query = FHandles.Get<TQuery>(handle, "FreeTransaction");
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
        if (FSession.Policy.OnWarning)
            FSession.Policy.OnWarning(std::string("FreeTransaction: rollback failed: ") +
                                      error.what());
    }
}

} // namespace zv
