// A fake host for plug-in tests: a configurable set of databases, tables and
// fields served through the 36 service entries and the extension table,
// every call recorded with its arguments, handles tracked from creation to
// release, and a failure injected at any chosen call. It needs neither
// GoogleTest nor the plug-in's own libraries, so the 32-bit test host links
// it too.
#pragma once

#include "ZVIntf.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace zv {

struct TFakeField {
    std::string Name;
    std::uint16_t FieldType = 8;
    std::uint16_t FieldLength = 4;
    std::int32_t SubType = 0;
    std::string TypeName = "INTEGER";
    bool NullName = false; // hand out a null FieldName instead of Name
};

struct TFakeTable {
    std::string Name;
    std::vector<TFakeField> Fields;
};

struct TFakeDatabase {
    std::string Title;
    std::string Detail;
    bool Available = true;
    std::vector<TFakeTable> Tables;
};

// The failure a service raises when one is injected.
class EHostFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The entries the plug-in calls, in the order of their positions 3 to 38,
// then the extension entries; Unused stands for every position the plug-in
// never calls.
#define ZV_RECORDED_S(position, name, type) name,
#define ZV_RECORDED_E(version, name, type) name,
enum class THostEntry : std::uint8_t {
    ZV_HOST_SERVICES(ZV_RECORDED_S, ZV_NONE_U, ZV_NONE_R) //
    ZV_HOST_EXTENSIONS(ZV_RECORDED_E)                     //
    Unused,
    Count
};
#undef ZV_RECORDED_S
#undef ZV_RECORDED_E
const char* EntryName(THostEntry entry);

// A parameter value as it stood in the variant during SetQueryParam.
struct TParamCopy {
    std::uint16_t Kind = 0;
    std::array<std::uint8_t, 8> Value{}; // bytes 8-15 of the variant
    bool NullString = false;             // kind 256 with address 0
    std::string Text;                    // kind 256: the counted string's characters
    std::int32_t RefCount = 0;           // kind 256: the 32-bit value at -8
    std::int32_t Integer() const;
    double Double() const;
    std::int64_t Currency() const;
};

struct TCall {
    THostEntry Entry;
    std::vector<std::int64_t> Args; // integer and handle arguments, in order
    std::string Text;               // the text argument (name, table, statement), if any
    TParamCopy Param;               // SetQueryParam only
};

enum class THandleKind : std::uint8_t { TableList, FieldList, Transaction, Query };

struct THandleState {
    THandleKind Kind;
    std::int32_t Database;
    int Frees = 0; // release calls received for the handle
};

class TRecordingHost {
public:
    // The newest host becomes the one the entries are bound to.
    TRecordingHost();
    ~TRecordingHost();
    TRecordingHost(const TRecordingHost&) = delete;
    TRecordingHost& operator=(const TRecordingHost&) = delete;
    static TRecordingHost* Current();

    // The entries as plugin_execute hands them to the dialog.
    THostServices Services(THostApplication* application = nullptr) const;
    // The extension table of the newest version, its entries recorded like
    // the services.
    THostExtensions Extensions() const;

    std::vector<TFakeDatabase> Databases;
    // What GetRulesFolder answers (not recorded); empty: no remembered rules.
    std::string RulesFolder;
    // What GetBatchRun answers (not recorded); null: no batch run. The last
    // answer SetBatchResult was handed goes to OnBatchResult (not recorded).
    const TBatchRequest* BatchRequest = nullptr;
    // What GetSelectedTable answers (not recorded); empty: none.
    std::string SelectedTable;
    std::int32_t SelectedDatabase = -1;
    // GetSelectedTable answers an empty name with SelectedDatabase: the
    // chosen table is one the table list leaves out.
    bool SelectedTableLeftOut = false;
    std::function<void(const TBatchAnswer&)> OnBatchResult;
    // What GetCodePage answers (not recorded).
    unsigned CodePage = 1252;
    // How FormatIdentifier writes a name; by default unchanged.
    std::function<std::string(const std::string& name, std::int32_t db)> Format;
    // Runs for every call once it is recorded, before any injected failure.
    std::function<void(const TCall& call, std::size_t index)> OnCall;
    // What the schema entries of the extension table read, by table name
    // (in every database): the text GetTableSchema hands over (the lines of
    // ZVLines.h), and the rows, one value a field in the order of Fields.
    std::map<std::string, std::string> TableSchemas;
    std::map<std::string, std::vector<std::vector<std::string>>> TableRows;
    // What GetColumnStats hands over, by table name; a table without an
    // entry answers as one without rows ("sample\t0\t0\t1").
    std::map<std::string, std::string> ColumnStats;
    // What GetFillOrder hands over for any database (the lines of ZVLines.h:
    // "table<TAB>NAME", "unfillable<TAB>NAME<TAB>REASON").
    std::string FillOrder;
    // The most distinct rows GetDistinctRows hands over: beyond it raises,
    // as our host does, and CountDistinctRows answers it as the limit.
    std::size_t DistinctRowsLimit = 1000000;
    // TryExecuteQuery: the rejection line for the record ("KIND\tNAME\tMESSAGE"),
    // or empty when the record is taken.
    std::function<std::string(const std::vector<TParamCopy>& record)> Reject;
    // What CheckScriptRecords answers: empty (null) when the script's records
    // are tried, else why not.
    std::string ScriptUnchecked;
    // Off: calls are counted, parameters of only the latest record kept, so a
    // long run holds a constant amount of memory.
    bool KeepLog = true;

