// A console reporter that also keeps each finished run by name, so that a
// benchmark program can print ratios between its cases after the runs, while
// the console shows the runs as usual.
#pragma once

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

class TCapturingReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so output sent to a file stays plain text.
    TCapturingReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    // A run is kept under its full name ("Case/rows:20") and under its
    // function's name ("Case"), for cases registered once. With repetitions, a
    // case is known by its median: a single repetition of a noisy case would
    // make the ratios drift from run to run.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
                m_runs[run.run_name.str()] = run;
                m_runs[run.run_name.function_name] = run;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    bool AnyFailed() const {
        for (const auto& [name, run] : m_runs)
            if (run.error_occurred) return true;
        return false;
    }

    // The run of that name, or null when it did not run or failed.
    const Run* Find(const std::string& name) const {
        const Run* run = FindAny(name);
        return run == nullptr || run->error_occurred ? nullptr : run;
    }

    // The run of that name, failed or not; null when it did not run.
    const Run* FindAny(const std::string& name) const {
        const auto found = m_runs.find(name);
        return found == m_runs.end() ? nullptr : &found->second;
    }

private:
    std::map<std::string, Run> m_runs;
};

}  // namespace bench
