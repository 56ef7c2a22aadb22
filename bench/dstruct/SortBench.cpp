// The table's sort of a million rows by column 1, alone and through a report list
// view's SortByColumn (its forwarders installed, its own events unassigned),
// against the same comb sort and std::sort over a vector of structs of two
// strings, on four kinds of text, all on the same input, restored outside the
// timed region for every iteration.
//
// Each table and view run checks itself against the struct comb sort: the same
// order of both columns (column 2 tells rows with equal keys apart, so the order of
// ties is checked too) and the same number of comparisons, counted by the table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "BenchData.h"
#include "CountingAllocator.h"
#include "platform/FontEngine.h"
#include "platform/HeadlessBackend.h"
#include "replist/Orvex_replist.h"

namespace bench {
namespace {

constexpr int kSortIterations = 3;

// Everything the sorts of one kind of text need. Only one kind is kept at a time:
// the runs are registered kind by kind.
struct KindData {
    TTextKind kind;
    std::unique_ptr<orvex::TStringArray> table;
    std::unique_ptr<orvex::TReportListView> view;
    PairRows rows;
    PairRows combSorted;
    long long combComparisons = 0;
};

void EnsurePlatform() {
    static const bool ready = [] {
        platform::SetBackend(std::make_unique<platform::THeadlessBackend>());
        platform::SetFontEngine(std::make_unique<platform::TFixedFontEngine>(6, 10));
        return true;
    }();
    (void)ready;
}

// Puts the rows of Prepared into the view's table while keeping the handlers the
// view installed on it (a copy brings the source's handlers along).
void LoadViewTable(orvex::TReportListView& view, const orvex::TStringArray& prepared) {
    orvex::TStringArray& table = *view.ReportData()->Table();
    const platform::TNotifyEvent onChange = table.OnChange;
    const orvex::TOnPercentDoneEvent onPercentDone = table.OnPercentDone;
    const orvex::TBeforeSortExchgEvent onBeforeSortExchange = table.OnBeforeSortExchange;
    table.Assign(const_cast<orvex::TStringArray*>(&prepared));
    table.OnChange = onChange;
    table.OnPercentDone = onPercentDone;
    table.OnBeforeSortExchange = onBeforeSortExchange;
}

const KindData& DataFor(TTextKind kind) {
    static std::unique_ptr<KindData> data;
    if (data && data->kind == kind) return *data;
    data.reset();
    EnsurePlatform();
    auto fresh = std::make_unique<KindData>();
    fresh->kind = kind;
    const std::vector<std::string> first = MakeSortTexts(kind);
    fresh->table = BuildTable(first);
    fresh->rows = BuildPairRows(first);
    fresh->combSorted = fresh->rows;
    fresh->combComparisons = CombSortRows(fresh->combSorted, true);
    fresh->view = std::make_unique<orvex::TReportListView>(nullptr);
    fresh->view->SetNrOfColumns(kDataColumns);
    fresh->view->SetNrOfRows(kRows);
    data = std::move(fresh);
    return *data;
}

bool TableMatches(const orvex::TStringArray& table, const PairRows& rows) {
    if (table.NrOfRows() != static_cast<int>(rows.size())) return false;
    for (int row = 1; row <= table.NrOfRows(); ++row) {
        const PairRow& expected = rows[static_cast<std::size_t>(row - 1)];
        if (table.CellView(1, row) != expected.first || table.CellView(2, row) != expected.second) return false;
    }
    return true;
}

// Times Sort on a table that Restore fills afresh before every iteration, then checks
// the result and reports the table's own comparison count and what the sort
// allocated.
template <typename Restore, typename SortOnce>
void RunTableSort(benchmark::State& state, const KindData& data, orvex::TStringArray& table, Restore restore,
                  SortOnce sortOnce) {
    std::uint64_t allocations = 0;
    std::int64_t extraBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        restore();
        const AllocationCounts before = CurrentAllocations();
        ResetPeak();
        state.ResumeTiming();
        sortOnce();
        state.PauseTiming();
        const AllocationCounts after = CurrentAllocations();
        allocations += after.allocations - before.allocations;
        extraBytes = std::max(extraBytes, after.peakLiveBytes - before.liveBytes);
        state.ResumeTiming();
    }
    if (table.LastSortComparisons() != data.combComparisons) {
        state.SkipWithError("the table counted another number of comparisons than the struct comb sort");
    } else if (!TableMatches(table, data.combSorted)) {
        state.SkipWithError("table order differs from the struct comb sort");
    }
    const double sorts = static_cast<double>(state.iterations());
    state.counters["comparisons"] = static_cast<double>(table.LastSortComparisons());
    state.counters["allocations_per_sort"] = static_cast<double>(allocations) / sorts;
    state.counters["allocations_per_comparison"] =
        static_cast<double>(allocations) / sorts / static_cast<double>(std::max(1LL, table.LastSortComparisons()));
    state.counters["extra_bytes_per_row"] = static_cast<double>(extraBytes) / kRows;
}

void BM_TableSort(benchmark::State& state, TTextKind kind) {
    const KindData& data = DataFor(kind);
    auto table = std::make_unique<orvex::TStringArray>(nullptr);
    RunTableSort(
        state, data, *table, [&] { table->Assign(data.table.get()); }, [&] { table->Sort(kSortColumn, -1, true); });
}

void BM_ViewSort(benchmark::State& state, TTextKind kind) {
    const KindData& data = DataFor(kind);
    orvex::TReportListView& view = *data.view;
    RunTableSort(
        state, data, *view.ReportData()->Table(), [&] { LoadViewTable(view, *data.table); },
        [&] { view.SortByColumn(kSortColumn, -1, true); });
}

// With a key handler of the table's own, which the sort calls for both cells of
// every comparison: the key texts are made in buffers kept for the whole sort, so
// even texts too long for a string's own space allocate nothing per comparison.
void BM_TableSortWithKeyHandler(benchmark::State& state, TTextKind kind) {
    const KindData& data = DataFor(kind);
    auto table = std::make_unique<orvex::TStringArray>(nullptr);
    long long calls = 0;
    RunTableSort(
        state, data, *table,
        [&] {
            table->Assign(data.table.get());
            calls = 0;
            table->OnBeforeSortExchange = [&calls](platform::TObject*, const std::string&, std::string&) { ++calls; };
        },
        [&] { table->Sort(kSortColumn, -1, true); });
    if (calls < 2 * table->LastSortComparisons()) state.SkipWithError("the key handler missed comparisons");
    state.counters["handler_calls"] = static_cast<double>(calls);
}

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

void BM_StructCombSort(benchmark::State& state, TTextKind kind) {
    long long comparisons = 0;
    SortVectorRows(state, DataFor(kind).rows, [&comparisons](PairRows& rows) { comparisons = CombSortRows(rows, true); });
    state.counters["comparisons"] = static_cast<double>(comparisons);
}

void BM_StructStdSort(benchmark::State& state, TTextKind kind) {
    SortVectorRows(state, DataFor(kind).rows, [](PairRows& rows) {
        std::sort(rows.begin(), rows.end(),
                  [](const PairRow& a, const PairRow& b) { return CompareFolded(a.first, b.first) < 0; });
    });
}

// The same comb sort over rows kept as vectors of strings, on the 8-letter texts.
void BM_VectorCombSort(benchmark::State& state) {
    long long comparisons = 0;
    SortVectorRows(state, PreparedRows(), [&comparisons](VectorRows& rows) { comparisons = CombSortRows(rows, true); });
    state.counters["comparisons"] = static_cast<double>(comparisons);
}

// Kind by kind, so that each kind's data is built once.
const bool kRegistered = [] {
    for (TTextKind kind : kTextKinds) {
        const std::string tag = KindTag(kind);
        benchmark::RegisterBenchmark(("TableSort/" + tag).c_str(), BM_TableSort, kind)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(kSortIterations);
        benchmark::RegisterBenchmark(("ViewSort/" + tag).c_str(), BM_ViewSort, kind)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(kSortIterations);
        if (kind == TTextKind::Long20To60)
            benchmark::RegisterBenchmark(("TableSortWithKeyHandler/" + tag).c_str(), BM_TableSortWithKeyHandler, kind)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        benchmark::RegisterBenchmark(("StructCombSort/" + tag).c_str(), BM_StructCombSort, kind)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(kSortIterations);
        benchmark::RegisterBenchmark(("StructStdSort/" + tag).c_str(), BM_StructStdSort, kind)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(kSortIterations);
    }
    benchmark::RegisterBenchmark("VectorCombSort/random8", BM_VectorCombSort)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(kSortIterations);
    return true;
}();

}  // namespace
}  // namespace bench
