// Large lists: every interaction on a list of millions of rows against the
// same on 20 rows, and the fills, sort and removals against plain vectors of
// strings, then a summary of the figures the goals are read from.
//
//   build/release/bench/lists/bench_large_lists                  20 and 1,000,000 rows
//   build/release/bench/lists/bench_large_lists --list_rows=1000000,10000000
//
// Options beside Google Benchmark's own:
//   --list_rows=N[,N...]    the large sizes (default 1000000); 20 rows always run
//   --insert_row_limit=N    the largest fill through InsertRow (default 0, none).
//                           With a limit, the larger sizes fill at most this
//                           many rows that way, with a fill through NrOfRows at
//                           the same size to compare with (the short run under
//                           the tests uses one).
// Ten million rows take about 2 GB at the peak and several minutes. Times are
// CPU times: the machines these run on are shared.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "BenchList.h"
#include "ListCases.h"
#include "bench/CapturingReporter.h"

namespace {

constexpr int kSmallRows = 20;
constexpr int kDefaultLargeRows = 1'000'000;
constexpr int kDefaultInsertRowLimit = 0;

// The defaults hold for an option that is not given. An insertRowLimit of zero or less means the
// InsertRow fill is not capped.
struct TOptions {
    std::vector<int> largeRows{kDefaultLargeRows};
    int insertRowLimit = kDefaultInsertRowLimit;
};

// Splits at commas and keeps only sizes above kSmallRows, which is planned anyway. Text that is no
// number reads as 0 and drops out too, so "20,abc,,5000" gives just 5000.
std::vector<int> ParseSizes(std::string_view text) {
    std::vector<int> sizes;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        // The piece is copied into a string because atoi needs a terminating null, which a view
        // into the middle of the text lacks. Without a comma, substr takes all that is left.
        const int size = std::atoi(std::string(text.substr(0, comma)).c_str());
        if (size > kSmallRows) sizes.push_back(size);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return sizes;
}

// Takes this program's options out of the arguments, leaving Google
// Benchmark's to it.
TOptions TakeOptions(int& argc, char** argv) {
    TOptions options;
    // Kept arguments are moved down over the ones taken out, starting after the program name. As
    // kept never passes i, no argument is overwritten before it is read.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with("--list_rows=")) {
            // The sizes given replace the default instead of adding to it, and a repeated option
            // replaces the earlier one. If none is above 20, only the 20-row cases remain.
            options.largeRows = ParseSizes(argument.substr(argument.find('=') + 1));
        } else if (argument.starts_with("--insert_row_limit=")) {
            options.insertRowLimit = std::atoi(argv[i] + argument.find('=') + 1);
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return options;
}

// Both vectors are copied from sets, so they are ascending and free of duplicates, and both hold
// at least the 20-row size. PrintSummary relies on this when it takes back() as the largest size.
struct TPlan {
    std::vector<int> listRows;    // every case of a list
    std::vector<int> insertRows;  // the fill through InsertRow, with both fills

