// A sort that nothing watches between its passes (no progress handler, or only a
// forwarder to an unassigned event, and no key handler to be seen) runs its passes
// grouped; it must leave the same row order and count the same comparisons as the
// same sort watched pass by pass through a progress handler. A watched forwarder
// still sees every report.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "dstruct/Orvex_dstruct.h"
#include "tests/dstruct/CombSortReference.h"

namespace orvex {
namespace {

using testing::TextRows;

void Fill(TStringArray& table, const TextRows& rows) {
    table.Resize(2, static_cast<int>(rows.size()));
    for (int row = 1; row <= static_cast<int>(rows.size()); ++row)
        for (int col = 0; col <= 2; ++col) table.SetCell(col, row, rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col)]);
    // Sorted by the scrambled labels first, so the sort under test starts from a
    // row map that is not the identity.
    table.Sort(0, -1, true);
}

std::vector<int> StorageOrder(const TStringArray& table) {
    std::vector<int> order;
    for (int row = 1; row <= table.NrOfRows(); ++row) order.push_back(table.PhysicalRow(row));
    return order;
}

// Rows of Count with keys drawn from Distinct values in column 1 and a second
// column with ties of its own: large enough tables take the elements of 64 bits
// (many distinct keys) or stay in 32 (few).
TextRows DrawnRows(int count, int distinct, unsigned seed) {
    std::mt19937 random(seed);
    TextRows rows;
    for (int i = 0; i < count; ++i) {
        rows.push_back({std::to_string(random() % 100000), "k" + std::to_string(random() % static_cast<unsigned>(distinct)),
                        std::to_string(random() % 7)});
    }
    return rows;
}

// How the sort under test is left unwatched.
enum class TUnwatched { NoHandlers, IdleForwarders };

struct Result {
    std::vector<int> order;
    long long comparisons = 0;
    std::vector<int> percents;
};

Result SortTable(const TextRows& rows, int col, int col2, bool ascending, bool watched, TUnwatched how) {
    TStringArray table(nullptr);
    Fill(table, rows);
    Result result;
    TOnPercentDoneEvent target;
    TBeforeSortExchgEvent keyTarget;
    if (watched) {
        table.OnPercentDone = [&](platform::TObject*, int percent) { result.percents.push_back(percent); };
    } else if (how == TUnwatched::IdleForwarders) {
        table.OnPercentDone = TPercentDoneForwarder(
            [&](platform::TObject* sender, int percent) {
                result.percents.push_back(percent);
                if (target) target(sender, percent);
            },
            target);
        table.OnBeforeSortExchange = TSortKeyForwarder(
            [&](platform::TObject* sender, const std::string& in, std::string& out) {
                if (keyTarget) keyTarget(sender, in, out);
            },
            keyTarget);
    }
    table.Sort(col, col2, ascending);
    result.order = StorageOrder(table);
    result.comparisons = table.LastSortComparisons();
    return result;
}

TEST(StringArrayUnwatchedSort, SameOrderAndCountAsTheSortWatchedPassByPass) {
    struct Columns {
        const char* name;
        int col;
        int col2;
    };
    const Columns columns[] = {
        {"column 1 alone", 1, -1},
        {"column 1, ties by column 2", 1, 2},
        {"column 2, ties by column 1", 2, 1},
        {"primary out of range", 7, -1},
    };
    std::vector<testing::SortInput> inputs = testing::TieHeavyInputs(300);
    inputs.push_back({"70000 rows, nearly all keys distinct", DrawnRows(70000, 1 << 30, 8)});
    inputs.push_back({"70000 rows, three keys", DrawnRows(70000, 3, 9)});
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.name);
        for (const Columns& c : columns) {
            SCOPED_TRACE(c.name);
            for (bool ascending : {true, false}) {
                SCOPED_TRACE(ascending ? "ascending" : "descending");
                const Result watched = SortTable(input.rows, c.col, c.col2, ascending, true, TUnwatched::NoHandlers);
                for (TUnwatched how : {TUnwatched::NoHandlers, TUnwatched::IdleForwarders}) {
                    SCOPED_TRACE(how == TUnwatched::NoHandlers ? "no handlers" : "idle forwarders");
                    const Result unwatched = SortTable(input.rows, c.col, c.col2, ascending, false, how);
                    ASSERT_EQ(unwatched.order, watched.order);
                    EXPECT_EQ(unwatched.comparisons, watched.comparisons);
                }
            }
        }
    }
}

// A forwarder whose event is assigned passes on every report, the same values a
// plain handler gets, and one whose event is unassigned still gets the first and
// the last.
TEST(StringArrayUnwatchedSort, ProgressForwarderReportsWhileItsEventIsAssigned) {
    const TextRows rows = DrawnRows(500, 40, 3);
    std::vector<int> plainReports;
    {
        TStringArray table(nullptr);
        Fill(table, rows);
        table.OnPercentDone = [&](platform::TObject*, int percent) { plainReports.push_back(percent); };
        table.Sort(1, -1, false);
    }
    for (bool assigned : {true, false}) {
        SCOPED_TRACE(assigned ? "event assigned" : "event unassigned");
        TStringArray table(nullptr);
        Fill(table, rows);
        TOnPercentDoneEvent target;
        std::vector<int> forwarded;
        std::vector<int> seen;
        if (assigned) target = [&](platform::TObject*, int percent) { seen.push_back(percent); };
        table.OnPercentDone = TPercentDoneForwarder(
            [&](platform::TObject* sender, int percent) {
                forwarded.push_back(percent);
                if (target) target(sender, percent);
            },
            target);
        table.Sort(1, -1, false);
        if (assigned) {
            EXPECT_EQ(seen, plainReports);
            EXPECT_EQ(forwarded, plainReports);
        } else {
            EXPECT_EQ(forwarded, (std::vector<int>{0, 100}));
        }
    }
}

TEST(StringArrayUnwatchedSort, ProgressForwardersAreObservableOnlyThroughAnAssignedTarget) {
    TOnPercentDoneEvent target;
    const TOnPercentDoneEvent inner = TPercentDoneForwarder([](platform::TObject*, int) {}, target);
    const TOnPercentDoneEvent outer = TPercentDoneForwarder([](platform::TObject*, int) {}, inner);
    const TOnPercentDoneEvent copy = outer;
    EXPECT_FALSE(PercentDoneHookObservable(TOnPercentDoneEvent()));
    EXPECT_TRUE(PercentDoneHookObservable([](platform::TObject*, int) {}));
    EXPECT_FALSE(PercentDoneHookObservable(outer)) << "a chain ending in an unassigned event";
    EXPECT_FALSE(PercentDoneHookObservable(copy)) << "a copied handler is still known as a forwarder";
    target = [](platform::TObject*, int) {};
    EXPECT_TRUE(PercentDoneHookObservable(outer));
    EXPECT_TRUE(PercentDoneHookObservable(copy));
    target = nullptr;
    EXPECT_FALSE(PercentDoneHookObservable(outer));
}

}  // namespace
}  // namespace orvex
