#include "rtl/FormatSettings.h"

#include <cctype>
#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <string_view>

namespace zv {

namespace {

// Translates a strftime pattern of the locale into the run-time library's
// pattern letters. The first separator met becomes Separator and is written
// as Placeholder ("/" for dates, ":" for times); other literal letters are
// quoted. Returns false for fields the conversions cannot read (month or day
// names and the like), so the caller keeps its neutral format.
bool TranslatePattern(std::string_view in, locale_t loc, char placeholder, char& separator,
                      std::string& out, int depth = 0) {
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c != '%') {
            if (std::isalpha(static_cast<unsigned char>(c))) {
                out += '"';
                out += c;
                out += '"';
            } else if (std::ispunct(static_cast<unsigned char>(c)) && c != '"' && c != '\'') {
                if (separator == 0) separator = c;
                out += c == separator ? placeholder : c;
            } else {
                out += c;
            }
            continue;
        }
        if (++i >= in.size()) return false;
        char f = in[i];
        // Flags and the E / O modifiers change no field.
        while ((f == 'E' || f == 'O' || f == '-' || f == '_' || f == '0' || f == '^' || f == '#') &&
               i + 1 < in.size())
            f = in[++i];
        switch (f) {
        case 'd':
            out += "dd";
            break;
        case 'e':
            out += "d";
            break;
        case 'm':
            out += "mm";
            break;
        case 'Y':
            out += "yyyy";
            break;
        case 'y':
            out += "yy";
            break;
        case 'H':
            out += "hh";
            break;
        case 'k':
            out += "h";
            break;
        case 'I':
            out += "hh";
            break;
        case 'l':
            out += "h";
            break;
        case 'M':
            out += "nn";
            break;
        case 'S':
            out += "ss";
            break;
        case 'p':
        case 'P':
            out += "ampm";
            break;
        case 'n':
        case 't':
            out += ' ';
            break;
        case '%':
            out += '%';
            break;
        case 'D':
            if (!TranslatePattern("%m/%d/%y", loc, placeholder, separator, out, depth))
                return false;
            break;
        case 'F':
            if (!TranslatePattern("%Y-%m-%d", loc, placeholder, separator, out, depth))
                return false;
            break;
        case 'T':
            if (!TranslatePattern("%H:%M:%S", loc, placeholder, separator, out, depth))
                return false;
            break;
        case 'R':
            if (!TranslatePattern("%H:%M", loc, placeholder, separator, out, depth)) return false;
            break;
        case 'r':
            if (depth > 2 || !TranslatePattern(nl_langinfo_l(T_FMT_AMPM, loc), loc, placeholder,
                                               separator, out, depth + 1))
                return false;
            break;
        default:
            return false;
        }
    }
    return true;
}

// The long time format without its seconds (and their fraction).
std::string WithoutSeconds(const std::string& longTime) {
    std::string result = longTime;
    const std::size_t pos = result.find(":ss");
    if (pos != std::string::npos) result.erase(pos, 3);
    return result;
}

bool IsNeutralLocale(const char* name) {
    return std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 ||
           std::strncmp(name, "C.", 2) == 0;
}

// Initialised on first use, which the language makes thread-safe; replaced
// only by tests.
TFormatSettings& SettingsStorage() {
    static TFormatSettings settings = TFormatSettings::FromLocale("");
    return settings;
}

} // namespace

TFormatSettings TFormatSettings::FromLocale(const char* localeName) {
    TFormatSettings fs;
    locale_t loc = newlocale(LC_ALL_MASK, localeName ? localeName : "", static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0)) return fs;
    // The C locales keep the neutral settings, whose four-digit years read
    // back unambiguously.
    const char* name = nl_langinfo_l(_NL_LOCALE_NAME(LC_TIME), loc);
    if (name && IsNeutralLocale(name)) {
        freelocale(loc);
        return fs;
    }
    const char* radix = nl_langinfo_l(RADIXCHAR, loc);
    if (radix && std::strlen(radix) == 1) fs.DecimalSeparator = radix[0];
    const char* thousands = nl_langinfo_l(THOUSEP, loc);
    fs.ThousandSeparator = thousands && std::strlen(thousands) == 1 ? thousands[0] : '\0';

    std::string date;
    char dateSeparator = 0;
    // Dates and times are read as numbers between separators, so a format
    // without one (such as one with the year, month and day written as
    // words) leaves the neutral format in place.
    if (TranslatePattern(nl_langinfo_l(D_FMT, loc), loc, '/', dateSeparator, date) &&
        dateSeparator != 0) {
        fs.ShortDateFormat = date;
        fs.DateSeparator = dateSeparator;
    }
    std::string time;
    char timeSeparator = 0;
    if (TranslatePattern(nl_langinfo_l(T_FMT, loc), loc, ':', timeSeparator, time) &&
        timeSeparator != 0) {
        fs.LongTimeFormat = time;
        fs.ShortTimeFormat = WithoutSeconds(time);
        fs.TimeSeparator = timeSeparator;
    }
    const char* am = nl_langinfo_l(AM_STR, loc);
    const char* pm = nl_langinfo_l(PM_STR, loc);
    if (am && *am && pm && *pm) {
        fs.TimeAMString = am;
        fs.TimePMString = pm;
    }
    freelocale(loc);
    return fs;
}

const TFormatSettings& FormatSettings() {
    return SettingsStorage();
}

void SetFormatSettings(const TFormatSettings& settings) {
    SettingsStorage() = settings;
}

} // namespace zv
