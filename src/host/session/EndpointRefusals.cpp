// TServiceEndpoint: the entries for records a constraint may refuse, which
// the plug-in draws again: one executed at once (TryExecuteQuery), or
// submitted with others and settled later (SubmitQuery, SettleQuery).
#include "EndpointObjects.h"
#include "ZVLines.h"
#include "rtl/CodePage.h"

#include <algorithm>

namespace zv {

// TryExecuteQuery's answer for a record a constraint refused, counted in
// rejections.
const char* TServiceEndpoint::RejectionLine(const EDatabaseError& error, std::uint64_t record) {
    const std::string message = "record " + std::to_string(record) + ": " + error.what();
    std::string line;
    AppendLine(line, {RejectionKindText(error.Rejection.Kind), Utf8ToAnsi(error.Rejection.Name),
                      Utf8ToAnsi(message)});
    line.pop_back(); // one line, no LF
    ++FSession.Tallies.Rejections;
    return Keep(tsRejection, std::move(line));
}

// Executes the record the single statement holds at once, named record in a
// message: null when taken (Executed counts it), the rejection line when a
// constraint refused it; any other failure raises.
const char* TServiceEndpoint::TryAlone(TQuery& object, std::uint64_t record) {
    TTransaction& transaction = *object.Owner;
    try {
        object.Prepared->Execute(*transaction.Transaction);
        if (object.KeepsKeys) transaction.KeepKey(object.Prepared->Key());
    } catch (const EDatabaseError& error) {
        if (!RejectionKindText(error.Rejection.Kind))
            throw EDatabaseError("record " + std::to_string(record) + ": " + error.what());
        return RejectionLine(error, record);
    }
    ++transaction.Executed;
    return nullptr;
}

const char* TServiceEndpoint::TryExecuteQuery(THostHandle query) {
    TQuery& object = Query(query, "TryExecuteQuery");
    if (!object.Prepared || !object.Owner)
        throw EHostError("TryExecuteQuery: the query has not been prepared");
    TTransaction& transaction = *object.Owner;
    transaction.Transaction->Handle("TryExecuteQuery");
    if (object.Scripted) {
        // Unchecked, a script meets its constraints only when it is run.
        const std::uint64_t record = transaction.Executed + 1;
        const std::optional<EDatabaseError> refused = ScriptRecord(object, record);
        return refused ? RejectionLine(*refused, record) : nullptr;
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
    const char* rejection = TryAlone(object, transaction.Executed + 1);
    if (!rejection && FSession.Hooks.OnExecute) FSession.Hooks.OnExecute(transaction.Executed);
    return rejection;
}

const char* TServiceEndpoint::SubmitQuery(THostHandle query, std::int32_t record,
                                          std::int32_t now) {
    TQuery& object = Query(query, "SubmitQuery");
    if (!object.Prepared || !object.Owner)
        throw EHostError("SubmitQuery: the query has not been prepared");
    TTransaction& transaction = *object.Owner;
    transaction.Transaction->Handle("SubmitQuery");
    if (object.Scripted) {
        // Unchecked, a script meets its constraints only when it is run.
        object.Submitting = true;
        if (!object.Redraws.empty() && object.Redraws.front() == record) object.Redraws.pop_front();
        object.Submitted = std::max(object.Submitted, record);
        const std::optional<EDatabaseError> refused = ScriptRecord(object, std::uint64_t(record));
        if (!refused) return nullptr;
        if (now) return RejectionLine(*refused, std::uint64_t(record));
        AppendLine(object.Settled,
                   {std::to_string(record), RejectionKindText(refused->Rejection.Kind)});
        ++FSession.Tallies.Rejections;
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
            limits.MaxRecords = FSession.Policy.BatchRecords;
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
        const char* rejection = TryAlone(object, std::uint64_t(record));
        if (!rejection && FSession.Hooks.OnExecute) FSession.Hooks.OnExecute(transaction.Executed);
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
        ++FSession.Tallies.Rejections;
        return nullptr;
    }
    ++transaction.Executed;
    if (FSession.Hooks.OnExecute) FSession.Hooks.OnExecute(transaction.Executed);
    return nullptr;
}

const char* TServiceEndpoint::SettleQuery(THostHandle query) {
    TQuery& object = Query(query, "SettleQuery");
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

} // namespace zv
