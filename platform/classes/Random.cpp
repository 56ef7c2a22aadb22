/*
 * Linear congruential generator over one shared 32-bit seed; setting the same seed replays the
 * same sequence.
 */
#include "platform/Random.h"

#include <chrono>

namespace platform {

namespace {
std::uint32_t g_seed = 0;
}

void Randomize() {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    g_seed = static_cast<std::uint32_t>(ticks ^ (wall >> 7) ^ (wall << 13));
}

int Random(int range) {
    g_seed = g_seed * 0x08088405u + 1u;
    // The seed has already advanced by now.
    if (range <= 0) return 0;
    // Scales the seed to 0..range-1: seed 0x80000000 with range 10 gives 5.
    return static_cast<int>((static_cast<std::uint64_t>(g_seed) * static_cast<std::uint32_t>(range)) >> 32);
}

std::int32_t RandSeed() {
    return static_cast<std::int32_t>(g_seed);
}

void SetRandSeed(std::int32_t seed) {
    g_seed = static_cast<std::uint32_t>(seed);
}

}  // namespace platform
