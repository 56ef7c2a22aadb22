// CSV export of a list of Rows rows (the demo's kind of names and passwords)
// against a straightforward loop over a std::vector of two-string rows that
// makes the same bytes, to a string and to a file, in the same run; and the
// peak of heap memory the file export takes beyond what lives before it.
//
//   build/release/bench/export/bench_export                      1,000,000 rows
//   build/release/bench/export/bench_export --export_rows=N
//
// Each export's output is compared with the loop's once, before timing; a
// difference fails the run. Times are CPU times: the machines are shared.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "bench/dstruct/CountingAllocator.h"
#include "bench/lists/BenchList.h"
#include "bench/lists/ListTexts.h"
#include "bench/CapturingReporter.h"

namespace {

using bench::TVectorRows;

// Used when no row count is given on the command line.
constexpr int kDefaultRows = 1'000'000;
// Only printed beside the measured ratio; missing it does not change the exit code.
constexpr double kGoalRatio = 1.5;

// Must be final before the first call of Fixture, which builds its data once from this value.
int g_rows = kDefaultRows;

// The process id keeps runs at the same time apart, and the suffix keeps the two file benchmarks
// of one run apart.
std::string FilePath(const char* what) {
    return "/tmp/orvex-export-bench-" + std::to_string(::getpid()) + "-" + what + ".csv";
}

// The other options keep their defaults, so the byte comparisons also depend on those giving a
// header line, commas and CRLF.
orvex::TExportOptions CsvOptions() {
    orvex::TExportOptions options;
    options.Format = orvex::TExportFormat::Csv;
    return options;
}

// --- The baseline: what one writes without the list ---

void AppendField(std::string& out, const std::string& text) {
    // Quotes only where a comma, quote or line break requires it, and doubles inner quotes: a"b
    // becomes "a""b", while plain text is appended unchanged.
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// Also makes the expected bytes for both list exports, so its format must match theirs down to the
// CRLF after the last row.
std::string VectorCsv(const TVectorRows& rows) {
    std::string out = "Name,Password\r\n";
    for (const auto& row : rows) {
        AppendField(out, row[0]);
        out += ',';
        AppendField(out, row[1]);
        out += "\r\n";
    }
    return out;
}

void VectorCsvFile(const TVectorRows& rows, const std::string& path) {
    std::ofstream file(path, std::ios::binary);
    file << "Name,Password\r\n";
    // One buffer serves every row, so the text held in memory does not grow with the number of
    // rows.
    std::string line;
    for (const auto& row : rows) {
        line.clear();
        AppendField(line, row[0]);
        line += ',';
        AppendField(line, row[1]);
        line += "\r\n";
        file << line;
    }
}

// A file that cannot be opened gives an empty string, which then fails the comparison with the
// expected text.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct TFixture {
    bench::TBenchList* list = nullptr;
    TVectorRows vector;
    std::string expected;
};

TFixture& Fixture() {
    static TFixture fixture;
    // A null list means nothing is built yet. The benchmarks call this before their loops, so the
    // build stays out of the timings.
    if (fixture.list == nullptr) {
        bench::PrepareTexts(g_rows);
        fixture.list = &bench::FilledList(g_rows);
        // These headers must equal the header line written out in VectorCsv, or the comparisons
        // fail.
        fixture.list->SetColumnHeader(1, "Name");
        fixture.list->SetColumnHeader(2, "Password");
        fixture.vector = bench::MakeVectorRows(g_rows);
        fixture.expected = VectorCsv(fixture.vector);
    }
    return fixture;
}

void BM_ListCsvToString(benchmark::State& state) {
    TFixture& f = Fixture();
    // Runs before the loop, so the check is not timed; after an error the loop makes no
    // iterations.
    if (f.list->Export(CsvOptions()) != f.expected) state.SkipWithError("the export differs from the loop's bytes");
    for (auto _ : state) {
        std::string out = f.list->Export(CsvOptions());
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["rows"] = g_rows;
}

void BM_VectorCsvToString(benchmark::State& state) {
    TFixture& f = Fixture();
    for (auto _ : state) {
        std::string out = VectorCsv(f.vector);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["rows"] = g_rows;
}

// Peak of the heap during one file export, over what lived before it.
void BM_ListCsvToFile(benchmark::State& state) {
    TFixture& f = Fixture();
    const std::string path = FilePath("list");
    f.list->ExportToFile(path, CsvOptions());
    if (ReadFile(path) != f.expected) state.SkipWithError("the file differs from the loop's bytes");
    std::int64_t peakExtra = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Live bytes are read just before the peak restarts, so the fixture's own memory drops out
        // of the difference: 500 bytes live before and a peak of 700 count as 200.
        const std::int64_t before = bench::CurrentAllocations().liveBytes;
        bench::ResetPeak();
        state.ResumeTiming();
        f.list->ExportToFile(path, CsvOptions());
        state.PauseTiming();
        // Keeps the worst iteration rather than the last or the mean.
        peakExtra = std::max(peakExtra, bench::CurrentAllocations().peakLiveBytes - before);
        state.ResumeTiming();
    }
    std::remove(path.c_str());
    state.counters["rows"] = g_rows;
    state.counters["peak_extra_bytes"] = static_cast<double>(peakExtra);
}

void BM_VectorCsvToFile(benchmark::State& state) {
    TFixture& f = Fixture();
    const std::string path = FilePath("vector");
    for (auto _ : state) VectorCsvFile(f.vector, path);
    std::remove(path.c_str());
    state.counters["rows"] = g_rows;
}

using bench::TCapturingReporter;

// The accumulated time covers all iterations: 2 s over 10 iterations gives 0.2 s for each export.
double Seconds(const benchmark::BenchmarkReporter::Run& run) {
    return run.cpu_accumulated_time / static_cast<double>(run.iterations);
}

void PrintRatio(const TCapturingReporter& reporter, const char* what, const char* list, const char* vector) {
    const auto* run = reporter.Find(list);
    const auto* base = reporter.Find(vector);
    // A run missing from the reporter, for example one filtered out, drops its line instead of
    // dividing by nothing.
    if (run == nullptr || base == nullptr) return;
    std::printf("  %-28s %8.1f ms vs %8.1f ms  %5.2fx  (goal at most %.1fx)\n", what, Seconds(*run) * 1e3,
                Seconds(*base) * 1e3, Seconds(*run) / Seconds(*base), kGoalRatio);
}

void PrintSummary(const TCapturingReporter& reporter) {
    std::printf("\nCSV export of %d rows, list against the vector loop:\n", g_rows);
    PrintRatio(reporter, "to a string", "BM_ListCsvToString", "BM_VectorCsvToString");
    PrintRatio(reporter, "to a file", "BM_ListCsvToFile", "BM_VectorCsvToFile");
    if (const auto* run = reporter.Find("BM_ListCsvToFile")) {
        const auto found = run->counters.find("peak_extra_bytes");
        if (found != run->counters.end()) {
            std::printf("  peak extra heap of the file export: %.0f bytes\n", found->second.value);
        }
    }
}

}  // namespace

// PrintSummary finds the runs by these function names as strings, so a rename has to be made there
// too.
BENCHMARK(BM_ListCsvToString)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorCsvToString)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListCsvToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorCsvToFile)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Starts at 1 to keep the program name. Other arguments move down over the removed ones, since
    // the benchmark library would reject an option it doesn't know.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with("--export_rows=")) {
            // In --export_rows=5000 the equals sign is at index 13, so the number is read from
            // index 14. Text that is no number reads as 0 and is raised to 1 row.
            g_rows = std::max(1, std::atoi(argv[i] + argument.find('=') + 1));
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TCapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter);
    bench::ReleaseScreen();
    benchmark::Shutdown();
    // A failed comparison reaches the caller as exit code 1 through the reporter.
    return reporter.AnyFailed() ? 1 : 0;
}
