#include "QtFonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

#include "QtText.h"

namespace zv {

namespace {

// Where distributions install the free faces with these family names.
const char* const FontDirectories[] = {
    "/usr/share/wine/fonts",
    "/usr/lib/wine/fonts",
    "/usr/share/fonts/truetype/wine",
};

struct TFace {
    const char* Family;
    const char* Files[2];
    const char* Substitutes[5];
};

const TFace Faces[] = {
    {"Tahoma",
     {"tahoma.ttf", "tahomabd.ttf"},
     {"Verdana", "DejaVu Sans", "Liberation Sans", "Nimbus Sans", "Sans Serif"}},
    {"MS Sans Serif",
     {"ms_sans_serif.ttf", nullptr},
     {"Tahoma", "Arial", "Liberation Sans", "Nimbus Sans", "DejaVu Sans"}},
};

bool Registered = false;

// A face drawn from fixed bitmaps (fonts-wine's "MS Sans Serif" has 13, 16
// and 20 pixel strikes) cannot follow a scale factor: Qt spaces the letters
// for the scaled size but draws them from a smaller strike, which spreads a
// word out letter by letter ("S t a t u s"). On scaled screens such a face
// gives way to its first smoothly scalable substitute.
QString DrawableFamily(const QString& Family) {
    if (qApp->devicePixelRatio() == 1.0 || QFontDatabase::isSmoothlyScalable(Family)) return Family;
    for (const QString& Substitute : QFont::substitutes(Family))
        if (QFontDatabase::isSmoothlyScalable(Substitute)) return Substitute;
    return Family;
}

} // namespace

void RegisterFormFonts() {
    if (Registered) return;
    Registered = true;
    for (const TFace& face : Faces) {
        bool found = QFontDatabase::families().contains(QLatin1String(face.Family));
        for (const char* file : face.Files) {
            if (!file || found) continue;
            for (const char* dir : FontDirectories) {
                const QString path = QLatin1String(dir) + u'/' + QLatin1String(file);
                if (QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0) break;
            }
        }
        QStringList substitutes;
        for (const char* name : face.Substitutes)
            substitutes << QLatin1String(name);
        QFont::insertSubstitutions(QLatin1String(face.Family), substitutes);
    }
}

QFont ToQFont(const TFont& Font) {
    QFont Result(DrawableFamily(FromAnsi(Font.Name)));
    // A positive height counts the internal leading too; the characters take
    // about four fifths of it.
    const int Pixels = Font.Height < 0 ? -Font.Height : (Font.Height * 4 + 2) / 5;
    Result.setPixelSize(Pixels > 0 ? Pixels : 11);
    Result.setBold(Font.Style & fsBold);
    Result.setItalic(Font.Style & fsItalic);
    Result.setUnderline(Font.Style & fsUnderline);
    Result.setStrikeOut(Font.Style & fsStrikeOut);
    return Result;
}

} // namespace zv
