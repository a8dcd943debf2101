// Reading dates and times of day under regional settings.
#include <cctype>
#include <ctime>

#include "rtl/Conversions.h"

namespace zv {

namespace {

enum class TDateOrder { MDY, DMY, YMD };

// The order of the parts follows the first of the letters d, m and y in the
// short date format (text in quotes skipped).
TDateOrder DateOrderOf(const std::string& format) {
    char quote = 0;
    for (char c : format) {
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
            continue;
        }
        switch (std::tolower(static_cast<unsigned char>(c))) {
        case 'd':
            return TDateOrder::DMY;
        case 'm':
            return TDateOrder::MDY;
        case 'y':
            return TDateOrder::YMD;
        default:
            break;
        }
    }
    return TDateOrder::MDY;
}

// A cursor over text the caller must keep alive. Char and Word leave the position unchanged on
// failure, so alternatives can be tried in turn; Number may stop after digits it has already read.
class TScanner {
public:
    explicit TScanner(std::string_view s) : FText(s) {}

    bool AtEnd() const { return FPos >= FText.size(); }
    std::size_t Pos() const { return FPos; }
    void SetPos(std::size_t pos) { FPos = pos; }

    void SkipBlanks() {
        while (FPos < FText.size() && FText[FPos] == ' ')
            ++FPos;
    }

    // One to four decimal digits; Digits receives their count.
    bool Number(int& value, int& digits) {
        value = 0;
        digits = 0;
        while (FPos < FText.size() && FText[FPos] >= '0' && FText[FPos] <= '9') {
            // A fifth digit fails the whole number, which also keeps value at 9999 or less and
            // free of overflow.
            if (digits == 4) return false;
            value = value * 10 + (FText[FPos++] - '0');
            ++digits;
        }
        return digits > 0;
    }

    bool Char(char c) {
        if (FPos < FText.size() && FText[FPos] == c) {
            ++FPos;
            return true;
        }
        return false;
    }

    // A word, compared without regard to the case of ASCII letters.
    bool Word(std::string_view word) {
        // An empty marker would match anywhere, and ScanDayHalf would then report a half of the
        // day that the text does not name.
        if (word.empty() || FText.size() - FPos < word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(FText[FPos + i])) !=
                std::tolower(static_cast<unsigned char>(word[i])))
                return false;
        FPos += word.size();
        return true;
    }

private:
    std::string_view FText;
    std::size_t FPos = 0;
};

int CurrentYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's struct instead of a shared one, so concurrent calls do not
    // disturb each other's result.
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

int ExpandTwoDigitYear(int year, int window) {
    const int current = CurrentYear();
    if (window <= 0) return current / 100 * 100 + year;
    // The result lies in the hundred years from earliest on. With 2024 and a window of 50,
    // earliest is 1974: 80 gives 1980, while 30 gives 1930, which is too early and becomes 2030.
    const int earliest = current - window;
    int expanded = earliest / 100 * 100 + year;
    if (expanded < earliest) expanded += 100;
    return expanded;
}

bool ScanDate(TScanner& scan, TDateTime& value, const TFormatSettings& fs) {
    scan.SkipBlanks();
    int parts[3];
    int digits[3];
    int count = 0;
    if (!scan.Number(parts[0], digits[0])) return false;
    count = 1;
    while (count < 3 && scan.Char(fs.DateSeparator)) {
        // A separator must be followed by a number, so 1/2/ is refused.
        if (!scan.Number(parts[count], digits[count])) return false;
        ++count;
    }
    // A single number is no date, which lets TryStrToDateTime go on to read it as a time.
    if (count < 2) return false;
    int year, month, day, yearDigits;
    const TDateOrder order = DateOrderOf(fs.ShortDateFormat);
    if (count == 2) {
        year = CurrentYear();
        yearDigits = 4;
        if (order == TDateOrder::DMY) {
            day = parts[0];
            month = parts[1];
        } else {
            // Year-first order puts the month first too once the year is left out.
            month = parts[0];
            day = parts[1];
        }
    } else {
        switch (order) {
        case TDateOrder::MDY:
            month = parts[0], day = parts[1], year = parts[2], yearDigits = digits[2];
            break;
        case TDateOrder::DMY:
            day = parts[0], month = parts[1], year = parts[2], yearDigits = digits[2];
            break;
        default:
            year = parts[0], month = parts[1], day = parts[2], yearDigits = digits[0];
            break;
        }
        // The digits typed count, not the value: 24 is expanded, 0024 stays the year 24.
        if (yearDigits <= 2) year = ExpandTwoDigitYear(year, fs.TwoDigitYearCenturyWindow);
    }
    scan.SkipBlanks();
    return TryEncodeDate(year, month, day, value);
}

