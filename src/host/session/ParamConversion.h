// Conversion of the plug-in's parameter variants into the typed parameters
// of a statement (firebird/FbParams.h). The slot of a column is chosen once,
// when the statement is prepared: exact numbers and date-times in the
// column's own type, so the engine converts nothing per record (values
// beyond a SMALLINT or INTEGER column's storage are refused here as the
// engine refuses them, so the failure can name the column), approximate
// numbers in a double (a FLOAT column included); texts in the column's own
// length, refused here as the engine refuses them (trailing blanks beyond
// the length are dropped). Texts go as UTF-8, converted from the run's code
// page, but for columns of character set NONE, which take the plug-in's
// 8-bit bytes as they are: one byte a character, as the plug-in counts.
#pragma once

#include "ZVIntf.h"
#include "FbParams.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zv {

enum class TConvertStatus : std::uint8_t {
    Ok,
    NumericOverflow,  // beyond the range of the slot's kind
    StringTruncation, // text longer than the column: Expected and Actual characters
    ConversionError,  // Text does not read as a value of the slot's kind
    DateRange,        // a date-time outside the years 1 to 9999
    BadVariant,       // a variant kind the host does not take: Kind
    BadString,        // a counted string with a negative length
};

struct TConvertResult {
    TConvertStatus Status = TConvertStatus::Ok;
    std::size_t Expected = 0;
    std::size_t Actual = 0;
    std::string_view Text;
    std::uint16_t Kind = 0;
};

// Puts value into parameter i of params; a NULL variant (pkNull) makes the
// parameter NULL, whatever its column. Allocates nothing, except that a
// blob's buffer grows when a longer value than ever before arrives. On
// failure the parameter keeps unspecified contents.
TConvertResult ConvertParam(const TParamVariant& value, TFbParams& params, std::size_t i);

// Raises the error of a failed conversion of the value for the parameter at
// position: the engine's own message for values the column cannot hold
// (EDatabaseError), EHostError for a value the host does not take.
[[noreturn]] void RaiseConversion(const TConvertResult& result, std::size_t position);

// The value as a message shows it (UTF-8): numbers with a '.', date-times
// as YYYY-MM-DD HH:MM:SS, strings quoted and cut after MaxShownChars
// characters. For messages about a failure: it allocates.
inline constexpr std::size_t MaxShownChars = 40;
std::string ParamValueText(const TParamVariant& value);

// The characters of a counted 8-bit string of the plug-in: its length is the
// 32-bit value in the 4 bytes before the first character; a null address is
// the empty string. False for a negative length.
bool CountedString(const char* text, std::string_view& result);

} // namespace zv
