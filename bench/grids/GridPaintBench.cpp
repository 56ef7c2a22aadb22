// One full paint of a 300 x 320 pixel grid showing 20 data rows, for a short and a
// very long grid: the cost must not grow with the row count. A second pair
// measures the geometry calls a control makes on every mouse move.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/FontEngine.h"
#include "platform/Grids.h"
#include "platform/HeadlessBackend.h"

namespace {

using namespace platform;

class TBenchGrid : public TDrawGrid {
public:
    explicit TBenchGrid(TComponent* owner) : TDrawGrid(owner) {}
    void PaintNow() { Paint(); }

protected:
    // What an owner-drawn control typically does per cell: fill and a text.
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override {
        TCanvas* canvas = Canvas();
        canvas->Brush()->SetColor(AState.Contains(gdFixed) ? clBtnFace : clWindow);
        canvas->TextRect(ARect, ARect.Left + 4, ARect.Top + 2, ARow % 2 ? "odd row" : "even row");
        (void)ACol;
    }
};

std::unique_ptr<TBenchGrid> MakeGrid(int rows) {
    auto grid = std::make_unique<TBenchGrid>(nullptr);
    // A client area of 300 x 320 inside the 2-pixel sunken border.
    grid->SetBounds(0, 0, 304, 324);
    grid->SetColCount(3);
    // One header row above the data rows.
    grid->SetRowCount(rows + 1);
    grid->SetDefaultColWidth(90);
    // 320 pixels: a header row and 20 rows of 15 pixels, lines included.
    grid->SetDefaultRowHeight(14);
    grid->SetRowHeights(0, 18);
    grid->SetDefaultDrawing(false);
    grid->SetOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goColSizing, goRowSelect,
                                  goThumbTracking});
    grid->HandleNeeded();
    grid->SetTopRow(rows / 2);
    return grid;
}

void SetUpPlatform() {
    SetBackend(std::make_unique<THeadlessBackend>());
    SetFontEngine(std::make_unique<TFixedFontEngine>(6, 10));
}

void BM_FullPaint(benchmark::State& state) {
    SetUpPlatform();
    auto grid = MakeGrid(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        grid->PaintNow();
        benchmark::ClobberMemory();
    }
    state.counters["visible_rows"] = grid->VisibleRowCount();
}
BENCHMARK(BM_FullPaint)->Arg(20)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_HitTestAndCellRect(benchmark::State& state) {
    SetUpPlatform();
    auto grid = MakeGrid(static_cast<int>(state.range(0)));
    int y = 0;
    for (auto _ : state) {
        y = (y + 7) % 300;
        const TGridCoord cell = grid->MouseCoord(150, y);
        benchmark::DoNotOptimize(grid->CellRect(cell.X, cell.Y));
    }
}
BENCHMARK(BM_HitTestAndCellRect)->Arg(20)->Arg(1000000);

}  // namespace

BENCHMARK_MAIN();
