// The table's sort against a plain comb sort written here, on inputs full of equal
// keys: the row order after every pass, the comparison count the table keeps, the
// progress and change events and every key handler call must all be the same,
// whichever way the table runs its passes.
#include <gtest/gtest.h>

#include "platform/FaultInjection.h"
#include "tests/dstruct/CombSortReference.h"
#include "TableTexts.h"

namespace orvex {
namespace {

using testing::ReferenceCombSort;
using testing::ReferenceSortSetup;
using testing::SortRun;
using testing::TextRows;

constexpr int kRows = 257;

void Fill(TStringArray& table, const TextRows& rows) {
    table.Resize(2, static_cast<int>(rows.size()));
    for (int row = 1; row <= static_cast<int>(rows.size()); ++row)
        for (int col = 0; col <= 2; ++col) {
            const std::string& text = rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col)];
            // A cell left unwritten reads empty like one written empty.
            if (!text.empty() || row % 2 == 0) table.SetCell(col, row, text);
        }
}

std::vector<int> StorageOrder(const TStringArray& table) {
    std::vector<int> order;
    for (int row = 1; row <= table.NrOfRows(); ++row) order.push_back(table.PhysicalRow(row));
    return order;
}

// How the table's key handler is set up for a sort.
enum class THook {
    None,                 // no handler
    Own,                  // a handler of the table's own, keeping the key
    OwnRewriting,         // a handler of its own that keeps only the last two bytes
    IdleForwarder,        // a forwarder whose target event is unassigned
    ActiveForwarder,      // a forwarder whose target event is assigned
    TargetAssignedLater,  // target assigned by the progress handler after pass 2
    TargetClearedLater,   // target cleared by the progress handler after pass 2
    NoRankMemory,         // no handler, and the sort's working memory is refused
};

struct HookCase {
    const char* name;
    THook hook;
};

const HookCase kHooks[] = {
    {"no key handler", THook::None},
    {"own key handler", THook::Own},
    {"own key handler rewriting keys", THook::OwnRewriting},
    {"forwarder to an unassigned event", THook::IdleForwarder},
    {"forwarder to an assigned event", THook::ActiveForwarder},
    {"forwarder target assigned during the sort", THook::TargetAssignedLater},
    {"forwarder target cleared during the sort", THook::TargetClearedLater},
    {"no memory for ranks", THook::NoRankMemory},
};

std::string LastTwo(const std::string& text) {
    return text.size() <= 2 ? text : text.substr(text.size() - 2);
}

struct FaultGuard {
    ~FaultGuard() { platform::ResetAllocationFailure(); }
};

// Sorts a table holding Rows under the given hook and records what it showed; Setup
// gets the reference's view of which passes call the handler and how it rewrites.
SortRun TableSort(const TextRows& rows, THook hook, ReferenceSortSetup& setup, std::vector<int>& start,
                  int& forwarderCalls) {
    TStringArray table(nullptr);
    Fill(table, rows);
    // A first sort by the scrambled labels, so the sort under test starts from a
    // row map that is not the identity.
    table.Sort(0, -1, true);
    start = StorageOrder(table);

    SortRun run;
    TBeforeSortExchgEvent target;
    const auto logKey = [&run](platform::TObject*, const std::string& in, std::string& out) {
        EXPECT_EQ(out, in) << "the key starts as the stored text";
        run.keyCalls.push_back(in);
    };
    const auto forwarder = TSortKeyForwarder(
        [&](platform::TObject* sender, const std::string& in, std::string& out) {
            ++forwarderCalls;
            if (target) target(sender, in, out);
        },
        target);
    int percentCalls = 0;
    table.OnPercentDone = [&](platform::TObject* sender, int percent) {
        EXPECT_EQ(sender, &table);
        run.events.push_back("percent " + std::to_string(percent));
        run.orders.push_back(StorageOrder(table));
        if (++percentCalls == 3) {
            if (hook == THook::TargetAssignedLater) target = logKey;
            if (hook == THook::TargetClearedLater) target = nullptr;
        }
    };
    table.OnChange = [&](platform::TObject*) { run.events.push_back("change"); };

    const auto always = [](int) { return true; };
    switch (hook) {
        case THook::None:
        case THook::NoRankMemory:
            break;
        case THook::Own:
            table.OnBeforeSortExchange = logKey;
            setup.hookInPass = always;
            break;
        case THook::OwnRewriting:
            table.OnBeforeSortExchange = [&](platform::TObject* sender, const std::string& in, std::string& out) {
                logKey(sender, in, out);
                out = LastTwo(in);
            };
            setup.hookInPass = always;
            setup.rewrite = LastTwo;
            break;
        case THook::IdleForwarder:
            table.OnBeforeSortExchange = forwarder;
            break;
        case THook::ActiveForwarder:
            target = logKey;
            table.OnBeforeSortExchange = forwarder;
            setup.hookInPass = always;
            break;
        case THook::TargetAssignedLater:
            table.OnBeforeSortExchange = forwarder;
            setup.hookInPass = [](int pass) { return pass >= 3; };
            break;
        case THook::TargetClearedLater:
            target = logKey;
            table.OnBeforeSortExchange = forwarder;
            setup.hookInPass = [](int pass) { return pass <= 2; };
            break;
    }

    FaultGuard guard;
    if (hook == THook::NoRankMemory) platform::FailAllocationAfter(1);
    table.Sort(setup.col, setup.col2, setup.ascending);
    if (hook == THook::NoRankMemory) {
        EXPECT_GE(platform::AllocationPointsReached(), 1) << "the sort asked for its working memory";
    }
    run.comparisons = table.LastSortComparisons();
    return run;
}

