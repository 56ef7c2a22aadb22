// Filtering the report list view: which rows pass, how the hidden state follows
// the rows through sorts, insertions, removals and copies, and that the mouse
// and the keys, injected through the headless screen, never reach a hidden row.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/FormDescription.h"
#include "platform/Forms.h"
#include "platform/HeadlessBackend.h"
#include "support/ListViewSupport.h"

namespace orvex::testing {
namespace {

using platform::Headless;
using Rows = std::vector<int>;
using Texts = std::vector<std::string>;

// Filters small lists and checks three views of the result against each other: the shown flag of
// the data rows, the rows the grid holds, and the selection. Data rows count from 1 and include
// hidden ones, while grid rows start with the header and skip hidden rows, so the helpers here
// translate through DataRowOf. Most tests build a list with ListOnForm, set a filter, change rows
// or send input, and then compare row numbers or texts. Drawing tests use MakeDrawList instead and
// read pixels.
Rows ShownRows(const TReportListView& list) {
    Rows rows;
    for (int row = 1; row <= list.NrOfRows(); ++row) {
        if (list.RowShown(row)) rows.push_back(row);
    }
    return rows;
}

// The data rows the grid holds, in grid order.
Rows GridDataRows(const TReportListView& list) {
    Rows rows;
    // The bound is ShownRowCount, not RowCount, because a list with all rows hidden still has one
    // blank grid row, which stands for no data row.
    for (int g = list.FixedRows(); g < list.FixedRows() + list.ShownRowCount(); ++g) rows.push_back(list.DataRowOf(g));
    return rows;
}

// Hidden rows are walked too, so a selection left behind on a hidden row would appear in the
// result.
Rows SelectedRows(const TReportListView& list) {
    Rows rows;
    for (int row = 1; row <= list.NrOfRows(); ++row) {
        if (list.RowSelected(row)) rows.push_back(row);
    }
    return rows;
}

// Reads in grid order, so the result shows both which rows passed and how they are sorted.
Texts ShownTexts(TReportListView& list, int col) {
    Texts texts;
    for (int row : GridDataRows(list)) texts.push_back(list.GetCellText(col, row));
    return texts;
}

// The list member points to the list built last; its form owns it. A test that calls ListOnForm in
// a loop gets a fresh list for each case.
class ListFilterTest : public ListViewTest {
protected:
    // A list on a shown, focused form, 300 x 200, one header row of 20 and
    // data rows of 20 (21 apart); column c of row r holds texts[c - 1][r - 1].
    TReportListView* ListOnForm(const std::vector<Texts>& texts) {
        platform::TForm* form = NewForm(40, 30, 340, 240);
        list = new TReportListView(form);
        list->SetParent(form);
        list->SetBorderStyle(platform::bsNone);
        // Without border and scroll bars the client area is the full 300 x 200, so fixed click
        // positions such as x = 50 fall inside the first 100-pixel column.
        list->SetScrollBars(platform::ssNone);
        list->SetBounds(0, 0, 300, 200);
        list->SetNrOfColumns(static_cast<int>(texts.size()));
        list->SetDefaultColWidth(100);
        list->SetDefaultRowHeight(20);
        // The first column sets the row count, so texts needs at least one column and no later
        // column may be longer than the first.
        list->SetNrOfRows(static_cast<int>(texts[0].size()));
        for (std::size_t c = 0; c < texts.size(); ++c) {
            for (std::size_t r = 0; r < texts[c].size(); ++r) {
                list->SetCellText(static_cast<int>(c + 1), static_cast<int>(r + 1), texts[c][r]);
            }
        }
        form->Show();
        // PressKey names no control, so the list must hold the focus to receive the keys.
        list->SetFocus();
        return list;
    }

