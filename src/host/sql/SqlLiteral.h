// The values of a statement's parameters written as SQL literals, for a
// script that states a run's records instead of inserting them. A literal is
// read from the statement's message after the host's conversion put the value
// there (ParamConversion.h), so the script carries exactly the value an
// insert would have handed to the engine, and the engine stores the same.
#pragma once

#include "FbParams.h"

#include <cstddef>
#include <optional>
#include <string>

namespace zv {

// Appends the literal of parameter i of params to out, in dialect 3:
// - a null value: NULL;
// - an exact number with the column's scale: 12, -0.05, 123.40;
// - a double in exponent form (which dialect 3 reads as a double, where
//   1.5 would be an exact number) with the fewest digits that read back as
//   the same double: 1.5e+00;
// - DATE 'YYYY-MM-DD', TIME 'HH:MM:SS.ffff' or TIMESTAMP 'YYYY-MM-DD
//   HH:MM:SS.ffff', by the column's type, to the ten-thousandth of a second;
// - a text in single quotes, quotes doubled, preceded by _UTF8 when it holds
//   characters beyond ASCII (so its bytes mean UTF-8 whatever character set
//   the connection that runs the script has); a text holding a control
//   character (a NUL, CR, LF, TAB, ...) as _UTF8 X'hexadecimal', which a
//   replay by isql-fb reads byte for byte; octets and binary blobs as
//   X'hexadecimal'; the run's 8-bit text of a column of character set NONE
//   so that the column receives its bytes as they are: ASCII as it is,
//   other characters as CAST(_UTF8 '...' AS VARCHAR(n) CHARACTER SET
//   WIN1252) in the run's code page, bytes the code page leaves undefined
//   or control characters as X'hexadecimal'; a value longer than one
//   literal holds as a concatenation whose first part is cast to a blob;
// - TRUE or FALSE.
// Raises EHostError for a double that no literal states (an infinity, a
// value that is no number, or one too small for the engine to read).
void AppendLiteral(std::string& out, const TFbParams& params, std::size_t i);

// The value of parameter i of params as a query of the column would show it
// as text: none for NULL; an exact number with the column's scale (123.40);
// a double with the fewest digits that read back as it (1.5); YYYY-MM-DD,
// HH:MM:SS.ffff or both by the column's type; a text's or blob's bytes as
// they are (UTF-8, or octets), 8-bit text of character set NONE decoded
// from the run's code page; TRUE or FALSE.
std::optional<std::string> ParamText(const TFbParams& params, std::size_t i);

// Characters (or octets) of one literal at most: the engine reads a literal
// of up to 65535 bytes, 16383 characters of UTF-8. A longer value is split.
inline constexpr std::size_t MaxLiteralChars = 16000;

} // namespace zv
