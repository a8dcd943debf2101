// The interface between the plug-in and its host: the records (ZVRecords.h),
// the 36 service entries of plugin_execute, the table of extra entries our
// host adds, and the three exports. Each list of entries is declared once
// below; every record, signature and table of entries is derived from it.
#pragma once

#include "ZVBatch.h"
#include "ZVListMacros.h"
#include "ZVRecords.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

// Types of the host's entries.
using TGetDatabaseCount = std::int32_t(ZV_HOSTCALL*)();
using TGetDatabaseText = const char*(ZV_HOSTCALL*)(std::int32_t db);
using TIsDatabaseAvailable = bool(ZV_HOSTCALL*)(std::int32_t db);
using TFormatIdentifier = const char*(ZV_HOSTCALL*)(const char* name, std::int32_t db);
using TOpenTableList = THostHandle(ZV_HOSTCALL*)(std::int32_t db, std::int32_t* count);
using TGetTableInfo = void(ZV_HOSTCALL*)(THostHandle list, std::int32_t index, TTableInfo* info);
using TOpenFieldList = THostHandle(ZV_HOSTCALL*)(std::int32_t db, const char* table,
                                                 std::int32_t* count);
using TGetFieldInfo = void(ZV_HOSTCALL*)(THostHandle list, std::int32_t index, TFieldInfo* info);
using THandleProc = void(ZV_HOSTCALL*)(THostHandle handle);
using TCreateTransaction = THostHandle(ZV_HOSTCALL*)(std::int32_t db, const char* params);
using TCreateQuery = THostHandle(ZV_HOSTCALL*)(std::int32_t db, THostHandle transaction);
using TSetQuerySQL = void(ZV_HOSTCALL*)(THostHandle query, const char* sql);
using TSetQueryParam = void(ZV_HOSTCALL*)(THostHandle query, std::int32_t index,
                                          std::int32_t fieldType, TParamVariant* value);
using TWriteScript = void(ZV_HOSTCALL*)(THostHandle transaction, const char* fileName,
                                        std::int32_t records);
using TCheckScriptRecords = const char*(ZV_HOSTCALL*)(THostHandle transaction);
using TGetRulesFolder = const char*(ZV_HOSTCALL*)();
using TGetCodePage = std::int32_t(ZV_HOSTCALL*)();
// Extension entries that answer with a text in the form of ZVLines.h; the
// text stays valid until the next call of the same entry.
using TGetTableSchema = const char*(ZV_HOSTCALL*)(std::int32_t db, const char* table);
using TGetDistinctRows = const char*(ZV_HOSTCALL*)(std::int32_t db, const char* table,
                                                   const char* columns);
using TGetDistinctRowsAt = const char*(ZV_HOSTCALL*)(std::int32_t db, const char* table,
                                                     const char* columns, const char* positions);
using TGetColumnMaximum = const char*(ZV_HOSTCALL*)(std::int32_t db, const char* table,
                                                    const char* column);
using TTryExecuteQuery = const char*(ZV_HOSTCALL*)(THostHandle query);
// A record handed over, named by the plug-in's number of it: gathered for the
// next settling, or (now != 0) executed at once after what was gathered, as
// TryExecuteQuery does; and the settling: the records refused since the last.
using TSubmitQuery = const char*(ZV_HOSTCALL*)(THostHandle query, std::int32_t record,
                                               std::int32_t now);
using TSettleQuery = const char*(ZV_HOSTCALL*)(THostHandle query);
// Batch mode (ZVBatch.h): the pending run, null when there is none; and its
// result.
using TGetBatchRun = const TBatchRequest*(ZV_HOSTCALL*)();
using TSetBatchResult = void(ZV_HOSTCALL*)(const TBatchAnswer* answer);
using TGetColumnStats = const char*(ZV_HOSTCALL*)(std::int32_t db, const char* table);
// The table the user has chosen in the host's window: its name (the plug-in's
// 8-bit text, valid until the next call) and its database's index in *db;
// null for none.
using TGetSelectedTable = const char*(ZV_HOSTCALL*)(std::int32_t* db);
// The order in which the tables of a database are filled, parents first,
// and the tables that cannot be filled with why (the lines of ZVLines.h).
using TGetFillOrder = const char*(ZV_HOSTCALL*)(std::int32_t db);
// Entries the plug-in never calls.
using TUnusedService = void(ZV_HOSTCALL*)();

