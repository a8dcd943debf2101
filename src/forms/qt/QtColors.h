// The toolkit's colours as Qt colours.
#pragma once

#include <QColor>

#include "forms/Types.h"

namespace zv {

// A plain colour (0x00BBGGRR) as it is; a system colour as the classic
// desktop shows it (button face, window, highlight and so on), so the forms
// look alike whatever Qt style or theme runs them.
QColor ToQColor(TColor color);

} // namespace zv
