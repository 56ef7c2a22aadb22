// TStringArray::Sort: a comb sort (shrink factor 1.3) on the row map.
//
// Keys are compared after folding "A".."Z" to lower case, byte by byte as unsigned
// values, a proper prefix being the smaller. The exact gap sequence, the order of
// comparisons and the rule that equal keys are never exchanged decide where equal
// keys end up, so they are kept exactly.
//
// With an OnBeforeSortExchange handler the key of every cell is made anew for each
// comparison, because the handler is called (observably) for both cells of every
// comparison. Without one, the keys are the stored texts themselves; the sort then
// keeps the first eight folded bytes of each row's key in an array beside the row
// map, so most comparisons are decided by one integer comparison and none
// allocates.
#include <algorithm>
#include <new>

#include "dstruct/Orvex_dstruct.h"

namespace orvex {

namespace {

inline unsigned char Fold(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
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

// The first eight folded bytes, most significant first, padded with zero bytes.
// Different prefixes order two keys exactly as CompareFolded does: a shorter key
// padded with zeros is never above a longer key with the same leading bytes.
std::uint64_t FoldedPrefix(std::string_view text) {
    std::uint64_t prefix = 0;
    const std::size_t count = std::min<std::size_t>(text.size(), 8);
    for (std::size_t i = 0; i < 8; ++i) {
        prefix <<= 8;
        if (i < count) prefix |= Fold(static_cast<unsigned char>(text[i]));
    }
    return prefix;
}

inline bool ExchangeFor(int order, bool ascending) {
    return ascending ? order > 0 : order < 0;
}

inline long long NextGap(long long gap) {
    return std::max(1LL, 10 * gap / 13);
}

}  // namespace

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

bool TStringArray::ExchangeNeeded(int Col, int Col2, bool Ascending, int a, int b) {
    std::string keyA;
    std::string keyB;
    DoBeforeSortExchange(Cell(Col, a), keyA);
    DoBeforeSortExchange(Cell(Col, b), keyB);
    const int order = CompareFolded(keyA, keyB);
    if (order == 0 && Col2 >= 1) {
        DoBeforeSortExchange(Cell(Col2, a), keyA);
        DoBeforeSortExchange(Cell(Col2, b), keyB);
        return ExchangeFor(CompareFolded(keyA, keyB), Ascending);
    }
    return ExchangeFor(order, Ascending);
}

void TStringArray::Sort(int Col, int Col2, bool Ascending) {
    if (OnPercentDone) OnPercentDone(this, 0);

    const int rows = m_nrOfRows;
    long long total = rows;
    for (long long g = rows; g != 1;) {
        g = NextGap(g);
        total += rows - g;
    }

    if (rows > 1) {
        if (OnBeforeSortExchange) {
            long long count = 0;
            long long gap = rows;
            bool exchanged = true;
            // A handler that changes the row count mid-sort ends the sort early
            // instead of letting it walk a row map of another size.
            while (m_nrOfRows == rows && !(gap == 1 && !exchanged)) {
                gap = NextGap(gap);
                exchanged = false;
                for (long long j = 1; j + gap <= rows && m_nrOfRows == rows; ++j) {
                    const int a = static_cast<int>(j);
                    const int b = static_cast<int>(j + gap);
                    if (ExchangeNeeded(Col, Col2, Ascending, a, b) && m_nrOfRows == rows) {
                        std::swap(m_rows.rowMap[static_cast<std::size_t>(a - 1)],
                                  m_rows.rowMap[static_cast<std::size_t>(b - 1)]);
                        exchanged = true;
                    }
                    ++count;
                }
                ReportPercent(count, total);
            }
        } else {
            SortWithCachedKeys(Col, Col2, Ascending, total);
        }
        DoChange();
    }

    if (OnPercentDone) OnPercentDone(this, 100);
}

void TStringArray::SortWithCachedKeys(int Col, int Col2, bool Ascending, long long Total) {
    const int rows = m_nrOfRows;
    const bool primaryInRange = Col >= 0 && Col <= m_nrOfColumns;
    const bool secondaryInRange = Col2 >= 1 && Col2 <= m_nrOfColumns;
    static const std::vector<std::uint32_t> noRefs;
    const std::vector<std::uint32_t>& primaryRefs =
        primaryInRange ? m_rows.cellRefs[static_cast<std::size_t>(Col)] : noRefs;
    const std::vector<std::uint32_t>& secondaryRefs =
        secondaryInRange ? m_rows.cellRefs[static_cast<std::size_t>(Col2)] : noRefs;

    // Prefixes are indexed by storage row; rows 1..NrOfRows are the ones in use.
    std::vector<std::uint64_t> prefixes;
    try {
        prefixes.resize(static_cast<std::size_t>(rows));
    } catch (const std::bad_alloc&) {
        throw platform::EOutOfMemory();
    }
    for (int s = 0; s < rows; ++s) {
        prefixes[static_cast<std::size_t>(s)] =
            primaryInRange ? FoldedPrefix(TextAt(primaryRefs[static_cast<std::size_t>(s)])) : 0;
    }

    auto compareStorageRows = [&](std::int32_t sa, std::int32_t sb) {
        const std::uint64_t pa = prefixes[static_cast<std::size_t>(sa - 1)];
        const std::uint64_t pb = prefixes[static_cast<std::size_t>(sb - 1)];
        int order = 0;
        if (pa != pb) {
            order = pa < pb ? -1 : 1;
        } else if (primaryInRange) {
            order = CompareFolded(TextAt(primaryRefs[static_cast<std::size_t>(sa - 1)]),
                                  TextAt(primaryRefs[static_cast<std::size_t>(sb - 1)]));
        }
        if (order == 0 && Col2 >= 1) {
            if (!secondaryInRange) return false;
            return ExchangeFor(CompareFolded(TextAt(secondaryRefs[static_cast<std::size_t>(sa - 1)]),
                                             TextAt(secondaryRefs[static_cast<std::size_t>(sb - 1)])),
                               Ascending);
        }
        return ExchangeFor(order, Ascending);
    };

    std::int32_t* map = m_rows.rowMap.data();
    const unsigned generation = m_layoutGeneration;
    long long count = 0;
    long long gap = rows;
    bool exchanged = true;
    while (m_layoutGeneration == generation && !(gap == 1 && !exchanged)) {
        gap = NextGap(gap);
        exchanged = false;
        const long long comparisons = rows - gap;
        for (long long j = 0; j < comparisons; ++j) {
            if (compareStorageRows(map[j], map[j + gap])) {
                std::swap(map[j], map[j + gap]);
                exchanged = true;
            }
        }
        count += comparisons;
        // The progress handler may resize or clear the table; the loop then ends.
        ReportPercent(count, Total);
    }
}

}  // namespace orvex
