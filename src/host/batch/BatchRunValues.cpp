/*
 * Refuses a field's value list at the first line that cannot be used, with an error quoting the
 * line, the field and its type. CheckListLines derives the kind from the field, asks ListNeedsTime
 * once for the whole list, then tries the lines in order; Expected words the refusal. An empty
 * list passes.
 */
#include "BatchRunValues.h"

#include "HostError.h"
#include "profile/ListLines.h"
#include "rtl/CodePage.h"

namespace zv {
namespace {

// What a value list of the kind takes, for the message that refuses a line.
std::string Expected(TListLineKind kind, const TFieldDescription& field) {
    switch (kind) {
    case TListLineKind::Integer:
        // Integer fields other than ftSmallInt all get the 32-bit range in the message.
        return field.FieldType == ftSmallInt
                   ? "a whole number from -32768 to 32767"
                   : "a whole number from -2147483648 to 2147483647 (the range the dialog's "
                     "value list reads)";
    case TListLineKind::Decimal:
        return "a number with \".\" as the decimal point, e.g. 12.50";
    case TListLineKind::Date:
        return "a date as YYYY-MM-DD";
    case TListLineKind::Time:
        return "a time as HH:MM[:SS]";
    case TListLineKind::Timestamp:
        return "a date as YYYY-MM-DD, or a date and time as YYYY-MM-DD HH:MM[:SS]";
    case TListLineKind::Text:
        break;
    }
    return "text";
}

} // namespace

bool ListNeedsTime(const TFieldRules& rules, const TFieldDescription& field) {
    if (field.FieldType != ftTimestamp) return false;
    if (rules.IncludeTime.value_or(false)) return true;
    // A bare YYYY-MM-DD is 10 characters, so "2024-01-31 08:30", at 16, counts as carrying a time.
    // Weighted lines are measured by ListValueLength, not by their full size.
    for (const std::string& line : rules.Values)
        if ((rules.Weighted.value_or(false) ? ListValueLength(line) : line.size()) > 10)
            return true;
    return false;
}

void CheckListLines(const TFieldRules& rules, const TFieldDescription& field,
                    const TFormatSettings& settings) {
    const TListLineKind kind = ListLineKind(field.FieldType, field.SubType);
    // One line with a time sets this for every line.
    const bool withTime = ListNeedsTime(rules, field);
    for (const std::string& line : rules.Values) {
        const std::string refused = "--value \"" + line + "\" does not fit the field " +
                                    rules.Name + " (" + field.TypeName() + ")";
        // A character the code page lacks does not survive the round trip, so the strings differ.
        if (AnsiToUtf8(Utf8ToAnsi(line)) != line)
            throw EHostError(refused + ": it holds a character that the dialog's 8-bit text (" +
                             DefaultCodePage().Name() + ") cannot represent");
        if (!DialogListLine(line, kind, withTime, rules.Weighted.value_or(false), field.FieldType,
                            settings))
            throw EHostError(refused + ": a line of its value list must be " +
                             Expected(kind, field));
    }
}

} // namespace zv
