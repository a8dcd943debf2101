// Counts draws in tests: how many steps the random source took between two
// of its states.
#pragma once

#include <cstdint>

#include "RandomSource.h"

namespace zv {

// The steps from before to after (at most 100000; -1 beyond). Leaves the
// source at after.
inline int StepsBetween(std::uint32_t before, std::uint32_t after) {
    RandomSeed = before;
    for (int steps = 0; steps < 100000; ++steps) {
        if (RandomSeed == after) return steps;
        NextRandomSeed();
    }
    return -1;
}

} // namespace zv
