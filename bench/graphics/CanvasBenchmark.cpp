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

// Names in a script the dialog font lacks, so every glyph comes from a face
// that stands in for it; once cached they should cost what Latin text costs.
const char* const kCjkNames[] = {"\xE5\xB1\xB1\xE7\x94\xB0\xE5\xA4\xAA\xE9\x83\x8E",
                                 "\xE6\x9D\xB1\xE4\xBA\xAC\xE9\x83\xBD",
                                 "\xE4\xBD\x90\xE8\x97\xA4\xE8\x8A\xB1\xE5\xAD\x90"};

void BM_TextFallbackWarm(benchmark::State& state) {
    TBitmap bitmap(kWidth, kHeight);
    TCanvas& canvas = PreparedCanvas(bitmap);
    canvas.Brush()->SetColor(clWindow);
    for (auto _ : state) {
        for (int line = 0; line < kTextLines; ++line) {
            const int y = (line * 11) % (kHeight - 16);
            canvas.TextRect(Bounds(4, y, 300, 14), 4, y - 1, kCjkNames[line % 3]);
            canvas.TextOut(320, y, kCjkNames[(line + 1) % 3]);
        }
        benchmark::DoNotOptimize(bitmap.Bits());
    }
}
BENCHMARK(BM_TextFallbackWarm)->Unit(benchmark::kMillisecond);

// First use of 64 characters by a new engine: Latin ones from the face
// itself, CJK ones each looked up in the fallback order and rasterized from
// the face that has them.
void FirstUse(benchmark::State& state, char32_t first) {
    std::string text;
    for (char32_t c = first; c < first + 64; ++c) {
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else {
            text += static_cast<char>(0xE0 | (c >> 12));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    TFont font;
    font.SetName("MS Sans Serif");
    font.SetHeight(-11);
    for (auto _ : state) {
        TFreeTypeFontEngine engine;
        benchmark::DoNotOptimize(engine.Measure(font, text).Width);
    }
}
void BM_FirstUseLatin(benchmark::State& state) { FirstUse(state, 0x40); }
void BM_FirstUseCjkFallback(benchmark::State& state) { FirstUse(state, 0x5C00); }
BENCHMARK(BM_FirstUseLatin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstUseCjkFallback)->Unit(benchmark::kMillisecond);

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
