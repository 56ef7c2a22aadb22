// Runs the string-table benchmarks and then prints the figures that compare them:
// the table's sort against the vector sorts, and its bytes per cell against the
// vector of rows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include <unistd.h>

namespace {

// Keeps each finished run by benchmark name while the console shows it as usual.
class CapturingReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so output sent to a file stays plain text.
    CapturingReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) m_runs[run.run_name.function_name] = run;
        ConsoleReporter::ReportRuns(runs);
    }

    const Run* Find(const std::string& name) const {
        const auto found = m_runs.find(name);
        return found == m_runs.end() ? nullptr : &found->second;
    }

private:
    std::map<std::string, Run> m_runs;
};

// CPU time rather than wall time: the machines these run on are shared, and the
// sorts are single-threaded.
double SecondsPerIteration(const benchmark::BenchmarkReporter::Run& run) {
    return run.cpu_accumulated_time / static_cast<double>(run.iterations);
}

double Counter(const benchmark::BenchmarkReporter::Run& run, const std::string& name) {
    const auto found = run.counters.find(name);
    return found == run.counters.end() ? 0.0 : found->second.value;
}

void PrintSummary(const CapturingReporter& reporter) {
    std::printf("\nSummary\n");
    const auto* tableSort = reporter.Find("BM_TableSort");
    const auto* combSort = reporter.Find("BM_VectorCombSort");
    const auto* pairSort = reporter.Find("BM_PairRowCombSort");
    const auto* stdSort = reporter.Find("BM_VectorStdSort");
    if (tableSort && combSort && pairSort && stdSort) {
        const double table = SecondsPerIteration(*tableSort);
        std::printf("  CPU time ratios of the table sort to\n");
        std::printf("    comb sort of vector<vector<string>> rows : %.2f\n", table / SecondsPerIteration(*combSort));
        std::printf("    comb sort of vector<struct of 2 strings> : %.2f\n", table / SecondsPerIteration(*pairSort));
        std::printf("    std::sort of vector<vector<string>> rows : %.2f\n", table / SecondsPerIteration(*stdSort));
        std::printf("  allocations per table sort    : %.1f (%.3g per comparison, %.0f comparisons)\n",
                    Counter(*tableSort, "allocations_per_sort"), Counter(*tableSort, "allocations_per_comparison"),
                    Counter(*tableSort, "comparisons"));
    }
    const auto* tableMemory = reporter.Find("BM_TableMemory");
    const auto* vectorMemory = reporter.Find("BM_VectorMemory");
    if (tableMemory && vectorMemory) {
        const double table = Counter(*tableMemory, "bytes_per_cell");
        const double vector = Counter(*vectorMemory, "bytes_per_cell");
        std::printf("  bytes per cell: table %.2f, vector of rows %.2f, table / vector %.0f%% (goal at most 60%%)\n",
                    table, vector, vector > 0 ? 100.0 * table / vector : 0.0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter);
    benchmark::Shutdown();
    return 0;
}
