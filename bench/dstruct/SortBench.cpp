// The table's sort of a million rows by one column, against the same comb sort and
// std::sort over plain vectors of rows, all on the same input, copied afresh
// outside the timed region for every iteration.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "BenchData.h"
#include "CountingAllocator.h"

namespace bench {
namespace {

constexpr int kSortIterations = 3;

struct ReferenceSort {
    VectorRows sorted;
    long long comparisons = 0;
};

// The vector comb sort's result, which the table must reproduce: same algorithm,
// same input, so the same order and the same number of comparisons.
const ReferenceSort& Reference() {
    static const ReferenceSort reference = [] {
        ReferenceSort result{PreparedRows(), 0};
        result.comparisons = CombSortRows(result.sorted, true);
        return result;
    }();
    return reference;
}

bool TableMatches(const orvex::TStringArray& table, const VectorRows& rows) {
    for (int row = 1; row <= kRows; ++row) {
        const std::vector<std::string>& expected = rows[static_cast<std::size_t>(row - 1)];
        if (table.CellView(1, row) != expected[0] || table.CellView(2, row) != expected[1]) return false;
    }
    return true;
}

void BM_TableSort(benchmark::State& state) {
    const ReferenceSort& reference = Reference();
    auto& prepared = const_cast<orvex::TStringArray&>(PreparedTable());
    auto table = std::make_unique<orvex::TStringArray>(nullptr);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        table->Assign(&prepared);
        const std::uint64_t before = CurrentAllocations().allocations;
        state.ResumeTiming();
        table->Sort(kSortColumn, -1, true);
        allocations += CurrentAllocations().allocations - before;
    }
    if (!TableMatches(*table, reference.sorted)) state.SkipWithError("table order differs from the vector comb sort");
    const double sorts = static_cast<double>(state.iterations());
    state.counters["comparisons"] = static_cast<double>(reference.comparisons);
    state.counters["allocations_per_sort"] = static_cast<double>(allocations) / sorts;
    state.counters["allocations_per_comparison"] =
        static_cast<double>(allocations) / sorts / static_cast<double>(reference.comparisons);
}
BENCHMARK(BM_TableSort)->Unit(benchmark::kMillisecond)->Iterations(kSortIterations);

template <typename Rows, typename SortRows>
void SortVectorRows(benchmark::State& state, const Rows& prepared, SortRows sortRows) {
    Rows rows;
    for (auto _ : state) {
        state.PauseTiming();
        rows = prepared;
        state.ResumeTiming();
        sortRows(rows);
        benchmark::DoNotOptimize(rows.data());
    }
}

void BM_VectorCombSort(benchmark::State& state) {
    long long comparisons = 0;
    SortVectorRows(state, PreparedRows(), [&comparisons](VectorRows& rows) { comparisons = CombSortRows(rows, true); });
    state.counters["comparisons"] = static_cast<double>(comparisons);
}
BENCHMARK(BM_VectorCombSort)->Unit(benchmark::kMillisecond)->Iterations(kSortIterations);

void BM_PairRowCombSort(benchmark::State& state) {
    SortVectorRows(state, PreparedPairRows(), [](PairRows& rows) { CombSortRows(rows, true); });
}
BENCHMARK(BM_PairRowCombSort)->Unit(benchmark::kMillisecond)->Iterations(kSortIterations);

void BM_VectorStdSort(benchmark::State& state) {
    SortVectorRows(state, PreparedRows(), [](VectorRows& rows) {
        std::sort(rows.begin(), rows.end(), [](const std::vector<std::string>& a, const std::vector<std::string>& b) {
            return CompareFolded(a[0], b[0]) < 0;
        });
    });
}
BENCHMARK(BM_VectorStdSort)->Unit(benchmark::kMillisecond)->Iterations(kSortIterations);

}  // namespace
}  // namespace bench
