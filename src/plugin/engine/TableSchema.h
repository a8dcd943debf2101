// What our host reports of a table's schema and rows: the schema in the
// model both sides share (ZVSchema.h, read from the host's text by the one
// reader in ZVSchemaLines.h), a parent table's rows and a column's maximum. Everything
// here comes through the host's extension table; without one (a host that
// knows nothing of it) every reader answers "not available" and the dialog
// stays the defined one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ZVIntf.h"
#include "ZVSchema.h"
#include "ZVSchemaLines.h"

namespace zv {

// The schema of a table of database Db; nullopt without a host extension
// table that reads it.
std::optional<TTableSchema> ReadTableSchema(const THostExtensions* extensions, std::int32_t db,
                                            const char* table);

// The distinct rows of Columns of Table (one inner vector a row, values in
// the dialog's text form); nullopt without host support. Raises an
// exception with a clear message beyond the host's documented row limit.
std::optional<std::vector<std::vector<std::string>>>
ReadTableRows(const THostExtensions* extensions, std::int32_t db, const char* table,
              const std::vector<std::string>& columns);

// The current maximum of a numeric column (nullopt: no rows, or no host
// support). A maximum with decimals gives its whole part; one beyond 64 bits
// raises EConvertError.
std::optional<std::int64_t> ReadColumnMaximum(const THostExtensions* extensions, std::int32_t db,
                                              const char* table, const char* column);

// How a constraint refused a record.
enum class TRejectedBy : std::uint8_t { Check, Unique, ForeignKey, NotNull, Other };

struct TInsertRejection {
    TRejectedBy Kind = TRejectedBy::Other;
    // The constraint's name; for NOT NULL and a domain's CHECK the column as
    // the engine names it ("T"."A").
    std::string Name;
    std::string Message; // the host's message, naming the record
};

// Whether the host can execute a record and say how a constraint refused it.
bool CanTryExecute(const THostExtensions* extensions) noexcept;

// Executes the record the query holds at once (never gathered with others):
// nullopt when the database took it; the rejection when a constraint refused
// it, in which case the statement is undone and the transaction goes on.
// Any other failure raises as ExecuteQuery does. Needs CanTryExecute.
std::optional<TInsertRejection> TryExecuteQuery(const THostExtensions* extensions,
                                                THostHandle query);

// Whether the host takes records to settle later (SubmitQuery, SettleQuery):
// it may then gather them with others before it executes them.
bool CanSubmit(const THostExtensions* extensions) noexcept;
// Hands the record the query holds to the host as the run's record number
// record, to settle later. Needs CanSubmit.
void SubmitQuery(const THostExtensions* extensions, THostHandle query, std::int64_t record);
// TryExecuteQuery for the run's record number record: executed at once,
// after the records submitted before it (the host's message names record).
std::optional<TInsertRejection> TryRecordNow(const THostExtensions* extensions, THostHandle query,
                                             std::int64_t record);
// The records (by the numbers they were submitted with) a constraint
// refused since the last settling, in the order they were submitted; the
// statement of each was undone and the transaction goes on. Needs
// CanSubmit.
std::vector<std::int64_t> SettleQuery(const THostExtensions* extensions, THostHandle query);

// ParseTableSchema (ZVSchemaLines.h) reads the text of a table's schema as
// the host hands it over: unknown lines and flags are skipped, so a newer
// host may say more.

} // namespace zv
