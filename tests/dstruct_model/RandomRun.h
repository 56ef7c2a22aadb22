// A seeded run of random operations on a string table and on the reference model
// side by side, checked after every operation. The same seed always gives the same
// operations, so a failure can be replayed from the seed and operation number.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace orvex::model {

enum class TextProfile {
    Short,  // mostly short texts over a small alphabet, so sort keys tie often
    Long    // mostly texts of 200 to 300 characters, so the table needs many pages
};

struct RunOptions {
    std::uint64_t seed = 1;
    int operations = 1000;
    TextProfile profile = TextProfile::Short;
};

// How often the run reached the situations it is meant to exercise; lets a test
// notice when the generator stops reaching them.
struct RunCoverage {
    std::map<std::string, int> operations;  // by operation name
    int maxPageCount = 0;
    int oneRowRemovals = 0;
    int sortsThatExchanged = 0;
    // Allocation failures injected and reported by the table, by operation.
    int failedResizes = 0;
    int failedInserts = 0;
    // Insertions with a failure armed whose moves needed a new text page.
    int failingInsertsNeedingPages = 0;
    int failedWrites = 0;
};

struct RunResult {
    std::string problem;  // empty when every check passed
    RunCoverage coverage;
};

RunResult RunRandomOperations(const RunOptions& options);

std::string Describe(const RunCoverage& coverage);

}  // namespace orvex::model
