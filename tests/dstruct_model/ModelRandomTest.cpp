// Long seeded runs of random operations, each checked against the reference model
// after every step. Every case is its own CTest test so that they run in parallel.
#include <gtest/gtest.h>

#include "RandomRun.h"

namespace orvex::model {
namespace {

struct RandomCase {
    const char* name;
    std::uint64_t seed;
    int operations;
    TextProfile profile;
};

const RandomCase kRandomCases[] = {
    {"ShortTextsA", 0x5EED0001, 40000, TextProfile::Short},
    {"ShortTextsB", 0x5EED0002, 40000, TextProfile::Short},
    {"ShortTextsC", 0x5EED0003, 40000, TextProfile::Short},
    {"ShortTextsD", 0x5EED0004, 40000, TextProfile::Short},
    {"ShortTextsE", 0x5EED0005, 40000, TextProfile::Short},
    {"ShortTextsF", 0x5EED0006, 40000, TextProfile::Short},
    {"ShortTextsG", 0x5EED0007, 40000, TextProfile::Short},
    {"ShortTextsH", 0x5EED0008, 40000, TextProfile::Short},
    {"LongTextsManyPagesA", 0x1A9E0001, 25000, TextProfile::Long},
    {"LongTextsManyPagesB", 0x1A9E0002, 25000, TextProfile::Long},
    {"LongTextsManyPagesC", 0x1A9E0003, 25000, TextProfile::Long},
    {"LongTextsManyPagesD", 0x1A9E0004, 25000, TextProfile::Long},
};

void PrintTo(const RandomCase& run, std::ostream* out) {
    *out << run.name << " (seed 0x" << std::hex << run.seed << std::dec << ")";
}

class StringTableAgainstModel : public ::testing::TestWithParam<RandomCase> {};

TEST_P(StringTableAgainstModel, AgreesAfterEveryOperation) {
    const RandomCase& run = GetParam();
    const RunResult result = RunRandomOperations({run.seed, run.operations, run.profile});
    ASSERT_TRUE(result.problem.empty()) << "seed 0x" << std::hex << run.seed << std::dec << ", " << result.problem;
    std::cout << "[coverage] " << Describe(result.coverage) << '\n';

    // Guards against a generator that no longer reaches what the run is meant to test.
    EXPECT_GT(result.coverage.oneRowRemovals, 0);
    EXPECT_GT(result.coverage.sortsThatExchanged, 0);
    EXPECT_GT(result.coverage.failedResizes, 0);
    EXPECT_GT(result.coverage.failedInserts, 0);
    if (run.profile == TextProfile::Long) {
        EXPECT_GE(result.coverage.maxPageCount, 8);
        EXPECT_GT(result.coverage.failedWrites, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, StringTableAgainstModel, ::testing::ValuesIn(kRandomCases),
                         [](const ::testing::TestParamInfo<RandomCase>& info) { return info.param.name; });

}  // namespace
}  // namespace orvex::model
