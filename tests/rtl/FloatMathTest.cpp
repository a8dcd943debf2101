/*
 * Checks rounding, truncation and powers in extended precision, with floating point errors
 * reported as exceptions instead of infinities or NaNs. Many expected values rely on the 64-bit
 * significand of the 80-bit long double and would be lost if an intermediate step went through
 * double. Results are compared exactly, because the way a power is multiplied up is itself part of
 * what is tested.
 */
#include "rtl/FloatMath.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "rtl/Exception.h"

namespace zv {
namespace {

TEST(FloatMath, RoundHalfEven) {
    struct Case {
        Extended X;
        std::int64_t Expected;
    };
    // Exact halves go to the even neighbor, so 2.5 gives 2 and 3.5 gives 4, while anything past
    // the half rounds normally. The last row lies just above 2^52, where a double can no longer
    // hold a half; passing through double would lose the tie before it is decided.
    const std::vector<Case> cases = {
        {0.5L, 0},
        {1.5L, 2},
        {2.5L, 2},
        {3.5L, 4},
        {-0.5L, 0},
        {-1.5L, -2},
        {-2.5L, -2},
        {2.4999L, 2},
        {0.5000001L, 1},
        {-0.5000001L, -1},
        {0, 0},
        {7, 7},
        {-9223372036854775808.0L, std::numeric_limits<std::int64_t>::min()},
        {9223372036854775807.0L, std::numeric_limits<std::int64_t>::max()},
        {4503599627370497.5L, 4503599627370498},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundHalfEven(c.X), c.Expected) << static_cast<double>(c.X);
}

TEST(FloatMath, ConversionsOutsideTheIntegerRangeAreInvalid) {
    // The first two values are the nearest integers outside the 64-bit range, and both are exact
    // in extended precision.
    const std::vector<Extended> bad = {9223372036854775808.0L, -9223372036854775809.0L, 1e30L,
                                       std::numeric_limits<Extended>::infinity(),
                                       std::numeric_limits<Extended>::quiet_NaN()};
    for (Extended x : bad) {
        try {
            RoundHalfEven(x);
            ADD_FAILURE() << "rounded " << static_cast<double>(x);
        } catch (const EInvalidOp& e) {
            EXPECT_EQ(e.Message(), "Invalid floating point operation");
        }
        EXPECT_THROW(Trunc(x), EInvalidOp);
    }
    // 2^63 - 0.5 rounds to 2^63, which no longer fits.
    EXPECT_THROW(RoundHalfEven(9223372036854775807.5L), EInvalidOp);
}

TEST(FloatMath, TruncGoesTowardZero) {
    EXPECT_EQ(Trunc(1.9L), 1);
    EXPECT_EQ(Trunc(-1.9L), -1);
    // The same value that is too large to round can be truncated, since dropping the half leaves
    // 2^63 - 1.
    EXPECT_EQ(Trunc(9223372036854775807.5L), std::numeric_limits<std::int64_t>::max());
}

TEST(FloatMath, IntPowerOfTen) {
    EXPECT_EQ(IntPower(10, 0), 1);
    EXPECT_EQ(IntPower(10, 5), 100000);
    EXPECT_EQ(IntPower(10, -2), 1.0L / 100);
    EXPECT_EQ(IntPower(2, -3), 0.125L);
    // Square-and-multiply rounds at each step, so some powers differ from the
    // correctly rounded ones in the last bit; these are the expected steps.
    EXPECT_EQ(IntPower(10, 33), 0xc.5371912364ce306p+106L);
    EXPECT_EQ(IntPower(10, -50), 0xe.f73d256a5c0f77cp-170L);
    EXPECT_TRUE(std::isfinite(IntPower(10, 4932)));
    // This result lies below the smallest normal extended value, so it must survive as a denormal
    // and not be flushed to zero.
    EXPECT_GT(IntPower(10, -4932), 0);
}

TEST(FloatMath, SmallPowersOfTenAreExact) {
    for (int n = 0; n <= 30; ++n) {
        const Extended exact = std::strtold(("1e" + std::to_string(n)).c_str(), nullptr);
        if (n <= 27) { // 5^27 < 2^64: the power itself is exact
            EXPECT_EQ(IntPower(10, n), exact) << n;
        }
        // A negative power is the reciprocal of the positive one, with a single further rounding;
        // this is also checked for 28 to 30, where the power is not compared.
        EXPECT_EQ(IntPower(10, -n), 1 / IntPower(10, n)) << n;
    }
}

TEST(FloatMath, IntPowerBeyondTheExtendedRangeOverflows) {
    // Large negative exponents overflow too and do not quietly become 0. The smallest int has no
    // positive counterpart, so its sign cannot simply be flipped in an int.
    for (int exponent : {4933, -4933, 5000, 100000, std::numeric_limits<int>::max(),
                         std::numeric_limits<int>::min()}) {
        try {
            IntPower(10, exponent);
            ADD_FAILURE() << "no overflow for " << exponent;
        } catch (const EOverflow& e) {
            EXPECT_EQ(e.Message(), "Floating point overflow");
        }
    }
}

TEST(FloatMath, CheckedArithmetic) {
    EXPECT_EQ(CheckedDivide(1, 4), 0.25L);
    EXPECT_EQ(CheckedMultiply(3, 4), 12);
    EXPECT_THROW(CheckedDivide(1, 0), EOverflow);
    // Zero by zero has no defined result and counts as invalid, whereas 1 by 0 counts as overflow.
    EXPECT_THROW(CheckedDivide(0, 0), EInvalidOp);
    EXPECT_THROW(CheckedMultiply(std::numeric_limits<Extended>::max(), 2), EOverflow);
}

} // namespace
} // namespace zv
