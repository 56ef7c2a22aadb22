// TStringArray::Sort: a comb sort (shrink factor 1.3) on the row map.
//
// Keys are compared after folding "A".."Z" to lower case, byte by byte as unsigned
// values, a proper prefix being the smaller. The exact gap sequence, the order of
// comparisons and the rule that equal keys are never exchanged decide where equal
// keys end up, so they are kept exactly.
//
// Each pass is run one of two ways, which exchange exactly the same rows:
// - Key pass: while OnBeforeSortExchange can be seen (a handler of its own, or a
//   forwarder whose target event is assigned), the key of both cells is made anew
//   for every comparison and the handler is called for each. The key texts live in
//   buffers kept for the whole sort, so a comparison allocates nothing.
// - Rank pass: otherwise the keys cannot change during the sort, so every row gets
//   a dense rank once (equal keys equal ranks, ranks ordered as the keys, the
//   secondary column breaking ties), and a comparison is one integer comparison
//   whatever the texts. The ranks sit in logical order beside the row map and are
//   exchanged with it, so the map is current whenever OnPercentDone is called.
// Which way a pass runs is decided before each pass, so a handler that assigns or
// clears the target event during the sort is followed from the next pass on.
//
// When neither the key hook nor OnPercentDone can be seen, nothing outside the
// sort runs between its passes, so no one can look at the row map in between: the
// ranks and the row-map entries are packed into one element per row and the passes
// run grouped over cache-sized tiles (CombPasses.h), which exchanges exactly the
// same rows and counts the same comparisons.
//
// Memory: the rank passes take one block of 20 bytes per row for the whole sort
// (16 for the entries the ranks are made from, 4 for the ranks); when it cannot be
// had, the key passes do the work. Nothing else is allocated per sort but the key
// buffers, and nothing per comparison.
#include <algorithm>
#include <new>

#include "dstruct/CombPasses.h"
#include "dstruct/Orvex_dstruct.h"
#include "dstruct/WorkBlock.h"
#include "platform/FaultInjection.h"

