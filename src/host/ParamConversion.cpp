/*
 * Turns one variant from the plug-in into the bytes of a statement's input slot. ConvertParam
 * takes a path by the variant's kind: integers and currency travel as a 128-bit count with a
 * decimal scale, doubles and dates as a double, strings as bytes read according to the slot. The
 * path then branches on the slot's kind and writes through Store or PutText. A value that does not
 * fit comes back as a status rather than an exception, and the null indicator is cleared after
 * success alone.
 */
#include "ParamConversion.h"

#include "DateTimeValue.h"
#include "Win1252.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace zv {
namespace {

using Int128 = __int128;

// Decimal exponents up to 37 keep every product and remainder below the
// 128-bit limit for the magnitudes that reach Rescale.
constexpr int MaxExponent = 37;
// Thirty-six digits stay below 10^36, well inside the 128-bit limit of about 1.7 * 10^38, so the
// digit loop of ParseExactDecimal cannot overflow. Leading and trailing zeros count towards the
// limit.
constexpr std::size_t MaxExactDigits = 36;

// The exponent must not exceed 38, the largest power of ten an Int128 holds; zero gives 1.
Int128 Pow10(int exponent) {
    Int128 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

Int128 Abs(Int128 value) {
    return value < 0 ? -value : value;
}

bool FitsInt64(Int128 value) {
    return value >= std::numeric_limits<std::int64_t>::min() &&
           value <= std::numeric_limits<std::int64_t>::max();
}

// value counts units of 10^fromScale; the result counts units of 10^toScale,
// rounded half away from zero as the engine rounds between scales.
bool Rescale(Int128 value, int fromScale, int toScale, std::int64_t& result) {
    // Going to a finer scale multiplies: 5 at scale 0 becomes 500 at scale -2. Zero skips this
    // branch because it fits at any scale, even where the exponent would be refused.
    if (value != 0 && toScale < fromScale) {
        const int exponent = fromScale - toScale;
        if (exponent > MaxExponent) return false;
        const Int128 factor = Pow10(exponent);
        // Tested before multiplying so that the product cannot overflow 128 bits. The + 1 lets
        // values just past the limit through, since the division rounds down; FitsInt64 below
        // gives the exact answer.
        if (Abs(value) > std::numeric_limits<std::int64_t>::max() / factor + 1) return false;
        value *= factor;
    } else if (toScale > fromScale) {
        const int exponent = toScale - fromScale;
        if (exponent > MaxExponent) {
            // The magnitudes that arrive here are below 10^36, so dividing by 10^38 or more always
            // rounds to zero.
            value = 0;
        } else {
            const Int128 divisor = Pow10(exponent);
            const Int128 remainder = value % divisor;
            value /= divisor;
            // The remainder has the sign of value, so the correction moves away from zero on both
            // sides. From scale -4 to -2, 12350 leaves 123 and remainder 50, giving 124; -12350
            // gives -124, and 12345 stays at 123.
            if (2 * Abs(remainder) >= divisor) value += remainder < 0 ? -1 : 1;
        }
    }
    if (!FitsInt64(value)) return false;
    result = std::int64_t(value);
    return true;
}

// A double as a count of 10^scale units, rounded half away from zero.
bool DoubleToScaled(double value, int scale, std::int64_t& result) {
    if (!std::isfinite(value)) return false;
    // The scale is zero or negative, so this multiplies: 1.25 at scale -1 becomes 12.5 and rounds
    // to 13.
    long double scaled = std::round((long double)value * std::pow(10.0L, -scale));
    // The upper bound is exclusive because 2^63 itself is one more than an int64 holds, while
    // -2^63 is a valid value. Casting a number outside these bounds would be undefined.
    if (!(scaled >= -9223372036854775808.0L && scaled < 9223372036854775808.0L)) return false;
    result = std::int64_t(scaled);
    return true;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// "[+-]digits[.digits]" with at most MaxExactDigits digits, read exactly.
bool ParseExactDecimal(std::string_view text, Int128& mantissa, int& scale) {
    std::size_t pos = 0;
    bool negative = false;
    // The sign is consumed whichever it is; negative records whether it was a minus.
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    mantissa = 0;
    scale = 0;
    std::size_t digits = 0;
    bool point = false;
    for (; pos < text.size(); ++pos) {
        char c = text[pos];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        // A second point ends up here too and fails as a character that is no digit.
        if (c < '0' || c > '9' || ++digits > MaxExactDigits) return false;
        mantissa = mantissa * 10 + (c - '0');
        // Digits after the point lower the scale, so "12.50" is read as mantissa 1250 with scale
        // -2 and no rounding takes place.
        if (point) --scale;
    }
    // Rejects the empty text, a lone sign and a lone point.
    if (digits == 0) return false;
    if (negative) mantissa = -mantissa;
    return true;
}

// Any decimal number, an exponent allowed; the engine's ".5" and "5." forms
// included. Sets overflow for a value beyond the range of a double.
bool ParseDouble(std::string_view text, double& result, bool& overflow) {
    overflow = false;
    // std::from_chars takes a leading minus but no plus, so one plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    // The whole text has to be consumed; "12abc" is an error, not 12.
    if (end != text.data() + text.size()) return false;
    // from_chars leaves result unset in this case, so callers must look at overflow before they
    // use the number.
    if (error == std::errc::result_out_of_range) overflow = true;
    return error == std::errc() || overflow;
}

TConvertResult Fail(TConvertStatus status) {
    TConvertResult result;
    result.Status = status;
    return result;
}

// Text is a view of the caller's bytes, not a copy: it is valid only as long as the plug-in's
// string is.
TConvertResult ConversionError(std::string_view text) {
    TConvertResult result = Fail(TConvertStatus::ConversionError);
    result.Text = text;
    return result;
}

// Stores bytes as the text of a Text or Blob slot; they are converted from
// Windows-1252 to UTF-8 unless the slot is raw.
TConvertResult PutText(TParamSlot& slot, std::string_view bytes) {
    if (slot.Kind == TSlotKind::Blob) {
        // For converted text the first call, without a buffer, measures the UTF-8 length and the
        // second one writes. A Blob slot has no Capacity to exceed, so this branch never reports
        // truncation.
        const std::size_t needed =
            slot.Raw ? bytes.size() : Win1252ToUtf8(bytes.data(), bytes.size(), nullptr, 0);
        slot.BlobData.resize(needed);
        if (slot.Raw)
            std::memcpy(slot.BlobData.data(), bytes.data(), bytes.size());
        else
            Win1252ToUtf8(bytes.data(), bytes.size(), slot.BlobData.data(), needed);
        return {};
    }
    char* dest = reinterpret_cast<char*>(slot.Data + sizeof(std::uint16_t));
    std::size_t length;
    if (slot.Raw) {
        length = bytes.size();
        // Raw bytes are copied only when they fit; otherwise length alone goes on to the
        // truncation report below.
        if (length <= slot.Capacity) std::memcpy(dest, bytes.data(), length);
    } else {
        length = Win1252ToUtf8(bytes.data(), bytes.size(), dest, slot.Capacity);
    }
    // The comparison is made after conversion, in UTF-8 bytes. With Capacity 4, the four
    // Windows-1252 bytes of "café" need five, so Expected is 4 and Actual 5.
    if (length > slot.Capacity) {
        TConvertResult result = Fail(TConvertStatus::StringTruncation);
        result.Expected = slot.Capacity;
        result.Actual = length;
        return result;
    }
    // The length prefix has 16 bits, so a Text slot's Capacity must not exceed 65535 for this cast
    // to keep the value.
    const std::uint16_t counted = std::uint16_t(length);
    std::memcpy(slot.Data, &counted, sizeof counted);
    return {};
}

// Copies bytes instead of assigning through a cast pointer, so Data needs no alignment. The type
// of value decides how many bytes are written and must therefore match the slot's kind.
template <class T> void Store(TParamSlot& slot, const T& value) {
    std::memcpy(slot.Data, &value, sizeof value);
}

TConvertResult PutTimestamp(TParamSlot& slot, double value) {
    TIscTimestamp timestamp;
    if (!DateTimeToIsc(value, timestamp)) return Fail(TConvertStatus::DateRange);
    Store(slot, timestamp);
    return {};
}

// The value is value * 10^scale with scale zero or negative, so currency 1.25 arrives as 12500
// with scale -4.
TConvertResult FromScaled(Int128 value, int scale, TParamSlot& slot) {
    auto number = [value, scale]() { return double((long double)value / std::pow(10.0L, -scale)); };
    switch (slot.Kind) {
    case TSlotKind::Int64: {
        std::int64_t result;
        if (!Rescale(value, scale, slot.Scale, result))
            return Fail(TConvertStatus::NumericOverflow);
        Store(slot, result);
        return {};
    }
    case TSlotKind::Double:
        Store(slot, number());
        return {};
    case TSlotKind::Timestamp:
        // A plain number is taken as a date-time count of days: 12500 at scale -4 is 1.25, which
        // is 31 December 1899, 06:00.
        return PutTimestamp(slot, number());
    case TSlotKind::Boolean:
        Store(slot, std::uint8_t(value != 0));
        return {};
    case TSlotKind::Text:
    case TSlotKind::Blob: {
        // Whole part, then the decimals without trailing zeros.
        char text[80];
        const bool negative = value < 0;
        // Negated as an unsigned number, which is defined for every value, including the most
        // negative one.
        unsigned __int128 magnitude = negative ? -(unsigned __int128)value : value;
        const unsigned __int128 unit = (unsigned __int128)Pow10(-scale);
        unsigned __int128 whole = magnitude / unit, fraction = magnitude % unit;
        char digits[40];
        int count = 0;
        do {
            digits[count++] = char('0' + int(whole % 10));
            whole /= 10;
        } while (whole != 0);
        std::size_t length = 0;
        if (negative) text[length++] = '-';
        // The digits of the whole part were produced last first, so they are copied in reverse.
        while (count > 0)
            text[length++] = digits[--count];
        if (fraction != 0) {
            text[length++] = '.';
            // Starts at the highest decimal place and stops once nothing is left. For -12050 at
            // scale -4 the whole part is 1 and the fraction 2050, which yields 2, 0, 5 and the
            // text "-1.205".
            for (int place = -scale - 1; place >= 0 && fraction != 0; --place) {
                const unsigned __int128 p = (unsigned __int128)Pow10(place);
                text[length++] = char('0' + int(fraction / p));
                fraction %= p;
            }
        }
        return PutText(slot, std::string_view(text, length));
    }
    }
    return {};
}

// isDate matters for Text and Blob slots only, where it chooses between a date and a number as the
// written form; the other kinds store the same either way.
TConvertResult FromDouble(double value, bool isDate, TParamSlot& slot) {
    switch (slot.Kind) {
    case TSlotKind::Int64: {
        std::int64_t result;
        if (!DoubleToScaled(value, slot.Scale, result))
            return Fail(TConvertStatus::NumericOverflow);
        Store(slot, result);
        return {};
    }
    case TSlotKind::Double:
        Store(slot, value);
        return {};
    case TSlotKind::Timestamp:
        return PutTimestamp(slot, value);
    case TSlotKind::Boolean:
        Store(slot, std::uint8_t(value != 0));
        return {};
    case TSlotKind::Text:
    case TSlotKind::Blob: {
        char text[DateTimeTextMax > 32 ? DateTimeTextMax : 32];
        std::size_t length;
        if (isDate) {
            TIscTimestamp timestamp;
            if (!DateTimeToIsc(value, timestamp)) return Fail(TConvertStatus::DateRange);
            length = FormatIscTimestamp(timestamp, text);
        } else {
            // Without a precision, to_chars writes the shortest text that reads back as the same
            // double, at most 24 characters, so the buffer suffices.
            length = std::size_t(std::to_chars(text, text + sizeof text, value).ptr - text);
        }
        return PutText(slot, std::string_view(text, length));
    }
    }
    return {};
}

TConvertResult FromString(std::string_view bytes, TParamSlot& slot) {
    const std::string_view text = Trim(bytes);
    switch (slot.Kind) {
    case TSlotKind::Text:
    case TSlotKind::Blob:
        // Text columns get the untrimmed bytes, because blanks are part of the value there; the
        // trimmed view serves the parsed kinds.
        return PutText(slot, bytes);
    case TSlotKind::Int64: {
        Int128 mantissa;
        int scale;
        // The exact reading comes first because a double would round long numbers:
        // 9007199254740993 would turn into 9007199254740992. Forms it refuses, such as "1e3" or
        // more than 36 digits, go through a double below.
        if (ParseExactDecimal(text, mantissa, scale)) return FromScaled(mantissa, scale, slot);
        double value;
        bool overflow;
        if (!ParseDouble(text, value, overflow)) return ConversionError(bytes);
        if (overflow) return Fail(TConvertStatus::NumericOverflow);
        return FromDouble(value, false, slot);
    }
    case TSlotKind::Double: {
        double value;
        bool overflow;
        if (!ParseDouble(text, value, overflow)) return ConversionError(bytes);
        if (overflow) return Fail(TConvertStatus::NumericOverflow);
        Store(slot, value);
        return {};
    }
    case TSlotKind::Timestamp: {
        TIscTimestamp timestamp;
        // A well-formed date that does not exist, such as 30 February, is therefore a
        // ConversionError and not a DateRange.
        if (!ParseIscTimestamp(text, timestamp)) return ConversionError(bytes);
        Store(slot, timestamp);
        return {};
    }
    case TSlotKind::Boolean: {
        auto equals = [&text](std::string_view word) {
            if (text.size() != word.size()) return false;
            for (std::size_t i = 0; i < word.size(); ++i)
                if ((text[i] & ~0x20) != word[i]) return false;
            return true;
        };
        if (equals("TRUE"))
            Store(slot, std::uint8_t(1));
        else if (equals("FALSE"))
            Store(slot, std::uint8_t(0));
        else
            return ConversionError(bytes);
        return {};
    }
    }
    return {};
}

} // namespace

bool CountedString(const char* text, std::string_view& result) {
    if (text == nullptr) {
        result = {};
        return true;
    }
    std::int32_t length;
    // Copied out rather than read through a pointer, so the address of the length needs no
    // alignment. The null test has to come first, as there is no length in front of a null
    // address.
    std::memcpy(&length, text - sizeof length, sizeof length);
    if (length < 0) return false;
    result = std::string_view(text, std::size_t(length));
    return true;
}

TConvertResult ConvertParam(const TParamVariant& value, TParamSlot& slot) {
    TConvertResult result;
    switch (value.VType) {
    case pkInteger:
        result = FromScaled(value.VInteger, 0, slot);
        break;
    case pkCurrency:
        // VCurrency counts ten-thousandths, hence the scale -4.
        result = FromScaled(value.VCurrency, -4, slot);
        break;
    case pkDouble:
        result = FromDouble(value.VDouble, false, slot);
        break;
    case pkDate:
        result = FromDouble(value.VDate, true, slot);
        break;
    case pkString: {
        std::string_view text;
        if (!CountedString(value.VString, text)) return Fail(TConvertStatus::BadString);
        result = FromString(text, slot);
        break;
    }
    default:
        result = Fail(TConvertStatus::BadVariant);
        result.Kind = value.VType;
        return result;
    }
    // After a failure the indicator keeps the value it had before the call.
    if (result.Status == TConvertStatus::Ok) *slot.Null = 0;
    return result;
}

} // namespace zv
