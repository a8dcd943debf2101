// The 36 service entries and the extension entries as free functions with
// the host calling convention, each bound to the current recording host.
#include "RecordingHost.h"
#include "ZVLines.h"

#include <cstring>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

namespace zv {

namespace {

using E = THostEntry;

// The entries are plain functions with no context argument, so each finds its state through
// Current(). The pointer is dereferenced unchecked: a recording host must be alive whenever an
// entry runs.
TRecordingHost& Host() {
    return *TRecordingHost::Current();
}

std::int32_t ZV_HOSTCALL GetDatabaseCount() {
    // Begin comes before any answer is worked out, so an injected failure raises here with the
    // call already recorded and the caller gets no result.
    Host().Begin(E::GetDatabaseCount, {});
    return std::int32_t(Host().Databases.size());
}

const char* ZV_HOSTCALL GetDatabaseTitle(std::int32_t db) {
    TRecordingHost& h = Host();
    h.Begin(E::GetDatabaseTitle, {db});
    const TFakeDatabase* d = h.Database(db, E::GetDatabaseTitle);
    // The conditional builds a temporary string that is gone on return, so the text goes through
    // Keep, which gives a pointer that can be handed out. An unknown database answers an empty
    // title, not null.
    return h.Keep(E::GetDatabaseTitle, d ? d->Title : std::string());
}

const char* ZV_HOSTCALL GetDatabaseDetail(std::int32_t db) {
    TRecordingHost& h = Host();
    h.Begin(E::GetDatabaseDetail, {db});
    const TFakeDatabase* d = h.Database(db, E::GetDatabaseDetail);
    return h.Keep(E::GetDatabaseDetail, d ? d->Detail : std::string());
}

bool ZV_HOSTCALL IsDatabaseAvailable(std::int32_t db) {
    TRecordingHost& h = Host();
    h.Begin(E::IsDatabaseAvailable, {db});
    const TFakeDatabase* d = h.Database(db, E::IsDatabaseAvailable);
    // An unknown database answers false, just like a known one that is marked unavailable.
    return d && d->Available;
}

const char* ZV_HOSTCALL FormatIdentifier(const char* name, std::int32_t db) {
    TRecordingHost& h = Host();
    h.Begin(E::FormatIdentifier, {db}, name);
    // A null name is noted as misuse but does not stop the call: it is replaced by an empty text,
    // so Format gets a valid string.
    if (!name) h.Error("FormatIdentifier: null name");
    h.Database(db, E::FormatIdentifier);
    const std::string text = name ? name : "";
    return h.Keep(E::FormatIdentifier, h.Format ? h.Format(text, db) : text);
}

// Returns null both for an unknown database and for an unavailable one, so callers handle the two
// alike. Only the unavailable case is reported here; the lookup itself is left to Database.
const TFakeDatabase* AvailableDatabase(std::int32_t db, THostEntry entry) {
    TRecordingHost& h = Host();
    const TFakeDatabase* d = h.Database(db, entry);
    if (d && !d->Available) {
        h.Error(std::string(EntryName(entry)) + ": database " + std::to_string(db) +
                " is not available");
        return nullptr;
    }
    return d;
}

THostHandle ZV_HOSTCALL OpenTableList(std::int32_t db, std::int32_t* count) {
    TRecordingHost& h = Host();
    h.Begin(E::OpenTableList, {db});
    const TFakeDatabase* d = AvailableDatabase(db, E::OpenTableList);
    *count = d ? std::int32_t(d->Tables.size()) : 0;
    // A handle is issued even when the database could not be used. It then carries a null list and
    // a count of 0, and the caller still has to close it.
    return h.NewHandle(THandleKind::TableList, db, d);
}

void ZV_HOSTCALL GetTableInfo(THostHandle list, std::int32_t index, TTableInfo* info) {
    TRecordingHost& h = Host();
    h.Begin(E::GetTableInfo, {list, index});
    // The pattern and the null name are written before any check, so an early return leaves a
    // defined result: no table name, and visibly foreign bytes in the unread part.
    std::memset(info->Unread, 0xEE, sizeof info->Unread);
    info->TableName = nullptr;
    if (!h.Live(list, THandleKind::TableList, E::GetTableInfo)) return;
    const auto* d = static_cast<const TFakeDatabase*>(h.ListOf(list));
    // The negative test must come before the cast, which would turn -1 into a huge unsigned
    // number. With two tables, indexes 0 and 1 pass and 2 is reported as "no table 2".
    if (!d || index < 0 || std::size_t(index) >= d->Tables.size()) {
        h.Error("GetTableInfo: no table " + std::to_string(index));
        return;
    }
    // The pointer leads straight into Databases, not to a kept copy, so a test must not change the
    // tables while the plug-in still uses the name.
    info->TableName = d->Tables[std::size_t(index)].Name.c_str();
}

void ZV_HOSTCALL CloseTableList(THostHandle list) {
    TRecordingHost& h = Host();
    // The call's index is held across the release so that CheckFailure can match an injected
    // failure to this very call. When it raises, the handle is already released and must not be
    // closed again.
    const std::size_t call = h.Record(E::CloseTableList, {list});
    h.Release(list, THandleKind::TableList, E::CloseTableList);
    h.CheckFailure(E::CloseTableList, call);
}

THostHandle ZV_HOSTCALL OpenFieldList(std::int32_t db, const char* table, std::int32_t* count) {
    TRecordingHost& h = Host();
    h.Begin(E::OpenFieldList, {db}, table);
    const TFakeDatabase* d = AvailableDatabase(db, E::OpenFieldList);
    const TFakeTable* found = nullptr;
    // Names are compared exactly, case included. The loop does not stop at a match, so of two
    // tables with the same name the last one is served.
    if (d && table)
        for (const TFakeTable& t : d->Tables)
            if (t.Name == table) found = &t;
    // Reported only for a usable database; otherwise one mistake would also show up as a missing
    // table.
    if (d && !found) h.Error(std::string("OpenFieldList: no table ") + (table ? table : "(null)"));
    *count = found ? std::int32_t(found->Fields.size()) : 0;
    return h.NewHandle(THandleKind::FieldList, db, found);
}

void ZV_HOSTCALL GetFieldInfo(THostHandle list, std::int32_t index, TFieldInfo* info) {
    TRecordingHost& h = Host();
    h.Begin(E::GetFieldInfo, {list, index});
    // The bytes the plug-in does not read carry a pattern, not zeros.
    std::memset(static_cast<void*>(info), 0xEE, sizeof *info);
    // Both pointers must be cleared after the fill, or an early return would leave them holding
    // the 0xEE pattern, which a null test would not catch.
    info->FieldName = nullptr;
    info->TypeName = nullptr;
    if (!h.Live(list, THandleKind::FieldList, E::GetFieldInfo)) return;
    const auto* t = static_cast<const TFakeTable*>(h.ListOf(list));
    // A null list means OpenFieldList found no table; its handle is live, yet each index asked for
    // ends here as an error.
    if (!t || index < 0 || std::size_t(index) >= t->Fields.size()) {
        h.Error("GetFieldInfo: no field " + std::to_string(index));
        return;
    }
    const TFakeField& f = t->Fields[std::size_t(index)];
    info->FieldName = f.NullName ? nullptr : f.Name.c_str();
    info->FieldType = f.FieldType;
    info->FieldLength = f.FieldLength;
    info->SubType = f.SubType;
    info->TypeName = f.TypeName.c_str();
}

void ZV_HOSTCALL CloseFieldList(THostHandle list) {
    TRecordingHost& h = Host();
    const std::size_t call = h.Record(E::CloseFieldList, {list});
    h.Release(list, THandleKind::FieldList, E::CloseFieldList);
    h.CheckFailure(E::CloseFieldList, call);
}

THostHandle ZV_HOSTCALL CreateTransaction(std::int32_t db, const char* params) {
    TRecordingHost& h = Host();
    h.Begin(E::CreateTransaction, {db}, params);
    // The text must be present and empty: null and "x" are both reported. Null is tested first so
    // that it is not dereferenced. The transaction is created either way.
    if (!params || *params) h.Error("CreateTransaction: parameters not an empty text");
    // Called only for the error it records; the handle is issued even for an unavailable database.
    AvailableDatabase(db, E::CreateTransaction);
    return h.NewHandle(THandleKind::Transaction, db);
}

void ZV_HOSTCALL StartTransaction(THostHandle transaction) {
    TRecordingHost& h = Host();
    h.Begin(E::StartTransaction, {transaction});
    h.Live(transaction, THandleKind::Transaction, E::StartTransaction);
}

void ZV_HOSTCALL CommitTransaction(THostHandle transaction) {
    TRecordingHost& h = Host();
    // An injected failure raises before CommitWork is reached, so a failed commit leaves the
    // host's record of committed work untouched.
    h.Begin(E::CommitTransaction, {transaction});
    h.CommitWork(transaction);
}

void ZV_HOSTCALL FreeTransaction(THostHandle transaction) {
    TRecordingHost& h = Host();
    const std::size_t call = h.Record(E::FreeTransaction, {transaction});
    h.Release(transaction, THandleKind::Transaction, E::FreeTransaction);
    h.CheckFailure(E::FreeTransaction, call);
}

THostHandle ZV_HOSTCALL CreateQuery(std::int32_t db, THostHandle transaction) {
    TRecordingHost& h = Host();
    h.Begin(E::CreateQuery, {db, transaction});
    // A transaction that is not live does not stop the call; the query is still created and bound
    // to the given handle.
    h.Live(transaction, THandleKind::Transaction, E::CreateQuery);
    const THostHandle query = h.NewHandle(THandleKind::Query, db);
    h.BindQuery(query, transaction);
    return query;
}

void ZV_HOSTCALL SetQuerySQL(THostHandle query, const char* sql) {
    TRecordingHost& h = Host();
    h.Begin(E::SetQuerySQL, {query}, sql);
    h.SetSQL(query, sql);
}

void ZV_HOSTCALL PrepareQuery(THostHandle query) {
    TRecordingHost& h = Host();
    h.Begin(E::PrepareQuery, {query});
    h.Prepare(query);
}

void ZV_HOSTCALL ExecuteQuery(THostHandle query) {
    TRecordingHost& h = Host();
    // A failure injected here raises before the record is executed, so it is not counted among the
    // executed ones.
    h.Begin(E::ExecuteQuery, {query});
    h.Execute(query);
}

void ZV_HOSTCALL SetQueryParam(THostHandle query, std::int32_t index, std::int32_t fieldType,
                               TParamVariant* value) {
    // Unlike its neighbours this entry does not call Begin; the whole call, variant included, is
    // left to SetParam.
    Host().SetParam(query, index, fieldType, value);
}

void ZV_HOSTCALL FreeQuery(THostHandle query) {
    TRecordingHost& h = Host();
    const std::size_t call = h.Record(E::FreeQuery, {query});
    h.Release(query, THandleKind::Query, E::FreeQuery);
    h.CheckFailure(E::FreeQuery, call);
}

void ZV_HOSTCALL RollbackTransaction(THostHandle transaction) {
    TRecordingHost& h = Host();
    h.Begin(E::RollbackTransaction, {transaction});
    h.RollbackWork(transaction);
}

void ZV_HOSTCALL WriteScript(THostHandle transaction, const char* fileName, std::int32_t records) {
    TRecordingHost& h = Host();
    // No file is written: the file name is kept as the call's text and the record count as its
    // second argument.
    h.Begin(E::WriteScript, {transaction, records}, fileName);
    h.Live(transaction, THandleKind::Transaction, E::WriteScript);
}

const char* ZV_HOSTCALL CheckScriptRecords(THostHandle transaction) {
    TRecordingHost& h = Host();
    h.Begin(E::CheckScriptRecords, {transaction});
    h.Live(transaction, THandleKind::Transaction, E::CheckScriptRecords);
    // The answer depends on ScriptUnchecked alone; a dead transaction does not change it.
    return h.ScriptUnchecked.empty() ? nullptr : h.Keep(E::CheckScriptRecords, h.ScriptUnchecked);
}

// Not recorded: it changes nothing, and a dialog with extensions asks for it
// whenever it loads a table's fields.
const char* ZV_HOSTCALL GetRulesFolder() {
    // Without remembered rules the answer is an empty text, not null. The pointer leads into the
    // host's own string and holds only until that string changes.
    return Host().RulesFolder.c_str();
}

// Not recorded either: a dialog with extensions asks at every start.
const TBatchRequest* ZV_HOSTCALL GetBatchRun() {
    // The test's own pointer is passed on, so the request must outlive the plug-in's use of it.
    return Host().BatchRequest;
}

void ZV_HOSTCALL SetBatchResult(const TBatchAnswer* answer) {
    // A null answer, or one that comes while no callback is set, is dropped silently. The callback
    // sees the caller's own object by reference.
    if (answer && Host().OnBatchResult) Host().OnBatchResult(*answer);
}

// Not recorded: the dialog asks once as it opens.
const char* ZV_HOSTCALL GetSelectedTable(std::int32_t* db) {
    TRecordingHost& h = Host();
    // This case wins over SelectedTable. The caller can tell three answers apart: an empty text
    // with the database set, null with the database left as it was, or a name with the database
    // set.
    if (h.SelectedTableLeftOut) {
        if (db) *db = h.SelectedDatabase;
        return "";
    }
    if (h.SelectedTable.empty()) return nullptr;
    if (db) *db = h.SelectedDatabase;
    return h.SelectedTable.c_str();
}

// Not recorded either: the plug-in asks for it once, as it starts.
std::int32_t ZV_HOSTCALL GetCodePage() {
    return std::int32_t(Host().CodePage);
}

const char* ZV_HOSTCALL GetFillOrder(std::int32_t db) {
    TRecordingHost& h = Host();
    h.Begin(E::GetFillOrder, {db});
    // The database number is recorded but not checked, since one order serves them all.
    return h.Keep(E::GetFillOrder, h.FillOrder);
}

const char* ZV_HOSTCALL GetTableSchema(std::int32_t db, const char* table) {
    TRecordingHost& h = Host();
    h.Begin(E::GetTableSchema, {db}, table);
    const TFakeTable* t = h.Table(db, table, E::GetTableSchema);
    // An unknown table gets the end iterator as well, so both misses lead to the same empty answer
    // below. The missing schema is reported only for a known table.
    const auto schema = t ? h.TableSchemas.find(t->Name) : h.TableSchemas.end();
    if (t && schema == h.TableSchemas.end()) h.Error("GetTableSchema: no schema for " + t->Name);
    return h.Keep(E::GetTableSchema, schema != h.TableSchemas.end() ? schema->second : "");
}

// The recorded text is the table, a blank and the line of column names.
// The distinct rows of the columns of a table, sorted, as GetDistinctRows
// lists them; an unknown column is recorded as an error.
std::vector<std::vector<std::string>> DistinctRows(TRecordingHost& h, E entry, std::int32_t db,
                                                   const char* table, const char* columns) {
    const TFakeTable* t = h.Table(db, table, entry);
    if (!t) return {};
    std::vector<std::size_t> at;
    // The order of the names given here, not the order of Fields, decides the order of the values
    // in each row.
    for (const std::string& name : SplitLineFields(columns ? columns : "")) {
        std::size_t i = 0;
        while (i < t->Fields.size() && t->Fields[i].Name != name)
            ++i;
        // The unknown column is still added, with an index one past the last field. For rows no
        // longer than the field list it reads as empty text, so the other columns keep their
        // places.
        if (i == t->Fields.size()) h.Error(std::string(EntryName(entry)) + ": no column " + name);
        at.push_back(i);
    }
    // The set both drops duplicates and sorts. Rows (2,A), (1,B), (2,A) come out as (1,B), (2,A).
    // Values compare as text, so "10" sorts before "9".
    std::set<std::vector<std::string>> rows;
    // Indexing the map adds an empty entry for a table without one, which then counts as a table
    // without rows.
    for (const auto& row : h.TableRows[t->Name]) {
        std::vector<std::string> values;
        for (std::size_t i : at)
            values.push_back(i < row.size() ? row[i] : std::string());
        rows.insert(std::move(values));
    }
    return {rows.begin(), rows.end()};
}

const char* ZV_HOSTCALL GetDistinctRows(std::int32_t db, const char* table, const char* columns) {
    TRecordingHost& h = Host();
    // Null arguments become empty text, because a std::string must not be built from a null
    // pointer.
    const std::string text = std::string(table ? table : "") + " " + (columns ? columns : "");
    h.Begin(E::GetDistinctRows, {db}, text.c_str());
    const auto rows = DistinctRows(h, E::GetDistinctRows, db, table, columns);
    // Exactly the limit is still handed over: with a limit of 2, two rows pass and three raise.
    // The call is already recorded by then.
    if (rows.size() > h.DistinctRowsLimit)
        throw std::runtime_error("The table " + std::string(table) + " holds more than " +
                                 std::to_string(h.DistinctRowsLimit) + " distinct values");
    std::string lines;
    for (const auto& row : rows)
        AppendLine(lines, row);
    return h.Keep(E::GetDistinctRows, lines);
}

const char* ZV_HOSTCALL CountDistinctRows(std::int32_t db, const char* table, const char* columns) {
    TRecordingHost& h = Host();
    const std::string text = std::string(table ? table : "") + " " + (columns ? columns : "");
    h.Begin(E::CountDistinctRows, {db}, text.c_str());
    // Builds the same rows as GetDistinctRows, so the two agree, but does not raise beyond the
    // limit: three rows with a limit of 2 answer a line of 3 and 2.
    const auto rows = DistinctRows(h, E::CountDistinctRows, db, table, columns);
    std::string line;
    AppendLine(line, {std::to_string(rows.size()), std::to_string(h.DistinctRowsLimit)});
    return h.Keep(E::CountDistinctRows, line);
}

const char* ZV_HOSTCALL GetDistinctRowsAt(std::int32_t db, const char* table, const char* columns,
                                          const char* positions) {
    TRecordingHost& h = Host();
    const std::string text = std::string(table ? table : "") + " " + (columns ? columns : "");
    h.Begin(E::GetDistinctRowsAt, {db}, text.c_str());
    const auto rows = DistinctRows(h, E::GetDistinctRowsAt, db, table, columns);
    std::string lines;
    ForEachLine(positions ? positions : "", [&](std::vector<std::string> fields) {
        // Positions count from 0 in the sorted distinct rows, and only the first field of each
        // line is read. For rows A, B, C the positions 2 and 0 give C, then A. Text that is not a
        // number makes stoul throw.
        const std::size_t at = std::stoul(fields.front());
        if (at >= rows.size()) throw std::runtime_error("no row at " + fields.front());
        AppendLine(lines, rows[at]);
    });
    return h.Keep(E::GetDistinctRowsAt, lines);
}

const char* ZV_HOSTCALL GetColumnMaximum(std::int32_t db, const char* table, const char* column) {
    TRecordingHost& h = Host();
    const std::string text = std::string(table ? table : "") + " " + (column ? column : "");
    h.Begin(E::GetColumnMaximum, {db}, text.c_str());
    const TFakeTable* t = h.Table(db, table, E::GetColumnMaximum);
    std::size_t i = 0;
    // The test of t guards the loop against an unknown table. An unknown column ends with i at the
    // field count and answers null without an error, unlike in DistinctRows.
    while (t && i < t->Fields.size() && t->Fields[i].Name != (column ? column : ""))
        ++i;
    if (!t || i == t->Fields.size()) return nullptr;
    // The greatest number, in its row's own text as the engine writes it.
    const std::string* maximum = nullptr;
    // Values compare as numbers, so "10" beats "9", and the strict comparison keeps the first of
    // equals: "5.0" before "5" answers "5.0". From the second row on, text that is not a number
    // makes stold throw; a row too short for the column throws at once.
    for (const auto& row : h.TableRows[t->Name])
        if (!maximum || std::stold(row.at(i)) > std::stold(*maximum)) maximum = &row.at(i);
    return maximum ? h.Keep(E::GetColumnMaximum, *maximum) : nullptr;
}

const char* ZV_HOSTCALL GetColumnStats(std::int32_t db, const char* table) {
    TRecordingHost& h = Host();
    h.Begin(E::GetColumnStats, {db}, table);
    const TFakeTable* t = h.Table(db, table, E::GetColumnStats);
    // An unknown table and one without stats both end at the end iterator and get the default line
    // for a table without rows.
    const auto stats = t ? h.ColumnStats.find(t->Name) : h.ColumnStats.end();
    return h.Keep(E::GetColumnStats,
                  stats != h.ColumnStats.end() ? stats->second : "sample\t0\t0\t1\n");
}

const char* ZV_HOSTCALL TryExecuteQuery(THostHandle query) {
    TRecordingHost& h = Host();
    h.Begin(E::TryExecuteQuery, {query});
    // A rejected record comes back as text, while a failure injected for the call raises in Begin,
    // so a test can provoke either one separately.
    return h.TryExecute(query);
}

const char* ZV_HOSTCALL SubmitQuery(THostHandle query, std::int32_t record, std::int32_t now) {
    TRecordingHost& h = Host();
    h.Begin(E::SubmitQuery, {query, record, now});
    return h.Submit(query, record, now);
}

const char* ZV_HOSTCALL SettleQuery(THostHandle query) {
    TRecordingHost& h = Host();
    h.Begin(E::SettleQuery, {query});
    return h.Settle(query);
}

// Entries that are never to be called record which position was reached.
template <int Position> void ZV_HOSTCALL Unused() {
    // Each position gets its own instance, so the number is known without any argument from the
    // caller. The call is noted as an error and returns normally.
    TRecordingHost& h = Host();
    h.Record(E::Unused, {Position});
    h.Error("the entry at position " + std::to_string(Position) + " was called");
}

// Fills a run of neighbouring slots at compile time: First 10 with three indexes stores the
// instances for positions 10, 11 and 12.
template <int First, std::size_t... I>
void FillUnused(TUnusedService* entries, std::index_sequence<I...>) {
    ((entries[I] = &Unused<First + int(I)>), ...);
}

} // namespace

THostServices TRecordingHost::Services(THostApplication* application) const {
    THostServices s{};
    s.HostApplication = application;
// The member and the function share one name, so a listed entry without a function here does not
// compile. The name is looked up in TRecordingHost first: a host method named like an entry would
// hide the function.
#define ZV_SET_S(position, name, type) s.name = name;
#define ZV_SET_U(position, name) s.name = &Unused<position>;
// The range covers first to first + count - 1, so every slot of the array reports its own
// position.
#define ZV_SET_R(first, name, count) FillUnused<first>(s.name, std::make_index_sequence<count>());
    ZV_HOST_SERVICES(ZV_SET_S, ZV_SET_U, ZV_SET_R)
    return s;
}

THostExtensions TRecordingHost::Extensions() const {
    THostExtensions x{};
    x.Size = sizeof x;
    x.Version = HostExtensionsVersion;
    // Handing out the table changes how later variants are judged, although the method is const; a
    // test of a host without extensions must not call it.
    FExtended = true;
#define ZV_SET_E(version, name, type) x.name = name;
    ZV_HOST_EXTENSIONS(ZV_SET_E)
    return x;
}

} // namespace zv