// 0 for AM, 12 for PM, -1 for no marker.
int ScanDayHalf(TScanner& scan, const TFormatSettings& fs) {
    if (scan.Word(fs.TimeAMString) || scan.Word("AM")) return 0;
    if (scan.Word(fs.TimePMString) || scan.Word("PM")) return 12;
    return -1;
}

bool ScanTime(TScanner& scan, TDateTime& value, const TFormatSettings& fs) {
    scan.SkipBlanks();
    // The marker may come before the hour or after the time, but not both: after a leading one, a
    // second stays unread and fails the callers' AtEnd check.
    int baseHour = ScanDayHalf(scan, fs);
    if (baseHour >= 0) scan.SkipBlanks();
    int hour, min = 0, sec = 0, msec = 0, digits;
    if (!scan.Number(hour, digits)) return false;
    if (scan.Char(fs.TimeSeparator)) {
        if (!scan.Number(min, digits)) return false;
        if (scan.Char(fs.TimeSeparator)) {
            if (!scan.Number(sec, digits)) return false;
            if (scan.Char(fs.DecimalSeparator)) {
                if (!scan.Number(msec, digits) || digits > 3) return false;
                // The digits are a fraction of a second, so they are scaled to three places: 5
                // means 500 ms and 05 means 50 ms.
                for (; digits < 3; ++digits)
                    msec *= 10;
            }
        }
    }
    if (baseHour < 0) {
        scan.SkipBlanks();
        baseHour = ScanDayHalf(scan, fs);
    }
    if (baseHour >= 0) {
        if (hour == 0 || hour > 12) return false;
        // 12 AM becomes 0, 12 PM stays 12 and 5 PM becomes 17.
        hour = hour % 12 + baseHour;
    }
    scan.SkipBlanks();
    return TryEncodeTime(hour, min, sec, msec, value);
}

} // namespace

bool TryStrToDate(std::string_view s, TDateTime& value, const TFormatSettings& fs) {
    TScanner scan(s);
    TDateTime date;
    // value is written only after the whole text has been read, so a failed call leaves it as it
    // was.
    if (!ScanDate(scan, date, fs) || !scan.AtEnd()) return false;
    value = date;
    return true;
}

bool TryStrToDate(std::string_view s, TDateTime& value) {
    return TryStrToDate(s, value, FormatSettings());
}

bool TryStrToTime(std::string_view s, TDateTime& value, const TFormatSettings& fs) {
    TScanner scan(s);
    TDateTime time;
    if (!ScanTime(scan, time, fs) || !scan.AtEnd()) return false;
    value = time;
    return true;
}

bool TryStrToTime(std::string_view s, TDateTime& value) {
    return TryStrToTime(s, value, FormatSettings());
}

bool TryStrToDateTime(std::string_view s, TDateTime& value, const TFormatSettings& fs) {
    TScanner scan(s);
    TDateTime date;
    // Remains 0 when the text holds a date alone, which then means midnight.
    TDateTime time = 0;
    if (ScanDate(scan, date, fs) && (scan.AtEnd() || (ScanTime(scan, time, fs) && scan.AtEnd()))) {
        // Before day 0 the time counts away from zero: day -1 at 06:00 is -1.25, not -0.75.
        value = date < 0 ? date - time : date + time;
        return true;
    }
    // Starts again from the beginning, as the text may be a time without a date.
    return TryStrToTime(s, value, fs);
}

bool TryStrToDateTime(std::string_view s, TDateTime& value) {
    return TryStrToDateTime(s, value, FormatSettings());
}

} // namespace zv
