// The sample of a table's rows our host reports (the lines of its
// GetColumnStats; the rows come from a database, so outside input): read,
// then learned from for a table of one column of each kind (a key, CHECKs,
// a foreign key of two columns), and a few records of the rules drawn as
// a run draws them. Besides crashes and sanitizer reports: what is learned
// is rules a run takes.
#include "SuggestedRun.h"

using namespace zv;

namespace {

struct TColumn {
    const char* Name;
    fuzz::TColumnKind Kind;
    bool Nullable;
};

const TColumn Columns[] = {
    {"ID", {8, 4, "INTEGER"}, false},
    {"STATUS", {37, 10, "VARCHAR(10)"}, true},
    {"QTY", {8, 4, "INTEGER"}, false},
    {"SMALL", {7, 2, "SMALLINT"}, true},
    {"BIG", {16, 8, "BIGINT"}, true},
    {"PRICE", {16, 8, "NUMERIC(9,2)"}, true},
    {"RATE", {27, 8, "DOUBLE PRECISION"}, true},
    {"D", {12, 4, "DATE"}, true},
    {"T", {13, 4, "TIME"}, true},
    {"TS", {35, 8, "TIMESTAMP"}, true},
    {"NAME", {37, 20, "VARCHAR(20)"}, true},
    {"CODE", {14, 4, "CHAR(4)"}, true},
    {"EMAIL", {37, 40, "VARCHAR(40)"}, true},
    {"PA", {8, 4, "INTEGER"}, false},
    {"PB", {37, 2, "VARCHAR(2)"}, false},
};

TTableSchema Schema() {
    TTableSchema schema;
    schema.Table = "T";
    for (const TColumn& c : Columns) {
        TSchemaColumn column;
        column.Name = c.Name;
        column.Nullable = c.Nullable;
        if (c.Kind.Type == 14 || c.Kind.Type == 37) {
            column.CharLength = c.Kind.Length;
            column.CharSet = "WIN1252";
        }
        if (std::string_view(c.Kind.TypeName).starts_with("NUMERIC")) {
            column.Precision = 9;
            column.Scale = 2;
        }
        schema.Columns.push_back(column);
    }
    schema.Keys = {{"PK_T", true, {"ID"}}};
    schema.ForeignKeys = {{"FK_T_P", {"PA", "PB"}, "P", {"A", "B"}}};
    schema.Checks = {{"CK_T_QTY", "CHECK (QTY BETWEEN 0 AND 500)"},
                     {"CK_T_STATUS", "CHECK (STATUS IN ('A', 'B', 'C'))"}};
    return schema;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TTableSchema schema = Schema();
    const TTableSample sample = ParseTableSample(fuzz::Text(data, size));
    std::vector<std::unique_ptr<TTestField>> fields;
    std::vector<TTestField*> pointers;
    for (const TColumn& column : Columns) {
        fields.push_back(fuzz::FieldOf(column.Name, column.Kind));
        pointers.push_back(fields.back().get());
    }
    fuzz::DrawSuggested(schema, pointers, &sample, 3);
    return 0;
}
