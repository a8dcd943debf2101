// Reading a table's columns from the system tables; its constraints are
// read in SchemaConstraints.cpp.
#include "SchemaFacts.h"

#include "HostError.h"
#include "SchemaQueries.h"
#include "SchemaTriggerSource.h"
#include "firebird/FbAttachment.h"

#include <algorithm>
#include <map>

namespace zv {
namespace {

// ColumnFromRow reads these values by position, 0 to 17, so a change of their order must be made
// in both places. A column is NOT NULL when either it or its domain says so. Computed columns are
// known by their compiled form, because the source text may be missing. The character set is
// joined from outside, since a column without one must still give a row.
constexpr const char* ColumnsSql =
    "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, "
    "F.RDB$FIELD_SCALE, F.RDB$FIELD_PRECISION, F.RDB$FIELD_LENGTH, F.RDB$CHARACTER_LENGTH, "
    "F.RDB$CHARACTER_SET_ID, "
    "MAXVALUE(COALESCE(RF.RDB$NULL_FLAG, 0), COALESCE(F.RDB$NULL_FLAG, 0)), "
    "TRIM(RF.RDB$FIELD_SOURCE), RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE, "
    "CASE WHEN F.RDB$COMPUTED_BLR IS NULL THEN 0 ELSE 1 END, F.RDB$COMPUTED_SOURCE, "
    "RF.RDB$IDENTITY_TYPE, TRIM(RF.RDB$GENERATOR_NAME), F.RDB$VALIDATION_SOURCE, "
    "TRIM(CS.RDB$CHARACTER_SET_NAME) "
    "FROM RDB$RELATION_FIELDS RF "
    "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
    "LEFT JOIN RDB$CHARACTER_SETS CS ON CS.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
    "WHERE RF.RDB$RELATION_NAME = ? ORDER BY RF.RDB$FIELD_POSITION";

// One row per dimension, sorted so that appending keeps the order of declaration: an array [1:3,
// 0:9] gives the bounds 1 and 3, then 0 and 9.
constexpr const char* DimensionsSql =
    "SELECT TRIM(RF.RDB$FIELD_NAME), D.RDB$LOWER_BOUND, D.RDB$UPPER_BOUND "
    "FROM RDB$RELATION_FIELDS RF "
    "JOIN RDB$FIELD_DIMENSIONS D ON D.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
    "WHERE RF.RDB$RELATION_NAME = ? ORDER BY RF.RDB$FIELD_POSITION, D.RDB$DIMENSION";

// The user's triggers of the table, active ones only, in firing order.
constexpr const char* TriggersSql =
    "SELECT TRIM(RDB$TRIGGER_NAME), RDB$TRIGGER_TYPE, RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS "
    "WHERE RDB$RELATION_NAME = ? AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
    "AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0 "
    "ORDER BY RDB$TRIGGER_SEQUENCE, RDB$TRIGGER_NAME";

// The last condition leaves out views, so the name of a view finds no row, just like an unknown
// name.
constexpr const char* TableSql = "SELECT RDB$RELATION_TYPE, RDB$EXTERNAL_FILE FROM RDB$RELATIONS "
                                 "WHERE RDB$RELATION_NAME = ? AND RDB$VIEW_BLR IS NULL";

// RDB$RELATION_TYPE; older databases leave it NULL for persistent tables.
TTableKind KindOf(long long relationType) {
    switch (relationType) {
    case 2:
        return TTableKind::External;
    case 4:
        return TTableKind::TemporaryConnection;
    case 5:
        return TTableKind::TemporaryRows;
    default:
        return TTableKind::Persistent;
    }
}

constexpr int IdentityAlways = 0; // RDB$IDENTITY_TYPE: 0 ALWAYS, 1 BY DEFAULT

// Whether a trigger of this RDB$TRIGGER_TYPE fires before an insert. The
// type packs "before" and up to three actions (1 insert, 2 update, 3
// delete) into (type + 1): bit 0 clear for before, two bits per action.
bool FiresBeforeInsert(long long type) {
    if (type <= 0 || type >= 8192) return false; // database and DDL triggers
    // BEFORE INSERT has type 1, packed 2 (binary 10): bit 0 is clear and the first slot holds 1,
    // so it counts. AFTER INSERT has type 2, packed 3, and fails on bit 0. BEFORE UPDATE has type
    // 3, packed 4, whose first slot holds 2 and the others 0.
    const long long packed = type + 1;
    if (packed & 1) return false;
    // An insert may stand in any slot. BEFORE UPDATE OR INSERT is packed as 12 (binary 1100): the
    // first slot gives 2, the second gives (12 >> 3) & 3 = 1.
    for (int slot = 1; slot <= 3; ++slot)
        if (((packed >> (slot * 2 - 1)) & 3) == 1) return true;
    return false;
}

// Type 261 counts only with sub type 1; the other two codes count whatever their sub type.
bool IsTextType(const TFieldDescription& field) {
    return field.FieldType == 14 || field.FieldType == 37 ||
           (field.FieldType == 261 && field.SubType == 1);
}

// "DEFAULT 'x'" as the engine keeps it, without the keyword.
std::string DefaultText(const std::string& source) {
    std::size_t start = source.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return {};
    // The length is tested first so that the comparison cannot run past the end. Clearing bit 0x20
    // makes a lower-case letter upper-case, so "default 0" matches as well and leaves "0". Text
    // without the keyword is kept whole.
    if (source.size() - start >= 7 &&
        std::equal(source.begin() + long(start), source.begin() + long(start) + 7, "DEFAULT",
                   [](char a, char b) { return (a & ~0x20) == b; }))
        start = source.find_first_not_of(" \t\r\n", start + 7);
    // Nothing but the keyword was there.
    if (start == std::string::npos) return {};
    const std::size_t end = source.find_last_not_of(" \t\r\n");
    return source.substr(start, end - start + 1);
}

std::string Trimmed(const std::optional<std::string>& text) {
    if (!text) return {};
    const std::size_t start = text->find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return {};
    return text->substr(start, text->find_last_not_of(" \t\r\n") - start + 1);
}

// Turns one row of ColumnsSql into the facts of a column. The array bounds and the trigger that
// fills it are not in that row; ReadTableFacts adds them afterwards.
TColumnFacts ColumnFromRow(const std::vector<std::optional<std::string>>& row) {
    TColumnFacts column;
    TFieldDescription& field = column.Field;
    field.Name = row[0].value_or(std::string());
    field.FieldType = std::uint16_t(SchemaInt(row[1]));
    field.SubType = std::int32_t(SchemaInt(row[2]));
    field.Scale = std::int32_t(SchemaInt(row[3]));
    field.Precision = std::int32_t(SchemaInt(row[4]));
    field.ByteLength = std::int32_t(SchemaInt(row[5]));
    // The length in characters is NULL for columns that are not text, which then take the byte
    // length. For a VARCHAR(10) in UTF8 the two differ: 10 characters, 40 bytes.
    field.CharLength = row[6] ? std::int32_t(SchemaInt(row[6])) : field.ByteLength;
    field.CharSet = std::int32_t(SchemaInt(row[7]));
    field.NotNull = SchemaInt(row[8]) != 0;
    const std::string source = row[9].value_or(std::string());
    // A column declared without a domain gets one made by the engine, named RDB$ and a number.
    // Only the start of the name is tested, and such a name is not recorded.
    if (source.rfind("RDB$", 0) != 0) column.Domain = source;
    // The column's own default takes precedence over its domain's, as it does in the engine.
    const std::optional<std::string>& defaultSource = row[10] ? row[10] : row[11];
    column.HasDefault = defaultSource.has_value();
    if (defaultSource) column.Default = DefaultText(*defaultSource);
    column.Computed = SchemaInt(row[12]) != 0;
    column.ComputedText = Trimmed(row[13]);
    // NULL means no identity column and must be tested before the conversion: SchemaInt turns NULL
    // into 0, which is the code for ALWAYS.
    if (row[14])
        column.Identity =
            SchemaInt(row[14]) == IdentityAlways ? TIdentityKind::Always : TIdentityKind::ByDefault;
    column.IdentityGenerator = row[15].value_or(std::string());
    column.DomainCheck = Trimmed(row[16]);
    if (IsTextType(field)) column.CharSetName = row[17].value_or(std::string());
    return column;
}

} // namespace

// A name that finds no row counts as persistent and raises nothing, unlike in ReadTableFacts, so
// this is no test of existence.
TTableKind ReadTableKind(TFbAttachment& attachment, const std::string& table) {
    const TRowSet relation = attachment.Query(TableSql, {table}, 1);
    return relation.Rows.empty() ? TTableKind::Persistent
                                 : KindOf(SchemaInt(relation.Rows[0][0]));
}

TTableFacts ReadTableFacts(TFbAttachment& attachment, const std::string& table) {
    const TRowSet relation = attachment.Query(TableSql, {table}, 1);
    if (relation.Rows.empty()) throw EHostError("The table " + table + " does not exist");
    TTableFacts facts;
    facts.Name = table;
    facts.Kind = KindOf(SchemaInt(relation.Rows[0][0]));
    facts.ExternalFile = Trimmed(relation.Rows[0][1]);
    for (const auto& row : attachment.Query(ColumnsSql, {table}).Rows)
        facts.Columns.push_back(ColumnFromRow(row));
    // The map points into facts.Columns, so it is built after the last column is added; a later
    // push_back could move the elements and leave the pointers dangling.
    std::map<std::string, TColumnFacts*> byName;
    for (TColumnFacts& column : facts.Columns)
        byName[column.Field.Name] = &column;
    for (const auto& row : attachment.Query(DimensionsSql, {table}).Rows)
        if (auto it = byName.find(row[0].value_or(std::string())); it != byName.end())
            it->second->Array.push_back({int(SchemaInt(row[1])), int(SchemaInt(row[2]))});
    for (const auto& row : attachment.Query(TriggersSql, {table}).Rows) {
        // A trigger stored without its source cannot be searched and is passed over.
        if (!FiresBeforeInsert(SchemaInt(row[1])) || !row[2]) continue;
        for (TGeneratorAssignment& found : FindGeneratorAssignments(*row[2])) {
            auto it = byName.find(found.Column);
            // The triggers come in firing order and the first one found for a column is kept. A
            // name that is no column of this table is ignored.
            if (it == byName.end() || it->second->FilledByTrigger) continue;
            it->second->FilledByTrigger =
                TTriggerFill{row[0].value_or(std::string()), found.Generator, found.OnlyWhenNull};
        }
    }
    // Relies on facts.Name, set above, and touches none of the columns.
    ReadConstraints(attachment, facts);
    return facts;
}

// Runs the eight queries of ReadTableFacts and ReadConstraints anew for each table, so the cost
// grows with their number. One table that cannot be read ends the whole call with its exception.
std::vector<TTableFacts> ReadAllTableFacts(TFbAttachment& attachment) {
    std::vector<TTableFacts> tables;
    for (const std::string& name : attachment.UserTables())
        tables.push_back(ReadTableFacts(attachment, name));
    return tables;
}

// The name must match exactly, case included; null when there is no such column. The pointer is
// good only while these facts live and Columns is not changed, which holds likewise for the
// pointers the methods below return.
const TColumnFacts* TTableFacts::Column(const std::string& name) const {
    for (const TColumnFacts& column : Columns)
        if (column.Field.Name == name) return &column;
    return nullptr;
}

// Null for a table without a primary key; a unique constraint is not taken in its place.
const TKeyFacts* TTableFacts::PrimaryKey() const {
    for (const TKeyFacts& key : Keys)
        if (key.Kind == TKeyKind::Primary) return &key;
    return nullptr;
}

// A key over several columns is returned for each of them, so a result does not mean that the
// column is unique by itself. An expression index has no columns and is never among the results.
std::vector<const TKeyFacts*> TTableFacts::KeysOf(const std::string& column) const {
    std::vector<const TKeyFacts*> keys;
    for (const TKeyFacts& key : Keys)
        if (std::find(key.Columns.begin(), key.Columns.end(), column) != key.Columns.end())
            keys.push_back(&key);
    return keys;
}

// A column may belong to more than one foreign key, hence a list; it is empty when there is none.
std::vector<const TForeignKeyFacts*> TTableFacts::ForeignKeysOf(const std::string& column) const {
    std::vector<const TForeignKeyFacts*> keys;
    for (const TForeignKeyFacts& key : ForeignKeys)
        if (std::find(key.Columns.begin(), key.Columns.end(), column) != key.Columns.end())
            keys.push_back(&key);
    return keys;
}

// Only computed columns are left out. Identity columns stay in, even those of kind ALWAYS, as do
// columns a trigger fills, so a caller has to look at those facts itself.
std::vector<const TColumnFacts*> TTableFacts::InsertableColumns() const {
    std::vector<const TColumnFacts*> columns;
    for (const TColumnFacts& column : Columns)
        if (!column.Computed) columns.push_back(&column);
    return columns;
}

} // namespace zv
