// Filtering and type-ahead on a large list, against plain baselines in the
// same run:
//   SetFilter with a three-letter text over every row  vs  the same folded
//       search in a loop over a vector of the same strings (goal: 1.5x)
//   a full Paint, a click and PageDown on the filtered list  vs  the same on
//       a 20-row list without a filter (goal: 1.1x)
//   a type-ahead jump to the last matching row (reported, no goal)
//
//   build/release/bench/lists/bench_list_filter                  1,000,000 rows
//   build/release/bench/lists/bench_list_filter --list_rows=N
//
// Times are CPU times: the machines these run on are shared.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BenchList.h"
#include "ListTexts.h"
#include "replist/FoldedSearch.h"

namespace {

using bench::TBenchList;

constexpr int kSmallRows = 20;
constexpr int kDefaultRows = 1'000'000;
// Three letters in the demo's surnames ("Illiadus", "Mailer"), in any case.
constexpr const char* kFilterText = "ILL";
// The one name the type-ahead looks for, in the last row only.
constexpr const char* kLastName = "Zora Last";
const platform::TShiftState kCtrl{platform::ssCtrl};

int g_rows = kDefaultRows;
// The 20-row list of the interaction cases (see InteractionList).
std::unique_ptr<TBenchList> g_small;

void BM_SetFilter(benchmark::State& state) {
    g_small.reset();
    TBenchList& list = bench::FilledList(g_rows);
    list.ClearFilter();
    for (auto _ : state) list.SetFilter(kFilterText);
    state.counters["shown_rows"] = list.ShownRowCount();
    if (list.ShownRowCount() == 0 || list.ShownRowCount() == g_rows) state.SkipWithError("the filter hid all or none");
}

void BM_VectorSearch(benchmark::State& state) {
    const bench::TVectorRows rows = bench::MakeVectorRows(g_rows);
    int shown = 0;
    for (auto _ : state) {
        const orvex::TFoldedSearch search(kFilterText);
        std::vector<std::uint8_t> hidden(rows.size(), 0);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            hidden[i] = search.FoundIn(rows[i][0]) || search.FoundIn(rows[i][1]) ? 0 : 1;
        }
        benchmark::DoNotOptimize(hidden.data());
        shown = static_cast<int>(std::count(hidden.begin(), hidden.end(), 0));
    }
    state.counters["shown_rows"] = shown;
}

// The list the interaction cases run on: the large one filtered, or a small
// one without a filter. The two never share the form: the small cases run
// first, and the small list goes before the large one is made, so neither
// case pays for the other list's window.
TBenchList& InteractionList(bool filtered) {
    if (!filtered) {
        if (!g_small) {
            g_small = bench::NewList();
            bench::FillThroughNrOfRows(*g_small, kSmallRows);
        }
        g_small->SetFocus();
        return *g_small;
    }
    g_small.reset();
    TBenchList& list = bench::FilledList(g_rows);
    if (!list.Filtered()) list.SetFilter(kFilterText);
    list.SetFocus();
    return list;
}

int LastShownRow(const TBenchList& list) { return list.DataRowOf(list.FixedRows() + list.ShownRowCount() - 1); }

void BM_Paint(benchmark::State& state) {
    TBenchList& list = InteractionList(state.range(0) != 0);
    list.SetTopRow(1);
    for (auto _ : state) {
        list.PaintNow();
        benchmark::ClobberMemory();
    }
}

void BM_ClickLastRow(benchmark::State& state) {
    TBenchList& list = InteractionList(state.range(0) != 0);
    const int last = LastShownRow(list);
    const int before = list.DataRowOf(list.GridRowOf(last) - 1);
    bench::PressKey(platform::VK_END, kCtrl);
    for (auto _ : state) {
        state.PauseTiming();
        bench::ClickCell(list, 1, before);
        state.ResumeTiming();
        bench::ClickCell(list, 1, last);
    }
    if (bench::CurrentRow(list) != last || !list.RowSelected(last) || list.RowSelected(before)) {
        state.SkipWithError("the click did not select the last shown row alone");
    }
}

