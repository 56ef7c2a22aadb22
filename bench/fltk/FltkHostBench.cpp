// A click in a report list and the repaint it causes, up to the pixels
// reaching the X server: once in a list on a form of the platform's own
// window, once in the same list hosted in an FLTK program's window. Both run
// in one program on one display, so the two times compare directly; the
// hosted one is meant to stay within 1.1 times the other.
//
// The clicks go through the toolkit's event dispatch (Fl::handle) at the
// top-level window, which passes them on to the child window under the
// pointer for the hosted list, alternating between two rows so that every
// click moves the selection and repaints two rows.
//
// Needs an X display: run it under Xvfb (bench/fltk/run_with_display.sh),
// with --benchmark_enable_random_interleaving=true and some repetitions, so
// that the load of the machine falls on both alike (see the README).
#include <benchmark/benchmark.h>

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>

#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "platform/FlReportListView.h"
#include "platform/FltkBackend.h"
#include "platform/Forms.h"

// The window system's header comes last: it defines macros that clash with
// ordinary names.
#include <FL/x.H>

namespace {

using orvex::TReportListView;

constexpr int kListWidth = 305;
constexpr int kListHeight = 345;
constexpr int kRows = 12;
constexpr int kFirstRowY = 2 + 21 + 10;
constexpr int kRowPitch = 21;
constexpr int kClickX = 60;
// Rows far enough apart that two clicks never make a double-click.
constexpr int kRowA = 1;
constexpr int kRowB = 6;

void FillList(TReportListView& list) {
    list.SetNrOfColumns(2);
    list.SetNrOfRows(kRows);
    list.SetDefaultRowHeight(20);
    list.SetOptions({platform::goFixedVertLine, platform::goFixedHorzLine, platform::goVertLine,
                     platform::goRowSelect});
    list.SetRowSelectMode(TReportListView::kRowSelectSingle);
    for (int row = 1; row <= kRows; ++row) {
        list.SetCellText(1, row, "Row " + std::to_string(row));
        list.SetCellText(2, row, std::to_string(row * 37));
    }
}

// The top-level window that shows a form of its own, titled with its caption.
Fl_Window* WindowTitled(const char* title) {
    for (Fl_Window* w = Fl::first_window(); w != nullptr; w = Fl::next_window(w)) {
        if (w->label() != nullptr && std::string(w->label()) == title) return w;
    }
    return nullptr;
}

void Settle() {
    while (Fl::check() != 0 && Fl::damage() != 0) {
    }
    XSync(fl_display, False);
}

// A press and a release at a point of the window, dispatched by the toolkit,
// then the toolkit's round that draws, and a round trip to the server.
void ClickAndRepaint(Fl_Window& window, int x, int y) {
    Fl::e_x = x;
    Fl::e_y = y;
    Fl::e_x_root = window.x_root() + x;
    Fl::e_y_root = window.y_root() + y;
    Fl::e_state = 0;
    Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
    Fl::handle(FL_PUSH, &window);
    Fl::e_state = 0;
    Fl::handle(FL_RELEASE, &window);
    Fl::flush();
    XSync(fl_display, False);
}

void RunClicks(benchmark::State& state, Fl_Window& window, const TReportListView& list) {
    Settle();
    bool first = true;
    for (auto _ : state) {
        ClickAndRepaint(window, kClickX, kFirstRowY + ((first ? kRowA : kRowB) - 1) * kRowPitch);
        first = !first;
    }
    // The last click must have selected its row, or nothing was measured.
    const int lastRow = first ? kRowB : kRowA;
    if (!list.RowSelected(lastRow)) state.SkipWithError("the clicks did not reach the list");
}

struct TScene {
    std::unique_ptr<platform::TForm> OwnForm;
    TReportListView* OwnList = nullptr;
    std::unique_ptr<Fl_Double_Window> Program;
    platform::TFlReportListView* Hosted = nullptr;
};

TScene& Scene() {
    static TScene* scene = [] {
        auto* s = new TScene;
        s->OwnForm = std::make_unique<platform::TForm>(nullptr);
        s->OwnForm->SetCaption("Own form");
        s->OwnForm->SetBorderStyle(platform::bsDialog);
        s->OwnForm->SetBounds(20, 20, kListWidth, kListHeight);
        auto* list = new TReportListView(s->OwnForm.get());
        list->SetParent(s->OwnForm.get());
        list->SetBounds(0, 0, kListWidth, kListHeight);
        FillList(*list);
        s->OwnList = list;
        s->OwnForm->Show();

        s->Program = std::make_unique<Fl_Double_Window>(360, 20, kListWidth, kListHeight, "FLTK program");
        s->Hosted = new platform::TFlReportListView(0, 0, kListWidth, kListHeight);
        s->Program->end();
        FillList(s->Hosted->List());
        s->Program->show();
        Settle();
        return s;
    }();
    return *scene;
}

void BM_ClickRepaintOwnForm(benchmark::State& state) {
    TScene& scene = Scene();
    RunClicks(state, *WindowTitled("Own form"), *scene.OwnList);
}

void BM_ClickRepaintHosted(benchmark::State& state) {
    TScene& scene = Scene();
    RunClicks(state, *scene.Program, scene.Hosted->List());
}

}  // namespace

BENCHMARK(BM_ClickRepaintOwnForm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClickRepaintHosted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClickRepaintOwnForm)->Unit(benchmark::kMicrosecond)->Name("BM_ClickRepaintOwnForm/again");
BENCHMARK(BM_ClickRepaintHosted)->Unit(benchmark::kMicrosecond)->Name("BM_ClickRepaintHosted/again");

int main(int argc, char** argv) {
    // Without a display there is nothing to measure; a run of every
    // benchmark program carries on past this one.
    try {
        platform::UseFltkBackend();
    } catch (const std::exception& e) {
        std::cerr << "bench_fltk_host needs an X display (" << e.what()
                  << "); run it with bench/fltk/run_with_display.sh\n";
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
