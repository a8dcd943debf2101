/*
 * Asks the host's extension entries for a table's schema, rows or column maximum, or to execute
 * one record, and turns the returned text into the plug-in's types. Each reader looks up its entry
 * first and gives nullopt when it is missing. TryExecuteQuery raises instead, so CanTryExecute has
 * to be asked before it. A null text counts as empty for schema and rows, but means no maximum, or
 * a record that was accepted.
 */
#include "TableSchema.h"

#include <charconv>

#include "ZVLines.h"
#include "rtl/Exception.h"

namespace zv {
namespace {

// from_chars leaves value alone when it fails, so an empty, non-numeric or overflowing text gives
// 0. Text after the digits is ignored: "12x" gives 12.
std::int32_t Number(const std::string& text) {
    std::int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A field the line lacks reads as empty. Empty is static because a reference to it is returned;
// otherwise the result refers into fields and lives no longer than they do.
const std::string& Field(const std::vector<std::string>& fields, std::size_t i) {
    static const std::string Empty;
    return i < fields.size() ? fields[i] : Empty;
}

// Field 0 is the line's kind, so the name is field 1. Flags are single letters whose case counts:
// 'I' is identity, 'i' case-insensitive. "ND" gives a nullable column with a default; without 'N'
// the column is not nullable, although the type's default is true.
TSchemaColumn ParseColumn(const std::vector<std::string>& f) {
    TSchemaColumn column;
    column.Name = Field(f, 1);
    const std::string& flags = Field(f, 2);
    auto has = [&flags](char flag) { return flags.find(flag) != std::string::npos; };
    column.Nullable = has('N');
    column.HasDefault = has('D');
    column.Computed = has('C');
    column.Identity = has('I');
    column.FilledByTrigger = has('T');
    column.Array = has('A');
    column.CaseInsensitive = has('i');
    column.AccentInsensitive = has('a');
    column.Precision = Number(Field(f, 3));
    column.Scale = Number(Field(f, 4));
    column.CharLength = Number(Field(f, 5));
    column.CharSet = Field(f, 6);
    column.DomainCheck = Field(f, 7);
    return column;
}

TRejectedBy RejectedBy(const std::string& kind) {
    if (kind == "check") return TRejectedBy::Check;
    if (kind == "unique") return TRejectedBy::Unique;
    if (kind == "foreign-key") return TRejectedBy::ForeignKey;
    if (kind == "not-null") return TRejectedBy::NotNull;
    return TRejectedBy::Other;
}

} // namespace

TTableSchema ParseTableSchema(std::string_view text) {
    TTableSchema schema;
    ForEachLine(text, [&schema](std::vector<std::string> f) {
        const std::string& kind = f[0];
        if (kind == "table") {
            schema.Table = Field(f, 1);
        } else if (kind == "column") {
            schema.Columns.push_back(ParseColumn(f));
        } else if (kind == "key" && f.size() >= 4) {
            // The size check above guarantees at least one column, from field 3 on. A kind other
            // than "primary" makes a unique key.
            TSchemaKey key;
            key.Name = f[1];
            key.Primary = f[2] == "primary";
            key.Columns.assign(f.begin() + 3, f.end());
            schema.Keys.push_back(std::move(key));
        } else if (kind == "foreign-key" && f.size() >= 4) {
            // A count below 1, or beyond the fields the line has, is no key.
            const std::int32_t read = Number(f[3]);
            if (read <= 0 || std::size_t(read) > (f.size() - 4) / 2) return;
            const std::size_t count = std::size_t(read);
            // With count 2, fields 4 and 5 are the columns and 6 and 7 their parents, in matching
            // order. Such a line has 8 fields, and (8 - 4) / 2 = 2 admits it; a count of 3 would
            // skip this line only.
            TSchemaForeignKey key;
            key.Name = f[1];
            key.ParentTable = f[2];
            key.Columns.assign(f.begin() + 4, f.begin() + 4 + std::ptrdiff_t(count));
            key.ParentColumns.assign(f.begin() + 4 + std::ptrdiff_t(count),
                                     f.begin() + 4 + 2 * std::ptrdiff_t(count));
            schema.ForeignKeys.push_back(std::move(key));
        } else if (kind == "check") {
            schema.Checks.push_back({Field(f, 1), Field(f, 2)});
        }
    });
    return schema;
}

std::optional<TTableSchema> ReadTableSchema(const THostExtensions* extensions, std::int32_t db,
                                            const char* table) {
    const TGetTableSchema entry = ZV_HOST_EXTENSION(extensions, GetTableSchema);
    if (!entry) return std::nullopt;
    const char* text = entry(db, table);
    return ParseTableSchema(text ? text : "");
}

std::optional<std::vector<std::vector<std::string>>>
ReadTableRows(const THostExtensions* extensions, std::int32_t db, const char* table,
              const std::vector<std::string>& columns) {
    const TGetDistinctRows entry = ZV_HOST_EXTENSION(extensions, GetDistinctRows);
    if (!entry) return std::nullopt;
    std::string names;
    AppendLine(names, columns);
    // Drops the last character AppendLine wrote, so the names are passed without the line's
    // ending.
    names.pop_back();
    const char* text = entry(db, table, names.c_str());
    std::vector<std::vector<std::string>> rows;
    ForEachLine(text ? text : "",
                [&rows](std::vector<std::string> fields) { rows.push_back(std::move(fields)); });
    return rows;
}

std::optional<std::int64_t> ReadColumnMaximum(const THostExtensions* extensions, std::int32_t db,
                                              const char* table, const char* column) {
    const TGetColumnMaximum entry = ZV_HOST_EXTENSION(extensions, GetColumnMaximum);
    if (!entry) return std::nullopt;
    const char* text = entry(db, table, column);
    if (!text) return std::nullopt;
    // The engine writes a NUMERIC's maximum with its decimals ("12.50").
    const std::string_view value(text);
    std::int64_t maximum = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), maximum);
    // "12.50" stops at the point and gives 12, "-12.50" gives -12. Empty text, an overflow or any
    // other trailing character raises.
    if (error != std::errc() || (end != value.data() + value.size() && *end != '.'))
        throw EConvertError("The greatest value of " + std::string(column) + " in " + table + ", " +
                            std::string(value) + ", is no 64-bit integer");
    return maximum;
}

bool CanTryExecute(const THostExtensions* extensions) noexcept {
    return ZV_HOST_EXTENSION(extensions, TryExecuteQuery) != nullptr;
}

std::optional<TInsertRejection> TryExecuteQuery(const THostExtensions* extensions,
                                                THostHandle query) {
    const TTryExecuteQuery entry = ZV_HOST_EXTENSION(extensions, TryExecuteQuery);
    // Returning nullopt here would tell the caller that the record was accepted.
    if (!entry) throw Exception("The host cannot execute a record on its own");
    const char* text = entry(query);
    if (!text) return std::nullopt;
    const std::vector<std::string> f = SplitLineFields(text);
    return TInsertRejection{RejectedBy(f[0]), Field(f, 1), Field(f, 2)};
}

} // namespace zv
