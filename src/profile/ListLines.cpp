#include "ListLines.h"

#include "Profile.h"
#include "intf/FieldTypeTable.h"
#include "rtl/Conversions.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace zv {
namespace {

// The length of a --weighted line's value: the text before its last ';'
// when a weight (1 to 9 digits, blanks around) follows it, as the dialog
// splits the line; the whole line otherwise.
std::size_t ListValueLengthOf(std::string_view line) {
    const std::size_t semicolon = line.rfind(';');
    if (semicolon == std::string::npos) return line.size();
    std::size_t from = semicolon + 1, to = line.size();
    while (from < to && (line[from] == ' ' || line[from] == '\t'))
        ++from;
    while (to > from && (line[to - 1] == ' ' || line[to - 1] == '\t'))
        --to;
    if (to == from || to - from > 9) return line.size();
    for (std::size_t i = from; i < to; ++i)
        if (line[i] < '0' || line[i] > '9') return line.size();
    return semicolon;
}

// The command line's forms (as the other options take them): a date
// "YYYY-MM-DD"; a timestamp that date or the date and a time of day,
// "YYYY-MM-DD HH:MM[:SS[.mmm]]" (a T may stand for the blank); a time
// "HH:MM[:SS[.mmm]]". The date and the time of day apart.
bool ReadIsoDate(const std::string& text, TDateTime& value) {
    return text.size() == 10 && ParseDateValue(text, value);
}

bool ReadIsoTimestamp(const std::string& text, TDateTime& date, TDateTime& time, bool& hasTime) {
    TDateTime whole = 0;
    hasTime = text.size() > 10;
    time = 0;
    return ParseDateValue(text, whole) && ParseDateValue(text.substr(0, 10), date) &&
           (!hasTime || ParseTimeValue(text.substr(11), time));
}

bool ReadIsoTime(const std::string& text, TDateTime& value) {
    return ParseTimeValue(text, value);
}

// The date in the order of the regional short date format, with the
// regional separator and all four digits of the year.
std::string DateText(TDateTime value, const TFormatSettings& settings) {
    int year, month, day;
    DecodeDate(value, year, month, day);
    std::string order;
    for (char c : settings.ShortDateFormat) {
        const char letter = char(std::tolower(static_cast<unsigned char>(c)));
        if ((letter == 'd' || letter == 'm' || letter == 'y') &&
            order.find(letter) == std::string::npos)
            order += letter;
    }
    if (order.size() != 3) order = "mdy";
    std::string text;
    for (char part : order) {
        char digits[8];
        if (part == 'y')
            std::snprintf(digits, sizeof digits, "%04d", year);
        else
            std::snprintf(digits, sizeof digits, "%02d", part == 'm' ? month : day);
        if (!text.empty()) text += settings.DateSeparator;
        text += digits;
    }
    return text;
}

std::string TimeText(TDateTime value, const TFormatSettings& settings) {
    int hour, minute, second, millisecond;
    DecodeTime(value, hour, minute, second, millisecond);
    char text[24];
    std::snprintf(text, sizeof text, "%02d%c%02d%c%02d", hour, settings.TimeSeparator, minute,
                  settings.TimeSeparator, second);
    if (millisecond == 0) return text;
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, "%c%03d", settings.DecimalSeparator, millisecond);
    return text + std::string(fraction);
}

bool SameDateTime(TDateTime a, TDateTime b) {
    int ya, ma, da, yb, mb, db, ha, na, sa, za, hb, nb, sb, zb;
    DecodeDate(a, ya, ma, da);
    DecodeDate(b, yb, mb, db);
    DecodeTime(a, ha, na, sa, za);
    DecodeTime(b, hb, nb, sb, zb);
    return ya == yb && ma == mb && da == db && ha == hb && na == nb && sa == sb && za == zb;
}

