/*
 * Looks for rules of one field that contradict each other or its column, and words the first
 * conflict found as a message; an empty string means none was found. RuleThatCannotHold wraps the
 * field's rules and the column in a TRuleReader, which fills in defaults for what the rules leave
 * unset, so a bound that is set is also compared with one that is not. The generation type, and
 * for random values the column's constraint panel, then choose one check function. Each check
 * returns at its first conflict, so its later tests can build on the earlier ones. Nothing is
 * changed and no state is kept between calls.
 */
#include "RuleCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "intf/FieldTypeTable.h"
#include "rtl/CodePage.h"
#include "rtl/DateTime.h"

namespace zv {
namespace {

// The dialog's label of each setting a message names, and its option.
std::string Named(TSetting id) {
    const char* caption = "";
    switch (id) {
    case TSetting::MinInt:
        caption = "Min Value";
        break;
    case TSetting::MaxInt:
        caption = "Max Value";
        break;
    case TSetting::MinLen:
        caption = "Min Length";
        break;
    case TSetting::MaxLen:
        caption = "Max Length";
        break;
    case TSetting::StartChar:
        caption = "Start Char";
        break;
    case TSetting::EndChar:
        caption = "End Char";
        break;
    case TSetting::MinDate:
        caption = "Min Date";
        break;
    case TSetting::MaxDate:
        caption = "Max Date";
        break;
    case TSetting::MinTime:
        caption = "Min Time";
        break;
    case TSetting::MaxTime:
        caption = "Max Time";
        break;
    case TSetting::Digits:
        caption = "Digits";
        break;
    case TSetting::Precision:
        caption = "Precision";
        break;
    case TSetting::Mask:
        caption = "Mask";
        break;
    case TSetting::ValueList:
        caption = "Value";
        break;
    // Settings without a case fall back to their profile key. Dictionary, which ListRules names,
    // takes this way.
    default:
        caption = Setting(id).ProfileKey;
        break;
    }
    return std::string(caption) + " (" + Setting(id).Option + ")";
}

// Gives the checks one view of the rules: a setting's own value when it is set, else a default
// worked out from the column. Numeric defaults belong in Number, so that the checks and their
// messages agree on them.
class TRuleReader {
public:
    TRuleReader(const TProfileField& rules, const TRuleColumn& column)
        : FRules(rules), FColumn(column) {
        // The type name is parsed only for a decimal column. For other columns FPrecision and
        // FScale keep their 0, and FDecimal stays false.
        FDecimal = IsDecimal(column.FieldType, column.SubType) &&
                   DecimalOfTypeName(column.TypeName.c_str(), FPrecision, FScale);
    }

    // NUMERIC(p,s) and DECIMAL(p,s): whether the type name says p and s.
    bool Decimal(std::int32_t& precision, std::int32_t& scale) const {
        // The two outputs are written even when the result is false, so a caller must test the
        // result before relying on them.
        precision = FPrecision;
        scale = FScale;
        return FDecimal;
    }

    // T must be one of the alternatives of TSettingValue. A slot that holds another alternative
    // reads as unset instead of throwing: asking for an int32 where a bool is held gives nullopt.
    template <class T> std::optional<T> Value(TSetting id) const {
        const auto& value = FRules.Settings[std::size_t(id)];
        if (!value) return std::nullopt;
        if (const T* held = std::get_if<T>(&*value)) return *held;
        return std::nullopt;
    }
    bool Checked(TSetting id) const { return Value<bool>(id).value_or(false); }
    // A text that is set but empty counts as not set, so an empty dictionary or mask does not turn
    // the field into a list field in GenType.
    bool HasText(TSetting id) const { return !Value<std::string>(id).value_or("").empty(); }

    // The generation type as batch mode gives it: a profile's, else the
    // list's when a value list, a dictionary or a mask is set, another
    // table's with a parent table.
    std::int32_t GenType() const {
        // The order decides: an explicit type wins over everything, then a parent table wins over
        // a list. Rules with both LinkTable and ValueList but no GenType give gtFromTable, for
        // which RuleThatCannotHold runs no check.
        if (const auto genType = Value<std::int32_t>(TSetting::GenType)) return *genType;
        if (HasText(TSetting::LinkTable)) return gtFromTable;
        const bool lines = !Value<std::vector<std::string>>(TSetting::ValueList)
                                .value_or(std::vector<std::string>())
                                .empty();
        return lines || HasText(TSetting::Dictionary) || HasText(TSetting::Mask) ? gtFromList
                                                                                 : gtRandom;
    }

