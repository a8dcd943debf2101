// The 36 service entries as free functions with the host calling
// convention, each bound to the current recording host.
#include "RecordingHost.h"

#include <cstring>

namespace zv {

namespace {

using E = THostEntry;

TRecordingHost& Host() {
    return *TRecordingHost::Current();
}

std::int32_t ZV_HOSTCALL GetDatabaseCount() {
    Host().Begin(E::GetDatabaseCount, {});
    return std::int32_t(Host().Databases.size());
}

const char* ZV_HOSTCALL GetDatabaseTitle(std::int32_t db) {
    TRecordingHost& h = Host();
    h.Begin(E::GetDatabaseTitle, {db});
    const TFakeDatabase* d = h.Database(db, E::GetDatabaseTitle);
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
    return d && d->Available;
}

const char* ZV_HOSTCALL FormatIdentifier(const char* name, std::int32_t db) {
    TRecordingHost& h = Host();
    h.Begin(E::FormatIdentifier, {db}, name);
    if (!name) h.Error("FormatIdentifier: null name");
    h.Database(db, E::FormatIdentifier);
    const std::string text = name ? name : "";
    return h.Keep(E::FormatIdentifier, h.Format ? h.Format(text, db) : text);
}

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
    return h.NewHandle(THandleKind::TableList, db, d);
}

void ZV_HOSTCALL GetTableInfo(THostHandle list, std::int32_t index, TTableInfo* info) {
    TRecordingHost& h = Host();
    h.Begin(E::GetTableInfo, {list, index});
    std::memset(info->Unread, 0xEE, sizeof info->Unread);
    info->TableName = nullptr;
    if (!h.Live(list, THandleKind::TableList, E::GetTableInfo)) return;
    const auto* d = static_cast<const TFakeDatabase*>(h.ListOf(list));
    if (!d || index < 0 || std::size_t(index) >= d->Tables.size()) {
        h.Error("GetTableInfo: no table " + std::to_string(index));
        return;
    }
    info->TableName = d->Tables[std::size_t(index)].Name.c_str();
}

void ZV_HOSTCALL CloseTableList(THostHandle list) {
    TRecordingHost& h = Host();
    const std::size_t call = h.Record(E::CloseTableList, {list});
    h.Release(list, THandleKind::TableList, E::CloseTableList);
    h.CheckFailure(E::CloseTableList, call);
}

THostHandle ZV_HOSTCALL OpenFieldList(std::int32_t db, const char* table, std::int32_t* count) {
    TRecordingHost& h = Host();
    h.Begin(E::OpenFieldList, {db}, table);
    const TFakeDatabase* d = AvailableDatabase(db, E::OpenFieldList);
    const TFakeTable* found = nullptr;
    if (d && table)
        for (const TFakeTable& t : d->Tables)
            if (t.Name == table) found = &t;
    if (d && !found) h.Error(std::string("OpenFieldList: no table ") + (table ? table : "(null)"));
    *count = found ? std::int32_t(found->Fields.size()) : 0;
    return h.NewHandle(THandleKind::FieldList, db, found);
}

void ZV_HOSTCALL GetFieldInfo(THostHandle list, std::int32_t index, TFieldInfo* info) {
    TRecordingHost& h = Host();
    h.Begin(E::GetFieldInfo, {list, index});
    // The bytes the plug-in does not read carry a pattern, not zeros.
    std::memset(static_cast<void*>(info), 0xEE, sizeof *info);
    info->FieldName = nullptr;
    info->TypeName = nullptr;
    if (!h.Live(list, THandleKind::FieldList, E::GetFieldInfo)) return;
    const auto* t = static_cast<const TFakeTable*>(h.ListOf(list));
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
    if (!params || *params) h.Error("CreateTransaction: parameters not an empty text");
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
    h.Begin(E::ExecuteQuery, {query});
    h.Execute(query);
}

void ZV_HOSTCALL SetQueryParam(THostHandle query, std::int32_t index, std::int32_t fieldType,
                               TParamVariant* value) {
    Host().SetParam(query, index, fieldType, value);
}

void ZV_HOSTCALL FreeQuery(THostHandle query) {
    TRecordingHost& h = Host();
    const std::size_t call = h.Record(E::FreeQuery, {query});
    h.Release(query, THandleKind::Query, E::FreeQuery);
    h.CheckFailure(E::FreeQuery, call);
}

// Entries that are never to be called record which position was reached.
template <int Position> void ZV_HOSTCALL Unused() {
    TRecordingHost& h = Host();
    h.Record(E::Unused, {Position});
    h.Error("the entry at position " + std::to_string(Position) + " was called");
}

} // namespace

THostServices TRecordingHost::Services(THostApplication* application) const {
    THostServices s{};
    s.HostApplication = application;
    s.GetDatabaseCount = GetDatabaseCount;
    s.GetDatabaseTitle = GetDatabaseTitle;
    s.GetDatabaseDetail = GetDatabaseDetail;
    s.IsDatabaseAvailable = IsDatabaseAvailable;
    s.FormatIdentifier = FormatIdentifier;
    s.Unused8 = Unused<8>;
    s.Unused9 = Unused<9>;
    s.OpenTableList = OpenTableList;
    s.GetTableInfo = GetTableInfo;
    s.CloseTableList = CloseTableList;
    s.OpenFieldList = OpenFieldList;
    s.GetFieldInfo = GetFieldInfo;
    s.CloseFieldList = CloseFieldList;
    s.CreateTransaction = CreateTransaction;
    s.StartTransaction = StartTransaction;
    s.CommitTransaction = CommitTransaction;
    s.Unused19 = Unused<19>;
    s.FreeTransaction = FreeTransaction;
    s.CreateQuery = CreateQuery;
    s.SetQuerySQL = SetQuerySQL;
    s.PrepareQuery = PrepareQuery;
    s.ExecuteQuery = ExecuteQuery;
    s.Unused25 = Unused<25>;
    s.Unused26 = Unused<26>;
    s.SetQueryParam = SetQueryParam;
    s.Unused28[0] = Unused<28>;
    s.Unused28[1] = Unused<29>;
    s.Unused28[2] = Unused<30>;
    s.Unused28[3] = Unused<31>;
    s.Unused28[4] = Unused<32>;
    s.Unused28[5] = Unused<33>;
    s.Unused28[6] = Unused<34>;
    s.FreeQuery = FreeQuery;
    s.Unused36[0] = Unused<36>;
    s.Unused36[1] = Unused<37>;
    s.Unused36[2] = Unused<38>;
    return s;
}

} // namespace zv
