// A click on a column header, which sorts every row of the list by that
// column, against std::sort of the same rows kept as a vector of two strings
// with the same case-folded comparison. Both start every sort from a random
// order, made outside the timed region: the list by its row map, the vector by
// moving its rows. Column 1 holds thirty distinct names, so most keys tie;
// column 2's passwords nearly all differ.
//
// The list checks its order afterwards (in the direction the last click chose),
// so a sort that only looks fast fails the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>

#include "BenchList.h"
#include "ListCases.h"
#include "ListTexts.h"

namespace bench {

namespace {

// The baseline's rows, kept for one size at a time.
TVectorRows& VectorRowsFor(int Rows) {
    static std::unique_ptr<TVectorRows> rows;
    if (!rows || static_cast<int>(rows->size()) != Rows) {
        rows.reset();
        rows = std::make_unique<TVectorRows>(MakeVectorRows(Rows));
    }
    return *rows;
}

bool ListOrdered(TBenchList& List, int Col, bool Ascending) {
    const orvex::TStringArray& table = *List.ReportData()->Table();
    for (int row = 2; row <= table.NrOfRows(); ++row) {
        const int order = CompareFolded(table.CellView(Col, row - 1), table.CellView(Col, row));
        if (Ascending ? order > 0 : order < 0) return false;
    }
    return true;
}

void BM_HeaderClickSort(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const int col = static_cast<int>(state.range(1));
    TBenchList& list = FilledList(rows);
    orvex::TStringArray& table = *list.ReportData()->Table();
    std::mt19937 random(11);
    for (auto _ : state) {
        state.PauseTiming();
        ShuffleRowOrder(table, random);
        state.ResumeTiming();
        ClickHeader(list, col);
    }
    if (list.ReportData()->SortColumn() != col) {
        state.SkipWithError("the header click did not sort");
    } else if (!ListOrdered(list, col, list.ReportData()->NextSortAscending())) {
        state.SkipWithError("the rows are out of order after the header click");
    }
    state.counters["rows"] = rows;
}

void BM_StdSort(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const auto key = static_cast<std::size_t>(state.range(1) - 1);
    TVectorRows& vectorRows = VectorRowsFor(rows);
    std::mt19937 random(11);
    for (auto _ : state) {
        state.PauseTiming();
        std::shuffle(vectorRows.begin(), vectorRows.end(), random);
        state.ResumeTiming();
        std::sort(vectorRows.begin(), vectorRows.end(),
                  [key](const auto& a, const auto& b) { return CompareFolded(a[key], b[key]) < 0; });
        benchmark::DoNotOptimize(vectorRows.data());
    }
    state.counters["rows"] = rows;
}

}  // namespace

void RegisterSortCases(int Rows) {
    for (int col = 1; col <= 2; ++col) {
        benchmark::RegisterBenchmark("HeaderClickSort", BM_HeaderClickSort)
            ->ArgNames({"rows", "column"})
            ->Args({Rows, col})
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("StdSort", BM_StdSort)
            ->ArgNames({"rows", "column"})
            ->Args({Rows, col})
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace bench
