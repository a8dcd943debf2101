// The library's single pseudo-random source: a 32-bit linear congruential
// generator shared by every generator of the plug-in.
#pragma once

#include <cstdint>

namespace zv {

// The state of the source: 0 when the library is loaded, replaced by
// SeedFromClock whenever the generator dialog is created. Every draw advances
// it by exactly one step, so the values of a run follow from the seed at its
// start and the order of the draws.
inline std::uint32_t RandomSeed = 0;

// RandomSeed := milliseconds since UTC midnight (0 .. 86399999).
void SeedFromClock();

// The state after seed: seed * 134775813 + 1 (mod 2^32).
inline std::uint32_t StepSeed(std::uint32_t seed) noexcept {
    return seed * 134775813u + 1u;
}

// One step: RandomSeed := StepSeed(RandomSeed); returns the new seed.
inline std::uint32_t NextRandomSeed() noexcept {
    RandomSeed = StepSeed(RandomSeed);
    return RandomSeed;
}

// The upper 32 bits of the 64-bit product of N (read as unsigned) and seed.
inline std::int32_t ScaleSeed(std::int32_t n, std::uint32_t seed) noexcept {
    const std::uint64_t product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(n)) * seed;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(product >> 32));
}

// One step; ScaleSeed of N and the new seed. For N > 0 the result lies in
// 0 .. N - 1; for N = 0 it is 0; for N < 0 the range is 2^32 + N and the
// result, read as signed, can be negative.
inline std::int32_t RandomInt(std::int32_t n) noexcept {
    return ScaleSeed(n, NextRandomSeed());
}

// One step; the new seed times 2^-32, in [0, 1 - 2^-32].
inline double RandomFloat() noexcept {
    return static_cast<double>(NextRandomSeed()) * (1.0 / 4294967296.0);
}

// A + RandomInt(B - A), difference and sum modulo 2^32. For A <= B the result
// lies in A .. B - 1 (A when A = B); for A > B it is any value outside
// B .. A - 1. One step.
inline std::int32_t RandomBetween(std::int32_t a, std::int32_t b) noexcept {
    const std::uint32_t range = static_cast<std::uint32_t>(b) - static_cast<std::uint32_t>(a);
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(a) +
        static_cast<std::uint32_t>(RandomInt(static_cast<std::int32_t>(range))));
}

} // namespace zv
