// Frame rates of the software canvas at the size of the demo's dialog, with
// the FreeType engine: a frame is what a full repaint of a report list costs.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/FontEngine.h"
#include "platform/Graphics.h"

namespace {

using namespace platform;

constexpr int kWidth = 631;
constexpr int kHeight = 433;
constexpr int kRectangles = 200;
constexpr int kTextLines = 40;
constexpr int kCellHeight = 21;

void DrawCells(TCanvas& canvas) {
    for (int i = 0; i < kRectangles; ++i) {
        const int column = i % 4;
        const int row = i / 4;
        const TRect cell = Bounds(column * 157, (row * kCellHeight) % kHeight, 158, kCellHeight + 1);
        canvas.Pen()->SetColor(i % 2 ? clBtnShadow : clBlack);
        canvas.Brush()->SetColor(row % 2 ? clWindow : clBtnFace);
        canvas.Rectangle(cell);
    }
}

void DrawText(TCanvas& canvas) {
    canvas.Brush()->SetColor(clWindow);
    for (int line = 0; line < kTextLines; ++line) {
        const int y = (line * 11) % (kHeight - 16);
        canvas.TextRect(Bounds(4, y, 300, 14), 4, y - 1, "Stanley Brennan   kavohepu   " + std::to_string(line));
        canvas.TextOut(320, y, "Password column, line " + std::to_string(line));
    }
}

TCanvas& PreparedCanvas(TBitmap& bitmap) {
    SetFontEngine(std::make_unique<TFreeTypeFontEngine>());
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Font()->SetName("MS Sans Serif");
    canvas.Font()->SetHeight(-11);
    return canvas;
}

void BM_Frame(benchmark::State& state) {
    TBitmap bitmap(kWidth, kHeight);
    TCanvas& canvas = PreparedCanvas(bitmap);
    for (auto _ : state) {
        DrawCells(canvas);
        DrawText(canvas);
        benchmark::DoNotOptimize(bitmap.Bits());
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond);

void BM_RectanglesOnly(benchmark::State& state) {
    TBitmap bitmap(kWidth, kHeight);
    TCanvas& canvas = PreparedCanvas(bitmap);
    for (auto _ : state) {
        DrawCells(canvas);
        benchmark::DoNotOptimize(bitmap.Bits());
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RectanglesOnly)->Unit(benchmark::kMillisecond);

void BM_TextOnly(benchmark::State& state) {
    TBitmap bitmap(kWidth, kHeight);
    TCanvas& canvas = PreparedCanvas(bitmap);
    for (auto _ : state) {
        DrawText(canvas);
        benchmark::DoNotOptimize(bitmap.Bits());
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TextOnly)->Unit(benchmark::kMillisecond);

// Shapes of a check-box column: a box, a radio ring and the marks inside.
void BM_CheckMarks(benchmark::State& state) {
    TBitmap bitmap(kWidth, kHeight);
    TCanvas& canvas = PreparedCanvas(bitmap);
    for (auto _ : state) {
        for (int row = 0; row < kHeight / kCellHeight; ++row) {
            const int t = row * kCellHeight;
            canvas.Pen()->SetColor(clBtnShadow);
            canvas.Rectangle(4, t + 4, 15, t + 15);
            canvas.Ellipse(24, t + 4, 35, t + 15);
            canvas.Pen()->SetColor(clBlack);
            for (int i = 0; i < 3; ++i) {
                canvas.MoveTo(6, t + 8 + i);
                canvas.LineTo(9, t + 11 + i);
                canvas.MoveTo(8, t + 10 + i);
                canvas.LineTo(13, t + 5 + i);
            }
        }
        benchmark::DoNotOptimize(bitmap.Bits());
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CheckMarks)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
