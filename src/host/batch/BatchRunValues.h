// Batch mode's value-list lines: the command line takes them in the forms of
// its other options (dates YYYY-MM-DD, times HH:MM[:SS], timestamps
// YYYY-MM-DD HH:MM[:SS] with a T or a blank, "." as the decimal point
// whatever the locale), the locale-free form a profile's "Values" holds.
// The dialog reads a line it cannot read as 0 without a word, so a line that
// does not read as its field's kind is refused here, before anything is sent.
#pragma once

#include "CommandLine.h"
#include "FieldDescription.h"
#include "rtl/FormatSettings.h"

#include <string>
#include <vector>

namespace zv {

// Raises EHostError naming the field and the line when one of the field's
// --value lines does not read as a value of the field's kind (integer,
// decimal, date, time, timestamp) in the locale-free form, would not read
// back as the same value in the dialog's form under Settings, or holds a
// character the plug-in's 8-bit text cannot represent. The lines go to the
// plug-in as they are (profile/ListLines.h); it puts them in its own form.
void CheckListLines(const TFieldRules& rules, const TFieldDescription& field,
                    const TFormatSettings& settings);

// Whether a TIMESTAMP field's lines need the dialog's "In&clude Time" ticked
// to be read with their time of day: a line carries one, or --with-time was
// given.
bool ListNeedsTime(const TFieldRules& rules, const TFieldDescription& field);

} // namespace zv
