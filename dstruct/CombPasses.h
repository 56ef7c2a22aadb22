// The comb sort's passes (shrink factor 1.3) over elements that carry their own
// sort key, for the table's sort when nothing can watch it between passes.
//
// An element is exchanged with its partner when the part of it above Shift is
// larger (the key; the bits below tell equal keys apart, which are never
// exchanged), so the result is exactly that of the plain pass-by-pass loop: the
// same gap sequence, the same pairs compared in the same order, the same
// exchanges, and the same number of comparisons.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orvex::detail {

// The gap of the pass after one with gap Gap: the integer part of Gap / 1.3,
// at least 1.
inline long long NextCombGap(long long Gap) {
    const long long next = 10 * Gap / 13;
    return next > 1 ? next : 1;
}

// How the passes are grouped. Passes whose gap is at most WaveGap run together,
// tile by tile: every pass goes as far as the pass before it allows (a position is
// final for a pass once the pass before has compared it as the left element), so
// all of them are done on one cache-sized stretch before the next is read. The
// results do not depend on these values; only the memory traffic does.
struct TCombBlocking {
    // Elements in a tile of the fastest pass.
    std::size_t tile = 8192;
    // Largest gap of the passes run together; larger gaps pass over the whole
    // array one at a time.
    std::size_t waveGap = 16384;
    // Passes with gap 1 run together at the end: after the first of them that
    // exchanges nothing the array is in order, so the later ones exchange nothing
    // either and only the comparisons up to that one are counted.
    std::size_t tailPasses = 3;
};

// Runs the passes on Elements[0 .. Count): gaps from NextCombGap(Count) down to 1,
// then gap 1 until a pass with gap 1 exchanges nothing. Returns the number of
// comparisons made. Allocates nothing.
long long RunCombPasses(std::uint32_t* Elements, std::size_t Count, unsigned Shift, const TCombBlocking& Blocking = {});
long long RunCombPasses(std::uint64_t* Elements, std::size_t Count, unsigned Shift, const TCombBlocking& Blocking = {});

}  // namespace orvex::detail