// The service entries, positions 3 to 38 of plugin_execute in their order.
// S(position, name, type) is an entry the plug-in calls; U(position, name) a
// position it never calls; R(first, name, count) a run of such positions,
// kept as one array.
#define ZV_HOST_SERVICES(S, U, R)                                                                  \
    S(3, GetDatabaseCount, TGetDatabaseCount)                                                      \
    S(4, GetDatabaseTitle, TGetDatabaseText)                                                       \
    S(5, GetDatabaseDetail, TGetDatabaseText)                                                      \
    S(6, IsDatabaseAvailable, TIsDatabaseAvailable)                                                \
    S(7, FormatIdentifier, TFormatIdentifier)                                                      \
    U(8, Unused8)                                                                                  \
    U(9, Unused9)                                                                                  \
    S(10, OpenTableList, TOpenTableList)                                                           \
    S(11, GetTableInfo, TGetTableInfo)                                                             \
    S(12, CloseTableList, THandleProc)                                                             \
    S(13, OpenFieldList, TOpenFieldList)                                                           \
    S(14, GetFieldInfo, TGetFieldInfo)                                                             \
    S(15, CloseFieldList, THandleProc)                                                             \
    S(16, CreateTransaction, TCreateTransaction)                                                   \
    S(17, StartTransaction, THandleProc)                                                           \
    S(18, CommitTransaction, THandleProc)                                                          \
    U(19, Unused19)                                                                                \
    S(20, FreeTransaction, THandleProc)                                                            \
    S(21, CreateQuery, TCreateQuery)                                                               \
    S(22, SetQuerySQL, TSetQuerySQL)                                                               \
    S(23, PrepareQuery, THandleProc)                                                               \
    S(24, ExecuteQuery, THandleProc)                                                               \
    U(25, Unused25)                                                                                \
    U(26, Unused26)                                                                                \
    S(27, SetQueryParam, TSetQueryParam)                                                           \
    R(28, Unused28, 7)                                                                             \
    S(35, FreeQuery, THandleProc)                                                                  \
    R(36, Unused36, 3)

// The extra entries our host hands over in THostExtensions (see
// src/intf/README.md). E(version, name, type): the entry is there from that
// version of the table on. New rows go at the end, with a new version.
#define ZV_HOST_EXTENSIONS(E)                                                                      \
    /* Ends a started transaction without keeping its work. */                                     \
    E(1, RollbackTransaction, THandleProc)                                                         \
    /* The transaction writes its records into an SQL script file instead of */                    \
    /* inserting them (fileName; records: the number the run was asked for). */                    \
    E(2, WriteScript, TWriteScript)                                                                \
    /* The folder (UTF-8) where the dialog remembers the rules set for each */                     \
    /* table, or "" when the host keeps none (its batch mode, tests). */                           \
    E(3, GetRulesFolder, TGetRulesFolder)                                                          \
    /* What the system tables say of a table: columns, keys, foreign keys, CHECKs. */              \
    E(3, GetTableSchema, TGetTableSchema)                                                          \
    /* The distinct rows of one or several columns of a table (NULLs left out). */                 \
    E(3, GetDistinctRows, TGetDistinctRows)                                                        \
    /* The greatest value of a column; null when no row has one. */                                \
    E(3, GetColumnMaximum, TGetColumnMaximum)                                                      \
    /* ExecuteQuery for one record at once: null, or how a constraint rejected it. */              \
    E(3, TryExecuteQuery, TTryExecuteQuery)                                                        \
    /* The batch run the host asks for, null for none: the plug-in then runs */                    \
    /* it without showing the dialog (ZVBatch.h). */                                               \
    E(4, GetBatchRun, TGetBatchRun)                                                                \
    /* The batch run's result, handed back before plugin_execute returns. */                       \
    E(4, SetBatchResult, TSetBatchResult)                                                          \
    /* What a sample of a table's rows says of each column (counts, NULLs, */                      \
    /* frequent values, deciles, text shapes), for rules learned from them. */                     \
    E(4, GetColumnStats, TGetColumnStats)                                                          \
    /* The table chosen in the host's window, which the dialog opens on. */                        \
    E(4, GetSelectedTable, TGetSelectedTable)                                                      \
    /* The Windows code page (1250 to 1257) the 8-bit texts are in. */                             \
    E(4, GetCodePage, TGetCodePage)                                                                \
    /* How many rows GetDistinctRows would hand over, and the most it does: */                     \
    /* one line "COUNT<TAB>LIMIT". */                                                              \
    E(4, CountDistinctRows, TGetDistinctRows)                                                      \
    /* The rows at the given positions of GetDistinctRows' list (positions */                      \
    /* from 0, ascending, one a line, repeats allowed): one line a position. */                    \
    E(4, GetDistinctRowsAt, TGetDistinctRowsAt)                                                    \
    /* The record the query holds, gathered with others (a constraint's */                         \
    /* refusal waits for SettleQuery) or executed at once (now != 0). */                           \
    E(5, SubmitQuery, TSubmitQuery)                                                                \
    /* Executes what SubmitQuery gathered; the records refused since the */                        \
    /* last settling, one line "RECORD<TAB>KIND" each ("" for none). */                            \
    E(5, SettleQuery, TSettleQuery)                                                                \
    /* The script transaction (WriteScript) tries each record in the database */                   \
    /* before it writes it, all of it rolled back at its end: a record a */                        \
    /* constraint refuses is refused as in an insert and stays out of the */                       \
    /* script. Asked before the query is prepared: null when the records */                        \
    /* are tried, else why they cannot be (they are written untried). */                           \
    E(6, CheckScriptRecords, TCheckScriptRecords)                                                  \
    /* The tables of a database in the order they are filled, parents */                           \
    /* first, and those that cannot be filled with the reason. */                                  \
    E(7, GetFillOrder, TGetFillOrder)