// The value of one line in the dialog's form, or nothing when it does not
// read as the kind (or, in the dialog's form, would not read back as the
// same value under the regional settings).
std::optional<std::string> DialogValue(const std::string& value, TListLineKind kind, bool withTime,
                                       std::int32_t fieldType, const TFormatSettings& settings) {
    switch (kind) {
    case TListLineKind::Text:
        return value;
    case TListLineKind::Integer: {
        std::int64_t number = 0;
        const char* end = value.data() + value.size();
        const auto [at, error] = std::from_chars(value.data(), end, number);
        const std::int64_t limit = fieldType == ftSmallInt ? 32767 : 2147483647;
        if (error != std::errc() || at != end || number < -limit - 1 || number > limit)
            return std::nullopt;
        return std::to_string(number);
    }
    case TListLineKind::Decimal: {
        // The dialog takes the value as a currency (four decimals in 64
        // bits); beyond that range it would read 0.
        double number = 0, back = 0;
        if (value.find_first_of("0123456789") == std::string::npos ||
            !TryStrToFloat(value, number, TFormatSettings::Invariant()) ||
            !(std::fabs(number) * 10000 < 9.2e18))
            return std::nullopt;
        std::string text = value;
        for (char& c : text)
            if (c == '.') c = settings.DecimalSeparator;
        if (!TryStrToFloat(text, back, settings) || back != number) return std::nullopt;
        return text;
    }
    case TListLineKind::Date:
    case TListLineKind::Timestamp: {
        TDateTime date = 0, time = 0, back = 0;
        bool hasTime = false;
        if (kind == TListLineKind::Date ? !ReadIsoDate(value, date)
                                        : !ReadIsoTimestamp(value, date, time, hasTime))
            return std::nullopt;
        std::string text = DateText(date, settings);
        // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict).
        if (hasTime) text.append(" ").append(TimeText(time, settings));
        const bool read =
            withTime ? TryStrToDateTime(text, back, settings) : TryStrToDate(text, back, settings);
        if (!read || !SameDateTime(back, date < 0 ? date - time : date + time)) return std::nullopt;
        return text;
    }
    case TListLineKind::Time: {
        TDateTime time = 0, back = 0;
        if (!ReadIsoTime(value, time)) return std::nullopt;
        const std::string text = TimeText(time, settings);
        if (!TryStrToTime(text, back, settings) || !SameDateTime(back, time)) return std::nullopt;
        return text;
    }
    }
    return std::nullopt;
}

// The dialog's reading of a line, in the locale-free form.
std::optional<std::string> NeutralValue(const std::string& value, TListLineKind kind, bool withTime,
                                        const TFormatSettings& settings) {
    switch (kind) {
    case TListLineKind::Text:
        return value;
    case TListLineKind::Integer: {
        // A plain whole number reads the same anywhere; anything else the
        // dialog's own reading decides, in its own form.
        std::int64_t number = 0;
        const char* end = value.data() + value.size();
        const auto [at, error] = std::from_chars(value.data(), end, number);
        if (error != std::errc() || at != end) return std::nullopt;
        return value;
    }
    case TListLineKind::Decimal: {
        double number = 0;
        if (!TryStrToFloat(value, number, settings)) return std::nullopt;
        std::string text = value;
        for (char& c : text)
            if (c == settings.DecimalSeparator) c = '.';
        double back = 0;
        if (!TryStrToFloat(text, back, TFormatSettings::Invariant()) || back != number)
            return std::nullopt;
        return text;
    }
    case TListLineKind::Date:
    case TListLineKind::Timestamp: {
        TDateTime read = 0;
        const bool timed = kind == TListLineKind::Timestamp && withTime;
        if (!(timed ? TryStrToDateTime(value, read, settings)
                    : TryStrToDate(value, read, settings)))
            return std::nullopt;
        return FormatDateValue(read);
    }
    case TListLineKind::Time: {
        TDateTime read = 0;
        if (!TryStrToTime(value, read, settings)) return std::nullopt;
        return FormatTimeValue(read);
    }
    }
    return std::nullopt;
}

} // namespace

TListLineKind ListLineKind(std::int32_t fieldType, std::int32_t subType) noexcept {
    switch (FieldTypeInfo(fieldType, subType).Generator) {
    case TFieldGenerator::Integer:
        return TListLineKind::Integer;
    case TFieldGenerator::Float:
    case TFieldGenerator::FixedFloat:
        return TListLineKind::Decimal;
    case TFieldGenerator::Date:
        return fieldType == ftTimestamp ? TListLineKind::Timestamp : TListLineKind::Date;
    case TFieldGenerator::Time:
        return TListLineKind::Time;
    default:
        return TListLineKind::Text;
    }
}

std::size_t ListValueLength(std::string_view line) {
    return ListValueLengthOf(line);
}

std::optional<std::string> DialogListLine(std::string_view line, TListLineKind kind, bool withTime,
                                          bool weighted, std::int32_t fieldType,
                                          const TFormatSettings& settings) {
    const std::size_t length = weighted ? ListValueLengthOf(line) : line.size();
    const std::optional<std::string> value =
        DialogValue(std::string(line.substr(0, length)), kind, withTime, fieldType, settings);
    if (!value) return std::nullopt;
    return *value + std::string(line.substr(length));
}

std::optional<std::string> NeutralListLine(std::string_view line, TListLineKind kind, bool withTime,
                                           bool weighted, const TFormatSettings& settings) {
    const std::size_t length = weighted ? ListValueLengthOf(line) : line.size();
    const std::optional<std::string> value =
        NeutralValue(std::string(line.substr(0, length)), kind, withTime, settings);
    if (!value) return std::nullopt;
    return *value + std::string(line.substr(length));
}

} // namespace zv
