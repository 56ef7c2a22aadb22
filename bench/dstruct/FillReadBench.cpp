// Filling and reading a million-row table of short texts, and the bytes the table
// keeps alive per cell against a vector of rows of strings holding the same texts.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "BenchData.h"
#include "CountingAllocator.h"

namespace bench {
namespace {

constexpr double kCells = static_cast<double>(kRows) * kDataColumns;

void BM_TableFill(benchmark::State& state) {
    Texts(1);
    Texts(2);
    for (auto _ : state) {
        std::unique_ptr<orvex::TStringArray> table = BuildTable();
        benchmark::DoNotOptimize(table.get());
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCells));
}
BENCHMARK(BM_TableFill)->Unit(benchmark::kMillisecond)->Iterations(3);

template <typename Read>
void ReadEveryCell(benchmark::State& state, Read read) {
    const orvex::TStringArray& table = PreparedTable();
    for (auto _ : state) {
        std::size_t characters = 0;
        for (int row = 1; row <= kRows; ++row)
            for (int col = 1; col <= kDataColumns; ++col) characters += read(table, col, row);
        benchmark::DoNotOptimize(characters);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCells));
}

void BM_TableReadCell(benchmark::State& state) {
    ReadEveryCell(state, [](const orvex::TStringArray& table, int col, int row) {
        return table.Cell(col, row).size();
    });
}
BENCHMARK(BM_TableReadCell)->Unit(benchmark::kMillisecond);

void BM_TableReadCellView(benchmark::State& state) {
    ReadEveryCell(state, [](const orvex::TStringArray& table, int col, int row) {
        return table.CellView(col, row).size();
    });
}
BENCHMARK(BM_TableReadCellView)->Unit(benchmark::kMillisecond);

// Live bytes measured by the counting allocator around building the structure.
template <typename Build>
double LiveBytesOf(Build build, std::int64_t& blocks) {
    const AllocationCounts before = CurrentAllocations();
    auto structure = build();
    const AllocationCounts after = CurrentAllocations();
    blocks = after.liveBlocks - before.liveBlocks;
    benchmark::DoNotOptimize(&structure);
    return static_cast<double>(after.liveBytes - before.liveBytes);
}

void BM_TableMemory(benchmark::State& state) {
    Texts(1);
    Texts(2);
    double bytes = 0;
    std::int64_t blocks = 0;
    for (auto _ : state) bytes = LiveBytesOf([] { return BuildTable(); }, blocks);
    // The same figure worked out from the table's own counts, as a cross-check of
    // the measurement: references, row map, attribute bytes and pages.
    const orvex::TStringArray& table = PreparedTable();
    const double allocated = table.AllocatedRows();
    const double computed = (table.NrOfColumns() + 1) * allocated * 4 + allocated * 4 + allocated +
                            table.NrOfColumns() + table.PageCount() * (orvex::TStringArray::kPageSize + 4.0);
    state.counters["bytes_per_cell"] = bytes / kCells;
    state.counters["computed_bytes_per_cell"] = computed / kCells;
    state.counters["heap_blocks"] = static_cast<double>(blocks);
    state.counters["pages"] = table.PageCount();
}
BENCHMARK(BM_TableMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_VectorMemory(benchmark::State& state) {
    Texts(1);
    Texts(2);
    double bytes = 0;
    std::int64_t blocks = 0;
    for (auto _ : state) bytes = LiveBytesOf(BuildRows, blocks);
    state.counters["bytes_per_cell"] = bytes / kCells;
    state.counters["heap_blocks"] = static_cast<double>(blocks);
}
BENCHMARK(BM_VectorMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// The leaner row: a struct of two strings, short texts kept inside the strings.
void BM_PairRowMemory(benchmark::State& state) {
    Texts(1);
    Texts(2);
    double bytes = 0;
    std::int64_t blocks = 0;
    for (auto _ : state) bytes = LiveBytesOf([] { return BuildPairRows(Texts(1)); }, blocks);
    state.counters["bytes_per_cell"] = bytes / kCells;
    state.counters["heap_blocks"] = static_cast<double>(blocks);
}
BENCHMARK(BM_PairRowMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace bench
