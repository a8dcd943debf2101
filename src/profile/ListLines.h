// The lines of a value list in two forms: the dialog's, which it reads
// under the regional settings (dates in the short date format, the regional
// decimal separator), and the locale-free form of batch options and
// profiles ("Values"): dates YYYY-MM-DD, timestamps YYYY-MM-DDTHH:MM:SS (a
// blank may stand for the T), times HH:MM:SS, "." as the decimal point.
// Text and integer lines are the same in both. A --weighted line's weight
// (";3" after the value) is kept as it is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rtl/FormatSettings.h"

namespace zv {

enum class TListLineKind { Text, Integer, Decimal, Date, Time, Timestamp };

// How a field of the type code reads its list lines.
TListLineKind ListLineKind(std::int32_t fieldType, std::int32_t subType) noexcept;

// The length of a weighted line's value: the text before its last ';' when
// a weight (1 to 9 digits, blanks around) follows it, as the dialog splits
// the line; the whole line otherwise.
std::size_t ListValueLength(std::string_view line);

// A locale-free line in the dialog's form; nothing when it does not read as
// the kind (or would not read back as the same value under Settings).
// WithTime: a TIMESTAMP list read with its time of day; FieldType for the
// range of an integer.
std::optional<std::string> DialogListLine(std::string_view line, TListLineKind kind, bool withTime,
                                          bool weighted, std::int32_t fieldType,
                                          const TFormatSettings& settings);
// A line in the dialog's form in the locale-free form; nothing when the
// dialog would not read it (it reads such a line as 0).
std::optional<std::string> NeutralListLine(std::string_view line, TListLineKind kind, bool withTime,
                                           bool weighted, const TFormatSettings& settings);

} // namespace zv
