// The toolkit's colours and cursors as Qt's.
#pragma once

#include <QColor>

#include "forms/Types.h"

namespace zv {

// A plain colour (0x00BBGGRR) as it is; a system colour as the classic
// desktop shows it (button face, window, highlight and so on), so the forms
// look alike whatever Qt style or theme runs them.
QColor ToQColor(TColor color);

// The Qt cursor shape that shows a toolkit cursor; the SQL wait cursor is
// Qt's wait cursor.
Qt::CursorShape ToCursorShape(TCursor Cursor);

} // namespace zv
