#include "Generators.h"

#include "ListSource.h"
#include "RandomSource.h"
#include "TestField.h"
#include "intf/FieldTypeTable.h"
#include "rtl/Conversions.h"
#include "rtl/Exception.h"
#include "rtl/FloatMath.h"

namespace zv {

namespace {

constexpr double FixedFloatValue = 25487.254;

// A list line read as a double, times 10000, rounded: the currency count.
std::int64_t LineToCurrency(const AnsiString& line) {
    double value = 0;
    if (!TryStrToFloat(line.View(), value)) return 0;
    try {
        return RoundHalfEven(static_cast<Extended>(value) * 10000);
    } catch (const EInvalidOp&) {
        return 0;
    }
}

} // namespace

AnsiString PickFromList(const TTestField& field) {
    const int count = field.ValueList ? field.ValueList->Count() : 0;
    const std::int32_t index = RandomInt(count);
    if (!field.ValueList) throw EListError::IndexOutOfBounds(index);
    return field.ValueList->Strings(index);
}

namespace {

// The line of a list branch: from the source the run prepared when the field
// asks for realistic values, otherwise PickFromList's.
AnsiString ListLine(const TTestField& field) {
    return field.ListSource ? field.ListSource->Line() : PickFromList(field);
}

} // namespace

std::int32_t GenInteger(const TTestField& field) {
    if (field.GenType == gtFromList) return StrToIntDef(ListLine(field).View(), 0);
    return RandomBetween(field.MinInt, field.MaxInt);
}

std::int64_t GenFloat(const TTestField& field) {
    if (field.GenType == gtFromList) return LineToCurrency(ListLine(field));
    const Extended scale = IntPower(10, field.Digits);
    const std::int64_t t = Trunc(static_cast<Extended>(RandomFloat()) * scale);
    const Extended divisor = IntPower(10, field.Precision);
    const Extended value = CheckedDivide(static_cast<Extended>(t), divisor);
    return RoundHalfEven(CheckedMultiply(value, 10000));
}

double GenFixedFloat(const TTestField& field) {
    if (field.GenType == gtFromList) {
        double value = 0;
        return TryStrToFloat(ListLine(field).View(), value) ? value : 0.0;
    }
    return FixedFloatValue;
}

TDateTime GenDate(const TTestField& field) {
    if (field.GenType == gtFromList) {
        const AnsiString line = ListLine(field);
        TDateTime value = 0;
        const bool read = field.IncludeTime ? TryStrToDateTime(line.View(), value)
                                            : TryStrToDate(line.View(), value);
        return read ? value : 0.0;
    }
    const std::int64_t lo = Trunc(field.MinDate);
    const std::int64_t hi = Trunc(field.MaxDate);
    const auto range = static_cast<std::int32_t>(static_cast<std::uint32_t>(
        static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo)));
    const std::int64_t offset = RandomInt(range);
    const TDateTime date = static_cast<TDateTime>(lo + offset);
    if (!field.IncludeTime) return date;
    return static_cast<TDateTime>(static_cast<Extended>(date) +
                                  static_cast<Extended>(RandomFloat()));
}

TDateTime GenTime(const TTestField& field) {
    if (field.GenType == gtFromList) {
        TDateTime value = 0;
        return TryStrToTime(ListLine(field).View(), value) ? value : 0.0;
    }
    int hour, min, sec, msec;
    DecodeTime(field.MinTime, hour, min, sec, msec);
    const std::uint32_t lo = static_cast<std::uint32_t>(hour * 3600 + min * 60 + sec);
    DecodeTime(field.MaxTime, hour, min, sec, msec);
    const std::uint32_t hi = static_cast<std::uint32_t>(hour * 3600 + min * 60 + sec);
    const std::uint32_t t =
        lo + static_cast<std::uint32_t>(RandomInt(static_cast<std::int32_t>(hi - lo)));
    // An hour of 24 or more is refused by EncodeTime with its message.
    return EncodeTime(static_cast<int>(t / 3600), static_cast<int>(t % 3600 / 60),
                      static_cast<int>(t % 60), 0);
}

namespace {

// The field's prefix before a random string, cut to Max Length: the drawn
// characters stay the same, the prefix takes no draw.
AnsiString WithPrefix(const TTestField& field, AnsiString drawn) {
    if (field.Prefix.IsEmpty()) return drawn;
    AnsiString value = field.Prefix + drawn;
    if (field.MaxLen > 0 && value.Length() > field.MaxLen) value.SetLength(field.MaxLen);
    return value;
}

} // namespace

AnsiString GenString(const TTestField& field) {
    if (field.GenType == gtFromList) return ListLine(field);
    std::int32_t length;
    if (field.MinLen > 0 && field.MinLen <= field.MaxLen) {
        // MaxLen + 1 wraps at the top of the range, which RandomBetween reads
        // modulo 2^32, so MaxLen itself stays reachable.
        const auto upper = static_cast<std::int32_t>(static_cast<std::uint32_t>(field.MaxLen) + 1u);
        length = RandomBetween(field.MinLen, upper);
    } else {
        length = RandomBetween(field.MinInt, field.MaxInt);
        if (length == 0) length = field.MaxLen;
    }
    AnsiString result;
    if (length <= 0) return WithPrefix(field, result);
    result.SetLength(length);
    char* out = result.MutableData();
    // RandomBetween(StartChar, EndChar) per character, one step each, with
    // the source's state in a local: as far as the compiler knows, a
    // character stored could change RandomSeed and the field, which it
    // would read again for every character.
    const std::uint32_t first = static_cast<std::uint32_t>(field.StartChar);
    const auto range = static_cast<std::int32_t>(static_cast<std::uint32_t>(field.EndChar) - first);
    std::uint32_t seed = RandomSeed;
    for (std::int32_t i = 0; i < length; ++i) {
        seed = StepSeed(seed);
        out[i] = static_cast<char>(
            static_cast<std::uint8_t>(first + static_cast<std::uint32_t>(ScaleSeed(range, seed))));
    }
    RandomSeed = seed;
    return WithPrefix(field, std::move(result));
}

} // namespace zv
