// The objects a service endpoint holds by handle (table and field lists,
// transactions, queries) and the small rules its entries share. Only the
// endpoint's own files include it.
#pragma once

#include "FbBatch.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "HandleTable.h"
#include "HostError.h"
#include "ScriptWriter.h"
#include "ServiceEndpoint.h"
#include "StatementText.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

struct TRowSet;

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

inline TQuery& TServiceEndpoint::Query(THostHandle query, const char* entry) {
    if (query != FQueryHandle || !FQuery) {
        FQuery = &FHandles.Get<TQuery>(query, entry);
        FQueryHandle = query;
    }
    return *FQuery;
}

// The name of a constraint's kind in a rejection's line; null for none.
inline const char* RejectionKindText(TRejectionKind kind) {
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

// A text the plug-in passed, null as empty.
inline std::string EntryText(const char* text) {
    return text ? std::string(text) : std::string();
}

inline void CheckPointer(const void* pointer, const char* entry, const char* what) {
    if (!pointer) throw EHostError(std::string(entry) + ": no " + what + " was given");
}

} // namespace zv
