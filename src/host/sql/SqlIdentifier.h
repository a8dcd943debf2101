// How names are written in the SQL the host runs for the plug-in (dialect 3).
#pragma once

#include <string>
#include <string_view>

namespace zv {

// True for the words that Firebird 3 reserves: they cannot stand unquoted as
// a table or column name. Upper case only; the comparison is exact.
bool IsReservedWord(std::string_view word);

// A name that is a plain upper-case identifier (a letter A-Z, then letters
// A-Z, digits, '_' or '$') and no reserved word is written as it is; any
// other name is enclosed in double quotes with embedded quotes doubled. The
// bytes of the name are kept as they are, so the function serves 8-bit and
// UTF-8 text alike.
std::string FormatIdentifier(std::string_view name);

} // namespace zv
