// Removing 1,000 selected rows (half the rows of a smaller list) as the demo's
// drop does: painting held, from the last row up, RemoveRow for each selected
// one. Once after a header click has sorted the list by name and once on the
// list in fill order; and once more after the sort through RemoveRows, all the
// selected rows in one call. The selected rows are spread evenly over the list.
//
// Counters: the text storage (pages times page size) before and after, the
// rows removed, and failed = 1 when the removal stopped on an exception, whose
// message is the label. A failure is reported, not raised as an error: the
// figure of how far it came is the point, and the short run under the tests
// must pass either way. A removal that ends without an exception checks that
// exactly the selected rows went.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "BenchList.h"
#include "ListCases.h"

namespace bench {

namespace {

constexpr int kRemovedRows = 1000;

enum class TStartOrder { Sorted, FillOrder };
enum class TRemoval { RowByRow, AtOnce };

int RowsToRemove(int rows) { return std::min(kRemovedRows, rows / 2); }

double TextStorageBytes(TBenchList& List) {
    return static_cast<double>(List.ReportData()->Table()->PageCount()) * orvex::TStringArray::kPageSize;
}

void SelectSpreadRows(TBenchList& List, int Count) {
    orvex::TStringArray& table = *List.ReportData()->Table();
    List.SetPaintSuspended(true);
    for (int k = 1; k <= Count; ++k) {
        const int row = static_cast<int>(static_cast<long long>(k) * List.NrOfRows() / Count);
        table.SetRowAttrib(row, static_cast<std::uint8_t>(table.RowAttrib(row) | orvex::kRowSelected));
    }
    List.SetPaintSuspended(false);
}

void RemoveSelectedRows(TBenchList& List) {
    List.SetPaintSuspended(true);
    for (int row = List.NrOfRows(); row >= 1; --row)
        if (List.RowSelected(row)) List.RemoveRow(row);
    List.SetPaintSuspended(false);
}

void RemoveSelectedRowsAtOnce(TBenchList& List) {
    std::vector<int> selected;
    for (int row = 1; row <= List.NrOfRows(); ++row)
        if (List.RowSelected(row)) selected.push_back(row);
    List.SetPaintSuspended(true);
    List.RemoveRows(std::move(selected));
    List.SetPaintSuspended(false);
}

bool NoneSelected(TBenchList& List) {
    for (int row = 1; row <= List.NrOfRows(); ++row)
        if (List.RowSelected(row)) return false;
    return true;
}

void RemoveSelected(benchmark::State& state, TStartOrder order, TRemoval removal = TRemoval::RowByRow) {
    const int rows = static_cast<int>(state.range(0));
    const int count = RowsToRemove(rows);
    double storageBefore = 0;
    double storageAfter = 0;
    int removed = 0;
    std::string failure;
    bool exact = true;
    // The cases before may have selected rows of the kept list.
    DiscardFilledList();
    for (auto _ : state) {
        state.PauseTiming();
        TBenchList& list = FilledList(rows);
        if (order == TStartOrder::Sorted) ClickHeader(list, 1);
        SelectSpreadRows(list, count);
        storageBefore = TextStorageBytes(list);
        state.ResumeTiming();
        try {
            if (removal == TRemoval::AtOnce)
                RemoveSelectedRowsAtOnce(list);
            else
                RemoveSelectedRows(list);
        } catch (const std::exception& error) {
            if (failure.empty()) failure = error.what();
        }
        state.PauseTiming();
        storageAfter = TextStorageBytes(list);
        removed = rows - list.NrOfRows();
        if (failure.empty()) exact = exact && removed == count && NoneSelected(list);
        // The rows are gone (or half moved): the next iteration and the next
        // case start from a fresh fill.
        DiscardFilledList();
        state.ResumeTiming();
    }
    if (failure.empty() && !exact) state.SkipWithError("the removal did not take exactly the selected rows");
    state.counters["rows"] = rows;
    state.counters["removed_rows"] = removed;
    state.counters["text_bytes_before"] = storageBefore;
    state.counters["text_bytes_after"] = storageAfter;
    state.counters["failed"] = failure.empty() ? 0 : 1;
    if (!failure.empty()) state.SetLabel("failed: " + failure);
}

void BM_RemoveSelectedAfterSort(benchmark::State& state) { RemoveSelected(state, TStartOrder::Sorted); }

void BM_RemoveSelectedUnsorted(benchmark::State& state) { RemoveSelected(state, TStartOrder::FillOrder); }

void BM_RemoveSelectedAtOnceAfterSort(benchmark::State& state) {
    RemoveSelected(state, TStartOrder::Sorted, TRemoval::AtOnce);
}

}  // namespace

void RegisterRemovalCases(int Rows) {
    benchmark::RegisterBenchmark("RemoveSelectedAfterSort", BM_RemoveSelectedAfterSort)
        ->ArgName("rows")
        ->Arg(Rows)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RemoveSelectedUnsorted", BM_RemoveSelectedUnsorted)
        ->ArgName("rows")
        ->Arg(Rows)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RemoveSelectedAtOnceAfterSort", BM_RemoveSelectedAtOnceAfterSort)
        ->ArgName("rows")
        ->Arg(Rows)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace bench
