// Writing dates and times of day under regional settings.
#include <cctype>
#include <string>

#include "rtl/Conversions.h"

namespace zv {

namespace {

constexpr const char* ShortDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* LongDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
constexpr const char* ShortMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* LongMonthNames[] = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};

// tolower is undefined for negative values other than EOF, so a char with its high bit set has to
// pass through unsigned char first.
char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Only s is lowered, so word must already be in lower case. pos must not exceed s.size(), or the
// unsigned subtraction wraps.
bool StartsWithNoCase(std::string_view s, std::size_t pos, std::string_view word) {
    if (s.size() - pos < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Lower(s[pos + i]) != word[i]) return false;
    return true;
}

// Whether the format carries a twelve-hour marker outside quoted text.
bool HasDayHalfMarker(std::string_view format) {
    // Holds the quote character that opened the current literal, or 0 outside one; only the same
    // character closes it. The markers sought below must match those Format handles under 'a', or
    // the hours and the marker would disagree.
    char quote = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (StartsWithNoCase(format, i, "am/pm") || StartsWithNoCase(format, i, "a/p") ||
                   StartsWithNoCase(format, i, "ampm")) {
            return true;
        }
    }
    return false;
}

// width is a minimum: 7 with width 2 gives 07, while 2024 with width 2 is written in full.
void AppendNumber(std::string& out, int value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}

// DayOfWeek counts from 0 for Sunday, matching the order of the day name tables.
struct TParts {
    int Year, Month, Day, Hour, Min, Sec, MSec, DayOfWeek;
};

TParts Split(TDateTime value) {
    // Zeroed so that DayOfWeek remains a valid table index when the date below cannot be encoded.
    TParts p{};
    DecodeDate(value, p.Year, p.Month, p.Day);
    DecodeTime(value, p.Hour, p.Min, p.Sec, p.MSec);
    // 30 December 1899 was a Saturday.
    TDateTime date;
    if (TryEncodeDate(p.Year, p.Month, p.Day, date)) {
        const long long days = static_cast<long long>(date);
        // Day 0 gives 6, Saturday, and day 1 gives 0, Sunday. The remainder of a negative number
        // is negative or zero in C++, hence the added 7: day -8 gives -2, then 5, Friday.
        p.DayOfWeek = static_cast<int>(((days + 6) % 7 + 7) % 7);
    }
    return p;
}

