// TServiceEndpoint: the entries that divert a transaction's records into a
// script (WriteScript) and have them tried in the database first
// (CheckScriptRecords), and how a record of a script or a preview is written.
#include "EndpointObjects.h"
#include "FbAttachment.h"
#include "InsertTargets.h"
#include "SequenceValues.h"
#include "SqlLiteral.h"
#include "rtl/CodePage.h"

#include <exception>

namespace zv {
namespace {

// One record of a preview: the INSERT's columns (the first time) and the
// texts of its values as the conversion for each column left them.
void AddPreviewRow(TRowSet& preview, const TStatementText& statement, const TFbParams& params) {
    const std::size_t count = params.Count();
    if (preview.Columns.empty()) {
        const TInsertTargets targets = InsertTargets(statement.Text);
        for (std::size_t i = 0; i < count; ++i)
            preview.Columns.push_back(i < targets.Columns.size()
                                          ? targets.Columns[i]
                                          : std::string("$").append(std::to_string(i)));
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

// A record of a script that checks its records, executed in the database
// (whose work the script's end rolls back): the engine's refusal, which it
// has undone, or none.
std::optional<EDatabaseError> TServiceEndpoint::TryInDatabase(TQuery& object) {
    TTransaction& transaction = *object.Owner;
    if (!transaction.Checks) return std::nullopt;
    try {
        object.Prepared->Execute(*transaction.Transaction);
    } catch (const EDatabaseError& error) {
        return error;
    }
    return std::nullopt;
}

void TServiceEndpoint::WriteScriptRecord(TQuery& object) {
    TTransaction& transaction = *object.Owner;
    if (transaction.Preview) {
        AddPreviewRow(*transaction.Preview, *object.Statement, object.Prepared->Params());
    } else {
        transaction.Script->WriteRecord(*object.Statement, object.Prepared->Params());
        if (transaction.Checks)
            ++FSession.Tallies.ScriptRecordsChecked;
        else
            ++FSession.Tallies.ScriptRecordsUnchecked;
    }
    ++transaction.Executed;
    if (FSession.Hooks.OnExecute) FSession.Hooks.OnExecute(transaction.Executed);
}

// A record of a script: tried in the database when the script checks its
// records, and written when the database took it. A constraint's refusal
// (which the engine undid) comes back, the record unwritten; any other
// failure raises naming the record, and the script names it as the run's.
std::optional<EDatabaseError> TServiceEndpoint::ScriptRecord(TQuery& object, std::uint64_t record) {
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

void TServiceEndpoint::WriteScript(THostHandle transaction, const char* fileName,
                                   std::int32_t records) {
    TTransaction& object = FHandles.Get<TTransaction>(transaction, "WriteScript");
    if (object.Script && object.Script->Open())
        throw EHostError("WriteScript: the transaction is writing the script " +
                         object.Script->File() + " already");
    object.Script.reset();
    object.ScriptOptions = FSession.Hooks.Script;
    object.ScriptOptions.File = AnsiToUtf8(EntryText(fileName));
    object.ScriptOptions.Records = records > 0 ? std::uint64_t(records) : 0;
    object.Checks = false;
    object.Unchecked.clear();
}

const char* TServiceEndpoint::CheckScriptRecords(THostHandle transaction) {
    TTransaction& object = FHandles.Get<TTransaction>(transaction, "CheckScriptRecords");
    if (object.ScriptOptions.File.empty())
        throw EHostError("CheckScriptRecords: the transaction writes no script (WriteScript "
                         "names one first)");
    if (!object.Checks && object.Unchecked.empty()) {
        if (object.Script)
            throw EHostError("CheckScriptRecords: the transaction writes its script unchecked "
                             "already (ask before its query is prepared)");
        // A database opened read-only takes no record to try.
        object.Checks = !ReadOnlyDatabase(Attachment(object.Database, "CheckScriptRecords"));
        if (!object.Checks) {
            object.Unchecked = "the database is read-only";
            FSession.Tallies.LastScriptUnchecked = object.Unchecked;
        } else {
            object.Sequences =
                ReadSequenceValues(Attachment(object.Database, "CheckScriptRecords"));
        }
    }
    if (object.Unchecked.empty()) return nullptr;
    return Keep(tsScriptCheck, Utf8ToAnsi(object.Unchecked));
}

// The steps the records tried for a script took from the sequences, added
// to FSession.Tallies.ScriptSequenceSteps. Called as the script ends; a failure to read them
// is a warning, the script stands.
void TServiceEndpoint::EndScriptCheck(TTransaction& object) noexcept {
    if (!object.Checks || object.Sequences.empty()) return;
    try {
        const auto after = ReadSequenceValues(Attachment(object.Database, "CheckScriptRecords"));
        for (const auto& [name, value] : after) {
            const auto before = object.Sequences.find(name);
            if (before != object.Sequences.end() && before->second != value)
                FSession.Tallies.ScriptSequenceSteps[name] += value - before->second;
        }
    } catch (const std::exception& error) {
        if (FSession.Policy.OnWarning)
            FSession.Policy.OnWarning(std::string("the sequences cannot be read: ") + error.what());
    }
    object.Sequences.clear();
}

void TServiceEndpoint::AbandonScript(TTransaction& object, const std::string& reason) {
    EndScriptCheck(object);
    if (!object.Script) return;
    const std::string error = object.Script->Abandon(reason);
    if (!error.empty() && FSession.Policy.OnWarning) FSession.Policy.OnWarning(error);
}

} // namespace zv
