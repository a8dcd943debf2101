// The library's single pseudo-random source: a 32-bit linear congruential
// generator shared by every generator of the plug-in, and the source a
// generation run draws from (TRandomSource).
#pragma once

#include <cstdint>
#include <string_view>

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

// Which sequence the draws of a generation run follow. Every generator draws
// through the functions above, from the one state RandomSeed, so that a
// value costs a multiply and an add per draw and no call; a source decides
// what that state is while a run draws. Enter makes the source's state the
// current one and Leave keeps where the draws took it and puts back the
// state Enter found, so sources nest and a run never disturbs a sequence it
// does not own. Neither draws: the values of a run follow from the source's
// Seed when the run starts and the order of its draws.
class TRandomSource {
public:
    virtual ~TRandomSource() = default;
    // The state the source's next draw steps from.
    virtual std::uint32_t Seed() const noexcept = 0;
    virtual void SetSeed(std::uint32_t seed) noexcept = 0;
    virtual void Enter() noexcept = 0;
    virtual void Leave() noexcept = 0;
};

// The defined source: RandomSeed itself, which runs on from one run to the
// next (seeded from the clock when the dialog opens). Entering it changes
// nothing, so a run draws exactly what the library's functions draw.
class TGlobalRandomSource final : public TRandomSource {
public:
    std::uint32_t Seed() const noexcept override { return RandomSeed; }
    void SetSeed(std::uint32_t seed) noexcept override { RandomSeed = seed; }
    void Enter() noexcept override {}
    void Leave() noexcept override {}
};

// A sequence of its own, from a given seed: the same generator, so a run
// drawn from it gives the values a run from RandomSeed = seed gives, while
// RandomSeed stays as it was.
class TSeededRandomSource final : public TRandomSource {
public:
    explicit TSeededRandomSource(std::uint32_t seed) noexcept : FSeed(seed) {}
    std::uint32_t Seed() const noexcept override { return FEntered ? RandomSeed : FSeed; }
    void SetSeed(std::uint32_t seed) noexcept override {
        if (FEntered)
            RandomSeed = seed;
        else
            FSeed = seed;
    }
    void Enter() noexcept override {
        FOuter = RandomSeed;
        RandomSeed = FSeed;
        FEntered = true;
    }
    void Leave() noexcept override {
        FSeed = RandomSeed;
        RandomSeed = FOuter;
        FEntered = false;
    }

private:
    std::uint32_t FSeed;
    std::uint32_t FOuter = 0; // RandomSeed as Enter found it
    bool FEntered = false;
};

// The seed a record's redraw after a rejection starts from (Try 1 for the
// first redraw, 2 for the next, ...): a sequence of its own for each record
// and try, derived from the run's seed, the table's name and the record's
// number, so a redraw takes the same values whether the rejection was found
// at once or at the end of a block of records. Four splitmix64 steps: over
// the run's seed, then with the FNV-1a hash of Table's bytes, the record's
// number and the try mixed in; the upper 32 bits of the last. No draw.
std::uint32_t RedrawSeed(std::uint32_t RunSeed, std::string_view Table, std::int64_t Record,
                         std::int32_t Try) noexcept;

// Draws from Source for the scope's lifetime (Enter ... Leave).
class TRandomScope {
public:
    explicit TRandomScope(TRandomSource& source) noexcept : FSource(source) { FSource.Enter(); }
    ~TRandomScope() { FSource.Leave(); }
    TRandomScope(const TRandomScope&) = delete;
    TRandomScope& operator=(const TRandomScope&) = delete;

private:
    TRandomSource& FSource;
};

} // namespace zv