TEST(StringArraySortReference, EveryPassMatchesAPlainCombSort) {
    struct Columns {
        const char* name;
        int col;
        int col2;
    };
    const Columns columns[] = {
        {"column 1 alone", 1, -1},
        {"column 1, ties by column 2", 1, 2},
        {"column 2, ties by column 1", 2, 1},
        {"column 1, secondary 0 means none", 1, 0},
        {"column 1, secondary out of range", 1, 9},
        {"primary out of range, ties by column 2", 7, 2},
    };
    for (const auto& input : testing::TieHeavyInputs(kRows)) {
        SCOPED_TRACE(input.name);
        for (const Columns& c : columns) {
            SCOPED_TRACE(c.name);
            for (bool ascending : {true, false}) {
                SCOPED_TRACE(ascending ? "ascending" : "descending");
                for (const HookCase& h : kHooks) {
                    SCOPED_TRACE(h.name);
                    ReferenceSortSetup setup{c.col, c.col2, ascending, {}, {}};
                    std::vector<int> start;
                    int forwarderCalls = 0;
                    const SortRun table = TableSort(input.rows, h.hook, setup, start, forwarderCalls);
                    const SortRun expected = ReferenceCombSort(input.rows, start, setup);
                    ASSERT_EQ(table.orders.back(), expected.orders.back()) << "final order";
                    EXPECT_EQ(table.comparisons, expected.comparisons);
                    EXPECT_EQ(table.events, expected.events);
                    EXPECT_EQ(table.orders, expected.orders) << "order after each pass";
                    EXPECT_EQ(table.keyCalls, expected.keyCalls);
                    if (h.hook == THook::IdleForwarder) {
                        EXPECT_EQ(forwarderCalls, 0) << "an idle forwarder is left out";
                    }
                }
            }
        }
    }
}

TEST(StringArraySortReference, ComparisonCountOfSmallTables) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        long long comparisons;
    };
    const Case cases[] = {
        {"one row: no pass", {"a"}, 0},
        {"two rows in order: one pass", {"a", "b"}, 1},
        {"two rows out of order: a second pass", {"b", "a"}, 2},
        {"three rows reversed: gaps 2 and 1", {"c", "b", "a"}, 3},
        {"three equal rows", {"a", "A", "a"}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TStringArray table(nullptr);
        testing::FillColumn(table, 1, c.rows);
        table.Sort(1, -1, true);
        EXPECT_EQ(table.LastSortComparisons(), c.comparisons);
    }
}

TEST(StringArraySortReference, ForwardersAreObservableOnlyThroughAnAssignedTarget) {
    TBeforeSortExchgEvent target;
    TBeforeSortExchgEvent inner = TSortKeyForwarder([](platform::TObject*, const std::string&, std::string&) {}, target);
    const TBeforeSortExchgEvent outer =
        TSortKeyForwarder([](platform::TObject*, const std::string&, std::string&) {}, inner);
    const TBeforeSortExchgEvent copy = outer;
    EXPECT_FALSE(SortKeyHookObservable(TBeforeSortExchgEvent()));
    EXPECT_TRUE(SortKeyHookObservable([](platform::TObject*, const std::string&, std::string&) {}));
    EXPECT_FALSE(SortKeyHookObservable(outer)) << "a chain ending in an unassigned event";
    EXPECT_FALSE(SortKeyHookObservable(copy)) << "a copied handler is still known as a forwarder";
    target = [](platform::TObject*, const std::string&, std::string&) {};
    EXPECT_TRUE(SortKeyHookObservable(outer));
    EXPECT_TRUE(SortKeyHookObservable(copy));
    target = nullptr;
    EXPECT_FALSE(SortKeyHookObservable(outer));
}

}  // namespace
}  // namespace orvex