    // Clicks the middle of the first cell of grid row g, well after any other press.
    void ClickGridRow(int g, platform::TShiftState shift = {}) {
        // The cell is looked up at the time of the click, so the position stays right after
        // scrolling. For grid row 1, which starts at y = 21, the click lands near y = 31.
        const platform::TRect cell = list->CellRect(0, g);
        // Two presses within the double-click time would count as a double click, so the clock is
        // moved past it first.
        Headless().AdvanceClock(platform::DoubleClickTime + 1);
        Headless().Click(list, 50, (cell.Top + cell.Bottom) / 2, platform::mbLeft, shift);
    }
    // Selection() speaks in grid rows; DataRowOf turns its top into the data row, which differs as
    // soon as a row above is hidden.
    int CurrentRow() const { return list->DataRowOf(list->Selection().Top); }

    TReportListView* list = nullptr;
};

// Searches used below: "ap" finds rows 1 and 4, "an" row 2, "a" rows 1, 2 and 4, "ch" row 3.
const Texts kFruit = {"apple", "banana", "cherry", "apricot"};

// Row texts I (internal: "ap" found) = 1 0 0 1 and handler F = 1 1 0 0 give
// every pair of the two results.
TEST_F(ListFilterTest, HandlerCombinesWithTheInternalSearch) {
    struct Case {
        TLogicOp op;
        Rows shown;
    };
    // The Not forms negate the handler's result, not the internal one. For loXORNot, I = 1 0 0 1
    // against not F = 0 0 1 1 gives 1 0 1 0, hence rows 1 and 3; for loANDNot the same pair leaves
    // row 4.
    const Case cases[] = {
        {loAND, {1}},     {loOR, {1, 2, 4}},     {loXOR, {2, 4}},
        {loANDNot, {4}},  {loORNot, {1, 3, 4}},  {loXORNot, {1, 3}},
    };
    const std::vector<bool> handlerFound = {true, true, false, false};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.op));
        ListOnForm({kFruit});
        std::vector<std::string> calls;
        list->OnBeforeFilter = [&](platform::TObject* sender, int row, bool& found, TLogicOp& combine) {
            EXPECT_EQ(sender, list);
            // Logged before the handler overwrites them, these are the incoming values: found
            // holds the internal search result and combine starts as loAND.
            calls.push_back(std::to_string(row) + (found ? "+" : "-") + (combine == loAND ? "and" : "?"));
            found = handlerFound[static_cast<std::size_t>(row - 1)];
            combine = c.op;
        };
        list->SetFilter("ap");
        // The handler is asked about each of the four rows once, in order, including rows the
        // internal search rejected; without that, loOR could not bring row 2 in.
        EXPECT_EQ(calls, (Texts{"1+and", "2-and", "3-and", "4+and"}));
        EXPECT_EQ(ShownRows(*list), c.shown);
        EXPECT_EQ(GridDataRows(*list), c.shown);
        EXPECT_EQ(list->ShownRowCount(), static_cast<int>(c.shown.size()));
        // The 1 is the header row, which the grid counts as well.
        EXPECT_EQ(list->RowCount(), 1 + static_cast<int>(c.shown.size()));
    }
}

TEST_F(ListFilterTest, SearchIgnoresCaseBeyondAscii) {
    struct Case {
        const char* text;
        int col;
        Rows shown;
    };
    const Texts names = {"MÜLLER Hans", "Жанна Петрова", "Straße 5", "plain ascii", "Kelvin"};
    const Texts notes = {"x", "y", "z", "ÉTÉ", "w"};
    // Column 0 searches all columns, which is why "été" finds row 4 through its second column, yet
    // finds nothing when limited to column 1. Folding may change the length of a text: ß becomes
    // ss, so both "STRASSE" and "ss" find row 3. A column past the last one, here 9, matches no
    // row instead of failing.
    const Case cases[] = {
        {"müller", 0, {1}},        {"ж", 0, {2}},          {"ПЕТР", 0, {2}},     {"STRASSE", 0, {3}},
        {"ss", 0, {3}},            {"ASCII", 0, {4}},      {"été", 0, {4}},      {"été", 1, {}},
        {"", 0, {1, 2, 3, 4, 5}},  {"", 2, {1, 2, 3, 4, 5}}, {"nowhere", 0, {}},  {"K", 1, {5}},
        {"\xE2\x84\xAA", 1, {5}},  // the Kelvin sign folds to k
        {"a", 2, {}},              {"x", 2, {1}},         {"x", 9, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::string(" col ") + std::to_string(c.col));
        ListOnForm({names, notes});
        list->SetFilter(c.text, c.col);
        EXPECT_TRUE(list->Filtered());
        EXPECT_EQ(list->FilterText(), c.text);
        EXPECT_EQ(list->FilterColumn(), c.col);
        EXPECT_EQ(ShownRows(*list), c.shown);
    }
}