namespace orvex {

// One row in the making of the ranks: the part of its key at the current depth
// (see SetKeyPart) and its position (0-based).
struct TStringArray::RankEntry {
    std::uint64_t key;
    std::uint32_t position;
    std::uint32_t keyTail;
};

// Key texts reused by every comparison of the key passes.
struct TStringArray::SortKeyBuffers {
    std::string in;
    std::string keyA;
    std::string keyB;
};

namespace {

inline unsigned char Fold(unsigned char c) {
    return static_cast<unsigned char>(c + ((static_cast<unsigned>(c - 'A') < 26u) << 5));
}

int CompareFolded(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = Fold(static_cast<unsigned char>(a[i]));
        const unsigned char y = Fold(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

inline bool ExchangeFor(int order, bool ascending) {
    return ascending ? order > 0 : order < 0;
}

// Keys are ranked eleven folded bytes at a time, which is enough for most keys to
// be told apart in one read of their texts; every further depth reads the texts
// of its rows again, in no useful order. The part of a key at depth d holds bytes
// 11d..11d+7, zero-padded, in `key`, and bytes 11d+8..11d+10, zero-padded, in the top
// three bytes of `keyTail`, whose low byte is a length code: the number of bytes left
// from 11d when that is below 12, else 12 ("the key goes on"). Parts compare as the
// keys do: of two keys with the same padded bytes the one that ends first is a
// prefix of the other, so the smaller; keys whose parts are equal with a code below
// 12 are equal; only keys with code 12 need the next depth.
constexpr std::size_t kPartBytes = 11;
constexpr std::uint32_t kGoesOn = 12;
// Bytes of a part that a radix pass can sort on: eight in `key`, four in `keyTail`.
constexpr int kPartRadixBytes = 12;

template <typename Entry>
void SetKeyPart(Entry& Out, std::string_view Text, std::size_t Depth) {
    const std::size_t start = Depth * kPartBytes;
    const std::size_t left = Text.size() > start ? Text.size() - start : 0;
    const std::size_t count = std::min(left, kPartBytes);
    std::uint64_t head = 0;
    std::uint32_t tail = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        head <<= 8;
        if (i < count) head |= Fold(static_cast<unsigned char>(Text[start + i]));
    }
    for (std::size_t i = 8; i < kPartBytes; ++i) {
        tail <<= 8;
        if (i < count) tail |= Fold(static_cast<unsigned char>(Text[start + i]));
    }
    Out.key = head;
    Out.keyTail = (tail << 8) | static_cast<std::uint32_t>(std::min<std::size_t>(left, kGoesOn));
}

template <typename Entry>
bool SamePart(const Entry& a, const Entry& b) {
    return a.key == b.key && a.keyTail == b.keyTail;
}

template <typename Entry>
bool PartBefore(const Entry& a, const Entry& b) {
    return a.key != b.key ? a.key < b.key : a.keyTail < b.keyTail;
}

// Byte Index (0 = most significant) of an entry's key part.
template <typename Entry>
std::size_t PartByte(const Entry& e, int Index) {
    return Index < 8 ? static_cast<std::size_t>((e.key >> (56 - 8 * Index)) & 0xFF)
                     : static_cast<std::size_t>((e.keyTail >> (24 - 8 * (Index - 8))) & 0xFF);
}

// Sorts entries by their key part in place, most significant byte first (a radix
// sort that moves entries by cycles between the buckets of one byte); short ranges
// by comparisons.
template <typename Entry>
void SortByKey(Entry* begin, Entry* end, int byteIndex) {
    constexpr std::size_t kShortRange = 64;
    const auto size = static_cast<std::size_t>(end - begin);
    if (byteIndex >= kPartRadixBytes) return;  // every byte of the parts is equal
    if (size < kShortRange) {
        std::sort(begin, end, PartBefore<Entry>);
        return;
    }
    const auto bucketOf = [byteIndex](const Entry& e) { return PartByte(e, byteIndex); };
    std::uint32_t counts[256] = {};
    for (Entry* e = begin; e != end; ++e) ++counts[bucketOf(*e)];
    if (counts[bucketOf(*begin)] == size) {
        SortByKey(begin, end, byteIndex + 1);
        return;
    }
    std::uint32_t next[256];
    std::uint32_t bucketEnds[256];
    std::uint32_t start = 0;
    for (std::size_t b = 0; b < 256; ++b) {
        next[b] = start;
        start += counts[b];
        bucketEnds[b] = start;
    }
    for (std::size_t b = 0; b < 256; ++b) {
        while (next[b] < bucketEnds[b]) {
            Entry moving = begin[next[b]];
            for (std::size_t to = bucketOf(moving); to != b; to = bucketOf(moving)) std::swap(moving, begin[next[to]++]);
            begin[next[b]++] = moving;
        }
    }
    for (std::size_t b = 0; b < 256; ++b)
        if (counts[b] > 1) SortByKey(begin + (bucketEnds[b] - counts[b]), begin + bucketEnds[b], byteIndex + 1);
}

// Gives every row a dense rank: sorts the entries by the key part at one depth and
// refines each group of equal parts at the next depth, or by the secondary column
// when the primary keys are equal. Ranks are handed out from left to right, so they
// order as the keys. TextOf(stage, position) reads the primary (stage 0) or the
// secondary (stage 1) text of a row. Recursion is at most two stages of 24 depths.
template <typename TextOf>
class TRanker {
public:
    TRanker(TextOf textOf, bool secondary, std::int32_t* ranks)
        : m_textOf(textOf), m_secondary(secondary), m_ranks(ranks) {}

    template <typename Entry>
    void Rank(Entry* begin, Entry* end, int stage, std::size_t depth) {
        for (Entry* e = begin; e != end; ++e) SetKeyPart(*e, m_textOf(stage, e->position), depth);
        // Equal keys are common (duplicates, shared prefixes), and a group whose
        // parts are all equal needs no sorting.
        if (!std::is_sorted(begin, end, PartBefore<Entry>)) SortByKey(begin, end, 0);
        for (Entry* group = begin; group != end;) {
            Entry* groupEnd = group + 1;
            while (groupEnd != end && SamePart(*groupEnd, *group)) ++groupEnd;
            if (groupEnd - group > 1 && (group->keyTail & 0xFF) == kGoesOn) {
                Rank(group, groupEnd, stage, depth + 1);
            } else if (groupEnd - group > 1 && stage == 0 && m_secondary) {
                Rank(group, groupEnd, 1, 0);
            } else {
                for (Entry* e = group; e != groupEnd; ++e) m_ranks[e->position] = m_next;
                ++m_next;
            }
            group = groupEnd;
        }
    }

    std::int32_t Distinct() const { return m_next; }

private:
    TextOf m_textOf;
    bool m_secondary;
    std::int32_t* m_ranks;
    std::int32_t m_next = 0;
};

// Exchanges, in each of Count pairs (left[i], right[i]), the ranks and row-map
// entries where the left rank is larger. The pairs share no element, so the loop
// has no order of its own and compiles to vector code; the masks keep it free of
// branches, whose outcome is unpredictable in the early passes.
bool ExchangeBlock(std::int32_t* __restrict leftRanks, std::int32_t* __restrict rightRanks,
                   std::int32_t* __restrict leftMap, std::int32_t* __restrict rightMap, std::size_t count) {
    std::int32_t any = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t a = leftRanks[i];
        const std::int32_t b = rightRanks[i];
        const std::int32_t exchange = -static_cast<std::int32_t>(a > b);
        const std::int32_t rankBits = (a ^ b) & exchange;
        leftRanks[i] = a ^ rankBits;
        rightRanks[i] = b ^ rankBits;
        const std::int32_t mapBits = (leftMap[i] ^ rightMap[i]) & exchange;
        leftMap[i] ^= mapBits;
        rightMap[i] ^= mapBits;
        any |= exchange;
    }
    return any != 0;
}

// Below this gap the passes find the rows nearly in order: a plain loop, whose
// branch is then well predicted, beats blocks of a few pairs.
constexpr std::size_t kSmallGap = 16;

// One pass of the comb sort over ranks in logical order, exchanging the row-map
// entries with them. Pairs j, j + gap for j within one run of Gap positions share no
// element, so each run is one block; runs follow each other left to right, which
// keeps the order of the comparisons.
bool RankPass(std::int32_t* ranks, std::int32_t* map, std::size_t rows, std::size_t gap) {
    const std::size_t pairs = rows - gap;
    bool exchanged = false;
    if (gap < kSmallGap) {
        for (std::size_t j = 0, k = gap; j < pairs; ++j, ++k) {
            if (ranks[j] > ranks[k]) {
                std::swap(ranks[j], ranks[k]);
                std::swap(map[j], map[k]);
                exchanged = true;
            }
        }
        return exchanged;
    }
    for (std::size_t j = 0; j < pairs; j += gap) {
        const std::size_t count = std::min(gap, pairs - j);
        exchanged |= ExchangeBlock(ranks + j, ranks + j + gap, map + j, map + j + gap, count);
    }
    return exchanged;
}

// Working memory of the rank passes, taken in one block: the rank entries (16
// bytes per row) followed by the ranks (4 bytes per row).
using RankStore = detail::TWorkBlock;

template <typename Entry>
RankStore AllocateRankStore(std::size_t Rows) {
    // Without the memory for ranks the key passes still sort correctly.
    try {
        platform::AllocationPoint();
        return RankStore(Rows * (sizeof(Entry) + sizeof(std::int32_t)));
    } catch (const std::bad_alloc&) {
        return RankStore();
    }
}

// Bits needed to write Value.
unsigned BitWidth(std::uint64_t Value) {
    unsigned bits = 0;
    while (Value >> bits) ++bits;
    return bits;
}

// Whether calling Hook can have an effect: false when it is unassigned or a
// Forwarder whose target is, followed through chains of forwarders.
template <typename Forwarder, typename Event>
bool HookObservable(const Event& Hook) {
    // A chain longer than this is taken as observable rather than followed further.
    constexpr int kMaxChain = 16;
    const Event* hook = &Hook;
    for (int step = 0; step < kMaxChain; ++step) {
        if (!*hook) return false;
        const auto* forwarder = hook->template target<Forwarder>();
        if (forwarder == nullptr) return true;
        hook = &forwarder->Target();
    }
    return true;
}

}  // namespace

bool SortKeyHookObservable(const TBeforeSortExchgEvent& Hook) { return HookObservable<TSortKeyForwarder>(Hook); }

bool PercentDoneHookObservable(const TOnPercentDoneEvent& Hook) { return HookObservable<TPercentDoneForwarder>(Hook); }

void TStringArray::DoBeforeSortExchange(const std::string& InString, std::string& OutString) {
    OutString = InString;
    if (OnBeforeSortExchange) OnBeforeSortExchange(this, InString, OutString);
}

// Count / Total * 100, rounded to the nearest integer with halves going to the
// even neighbour, computed exactly in integers.
void TStringArray::ReportPercent(long long Count, long long Total) {
    if (!OnPercentDone) return;
    const long long scaled = Count * 100;
    long long quotient = scaled / Total;
    const long long twiceRemainder = 2 * (scaled % Total);
    if (twiceRemainder > Total || (twiceRemainder == Total && quotient % 2 != 0)) ++quotient;
    OnPercentDone(this, static_cast<int>(quotient));
}

void TStringArray::Sort(int Col, int Col2, bool Ascending) {
    // A map that was never written is the identity and takes no memory; the
    // passes write it, so it is written out first, where running short can be
    // reported before anything has happened.
    if (m_nrOfRows > 1) {
        try {
            m_rows.rowMap.data();
        } catch (const std::bad_alloc&) {
            throw platform::EOutOfMemory();
        }
    }
    if (OnPercentDone) OnPercentDone(this, 0);

    const int rows = m_nrOfRows;
    long long total = rows;
    for (long long g = rows; g != 1;) {
        g = detail::NextCombGap(g);
        total += rows - g;
    }

    m_lastSortComparisons = 0;
    if (rows > 1) {
        m_rowMapIdentity = false;
        RunCombSort(Col, Col2, Ascending, total);
        ++m_orderGeneration;
        DoChange();
    }

    if (OnPercentDone) OnPercentDone(this, 100);
}

void TStringArray::RunCombSort(int Col, int Col2, bool Ascending, long long Total) {
    const int rows = m_nrOfRows;
    const auto rowCount = static_cast<std::size_t>(rows);
    // A handler that resizes, clears or replaces the table ends the sort instead of
    // letting it walk arrays of another size.
    const unsigned generation = m_layoutGeneration;
    if (!SortKeyHookObservable(OnBeforeSortExchange) && !PercentDoneHookObservable(OnPercentDone) &&
        RunUnwatchedSort(Col, Col2, Ascending))
        return;

    SortKeyBuffers keys;
    RankStore rankStore;
    std::int32_t* ranks = nullptr;
    bool ranksCurrent = false;
    bool ranksUnavailable = false;

    long long count = 0;
    long long gap = rows;
    bool exchanged = true;
    while (!(gap == 1 && !exchanged)) {
        gap = detail::NextCombGap(gap);
        const bool observable = SortKeyHookObservable(OnBeforeSortExchange);
        if (!observable && !ranksCurrent && !ranksUnavailable) {
            if (!rankStore) {
                rankStore = AllocateRankStore<RankEntry>(rowCount);
                if (rankStore) {
                    ranks = reinterpret_cast<std::int32_t*>(rankStore.Data() + rowCount * sizeof(RankEntry));
                } else {
                    ranksUnavailable = true;
                }
            }
            if (rankStore) {
                RankRows(Col, Col2, Ascending, ranks, reinterpret_cast<RankEntry*>(rankStore.Data()));
                ranksCurrent = true;
            }
        }
        if (!observable && ranksCurrent) {
            exchanged = RankPass(ranks, m_rows.rowMap.data(), rowCount, static_cast<std::size_t>(gap));
            count += rows - gap;
        } else {
            // Key passes move rows without their ranks.
            ranksCurrent = false;
            exchanged = KeyHookPass(Col, Col2, Ascending, static_cast<int>(gap), keys, count);
        }
        m_lastSortComparisons = count;
        if (m_layoutGeneration != generation) return;
        const unsigned order = m_orderGeneration;
        ReportPercent(count, Total);
        if (m_layoutGeneration != generation) return;
        // Ranks sit beside the row map in logical order; a handler that reordered
        // the rows has made them stale.
        if (m_orderGeneration != order) ranksCurrent = false;
    }
}

// The whole sort when nothing can watch it: ranks made once, then all passes on
// elements that pack a row's rank above its row-map entry, so that an exchange
// moves one element. Ranks and entries share 32 bits when they fit in 31 (the
// passes compare keys as signed lanes), else an element takes 64 bits, the rank
// in the upper half. False, with the table untouched, when the memory for the
// ranks cannot be had.
bool TStringArray::RunUnwatchedSort(int Col, int Col2, bool Ascending) {
    const auto rows = static_cast<std::size_t>(m_nrOfRows);
    RankStore rankStore = AllocateRankStore<RankEntry>(rows);
    if (!rankStore) return false;
    auto* work = reinterpret_cast<RankEntry*>(rankStore.Data());
    auto* ranks = reinterpret_cast<std::int32_t*>(rankStore.Data() + rows * sizeof(RankEntry));
    const std::int32_t distinct = RankRows(Col, Col2, Ascending, ranks, work);

    std::int32_t* map = m_rows.rowMap.data();
    const unsigned entryBits = BitWidth(rows);
    if (BitWidth(static_cast<std::uint64_t>(distinct - 1)) + entryBits <= 31) {
        // The ranks' own room takes the elements.
        auto* elements = reinterpret_cast<std::uint32_t*>(ranks);
        for (std::size_t i = 0; i < rows; ++i)
            elements[i] = static_cast<std::uint32_t>(ranks[i]) << entryBits | static_cast<std::uint32_t>(map[i]);
        m_lastSortComparisons = detail::RunCombPasses(elements, rows, entryBits);
        const std::uint32_t entryMask = (1u << entryBits) - 1;
        for (std::size_t i = 0; i < rows; ++i) map[i] = static_cast<std::int32_t>(elements[i] & entryMask);
    } else {
        // The entries are done with after the ranking: their room takes the elements.
        auto* elements = reinterpret_cast<std::uint64_t*>(rankStore.Data());
        for (std::size_t i = 0; i < rows; ++i)
            elements[i] = static_cast<std::uint64_t>(ranks[i]) << 32 | static_cast<std::uint32_t>(map[i]);
        m_lastSortComparisons = detail::RunCombPasses(elements, rows, 32);
        for (std::size_t i = 0; i < rows; ++i) map[i] = static_cast<std::int32_t>(elements[i] & 0xFFFFFFFFu);
    }
    return true;
}

bool TStringArray::KeyHookPass(int Col, int Col2, bool Ascending, int Gap, SortKeyBuffers& Keys, long long& Count) {
    const long long rows = m_nrOfRows;
    const unsigned generation = m_layoutGeneration;
    bool exchanged = false;
    for (long long j = 1; j + Gap <= rows; ++j) {
        const int a = static_cast<int>(j);
        const int b = static_cast<int>(j + Gap);
        const bool exchange = ExchangeNeeded(Col, Col2, Ascending, a, b, Keys);
        ++Count;
        if (m_layoutGeneration != generation) return exchanged;
        if (exchange) {
            std::swap(m_rows.rowMap[static_cast<std::size_t>(a - 1)], m_rows.rowMap[static_cast<std::size_t>(b - 1)]);
            exchanged = true;
        }
    }
    return exchanged;
}

void TStringArray::MakeKey(int Col, int Row, std::string& In, std::string& Key) {
    In.assign(CellView(Col, Row));
    DoBeforeSortExchange(In, Key);
}

bool TStringArray::ExchangeNeeded(int Col, int Col2, bool Ascending, int a, int b, SortKeyBuffers& Keys) {
    MakeKey(Col, a, Keys.in, Keys.keyA);
    MakeKey(Col, b, Keys.in, Keys.keyB);
    const int order = CompareFolded(Keys.keyA, Keys.keyB);
    if (order == 0 && Col2 >= 1) {
        MakeKey(Col2, a, Keys.in, Keys.keyA);
        MakeKey(Col2, b, Keys.in, Keys.keyB);
        return ExchangeFor(CompareFolded(Keys.keyA, Keys.keyB), Ascending);
    }
    return ExchangeFor(order, Ascending);
}

// Ranks of the rows in their current logical order; returns how many distinct
// ranks there are. The keys are read in storage
// order, where the references and, mostly, the records lie one after the other;
// a rank depends on the key alone, so the ranks are then only carried over to the
// logical rows. Descending sorts get the ranks turned round, so that the passes
// always exchange when the left rank is larger.
std::int32_t TStringArray::RankRows(int Col, int Col2, bool Ascending, std::int32_t* Ranks, RankEntry* Work) {
    const auto rows = static_cast<std::size_t>(m_nrOfRows);
    const std::uint32_t* primary =
        Col >= 0 && Col <= m_nrOfColumns ? m_rows.cellRefs[static_cast<std::size_t>(Col)].data() : nullptr;
    // A secondary column out of range reads empty for every row, so it never
    // exchanges a tie: the same as none.
    const std::uint32_t* secondary =
        Col2 >= 1 && Col2 <= m_nrOfColumns ? m_rows.cellRefs[static_cast<std::size_t>(Col2)].data() : nullptr;
    const auto textOf = [&](int stage, std::uint32_t storageIndex) {
        const std::uint32_t* refs = stage == 0 ? primary : secondary;
        return refs ? TextAt(refs[storageIndex]) : std::string_view();
    };

    for (std::size_t i = 0; i < rows; ++i) Work[i].position = static_cast<std::uint32_t>(i);
    TRanker ranker(textOf, secondary != nullptr, Ranks);
    ranker.Rank(Work, Work + rows, 0, 0);

    // The entries are done with: their room holds the ranks by storage row while
    // they are carried over.
    auto* byStorage = reinterpret_cast<std::int32_t*>(Work);
    std::copy_n(Ranks, rows, byStorage);
    const std::int32_t* map = m_rows.rowMap.data();
    const std::int32_t top = ranker.Distinct() - 1;
    for (std::size_t i = 0; i < rows; ++i) {
        const std::int32_t rank = byStorage[map[i] - 1];
        Ranks[i] = Ascending ? rank : top - rank;
    }
    return top + 1;
}

}  // namespace orvex
