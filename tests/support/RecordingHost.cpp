/*
 * Plays the host's side for tests: it logs the calls made to it, checks them against the rules of
 * handles and statements, and fails where a test asks for it. Most calls come through Begin, which
 * records the call and then throws if a failure is due; SetParam does the same steps itself. A
 * statement goes through SetSQL, Prepare, SetParam for each parameter, then Execute, TryExecute or
 * Submit, and its rows count as pending until CommitWork or RollbackWork. Misuse is reported
 * through Error, while injected failures are thrown as EHostFailure. The call being recorded sits
 * in FScratch, and the row being filled in FCurrent.
 */
#include "RecordingHost.h"

#include <cstring>

namespace zv {

namespace {

// The host created last; earlier ones are chained behind it through FPrevious.
TRecordingHost* CurrentHost = nullptr;

#define ZV_NAME_S(position, name, type) #name,
#define ZV_NAME_E(version, name, type) #name,
// Built from the same lists as the services, in the order of THostEntry, because EntryName uses
// the entry as index.
const char* const EntryNames[] = {ZV_HOST_SERVICES(ZV_NAME_S, ZV_NONE_U, ZV_NONE_R)
                                      ZV_HOST_EXTENSIONS(ZV_NAME_E) "Unused"};
// Catches a name too many or too few, but not two in the wrong order.
static_assert(sizeof(EntryNames) / sizeof(EntryNames[0]) == std::size_t(THostEntry::Count));

// Indexed by THandleKind, so the order must follow that enumeration.
const char* const KindNames[] = {"table list", "field list", "transaction", "query"};

// The number of parameters a statement names: the highest ":_n" plus one.
std::size_t CountParams(const std::string& sql) {
    // A statement with :_0 and :_2 gives 3, as indexes count from 0 and gaps take a place; a
    // repeated :_0 adds nothing.
    std::size_t count = 0;
    for (std::size_t p = sql.find(":_"); p != std::string::npos; p = sql.find(":_", p + 2)) {
        std::size_t n = 0;
        std::size_t q = p + 2;
        bool digits = false;
        while (q < sql.size() && sql[q] >= '0' && sql[q] <= '9') {
            n = n * 10 + std::size_t(sql[q] - '0');
            ++q;
            digits = true;
        }
        // A ":_" without digits after it is no parameter; the flag tells it apart from :_0, since
        // n is 0 in both.
        if (digits && n + 1 > count) count = n + 1;
    }
    return count;
}

} // namespace

const char* EntryName(THostEntry entry) {
    return EntryNames[std::size_t(entry)];
}

// Copies the raw bytes, which avoids reading the buffer through a pointer of another type. Kind is
// not checked here, so the caller must know that the parameter is an integer.
std::int32_t TParamCopy::Integer() const {
    std::int32_t v;
    std::memcpy(&v, Value.data(), sizeof v);
    return v;
}

double TParamCopy::Double() const {
    double v;
    std::memcpy(&v, Value.data(), sizeof v);
    return v;
}

// Gives the 64-bit integer as stored, without scaling it.
std::int64_t TParamCopy::Currency() const {
    std::int64_t v;
    std::memcpy(&v, Value.data(), sizeof v);
    return v;
}

TRecordingHost::TRecordingHost() : FPrevious(CurrentHost) {
    CurrentHost = this;
}

// Hosts must be destroyed in the reverse order of their creation: one that is not the current host
// leaves the chain as it is, and a later one would bring its address back.
TRecordingHost::~TRecordingHost() {
    if (CurrentHost == this) CurrentHost = FPrevious;
}

TRecordingHost* TRecordingHost::Current() {
    return CurrentHost;
}

// The index counts all calls of this host from 0, whatever their entry.
void TRecordingHost::FailAtCall(std::size_t index, std::string message) {
    FFailures.push_back({true, index, THostEntry::Unused, 0, std::move(message)});
}

// Occurrences count from this point on: the counter is reset here and raised before the check, so
// 1 means the next call of the entry and 0 never matches. The reset also moves failures already
// waiting for the same entry.
void TRecordingHost::FailAt(THostEntry entry, std::size_t occurrence, std::string message) {
    FSince[std::size_t(entry)] = 0;
    FFailures.push_back({false, 0, entry, occurrence, std::move(message)});
}

// The pointers lead into the log, so use them before more calls are recorded. With KeepLog off
// there is nothing to find.
std::vector<const TCall*> TRecordingHost::CallsOf(THostEntry entry) const {
    std::vector<const TCall*> calls;
    for (const TCall& call : FCalls)
        if (call.Entry == entry) calls.push_back(&call);
    return calls;
}

std::vector<THostEntry> TRecordingHost::EntriesFrom(std::size_t first) const {
    std::vector<THostEntry> entries;
    for (std::size_t i = first; i < FCalls.size(); ++i)
        entries.push_back(FCalls[i].Entry);
    return entries;
}

// Released handles stay in FHandles with their count of releases, so an open one is one with a
// count of 0.
std::vector<THostHandle> TRecordingHost::OpenHandles() const {
    std::vector<THostHandle> open;
    for (const auto& [handle, state] : FHandles)
        if (state.Frees == 0) open.push_back(handle);
    return open;
}

std::size_t TRecordingHost::Record(THostEntry entry, std::initializer_list<std::int64_t> args,
                                   const char* text) {
    FScratch.Entry = entry;
    FScratch.Args.assign(args);
    if (text)
        FScratch.Text.assign(text);
    else
        FScratch.Text.clear();
    // Only SetQueryParam carries a parameter; without this the log would show the last one again
    // under another call.
    if (entry != THostEntry::SetQueryParam) FScratch.Param.Kind = 0;
    return Store();
}

std::size_t TRecordingHost::Store() {
    // Numbers start at 0 and go on even when KeepLog is off.
    const std::size_t index = FCallCount++;
    ++FCounts[std::size_t(FScratch.Entry)];
    ++FSince[std::size_t(FScratch.Entry)];
    if (KeepLog) FCalls.push_back(FScratch);
    // Runs after the call is logged but before its failure is checked, so a test's hook also sees
    // the call that is about to fail.
    if (OnCall) OnCall(FScratch, index);
    return index;
}

void TRecordingHost::CheckFailure(THostEntry entry, std::size_t index) {
    for (std::size_t i = 0; i < FFailures.size(); ++i) {
        const TInjected& f = FFailures[i];
        const bool hit = f.ByIndex ? f.Index == index
                                   : f.Entry == entry && f.Occurrence == FSince[std::size_t(entry)];
        if (hit) {
            // Copied first, because erasing the entry destroys the text that f refers to. A
            // failure is removed before it is thrown and so strikes once.
            std::string message = f.Message;
            FFailures.erase(FFailures.begin() + std::ptrdiff_t(i));
            throw EHostFailure(message);
        }
    }
}

std::size_t TRecordingHost::Begin(THostEntry entry, std::initializer_list<std::int64_t> args,
                                  const char* text) {
    // Recording comes first, so that a failing call still appears in the log and in the counts.
    const std::size_t index = Record(entry, args, text);
    CheckFailure(entry, index);
    return index;
}

const TFakeDatabase* TRecordingHost::Database(std::int32_t db, THostEntry entry) {
    if (db < 0 || std::size_t(db) >= Databases.size()) {
        Error(std::string(EntryName(entry)) + ": unknown database " + std::to_string(db));
        return nullptr;
    }
    return &Databases[std::size_t(db)];
}

// Numbers are never handed out twice, which lets a use after release be told from a use of a newer
// handle. Only the address of the list is kept.
THostHandle TRecordingHost::NewHandle(THandleKind kind, std::int32_t db, const void* list) {
    const THostHandle handle = FNextHandle++;
    FHandles[handle] = {kind, db, 0};
    if (list) FLists[handle] = list;
    return handle;
}

// Returns the state only for a handle that is known, of the expected kind and not yet released;
// otherwise it reports the first of these that fails and returns null, and callers then leave
// without effect.
THandleState* TRecordingHost::Live(THostHandle handle, THandleKind kind, THostEntry entry) {
    auto it = FHandles.find(handle);
    std::string what = std::string(EntryName(entry)) + ": ";
    if (it == FHandles.end()) {
        Error(what + "unknown handle " + std::to_string(handle));
        return nullptr;
    }
    if (it->second.Kind != kind) {
        Error(what + "handle " + std::to_string(handle) + " is a " +
              KindNames[std::size_t(it->second.Kind)] + ", not a " + KindNames[std::size_t(kind)]);
        return nullptr;
    }
    if (it->second.Frees > 0) {
        Error(what + "handle " + std::to_string(handle) + " already released");
        return nullptr;
    }
    return &it->second;
}

void TRecordingHost::Release(THostHandle handle, THandleKind kind, THostEntry entry) {
    auto it = FHandles.find(handle);
    // Checked before Live so that a second release gets its own message; the count still goes up.
    if (it != FHandles.end() && it->second.Kind == kind && it->second.Frees > 0) {
        ++it->second.Frees;
        Error(std::string(EntryName(entry)) + ": handle " + std::to_string(handle) +
              " released twice");
        return;
    }
    if (THandleState* state = Live(handle, kind, entry)) {
        ++state->Frees;
        FLists.erase(handle);
        // Rows still pending vanish with the transaction: they count neither as committed nor as a
        // rollback.
        if (kind == THandleKind::Transaction) FPending.erase(handle);
        if (kind == THandleKind::Query) {
            FQueryParamCount.erase(handle);
            FQueryTransaction.erase(handle);
            FPrepared.erase(handle);
        }
    }
}

const void* TRecordingHost::ListOf(THostHandle handle) const {
    auto it = FLists.find(handle);
    return it == FLists.end() ? nullptr : it->second;
}

const char* TRecordingHost::Keep(THostEntry entry, const std::string& text) {
    // One buffer per entry, overwritten by the entry's next call: a caller
    // that keeps the address instead of copying the text reads the wrong one.
    std::string& buffer = FResults[std::size_t(entry)];
    buffer = text;
    return buffer.c_str();
}

void TRecordingHost::SetSQL(THostHandle query, const char* sql) {
    if (!Live(query, THandleKind::Query, THostEntry::SetQuerySQL)) return;
    // A null statement is reported and then treated as an empty one with no parameters.
    FLastSQL = sql ? sql : "";
    if (!sql) Error("SetQuerySQL: null statement");
    FQueryParamCount[query] = CountParams(FLastSQL);
    // A new text makes an earlier Prepare void.
    FPrepared[query] = false;
}

void TRecordingHost::Prepare(THostHandle query) {
    if (!Live(query, THandleKind::Query, THostEntry::PrepareQuery)) return;
    if (FQueryParamCount.find(query) == FQueryParamCount.end())
        Error("PrepareQuery: no statement set");
    FPrepared[query] = true;
    const std::size_t params = FQueryParamCount[query];
    // There is one row for the whole host, not one per query: preparing any query drops the values
    // set so far and sizes the row for its own parameters.
    FCurrent.assign(params, TParamCopy{});
    FCurrentSet.assign(params, false);
}

void TRecordingHost::SetParam(THostHandle query, std::int32_t index, std::int32_t fieldType,
                              const TParamVariant* value) {
    // Begin is not used here because the parameter must be in FScratch before Store writes the
    // log.
    FScratch.Entry = THostEntry::SetQueryParam;
    FScratch.Args.assign({std::int64_t(query), index, fieldType});
    FScratch.Text.clear();
    if (value)
        CopyParam(*value, FScratch.Param);
    else
        Error("SetQueryParam: null variant address");
    const std::size_t call = Store();
    // Comes before the row is touched, so an injected failure leaves the parameter unset.
    CheckFailure(THostEntry::SetQueryParam, call);
    if (!Live(query, THandleKind::Query, THostEntry::SetQueryParam)) return;
    if (index < 0 || std::size_t(index) >= FCurrent.size()) {
        Error("SetQueryParam: parameter " + std::to_string(index) + " not in the statement");
        return;
    }
    FCurrent[std::size_t(index)] = FScratch.Param;
    FCurrentSet[std::size_t(index)] = true;
}

// Returns null when the row was taken, otherwise the text of the rejection. A rejected row goes
// through the same checks as an executed one and also uses up its parameters, but counts as
// neither executed nor pending.
const char* TRecordingHost::TryExecute(THostHandle query) {
    if (!Live(query, THandleKind::Query, THostEntry::TryExecuteQuery)) return nullptr;
    const std::string rejection = Reject ? Reject(FCurrent) : std::string();
    if (rejection.empty()) {
        Execute(query);
        return nullptr;
    }
    if (!FPrepared[query]) Error("TryExecuteQuery: statement not prepared");
    for (std::size_t i = 0; i < FCurrentSet.size(); ++i) {
        if (!FCurrentSet[i]) Error("TryExecuteQuery: parameter " + std::to_string(i) + " not set");
        FCurrentSet[i] = false;
    }
    return Keep(THostEntry::TryExecuteQuery, rejection);
}

// With now set, the answer comes at once as from TryExecute. Otherwise the result is null even for
// a rejected row, whose text waits for Settle.
const char* TRecordingHost::Submit(THostHandle query, std::int32_t record, std::int32_t now) {
    if (now) return TryExecute(query);
    if (!Live(query, THandleKind::Query, THostEntry::SubmitQuery)) return nullptr;
    const std::string rejection = Reject ? Reject(FCurrent) : std::string();
    if (rejection.empty()) {
        Execute(query);
        return nullptr;
    }
    for (std::size_t i = 0; i < FCurrentSet.size(); ++i) {
        if (!FCurrentSet[i]) Error("SubmitQuery: parameter " + std::to_string(i) + " not set");
        FCurrentSet[i] = false;
    }
    // One line per rejected record, cut at the first tab because the tab separates the fields:
    // record 7 with "duplicate", a tab and "detail" gives 7, a tab and "duplicate". Without a tab
    // the text is kept whole.
    FSettled += std::to_string(record) + "\t" + rejection.substr(0, rejection.find('\t')) + "\n";
    return nullptr;
}

const char* TRecordingHost::Settle(THostHandle query) {
    if (!Live(query, THandleKind::Query, THostEntry::SettleQuery)) return nullptr;
    // Handing the lines over empties the store, so each rejection is given out once. With none
    // waiting the result is an empty text, not null.
    const std::string settled = FSettled;
    FSettled.clear();
    return Keep(THostEntry::SettleQuery, settled);
}

const TFakeTable* TRecordingHost::Table(std::int32_t db, const char* name, THostEntry entry) {
    const TFakeDatabase* d = Database(db, entry);
    if (d && name)
        for (const TFakeTable& t : d->Tables)
            if (t.Name == name) return &t;
    // Only for a known database; an unknown one has been reported by Database already.
    if (d) Error(std::string(EntryName(entry)) + ": no table " + (name ? name : "(null)"));
    return nullptr;
}

void TRecordingHost::Execute(THostHandle query) {
    if (!Live(query, THandleKind::Query, THostEntry::ExecuteQuery)) return;
    if (!FPrepared[query]) Error("ExecuteQuery: statement not prepared");
    for (std::size_t i = 0; i < FCurrentSet.size(); ++i) {
        if (!FCurrentSet[i]) Error("ExecuteQuery: parameter " + std::to_string(i) + " not set");
        // The marks are cleared but the values stay, so a row that forgets a parameter is noticed
        // instead of silently repeating the last one.
        FCurrentSet[i] = false;
    }
    ++FExecuted;
    // Counted under the query's transaction, where a commit or rollback finds it.
    ++FPending[FQueryTransaction[query]];
    if (KeepLog) {
        FRows.push_back(FCurrent);
    } else {
        // Without the log only the latest row is kept, so long runs do not fill memory.
        FRows.resize(1);
        FRows[0] = FCurrent;
    }
}

void TRecordingHost::CommitWork(THostHandle transaction) {
    if (!Live(transaction, THandleKind::Transaction, THostEntry::CommitTransaction)) return;
    // The pending rows move to the committed total and the count returns to 0, so a second commit
    // adds nothing. The handle stays open for more rows.
    FCommitted += FPending[transaction];
    FPending[transaction] = 0;
    ++FCommits;
}

void TRecordingHost::RollbackWork(THostHandle transaction) {
    if (!Live(transaction, THandleKind::Transaction, THostEntry::RollbackTransaction)) return;
    FPending[transaction] = 0;
    ++FRollbacks;
}

void TRecordingHost::CopyParam(const TParamVariant& value, TParamCopy& copy) {
    copy.Kind = value.VType;
    // Taken over for every kind, so the accessors can read numbers from it later; a string's text
    // is copied separately below.
    std::memcpy(copy.Value.data(), value.VBytes, copy.Value.size());
    copy.NullString = false;
    copy.Text.clear();
    copy.RefCount = 0;
    for (std::uint8_t b : value.Reserved)
        if (b != 0) {
            Error("SetQueryParam: reserved bytes of the variant are not zero");
            break;
        }
    switch (value.VType) {
    case pkNull:
        // Null parameters are allowed only once extensions are in use.
        if (!FExtended) Error("SetQueryParam: a NULL variant from a plug-in without extensions");
        return;
    case pkInteger:
    case pkDouble:
    case pkCurrency:
    case pkDate:
        return;
    case pkString:
        break;
    default:
        Error("SetQueryParam: unknown variant kind " + std::to_string(value.VType));
        return;
    }
    const char* text = value.VString;
    if (!text) {
        // A null pointer is how an empty string arrives, so it is noted and not reported.
        copy.NullString = true;
        return;
    }
    std::int32_t length;
    // Follows Delphi's long strings: the length lies 4 bytes before the text and the reference
    // count 8 bytes before it.
    std::memcpy(&length, text - 4, sizeof length);
    std::memcpy(&copy.RefCount, text - 8, sizeof copy.RefCount);
    // Must come before the length is used, since a wrong one would lead the reads below outside
    // the string. The upper limit is 16777216 bytes.
    if (length <= 0 || length > (1 << 24)) {
        Error("SetQueryParam: string length prefix " + std::to_string(length) +
              " is not that of a non-empty string");
        return;
    }
    // A count of -1 marks a constant string and a positive one a string in use; anything else is
    // reported, but the text is still copied.
    if (copy.RefCount == 0 || copy.RefCount < -1)
        Error("SetQueryParam: string reference count " + std::to_string(copy.RefCount));
    if (text[length] != '\0') Error("SetQueryParam: no zero byte after the string's text");
    // Copies by length, so zero bytes inside the text are kept.
    copy.Text.assign(text, std::size_t(length));
}

} // namespace zv