TEST_F(ListFilterTest, CheckMarkersAndMaskedColumnsNeverMatch) {
    ListOnForm({{"Xavier", "Yvonne", " Xenia", "Zoe"}, {"secret", "open", "secret", "open"}});
    // The mode is set after the texts are stored, so their first character turns into the check
    // marker and drops out of the searchable text.
    list->ReportData()->SetCheckMode(1, cmBox);
    // Stored with their markers: checked "avier", checked "vonne", unchecked "Xenia", checked "oe".
    list->SetFilter("x", 1);
    EXPECT_EQ(ShownRows(*list), (Rows{3})) << "the marker X is not text";
    list->SetFilter("secret");
    EXPECT_EQ(ShownRows(*list), (Rows{1, 3}));
    list->SetMaskedColumn(2, true);
    // The filter text is unchanged; the rows are evaluated again now that column 2 is masked, and
    // "secret" no longer passes.
    list->ApplyFilter();
    EXPECT_EQ(ShownRows(*list), Rows{}) << "a masked column shows asterisks";
    // The asterisks shown in place of the text are not searchable either, so a mask cannot be
    // matched by its own look.
    list->SetFilter("*");
    EXPECT_EQ(ShownRows(*list), Rows{});
}

TEST_F(ListFilterTest, ClearFilterAndRowShownOutsideTheReport) {
    ListOnForm({kFruit});
    EXPECT_FALSE(list->Filtered());
    EXPECT_EQ(list->ShownRowCount(), 4);
    list->SetFilter("");
    EXPECT_TRUE(list->Filtered()) << "an empty text is a filter that passes every row";
    EXPECT_EQ(ShownRows(*list), (Rows{1, 2, 3, 4}));
    list->SetFilter("an");
    EXPECT_EQ(ShownRows(*list), (Rows{2}));
    // Row numbers just outside 1..4 are answered with false rather than an exception.
    EXPECT_FALSE(list->RowShown(0));
    EXPECT_FALSE(list->RowShown(5));
    list->ClearFilter();
    EXPECT_FALSE(list->Filtered());
    EXPECT_EQ(list->FilterText(), "");
    EXPECT_EQ(ShownRows(*list), (Rows{1, 2, 3, 4}));
    EXPECT_EQ(list->RowCount(), 5);
    // With one header row and nothing hidden, grid row and data row numbers coincide again.
    EXPECT_EQ(list->DataRowOf(3), 3);
}

TEST_F(ListFilterTest, ThrowingHandlerLeavesThePreviousFilter) {
    ListOnForm({kFruit});
    list->SetFilter("an");
    list->OnBeforeFilter = [](platform::TObject*, int row, bool&, TLogicOp&) {
        // Throwing at row 3 means two rows have already been evaluated, so a filter applied row by
        // row would be left half done here.
        if (row == 3) throw std::runtime_error("refused");
    };
    EXPECT_THROW(list->SetFilter("ap"), std::runtime_error);
    // Text, shown rows and grid row count must all be the old ones: header plus banana gives 2.
    EXPECT_EQ(list->FilterText(), "an");
    EXPECT_EQ(ShownRows(*list), (Rows{2}));
    EXPECT_EQ(list->RowCount(), 2);
    // The same failure is tried from the unfiltered state, which must survive as well. ClearFilter
    // itself runs without consulting the handler.
    list->ClearFilter();
    EXPECT_THROW(list->SetFilter("ap"), std::runtime_error);
    EXPECT_FALSE(list->Filtered());
    EXPECT_EQ(list->RowCount(), 5);
}

