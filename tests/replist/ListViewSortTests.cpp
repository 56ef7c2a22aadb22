// Sorting a list's rows, and a report data's on its own, through the handlers the
// control and the report data install on their table: whether their own
// OnBeforeSortExchange is assigned or not, every pass must match a plain comb sort,
// and the handler, when assigned, sees both cells of every comparison.
#include <gtest/gtest.h>

#include "support/ListViewSupport.h"
#include "tests/dstruct/CombSortReference.h"

namespace orvex::testing {
namespace {

constexpr int kRows = 129;

// Rows counts from 0 while the table counts from 1, so rows[0] lands in table row 1. Column 0 is
// filled as well because OwnerSort first sorts by it; each entry of Rows therefore needs three
// texts, and the table must have its size before this call.
void FillTable(TStringArray& table, const TextRows& rows) {
    for (int row = 1; row <= static_cast<int>(rows.size()); ++row)
        for (int col = 0; col <= 2; ++col)
            table.SetCell(col, row, rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col)]);
}

// Entry i of the result is the physical row behind table row i + 1. A sort shows up here as a
// changed row map, even between rows whose texts are equal, which a comparison of cell texts would
// miss.
std::vector<int> StorageOrder(const TStringArray& table) {
    std::vector<int> order;
    for (int row = 1; row <= table.NrOfRows(); ++row) order.push_back(table.PhysicalRow(row));
    return order;
}

enum class TOwner { View, ReportData };

struct OwnerCase {
    const char* name;
    TOwner owner;
    bool ownHandler;
};

const OwnerCase kOwners[] = {
    {"list without its own key handler", TOwner::View, false},
    {"list with its own key handler", TOwner::View, true},
    {"report data without its own key handler", TOwner::ReportData, false},
    {"report data with its own key handler", TOwner::ReportData, true},
};

// Sorts Rows in a list (through SortByColumn) or in a report data alone (through
// its table) and records what the sort showed through the owner's events; Start
// gets the row map the sort began with.
SortRun OwnerSort(const OwnerCase& owner, const TextRows& rows, bool checkColumn, const ReferenceSortSetup& setup,
                  std::vector<int>& start) {
    SortRun run;
    // Both objects exist in each run, but the sort uses one of them: data refers to the list's own
    // report data or to the one standing alone.
    TCountingListView list(nullptr);
    TRLData alone(nullptr);
    TRLData& data = owner.owner == TOwner::View ? *list.ReportData() : alone;
    // Events of a list must name the list as their sender, not the report data inside it.
    platform::TObject* const sender = owner.owner == TOwner::View ? static_cast<platform::TObject*>(&list) : &data;
    if (owner.owner == TOwner::View) {
        list.SetNrOfColumns(2);
        list.SetNrOfRows(static_cast<int>(rows.size()));
    } else {
        data.SetNrOfColumns(2);
        data.SetNrOfRows(static_cast<int>(rows.size()));
    }
    if (checkColumn) data.SetCheckMode(1, cmBox);
    TStringArray& table = *data.Table();
    FillTable(table, rows);
    // Sorting by column 0 first gives the real sort a row map to begin with, which the reference
    // sort then takes as its start. No handler is assigned yet, so this sort leaves no trace in
    // run.
    table.Sort(0, -1, true);
    start = StorageOrder(table);

    // The key arrives already copied to out, and the handler leaves it so. It records calls
    // without changing a comparison, which lets the sorted order be held against the reference.
    const TBeforeSortExchgEvent keyHandler = [&](platform::TObject* s, const std::string& in, std::string& out) {
        EXPECT_EQ(s, sender);
        EXPECT_EQ(out, in);
        run.keyCalls.push_back(in);
    };
    // Each percent event also takes a snapshot of the row map, so run.orders holds one order per
    // event and its last entry is the order the sort ended with.
    const auto percent = [&](platform::TObject* s, int value) {
        EXPECT_EQ(s, sender);
        run.events.push_back("percent " + std::to_string(value));
        run.orders.push_back(StorageOrder(table));
    };
    if (owner.owner == TOwner::View) {
        if (owner.ownHandler) list.OnBeforeSortExchange = keyHandler;
        list.OnPercentDone = percent;
        list.OnChange = [&](platform::TObject*) { run.events.push_back("change"); };
    } else {
        if (owner.ownHandler) data.OnBeforeSortExchange = keyHandler;
        // The report data leaves these two to whoever uses its table.
        table.OnPercentDone = [&](platform::TObject*, int value) { percent(sender, value); };
        table.OnChange = [&](platform::TObject*) { run.events.push_back("change"); };
    }
    if (owner.owner == TOwner::View) {
        list.SortByColumn(setup.col, setup.col2, setup.ascending);
    } else {
        table.Sort(setup.col, setup.col2, setup.ascending);
    }
    // Read after the second sort, since the count wanted is that of the sort under test and not of
    // the one by column 0.
    run.comparisons = table.LastSortComparisons();
    return run;
}