    std::set<int> AllSizes() const {
        std::set<int> sizes(listRows.begin(), listRows.end());
        sizes.insert(insertRows.begin(), insertRows.end());
        return sizes;
    }
};

// Sizes 1,000,000 and 10,000,000 with a limit of 50,000 give listRows 20, 1,000,000, 10,000,000
// and insertRows 20, 50,000, as both large sizes shrink to the same one. Without a limit the two
// vectors are equal.
TPlan MakePlan(const TOptions& options) {
    std::set<int> list{kSmallRows};
    std::set<int> insert{kSmallRows};
    for (int rows : options.largeRows) {
        list.insert(rows);
        insert.insert(options.insertRowLimit > 0 ? std::min(rows, options.insertRowLimit) : rows);
    }
    return {{list.begin(), list.end()}, {insert.begin(), insert.end()}};
}

void Register(const TPlan& plan) {
    const auto has = [](const std::vector<int>& list, int rows) {
        return std::find(list.begin(), list.end(), rows) != list.end();
    };
    for (int rows : plan.AllSizes()) {
        // Registered for every size, even one that only the InsertRow fill uses, so that fill has
        // a FillNrOfRows run of the same size to be divided by.
        bench::RegisterFillCases(rows);
        if (has(plan.insertRows, rows)) bench::RegisterInsertFillCase(rows);
        if (!has(plan.listRows, rows)) continue;
        // Cases are grouped by size because the sort and input cases share the one kept list;
        // mixing sizes would refill it for each change. Removals come last, since a case that
        // removes rows discards that list.
        bench::RegisterSortCases(rows);
        bench::RegisterInputCases(rows);
        if (rows > kSmallRows) bench::RegisterRemovalCases(rows);
    }
}

using bench::TCapturingReporter;

using TRun = benchmark::BenchmarkReporter::Run;

// Rebuilds the name Google Benchmark gives a case from its registered name, ArgName and argument,
// such as "PageDown/rows:20". It must match exactly, or the lookup finds nothing and the summary
// drops the figure without an error.
std::string Name(const char* operation, int rows) { return std::string(operation) + "/rows:" + std::to_string(rows); }

// The column follows the rows, in the order of ArgNames in RegisterSortCases:
// "StdSort/rows:20/column:2".
std::string Name(const char* operation, int rows, int column) {
    return Name(operation, rows) + "/column:" + std::to_string(column);
}

// The accumulated time covers all iterations, so 3 s over 6 iterations is 0.5 s a step.
double Seconds(const TRun& run) { return run.cpu_accumulated_time / static_cast<double>(run.iterations); }

// A counter the run did not set reads as 0, the same as one set to zero.
double Counter(const TRun& run, const char* name) {
    const auto found = run.counters.find(name);
    return found == run.counters.end() ? 0.0 : found->second.value;
}

// Each branch prints 12 characters, the width of the row counts and dashes in the table, so
// columns stay aligned whatever the unit. 0.0025 s prints as 2.50 ms.
void PrintTime(double seconds) {
    if (seconds >= 1.0) {
        std::printf("%9.2f s ", seconds);
    } else if (seconds >= 1e-3) {
        std::printf("%9.2f ms", seconds * 1e3);
    } else {
        std::printf("%9.1f us", seconds * 1e6);
    }
}

// Leaves the line out when either run has no result, for instance after a benchmark filter. The
// goal is only printed beside the ratio; missing it does not change the exit code.
void PrintRatioLine(const char* what, const TRun* run, const TRun* base, const char* goal) {
    if (run == nullptr || base == nullptr) return;
    std::printf("  %-58s %6.2fx  %s\n", what, Seconds(*run) / Seconds(*base), goal);
}

void PrintSummary(const TCapturingReporter& reporter, const TPlan& plan) {
    const int largest = plan.listRows.back();
    const int largestInsert = plan.insertRows.back();
    const std::set<int> sizes = plan.AllSizes();
    std::printf("\nCPU time per step by rows:\n  %-30s", "");
    for (int rows : sizes) std::printf(" %12d", rows);
    std::printf("\n");
    const char* operations[] = {"FillNrOfRows", "FillVector", "FillInsertRow", "FullPaint", "ClickLastRow",
                                "CtrlEnd", "PageDown", "RemoveSelectedAfterSort", "RemoveSelectedUnsorted",
                                "RemoveSelectedAtOnceAfterSort"};
    for (const char* operation : operations) {
        std::printf("  %-30s", operation);
        for (int rows : sizes) {
            if (const TRun* run = reporter.Find(Name(operation, rows))) {
                std::printf(" ");
                PrintTime(Seconds(*run));
            } else {
                // A dash marks a case without a result at this size, such as the removals on 20
                // rows, which Register leaves out.
                std::printf(" %12s", "-");
            }
        }
        std::printf("\n");
    }
    // The sorts get their own loop because their names carry a column part that the table above
    // does not build.
    for (int column = 1; column <= 2; ++column)
        for (const char* operation : {"HeaderClickSort", "StdSort"}) {
            std::printf("  %-22s column %d", operation, column);
            for (int rows : sizes) {
                if (const TRun* run = reporter.Find(Name(operation, rows, column))) {
                    std::printf(" ");
                    PrintTime(Seconds(*run));
                } else {
                    std::printf(" %12s", "-");
                }
            }
            std::printf("\n");
        }

    std::printf("\nGoals (at %d rows; the goals are set for 10,000,000):\n", largest);
    for (const char* operation : {"ClickLastRow", "CtrlEnd", "PageDown"}) {
        const std::string what = std::string(operation) + " on " + std::to_string(largest) + " / on 20 rows";
        // When 20 is the only size, both lookups find the same run and the ratio is 1.00x.
        PrintRatioLine(what.c_str(), reporter.Find(Name(operation, largest)), reporter.Find(Name(operation, kSmallRows)),
                       "(at most 1.2x)");
    }
    {
        const std::string what = "FillInsertRow / FillNrOfRows, " + std::to_string(largestInsert) + " rows";
        // Both fills are read at the largest InsertRow size, not at the largest list size, because
        // with a limit FillInsertRow never ran at the latter.
        PrintRatioLine(what.c_str(), reporter.Find(Name("FillInsertRow", largestInsert)),
                       reporter.Find(Name("FillNrOfRows", largestInsert)), "(at most 2x, at 1,000,000)");
    }
    for (int column = 1; column <= 2; ++column) {
        const std::string what = "HeaderClickSort / StdSort, column " + std::to_string(column);
        PrintRatioLine(what.c_str(), reporter.Find(Name("HeaderClickSort", largest, column)),
                       reporter.Find(Name("StdSort", largest, column)), "(at most 0.5x)");
    }
    const TRun* listFill = reporter.Find(Name("FillNrOfRows", largest));
    const TRun* vectorFill = reporter.Find(Name("FillVector", largest));
    if (listFill && vectorFill)
        std::printf("  %-58s %6.1f B  (at most 18 B); vector of rows %.1f B\n", "resident bytes per cell, list",
                    Counter(*listFill, "bytes_per_cell"), Counter(*vectorFill, "bytes_per_cell"));
    for (const char* operation : {"RemoveSelectedAfterSort", "RemoveSelectedUnsorted", "RemoveSelectedAtOnceAfterSort"}) {
        const TRun* run = reporter.Find(Name(operation, largest));
        if (run == nullptr) continue;
        const double removed = Counter(*run, "removed_rows");
        // The time per row is the whole step divided by the rows removed: 1,000 rows in 1.5 s is
        // 1.50 ms a row. A count of 0, also read when the counter is absent, prints 0.00 instead
        // of dividing. Megabytes here are 1,000,000 bytes.
        std::printf("  %-30s %.0f rows in %.2f s (%.2f ms a row), text storage %.1f -> %.1f MB%s%s\n", operation,
                    removed, Seconds(*run), removed > 0 ? 1e3 * Seconds(*run) / removed : 0.0,
                    Counter(*run, "text_bytes_before") / 1e6, Counter(*run, "text_bytes_after") / 1e6,
                    Counter(*run, "failed") != 0 ? ", " : "", run->report_label.c_str());
    }
    std::printf("  (removal after a sort: under 2 s for 1,000 rows of 1,000,000, text storage not growing)\n");
}

}  // namespace

int main(int argc, char** argv) {
    // This program's options must be gone before Google Benchmark reads the arguments, or
    // ReportUnrecognizedArguments would reject them and end the run.
    const TOptions options = TakeOptions(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const TPlan plan = MakePlan(options);
    Register(plan);
    TCapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter, plan);
    // The kept list and the form go while main still runs, instead of leaving the list to the
    // destruction of static objects at exit.
    bench::ReleaseScreen();
    benchmark::Shutdown();
    // A failed self-check fails the program, so a scripted run notices it.
    return reporter.AnyFailed() ? 1 : 0;
}