TEST_F(ListFilterTest, HidingClearsTheSelectionOnce) {
    struct Case {
        const char* text;
        Rows selectedAfter;
        int events;
    };
    // Cherry is the one unselected row. "a" hides just that row, so no event comes; "ap" hides
    // selected row 2, and "zz" hides all three selected rows, still with a single event.
    const Case cases[] = {
        {"a", {1, 2, 4}, 0},  // every selected row stays shown
        {"ap", {1, 4}, 1},
        {"zz", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ListOnForm({kFruit});
        // Bit 0x01 is set beside the selection bit to show that deselecting a row clears its own
        // bit and does not overwrite the whole attribute.
        for (int row : {1, 2, 4}) list->ReportData()->Table()->SetRowAttrib(row, kRowSelected | 0x01);
        int events = 0;
        // Attached after the rows are selected, so the count covers the filter alone.
        list->OnSelectedChange = [&](platform::TObject*) { ++events; };
        list->SetFilter(c.text);
        EXPECT_EQ(SelectedRows(*list), c.selectedAfter);
        EXPECT_EQ(events, c.events);
        for (int row : {1, 2, 4}) EXPECT_EQ(list->ReportData()->Table()->RowAttrib(row) & 0x01, 0x01) << "other bits stay";
    }
}

TEST_F(ListFilterTest, HiddenStateMovesWithItsRowThroughSorts) {
    ListOnForm({{"delta", "alpha", "charlie", "bravo", "echo"}, {"4", "1", "3", "2", "5"}});
    list->SetFilter("a");  // hides echo
    // The new filter replaces the first one and tests all rows afresh; delta, alpha and charlie
    // contain an l.
    list->SetFilter("l", 1);  // hides bravo and echo
    EXPECT_EQ(ShownTexts(*list, 1), (Texts{"delta", "alpha", "charlie"}));
    list->SortByColumn(1, -1, true);
    EXPECT_EQ(ColumnTexts(*list, 1), (Texts{"alpha", "bravo", "charlie", "delta", "echo"}));
    EXPECT_EQ(ShownTexts(*list, 1), (Texts{"alpha", "charlie", "delta"}));
    // A header click sorts the other way round (the direction flag flips).
    Headless().AdvanceClock(platform::DoubleClickTime + 1);
    // y = 10 lies in the 20-pixel header row, so this click sorts and must not select a row.
    Headless().Click(list, 50, 10);
    EXPECT_EQ(ColumnTexts(*list, 1), (Texts{"echo", "delta", "charlie", "bravo", "alpha"}));
    EXPECT_EQ(ShownTexts(*list, 1), (Texts{"delta", "charlie", "alpha"}));
    EXPECT_EQ(SelectedRows(*list).size(), 0u);
    // A new row count puts the table's rows back in their stored order.
    list->SetNrOfRows(6);
    EXPECT_EQ(ColumnTexts(*list, 1), (Texts{"delta", "alpha", "charlie", "bravo", "echo", ""}));
    // The added row is empty and does not contain "l", yet it is shown: new rows start out visible
    // until the next evaluation. Bravo and echo stay hidden at their restored places.
    EXPECT_EQ(ShownTexts(*list, 1), (Texts{"delta", "alpha", "charlie", ""}));
}

TEST_F(ListFilterTest, RowOperationsWhileFiltered) {
    ListOnForm({kFruit});
    list->SetFilter("an");  // banana only
    // Banana moves from row 2 to row 3 and must take its shown state along, while the rows around
    // it stay hidden.
    EXPECT_EQ(list->InsertRow(2), 2);
    list->SetCellText(1, 2, "kiwi");
    EXPECT_EQ(ColumnTexts(*list, 1), (Texts{"apple", "kiwi", "banana", "cherry", "apricot"}));
    EXPECT_EQ(ShownTexts(*list, 1), (Texts{"kiwi", "banana"})) << "a new row is shown; no evaluation on writes";
    // A position past the end appends: five rows become six, and the new row is number 6.
    list->InsertRow(99);
    EXPECT_EQ(ShownRows(*list), (Rows{2, 3, 6}));
    list->RemoveRow(4);  // cherry, hidden
    EXPECT_EQ(ColumnTexts(*list, 1), (Texts{"apple", "kiwi", "banana", "apricot", ""}));
    // Removing row 4 pulls the later states up by one, so shown row 6 becomes row 5 and hidden
    // apricot becomes row 4.
    EXPECT_EQ(ShownRows(*list), (Rows{2, 3, 5}));
    list->SetNrOfRows(7);
    EXPECT_EQ(ShownRows(*list), (Rows{2, 3, 5, 6, 7}));
    list->SetNrOfRows(3);
    EXPECT_EQ(ShownRows(*list), (Rows{2, 3}));
    // Two shown rows plus the header; the remaining hidden row, apple, has no grid row.
    EXPECT_EQ(list->RowCount(), 3);
    list->RemoveRows({1, 2});
    EXPECT_EQ(ShownTexts(*list, 1), (Texts{"banana"}));
    list->ApplyFilter();
    EXPECT_EQ(ShownTexts(*list, 1), (Texts{"banana"}));
}

TEST_F(ListFilterTest, AssignTakesTheFilterAsItIs) {
    ListOnForm({kFruit});
    int evaluations = 0;
    list->OnBeforeFilter = [&](platform::TObject*, int, bool&, TLogicOp&) { ++evaluations; };
    list->SetFilter("ap");
    list->SetFilterEmptyMessage("source's own");
    auto* copy = new TReportListView(list->Owner());
    copy->Assign(list);
    // The four calls come from SetFilter, one per row. Assign copies the row states, so it raises
    // no event on the source.
    EXPECT_EQ(evaluations, 4) << "the copy is not evaluated again";
    EXPECT_TRUE(copy->Filtered());
    EXPECT_EQ(copy->FilterText(), "ap");
    EXPECT_EQ(ShownRows(*copy), (Rows{1, 4}));
    EXPECT_EQ(copy->RowCount(), 3);
    // The message is a setting of the individual list and is not part of the copied filter.
    EXPECT_EQ(copy->FilterEmptyMessage(), "No rows match the filter.");
    list->ClearFilter();
    copy->Assign(list);
    EXPECT_FALSE(copy->Filtered());
    EXPECT_EQ(copy->RowCount(), 5);
    list->SetFilter("ch");
    list->Assign(list);
    EXPECT_EQ(ShownRows(*list), (Rows{3})) << "a copy onto itself keeps its filter";
}

// Every way the user moves the current row ends on a shown row.
TEST_F(ListFilterTest, KeysClicksAndWheelNeverReachAHiddenRow) {
    Texts names;
    // Rows 3, 6, ... 30 pass, so shown[i] is 3 * (i + 1) and two hidden rows lie between
    // neighbouring shown ones.
    for (int i = 1; i <= 30; ++i) names.push_back((i % 3 == 0 ? "keep " : "drop ") + std::to_string(i));
    ListOnForm({names});
    list->SetFilter("keep");
    const Rows shown = ShownRows(*list);
    ASSERT_EQ(shown.size(), 10u);
    ClickGridRow(1);
    EXPECT_EQ(CurrentRow(), 3);
    EXPECT_EQ(SelectedRows(*list), (Rows{3}));
    // The keys move through the grid's rows, which are the shown rows.
    const int page = list->VisibleRowCount();
    const int last = static_cast<int>(shown.size()) - 1;
    const struct {
        std::uint16_t key;
        int move;
    } keys[] = {{platform::VK_DOWN, 1},   {platform::VK_DOWN, 1},      {platform::VK_NEXT, page},
                {platform::VK_END, last}, {platform::VK_UP, -1},       {platform::VK_PRIOR, -page},
                {platform::VK_HOME, -last}, {platform::VK_NEXT, page}, {platform::VK_NEXT, page}};
    int index = 0;
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        // The expected index is tracked separately and clamped, as a key stops at the first or
        // last shown row: page down from index 8 ends at 9.
        index = std::clamp(index + k.move, 0, last);
        Headless().PressKey(k.key);
        EXPECT_EQ(CurrentRow(), shown[static_cast<std::size_t>(index)]);
        EXPECT_EQ(SelectedRows(*list), (Rows{shown[static_cast<std::size_t>(index)]}));
    }
    for (int notch = 0; notch < 3; ++notch) Headless().WheelAt(list, 50, 50, -platform::WHEEL_DELTA);
    Headless().WheelAt(list, 50, 50, platform::WHEEL_DELTA);
    EXPECT_TRUE(list->RowShown(list->TopRow()));
    for (int g = 1; g < list->RowCount(); ++g) {
        // A grid row scrolled out of view has an empty rectangle, and there is nothing to click.
        if (list->CellRect(0, g).Bottom == 0) continue;
        ClickGridRow(g);
        EXPECT_TRUE(list->RowShown(CurrentRow()));
        EXPECT_EQ(SelectedRows(*list), (Rows{CurrentRow()}));
    }
    // SetTopRow takes a data row. Row 4 is a "drop" row, and the next "keep" row is 6.
    list->SetTopRow(4);
    EXPECT_EQ(list->TopRow(), 6) << "a hidden top row scrolls to the next shown one";
}

