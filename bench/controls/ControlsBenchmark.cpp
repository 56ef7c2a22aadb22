// Input routing and painting of a dialog-sized form on the headless backend:
// how many pointer moves per second the router delivers (plain, and during a
// drag with drag-over tracking), and how many full repaints per second a form
// of the demo's size with a button, a wrapped label and two panels takes.
//
//   build-*/bench/controls/bench_controls
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/Buttons.h"
#include "platform/FontEngine.h"
#include "platform/Forms.h"
#include "platform/HeadlessBackend.h"
#include "platform/StdCtrls.h"

namespace {

using namespace platform;

// Paints a plain fill and a line of text every 20 pixels, so that a repaint measures text output
// as well as filling.
class TFilledPanel : public TCustomControl {
public:
    TFilledPanel(TComponent* owner, TColor fill) : TCustomControl(owner), m_fill(fill) {}

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(m_fill);
        Canvas()->FillRect(ClientRect());
        for (int y = 0; y < ClientHeight(); y += 20) Canvas()->TextOut(4, y + 2, "Cell text");
    }

private:
    TColor m_fill;
};

// Gives one benchmark a fresh backend and form, and shuts the application down when it goes out of
// scope. It does not choose the font engine: each benchmark does that before the form is built.
// The controls are never deleted here; the form is passed to them as their owner.
struct TDemoSizedForm {
    TForm* form = nullptr;
    TFilledPanel* left = nullptr;
    TFilledPanel* right = nullptr;

    TDemoSizedForm() {
        // Ends what an earlier benchmark may have left running before the backend under it is
        // replaced.
        Application.Shutdown();
        SetBackend(std::make_unique<THeadlessBackend>());
        Application.CreateForm(form);
        form->SetBounds(360, 299, 631, 433);
        auto* button = new TBitBtn(form);
        button->SetParent(form);
        button->SetBounds(8, 8, 97, 33);
        button->SetCaption("Exit");
        auto* label = new TLabel(form);
        label->SetParent(form);
        label->SetBounds(8, 48, 606, 48);
        label->SetWordWrap(true);
        label->SetCaption(
            "Drag and drop example using two lists. You can drag entire rows of either list "
            "and drop them onto the other. The dropped item will be inserted between the rows "
            "indicated by the blue or red indicator line.");
        left = new TFilledPanel(form, clWhite);
        left->SetParent(form);
        left->SetBounds(8, 104, 305, 321);
        right = new TFilledPanel(form, clWhite);
        right->SetParent(form);
        right->SetBounds(320, 104, 305, 321);
        form->Show();
    }
    ~TDemoSizedForm() { Application.Shutdown(); }
};

// The handler only counts, so the time measured is almost wholly that of routing a move to the
// panel.
void BM_PointerMoves(benchmark::State& state) {
    SetFontEngine(std::make_unique<TFixedFontEngine>(6, 13));
    TDemoSizedForm demo;
    int moves = 0;
    demo.left->OnMouseMove = [&](TObject*, TShiftState, int, int) { ++moves; };
    int x = 0;
    for (auto _ : state) {
        // x runs through 10 to 209 and starts again, so consecutive moves differ and stay inside
        // the 305 pixel wide panel.
        Headless().MoveTo(demo.left, 10 + (x++ % 200), 50);
    }
    // Makes the count observable, so the compiler cannot discard it.
    benchmark::DoNotOptimize(moves);
    // With kIsRate the library divides the iteration count by the measured time, which gives moves
    // per second.
    state.counters["moves_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PointerMoves);

void BM_DragOverMoves(benchmark::State& state) {
    SetFontEngine(std::make_unique<TFixedFontEngine>(6, 13));
    TDemoSizedForm demo;
    demo.right->OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool& accept) {
        accept = true;
    };
    demo.left->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        demo.left->BeginDrag(true);
    };
    // The press must follow the handler assignments, because OnMouseDown is what begins the drag.
    // It comes before the loop so that only the moves are timed.
    Headless().MouseDown(demo.left, 50, 50);
    int x = 0;
    for (auto _ : state) {
        Headless().MoveTo(demo.right, 10 + (x++ % 200), 50);
    }
    // Releases the button after the loop, so the drop is not timed and the drag is over before the
    // form goes away.
    Headless().MouseUp(demo.right, 10, 50);
    state.counters["moves_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DragOverMoves);

// Loop shared by the two repaint benchmarks. The caller sets the font engine first; nothing else
// differs between them, so the gap between their figures is the cost of the engine.
void RepaintForm(benchmark::State& state) {
    TDemoSizedForm demo;
    for (auto _ : state) {
        demo.form->Repaint();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_FullRepaintFixedFont(benchmark::State& state) {
    SetFontEngine(std::make_unique<TFixedFontEngine>(6, 13));
    RepaintForm(state);
}
BENCHMARK(BM_FullRepaintFixedFont)->Unit(benchmark::kMillisecond);

void BM_FullRepaintFreeType(benchmark::State& state) {
    // Set explicitly even though it is null, so that the result does not depend on which benchmark
    // ran before.
    SetFontEngine(nullptr);
    RepaintForm(state);
}
BENCHMARK(BM_FullRepaintFreeType)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