// Each input runs through two secondary columns, two directions and four owners, 16 sorts in all,
// each with a freshly built owner.
TEST_F(ListViewTest, SortsMatchAPlainCombSortWithAndWithoutTheirOwnKeyHandler) {
    for (const auto& input : TieHeavyInputs(kRows)) {
        SCOPED_TRACE(input.name);
        // The input is recognised by its name alone. If the name given by TieHeavyInputs changes,
        // this one must follow, or column 1 is sorted without its check mode.
        const bool checkColumn = std::string(input.name) == "check-marker columns";
        for (int col2 : {-1, 2}) {
            SCOPED_TRACE(col2 < 0 ? "no secondary column" : "ties by column 2");
            for (bool ascending : {true, false}) {
                SCOPED_TRACE(ascending ? "ascending" : "descending");
                for (const OwnerCase& owner : kOwners) {
                    SCOPED_TRACE(owner.name);
                    ReferenceSortSetup setup{1, col2, ascending, {}, {}};
                    std::vector<int> start;
                    const SortRun got = OwnerSort(owner, input.rows, checkColumn, setup, start);
                    // Set only after OwnerSort has run, because it concerns the reference alone:
                    // an owner with a handler must report keys in each pass, one without must
                    // report none.
                    if (owner.ownHandler) setup.hookInPass = [](int) { return true; };
                    const SortRun expected = ReferenceCombSort(input.rows, start, setup);
                    // A wrong final order ends the test here, while the checks below let the run
                    // go on, so a wrong count or event still shows together with the other
                    // differences.
                    ASSERT_EQ(got.orders.back(), expected.orders.back()) << "final order";
                    EXPECT_EQ(got.comparisons, expected.comparisons);
                    EXPECT_EQ(got.events, expected.events);
                    EXPECT_EQ(got.orders, expected.orders) << "order after each pass";
                    EXPECT_EQ(got.keyCalls, expected.keyCalls);
                }
            }
        }
    }
}

// The table takes its fast path exactly when the installed relay or forwarder
// leads to an unassigned event, also after the owner has been copied.
TEST_F(ListViewTest, InstalledKeyForwardersAreIdleWhileTheirEventIsUnassigned) {
    // It does nothing, as the test looks at whether a handler is assigned and not at its effect.
    const TBeforeSortExchgEvent handler = [](platform::TObject*, const std::string&, std::string&) {};
    struct Case {
        const char* name;
        std::function<void(TReportListView& list, TRLData& data)> act;
        bool listObservable;
        bool dataObservable;
    };
    const Case cases[] = {
        {"as constructed", [](TReportListView&, TRLData&) {}, false, false},
        {"own handlers assigned",
         [&](TReportListView& list, TRLData& data) {
             list.OnBeforeSortExchange = handler;
             data.OnBeforeSortExchange = handler;
         },
         true, true},
        {"the report data's handler does not reach a list's table",
         [&](TReportListView& list, TRLData&) { list.ReportData()->OnBeforeSortExchange = handler; }, false, false},
        {"copied from owners without handlers",
         [](TReportListView& list, TRLData& data) {
             // The sources are destroyed when act returns, before the checks run. What the checks
             // see must therefore come from the events of list and data themselves, not from a
             // link back to the source.
             TReportListView sourceList(nullptr);
             TRLData sourceData(nullptr);
             list.Assign(&sourceList);
             data.Assign(&sourceData);
         },
         false, false},
        {"copied from owners with handlers",
         [&](TReportListView& list, TRLData& data) {
             TReportListView sourceList(nullptr);
             TRLData sourceData(nullptr);
             sourceList.OnBeforeSortExchange = handler;
             sourceData.OnBeforeSortExchange = handler;
             list.Assign(&sourceList);
             data.Assign(&sourceData);
         },
         true, true},
        {"handlers assigned and cleared again",
         [&](TReportListView& list, TRLData& data) {
             list.OnBeforeSortExchange = handler;
             data.OnBeforeSortExchange = handler;
             list.OnBeforeSortExchange = nullptr;
             data.OnBeforeSortExchange = nullptr;
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TReportListView list(nullptr);
        TRLData data(nullptr);
        c.act(list, data);
        // The hook examined is the one on the table, not the owner's event. A list's table answers
        // to the list's event, so a handler on the list's inner report data leaves this false.
        EXPECT_EQ(SortKeyHookObservable(list.ReportData()->Table()->OnBeforeSortExchange), c.listObservable);
        EXPECT_EQ(SortKeyHookObservable(data.Table()->OnBeforeSortExchange), c.dataObservable);
    }
}

}  // namespace
}  // namespace orvex::testing
