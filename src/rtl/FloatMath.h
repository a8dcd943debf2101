// Floating-point helpers with 80-bit extended intermediates and checked
// conversions to integers.
#pragma once

#include <cstdint>

namespace zv {

// The 80-bit extended type (64-bit mantissa) of x86, on both i386 and x86-64.
using Extended = long double;
static_assert(sizeof(Extended) >= 10, "long double must be the 80-bit extended type");

// Rounds to the nearest integer, halves to even. Raises EInvalidOp for a NaN
// or a result outside the signed 64-bit range.
std::int64_t RoundHalfEven(Extended x);
// Truncates toward zero. Raises EInvalidOp for a NaN or a result outside the
// signed 64-bit range.
std::int64_t Trunc(Extended x);

// Base raised to an integer power by square-and-multiply over the bits of
// |exponent| from the lowest, the base squared only while higher bits remain;
// a negative exponent gives the reciprocal of the positive power. Each step
// rounds to extended. Raises EOverflow when a step leaves the extended range
// (for base 10: from a magnitude of 4933 on).
Extended IntPower(Extended base, int exponent);

// Divides and multiplies with a check: raises EOverflow for a result beyond
// the extended range (a nonzero number divided by zero included) and
// EInvalidOp for an invalid operation (0/0, a NaN operand).
Extended CheckedDivide(Extended a, Extended b);
Extended CheckedMultiply(Extended a, Extended b);

} // namespace zv
