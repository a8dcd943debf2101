// Reading a table's keys, foreign keys and CHECK constraints from the
// system tables.
#include "HostError.h"
#include "SchemaFacts.h"
#include "SchemaQueries.h"
#include "FbAttachment.h"

#include <algorithm>

namespace zv {
namespace {

// Each query names the relation first; the pass adds its condition on it
// and orders by it before the order shown.

// Primary key and unique constraints, one row per column in key order.
constexpr const char* KeysSelect =
    "SELECT TRIM(RC.RDB$RELATION_NAME), TRIM(RC.RDB$CONSTRAINT_NAME), "
    "TRIM(RC.RDB$CONSTRAINT_TYPE), TRIM(S.RDB$FIELD_NAME) "
    "FROM RDB$RELATION_CONSTRAINTS RC "
    "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
    "WHERE RC.RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY', 'UNIQUE')";
// Sorting the primary key first puts it at the front of a table's keys. The name must come before
// the segment position, because ReadConstraints starts a new key whenever the name changes from
// one row to the next.
constexpr const char* KeysOrder =
    "CASE WHEN RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' THEN 0 ELSE 1 END, "
    "RC.RDB$CONSTRAINT_NAME, S.RDB$FIELD_POSITION";

// Active unique indexes that back no constraint; an expression index has no
// segments.
constexpr const char* UniqueIndexesSelect =
    "SELECT TRIM(I.RDB$RELATION_NAME), TRIM(I.RDB$INDEX_NAME), TRIM(S.RDB$FIELD_NAME), "
    "I.RDB$EXPRESSION_SOURCE "
    "FROM RDB$INDICES I "
    "LEFT JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
    "WHERE I.RDB$UNIQUE_FLAG = 1 "
    "AND COALESCE(I.RDB$INDEX_INACTIVE, 0) = 0 "
    "AND NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS RC "
    "WHERE RC.RDB$INDEX_NAME = I.RDB$INDEX_NAME)";
constexpr const char* UniqueIndexesOrder = "I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION";

// Foreign keys, one row per column pair in key order: the child's column,
// the parent table and the parent's column at the same position.
constexpr const char* ForeignKeysSelect =
    "SELECT TRIM(RC.RDB$RELATION_NAME), TRIM(RC.RDB$CONSTRAINT_NAME), TRIM(S.RDB$FIELD_NAME), "
    "TRIM(PI.RDB$RELATION_NAME), TRIM(PS.RDB$FIELD_NAME), TRIM(REF.RDB$CONST_NAME_UQ) "
    "FROM RDB$RELATION_CONSTRAINTS RC "
    "JOIN RDB$REF_CONSTRAINTS REF ON REF.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
    "JOIN RDB$INDICES I ON I.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
    "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
    "JOIN RDB$INDICES PI ON PI.RDB$INDEX_NAME = I.RDB$FOREIGN_KEY "
    "JOIN RDB$INDEX_SEGMENTS PS ON PS.RDB$INDEX_NAME = PI.RDB$INDEX_NAME "
    "AND PS.RDB$FIELD_POSITION = S.RDB$FIELD_POSITION "
    "WHERE RC.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'";
// The position comes last so that the column pairs of a composite key arrive in the order the key
// declares them.
constexpr const char* ForeignKeysOrder = "RC.RDB$CONSTRAINT_NAME, S.RDB$FIELD_POSITION";

// Table CHECK constraints: each has a before-insert and a before-update
// trigger with the same source; the first is read.
constexpr const char* ChecksSelect =
    "SELECT TRIM(RC.RDB$RELATION_NAME), TRIM(RC.RDB$CONSTRAINT_NAME), T.RDB$TRIGGER_SOURCE "
    "FROM RDB$RELATION_CONSTRAINTS RC "
    "JOIN RDB$CHECK_CONSTRAINTS CC ON CC.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
    "JOIN RDB$TRIGGERS T ON T.RDB$TRIGGER_NAME = CC.RDB$TRIGGER_NAME "
    "WHERE RC.RDB$CONSTRAINT_TYPE = 'CHECK' "
    "AND T.RDB$TRIGGER_TYPE = 1";
constexpr const char* ChecksOrder = "RC.RDB$CONSTRAINT_NAME";

// NULL becomes an empty text, so a caller that must tell the two apart has to test the field
// itself, as the index loop does with the segment's column.
std::string Text(const std::optional<std::string>& value) {
    return value.value_or(std::string());
}

// Text made up of blanks alone gives an empty result, and the early return keeps npos out of
// substr.
std::string Trimmed(const std::string& text) {
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return {};
    return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

} // namespace

// NULL and empty text read as 0, so a flag left unset acts as a cleared one. Where NULL and 0 mean
// different things, test the field before calling, as ColumnFromRow does for the identity type.
// Text that does not start with a number, or one too large for long long, ends in an EHostError.
long long SchemaInt(const std::optional<std::string>& text) {
    if (!text || text->empty()) return 0;
    try {
        return std::stoll(*text);
    } catch (const std::exception&) {
        throw EHostError("The system tables hold \"" + *text + "\" where a number belongs");
    }
}

// Appends to the facts that pass.Find hands out, so the pass must already know its tables through
// SetTables, and their key lists should still be empty.
void ReadConstraints(TFbAttachment& attachment, const TSchemaPass& pass) {
    const std::vector<std::string> params = pass.Params();
    // The condition can be joined with AND because the four selects used here all have a WHERE of
    // their own. Ordering by the relation first keeps a table's rows together when the pass covers
    // many tables, and the loops below compare a row with the last key added only.
    auto rows = [&](const char* select, const char* relation, const char* order) {
        return attachment
            .Query(std::string(select) + " AND " + pass.Where(relation) + " ORDER BY " + relation +
                       ", " + order,
                   params)
            .Rows;
    };
    for (const auto& row : rows(KeysSelect, "RC.RDB$RELATION_NAME", KeysOrder)) {
        TTableFacts* facts = pass.Find(row[0]);
        if (!facts) continue;
        const std::string name = Text(row[1]);
        // A key of two columns arrives as two rows with one name: the first row creates the key,
        // the second finds it at the back and just adds its column.
        if (facts->Keys.empty() || facts->Keys.back().Name != name) {
            TKeyFacts key;
            key.Name = name;
            key.Primary = Text(row[2]) == "PRIMARY KEY";
            facts->Keys.push_back(std::move(key));
        }
        facts->Keys.back().Columns.push_back(Text(row[3]));
    }
    // This has to run after the constraint keys, so that a table's keys list constraints first and
    // bare indexes behind them.
    for (const auto& row : rows(UniqueIndexesSelect, "I.RDB$RELATION_NAME", UniqueIndexesOrder)) {
        TTableFacts* facts = pass.Find(row[0]);
        if (!facts) continue;
        const std::string name = Text(row[1]);
        // The Index test separates an index from the constraint keys added above: at the first
        // index row the back of the list may be a constraint, and one of the same name must not
        // receive the index's columns.
        if (facts->Keys.empty() || !facts->Keys.back().Index ||
            facts->Keys.back().Name != name) {
            TKeyFacts key;
            key.Name = name;
            key.Index = true;
            key.ExpressionText = Trimmed(Text(row[3]));
            facts->Keys.push_back(std::move(key));
        }
        // An expression index yields one row with a NULL column name from the LEFT JOIN. Its key
        // keeps an empty column list and is described by ExpressionText.
        if (row[2]) facts->Keys.back().Columns.push_back(*row[2]);
    }
    for (const auto& row : rows(ForeignKeysSelect, "RC.RDB$RELATION_NAME", ForeignKeysOrder)) {
        TTableFacts* facts = pass.Find(row[0]);
        if (!facts) continue;
        const std::string name = Text(row[1]);
        if (facts->ForeignKeys.empty() || facts->ForeignKeys.back().Name != name) {
            TForeignKeyFacts key;
            key.Name = name;
            // The parent's table and key name repeat on every row of a constraint, so the first
            // row is enough.
            key.ParentTable = Text(row[3]);
            key.ParentKey = Text(row[5]);
            facts->ForeignKeys.push_back(std::move(key));
        }
        // Both lists grow together, so the child column at index i refers to the parent column at
        // index i.
        facts->ForeignKeys.back().Columns.push_back(Text(row[2]));
        facts->ForeignKeys.back().ParentColumns.push_back(Text(row[4]));
    }
    for (const auto& row : rows(ChecksSelect, "RC.RDB$RELATION_NAME", ChecksOrder))
        if (TTableFacts* facts = pass.Find(row[0]))
            facts->Checks.push_back({Text(row[1]), Trimmed(Text(row[2]))});
}

} // namespace zv
