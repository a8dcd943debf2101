// The values a text column is given by "&Suggest rules" when no constraint
// decides them: what its name says (ColumnPatterns.h, in every language of
// ColumnWords.h), else readable text sized to its length, and codes unique
// by construction in a key.
#pragma once

#include <string>
#include <vector>

#include "TableSchema.h"

namespace zv {

struct TTextSuggestion {
    bool Found = false;
    bool ByName = false;             // the column's name chose it
    std::string Dictionary;          // a built-in dictionary's name, or
    std::string Mask;                // a mask, or
    std::vector<std::string> Values; // a few values for the value list
    std::string Note;                // why, with the words of the name that chose it
};

// For Column of Schema.Table, of FieldType and SubType (text: CHAR, VARCHAR,
// BLOB SUB_TYPE TEXT; nothing is found for other types). KeyName names the
// key the column lies in ("primary key PK_X"), empty when none: a key takes
// key-code (numbered, unique by construction) wherever the name's
// suggestion has too few values or the name says nothing.
//
// The name's values follow the language most of the table's column names
// are written in where a dictionary has it (Portuguese, Spanish: names,
// cities, streets, regions; a Portuguese postcode). A name that says nothing
// gets, by the column's length: a text BLOB or 200 characters and more
// paragraph; 41 to 199 sentence; 11 to 40 title (capitalised words); 4 to
// 10 word (code in a CHAR); up to 3 code. Each takes its dictionary's draws.
// CheckLeftToRetry: a CHECK the rules do not read, or one that asks for
// the letters in one case, applies to the column; such a name then gets
// codes (code), which pass the usual CHECK (VALUE = UPPER(VALUE)) as they
// are, not lower-case words.
TTextSuggestion SuggestText(const TTableSchema& Schema, const TSchemaColumn& Column,
                            std::int32_t FieldType, std::int32_t SubType,
                            const std::string& KeyName, bool CheckLeftToRetry = false);

} // namespace zv
