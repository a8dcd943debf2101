#include "rtl/FloatMath.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "rtl/Exception.h"

namespace zv {

namespace {

static_assert(std::numeric_limits<Extended>::digits == 64,
              "the conversions read the x87 extended format");

// The parts of an x87 extended value: a 64-bit significand with an explicit
// integer bit, a 15-bit biased exponent and a sign. The conversions below
// work on these bits with integer arithmetic, so they neither depend on nor
// change the floating-point control word (changing it is slow, and a host
// could have set it to anything).
struct TExtendedParts {
    std::uint64_t Significand;
    int Exponent; // unbiased: the value is Significand * 2^(Exponent - 63)
    bool Negative;
};

TExtendedParts Split(Extended x) {
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &x, sizeof(bytes));
    TExtendedParts parts;
    std::memcpy(&parts.Significand, bytes, 8);
    std::uint16_t signAndExponent;
    std::memcpy(&signAndExponent, bytes + 8, 2);
    parts.Negative = (signAndExponent & 0x8000) != 0;
    parts.Exponent = (signAndExponent & 0x7FFF) - 16383;
    return parts;
}

// Applies the sign to a magnitude, refusing what lies outside [-2^63, 2^63).
std::int64_t Signed(std::uint64_t magnitude, bool negative) {
    constexpr std::uint64_t TwoPow63 = 1ULL << 63;
    if (magnitude > TwoPow63 || (magnitude == TwoPow63 && !negative)) throw EInvalidOp();
    return negative ? static_cast<std::int64_t>(0ULL - magnitude)
                    : static_cast<std::int64_t>(magnitude);
}

Extended CheckResult(Extended result) {
    if (std::isnan(result)) throw EInvalidOp();
    if (std::isinf(result)) throw EOverflow();
    return result;
}

} // namespace

std::int64_t RoundHalfEven(Extended x) {
    if (!std::isfinite(x)) throw EInvalidOp();
    const TExtendedParts p = Split(x);
    if (p.Exponent >= 64) throw EInvalidOp();
    if (p.Exponent == 63) return Signed(p.Significand, p.Negative);
    if (p.Exponent < -1) return 0; // below one half
    // 1 <= shift <= 64: the bits below the binary point.
    const int shift = 63 - p.Exponent;
    std::uint64_t integral = shift == 64 ? 0 : p.Significand >> shift;
    const std::uint64_t fraction =
        shift == 64 ? p.Significand : p.Significand & ((1ULL << shift) - 1);
    const std::uint64_t half = 1ULL << (shift - 1);
    if (fraction > half || (fraction == half && (integral & 1) != 0)) ++integral;
    return Signed(integral, p.Negative);
}

std::int64_t Trunc(Extended x) {
    if (!std::isfinite(x)) throw EInvalidOp();
    const TExtendedParts p = Split(x);
    if (p.Exponent >= 64) throw EInvalidOp();
    if (p.Exponent < 0) return 0;
    return Signed(p.Significand >> (63 - p.Exponent), p.Negative);
}

Extended CheckedMultiply(Extended a, Extended b) {
    return CheckResult(a * b);
}

Extended CheckedDivide(Extended a, Extended b) {
    return CheckResult(a / b);
}

namespace {

// Powers of ten up to 10^27 are exact in the extended type (5^27 < 2^64), so
// every way of computing them gives these values.
constexpr int ExactPowersOfTen = 28;
constexpr auto PowersOfTen = [] {
    std::array<Extended, ExactPowersOfTen> powers{};
    Extended power = 1;
    for (Extended& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

} // namespace

Extended IntPower(Extended base, int exponent) {
    // The fast path gives the same bits as the loop below: an exact positive
    // power, and for a negative exponent one division of 1 by it.
    if (base == 10 && exponent > -ExactPowersOfTen && exponent < ExactPowersOfTen)
        return exponent >= 0 ? PowersOfTen[static_cast<std::size_t>(exponent)]
                             : 1 / PowersOfTen[static_cast<std::size_t>(-exponent)];
    unsigned long long bits = exponent < 0 ? 0ULL - static_cast<unsigned long long>(exponent)
                                           : static_cast<unsigned long long>(exponent);
    Extended result = 1;
    Extended x = base;
    while (bits != 0) {
        if (bits & 1) result = CheckedMultiply(result, x);
        bits >>= 1;
        if (bits != 0) x = CheckedMultiply(x, x);
    }
    if (exponent < 0) result = CheckedDivide(1, result);
    return result;
}

} // namespace zv
