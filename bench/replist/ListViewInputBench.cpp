// Clicks on a report list view of 100,000 rows, injected through the headless
// screen as a user makes them: a header click, which sorts every row, and a
// plain click on a data cell in RowSelectMode 1, which rewrites every row's
// attribute byte. The ratio of the two says how much of a sort a click costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "platform/FontEngine.h"
#include "platform/Forms.h"
#include "platform/HeadlessBackend.h"
#include "replist/Orvex_replist.h"

namespace {

using namespace platform;
using orvex::TReportListView;

constexpr int kRows = 100000;

struct TBenchList {
    TForm* Form = nullptr;
    TReportListView* List = nullptr;
};

TBenchList MakeList() {
    Application.Shutdown();
    SetBackend(std::make_unique<THeadlessBackend>());
    SetFontEngine(std::make_unique<TFixedFontEngine>(6, 10));
    TBenchList bench;
    Application.CreateForm(bench.Form);
    bench.Form->SetBounds(0, 0, 340, 240);
    bench.List = new TReportListView(bench.Form);
    bench.List->SetParent(bench.Form);
    bench.List->SetBounds(0, 0, 300, 200);
    bench.List->SetNrOfColumns(3);
    bench.List->SetNrOfRows(kRows);
    std::mt19937 rng(7);
    orvex::TStringArray& table = *bench.List->ReportData()->Table();
    for (int row = 1; row <= kRows; ++row) {
        std::string name(8, 'a');
        for (char& ch : name) ch = static_cast<char>('a' + rng() % 26);
        table.SetCell(1, row, name);
        table.SetCell(2, row, std::to_string(rng() % 100000));
    }
    bench.Form->Show();
    return bench;
}

// Shuffles the row order so that every timed sort starts from a random order.
void ShuffleRows(orvex::TStringArray& table, std::mt19937& rng) {
    std::vector<int> order(static_cast<std::size_t>(table.NrOfRows()));
    std::iota(order.begin(), order.end(), 1);
    std::shuffle(order.begin(), order.end(), rng);
    for (int row = 1; row <= table.NrOfRows(); ++row) {
        table.SetPhysicalRow(row, order[static_cast<std::size_t>(row - 1)]);
    }
}

void Click(TReportListView* list, const TRect& cell) {
    Headless().AdvanceClock(DoubleClickTime + 1);
    Headless().Click(list, (cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
}

void BM_HeaderClickSort(benchmark::State& state) {
    TBenchList bench = MakeList();
    orvex::TStringArray& table = *bench.List->ReportData()->Table();
    std::mt19937 rng(11);
    const TRect header = bench.List->CellRect(0, 0);
    for (auto _ : state) {
        state.PauseTiming();
        ShuffleRows(table, rng);
        state.ResumeTiming();
        Click(bench.List, header);
    }
    state.counters["rows"] = kRows;
    Application.Shutdown();
}
BENCHMARK(BM_HeaderClickSort)->Unit(benchmark::kMillisecond);

void BM_PlainClickRowSelectMode1(benchmark::State& state) {
    TBenchList bench = MakeList();
    const TRect cell = bench.List->CellRect(0, 2);
    for (auto _ : state) Click(bench.List, cell);
    state.counters["rows"] = kRows;
    Application.Shutdown();
}
BENCHMARK(BM_PlainClickRowSelectMode1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
