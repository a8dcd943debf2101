// Reading tables' columns from the system tables, one table or every user
// table in one pass; their constraints are read in SchemaConstraints.cpp.
#include "SchemaFacts.h"

#include "HostError.h"
#include "SchemaQueries.h"
#include "SchemaTriggerSource.h"
#include "FbAttachment.h"

#include <algorithm>
#include <map>

namespace zv {
namespace {

// Each query names the relation first; a pass adds its condition on it
// (TSchemaPass::Where) and orders by it before the order shown.
constexpr const char* ColumnsSelect =
    "SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
    "F.RDB$FIELD_SUB_TYPE, "
    "F.RDB$FIELD_SCALE, F.RDB$FIELD_PRECISION, F.RDB$FIELD_LENGTH, F.RDB$CHARACTER_LENGTH, "
    "F.RDB$CHARACTER_SET_ID, "
    "MAXVALUE(COALESCE(RF.RDB$NULL_FLAG, 0), COALESCE(F.RDB$NULL_FLAG, 0)), "
    "TRIM(RF.RDB$FIELD_SOURCE), RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE, "
    "CASE WHEN F.RDB$COMPUTED_BLR IS NULL THEN 0 ELSE 1 END, F.RDB$COMPUTED_SOURCE, "
    "RF.RDB$IDENTITY_TYPE, TRIM(RF.RDB$GENERATOR_NAME), F.RDB$VALIDATION_SOURCE, "
    "TRIM(CS.RDB$CHARACTER_SET_NAME), CO.RDB$COLLATION_ATTRIBUTES "
    "FROM RDB$RELATION_FIELDS RF "
    "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
    "LEFT JOIN RDB$CHARACTER_SETS CS ON CS.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
    "LEFT JOIN RDB$COLLATIONS CO ON CO.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
    "AND CO.RDB$COLLATION_ID = COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID, 0)";
// Columns keeps this order, and so does the list InsertableColumns builds from it.
constexpr const char* ColumnsOrder = "RF.RDB$FIELD_POSITION";

// Has no WHERE of its own, so PassSql opens one. A column without dimensions returns no row, which
// is why a row here is enough to mark the column as an array.
constexpr const char* DimensionsSelect =
    "SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), D.RDB$LOWER_BOUND, "
    "D.RDB$UPPER_BOUND "
    "FROM RDB$RELATION_FIELDS RF "
    "JOIN RDB$FIELD_DIMENSIONS D ON D.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE";
// ArrayBounds is filled row by row, so the dimension must come last for the bounds to stand in
// declared order.
constexpr const char* DimensionsOrder = "RF.RDB$FIELD_POSITION, D.RDB$DIMENSION";

// The user's triggers of the table, active ones only, in firing order.
constexpr const char* TriggersSelect =
    "SELECT TRIM(T.RDB$RELATION_NAME), TRIM(T.RDB$TRIGGER_NAME), T.RDB$TRIGGER_TYPE, "
    "T.RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS T "
    "WHERE COALESCE(T.RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(T.RDB$TRIGGER_INACTIVE, 0) = 0";
// The order decides the result: when two triggers fill the same column, ReadSchemaPass keeps the
// one that comes first here.
constexpr const char* TriggersOrder = "T.RDB$TRIGGER_SEQUENCE, T.RDB$TRIGGER_NAME";

// One named relation that is no view; in a pass over all of them, the
// user's tables by name.
constexpr const char* TablesSelect =
    "SELECT TRIM(R.RDB$RELATION_NAME), R.RDB$RELATION_TYPE, R.RDB$EXTERNAL_FILE "
    "FROM RDB$RELATIONS R WHERE R.RDB$VIEW_BLR IS NULL";

// Joins the pass's condition to a select with or without a WHERE: ColumnsSelect has none and gets
// WHERE, TriggersSelect has one and gets AND. The search sees the whole text, so a WHERE inside a
// subquery would count as well; a select written that way needs an outer WHERE too.
std::string PassSql(const TSchemaPass& pass, const char* select, const char* relation,
                    const char* order) {
    const std::string text(select);
    const char* joint = text.find(" WHERE ") == std::string::npos ? " WHERE " : " AND ";
    return text + joint + pass.Where(relation) + " ORDER BY " + relation + ", " + order;
}

// RDB$RELATION_TYPE; older databases leave it NULL for persistent tables.
TTableKind KindOf(long long relationType) {
    // NULL reaches this as 0 through SchemaInt and, like any number not listed, counts as
    // persistent.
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
    // A NULL type arrives as 0 and is refused here as well.
    if (type <= 0 || type >= 8192) return false; // database and DDL triggers
    const long long packed = type + 1;
    if (packed & 1) return false;
    // The insert action may stand in any of the three slots. Type 1 packs to 2, and 2 >> 1 is 1, a
    // match in slot 1. Type 11 packs to 12: slot 1 holds 2 (update), slot 2 holds 12 >> 3 = 1, so
    // it fires before an insert too. Type 3 packs to 4 and holds just an update.
    for (int slot = 1; slot <= 3; ++slot)
        if (((packed >> (slot * 2 - 1)) & 3) == 1) return true;
    return false;
}

// 14 is CHAR, 37 is VARCHAR, and 261 is BLOB, which counts as text with subtype 1.
bool IsTextType(const TFieldType& type) {
    return type.FieldType == 14 || type.FieldType == 37 ||
           (type.FieldType == 261 && type.SubType == 1);
}

// "DEFAULT 'x'" as the engine keeps it, without the keyword.
std::string DefaultText(const std::string& source) {
    // Turns " default 'x' " into "'x'". The keyword matches in either case because clearing bit
    // 0x20 makes a lower-case ASCII letter upper-case. A source without the keyword comes back
    // merely trimmed, and one with nothing behind the keyword comes back empty.
    std::size_t start = source.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return {};
    if (source.size() - start >= 7 &&
        std::equal(source.begin() + long(start), source.begin() + long(start) + 7, "DEFAULT",
                   [](char a, char b) { return (a & ~0x20) == b; }))
        start = source.find_first_not_of(" \t\r\n", start + 7);
    if (start == std::string::npos) return {};
    const std::size_t end = source.find_last_not_of(" \t\r\n");
    return source.substr(start, end - start + 1);
}

// NULL and blank text both give an empty result, so the difference is lost to the caller.
std::string Trimmed(const std::optional<std::string>& text) {
    if (!text) return {};
    const std::size_t start = text->find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return {};
    return text->substr(start, text->find_last_not_of(" \t\r\n") - start + 1);
}

// The column a row of ColumnsSelect describes: the model's part and the
// host's, each fact filled here once.
TColumnFacts ColumnFromRow(const std::vector<std::optional<std::string>>& row) {
    // The indexes follow the select list of ColumnsSelect, from 0 for the relation to 19 for the
    // collation's attributes. A field added in the middle of that list shifts every index behind
    // it.
    TColumnFacts column;
    TFieldType& type = column.Type;
    column.Name = row[1].value_or(std::string());
    type.FieldType = std::uint16_t(SchemaInt(row[2]));
    type.SubType = std::int32_t(SchemaInt(row[3]));
    type.Scale = std::int32_t(SchemaInt(row[4]));
    type.Precision = std::int32_t(SchemaInt(row[5]));
    type.ByteLength = std::int32_t(SchemaInt(row[6]));
    // Without a character length the byte length stands in, so type.CharLength has a value for
    // other types too; column.CharLength below is limited to CHAR and VARCHAR.
    type.CharLength = row[7] ? std::int32_t(SchemaInt(row[7])) : type.ByteLength;
    type.CharSet = std::int32_t(SchemaInt(row[8]));
    // The query takes the larger of the column's and the domain's flag, so NOT NULL on either one
    // is enough.
    column.Nullable = SchemaInt(row[9]) == 0;
    // Digits and decimals of exact numbers with decimals only, characters
    // of CHAR and VARCHAR only.
    const bool decimal = type.Scale < 0 || type.Precision > 0;
    // The engine stores decimals as a negative scale: NUMERIC(9,2) has precision 9 and scale -2
    // and gives 9 and 2 here. A plain INTEGER with 0 and 0 stays at 0 for both.
    column.Precision = decimal ? type.Precision : 0;
    column.Scale = decimal ? -type.Scale : 0;
    column.CharLength = type.FieldType == 14 || type.FieldType == 37 ? type.CharLength : 0;
    const std::string source = row[10].value_or(std::string());
    // A column declared without a domain has one the engine named itself, starting with RDB$;
    // Domain then stays empty.
    if (source.rfind("RDB$", 0) != 0) column.Domain = source;
    // The column's own default overrides the domain's. HasDefault follows from the source being
    // there, not from its text.
    const std::optional<std::string>& defaultSource = row[11] ? row[11] : row[12];
    column.HasDefault = defaultSource.has_value();
    if (defaultSource) column.Default = DefaultText(*defaultSource);
    column.Computed = SchemaInt(row[13]) != 0;
    column.ComputedText = Trimmed(row[14]);
    // NULL has to be ruled out first: SchemaInt would read it as 0, which means ALWAYS, and make
    // every ordinary column an identity.
    if (row[15])
        column.IdentityKind =
            SchemaInt(row[15]) == IdentityAlways ? TIdentityKind::Always : TIdentityKind::ByDefault;
    column.Identity = column.IdentityKind != TIdentityKind::None;
    column.IdentityGenerator = row[16].value_or(std::string());
    column.DomainCheck = Trimmed(row[17]);
    if (IsTextType(type)) {
        column.CharSet = row[18].value_or(std::string());
        // The collation's attributes: 2 case insensitive, 4 accent insensitive.
        const std::int64_t attributes = row[19] ? SchemaInt(row[19]) : 0;
        // The attributes are bits: 6 sets both flags, 2 the case flag alone.
        column.CaseInsensitive = (attributes & 2) != 0;
        column.AccentInsensitive = (attributes & 4) != 0;
    }
    return column;
}

// Accepts null facts so that the result of TSchemaPass::Find can be passed straight in. The
// pointer holds as long as no column is added to the table.
TColumnFacts* ColumnOf(TTableFacts* facts, const std::optional<std::string>& name) {
    if (!facts || !name) return nullptr;
    for (TColumnFacts& column : facts->Columns)
        if (column.Name == *name) return &column;
    return nullptr;
}

} // namespace

// The single "?" of the one-table form is answered by Params, and the form for all tables has
// none; the two methods must change together.
std::string TSchemaPass::Where(const char* relationColumn) const {
    if (FTable) return std::string(relationColumn) + " = ?";
    return std::string(relationColumn) +
           " IN (SELECT RDB$RELATION_NAME FROM RDB$RELATIONS "
           "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL)";
}

std::vector<std::string> TSchemaPass::Params() const {
    if (FTable) return {*FTable};
    return {};
}

// Stores pointers to the vector's elements, so the vector must be complete by now and must not
// grow or be reallocated while Find is in use.
void TSchemaPass::SetTables(std::vector<TTableFacts>& tables) {
    FByName.clear();
    FOnly = FTable && !tables.empty() ? &tables.front() : nullptr;
    for (TTableFacts& facts : tables)
        FByName[facts.Table] = &facts;
}

TTableFacts* TSchemaPass::Find(const std::optional<std::string>& relation) const {
    // One table's queries name only it (its name as given, untrimmed).
    if (FTable) return FOnly;
    // A relation that is not among the pass's tables gives null, and the callers skip its row.
    if (!relation) return nullptr;
    const auto found = FByName.find(*relation);
    return found == FByName.end() ? nullptr : found->second;
}

// A view or a missing name finds no row and counts as Persistent; unlike ReadTableFacts, this
// raises no error for it.
TTableKind ReadTableKind(TFbAttachment& attachment, const std::string& table) {
    const TRowSet relation =
        attachment.Query(std::string(TablesSelect) + " AND R.RDB$RELATION_NAME = ?", {table}, 1);
    return relation.Rows.empty() ? TTableKind::Persistent : KindOf(SchemaInt(relation.Rows[0][1]));
}

namespace {

// The facts of one table, or of every user table: the same queries either way.
std::vector<TTableFacts> ReadSchemaPass(TFbAttachment& attachment, const std::string* table) {
    // The order of the steps matters: the tables come first, then SetTables makes them findable,
    // then the columns, since dimensions and triggers look up columns that must already be there.
    TSchemaPass pass(table);
    std::vector<TTableFacts> tables;
    std::string sql = std::string(TablesSelect) + " AND " + pass.Where("R.RDB$RELATION_NAME");
    // A table asked for by name is not tested for the system flag, so a system table can be read
    // that way; the pass over all leaves them out.
    if (!table) sql += " AND COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY R.RDB$RELATION_NAME";
    for (const auto& row : attachment.Query(sql, pass.Params()).Rows) {
        TTableFacts& facts = tables.emplace_back();
        // The name the caller gave is kept as it is, so the facts carry the same spelling that was
        // asked for.
        facts.Table = table ? *table : row[0].value_or(std::string());
        facts.Kind = KindOf(SchemaInt(row[1]));
        facts.ExternalFile = Trimmed(row[2]);
    }
    // Applies to a named table alone; a database without user tables simply gives an empty list.
    if (table && tables.empty()) throw EHostError("The table " + *table + " does not exist");
    // Must wait until the loop above is done, because emplace_back can move the elements and would
    // leave the pass with dangling pointers.
    pass.SetTables(tables);
    const std::vector<std::string> params = pass.Params();
    for (const auto& row :
         attachment
             .Query(PassSql(pass, ColumnsSelect, "RF.RDB$RELATION_NAME", ColumnsOrder), params)
             .Rows)
        if (TTableFacts* facts = pass.Find(row[0])) facts->Columns.push_back(ColumnFromRow(row));
    for (const auto& row :
         attachment
             .Query(PassSql(pass, DimensionsSelect, "RF.RDB$RELATION_NAME", DimensionsOrder),
                    params)
             .Rows)
        if (TColumnFacts* column = ColumnOf(pass.Find(row[0]), row[1])) {
            column->Array = true;
            // One row per dimension: an array declared [1:3, 0:4] ends up with the bounds {1, 3}
            // and {0, 4}.
            column->ArrayBounds.push_back({int(SchemaInt(row[2])), int(SchemaInt(row[3]))});
        }
    for (const auto& row :
         attachment
             .Query(PassSql(pass, TriggersSelect, "T.RDB$RELATION_NAME", TriggersOrder), params)
             .Rows) {
        TTableFacts* facts = pass.Find(row[0]);
        // A trigger whose source is NULL offers nothing to search and is passed over.
        if (!facts || !FiresBeforeInsert(SchemaInt(row[2])) || !row[3]) continue;
        for (TGeneratorAssignment& found : FindGeneratorAssignments(*row[3])) {
            TColumnFacts* column = ColumnOf(facts, found.Column);
            // The first trigger in firing order that assigns a column keeps it; later assignments
            // do not replace TriggerFill. A name that matches no column of the table is ignored.
            if (!column || column->FilledByTrigger) continue;
            column->FilledByTrigger = true;
            column->TriggerFill =
                TTriggerFill{row[1].value_or(std::string()), found.Generator, found.OnlyWhenNull};
        }
    }
    ReadConstraints(attachment, pass);
    return tables;
}

} // namespace

TTableFacts ReadTableFacts(TFbAttachment& attachment, const std::string& table) {
    // front() is valid because ReadSchemaPass throws when the named table gives no row. The facts
    // are moved out before the temporary vector goes away.
    return std::move(ReadSchemaPass(attachment, &table).front());
}

std::vector<TTableFacts> ReadAllTableFacts(TFbAttachment& attachment) {
    return ReadSchemaPass(attachment, nullptr);
}

// Compares names exactly, case included, and returns null for an unknown one. The pointer lives no
// longer than these facts and their column list.
const TColumnFacts* TTableFacts::Column(const std::string& name) const {
    for (const TColumnFacts& column : Columns)
        if (column.Name == name) return &column;
    return nullptr;
}

// Null when the table has no primary key.
const TKeyFacts* TTableFacts::PrimaryKey() const {
    for (const TKeyFacts& key : Keys)
        if (key.Primary) return &key;
    return nullptr;
}

// Also returns composite keys in which the column is just one part, so a hit does not mean that
// the column is unique by itself. An expression index has no columns and is not found here.
std::vector<const TKeyFacts*> TTableFacts::KeysOf(const std::string& column) const {
    std::vector<const TKeyFacts*> keys;
    for (const TKeyFacts& key : Keys)
        if (std::find(key.Columns.begin(), key.Columns.end(), column) != key.Columns.end())
            keys.push_back(&key);
    return keys;
}

std::vector<const TForeignKeyFacts*> TTableFacts::ForeignKeysOf(const std::string& column) const {
    std::vector<const TForeignKeyFacts*> keys;
    for (const TForeignKeyFacts& key : ForeignKeys)
        if (std::find(key.Columns.begin(), key.Columns.end(), column) != key.Columns.end())
            keys.push_back(&key);
    return keys;
}

// Leaves out computed columns alone; identity columns and those filled by a trigger or a default
// stay in the list.
std::vector<const TColumnFacts*> TTableFacts::InsertableColumns() const {
    std::vector<const TColumnFacts*> columns;
    for (const TColumnFacts& column : Columns)
        if (!column.Computed) columns.push_back(&column);
    return columns;
}

} // namespace zv
