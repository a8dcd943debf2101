// The faces the forms are designed with, made available to Qt.
#pragma once

#include <QFont>

#include "forms/Font.h"

namespace zv {

// Registers the TrueType faces "Tahoma" and "MS Sans Serif" with Qt's font
// database from the system's fonts directories (Debian's fonts-wine), and
// names close substitutes for a face that is not found, so a form keeps its
// metrics as far as the machine allows. Safe to call more than once; needs a
// QGuiApplication.
void RegisterFormFonts();

// The Qt font of a toolkit font: the face by name, a negative height as the
// pixel size of the characters (-11 is 11 pixels, 8 points at 96 pixels per
// inch), the styles. The colour is not part of a QFont.
QFont ToQFont(const TFont& Font);

} // namespace zv
