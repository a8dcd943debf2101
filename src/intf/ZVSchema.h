// The model of a table's schema that host and plug-in share: which columns
// an insert may set and how (flags, digits, characters, character set, the
// domain's CHECK), the keys, the foreign keys and the table's CHECKs. The
// host's facts are this model with more in each column and key (type codes,
// default texts, generator names: they derive from TSchemaColumn and
// TSchemaKey), so what the plug-in is handed is their model part
// (ModelOf), written as the lines of ZVSchemaLines.h; the plug-in reads
// those lines back into it. Names as the system tables hold them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
    std::int32_t CharLength = 0;  // characters of a CHAR or VARCHAR; 0 for others
    std::string CharSet;          // "UTF8", "NONE", ...; empty for non-text
    std::string DomainCheck;      // the domain's "CHECK (...)", empty if none
    // How the column's collation compares: without regard to case
    // (UNICODE_CI), and also to accents (UNICODE_CI_AI). (Members added
    // later have initializers.)
    bool CaseInsensitive = false;
    bool AccentInsensitive = false;

    bool operator==(const TSchemaColumn&) const = default;
};

struct TSchemaKey {
    std::string Name;
    bool Primary = false; // false: a unique constraint or unique index
    std::vector<std::string> Columns;
    // A unique index that backs no constraint (Primary is false then).
    bool Index = false;

    bool operator==(const TSchemaKey&) const = default;
};

// Columns[i] refers to ParentColumns[i] of ParentTable.
struct TSchemaForeignKey {
    std::string Name;
    std::vector<std::string> Columns;
    std::string ParentTable;
    std::vector<std::string> ParentColumns;
    // The parent's primary key or unique constraint: the host's reading
    // only, the lines do not carry it. (Members added later have
    // initializers, so that a brace-initialized value need not name them.)
    std::string ParentKey = {};
    // Why the plug-in cannot read the parent's rows, in the host's words
    // (the run's code page cannot hold the parent's name); empty when it can.
    std::string Unreadable = {};

    bool operator==(const TSchemaForeignKey&) const = default;
};

struct TSchemaCheck {
    std::string Name;
    std::string Text; // "CHECK (...)" as declared

    bool operator==(const TSchemaCheck&) const = default;
};

// A table's schema whose columns and keys are the model's or types derived
// from them (the host's facts). Members added later have initializers and
// are listed in ModelOf.
template <class Column, class Key>
struct TTableSchemaOf {
    std::string Table;
    std::vector<Column> Columns; // in position order, computed ones included
    // By name; a unique index on an expression has no columns (the lines
    // leave it out).
    std::vector<Key> Keys;
    std::vector<TSchemaForeignKey> ForeignKeys;
    std::vector<TSchemaCheck> Checks; // table constraints

    bool operator==(const TTableSchemaOf&) const = default;
};

using TTableSchema = TTableSchemaOf<TSchemaColumn, TSchemaKey>;

// The model part of a schema whose columns and keys carry more: each column
// and key taken as the model's.
template <class Column, class Key>
TTableSchema ModelOf(const TTableSchemaOf<Column, Key>& schema) {
    return {schema.Table,
            {schema.Columns.begin(), schema.Columns.end()},
            {schema.Keys.begin(), schema.Keys.end()},
            schema.ForeignKeys,
            schema.Checks};
}

} // namespace zv
