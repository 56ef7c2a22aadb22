// The run time's pseudo-random generator: a 32-bit linear congruential generator
// with a global seed, as classic run times have it. Deterministic for a given seed,
// so tests can fix RandSeed and get repeatable draws.
#pragma once

#include <cstdint>

namespace platform {

// Seeds the generator from the clock.
void Randomize();

// An integer from 0 to range - 1; 0 when range is not positive.
int Random(int range);

std::int32_t RandSeed();
void SetRandSeed(std::int32_t seed);

}  // namespace platform
