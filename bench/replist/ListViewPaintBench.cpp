// One full Paint of the demo's right list (305 x 321, two columns of 150, one
// header row of 20 and data rows of 18) holding its 12 rows, and the same list
// holding 1,000,000 rows, shown from the top and from the middle: the cost
// must not grow with the row count, since only the visible rows are drawn.
// Compare CPU times: the machine's load shows in the wall-clock figures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/FontEngine.h"
#include "platform/HeadlessBackend.h"
#include "replist/Orvex_replist.h"

namespace {

using namespace platform;

class TBenchList : public orvex::TReportListView {
public:
    using orvex::TReportListView::TReportListView;
    void PaintNow() { Paint(); }
};

std::unique_ptr<TBenchList> MakeRightList(int rows, int topRow) {
    auto list = std::make_unique<TBenchList>(nullptr);
    list->SetBounds(0, 0, 305, 321);
    list->Font().SetHeight(-13);
    list->HandleNeeded();
    list->SetPaintSuspended(true);
    list->SetNrOfColumns(2);
    list->SetNrOfRows(rows);
    list->SetDefaultRowHeight(18);
    list->SetOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goColSizing, goRowSelect,
                                  goThumbTracking});
    list->SetRowSelectMode(2);
    list->SetColumnWidth(1, 150);
    list->SetColumnWidth(2, 150);
    list->SetRowHeights(0, 20);
    list->SetColumnHeader(1, "Name");
    list->SetColumnHeader(2, "Password");
    orvex::TStringArray& table = *list->ReportData()->Table();
    for (int row = 1; row <= rows; ++row) {
        table.SetCell(1, row, row % 2 ? "Patty Henderson" : "Woody Mailer");
        table.SetCell(2, row, row % 3 ? "dyxahy97" : "petana73");
    }
    table.SetRowAttrib(std::min(rows, 3), orvex::kRowSelected);
    list->SetTopRow(topRow);
    list->SetInterRowIndicator(topRow + 2);
    list->SetPaintSuspended(false);
    return list;
}

void SetUpPlatform() {
    SetBackend(std::make_unique<THeadlessBackend>());
    SetFontEngine(std::make_unique<TFixedFontEngine>(6, 10));
}

// Arguments: the row count and the data row shown at the top.
void BM_ListFullPaint(benchmark::State& state) {
    SetUpPlatform();
    auto list = MakeRightList(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        list->PaintNow();
        benchmark::ClobberMemory();
    }
    state.counters["top_row"] = list->TopRow();
    state.counters["visible_rows"] = list->VisibleRowCount();
}
// 20 rows fill the window as the long list does, so they are the fair
// comparison; 12 rows leave the lower part of the list empty.
BENCHMARK(BM_ListFullPaint)
    ->Args({12, 1})
    ->Args({20, 1})
    ->Args({1000000, 1})
    ->Args({1000000, 500000})
    ->Unit(benchmark::kMicrosecond);

// The same with the FreeType engine, whose glyphs come from its cache.
void BM_ListFullPaintFreeType(benchmark::State& state) {
    SetBackend(std::make_unique<THeadlessBackend>());
    SetFontEngine(nullptr);
    auto list = MakeRightList(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        list->PaintNow();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ListFullPaintFreeType)->Args({12, 1})->Args({1000000, 500000})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
