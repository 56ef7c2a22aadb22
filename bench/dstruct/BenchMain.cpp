// Runs the string-table benchmarks and then prints the figures that compare them:
// the table's sort against the vector sorts, and its bytes per cell against the
// vector of rows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "BenchData.h"
#include "bench/CapturingReporter.h"

namespace {

// CPU time rather than wall time: the machines these run on are shared, and the
// sorts are single-threaded.
double SecondsPerIteration(const benchmark::BenchmarkReporter::Run& run) {
    // The accumulated time is the total of the run in seconds: 2 s over 4 iterations is 0.5 s
    // each.
    return run.cpu_accumulated_time / static_cast<double>(run.iterations);
}

// A counter the run does not have reads as 0, so the summary can still be printed; callers that
// divide by a counter must check for 0.
double Counter(const benchmark::BenchmarkReporter::Run& run, const std::string& name) {
    const auto found = run.counters.find(name);
    return found == run.counters.end() ? 0.0 : found->second.value;
}

// A null run, one that did not take part, prints as 0.0.
double Millis(const benchmark::BenchmarkReporter::Run* run) {
    return run ? 1000.0 * SecondsPerIteration(*run) : 0.0;
}

// Time of run relative to base, so below 1 means faster: 50 ms against 100 ms gives 0.50. It is 0
// when either run is absent.
double Ratio(const benchmark::BenchmarkReporter::Run* run, const benchmark::BenchmarkReporter::Run* base) {
    return run && base ? SecondsPerIteration(*run) / SecondsPerIteration(*base) : 0.0;
}

// Finds the finished cases by name and prints what it can from them; a case left out by a filter
// costs only its own figures. The names spelled here must equal the registered ones, since a
// mismatch looks just like a case that did not run.
void PrintSummary(const bench::TCapturingReporter& reporter) {
    std::printf("\nSummary (CPU ms per sort of %d rows by column 1; goal: table and view at most 1.0x the struct comb "
                "sort on every kind, 0.5x std::sort on random 8-letter)\n",
                bench::kRows);
    std::printf("  %-28s %9s %9s %11s %9s | %10s %10s %10s %10s | %7s %7s %9s\n", "texts in column 1", "table",
                "view", "struct comb", "std::sort", "table/comb", "view/comb", "table/std", "view/std", "allocs",
                "B/row", "compares");
    for (bench::TTextKind kind : bench::kTextKinds) {
        const std::string tag = bench::KindTag(kind);
        // FindAny keeps a failed case in the table; its failure is reported on a line of its own
        // further down.
        const auto* table = reporter.FindAny("TableSort/" + tag);
        const auto* view = reporter.FindAny("ViewSort/" + tag);
        const auto* comb = reporter.FindAny("StructCombSort/" + tag);
        const auto* stdSort = reporter.FindAny("StructStdSort/" + tag);
        // Drops the row only when none of the four sorts ran for this kind; if some did, the
        // others show zeros.
        if (!table && !view && !comb && !stdSort) continue;
        std::printf("  %-28s %9.1f %9.1f %11.1f %9.1f | %10.2f %10.2f %10.2f %10.2f | %7.1f %7.1f %9.0f\n",
                    bench::KindName(kind), Millis(table), Millis(view), Millis(comb), Millis(stdSort),
                    Ratio(table, comb), Ratio(view, comb), Ratio(table, stdSort), Ratio(view, stdSort),
                    table ? Counter(*table, "allocations_per_sort") : 0.0,
                    table ? Counter(*table, "extra_bytes_per_row") : 0.0, table ? Counter(*table, "comparisons") : 0.0);
        // The row above carries the table's counters only. The view gets an extra line when its
        // allocation count differs; a difference in bytes alone does not bring one.
        if (table && view && Counter(*view, "allocations_per_sort") != Counter(*table, "allocations_per_sort"))
            std::printf("    view: %.1f allocations per sort, %.1f extra bytes per row\n",
                        Counter(*view, "allocations_per_sort"), Counter(*view, "extra_bytes_per_row"));
    }
    for (bench::TTextKind kind : bench::kTextKinds) {
        // Find, unlike FindAny, returns null for a failed run, so no figures are printed for it
        // here.
        const auto* hooked = reporter.Find("TableSortWithKeyHandler/" + std::string(bench::KindTag(kind)));
        if (hooked)
            std::printf("  with a key handler of its own, %s: %.1f ms, %.1f allocations per sort, %.2g per comparison\n",
                        bench::KindName(kind), Millis(hooked), Counter(*hooked, "allocations_per_sort"),
                        Counter(*hooked, "allocations_per_comparison"));
    }
    // Names the failed cases among these three sorts. A failure in another benchmark does not
    // appear here but still sets the exit code through AnyFailed.
    for (bench::TTextKind kind : bench::kTextKinds)
        for (const char* sort : {"TableSort/", "ViewSort/", "TableSortWithKeyHandler/"})
            if (const auto* run = reporter.FindAny(sort + std::string(bench::KindTag(kind))); run && run->error_occurred)
                std::printf("  CHECK FAILED in %s%s: %s\n", sort, bench::KindTag(kind), run->error_message.c_str());
    const auto* vectorComb = reporter.FindAny("VectorCombSort/random8");
    const auto* table8 = reporter.FindAny("TableSort/random8");
    if (vectorComb && table8)
        std::printf("  table / comb sort of vector<vector<string>> rows, random 8-letter: %.2f\n",
                    Ratio(table8, vectorComb));
    const auto* tableMemory = reporter.FindAny("BM_TableMemory");
    const auto* vectorMemory = reporter.FindAny("BM_VectorMemory");
    const auto* pairMemory = reporter.FindAny("BM_PairRowMemory");
    // Both runs are needed for the comparison. The checks for > 0 below avoid dividing by a
    // counter that was missing and read as 0.
    if (tableMemory && vectorMemory) {
        const double table = Counter(*tableMemory, "bytes_per_cell");
        const double vector = Counter(*vectorMemory, "bytes_per_cell");
        std::printf("  bytes per cell: table %.2f, vector of rows %.2f, table / vector %.0f%% (goal at most 60%%)\n",
                    table, vector, vector > 0 ? 100.0 * table / vector : 0.0);
        // Nested because it reuses the table's figure; the struct rows alone print nothing.
        if (pairMemory) {
            const double pair = Counter(*pairMemory, "bytes_per_cell");
            std::printf("  bytes per cell: struct of two strings %.2f, table / struct %.0f%%\n", pair,
                        pair > 0 ? 100.0 * table / pair : 0.0);
        }
    }
}

}  // namespace

// Exits with 1 for an unknown argument or a failed case, and with 0 otherwise.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the library's own flags from argv, so whatever is left is
    // unknown. It must therefore run first.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::TCapturingReporter reporter;
    // The reporter collects the runs during this call, so the summary can only come after it.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter);
    benchmark::Shutdown();
    // A failed self-check fails the program, so a scripted run notices it.
    return reporter.AnyFailed() ? 1 : 0;
}
