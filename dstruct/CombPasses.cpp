// The comb passes, grouped so that the passes with small gaps share each trip
// through memory (see CombPasses.h).
#include "dstruct/CombPasses.h"

#include <algorithm>
#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvex::detail {

namespace {

// Below this gap the passes find the elements nearly in order: a plain loop, whose
// branch is then well predicted, beats blocks of a few pairs.
constexpr std::size_t kSmallGap = 16;

// Exchanges, in each of Count pairs (Left[i], Right[i]), the elements whose key is
// larger on the left. The pairs share no element, so the loop has no order of its
// own and runs four 32-bit lanes at a time; the masks keep it free of branches,
// whose outcome is unpredictable in the early passes. Keys stay below 2^31, so the
// signed lane comparison orders them as unsigned numbers.
bool ExchangeBlock(std::uint32_t* Left, std::uint32_t* Right, std::size_t Count, unsigned Shift) {
    std::size_t i = 0;
    std::uint32_t any = 0;
#if defined(__SSE2__)
    const __m128i shift = _mm_cvtsi32_si128(static_cast<int>(Shift));
    __m128i anyLanes = _mm_setzero_si128();
    for (; i + 4 <= Count; i += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Left + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Right + i));
        const __m128i exchange = _mm_cmpgt_epi32(_mm_srl_epi32(a, shift), _mm_srl_epi32(b, shift));
        const __m128i bits = _mm_and_si128(_mm_xor_si128(a, b), exchange);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(Left + i), _mm_xor_si128(a, bits));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(Right + i), _mm_xor_si128(b, bits));
        anyLanes = _mm_or_si128(anyLanes, exchange);
    }
    any = static_cast<std::uint32_t>(_mm_movemask_epi8(anyLanes));
#endif
    for (; i < Count; ++i) {
        const std::uint32_t a = Left[i];
        const std::uint32_t b = Right[i];
        const std::uint32_t exchange = 0u - static_cast<std::uint32_t>((a >> Shift) > (b >> Shift));
        const std::uint32_t bits = (a ^ b) & exchange;
        Left[i] = a ^ bits;
        Right[i] = b ^ bits;
        any |= exchange;
    }
    return any != 0;
}

// The same for elements of 64 bits, whose key is their upper half (Shift 32): the
// lanes compare the halves as 32-bit numbers and spread the upper half's result
// over the whole element.
bool ExchangeBlock(std::uint64_t* Left, std::uint64_t* Right, std::size_t Count, unsigned Shift) {
    std::size_t i = 0;
    std::uint64_t any = 0;
#if defined(__SSE2__)
    __m128i anyLanes = _mm_setzero_si128();
    for (; i + 2 <= Count; i += 2) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Left + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Right + i));
        const __m128i exchange = _mm_shuffle_epi32(_mm_cmpgt_epi32(a, b), _MM_SHUFFLE(3, 3, 1, 1));
        const __m128i bits = _mm_and_si128(_mm_xor_si128(a, b), exchange);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(Left + i), _mm_xor_si128(a, bits));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(Right + i), _mm_xor_si128(b, bits));
        anyLanes = _mm_or_si128(anyLanes, exchange);
    }
    any = static_cast<std::uint64_t>(_mm_movemask_epi8(anyLanes));
#endif
    for (; i < Count; ++i) {
        const std::uint64_t a = Left[i];
        const std::uint64_t b = Right[i];
        const std::uint64_t exchange = 0u - static_cast<std::uint64_t>((a >> Shift) > (b >> Shift));
        const std::uint64_t bits = (a ^ b) & exchange;
        Left[i] = a ^ bits;
        Right[i] = b ^ bits;
        any |= exchange;
    }
    return any != 0;
}

// Compares the pairs (j, j + Gap) for j in [From, To), in that order. Pairs j for
// j within one run of Gap positions share no element, so each run is one block.
template <typename Element>
bool ComparePairs(Element* Elements, std::size_t From, std::size_t To, std::size_t Gap, unsigned Shift) {
    bool exchanged = false;
    if (Gap < kSmallGap) {
        for (std::size_t j = From; j < To; ++j) {
            const Element a = Elements[j];
            const Element b = Elements[j + Gap];
            if ((a >> Shift) > (b >> Shift)) {
                Elements[j] = b;
                Elements[j + Gap] = a;
                exchanged = true;
            }
        }
        return exchanged;
    }
    for (std::size_t j = From; j < To; j += Gap) {
        exchanged |= ExchangeBlock(Elements + j, Elements + j + Gap, std::min(Gap, To - j), Shift);
    }
    return exchanged;
}

