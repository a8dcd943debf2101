/*
 * Restarts the shared draw sequence from the clock, taking no draw.
 */
#include "RandomSource.h"

#include "rtl/DateTime.h"

namespace zv {

void SeedFromClock() {
    RandomSeed = UtcMillisecondsOfDay();
}

} // namespace zv
