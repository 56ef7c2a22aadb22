// Shared input of the string-table benchmarks: one million rows of two texts, the
// same table and the same rows as plain vectors, and the plain-vector sorts the
// table's sort is measured against. The fill, read and memory figures use random
// eight-character texts in both columns; the sorts run on four kinds of text in
// column 1, with random eight-character texts in column 2.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/FoldedOrder.h"
#include "dstruct/Orvex_dstruct.h"

namespace bench {

constexpr int kRows = 1'000'000;
constexpr int kDataColumns = 2;
constexpr int kTextLength = 8;
// The column sorted by: the first data column of the table, index 0 of a vector row.
constexpr int kSortColumn = 1;

using VectorRows = std::vector<std::vector<std::string>>;
// The same rows with both texts inside the row, so a row swap moves the strings.
struct PairRow {
    std::string first;
    std::string second;
};
using PairRows = std::vector<PairRow>;

// Texts of data column 1 and 2 for each row, generated once from a fixed seed.
const std::vector<std::string>& Texts(int column);

// What column 1 holds in a sort benchmark.
enum class TTextKind {
    Random8,     // random eight letters and digits, mixed case: nearly all keys differ early
    Numbered,    // "Name 0000001" ... "Name 1000000", shuffled: a shared prefix of 8 bytes
    DemoNames,   // the demo's "first-name surname": 30 distinct texts, many duplicates
    Long20To60,  // 20 to 60 characters starting with the same 12
};
inline constexpr TTextKind kTextKinds[] = {TTextKind::Random8, TTextKind::Numbered, TTextKind::DemoNames,
                                           TTextKind::Long20To60};
const char* KindName(TTextKind kind);
// Short name of a kind in benchmark names.
const char* KindTag(TTextKind kind);
// Column 1 texts of a kind, generated from a fixed seed; column 2 is Texts(2).
std::vector<std::string> MakeSortTexts(TTextKind kind);

// A table of kRows rows, filled with Texts; built once.
const orvex::TStringArray& PreparedTable();
// The same rows as vectors of two strings; built once.
const VectorRows& PreparedRows();
const PairRows& PreparedPairRows();

std::unique_ptr<orvex::TStringArray> BuildTable();
VectorRows BuildRows();
// The same from given column 1 texts.
std::unique_ptr<orvex::TStringArray> BuildTable(const std::vector<std::string>& first);
PairRows BuildPairRows(const std::vector<std::string>& first);

inline const std::string& SortKey(const std::vector<std::string>& row) { return row[0]; }
inline const std::string& SortKey(const PairRow& row) { return row.first; }

// The table's comb sort (gap sequence and exchange rule) over vector rows, swapping
// whole rows. Returns the number of comparisons made.
template <typename Rows>
long long CombSortRows(Rows& rows, bool ascending) {
    const auto n = static_cast<long long>(rows.size());
    long long comparisons = 0;
    long long gap = n;
    if (n <= 1) return 0;
    for (;;) {
        gap = std::max(1LL, 10 * gap / 13);
        bool exchanged = false;
        for (long long j = 0; j + gap < n; ++j) {
            auto& a = rows[static_cast<std::size_t>(j)];
            auto& b = rows[static_cast<std::size_t>(j + gap)];
            const int order = CompareFolded(SortKey(a), SortKey(b));
            if (ascending ? order > 0 : order < 0) {
                std::swap(a, b);
                exchanged = true;
            }
            ++comparisons;
        }
        if (gap == 1 && !exchanged) break;
    }
    return comparisons;
}

}  // namespace bench