// One pass of a group run together: its gap, its pairs, how many of them are done
// and whether any exchanged.
struct TPassState {
    std::size_t gap = 0;
    std::size_t pairs = 0;
    std::size_t done = 0;
    bool exchanged = false;
};

// Gaps from 16384 down to 1 are about 38 passes; the room is ample for any
// blocking that keeps a tile's passes in cache.
constexpr std::size_t kMaxGroupPasses = 128;
using TPassGroup = std::array<TPassState, kMaxGroupPasses>;

// Runs the passes of a group tile by tile. Pass p may compare pair j once position
// j + gap is final for pass p - 1, that is once p - 1 has done pair j + gap (a
// position is last touched as the left element of its own pair), or p - 1 is
// complete. Pass p's pairs then touch only positions that p - 1 will not touch
// again, and read only positions p - 1 has finished with, so every comparison
// sees exactly what it would see with the passes run one after the other.
template <typename Element>
void RunGroup(Element* Elements, TPassState* Passes, std::size_t Count, std::size_t Tile, unsigned Shift) {
    TPassState& last = Passes[Count - 1];
    for (std::size_t front = 0; last.done < last.pairs;) {
        front += Tile;
        for (std::size_t p = 0; p < Count; ++p) {
            TPassState& pass = Passes[p];
            std::size_t limit = std::min(pass.pairs, front);
            if (p > 0) {
                const TPassState& before = Passes[p - 1];
                if (before.done == before.pairs) {
                    limit = pass.pairs;
                } else {
                    limit = before.done > pass.gap ? std::min(pass.pairs, before.done - pass.gap) : 0;
                }
            }
            if (limit > pass.done) {
                pass.exchanged |= ComparePairs(Elements, pass.done, limit, pass.gap, Shift);
                pass.done = limit;
            }
        }
    }
}

template <typename Element>
long long RunPasses(Element* Elements, std::size_t Count, unsigned Shift, const TCombBlocking& Blocking) {
    if (Count <= 1) return 0;
    const std::size_t tile = std::max<std::size_t>(Blocking.tile, 1);
    const std::size_t tailPasses = std::clamp<std::size_t>(Blocking.tailPasses, 1, kMaxGroupPasses / 2);
    long long comparisons = 0;
    auto gap = static_cast<std::size_t>(NextCombGap(static_cast<long long>(Count)));
    for (; gap > Blocking.waveGap && gap > 1; gap = static_cast<std::size_t>(NextCombGap(static_cast<long long>(gap)))) {
        ComparePairs(Elements, 0, Count - gap, gap, Shift);
        comparisons += static_cast<long long>(Count - gap);
    }

    TPassGroup passes;
    std::size_t grouped = 0;
    // The gaps left, down to the first pass with gap 1 (if they fit the group;
    // otherwise the rest follows group after group).
    const auto add = [&](std::size_t Gap) { passes[grouped++] = TPassState{Gap, Count - Gap, 0, false}; };
    bool tail = gap == 1;
    while (true) {
        grouped = 0;
        if (!tail) {
            while (grouped < kMaxGroupPasses - tailPasses && gap > 1) {
                add(gap);
                gap = static_cast<std::size_t>(NextCombGap(static_cast<long long>(gap)));
            }
            tail = gap == 1;
        }
        if (tail) {
            for (std::size_t i = 0; i < tailPasses; ++i) add(1);
        }
        RunGroup(Elements, passes.data(), grouped, tile, Shift);
        for (std::size_t p = 0; p < grouped; ++p) {
            comparisons += static_cast<long long>(passes[p].pairs);
            if (passes[p].gap == 1 && !passes[p].exchanged) return comparisons;
        }
    }
}

}  // namespace

long long RunCombPasses(std::uint32_t* Elements, std::size_t Count, unsigned Shift, const TCombBlocking& Blocking) {
    return RunPasses(Elements, Count, Shift, Blocking);
}

long long RunCombPasses(std::uint64_t* Elements, std::size_t Count, unsigned Shift, const TCombBlocking& Blocking) {
    return RunPasses(Elements, Count, Shift, Blocking);
}

}  // namespace orvex::detail
