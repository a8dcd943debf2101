#include "rtl/FloatMath.h"

#include <cmath>

#include "rtl/Exception.h"

namespace zv {

namespace {

// 2^63 is exact in the extended type; the signed 64-bit range is
// [-2^63, 2^63).
constexpr Extended TwoPow63 = 9223372036854775808.0L;

std::int64_t ToInt64Checked(Extended integral) {
    if (!(integral >= -TwoPow63 && integral < TwoPow63))
        throw EInvalidOp();
    return static_cast<std::int64_t>(integral);
}

Extended CheckResult(Extended result) {
    if (std::isnan(result))
        throw EInvalidOp();
    if (std::isinf(result))
        throw EOverflow();
    return result;
}

} // namespace

std::int64_t RoundHalfEven(Extended x) {
    if (std::isnan(x))
        throw EInvalidOp();
    // The rounding is spelled out rather than left to the floating-point
    // environment, which a host could have changed. Floor and the difference
    // are exact in the extended type.
    Extended integral = std::floor(x);
    const Extended fraction = x - integral;
    if (fraction > 0.5L || (fraction == 0.5L && std::fmod(integral, 2.0L) != 0))
        integral += 1;
    return ToInt64Checked(integral);
}

std::int64_t Trunc(Extended x) {
    if (std::isnan(x))
        throw EInvalidOp();
    return ToInt64Checked(std::trunc(x));
}

Extended CheckedMultiply(Extended a, Extended b) { return CheckResult(a * b); }

Extended CheckedDivide(Extended a, Extended b) { return CheckResult(a / b); }

Extended IntPower(Extended base, int exponent) {
    unsigned long long bits = exponent < 0 ? 0ULL - static_cast<unsigned long long>(exponent)
                                           : static_cast<unsigned long long>(exponent);
    Extended result = 1;
    Extended x = base;
    while (bits != 0) {
        if (bits & 1)
            result = CheckedMultiply(result, x);
        bits >>= 1;
        if (bits != 0)
            x = CheckedMultiply(x, x);
    }
    if (exponent < 0)
        result = CheckedDivide(1, result);
    return result;
}

} // namespace zv
