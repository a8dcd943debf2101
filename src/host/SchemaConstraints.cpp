// Reading a table's keys, foreign keys and CHECK constraints from the
// system tables.
#include "HostError.h"
#include "SchemaFacts.h"
#include "SchemaQueries.h"
#include "firebird/FbAttachment.h"

#include <algorithm>

namespace zv {
namespace {

// Primary key and unique constraints, one row per column in key order.
constexpr const char* KeysSql =
    "SELECT TRIM(RC.RDB$CONSTRAINT_NAME), TRIM(RC.RDB$CONSTRAINT_TYPE), "
    "TRIM(S.RDB$FIELD_NAME) "
    "FROM RDB$RELATION_CONSTRAINTS RC "
    "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
    "WHERE RC.RDB$RELATION_NAME = ? AND RC.RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY', 'UNIQUE') "
    "ORDER BY CASE WHEN RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' THEN 0 ELSE 1 END, "
    "RC.RDB$CONSTRAINT_NAME, S.RDB$FIELD_POSITION";

// Active unique indexes that back no constraint; an expression index has no
// segments.
constexpr const char* UniqueIndexesSql =
    "SELECT TRIM(I.RDB$INDEX_NAME), TRIM(S.RDB$FIELD_NAME), I.RDB$EXPRESSION_SOURCE "
    "FROM RDB$INDICES I "
    "LEFT JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
    "WHERE I.RDB$RELATION_NAME = ? AND I.RDB$UNIQUE_FLAG = 1 "
    "AND COALESCE(I.RDB$INDEX_INACTIVE, 0) = 0 "
    "AND NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS RC "
    "WHERE RC.RDB$INDEX_NAME = I.RDB$INDEX_NAME) "
    "ORDER BY I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION";

// Foreign keys, one row per column pair in key order: the child's column,
// the parent table and the parent's column at the same position.
constexpr const char* ForeignKeysSql =
    "SELECT TRIM(RC.RDB$CONSTRAINT_NAME), TRIM(S.RDB$FIELD_NAME), "
    "TRIM(PI.RDB$RELATION_NAME), TRIM(PS.RDB$FIELD_NAME), TRIM(REF.RDB$CONST_NAME_UQ) "
    "FROM RDB$RELATION_CONSTRAINTS RC "
    "JOIN RDB$REF_CONSTRAINTS REF ON REF.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
    "JOIN RDB$INDICES I ON I.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
    "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
    "JOIN RDB$INDICES PI ON PI.RDB$INDEX_NAME = I.RDB$FOREIGN_KEY "
    "JOIN RDB$INDEX_SEGMENTS PS ON PS.RDB$INDEX_NAME = PI.RDB$INDEX_NAME "
    "AND PS.RDB$FIELD_POSITION = S.RDB$FIELD_POSITION "
    "WHERE RC.RDB$RELATION_NAME = ? AND RC.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' "
    "ORDER BY RC.RDB$CONSTRAINT_NAME, S.RDB$FIELD_POSITION";

// Table CHECK constraints: each has a before-insert and a before-update
// trigger with the same source; the first is read.
constexpr const char* ChecksSql =
    "SELECT TRIM(RC.RDB$CONSTRAINT_NAME), T.RDB$TRIGGER_SOURCE "
    "FROM RDB$RELATION_CONSTRAINTS RC "
    "JOIN RDB$CHECK_CONSTRAINTS CC ON CC.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
    "JOIN RDB$TRIGGERS T ON T.RDB$TRIGGER_NAME = CC.RDB$TRIGGER_NAME "
    "WHERE RC.RDB$RELATION_NAME = ? AND RC.RDB$CONSTRAINT_TYPE = 'CHECK' "
    "AND T.RDB$TRIGGER_TYPE = 1 "
    "ORDER BY RC.RDB$CONSTRAINT_NAME";

// A NULL column becomes the empty string, so callers that must tell the two apart test the
// optional itself.
std::string Text(const std::optional<std::string>& value) {
    return value.value_or(std::string());
}

// Text of blanks alone gives an empty string. Past that test a last non-blank character is certain
// to exist, so the length below cannot wrap.
std::string Trimmed(const std::string& text) {
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return {};
    return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

} // namespace

// NULL and empty text count as 0, which suits flags the engine leaves NULL for "no". Where NULL
// has a meaning of its own, the caller must test for it first, as ColumnFromRow does for the
// identity type.
long long SchemaInt(const std::optional<std::string>& text) {
    if (!text || text->empty()) return 0;
    try {
        // stoll throws for text that is no number and for one beyond long long; both end as the
        // EHostError below.
        return std::stoll(*text);
    } catch (const std::exception&) {
        throw EHostError("The system tables hold \"" + *text + "\" where a number belongs");
    }
}

// Expects facts.Name to be set, since it is the parameter of all four queries, and appends to the
// lists without clearing them. The constraint keys go in before the unique indexes, so the primary
// key, if there is one, is the first entry of a list that began empty.
void ReadConstraints(TFbAttachment& attachment, TTableFacts& facts) {
    for (const auto& row : attachment.Query(KeysSql, {facts.Name}).Rows) {
        const std::string name = Text(row[0]);
        // Starts a new key whenever the name changes, which works because the query sorts by name
        // within each constraint type. Rows (PK_LINE, ORDER_ID), (PK_LINE, POS), (UQ_CODE, CODE)
        // give two keys, the first with the columns ORDER_ID and POS in that order.
        if (facts.Keys.empty() || facts.Keys.back().Name != name) {
            TKeyFacts key;
            key.Name = name;
            // The query admits just the two types, so whatever is not the primary key is a unique
            // constraint.
            key.Kind = Text(row[1]) == "PRIMARY KEY" ? TKeyKind::Primary : TKeyKind::Unique;
            facts.Keys.push_back(std::move(key));
        }
        facts.Keys.back().Columns.push_back(Text(row[2]));
    }
    // Index names are tracked apart from facts.Keys, whose last entry may still be a constraint
    // from the loop above. Comparing with that entry's name would merge an index into a constraint
    // that happens to be called the same.
    std::string lastIndex;
    for (const auto& row : attachment.Query(UniqueIndexesSql, {facts.Name}).Rows) {
        const std::string name = Text(row[0]);
        if (facts.Keys.empty() || lastIndex != name) {
            TKeyFacts key;
            key.Name = name;
            key.Kind = TKeyKind::UniqueIndex;
            // Empty for an ordinary index, whose expression source is NULL.
            key.ExpressionText = Trimmed(Text(row[2]));
            facts.Keys.push_back(std::move(key));
            lastIndex = name;
        }
        // The outer join yields one row with a NULL column name for an expression index. Its key
        // keeps an empty column list and is described by ExpressionText alone.
        if (row[1]) facts.Keys.back().Columns.push_back(*row[1]);
    }
    for (const auto& row : attachment.Query(ForeignKeysSql, {facts.Name}).Rows) {
        const std::string name = Text(row[0]);
        // The same grouping by adjacent names as for the keys above; the sort order of the query
        // is what makes it valid.
        if (facts.ForeignKeys.empty() || facts.ForeignKeys.back().Name != name) {
            TForeignKeyFacts key;
            key.Name = name;
            key.ParentTable = Text(row[2]);
            // The name of the parent's constraint, not of its index, so it can be matched with the
            // Name of a key in the parent table's facts.
            key.ParentKey = Text(row[4]);
            facts.ForeignKeys.push_back(std::move(key));
        }
        // Both lists grow by one per row, so equal positions belong together: a key (CUST, REGION)
        // referring to (ID, AREA) pairs CUST with ID and REGION with AREA.
        facts.ForeignKeys.back().Columns.push_back(Text(row[1]));
        facts.ForeignKeys.back().ParentColumns.push_back(Text(row[3]));
    }
    // The trigger type in the query leaves one of the two triggers of a constraint, so a check is
    // not listed twice.
    for (const auto& row : attachment.Query(ChecksSql, {facts.Name}).Rows)
        facts.Checks.push_back({Text(row[0]), Trimmed(Text(row[1]))});
}

} // namespace zv