    // The call with this lifetime index (0 = the first call) fails.
    void FailAtCall(std::size_t index, std::string message);
    // The nth (from 1) call of this entry, counted from now, fails.
    void FailAt(THostEntry entry, std::size_t occurrence, std::string message);

    const std::vector<TCall>& Calls() const { return FCalls; }
    std::size_t CallCount() const { return FCallCount; }
    std::size_t Count(THostEntry entry) const { return FCounts[std::size_t(entry)]; }
    std::vector<const TCall*> CallsOf(THostEntry entry) const;
    // The entries called from the call at index first on, in order.
    std::vector<THostEntry> EntriesFrom(std::size_t first) const;
    // Misuse seen: unknown or released handles, double releases, malformed
    // variants or strings, entries that are never to be called.
    const std::vector<std::string>& Errors() const { return FErrors; }
    const std::map<THostHandle, THandleState>& Handles() const { return FHandles; }
    std::vector<THostHandle> OpenHandles() const;

    // Executed records: with KeepLog every record's parameters; otherwise the
    // latest record only. Committed counts the records of committed runs.
    const std::vector<std::vector<TParamCopy>>& Rows() const { return FRows; }
    std::size_t Executed() const { return FExecuted; }
    std::size_t Committed() const { return FCommitted; }
    const std::string& LastSQL() const { return FLastSQL; }

    std::size_t Commits() const { return FCommits; }
    std::size_t Rollbacks() const { return FRollbacks; }

    // Used by the entries. Begin records a call and then raises a failure
    // injected for it; Record only records (release entries release the
    // handle first, so a failing release still counts as the one release).
    std::size_t Begin(THostEntry entry, std::initializer_list<std::int64_t> args,
                      const char* text = nullptr);
    std::size_t Record(THostEntry entry, std::initializer_list<std::int64_t> args,
                       const char* text = nullptr);
    void CheckFailure(THostEntry entry, std::size_t index);
    void Error(std::string message) { FErrors.push_back(std::move(message)); }
    const TFakeDatabase* Database(std::int32_t db, THostEntry entry);
    THostHandle NewHandle(THandleKind kind, std::int32_t db, const void* list = nullptr);
    THandleState* Live(THostHandle handle, THandleKind kind, THostEntry entry);
    void Release(THostHandle handle, THandleKind kind, THostEntry entry);
    const void* ListOf(THostHandle handle) const;
    const char* Keep(THostEntry entry, const std::string& text);
    void SetSQL(THostHandle query, const char* sql);
    void Prepare(THostHandle query);
    void SetParam(THostHandle query, std::int32_t index, std::int32_t fieldType,
                  const TParamVariant* value);
    void Execute(THostHandle query);
    // Null when the record is taken (as by Execute), else the rejection.
    const char* TryExecute(THostHandle query);
    // SubmitQuery: the record is judged at once (Reject), its refusal kept
    // for Settle, as a host that gathers records reports it; now: TryExecute.
    const char* Submit(THostHandle query, std::int32_t record, std::int32_t now);
    const char* Settle(THostHandle query);
    const TFakeTable* Table(std::int32_t db, const char* name, THostEntry entry);
    void CommitWork(THostHandle transaction);
    void RollbackWork(THostHandle transaction);
    void BindQuery(THostHandle query, THostHandle transaction) {
        FQueryTransaction[query] = transaction;
    }

private:
    std::string FSettled; // refusals of submitted records not settled yet
    std::size_t Store();
    void CopyParam(const TParamVariant& value, TParamCopy& copy);

    std::vector<TCall> FCalls;
    std::size_t FCallCount = 0;
    std::array<std::size_t, std::size_t(THostEntry::Count)> FCounts{};
    std::vector<std::string> FErrors;
    std::map<THostHandle, THandleState> FHandles;
    std::map<THostHandle, const void*> FLists;
    THostHandle FNextHandle = 101;
    std::array<std::string, std::size_t(THostEntry::Count)> FResults;

    struct TInjected {
        bool ByIndex;
        std::size_t Index;
        THostEntry Entry;
        std::size_t Occurrence;
        std::string Message;
    };
    std::vector<TInjected> FFailures;
    std::array<std::size_t, std::size_t(THostEntry::Count)> FSince{};

    TCall FScratch{THostEntry::Unused, {}, {}, {}}; // reused so a long run allocates nothing
    std::size_t FCommits = 0;
    std::size_t FRollbacks = 0;
    std::map<THostHandle, bool> FPrepared;
    std::map<THostHandle, std::size_t> FQueryParamCount; // from the statement's :_n
    std::map<THostHandle, THostHandle> FQueryTransaction;
    std::map<THostHandle, std::size_t> FPending; // executed, uncommitted, per transaction
    std::vector<TParamCopy> FCurrent;            // parameters set since the last execute
    std::vector<bool> FCurrentSet;
    std::vector<std::vector<TParamCopy>> FRows;
    std::size_t FExecuted = 0;
    std::size_t FCommitted = 0;
    std::string FLastSQL;
    TRecordingHost* FPrevious = nullptr;
    // Whether the extension table was handed out: only then may a variant
    // be NULL (kind 1).
    mutable bool FExtended = false;
};

} // namespace zv