// Positions 2 to 38 of plugin_execute, kept by the dialog in this order.
struct THostServices {
    THostApplication* HostApplication; // 2
    ZV_HOST_SERVICES(ZV_MEMBER_S, ZV_MEMBER_U, ZV_MEMBER_R)
};
static_assert(sizeof(THostServices) == 37 * sizeof(void*));

// The extension table. Size and Version come first and stay there, so that
// either side may be newer than the other: an entry is there when Size covers
// it (ZV_HOST_EXTENSION below).
struct THostExtensions {
    std::uint32_t Size;    // bytes of the record as the host built it
    std::uint32_t Version; // the highest row version the host fills
    ZV_HOST_EXTENSIONS(ZV_MEMBER_E)
};
static_assert(offsetof(THostExtensions, Version) == 4 && offsetof(THostExtensions, Size) == 0);
inline constexpr std::uint32_t HostExtensionsVersion =
    std::max({0u ZV_HOST_EXTENSIONS(ZV_VERSION_E)});
// Bytes of the table up to the last entry of the given version.
constexpr std::size_t HostExtensionsSize(std::uint32_t version) {
    return std::max({std::size_t(8) ZV_HOST_EXTENSIONS(ZV_END_E)});
}

// The table itself when it is large and new enough to hold version 1, else
// null: a plug-in then behaves as with a host that has none.
inline const THostExtensions* AcceptHostExtensions(const THostExtensions* table) {
    if (!table || table->Version < 1 || table->Size < HostExtensionsSize(1)) return nullptr;
    return table;
}
// The entry Name of an accepted table, or null when the table is missing or
// older than the entry.
#define ZV_HOST_EXTENSION(table, Name)                                                             \
    ((table) && (table)->Size >= offsetof(THostExtensions, Name) + sizeof(void*) ? (table)->Name   \
                                                                                 : nullptr)

// Our host program exports this function by name; the plug-in looks it up in
// the process when plugin_execute starts.
#define ZV_HOST_EXTENSIONS_SYMBOL "zvhost_extensions"
using TGetHostExtensions = const THostExtensions*(ZV_HOSTCALL*)();

// The three exports, resolved by name.
extern "C" {
using TGetPluginInfo = void(ZV_STDCALL*)(TPluginInfo* info);
using TPluginOptionsExecute = void(ZV_STDCALL*)(void*, void*, void*, void*, void*, void*, void*,
                                                void*, void*, void*, void*, void*, void*, void*,
                                                void*, void*, void*, void*, void*, void*, void*,
                                                void*, void*, void*, void*, void*, void*, void*,
                                                void*, void*, void*, void*, void*, void*, void*,
                                                void*, void*);
using TPluginExecute = void(ZV_STDCALL*)(void*,
                                         THostApplication* ZV_HOST_SERVICES(ZV_TYPE_S, ZV_TYPE_U,
                                                                            ZV_TYPE_R));
}

// Calls plugin_execute with position 1 and the 37 values of services.
inline void CallPluginExecute(TPluginExecute execute, const THostServices& services,
                              void* position1 = nullptr) {
    const THostServices& s = services;
    execute(position1, s.HostApplication ZV_HOST_SERVICES(ZV_ARG_S, ZV_ARG_U, ZV_ARG_R));
}
