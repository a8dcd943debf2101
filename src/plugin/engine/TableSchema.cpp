/*
 * Wraps the host's optional entries: each function looks its entry up and turns the returned text
 * into C++ values. A reader whose entry is missing returns nothing, while executing or settling a
 * record throws, so callers ask CanTryExecute or CanSubmit first. A record can be executed with
 * its answer read at once, or submitted with the answer ignored and accounted for later by
 * SettleQuery.
 */
#include "TableSchema.h"

#include <charconv>

#include "ZVLines.h"
#include "rtl/Exception.h"

namespace zv {
namespace {

TRejectedBy RejectedBy(const std::string& kind) {
    if (kind == "check") return TRejectedBy::Check;
    if (kind == "unique") return TRejectedBy::Unique;
    if (kind == "foreign-key") return TRejectedBy::ForeignKey;
    if (kind == "not-null") return TRejectedBy::NotNull;
    // A kind not known here still counts as a rejection.
    return TRejectedBy::Other;
}

} // namespace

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
    // No value means the host cannot read rows; an empty list means it was asked and gave none.
    if (!entry) return std::nullopt;
    std::string names;
    AppendLine(names, columns);
    // Removes the line end that AppendLine leaves, as the entry takes the bare column names.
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
    // A null answer gives the same empty result as a missing entry, so the caller cannot tell the
    // two apart.
    if (!text) return std::nullopt;
    // The engine writes a NUMERIC's maximum with its decimals ("12.50").
    const std::string_view value(text);
    std::int64_t maximum = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), maximum);
    // Parsing stops at the first character that is no digit, accepted only if it is the decimal
    // point: "12.50" gives 12, while "1e5", an empty text or a number beyond 64 bits throws. The
    // end is compared first so that no character past the text is read.
    if (error != std::errc() || (end != value.data() + value.size() && *end != '.'))
        throw EConvertError("The greatest value of " + std::string(column) + " in " + table + ", " +
                            std::string(value) + ", is no 64-bit integer");
    return maximum;
}

bool CanTryExecute(const THostExtensions* extensions) noexcept {
    return ZV_HOST_EXTENSION(extensions, TryExecuteQuery) != nullptr;
}

namespace {

std::optional<TInsertRejection> ReadRejection(const char* text) {
    // Null means the record was not rejected; otherwise the first field is the kind and the next
    // two are its details.
    if (!text) return std::nullopt;
    const std::vector<std::string> f = SplitLineFields(text);
    return TInsertRejection{RejectedBy(f[0]), SchemaLines::Field(f, 1), SchemaLines::Field(f, 2)};
}

} // namespace

std::optional<TInsertRejection> TryExecuteQuery(const THostExtensions* extensions,
                                                THostHandle query) {
    const TTryExecuteQuery entry = ZV_HOST_EXTENSION(extensions, TryExecuteQuery);
    if (!entry) throw Exception("The host cannot execute a record on its own");
    return ReadRejection(entry(query));
}

void SubmitQuery(const THostExtensions* extensions, THostHandle query, std::int64_t record) {
    const TSubmitQuery entry = ZV_HOST_EXTENSION(extensions, SubmitQuery);
    if (!entry) throw Exception("The host cannot settle the records it was handed");
    // With 0 as the last argument the answer is not read here; TryRecordNow passes 1 and reads it
    // as the record's rejection.
    entry(query, std::int32_t(record), 0);
}

std::optional<TInsertRejection> TryRecordNow(const THostExtensions* extensions, THostHandle query,
                                             std::int64_t record) {
    // Prefers the submitting entry, which is also given the record's number, and falls back to
    // plain execution on hosts without it.
    if (const TSubmitQuery entry = ZV_HOST_EXTENSION(extensions, SubmitQuery))
        return ReadRejection(entry(query, std::int32_t(record), 1));
    return TryExecuteQuery(extensions, query);
}

bool CanSubmit(const THostExtensions* extensions) noexcept {
    // Both entries are required, since a submitted record's result is ignored at submission and
    // only settling reports on it.
    return ZV_HOST_EXTENSION(extensions, SubmitQuery) && ZV_HOST_EXTENSION(extensions, SettleQuery);
}

std::vector<std::int64_t> SettleQuery(const THostExtensions* extensions, THostHandle query) {
    const TSettleQuery entry = ZV_HOST_EXTENSION(extensions, SettleQuery);
    if (!entry) throw Exception("The host cannot settle the records it was handed");
    std::vector<std::int64_t> records;
    const char* text = entry(query);
    // A null answer names no records.
    if (!text) return records;
    ForEachLine(text, [&records](const std::vector<std::string>& fields) {
        std::int64_t record = 0;
        const std::string& first = fields.front(); // never empty
        const auto [end, error] =
            std::from_chars(first.data(), first.data() + first.size(), record);
        // The whole field must be a number from 1 up: "12" passes, "12x" and "0" throw, so a
        // garbled answer is not taken for another record.
        if (error != std::errc() || end != first.data() + first.size() || record <= 0)
            throw Exception("The host settled a record the run does not know: \"" + first + "\"");
        records.push_back(record);
    });
    return records;
}

} // namespace zv
