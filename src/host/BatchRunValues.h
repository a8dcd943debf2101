// Batch mode's value-list lines: the command line takes them in the forms of
// its other options (dates YYYY-MM-DD, times HH:MM[:SS], timestamps
// YYYY-MM-DD HH:MM[:SS] with a T or a blank, "." as the decimal point
// whatever the locale) and
// types them into the dialog's list in the form the dialog reads under the
// regional settings. The dialog reads a line it cannot read as 0 without a
// word, so a line that does not read as its field's kind is refused here,
// before anything is sent.
#pragma once

#include "CommandLine.h"
#include "FieldDescription.h"
#include "rtl/FormatSettings.h"

#include <string>
#include <vector>

namespace zv {

// The field's --value lines in the dialog's form (UTF-8, as given), with
// the weight of a --weighted line kept as it is. Raises EHostError naming
// the field and the line when a line does not read as a value of the field's
// kind (integer, decimal, date, time, timestamp) or holds a character that
// Windows-1252 cannot represent.
std::vector<std::string> DialogListLines(const TFieldRules& rules, const TFieldDescription& field,
                                         const TFormatSettings& settings);

// Whether a TIMESTAMP field's lines need the dialog's "In&clude Time" ticked
// to be read with their time of day: a line carries one, or --with-time was
// given.
bool ListNeedsTime(const TFieldRules& rules, const TFieldDescription& field);

} // namespace zv
