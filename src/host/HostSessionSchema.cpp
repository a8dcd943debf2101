// THostSession: the extension entries that read a table's schema and rows
// for the plug-in, as texts in the form of ZVLines.h (src/intf/README.md).
#include "HostError.h"
#include "HostSession.h"
#include "SchemaFacts.h"
#include "SchemaRows.h"
#include "SchemaSample.h"
#include "ZVLines.h"
#include "firebird/FbAttachment.h"
#include "rtl/CodePage.h"

#include <charconv>

namespace zv {
namespace {

std::string Text(const char* text) {
    return text ? std::string(text) : std::string();
}

// The column's flags: N nullable, D a default, C computed, I identity, T
// filled by a BEFORE INSERT trigger, A an array.
std::string ColumnFlags(const TColumnFacts& column) {
    std::string flags;
    if (column.Nullable()) flags += 'N';
    if (column.HasDefault) flags += 'D';
    if (column.Computed) flags += 'C';
    if (column.Identity != TIdentityKind::None) flags += 'I';
    if (column.FilledByTrigger) flags += 'T';
    if (column.IsArray()) flags += 'A';
    return flags;
}

const char* KeyKindText(TKeyKind kind) {
    switch (kind) {
    case TKeyKind::Primary:
        return "primary";
    case TKeyKind::Unique:
        return "unique";
    case TKeyKind::UniqueIndex:
        break;
    }
    return "unique-index";
}

std::vector<std::string> Ansi(const std::vector<std::string>& texts) {
    std::vector<std::string> result;
    result.reserve(texts.size());
    for (const std::string& text : texts)
        result.push_back(Utf8ToAnsi(text));
    return result;
}

// The lines of the schema text, in the plug-in's 8-bit text.
std::string SchemaText(const TTableFacts& facts) {
    std::string text;
    AppendLine(text, {"table", Utf8ToAnsi(facts.Name)});
    for (const TColumnFacts& column : facts.Columns) {
        const TFieldDescription& field = column.Field;
        // Digits and decimals of exact numbers with decimals only, characters
        // of CHAR and VARCHAR only.
        const bool decimal = field.Scale < 0 || field.Precision > 0;
        const bool chars = field.FieldType == 14 || field.FieldType == 37;
        AppendLine(text, {"column", Utf8ToAnsi(field.Name), ColumnFlags(column),
                          std::to_string(decimal ? field.Precision : 0),
                          std::to_string(decimal ? -field.Scale : 0),
                          std::to_string(chars ? field.CharLength : 0),
                          Utf8ToAnsi(column.CharSetName), Utf8ToAnsi(column.DomainCheck)});
    }
    for (const TKeyFacts& key : facts.Keys) {
        // A unique index on an expression constrains no column the plug-in sets.
        if (key.Columns.empty()) continue;
        std::vector<std::string> fields{"key", Utf8ToAnsi(key.Name), KeyKindText(key.Kind)};
        for (std::string& column : Ansi(key.Columns))
            fields.push_back(std::move(column));
        AppendLine(text, fields);
    }
    for (const TForeignKeyFacts& key : facts.ForeignKeys) {
        std::vector<std::string> fields{"foreign-key", Utf8ToAnsi(key.Name),
                                        Utf8ToAnsi(key.ParentTable),
                                        std::to_string(key.Columns.size())};
        for (std::string& column : Ansi(key.Columns))
            fields.push_back(std::move(column));
        for (std::string& column : Ansi(key.ParentColumns))
            fields.push_back(std::move(column));
        AppendLine(text, fields);
    }
    for (const TCheckFacts& check : facts.Checks)
        AppendLine(text, {"check", Utf8ToAnsi(check.Name), Utf8ToAnsi(check.Text)});
    return text;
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

} // namespace

const char* THostSession::GetTableSchema(std::int32_t db, const char* table) {
    TFbAttachment& attachment = Attachment(db, "GetTableSchema");
    return Keep(tsSchema, SchemaText(Schema.Table(db, attachment, AnsiToUtf8(Text(table)))));
}

const char* THostSession::GetDistinctRows(std::int32_t db, const char* table, const char* columns) {
    TFbAttachment& attachment = Attachment(db, "GetDistinctRows");
    const std::string name = AnsiToUtf8(Text(table));
    std::vector<std::string> names;
    ForEachLine(Text(columns), [&](std::vector<std::string> fields) {
        for (const std::string& field : fields)
            names.push_back(AnsiToUtf8(field));
    });
    const TDistinctRows rows = ReadDistinctRows(attachment, name, names, DistinctRowsLimit);
    // The text is built in place of the last one, so a long list is held
    // once as rows and once as text, never twice as text.
    std::string& text = FTexts[tsRows];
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

const char* THostSession::CountDistinctRows(std::int32_t db, const char* table,
                                           const char* columns) {
    TFbAttachment& attachment = Attachment(db, "CountDistinctRows");
    const std::uint64_t count =
        zv::CountDistinctRows(attachment, AnsiToUtf8(Text(table)), ColumnNames(columns));
    std::string text;
    AppendLine(text, {std::to_string(count), std::to_string(DistinctRowsLimit)});
    return Keep(tsRows, text);
}

const char* THostSession::GetDistinctRowsAt(std::int32_t db, const char* table, const char* columns,
                                           const char* positions) {
    TFbAttachment& attachment = Attachment(db, "GetDistinctRowsAt");
    const std::string name = AnsiToUtf8(Text(table));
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
    std::string& text = FTexts[tsRows];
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

const char* THostSession::GetColumnMaximum(std::int32_t db, const char* table, const char* column) {
    TFbAttachment& attachment = Attachment(db, "GetColumnMaximum");
    const std::optional<std::string> maximum =
        ReadColumnMaximum(attachment, AnsiToUtf8(Text(table)), AnsiToUtf8(Text(column)));
    if (!maximum) return nullptr;
    return Keep(tsMaximum, Utf8ToAnsi(*maximum));
}

} // namespace zv
