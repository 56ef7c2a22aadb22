// The demo form on the headless backend with the program's real fonts: the
// in-process part of a start (loading Form1 from its description, showing it,
// filling and painting both lists) and a drop of 10 rows from the right list
// onto the left one through injected mouse input (only the release is timed).
//
//   build-*/bench/demo/bench_demo
#include <benchmark/benchmark.h>

#include <memory>

#include "demo/Form1.h"
#include "platform/FontEngine.h"
#include "platform/HeadlessBackend.h"
#include "platform/Random.h"

namespace {

using namespace platform;

constexpr std::int32_t kSeed = 42;

demo::TForm1* StartDemo() {
    Application.Shutdown();
    SetBackend(std::make_unique<THeadlessBackend>());
    SetFontEngine(nullptr);
    demo::TForm1* form = nullptr;
    Application.Initialize();
    Application.CreateForm(form);
    form->SeedRandomGenerator = [] { SetRandSeed(kSeed); };
    Application.Run();
    return form;
}

TPoint RowCentre(const orvex::TReportListView& list, int row) {
    const TRect cell = list.CellRect(0, row);
    return Point(40, (cell.Top + cell.Bottom) / 2);
}

void BM_StartUp(benchmark::State& state) {
    for (auto _ : state) {
        demo::TForm1* form = StartDemo();
        benchmark::DoNotOptimize(form);
    }
    Application.Shutdown();
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

void BM_DropTenRows(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        demo::TForm1* form = StartDemo();
        orvex::TReportListView& from = *form->RLRight;
        orvex::TReportListView& to = *form->RLLeft;
        THeadlessBackend& screen = Headless();
        const TPoint first = RowCentre(from, 1);
        const TPoint tenth = RowCentre(from, 10);
        screen.Click(&from, first.X, first.Y);
        screen.AdvanceClock(1000);
        screen.MouseDown(&from, tenth.X, tenth.Y, mbLeft, {ssShift});
        screen.MoveTo(&from, tenth.X + 1, tenth.Y);
        screen.MoveTo(&from, tenth.X + 30, tenth.Y);
        const TPoint drop = RowCentre(to, 2);
        screen.MoveTo(&to, drop.X, drop.Y - 6);
        state.ResumeTiming();
        screen.MouseUp(&to, drop.X, drop.Y - 6);
        state.PauseTiming();
        if (to.NrOfRows() != 15) state.SkipWithError("the drop did not move 10 rows");
        state.ResumeTiming();
    }
    Application.Shutdown();
}
BENCHMARK(BM_DropTenRows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
