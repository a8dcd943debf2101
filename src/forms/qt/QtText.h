// Conversions between the toolkit's 8-bit texts (Windows-1252) and Qt's
// strings, and between the toolkit's date-time patterns and Qt's.
#pragma once

#include <QString>

#include <string>
#include <string_view>

#include "rtl/FormatSettings.h"

namespace zv {

// Windows-1252 to Unicode; the five codes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value.
QString FromAnsi(std::string_view text);
// Unicode to Windows-1252; a character the code page cannot hold becomes "?".
std::string ToAnsi(const QString& text);

// A display format for QDateTimeEdit from a date-time pattern of the
// run-time library (d, m, y, h, n, s, z, am/pm, "/" and ":" standing for the
// separators of Settings, quoted literals). Letters the pattern does not use
// are copied as literal text.
QString QtDateTimeFormat(std::string_view pattern, const TFormatSettings& settings);

} // namespace zv
