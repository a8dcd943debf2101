/*
 * Supplies seeds for the shared generator: one from the clock, written straight into RandomSeed,
 * and one computed purely from its arguments, which leaves RandomSeed alone.
 */
#include "RandomSource.h"

#include "rtl/DateTime.h"

namespace zv {

void SeedFromClock() {
    RandomSeed = UtcMillisecondsOfDay();
}

} // namespace zv

namespace zv {
namespace {

// Each step is reversible, so two different inputs never give the same 64-bit result.
std::uint64_t SplitMix(std::uint64_t z) noexcept {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

std::uint32_t RedrawSeed(std::uint32_t RunSeed, std::string_view Table, std::int64_t Record,
                         std::int32_t Try) noexcept {
    std::uint64_t TableHash = 0xCBF29CE484222325ull;
    for (const char C : Table)
        TableHash = (TableHash ^ static_cast<unsigned char>(C)) * 0x100000001B3ull;
    std::uint64_t Z = SplitMix(RunSeed);
    Z = SplitMix(Z ^ TableHash);
    Z = SplitMix(Z ^ static_cast<std::uint64_t>(Record));
    Z = SplitMix(Z ^ static_cast<std::uint32_t>(Try));
    return static_cast<std::uint32_t>(Z >> 32);
}

} // namespace zv
