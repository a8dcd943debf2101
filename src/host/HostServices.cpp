/*
 * Connects a table of plain function pointers to whichever THostSession is current.
 * MakeHostServices fills the table; a call through a working entry goes to Serve, which runs the
 * matching session method and passes its result back. TSessionScope sets the current session and
 * later restores the previous one, so a scope must be alive whenever such an entry is called. Host
 * errors leave as exceptions with their text converted to Windows-1252.
 */
#include "HostServices.h"

#include "HostError.h"
#include "HostSession.h"
#include "rtl/Win1252.h"

#include <string>
#include <utility>

namespace zv {
namespace {

// Null while no TSessionScope is alive. The pointer does not own the session.
THostSession* Current = nullptr;

// Runs work on the current session; errors leave with their message
// converted to the plug-in's 8-bit text.
template <class TWork> auto Serve(const char* entry, TWork&& work) {
    // The session test sits inside the try so that its message is converted like the others.
    // Exceptions not derived from EHostError pass through unchanged.
    try {
        if (!Current) throw EHostError(std::string(entry) + ": no host session serves the plug-in");
        return work(*Current);
    } catch (const EDatabaseError& error) {
        // EDatabaseError derives from EHostError, so its handler must come first. In the other
        // order it would be rethrown as a plain EHostError, and callers could no longer tell a
        // database failure apart.
        throw EDatabaseError(Utf8ToWin1252(error.what()));
    } catch (const EHostError& error) {
        throw EHostError(Utf8ToWin1252(error.what()));
    }
}

// Without a session this throws instead of returning 0, so a count of 0 is the session's own
// answer.
std::int32_t ZV_HOSTCALL GetDatabaseCount() {
    return Serve("GetDatabaseCount", [](THostSession& s) { return s.GetDatabaseCount(); });
}
// The pointer is handed on without copying the text, so it is valid only as long as the session
// keeps that text.
const char* ZV_HOSTCALL GetDatabaseTitle(std::int32_t db) {
    return Serve("GetDatabaseTitle", [=](THostSession& s) { return s.GetDatabaseTitle(db); });
}
const char* ZV_HOSTCALL GetDatabaseDetail(std::int32_t db) {
    return Serve("GetDatabaseDetail", [=](THostSession& s) { return s.GetDatabaseDetail(db); });
}
bool ZV_HOSTCALL IsDatabaseAvailable(std::int32_t db) {
    return Serve("IsDatabaseAvailable", [=](THostSession& s) { return s.IsDatabaseAvailable(db); });
}
const char* ZV_HOSTCALL FormatIdentifier(const char* name, std::int32_t db) {
    return Serve("FormatIdentifier", [=](THostSession& s) { return s.FormatIdentifier(name, db); });
}
// The lambda copies the pointer count, not the number behind it, so what the session stores
// through it reaches the caller's variable.
THostHandle ZV_HOSTCALL OpenTableList(std::int32_t db, std::int32_t* count) {
    return Serve("OpenTableList", [=](THostSession& s) { return s.OpenTableList(db, count); });
}
void ZV_HOSTCALL GetTableInfo(THostHandle list, std::int32_t index, TTableInfo* info) {
    Serve("GetTableInfo", [=](THostSession& s) { s.GetTableInfo(list, index, info); });
}
void ZV_HOSTCALL CloseTableList(THostHandle list) {
    Serve("CloseTableList", [=](THostSession& s) { s.CloseTableList(list); });
}
THostHandle ZV_HOSTCALL OpenFieldList(std::int32_t db, const char* table, std::int32_t* count) {
    return Serve("OpenFieldList",
                 [=](THostSession& s) { return s.OpenFieldList(db, table, count); });
}
void ZV_HOSTCALL GetFieldInfo(THostHandle list, std::int32_t index, TFieldInfo* info) {
    Serve("GetFieldInfo", [=](THostSession& s) { s.GetFieldInfo(list, index, info); });
}
void ZV_HOSTCALL CloseFieldList(THostHandle list) {
    Serve("CloseFieldList", [=](THostSession& s) { s.CloseFieldList(list); });
}
THostHandle ZV_HOSTCALL CreateTransaction(std::int32_t db, const char* params) {
    return Serve("CreateTransaction",
                 [=](THostSession& s) { return s.CreateTransaction(db, params); });
}
void ZV_HOSTCALL StartTransaction(THostHandle transaction) {
    Serve("StartTransaction", [=](THostSession& s) { s.StartTransaction(transaction); });
}
void ZV_HOSTCALL CommitTransaction(THostHandle transaction) {
    Serve("CommitTransaction", [=](THostSession& s) { s.CommitTransaction(transaction); });
}
void ZV_HOSTCALL FreeTransaction(THostHandle transaction) {
    Serve("FreeTransaction", [=](THostSession& s) { s.FreeTransaction(transaction); });
}
THostHandle ZV_HOSTCALL CreateQuery(std::int32_t db, THostHandle transaction) {
    return Serve("CreateQuery", [=](THostSession& s) { return s.CreateQuery(db, transaction); });
}
void ZV_HOSTCALL SetQuerySQL(THostHandle query, const char* sql) {
    Serve("SetQuerySQL", [=](THostSession& s) { s.SetQuerySQL(query, sql); });
}
void ZV_HOSTCALL PrepareQuery(THostHandle query) {
    Serve("PrepareQuery", [=](THostSession& s) { s.PrepareQuery(query); });
}
void ZV_HOSTCALL ExecuteQuery(THostHandle query) {
    Serve("ExecuteQuery", [=](THostSession& s) { s.ExecuteQuery(query); });
}
// Index, type and value pointer go to the session as they came; nothing is checked or copied here.
void ZV_HOSTCALL SetQueryParam(THostHandle query, std::int32_t index, std::int32_t fieldType,
                               TParamVariant* value) {
    Serve("SetQueryParam",
          [=](THostSession& s) { s.SetQueryParam(query, index, fieldType, value); });
}
void ZV_HOSTCALL FreeQuery(THostHandle query) {
    Serve("FreeQuery", [=](THostSession& s) { s.FreeQuery(query); });
}

// The positions the plug-in never calls.
template <int Position> void ZV_HOSTCALL Unused() {
    // Position is a template argument, so each unused slot gets a function of its own and the
    // message can tell which one was called.
    throw EHostError("The plug-in called the host service at position " + std::to_string(Position) +
                     ", which this host does not provide");
}

// Fills entries[I] with the function for position First + I: with First 28 and seven indices,
// entries[0] reports 28 and entries[6] reports 34.
template <int First, std::size_t... I>
void FillUnused(TUnusedService* entries, std::index_sequence<I...>) {
    ((entries[I] = &Unused<First + int(I)>), ...);
}

} // namespace

// FPrevious takes the old pointer before the body replaces it. The session is held by address and
// must outlive the scope.
TSessionScope::TSessionScope(THostSession& session) : FPrevious(Current) {
    Current = &session;
}

// Scopes must end in the reverse order of their start. With B opened inside A, ending B brings
// back A's session, and ending A brings back what was there before.
TSessionScope::~TSessionScope() {
    Current = FPrevious;
}

// Returns null outside any scope, the state in which Serve throws.
THostSession* CurrentSession() {
    return Current;
}

// Only the application pointer is stored, so the object behind it must live as long as the table
// is used.
THostServices MakeHostServices(THostApplication* application) {
    THostServices services{};
    services.HostApplication = application;
    services.GetDatabaseCount = &GetDatabaseCount;
    services.GetDatabaseTitle = &GetDatabaseTitle;
    services.GetDatabaseDetail = &GetDatabaseDetail;
    services.IsDatabaseAvailable = &IsDatabaseAvailable;
    services.FormatIdentifier = &FormatIdentifier;
    // The number in the name and the template argument must agree, or the message would report the
    // wrong position.
    services.Unused8 = &Unused<8>;
    services.Unused9 = &Unused<9>;
    services.OpenTableList = &OpenTableList;
    services.GetTableInfo = &GetTableInfo;
    services.CloseTableList = &CloseTableList;
    services.OpenFieldList = &OpenFieldList;
    services.GetFieldInfo = &GetFieldInfo;
    services.CloseFieldList = &CloseFieldList;
    services.CreateTransaction = &CreateTransaction;
    services.StartTransaction = &StartTransaction;
    services.CommitTransaction = &CommitTransaction;
    services.Unused19 = &Unused<19>;
    services.FreeTransaction = &FreeTransaction;
    services.CreateQuery = &CreateQuery;
    services.SetQuerySQL = &SetQuerySQL;
    services.PrepareQuery = &PrepareQuery;
    services.ExecuteQuery = &ExecuteQuery;
    services.Unused25 = &Unused<25>;
    services.Unused26 = &Unused<26>;
    services.SetQueryParam = &SetQueryParam;
    // The sequence length must match the array's, since FillUnused gets a bare pointer and cannot
    // check it. These seven entries cover positions 28 to 34, FreeQuery takes 35, and the last
    // three cover 36 to 38.
    FillUnused<28>(services.Unused28, std::make_index_sequence<7>());
    services.FreeQuery = &FreeQuery;
    FillUnused<36>(services.Unused36, std::make_index_sequence<3>());
    return services;
}

} // namespace zv
