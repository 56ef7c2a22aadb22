// Cost of building forms from descriptions: parsing alone (bytes per second)
// and parsing plus loading a form with many labels on the headless backend,
// every property going through its real setter. Loading is linear: the time
// per label (items per second) must stay the same from 1,000 to 10,000 labels.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/FontEngine.h"
#include "platform/FormDescription.h"
#include "platform/Forms.h"
#include "platform/HeadlessBackend.h"
#include "platform/StdCtrls.h"

namespace {

using namespace platform;

std::string FormWithLabels(int count) {
    std::string text =
        "object Form1: TForm\n"
        "  Left = 360\n  Top = 299\n  BorderStyle = bsDialog\n"
        "  Caption = 'Drag and Drop using a TReportListView Control'\n"
        "  ClientHeight = 433\n  ClientWidth = 631\n  Color = clBtnFace\n"
        "  Font.Height = -13\n  Font.Name = 'MS Sans Serif'\n  Font.Style = []\n";
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        text += "  object Label" + n + ": TLabel\n    Left = 8\n    Top = " + n +
                "\n    Width = 606\n    Height = 48\n    Caption = 'Row ' +\n      'number '#" +
                std::to_string(48 + i % 10) + "\n    WordWrap = True\n    Alignment = taCenter\n"
                "    Font.Style = [fsBold]\n  end\n";
    }
    return text + "end\n";
}

void Prepare() {
    static const bool ready = [] {
        SetBackend(std::make_unique<THeadlessBackend>());
        SetFontEngine(std::make_unique<TFixedFontEngine>(6, 10));
        RegisterStandardClasses();
        return true;
    }();
    (void)ready;
}

void BM_ParseFormDescription(benchmark::State& state) {
    const std::string text = FormWithLabels(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ParseFormDescription(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseFormDescription)->Arg(10)->Arg(1000);

void BM_LoadFormWithLabels(benchmark::State& state) {
    Prepare();
    const std::string text = FormWithLabels(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto form = std::make_unique<TForm>(nullptr);
        LoadFormDescription(*form, text);
        benchmark::DoNotOptimize(form->ComponentCount());
        // Freeing the form is measured on its own below.
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadFormWithLabels)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Freeing a loaded form: every component the owner frees is announced to all
// the others (Notification), so this grows with the square of the count.
void BM_FreeFormWithLabels(benchmark::State& state) {
    Prepare();
    const std::string text = FormWithLabels(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<TForm>(nullptr);
        LoadFormDescription(*form, text);
        state.ResumeTiming();
        form.reset();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FreeFormWithLabels)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
