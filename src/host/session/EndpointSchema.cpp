// TServiceEndpoint: the extension entries that read a table's schema, rows
// and statistics and a database's fill order for the plug-in, as texts in
// the form of ZVLines.h (src/intf/README.md); the schema's written by the one
// writer both sides share (ZVSchemaLines.h).
#include "ColumnSample.h"
#include "HostError.h"
#include "RunCodePage.h"
#include "SchemaFacts.h"
#include "SchemaOrder.h"
#include "SchemaRows.h"
#include "SchemaSample.h"
#include "ZVLines.h"
#include "ZVSchemaLines.h"
#include "FbAttachment.h"
#include "ServiceEndpoint.h"
#include "rtl/CodePage.h"

#include <algorithm>
#include <charconv>

namespace zv {
namespace {

std::string Text(const char* text) {
    return text ? std::string(text) : std::string();
}

// The value in the plug-in's 8-bit text. A value with characters that text
// cannot carry would come back as another value (a '?' in their place) and
// could match a different parent row, so it is refused.
std::string RowValue(std::string value, const std::string& table, const std::string& column,
                     const char* entry = "GetDistinctRows") {
    std::string converted = Utf8ToAnsi(value);
    if (AnsiToUtf8(converted) != value)
        throw EHostError(std::string(entry) + ": the value '" + value + "' of " + table + "." + column +
                         " holds characters that the generator's 8-bit text (" +
                         DefaultCodePage().Name() + ") cannot carry");
    return converted;
}

// The table's name and the columns' names (one line of the plug-in's text),
// in UTF-8.
std::vector<std::string> ColumnNames(const char* columns) {
    std::vector<std::string> names;
    ForEachLine(Text(columns), [&](std::vector<std::string> fields) {
        for (const std::string& field : fields)
            names.push_back(AnsiToUtf8(field));
    });
    return names;
}

// The table the plug-in names in its 8-bit text, in UTF-8. A name the code
// page cannot hold reaches the plug-in with question marks in place of its
// characters (the key of a child names its parent so): a name that is no
// table but is how such a table reads is refused with the reason, not as a
// table that does not exist.
std::string TableOf(TFbAttachment& attachment, unsigned codePage, const char* table) {
    const std::string text = Text(table);
    std::string name = AnsiToUtf8(text);
    if (name.find('?') == std::string::npos) return name;
    const std::vector<std::string> tables = attachment.UserTables();
    if (std::find(tables.begin(), tables.end(), name) != tables.end()) return name;
    for (const std::string& other : tables)
        if (Utf8ToAnsi(other) == text)
            if (std::optional<TNameOutsideCodePage> outside =
                    FindNameOutsideCodePage(codePage, other, {}))
                throw EHostError("The generator cannot read the table " + other + ": " +
                                 OutsideCodePageReason(codePage, {other, std::move(*outside)}));
    return name;
}

} // namespace

const char* TServiceEndpoint::GetTableSchema(std::int32_t db, const char* table) {
    TFbAttachment& attachment = Attachment(db, "GetTableSchema");
    const unsigned codePage = FSession.Policy.CodePage;
    const TTableFacts facts =
        FSession.Schema.Table(db, attachment, TableOf(attachment, codePage, table));
    TTableSchema schema = ModelOf(facts);
    // A key whose parent the plug-in cannot name cannot take its values from
    // the parent's rows: the plug-in is told why.
    for (TSchemaForeignKey& key : schema.ForeignKeys)
        key.Unreadable = UnreadableParentReason(codePage, key.ParentTable, key.ParentColumns);
    // The lines in the plug-in's 8-bit text: the form's separators and
    // escapes are ASCII, which a code page keeps as it is and gives no other
    // character, so the whole text converts as its fields would one by one.
    return Keep(tsSchema, Utf8ToAnsi(WriteTableSchema(schema)));
}

const char* TServiceEndpoint::GetDistinctRows(std::int32_t db, const char* table, const char* columns) {
    TFbAttachment& attachment = Attachment(db, "GetDistinctRows");
    const std::string name = TableOf(attachment, FSession.Policy.CodePage, table);
    std::vector<std::string> names;
    ForEachLine(Text(columns), [&](std::vector<std::string> fields) {
        for (const std::string& field : fields)
            names.push_back(AnsiToUtf8(field));
    });
    const TDistinctRows rows = ReadDistinctRows(attachment, name, names, FSession.Policy.DistinctRowsLimit);
    // The text is built in place of the last one, so a long list is held
    // once as rows and once as text, never twice as text.
    std::string& text = TextSlot(tsRows);
    text.clear();
    std::string line;
    for (const auto& row : rows.Rows) {
        line.clear();
        for (std::size_t i = 0; i < row.size(); ++i)
            AppendLineField(line, RowValue(row[i], name, names[i]), i == 0);
        text += line;
        text += '\n';
    }
    return text.c_str();
}

const char* TServiceEndpoint::CountDistinctRows(std::int32_t db, const char* table,
                                           const char* columns) {
    TFbAttachment& attachment = Attachment(db, "CountDistinctRows");
    const std::uint64_t count =
        zv::CountDistinctRows(attachment, TableOf(attachment, FSession.Policy.CodePage, table),
                              ColumnNames(columns));
    std::string text;
    AppendLine(text, {std::to_string(count), std::to_string(FSession.Policy.DistinctRowsLimit)});
    return Keep(tsRows, text);
}

const char* TServiceEndpoint::GetDistinctRowsAt(std::int32_t db, const char* table, const char* columns,
                                           const char* positions) {
    TFbAttachment& attachment = Attachment(db, "GetDistinctRowsAt");
    const std::string name = TableOf(attachment, FSession.Policy.CodePage, table);
    const std::vector<std::string> names = ColumnNames(columns);
    std::vector<std::uint64_t> at;
    ForEachLine(Text(positions), [&](std::vector<std::string> fields) {
        const std::string& field = fields.front();
        std::uint64_t position = 0;
        const auto [end, error] =
            std::from_chars(field.data(), field.data() + field.size(), position);
        if (error != std::errc() || end != field.data() + field.size())
            throw EHostError("GetDistinctRowsAt: '" + field + "' is no position of a row");
        at.push_back(position);
    });
    std::string& text = TextSlot(tsRows);
    text.clear();
    std::string line;
    ReadDistinctRowsAt(attachment, name, names, at, [&](const std::vector<std::string>& row) {
        line.clear();
        for (std::size_t i = 0; i < row.size(); ++i)
            AppendLineField(line, RowValue(row[i], name, names[i], "GetDistinctRowsAt"), i == 0);
        text += line;
        text += '\n';
    });
    return text.c_str();
}

const char* TServiceEndpoint::GetColumnMaximum(std::int32_t db, const char* table, const char* column) {
    TFbAttachment& attachment = Attachment(db, "GetColumnMaximum");
    const std::optional<std::string> maximum =
        ReadColumnMaximum(attachment, TableOf(attachment, FSession.Policy.CodePage, table),
                          AnsiToUtf8(Text(column)));
    if (!maximum) return nullptr;
    return Keep(tsMaximum, Utf8ToAnsi(*maximum));
}

const char* TServiceEndpoint::GetColumnStats(std::int32_t db, const char* table) {
    TFbAttachment& attachment = Attachment(db, "GetColumnStats");
    const TTableFacts facts = FSession.Schema.Table(db, attachment, AnsiToUtf8(table ? table : ""));
    return Keep(tsStats, ReadColumnSample(attachment, facts, FSession.Policy.SampleRowsLimit));
}

// The order and the reasons are ForeignKeyOrder's, the one place batch
// mode's --all-tables takes them from too. A table the table list leaves out
// (a name the session's code page cannot hold) is unfillable with the reason
// the user is given for it, and so is a table that needs its rows.
const char* TServiceEndpoint::GetFillOrder(std::int32_t db) {
    TFbAttachment& attachment = Attachment(db, "GetFillOrder");
    const unsigned codePage = FSession.Policy.CodePage;
    const TFillOrder order =
        ForeignKeyOrder(FSession.Schema.AllTables(db, attachment),
                        UnfillableOutsideCodePage(
                            codePage, TablesOutsideCodePage(codePage, attachment)));
    std::string text;
    for (const std::string& table : order.Tables)
        AppendLine(text, {"table", Utf8ToAnsi(table)});
    for (const TUnfillableTable& table : order.Unfillable)
        AppendLine(text, {"unfillable", Utf8ToAnsi(table.Table), Utf8ToAnsi(table.Reason)});
    return Keep(tsFillOrder, std::move(text));
}

} // namespace zv