TEST_F(ListFilterTest, ShiftRangeSelectsShownRowsOnly) {
    ListOnForm({{"a1", "b2", "a3", "b4", "a5", "a6"}});
    list->SetRowSelectMode(TReportListView::kRowSelectMultiple);
    list->SetFilter("a");
    ClickGridRow(1);  // a1
    ClickGridRow(3, platform::TShiftState{platform::ssShift});  // a5
    // Grid rows 1 and 3 are data rows 1 and 5. The data rows between them include hidden 2 and 4,
    // which must stay unselected, and a6 lies outside the range.
    EXPECT_EQ(SelectedRows(*list), (Rows{1, 3, 5}));
}

TEST_F(ListFilterTest, EveryRowHiddenDrawsTheFilterMessage) {
    auto owned = MakeDrawList(2, 3);
    TReportListView& drawn = *owned;
    drawn.SetColor(platform::clAqua);
    drawn.SetColorEmptyMsg(platform::clMaroon);
    drawn.SetEmptyMessage("nothing");
    drawn.SetFilterEmptyMessage("none|match");
    drawn.SetFilter("zzz");
    drawn.Refresh();
    // 300 x 200 under one header row of 20: lines at y0 - 2 + (200 - y0) / 2, y0 = 0.
    EXPECT_EQ(PixelAt(drawn, 10, 30), platform::clAqua) << "the blank grid row is covered";
    // The bar splits the message into two centred lines. "none" is 4 * 6 = 24 pixels wide, so it
    // starts at (300 - 24) / 2 = 138; "match" takes 30 and starts at 135. Adding 5 reads the
    // middle of the 10-pixel line.
    EXPECT_EQ(InkAt(drawn, 138, 98 + 5, 4, platform::clMaroon), InkOf("none"));
    EXPECT_EQ(InkAt(drawn, 135, 108 + 5, 5, platform::clMaroon), InkOf("match"));
    EXPECT_EQ(PixelAt(drawn, 137, 103), platform::clAqua);
    drawn.SetFilter("");
    drawn.Refresh();
    EXPECT_NE(PixelAt(drawn, 140, 103), platform::clMaroon) << "rows shown: no message";
    drawn.SetNrOfRows(0);
    drawn.SetFilter("zzz");
    drawn.Refresh();
    // A single line starts 5 pixels lower than the first of two, at 103, and 42 pixels of text
    // start at 129. With no rows at all, the filter's own message gives way to this one.
    EXPECT_EQ(InkAt(drawn, 129, 103 + 5, 7, platform::clMaroon), InkOf("nothing")) << "no rows: the empty-list message";
}

