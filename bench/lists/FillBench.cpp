// Filling a list of Rows rows: through NrOfRows and SetCellText, through
// InsertRow at the end and SetCellText, and the same texts into a vector of
// rows of two strings. Each fill starts from nothing: the list (or vector) is
// made and freed outside the timed region.
//
// bytes_per_cell is the rise of the process's resident memory over one fill,
// divided by the cells filled; it reads true only for large fills, as the
// memory comes in whole pages.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "BenchList.h"
#include "ListCases.h"
#include "ListTexts.h"

namespace bench {

namespace {

void ReportMemory(benchmark::State& state, std::int64_t rise, int rows) {
    state.counters["bytes_per_cell"] = static_cast<double>(rise) / (2.0 * rows);
    state.counters["rows"] = rows;
}

// Times Fill on a new list; the list goes before the next one is made, and the
// resident memory is read with the list and without it.
template <typename Fill>
void FillList(benchmark::State& state, Fill fill) {
    const int rows = static_cast<int>(state.range(0));
    PrepareTexts(rows);
    // The kept list of the size before would only raise the peak.
    DiscardFilledList();
    std::int64_t rise = 0;
    bool complete = true;
    for (auto _ : state) {
        state.PauseTiming();
        const std::int64_t before = ResidentBytes();
        std::unique_ptr<TBenchList> list = NewList();
        state.ResumeTiming();
        fill(*list, rows);
        state.PauseTiming();
        rise = ResidentBytes() - before;
        complete = complete && list->NrOfRows() == rows && list->GetCellText(1, rows) == NameOf(rows) &&
                   list->GetCellText(2, rows) == PasswordOf(rows);
        list.reset();
        state.ResumeTiming();
    }
    if (!complete) state.SkipWithError("the list does not hold the rows filled in");
    ReportMemory(state, rise, rows);
}

void BM_FillNrOfRows(benchmark::State& state) { FillList(state, FillThroughNrOfRows); }

void BM_FillInsertRow(benchmark::State& state) { FillList(state, FillThroughInsertRow); }

void BM_FillVector(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    PrepareTexts(rows);
    std::int64_t rise = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::int64_t before = ResidentBytes();
        state.ResumeTiming();
        TVectorRows filled(static_cast<std::size_t>(rows));
        for (int row = 1; row <= rows; ++row) {
            auto& cells = filled[static_cast<std::size_t>(row - 1)];
            cells[0] = NameOf(row);
            cells[1] = PasswordOf(row);
        }
        benchmark::DoNotOptimize(filled.data());
        state.PauseTiming();
        rise = ResidentBytes() - before;
        filled = TVectorRows();
        state.ResumeTiming();
    }
    ReportMemory(state, rise, rows);
}

}  // namespace

void RegisterFillCases(int Rows) {
    benchmark::RegisterBenchmark("FillNrOfRows", BM_FillNrOfRows)->ArgName("rows")->Arg(Rows)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FillVector", BM_FillVector)->ArgName("rows")->Arg(Rows)->Unit(benchmark::kMillisecond);
}

void RegisterInsertFillCase(int Rows) {
    benchmark::RegisterBenchmark("FillInsertRow", BM_FillInsertRow)
        ->ArgName("rows")
        ->Arg(Rows)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace bench