    // A number setting, or the value a new record of the dialog gives it.
    std::int32_t Number(TSetting id) const {
        if (const auto value = Value<std::int32_t>(id)) return *value;
        // The defaults depend on the column, so a single set bound can conflict with it: MinLen 30
        // on a column of Length 20 is compared with 20. MinLen itself has no case and defaults to
        // 0.
        switch (id) {
        case TSetting::MinInt:
            return DefaultMinInt(FColumn.FieldType, FColumn.SubType);
        case TSetting::MaxInt:
            return DefaultMaxInt(FColumn.FieldType, FColumn.SubType);
        case TSetting::MaxLen:
            return FColumn.Length;
        case TSetting::StartChar:
            return FirstCharCode;
        case TSetting::EndChar:
            // The end character is not itself drawn, so the default range stops at 126.
            return 127;
        case TSetting::Digits:
            // A decimal column takes its defaults from the p and s of its type name, any other
            // from its length and 2 decimals.
            return FDecimal ? DefaultDecimalDigits(FPrecision, FScale) : FColumn.Length;
        case TSetting::Precision:
            return FDecimal ? FScale : 2;
        default:
            return 0;
        }
    }

    // "the default" after a value the rules leave unset.
    std::string Given(TSetting id) const {
        return FRules.Settings[std::size_t(id)] ? "" : ", the default";
    }

private:
    // Both are references, so the field and the column must outlive the reader; RuleThatCannotHold
    // keeps it as a local for the length of one call.
    const TProfileField& FRules;
    const TRuleColumn& FColumn;
    bool FDecimal = false;
    std::int32_t FPrecision = 0, FScale = 0;
};

std::string CharText(std::int32_t code) {
    std::string text = std::to_string(code);
    // Only visible ASCII characters are shown beside their code: 65 gives "65 'A'", while 32 or
    // 200 gives the bare number. A lone byte above 127 would not be valid UTF-8 in the message.
    if (code > 32 && code < 127) text += std::string(" '") + char(code) + "'";
    return text;
}

// Turns a time into whole seconds and drops the milliseconds: 01:02:03.500 gives 3600 + 120 + 3 =
// 3723.
std::int32_t SecondsOfDay(double time) {
    int hour = 0, minute = 0, second = 0, msec = 0;
    DecodeTime(time, hour, minute, second, msec);
    return hour * 3600 + minute * 60 + second;
}

std::string IntegerRules(const TRuleReader& rules) {
    // With Sequence checked the two bounds are not compared, whatever they hold.
    if (rules.Checked(TSetting::Sequence)) return {};
    const std::int32_t min = rules.Number(TSetting::MinInt);
    const std::int32_t max = rules.Number(TSetting::MaxInt);
    if (min > max)
        return Named(TSetting::MinInt) + " " + std::to_string(min) + rules.Given(TSetting::MinInt) +
               " is above " + Named(TSetting::MaxInt) + " " + std::to_string(max) +
               rules.Given(TSetting::MaxInt) +
               ": the values are drawn from the minimum up to the maximum, which is never "
               "produced; give a minimum below the maximum";
    return {};
}

// The first character of Start .. End - 1 (the plug-in's code page) that a
// column of a Windows code page cannot hold (Windows-1252 has no 0x81), or
// -1; -1 also for character sets that hold them all or are not known.
std::int32_t CharacterNotHeld(std::int32_t start, std::int32_t end, const std::string& set) {
    const TCodePage* column = nullptr;
    // Accepts only WIN followed by four more characters: WIN1251 looks up code page 1251. Another
    // name leaves column null, and unless it is ASCII the function then answers -1.
    if (set.rfind("WIN", 0) == 0 && set.size() == 7)
        column = TCodePage::Find(unsigned(std::atoi(set.c_str() + 3)));
    const bool ascii = set == "ASCII";
    if (!column && !ascii) return -1;
    // Codes are single bytes, so the range is cut to 0 .. 255 whatever the rules say. The end is
    // left out, as it is when characters are drawn; equal bounds test nothing and give -1.
    for (std::int32_t code = std::max(start, 0); code < end && code < 256; ++code) {
        const char32_t point = DefaultCodePage().ToCodePoint(static_cast<unsigned char>(code));
        // Goes from the plug-in's byte to its code point, then to the column's byte, because the
        // same byte can mean different characters in the two code pages. For ASCII, with the
        // plug-in on Windows-1252, the range 120 to 130 passes up to 127 and returns 128, whose
        // code point is above 0x7F.
        const int byte = ascii ? (point < 0x80 ? int(point) : -1) : column->ByteOf(point);
        // The test for a negative byte must come first, since the cast would turn -1 into 255. For
        // ASCII column is null, hence the guard before IsDefined.
        if (byte < 0 || (column && !column->IsDefined(static_cast<unsigned char>(byte))))
            return code;
    }
    return -1;
}

std::string StringRules(const TRuleReader& rules, const TRuleColumn& column) {
    const std::int32_t minLen = rules.Number(TSetting::MinLen);
    const std::int32_t maxLen = rules.Number(TSetting::MaxLen);
    // An unset minimum is 0 and cannot get past the first test, so the message needs no "the
    // default" after the minimum, only after the maximum.
    if (minLen > 0 && minLen > maxLen)
        return Named(TSetting::MinLen) + " " + std::to_string(minLen) + " is above " +
               Named(TSetting::MaxLen) + " " + std::to_string(maxLen) +
               rules.Given(TSetting::MaxLen) + ": give a minimum length up to the maximum";
    const std::int32_t start = rules.Number(TSetting::StartChar);
    const std::int32_t end = rules.Number(TSetting::EndChar);
    if (start > end)
        return Named(TSetting::StartChar) + " " + CharText(start) + " is above " +
               Named(TSetting::EndChar) + " " + CharText(end) +
               ": the characters are drawn from the start up to the end character, which is "
               "never produced; give the lower one first (such as --chars A-Z)";
    const std::int32_t missing = CharacterNotHeld(start, end, column.CharacterSet);
    if (missing >= 0)
        return "the character " + std::to_string(missing) + " of " + Named(TSetting::StartChar) +
               " " + std::to_string(start) + " to " + Named(TSetting::EndChar) + " " +
               std::to_string(end) + " is none the column's character set " + column.CharacterSet +
               " holds: choose a range of characters it has";
    return {};
}

std::string DateRules(const TRuleReader& rules) {
    // The defaults move with the current day, so a rule with one date can pass today and fail
    // later: a maximum set alone is refused once it lies more than 30 days back.
    const double min = rules.Value<double>(TSetting::MinDate).value_or(Today() - 30);
    const double max = rules.Value<double>(TSetting::MaxDate).value_or(Today() + 30);
    // Only whole days count. A minimum of 45000.75 and a maximum of 45000.25 fall on the same day
    // and pass.
    if (std::trunc(min) > std::trunc(max))
        return Named(TSetting::MinDate) + " " + FormatDateValue(std::trunc(min)) +
               rules.Given(TSetting::MinDate) + " is after " + Named(TSetting::MaxDate) + " " +
               FormatDateValue(std::trunc(max)) + rules.Given(TSetting::MaxDate) +
               ": give the earlier date first";
    return {};
}

std::string TimeRules(const TRuleReader& rules) {
    // The defaults are the time pickers' clock: rules that set one bound
    // are not compared with it.
    const auto min = rules.Value<double>(TSetting::MinTime);
    const auto max = rules.Value<double>(TSetting::MaxTime);
    // Compared in whole seconds, so 08:00:00.900 to 08:00:00.100 passes as equal.
    if (min && max && SecondsOfDay(*min) > SecondsOfDay(*max))
        return Named(TSetting::MinTime) + " " + FormatTimeValue(*min) + " is after " +
               Named(TSetting::MaxTime) + " " + FormatTimeValue(*max) +
               ": give the earlier time first";
    return {};
}

std::string FloatRules(const TRuleReader& rules, const TRuleColumn& column) {
    if (rules.Checked(TSetting::FixedFloat)) return {};
    const std::int32_t digits = rules.Number(TSetting::Digits);
    const std::int32_t precision = rules.Number(TSetting::Precision);
    // Built before the tests because three of the messages below start with it.
    const std::string both = Named(TSetting::Digits) + " " + std::to_string(digits) +
                             rules.Given(TSetting::Digits) + " with " + Named(TSetting::Precision) +
                             " " + std::to_string(precision) + rules.Given(TSetting::Precision);
    // This test and the next keep digits - precision between 0 and digits, which the later
    // subtractions rely on.
    if (digits < 0 || precision < 0)
        return Named(digits < 0 ? TSetting::Digits : TSetting::Precision) + " " +
               std::to_string(digits < 0 ? digits : precision) + " is below 0: give 0 or more";
    if (precision > digits)
        return both + ": a value has Digits digits in all and Precision of them after the "
                      "decimal point, so give a precision up to the digits";
    if (digits > MaxDrawnDigits)
        return Named(TSetting::Digits) + " " + std::to_string(digits) +
               " is more than a generated value can have: give at most " +
               std::to_string(MaxDrawnDigits) + " digits";
    if (digits - precision > MaxCurrencyDigits)
        return both + " leave " + std::to_string(digits - precision) +
               " digits before the decimal point, more than a generated value holds (" +
               std::to_string(MaxCurrencyDigits) + ")";
    std::int32_t columnDigits = 0, columnScale = 0;
    const bool decimal = rules.Decimal(columnDigits, columnScale);
    // Meaningful only when decimal is true, which the next test checks first. NUMERIC(9,2) leaves
    // 9 - 2 = 7 whole digits: Digits 10 with Precision 2 needs 8 and is refused, Digits 9 with
    // Precision 3 needs 6 and passes.
    const std::int32_t whole = columnDigits - columnScale;
    if (decimal && digits - precision > whole)
        return both + " leave " + std::to_string(digits - precision) +
               " digits before the decimal point; the column's " + column.TypeName + " holds " +
               std::to_string(whole) + ": give at most " + std::to_string(whole) +
               " more digits than decimals";
    return {};
}

// Whether Name is the dictionary of a GUID's raw bytes, as the plug-in reads
// a dictionary's name (any case, '_' for '-').
bool NamesGuidBytes(std::string_view name) {
    constexpr std::string_view GuidBytes = "guid-bytes";
    // The sizes must be compared first: std::equal reads as many characters from GuidBytes as name
    // has, and would run past its end for a longer name.
    return name.size() == GuidBytes.size() &&
           std::equal(name.begin(), name.end(), GuidBytes.begin(), [](char a, char b) {
               // Folds ASCII letters by hand, independent of the locale, so GUID_Bytes matches
               // guid-bytes.
               const char folded = a == '_' ? '-' : a >= 'A' && a <= 'Z' ? char(a + 32) : a;
               return folded == b;
           });
}

std::string ListRules(const TRuleReader& rules, const TRuleColumn& column) {
    // The value list takes one entry a line: a line break would split one.
    for (const std::string& line : rules.Value<std::vector<std::string>>(TSetting::ValueList)
                                       .value_or(std::vector<std::string>()))
        if (line.find_first_of("\r\n") != std::string::npos)
            return Named(TSetting::ValueList) + " \"" + line +
                   "\" holds a line break, and the value list takes one entry a line, so it "
                   "would be split in two: give each value its own line";
    // 16 raw bytes are no text: a column of characters would take them for
    // characters, or refuse them at some record.
    const auto dictionary = rules.Value<std::string>(TSetting::Dictionary);
    // Character columns and BLOBs of sub-type 1 count as text; for any other column the dictionary
    // is not questioned here.
    const bool text = column.FieldType == ftChar || column.FieldType == ftVarChar ||
                      (column.FieldType == ftBlob && column.SubType == 1);
    // An empty character set gives no ground for a refusal, and OCTETS takes raw bytes, so both
    // pass.
    if (dictionary && NamesGuidBytes(*dictionary) && text && !column.CharacterSet.empty() &&
        column.CharacterSet != "OCTETS")
        return Named(TSetting::Dictionary) + " " + *dictionary +
               " gives a GUID's 16 raw bytes, for a CHAR(16) CHARACTER SET OCTETS column; the "
               "column's " + column.TypeName + " holds characters of " + column.CharacterSet +
               ": choose guid, the GUID as text";
    const auto mask = rules.Value<std::string>(TSetting::Mask);
    // Converts the mask to the 8-bit code page and back: a character without a place there does
    // not come back the same, such as a Cyrillic letter under Windows-1252.
    if (mask && AnsiToUtf8(Utf8ToAnsi(*mask)) != *mask)
        return Named(TSetting::Mask) + " \"" + *mask +
               "\" holds a character that the dialog's 8-bit text (" + DefaultCodePage().Name() +
               ") cannot represent";
    return {};
}

} // namespace

// Returns an empty string when no conflict is found, which does not prove that the rules suit the
// column: only the first conflict is reported, and generation types other than list and random are
// not checked at all.
std::string RuleThatCannotHold(const TProfileField& field, const TRuleColumn& column) {
    const TRuleReader rules(field, column);
    std::string why;
    const std::int32_t genType = rules.GenType();
    if (genType == gtFromList) {
        why = ListRules(rules, column);
    } else if (genType == gtRandom) {
        const TFieldTypeInfo& type = FieldTypeInfo(column.FieldType, column.SubType);
        // The panel stands for the kind of constraints a column type takes, so settings that
        // belong to another panel are ignored even when set. Panels without a case have no check.
        switch (type.Panel) {
        case TConstraintPanel::IntCon:
            why = IntegerRules(rules);
            break;
        case TConstraintPanel::StrCon:
            why = StringRules(rules, column);
            break;
        case TConstraintPanel::DatCon:
            why = DateRules(rules);
            break;
        case TConstraintPanel::TimeCon:
            why = TimeRules(rules);
            break;
        case TConstraintPanel::FltCon:
            // A type on this panel that has no generator is skipped.
            if (type.Generator != TFieldGenerator::None) why = FloatRules(rules, column);
            break;
        default:
            break;
        }
    }
    // The field and type prefix is added in this one place, so the check functions return only the
    // reason, and an empty reason must stay empty for the caller.
    if (why.empty()) return why;
    return "Field " + field.Name + " (" + column.TypeName + "): " + why;
}

} // namespace zv
