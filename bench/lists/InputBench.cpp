// What the user does most on a long list, each of which should cost the same
// on ten million rows as on twenty: a full Paint, a click that selects the
// last row in RowSelectMode 1, Ctrl+End and PageDown. Presses and keys go in
// through the headless screen. Before each timed step the list is put back
// where the step starts, outside the timed region and through the same input:
// the row above the last one selected for the click, the first row current for
// the keys. Each case checks at the end that the step did what it should.
#include <benchmark/benchmark.h>

#include "BenchList.h"
#include "ListCases.h"

namespace bench {

namespace {

const platform::TShiftState kCtrl{platform::ssCtrl};

void ReportRows(benchmark::State& state, int rows) { state.counters["rows"] = rows; }

// Whether Row is the current row and the only selected one; the check reads
// every row, so it runs once, after the timed loop.
bool OnlySelected(TBenchList& List, int Row) {
    if (CurrentRow(List) != Row) return false;
    for (int row = 1; row <= List.NrOfRows(); ++row)
        if (List.RowSelected(row) != (row == Row)) return false;
    return true;
}

void BM_FullPaint(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    TBenchList& list = FilledList(rows);
    list.SetTopRow(1);
    for (auto _ : state) {
        list.PaintNow();
        benchmark::ClobberMemory();
    }
    state.counters["visible_rows"] = list.VisibleRowCount();
    ReportRows(state, rows);
}

void BM_ClickLastRow(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    TBenchList& list = FilledList(rows);
    PressKey(platform::VK_END, kCtrl);
    for (auto _ : state) {
        state.PauseTiming();
        ClickCell(list, 1, rows - 1);
        state.ResumeTiming();
        ClickCell(list, 1, rows);
    }
    if (!OnlySelected(list, rows)) state.SkipWithError("the click did not select the last row alone");
    ReportRows(state, rows);
}

void BM_CtrlEnd(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    TBenchList& list = FilledList(rows);
    for (auto _ : state) {
        state.PauseTiming();
        PressKey(platform::VK_HOME, kCtrl);
        state.ResumeTiming();
        PressKey(platform::VK_END, kCtrl);
    }
    if (!OnlySelected(list, rows)) state.SkipWithError("Ctrl+End did not make the last row the selected one");
    ReportRows(state, rows);
}

void BM_PageDown(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    TBenchList& list = FilledList(rows);
    for (auto _ : state) {
        state.PauseTiming();
        PressKey(platform::VK_HOME, kCtrl);
        state.ResumeTiming();
        PressKey(platform::VK_NEXT);
    }
    const int reached = CurrentRow(list);
    if (reached <= 1 || !OnlySelected(list, reached)) state.SkipWithError("PageDown did not move the selection down");
    state.counters["rows_moved"] = reached - 1;
    ReportRows(state, rows);
}

}  // namespace

void RegisterInputCases(int Rows) {
    benchmark::RegisterBenchmark("FullPaint", BM_FullPaint)->ArgName("rows")->Arg(Rows)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ClickLastRow", BM_ClickLastRow)->ArgName("rows")->Arg(Rows)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("CtrlEnd", BM_CtrlEnd)->ArgName("rows")->Arg(Rows)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("PageDown", BM_PageDown)->ArgName("rows")->Arg(Rows)->Unit(benchmark::kMicrosecond);
}

}  // namespace bench
