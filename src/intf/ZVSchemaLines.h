// The one writer and the one reader of the schema text that GetTableSchema
// hands over (src/intf/README.md): one line a fact in the form of
// ZVLines.h, the first field saying which. The reader skips lines and flags
// it does not know and fields it does not expect, so a newer host may say
// more and an older one less.
#pragma once

#include "ZVLines.h"
#include "ZVSchema.h"

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zv {
namespace SchemaLines {

// The column's flags: N nullable, D a default, C computed, I identity, T
// filled by a BEFORE INSERT trigger, A an array, i its collation ignores
// case, a its collation ignores accents.
inline std::string Flags(const TSchemaColumn& column) {
    std::string flags;
    if (column.Nullable) flags += 'N';
    if (column.HasDefault) flags += 'D';
    if (column.Computed) flags += 'C';
    if (column.Identity) flags += 'I';
    if (column.FilledByTrigger) flags += 'T';
    if (column.Array) flags += 'A';
    if (column.CaseInsensitive) flags += 'i';
    if (column.AccentInsensitive) flags += 'a';
    return flags;
}

// A number field; 0 for one that is none.
inline std::int32_t Number(const std::string& text) {
    std::int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

inline const std::string& Field(const std::vector<std::string>& fields, std::size_t i) {
    static const std::string Empty;
    return i < fields.size() ? fields[i] : Empty;
}

inline TSchemaColumn Column(const std::vector<std::string>& f) {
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

} // namespace SchemaLines

// The lines of the schema. A key without columns (a unique index on an
// expression) constrains no column the plug-in sets and is left out.
inline std::string WriteTableSchema(const TTableSchema& schema) {
    std::string text;
    AppendLine(text, {"table", schema.Table});
    for (const TSchemaColumn& column : schema.Columns)
        AppendLine(text, {"column", column.Name, SchemaLines::Flags(column),
                          std::to_string(column.Precision), std::to_string(column.Scale),
                          std::to_string(column.CharLength), column.CharSet, column.DomainCheck});
    for (const TSchemaKey& key : schema.Keys) {
        if (key.Columns.empty()) continue;
        std::vector<std::string> fields{"key", key.Name,
                                        key.Primary ? "primary"
                                        : key.Index ? "unique-index"
                                                    : "unique"};
        fields.insert(fields.end(), key.Columns.begin(), key.Columns.end());
        AppendLine(text, fields);
    }
    for (const TSchemaForeignKey& key : schema.ForeignKeys) {
        std::vector<std::string> fields{"foreign-key", key.Name, key.ParentTable,
                                        std::to_string(key.Columns.size())};
        fields.insert(fields.end(), key.Columns.begin(), key.Columns.end());
        fields.insert(fields.end(), key.ParentColumns.begin(), key.ParentColumns.end());
        if (!key.Unreadable.empty()) fields.push_back(key.Unreadable);
        AppendLine(text, fields);
    }
    for (const TSchemaCheck& check : schema.Checks)
        AppendLine(text, {"check", check.Name, check.Text});
    return text;
}

// The schema the lines describe. A key without columns and a foreign key
// without all the columns its count names are dropped.
inline TTableSchema ParseTableSchema(std::string_view text) {
    using SchemaLines::Field;
    TTableSchema schema;
    ForEachLine(text, [&schema](std::vector<std::string> f) {
        const std::string& kind = f[0];
        if (kind == "table") {
            schema.Table = Field(f, 1);
        } else if (kind == "column") {
            schema.Columns.push_back(SchemaLines::Column(f));
        } else if (kind == "key" && f.size() >= 4) {
            TSchemaKey key;
            key.Name = f[1];
            key.Primary = f[2] == "primary";
            key.Index = f[2] == "unique-index";
            key.Columns.assign(f.begin() + 3, f.end());
            schema.Keys.push_back(std::move(key));
        } else if (kind == "foreign-key" && f.size() >= 4) {
            const std::size_t count = std::size_t(SchemaLines::Number(f[3]));
            if (count == 0 || (f.size() - 4) / 2 < count) return;
            TSchemaForeignKey key;
            key.Name = f[1];
            key.ParentTable = f[2];
            key.Columns.assign(f.begin() + 4, f.begin() + 4 + std::ptrdiff_t(count));
            key.ParentColumns.assign(f.begin() + 4 + std::ptrdiff_t(count),
                                     f.begin() + 4 + 2 * std::ptrdiff_t(count));
            key.Unreadable = Field(f, 4 + 2 * count);
            schema.ForeignKeys.push_back(std::move(key));
        } else if (kind == "check") {
            schema.Checks.push_back({Field(f, 1), Field(f, 2)});
        }
    });
    return schema;
}

} // namespace zv
