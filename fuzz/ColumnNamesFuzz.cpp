// The names of a table and its columns (a database is outside input: any
// quoted identifier, in the run's code page): read into words in every
// language, the rules they suggest (dictionaries, masks, values that agree
// with the row) worked out, and a few records of them drawn as a run draws
// them. The input is the table's name, then its columns' names, split at
// NUL bytes; the first byte picks the columns' types, two bits a column.
// Besides crashes and sanitizer reports: the rules suggested are rules a
// run takes.
#include "ColumnWords.h"
#include "SuggestedRun.h"

using namespace zv;

namespace {

const fuzz::TColumnKind Kinds[] = {
    {37, 30, "VARCHAR(30)"},
    {8, 4, "INTEGER"},
    {12, 4, "DATE"},
    {14, 2, "CHAR(2)"},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t types = data[0];
    std::vector<std::string> names{""};
    for (const char c : fuzz::Text(data + 1, size - 1)) {
        if (c != '\0')
            names.back() += c;
        else if (names.size() < 5)
            names.emplace_back();
    }
    TTableSchema schema;
    schema.Table = names.front();
    std::vector<std::unique_ptr<TTestField>> fields;
    std::vector<TTestField*> pointers;
    for (std::size_t i = 1; i < names.size(); ++i) {
        const fuzz::TColumnKind& kind = Kinds[(types >> (2 * (i - 1))) & 3];
        TSchemaColumn column;
        column.Name = names[i];
        if (kind.Type == 14 || kind.Type == 37) {
            column.CharLength = kind.Length;
            column.CharSet = "WIN1252";
        }
        schema.Columns.push_back(column);
        fields.push_back(fuzz::FieldOf(names[i], kind));
        pointers.push_back(fields.back().get());
        const TNameReading reading = ReadColumnName(schema.Table, names[i]);
        fuzz::Require(reading.English.size() == reading.From.size());
        for (const std::size_t from : reading.From)
            fuzz::Require(from < reading.Words.size());
    }
    TableMeaning(schema.Table);
    fuzz::DrawSuggested(schema, pointers, nullptr, 3);
    return 0;
}
