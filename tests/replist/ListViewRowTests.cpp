/*
 * Checks the list control's row insertion and removal, its text and width setters and its paint
 * batching by calling them and comparing what the report data, its table and the grid then hold.
 * The case tables build a fresh list for each run, so nothing carries over between cases. Many
 * tests fill column 1 while painting is suspended, then resume it and clear the paint counter or
 * attach an event spy, so that only the operation under test is counted. Rows and columns are
 * numbered from 1, while 0 and numbers past the end serve as the out-of-range input.
 */
#include <algorithm>
#include <functional>

#include "support/ListViewSupport.h"

namespace orvex::testing {
namespace {

using Texts = std::vector<std::string>;

// Returns with painting still suspended: the caller must call SetPaintSuspended(false) before it
// expects a paint. An empty names vector sets the report to zero rows and writes no cell.
void FillNames(TReportListView& list, const Texts& names) {
    list.SetPaintSuspended(true);
    list.SetNrOfRows(static_cast<int>(names.size()));
    // The vector counts from 0 and the report from 1, so names[0] lands in row 1.
    for (std::size_t i = 0; i < names.size(); ++i) list.SetCellText(1, static_cast<int>(i) + 1, names[i]);
}

// A check column stores its marker as the first character of the cell. Writing "new" over "Xold"
// must replace only what follows the marker, and reading must leave the marker out.
TEST_F(ListViewTest, CellTextGoesThroughTheReportData) {
    TCountingListView list(nullptr);
    list.ReportData()->SetCheckMode(2, cmBox);
    // Written straight to the table, past the report, because the stored form with its marker is
    // what the test needs in place.
    list.ReportData()->Table()->SetCell(2, 1, "Xold");
    list.SetCellText(2, 1, "new");
    EXPECT_EQ(list.ReportData()->Table()->Cell(2, 1), "Xnew") << "the check marker stays";
    EXPECT_EQ(list.GetCellText(2, 1), "new");

    std::vector<std::string> reads;
    // The handler receives the text the report found and may replace it through the reference.
    // Here rows up to 4 keep theirs, so cell (2, 1) still answers "new".
    list.OnReadCell = [&](platform::TObject* sender, int col, int row, std::string& text) {
        EXPECT_EQ(sender, &list);
        reads.push_back(std::to_string(col) + "," + std::to_string(row) + "=" + text);
        if (row > 4) text = "made up";
    };
    EXPECT_EQ(list.GetCellText(2, 1), "new");
    EXPECT_EQ(list.GetCellText(1, 99), "made up") << "cells outside the report still ask the handler";
    // Two entries only, as the earlier GetCellText ran before the handler was set. The handler
    // sees "new" without the marker, and an empty text for row 99.
    EXPECT_EQ(reads, (Texts{"2,1=new", "1,99="}));
}

// The limit of 50 counts bytes, and a UTF-8 character that would cross it is dropped whole. With
// 48 letters, a three-byte character would end at byte 51 and goes, while a two-byte one ends at
// exactly 50 and stays.
TEST_F(ListViewTest, ColumnHeaderIsCutTo50Characters) {
    TCountingListView list(nullptr);
    list.SetColumnHeader(1, std::string(60, 'h'));
    EXPECT_EQ(list.ReportData()->ColumnName(1), std::string(50, 'h'));
    list.SetColumnHeader(1, std::string(48, 'h') + "\xE6\x9D\xB1");
    EXPECT_EQ(list.ReportData()->ColumnName(1), std::string(48, 'h')) << "no half character at the cut";
    list.SetColumnHeader(1, std::string(48, 'h') + "\xD0\x96");
    EXPECT_EQ(list.ReportData()->ColumnName(1), std::string(48, 'h') + "\xD0\x96");
    // Cell text has a larger limit than a header, but the same rule at the cut: 254 letters and a
    // two-byte character make 256 bytes, and all of the character goes.
    list.SetCellText(1, 1, std::string(254, 'c') + "\xD0\x96");
    EXPECT_EQ(list.ReportData()->Table()->Cell(1, 1), std::string(254, 'c'));
    list.SetColumnHeader(0, "zero");
    EXPECT_EQ(list.ReportData()->ColumnName(0), "");
}

// Selection is one bit of the row's attribute byte, so a row carrying just the disabled bit is not
// selected. A row number outside the report answers false, whatever the table holds there.
TEST_F(ListViewTest, RowSelectedReadsBit7) {
    TCountingListView list(nullptr);
    TStringArray& table = *list.ReportData()->Table();
    table.SetRowAttrib(1, kRowSelected);
    table.SetRowAttrib(2, kRowDisabled);
    EXPECT_TRUE(list.RowSelected(1));
    EXPECT_FALSE(list.RowSelected(2));
    EXPECT_FALSE(list.RowSelected(0));
    list.SetNrOfRows(0);
    EXPECT_FALSE(list.RowSelected(1)) << "the table's spare row is not a report row";
}

// A row number below 1 comes back unchanged and adds nothing; one past the end is brought back to
// the row after the last, so 8 becomes 4 in a list of three. The checks on sort columns and paints
// apply to the cases without an insertion as well.
TEST_F(ListViewTest, InsertRowCases) {
    struct Case {
        const char* name;
        Texts rows;
        int insertAt;
        int result;
        Texts after;
    };
    const Case cases[] = {
        {"before the first", {"a", "b", "c"}, 1, 1, {"", "a", "b", "c"}},
        {"before the last", {"a", "b", "c"}, 3, 3, {"a", "b", "", "c"}},
        {"beyond the end appends one", {"a", "b", "c"}, 8, 4, {"a", "b", "c", ""}},
        {"row 0 inserts nothing", {"a", "b", "c"}, 0, 0, {"a", "b", "c"}},
        {"negative row inserts nothing", {"a", "b", "c"}, -2, -2, {"a", "b", "c"}},
        {"into an empty report", {}, 1, 1, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TCountingListView> list(MakeShownList());
        FillNames(*list, c.rows);
        list->ReportData()->SetSortColumn(1);
        list->ReportData()->SetSecondSortColumn(2);
        // Resuming may paint, so the counter is cleared after it; otherwise the single paint
        // expected of InsertRow would be mixed with this one.
        list->SetPaintSuspended(false);
        list->ResetPaints();

        EXPECT_EQ(list->InsertRow(c.insertAt), c.result);
        EXPECT_EQ(ColumnTexts(*list, 1), c.after);
        // The grid counts its one header row too: three data rows and the inserted one give 5. It
        // never goes below 2, which leaves a row under the header.
        EXPECT_EQ(list->RowCount(), std::max(1 + list->NrOfRows(), 2));
        EXPECT_EQ(list->ReportData()->SortColumn(), -1) << "the report counts as unsorted";
        EXPECT_EQ(list->ReportData()->SecondSortColumn(), -1);
        EXPECT_EQ(list->PaintsDrawn, 1) << "one paint at the end";
        EXPECT_FALSE(list->PaintSuspended());
    }
}

// InsertRow brackets its own work with a paint suspension. When the caller already holds painting,
// that inner bracket must not release it.
TEST_F(ListViewTest, InsertRowInsideABatchPaintsNothing) {
    std::unique_ptr<TCountingListView> list(MakeShownList());
    EventSpy spy;
    spy.Attach(*list);
    list->SetPaintSuspended(true);
    list->InsertRow(2);
    EXPECT_TRUE(list->PaintSuspended());
    EXPECT_EQ(list->PaintsDrawn, 0);
    EXPECT_EQ(spy.Count("OnChangeSetup"), 2) << "the row count setter and once more";
    // The paints held back during the batch come out as a single one here.
    list->SetPaintSuspended(false);
    EXPECT_EQ(list->PaintsDrawn, 1);
}

TEST_F(ListViewTest, RemoveRowCases) {
    // The two ways of emptying a report differ. Under one header the row count setter runs: one
    // setup event, attribute byte cleared, grid at 1 + 1 = 2 rows. Under two headers there is no
    // setup event, the spare table row keeps its selected bit, and the grid stays at 2 + 1 = 3
    // rows.
    struct Case {
        const char* name;
        bool commonHeader;
        Texts rows;
        int removeAt;
        Texts after;
        int nrOfRows;
        int rowCount;
        int setups;
        // Read from the table, which still has a row 1 when the report has none.
        std::uint8_t attribOfFirstTableRow;
        int paints;
    };
    // Row 1 is selected in every case. The two-header case resumes painting and
    // then paints once more.
    const Case cases[] = {
        {"middle row", false, {"a", "b", "c"}, 2, {"a", "c"}, 2, 3, 1, kRowSelected, 1},
        {"only row, one header", false, {"a"}, 1, {}, 0, 2, 1, 0, 1},
        {"only row, two headers", true, {"a"}, 1, {}, 0, 3, 0, kRowSelected, 2},
        {"row 0", false, {"a", "b"}, 0, {"a", "b"}, 2, 3, 0, kRowSelected, 0},
        {"beyond the last", false, {"a", "b"}, 3, {"a", "b"}, 2, 3, 0, kRowSelected, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TCountingListView> list(MakeShownList());
        list->SetCommonHeaderVisible(c.commonHeader);
        FillNames(*list, c.rows);
        list->ReportData()->Table()->SetRowAttrib(1, kRowSelected);
        list->SetPaintSuspended(false);
        // Attached after the list is filled and painting resumed, so the setup events of the
        // preparation are not counted.
        EventSpy spy;
        spy.Attach(*list);
        list->ResetPaints();

        list->RemoveRow(c.removeAt);
        EXPECT_EQ(ColumnTexts(*list, 1), c.after);
        EXPECT_EQ(list->NrOfRows(), c.nrOfRows);
        EXPECT_EQ(list->RowCount(), c.rowCount);
        EXPECT_EQ(spy.Count("OnChangeSetup"), c.setups);
        EXPECT_EQ(list->ReportData()->Table()->RowAttrib(1), c.attribOfFirstTableRow);
        // Even when the only row is removed, the table's remaining row must have lost its text.
        EXPECT_EQ(list->ReportData()->Table()->Cell(1, 1), c.after.empty() ? "" : c.after.front());
        EXPECT_EQ(list->PaintsDrawn, c.paints);
    }
}

// RemoveRows gives what RemoveRow of each row from the bottom up gives: rows,
// counts, selection bytes and the storage rows behind the data rows, whether the
// rows go at once (painting held, nothing observing) or one by one.
TEST_F(ListViewTest, RemoveRowsAgreesWithRemovingEachRow) {
    struct Case {
        const char* name;
        bool commonHeader;
        bool sorted;
        bool suspended;
        // Attaches handlers for the change events, which rules out removing the rows at once.
        bool observed;
        // May be unordered, repeat a row or name one that does not exist. In {1, 6, 4, 4, 0, 9}
        // with eight rows, 0 and 9 have no effect and 4 counts once, so five rows remain.
        std::vector<int> rows;
    };
    const Case cases[] = {
        {"a few, at once", false, false, true, false, {2, 5, 3}},
        {"after a sort, at once", false, true, true, false, {1, 6, 4, 4, 0, 9}},
        {"every row, one header", false, true, true, false, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"every row, two headers", true, true, true, false, {8, 7, 6, 5, 4, 3, 2, 1}},
        {"all but one, two headers", true, true, true, false, {8, 7, 6, 5, 4, 3, 2}},
        {"observed", false, true, true, true, {2, 5, 3}},
        {"painting not held", false, true, false, false, {2, 5, 3}},
    };
    // Out of order on purpose: sorting then makes a row's position differ from its storage row,
    // which the PhysicalRow comparison below depends on.
    const Texts names{"h", "c", "a", "f", "b", "g", "e", "d"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // List 0 is the reference, emptied with single RemoveRow calls; list 1 gets the one
        // RemoveRows call. Both are prepared identically.
        std::unique_ptr<TCountingListView> lists[2] = {std::unique_ptr<TCountingListView>(MakeShownList()),
                                                       std::unique_ptr<TCountingListView>(MakeShownList())};
        EventSpy spies[2];
        for (int i = 0; i < 2; ++i) {
            TCountingListView& list = *lists[i];
            list.SetCommonHeaderVisible(c.commonHeader);
            FillNames(list, names);
            if (c.sorted) list.SortByColumn(1, -1, true);
            // Set after the sort, so the selected bits belong to positions 1, 3 and 6 of the
            // sorted order.
            for (int row : {1, 3, 6}) list.ReportData()->Table()->SetRowAttrib(row, kRowSelected);
            list.SetPaintSuspended(c.suspended);
            // An attached spy is itself an observer, so it is attached only where the case asks
            // for one. Elsewhere both event counts below are 0.
            if (c.observed) spies[i].AttachOnly(list, {"OnChange", "OnChangeSetup"});
        }
        std::vector<int> oneByOne = c.rows;
        // Going from the bottom up, a removal does not shift the rows still to be removed.
        // Duplicates must go first, since a second RemoveRow(4) would take the row that had moved
        // up into place 4; std::unique finds them only because equal numbers are adjacent after
        // the sort.
        std::sort(oneByOne.begin(), oneByOne.end(), std::greater<int>());
        oneByOne.erase(std::unique(oneByOne.begin(), oneByOne.end()), oneByOne.end());
        for (int row : oneByOne) lists[0]->RemoveRow(row);
        lists[1]->RemoveRows(c.rows);

        EXPECT_EQ(ColumnTexts(*lists[1], 1), ColumnTexts(*lists[0], 1));
        EXPECT_EQ(lists[1]->NrOfRows(), lists[0]->NrOfRows());
        EXPECT_EQ(lists[1]->RowCount(), lists[0]->RowCount());
        EXPECT_EQ(lists[1]->PaintsDrawn, lists[0]->PaintsDrawn);
        EXPECT_EQ(spies[1].Count("OnChange"), spies[0].Count("OnChange"));
        EXPECT_EQ(spies[1].Count("OnChangeSetup"), spies[0].Count("OnChangeSetup"));
        const TStringArray& batch = *lists[1]->ReportData()->Table();
        const TStringArray& single = *lists[0]->ReportData()->Table();
        // Stops here on a mismatch, because the loop reads both tables up to the count of one.
        ASSERT_EQ(batch.NrOfRows(), single.NrOfRows());
        // Runs over the table's rows rather than the report's, so the spare row of an emptied
        // report is compared too.
        for (int row = 1; row <= single.NrOfRows(); ++row) {
            EXPECT_EQ(batch.RowAttrib(row), single.RowAttrib(row)) << row;
            EXPECT_EQ(batch.PhysicalRow(row), single.PhysicalRow(row)) << row;
            EXPECT_EQ(batch.Cell(1, row), single.Cell(1, row)) << row;
        }
    }
}

// The table keeps one row while the report has none; whatever emptied the report
// left in it (column 0, a check marker, the attribute byte), a row that comes
// back is empty with attribute 0.
TEST_F(ListViewTest, RowBroughtBackAfterAnEmptyReportIsNew) {
    struct Case {
        const char* name;
        std::function<void(TReportListView&)> empty;
        std::function<void(TReportListView&)> grow;
        int nrOfRows;
    };
    // Cuts the report to its first row before removing it, so the row that goes is the one the
    // test filled with leftovers.
    const auto removeTheOnlyRow = [](TReportListView& l) {
        l.SetNrOfRows(1);
        l.RemoveRow(1);
    };
    const Case cases[] = {
        {"row count 0, then insert row 1", [](auto& l) { l.SetNrOfRows(0); }, [](auto& l) { l.InsertRow(1); }, 1},
        {"row count 0, then row count 1", [](auto& l) { l.SetNrOfRows(0); }, [](auto& l) { l.SetNrOfRows(1); }, 1},
        {"row count 0, then row count 3", [](auto& l) { l.SetNrOfRows(0); }, [](auto& l) { l.SetNrOfRows(3); }, 3},
        {"only row removed, then insert row 1", removeTheOnlyRow, [](auto& l) { l.InsertRow(1); }, 1},
        {"only row removed, then row count 1", removeTheOnlyRow, [](auto& l) { l.SetNrOfRows(1); }, 1},
    };
    for (const auto& c : cases) {
        // Both header settings are needed because removing the only row takes a different course
        // under two header rows and can leave the attribute byte set.
        for (const bool commonHeader : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (commonHeader ? ", two header rows" : ", one header row"));
            std::unique_ptr<TCountingListView> list(MakeShownList());
            list->SetCommonHeaderVisible(commonHeader);
            list->SetNrOfColumns(2);
            list->ReportData()->SetCheckMode(2, cmBox);
            list->SetNrOfRows(3);
            // From here on row 1 receives everything that could survive: text in column 0 and in
            // both columns, check markers and two attribute bits.
            list->SetCellText(0, 1, "zero");
            list->SetCellText(1, 1, "one");
            list->SetCellText(2, 1, "two");
            list->ReportData()->SetColumnChecks(2, true, false);
            list->ReportData()->Table()->SetRowAttrib(1, kRowSelected | kRowDisabled);

            c.empty(*list);
            ASSERT_EQ(list->NrOfRows(), 0);
            c.grow(*list);

            ASSERT_EQ(list->NrOfRows(), c.nrOfRows);
            const TStringArray& table = *list->ReportData()->Table();
            for (int col = 0; col <= 2; ++col) {
                // Checked in the table as well as through GetCellText, which hides a check marker
                // and would report an empty text for a cell that still holds one.
                EXPECT_EQ(table.Cell(col, 1), "") << "column " << col;
                EXPECT_EQ(list->GetCellText(col, 1), "") << "column " << col;
            }
            EXPECT_EQ(table.RowAttrib(1), 0);
            EXPECT_FALSE(list->RowSelected(1));
        }
    }
}

// RemoveRow takes a position in the sorted order, not a storage row. Sorted, the names read a, b,
// c, d, so row 2 is "b", although it was stored fourth.
TEST_F(ListViewTest, RemoveRowKeepsASortedOrder) {
    std::unique_ptr<TCountingListView> list(MakeShownList());
    FillNames(*list, {"d", "a", "c", "b"});
    list->ReportData()->Table()->Sort(1, 0, true);
    list->RemoveRow(2);
    EXPECT_EQ(ColumnTexts(*list, 1), (Texts{"a", "c", "d"}));
}

TEST_F(ListViewTest, PaintCountsOfTheBatchOperations) {
    // A call that changes nothing must draw nothing: the indicator of a new list is already 0, and
    // row 9 does not exist. Counting starts with the list as MakeShownList returns it.
    struct Case {
        const char* name;
        std::function<void(TReportListView&)> act;
        int paints;
    };
    const Case cases[] = {
        {"suspend", [](auto& l) { l.SetPaintSuspended(true); }, 0},
        {"resume while not suspended", [](auto& l) { l.SetPaintSuspended(false); }, 0},
        {"suspend and resume", [](auto& l) {
             l.SetPaintSuspended(true);
             // Neither cell write paints by itself while painting is held; the resume below
             // accounts for the one paint expected.
             l.SetCellText(1, 1, "a");
             l.SetCellText(1, 2, "b");
             l.SetPaintSuspended(false);
         }, 1},
        {"indicator", [](auto& l) { l.SetInterRowIndicator(3); }, 1},
        {"indicator, same value", [](auto& l) { l.SetInterRowIndicator(0); }, 0},
        {"indicator, any integer", [](auto& l) { l.SetInterRowIndicator(-7); }, 1},
        {"insert", [](auto& l) { l.InsertRow(2); }, 1},
        {"remove", [](auto& l) { l.RemoveRow(2); }, 1},
        {"remove out of range", [](auto& l) { l.RemoveRow(9); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TCountingListView> list(MakeShownList());
        c.act(*list);
        EXPECT_EQ(list->PaintsDrawn, c.paints);
    }
}

// Every batch bracket gives PaintSuspended back as it found it: through a throwing
// handler without a paint, on a normal exit through the setter with one paint.
TEST_F(ListViewTest, BatchBracketsRestorePaintSuspendedOnEveryExit) {
    // A type of its own, so that EXPECT_THROW accepts the handler's exception and no other.
    struct HandlerFault {};
    enum class Thrower { OnChange, OnChangeSetup };
    struct Case {
        const char* name;
        bool commonHeader;
        Thrower thrower;
        std::function<void(TReportListView&)> act;
    };
    const Case cases[] = {
        {"insert, OnChangeSetup throws", false, Thrower::OnChangeSetup, [](auto& l) { l.InsertRow(2); }},
        {"append, OnChangeSetup throws", false, Thrower::OnChangeSetup, [](auto& l) { l.InsertRow(9); }},
        {"remove, OnChange throws", false, Thrower::OnChange, [](auto& l) { l.RemoveRow(2); }},
        {"remove the only row under two headers, OnChange throws", true, Thrower::OnChange,
         [](auto& l) {
             l.SetNrOfRows(1);
             l.RemoveRow(1);
         }},
        {"row select mode, OnChange throws", false, Thrower::OnChange, [](auto& l) { l.SetRowSelectMode(1); }},
    };
    for (const auto& c : cases) {
        // Each case runs four times, with painting held or not beforehand and with the handler
        // throwing or returning.
        for (const bool suspendedBefore : {false, true}) {
            for (const bool throws : {true, false}) {
                SCOPED_TRACE(std::string(c.name) + (suspendedBefore ? ", inside a batch" : ", on its own") +
                             (throws ? ", handler throws" : ", handler returns"));
                std::unique_ptr<TCountingListView> list(MakeShownList());
                list->SetCommonHeaderVisible(c.commonHeader);
                list->SetNrOfRows(3);
                list->ReportData()->Table()->SetRowAttrib(1, kRowSelected);
                list->SetPaintSuspended(suspendedBefore);
                // Lets the handler throw once only, and shows afterwards whether it was reached:
                // still true would mean that the operation never raised the event.
                bool armed = true;
                auto fault = [&](platform::TObject*) {
                    if (throws && armed) {
                        armed = false;
                        throw HandlerFault{};
                    }
                };
                (c.thrower == Thrower::OnChange ? list->OnChange : list->OnChangeSetup) = fault;
                // Cleared last, so that neither the preparation nor the suspension above counts as
                // a paint of the operation.
                list->ResetPaints();

                if (throws) {
                    EXPECT_THROW(c.act(*list), HandlerFault);
                    EXPECT_FALSE(armed) << "the handler ran inside the bracket";
                    EXPECT_EQ(list->PaintsDrawn, 0) << "the way out of an exception does not paint";
                } else {
                    c.act(*list);
                    // Asks for some paint rather than exactly one, since removing the only row
                    // under two headers draws more than once. If painting was held before the
                    // call, there must be none.
                    EXPECT_EQ(list->PaintsDrawn > 0, !suspendedBefore) << "a normal exit paints when resumed";
                }
                // Holds for both exits: a bracket inside a batch leaves painting held, and one on
                // its own releases it even when an exception passes through.
                EXPECT_EQ(list->PaintSuspended(), suspendedBefore);
            }
        }
    }
}

TEST_F(ListViewTest, ColumnWidthFollowsTheColumnOrder) {
    TCountingListView list(nullptr);
    EventSpy spy;
    spy.Attach(list);
    list.SetColumnWidth(3, 77);
    // ColWidths counts grid columns from 0, so the report's column 3 is grid column 2.
    EXPECT_EQ(list.ColWidths(2), 77);
    EXPECT_EQ(list.ColumnWidth(3), 77);
    list.SetColumnWidth(6, 99);
    EXPECT_EQ(spy.Count("OnChangeSetup"), 2) << "also for a column out of range";
}

}  // namespace
}  // namespace orvex::testing