void BM_PageDown(benchmark::State& state) {
    TBenchList& list = InteractionList(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        bench::PressKey(platform::VK_HOME, kCtrl);
        state.ResumeTiming();
        bench::PressKey(platform::VK_NEXT);
    }
    const int reached = bench::CurrentRow(list);
    if (!list.RowShown(reached) || list.GridRowOf(reached) <= list.FixedRows()) {
        state.SkipWithError("PageDown did not move to a shown row further down");
    }
}

// From the first shown row, typing finds only the last row: the search walks
// every shown row once.
void BM_TypeAheadToLastRow(benchmark::State& state) {
    TBenchList& list = bench::FilledList(g_rows);
    list.ClearFilter();
    list.SetCellText(1, g_rows, kLastName);
    list.SetIncrementalSearch(true);
    list.SetFocus();
    for (auto _ : state) {
        state.PauseTiming();
        bench::PressKey(platform::VK_HOME, kCtrl);
        platform::Headless().AdvanceClock(orvex::TReportListView::kTypeAheadPauseMs);
        state.ResumeTiming();
        platform::Headless().Char('z');
    }
    if (bench::CurrentRow(list) != g_rows) state.SkipWithError("the type-ahead did not reach the last row");
    list.SetIncrementalSearch(false);
}

class TCapturingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) m_runs[run.benchmark_name()] = run;
        ConsoleReporter::ReportRuns(runs);
    }
    const Run* Find(const std::string& name) const {
        const auto found = m_runs.find(name);
        return found == m_runs.end() || found->second.error_occurred ? nullptr : &found->second;
    }
    bool AnyFailed() const {
        for (const auto& [name, run] : m_runs)
            if (run.error_occurred) return true;
        return false;
    }

private:
    std::map<std::string, Run> m_runs;
};

double Seconds(const benchmark::BenchmarkReporter::Run& run) {
    return run.cpu_accumulated_time / static_cast<double>(run.iterations);
}

void PrintRatio(const TCapturingReporter& reporter, const std::string& what, const std::string& run,
                const std::string& base, const char* goal) {
    const auto* a = reporter.Find(run);
    const auto* b = reporter.Find(base);
    if (a == nullptr || b == nullptr) return;
    std::printf("  %-52s %10.1f us / %10.1f us = %5.2fx  %s\n", what.c_str(), Seconds(*a) * 1e6, Seconds(*b) * 1e6,
                Seconds(*a) / Seconds(*b), goal);
}

}  // namespace

int main(int argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with("--list_rows=")) {
            g_rows = std::max(kSmallRows + 1, std::atoi(argv[i] + argument.find('=') + 1));
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::PrepareTexts(g_rows);

    using TCase = void (*)(benchmark::State&);
    const std::pair<const char*, TCase> interactions[] = {
        {"Paint", BM_Paint}, {"ClickLastRow", BM_ClickLastRow}, {"PageDown", BM_PageDown}};
    for (const auto& [name, fn] : interactions) {
        benchmark::RegisterBenchmark(name, fn)->ArgName("filtered")->Arg(0)->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("SetFilter", BM_SetFilter)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("VectorSearch", BM_VectorSearch)->Unit(benchmark::kMillisecond);
    for (const auto& [name, fn] : interactions) {
        benchmark::RegisterBenchmark(name, fn)->ArgName("filtered")->Arg(1)->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("TypeAheadToLastRow", BM_TypeAheadToLastRow)->Unit(benchmark::kMillisecond);

    TCapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nGoals (%d rows, filter '%s'):\n", g_rows, kFilterText);
    PrintRatio(reporter, "SetFilter / vector loop", "SetFilter", "VectorSearch", "(at most 1.5x)");
    for (const char* operation : {"Paint", "ClickLastRow", "PageDown"}) {
        PrintRatio(reporter, std::string(operation) + " filtered / on 20 rows", std::string(operation) + "/filtered:1",
                   std::string(operation) + "/filtered:0", "(at most 1.1x)");
    }
    g_small.reset();
    bench::ReleaseScreen();
    benchmark::Shutdown();
    return reporter.AnyFailed() ? 1 : 0;
}