TEST_F(ListFilterTest, ClickOnTheBlankRowOfAnAllHiddenListDoesNothing) {
    ListOnForm({kFruit});
    // With check boxes on, a click at this spot in a real row could toggle its box; the blank row
    // has no data row to toggle.
    list->ReportData()->SetCheckMode(1, cmBox);
    int checks = 0;
    list->OnBeforeCheckedChange = [&](platform::TObject*, bool&, int, int) { ++checks; };
    list->SetFilter("zzz");
    const platform::TRect cell = list->CellRect(0, 1);
    Headless().AdvanceClock(platform::DoubleClickTime + 1);
    Headless().Click(list, cell.Left + 8, cell.Top + 8);
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(SelectedRows(*list), Rows{});
}

TEST_F(ListFilterTest, InterRowIndicatorStandsAboveTheNextShownRow) {
    auto owned = MakeDrawList(1, 6);
    TReportListView& drawn = *owned;
    for (int row = 1; row <= 6; ++row) drawn.SetCellText(1, row, row % 2 == 0 ? "even" : "odd");
    drawn.SetInterRowIndicatorColor(platform::clRed);
    drawn.SetInterRowIndicatorWidth(1);
    drawn.SetFilter("even");  // rows 2, 4, 6 at grid rows 1, 2, 3
    struct Case {
        int indicator;
        int y;
    };
    // The line lies at 20 + 21 * (shown rows above it).
    const Case cases[] = {{2, 20}, {3, 41}, {4, 41}, {6, 62}, {7, 83}, {1, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.indicator);
        drawn.SetInterRowIndicator(c.indicator);
        drawn.Refresh();
        EXPECT_EQ(PixelAt(drawn, 150, c.y), platform::clRed);
        // A second position is probed to show that the previous line was erased when the indicator
        // moved.
        EXPECT_NE(PixelAt(drawn, 150, c.y == 20 ? 41 : 20), platform::clRed);
    }
}