void Format(std::string& out, std::string_view format, const TParts& p, const TFormatSettings& fs,
            int depth) {
    // The formats in the settings may themselves hold c, t or ddddd. The depth limit ends the
    // recursion when one of them refers back to itself, such as a ShortDateFormat containing c.
    if (depth > 2) return;
    // Decided before any output, because the marker may come after the hour. Each nested format
    // decides for itself, so a marker in LongTimeFormat does not change an h in the calling
    // format.
    const bool twelveHour = HasDayHalfMarker(format);
    // Set by h and cleared by the other fields; separators, quoted text and markers leave it
    // alone, so the m in hh:mm still means minutes.
    bool afterHour = false;
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        const char lc = Lower(c);
        std::size_t run = 1;
        while (i + run < format.size() && Lower(format[i + run]) == lc)
            ++run;
        switch (lc) {
        case '"':
        case '\'': {
            const std::size_t close = format.find(c, i + 1);
            // An unclosed quote takes the rest of the format as literal text.
            const std::size_t end = close == std::string_view::npos ? format.size() : close;
            out.append(format.substr(i + 1, end - i - 1));
            i = end == format.size() ? end : end + 1;
            continue;
        }
        // Markers advance by their own length instead of by run, since their letters differ. The
        // case of the first letter decides the case of AM/PM and A/P, but ampm takes the strings
        // of the settings unchanged.
        case 'a':
            if (StartsWithNoCase(format, i, "am/pm")) {
                const bool upper = c == 'A';
                out += p.Hour < 12 ? (upper ? "AM" : "am") : (upper ? "PM" : "pm");
                i += 5;
            } else if (StartsWithNoCase(format, i, "a/p")) {
                const bool upper = c == 'A';
                out += p.Hour < 12 ? (upper ? 'A' : 'a') : (upper ? 'P' : 'p');
                i += 3;
            } else if (StartsWithNoCase(format, i, "ampm")) {
                out += p.Hour < 12 ? fs.TimeAMString : fs.TimePMString;
                i += 4;
            } else {
                out += c;
                ++i;
            }
            continue;
        case 'c':
            Format(out, fs.ShortDateFormat, p, fs, depth + 1);
            // Exactly midnight is written as the date alone.
            if (p.Hour || p.Min || p.Sec || p.MSec) {
                out += ' ';
                Format(out, fs.LongTimeFormat, p, fs, depth + 1);
            }
            afterHour = false;
            break;
        case 'd':
            if (run <= 2)
                AppendNumber(out, p.Day, static_cast<int>(run));
            else if (run == 3)
                out += ShortDayNames[p.DayOfWeek];
            else if (run == 4)
                out += LongDayNames[p.DayOfWeek];
            else
                Format(out, fs.ShortDateFormat, p, fs, depth + 1);
            afterHour = false;
            break;
        case 'm':
            // One or two m's are minutes after an hour and the month otherwise; three or more are
            // a month name even after an hour.
            if (afterHour && run <= 2)
                AppendNumber(out, p.Min, static_cast<int>(run));
            else if (run <= 2)
                AppendNumber(out, p.Month, static_cast<int>(run));
            else if (p.Month >= 1)
                out += run == 3 ? ShortMonthNames[p.Month - 1] : LongMonthNames[p.Month - 1];
            afterHour = false;
            break;
        case 'y':
            if (run <= 2)
                AppendNumber(out, p.Year % 100, 2);
            else
                AppendNumber(out, p.Year, 4);
            afterHour = false;
            break;
        case 'h': {
            int hour = p.Hour;
            if (twelveHour) {
                // Hours 0 and 12 both become 12, and 13 becomes 1.
                hour %= 12;
                if (hour == 0) hour = 12;
            }
            AppendNumber(out, hour, run >= 2 ? 2 : 1);
            afterHour = true;
            break;
        }
        case 'n':
            AppendNumber(out, p.Min, run >= 2 ? 2 : 1);
            afterHour = false;
            break;
        case 's':
            AppendNumber(out, p.Sec, run >= 2 ? 2 : 1);
            afterHour = false;
            break;
        case 'z':
            // 7 ms comes out as 7 for z and as 007 for zz or more.
            AppendNumber(out, p.MSec, run >= 2 ? 3 : 1);
            afterHour = false;
            break;
        case 't':
            Format(out, run >= 2 ? fs.LongTimeFormat : fs.ShortTimeFormat, p, fs, depth + 1);
            afterHour = false;
            break;
        case '/':
            out.append(run, fs.DateSeparator);
            break;
        case ':':
            out.append(run, fs.TimeSeparator);
            break;
        default:
            out.append(run, c);
            break;
        }
        i += run;
    }
}

} // namespace

AnsiString FormatDateTime(std::string_view format, TDateTime value, const TFormatSettings& fs) {
    std::string out;
    // Splitting once here lets nested formats share the same parts.
    Format(out, format, Split(value), fs, 0);
    return AnsiString(out);
}

AnsiString FormatDateTime(std::string_view format, TDateTime value) {
    return FormatDateTime(format, value, FormatSettings());
}

AnsiString DateToStr(TDateTime value, const TFormatSettings& fs) {
    return FormatDateTime(fs.ShortDateFormat, value, fs);
}

AnsiString DateToStr(TDateTime value) {
    return DateToStr(value, FormatSettings());
}

AnsiString TimeToStr(TDateTime value, const TFormatSettings& fs) {
    return FormatDateTime(fs.LongTimeFormat, value, fs);
}

AnsiString TimeToStr(TDateTime value) {
    return TimeToStr(value, FormatSettings());
}

AnsiString DateTimeToStr(TDateTime value, const TFormatSettings& fs) {
    return FormatDateTime("c", value, fs);
}

AnsiString DateTimeToStr(TDateTime value) {
    return DateTimeToStr(value, FormatSettings());
}

} // namespace zv
