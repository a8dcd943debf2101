// What our host reports of a table's schema and rows, as the plug-in keeps
// it: which columns an insert may set, keys, foreign keys and CHECK texts,
// plus reading a parent table's rows and a column's maximum. Everything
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

namespace zv {

struct TSchemaColumn {
    std::string Name;
    bool Nullable = true;
    bool HasDefault = false;
    bool Computed = false;        // COMPUTED BY: never offered, never set
    bool Identity = false;        // the engine fills it when left out
    bool FilledByTrigger = false; // a BEFORE INSERT trigger fills it when NULL
    bool Array = false;           // an ARRAY column: cannot be generated
    std::int32_t Precision = 0;   // NUMERIC/DECIMAL digits; 0 for other types
    std::int32_t Scale = 0;       // NUMERIC/DECIMAL decimals (positive)
    std::int32_t CharLength = 0;  // characters of a text column
    std::string CharSet;          // "UTF8", "NONE", ...; empty for non-text
    std::string DomainCheck;      // the domain's "CHECK (...)", empty if none
    // How the column's collation compares: without regard to case
    // (UNICODE_CI), and also to accents (UNICODE_CI_AI).
    bool CaseInsensitive = false;
    bool AccentInsensitive = false;
};

struct TSchemaKey {
    std::string Name;
    bool Primary = false; // false: a unique constraint or unique index
    std::vector<std::string> Columns;
};

// Columns[i] refers to ParentColumns[i] of ParentTable.
struct TSchemaForeignKey {
    std::string Name;
    std::vector<std::string> Columns;
    std::string ParentTable;
    std::vector<std::string> ParentColumns;
};

struct TSchemaCheck {
    std::string Name;
    std::string Text; // "CHECK (...)" as declared
};

struct TTableSchema {
    std::string Table;
    std::vector<TSchemaColumn> Columns; // in position order
    std::vector<TSchemaKey> Keys;
    std::vector<TSchemaForeignKey> ForeignKeys;
    std::vector<TSchemaCheck> Checks; // table constraints
};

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

// The text of a table's schema as the host hands it over (ZVLines.h; see
// src/intf/README.md): unknown lines and flags are skipped, so a newer host
// may say more.
TTableSchema ParseTableSchema(std::string_view text);

} // namespace zv