TEST_F(ListFilterTest, NewPropertiesLoadFromAFormDescription) {
    RegisterReportListViewClasses();
    platform::TForm form(nullptr);
    const auto skipped = platform::LoadFormDescription(form, R"(object Form1: TForm
  object Filtered: TReportListView
    NrOfColumns = 2
    FilterEmptyMessage = 'Nothing found'
    IncrementalSearch = True
    IncrementalSearchColumn = 2
  end
  object Plain: TReportListView
  end
end
)");
    // The loader returns what it could not apply, so an empty result proves that the new names are
    // known.
    EXPECT_TRUE(skipped.empty());
    auto* loaded = dynamic_cast<TReportListView*>(form.FindComponent("Filtered"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->FilterEmptyMessage(), "Nothing found");
    EXPECT_TRUE(loaded->IncrementalSearch());
    EXPECT_EQ(loaded->IncrementalSearchColumn(), 2);
    // The second list sets nothing and pins the defaults.
    auto* plain = dynamic_cast<TReportListView*>(form.FindComponent("Plain"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->FilterEmptyMessage(), "No rows match the filter.");
    EXPECT_FALSE(plain->IncrementalSearch());
    EXPECT_EQ(plain->IncrementalSearchColumn(), 0);
}

}  // namespace
}  // namespace orvex::testing
