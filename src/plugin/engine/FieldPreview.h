// The next values of one field's rules, drawn without the database from a
// copy of the random source: what the dialog's preview shows
// (PluginFPreview.cpp). Free of the toolkit.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "TestField.h"
#include "ZVIntf.h"
#include "rtl/AnsiString.h"

namespace zv {

struct TFieldPreview {
    std::vector<AnsiString> Values; // one a record, Windows-1252
    // What the preview leaves out or cannot show (Windows-1252): a rule that
    // reads the database when the run starts, a rule that cannot be used.
    std::vector<AnsiString> Notes;
};

// Count values of Field's own rules, as a run with Field as its only field
// gives them from RandomSeed = Seed: its NULL share, list source, random
// boolean, sequence, unique values and the range learned from its rows,
// with their draws. The draws come from a source of the preview's own, so
// RandomSeed is as it was. Nothing is read from the database: a sequence
// from the column's maximum is shown as for an empty column, unique values
// leave out no values the column holds, a field that takes its values from
// another table or its bounds from other fields says so in Notes. No host
// entry is called. A rule that cannot be used gives its message as the note
// and no values.
TFieldPreview PreviewField(const THostServices& Services, const THostExtensions* Extensions,
                           std::int32_t Db, const AnsiString& Table, const TTestField& Field,
                           std::uint32_t Seed, int Count);

// One value as a user reads it: NULL, a number with a point, a date as
// YYYY-MM-DD (and hh:mm:ss where it has a time), a time as hh:mm:ss, true
// or false for a random boolean, a text with its line breaks as a pilcrow.
AnsiString PreviewText(const TTestField& Field, const TParamVariant& Value, std::string_view Text);

} // namespace zv
