// Global operator new/delete of the benchmark program, replaced by versions that
// count allocations and the bytes they asked for, so a benchmark can tell how many
// allocations an operation makes and how many bytes a structure keeps alive.
#pragma once

#include <cstddef>
#include <cstdint>

namespace bench {

struct AllocationCounts {
    std::uint64_t allocations = 0;  // operator new calls (and mapped scratch blocks) since start
    std::int64_t liveBytes = 0;     // requested bytes not yet freed
    std::int64_t liveBlocks = 0;
    std::int64_t peakLiveBytes = 0;  // highest liveBytes since the last ResetPeak
};

AllocationCounts CurrentAllocations();
// Starts a new peak at the bytes live now.
void ResetPeak();

}  // namespace bench
