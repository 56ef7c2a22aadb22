// The report list view driven through the platform's input path on the headless
// screen: presses, releases, double clicks, keys and wheel rolls are injected at
// client points of a list on a shown form, as a user would make them.
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/HeadlessBackend.h"
#include "support/ListViewSupport.h"

namespace orvex::testing {
namespace {

using platform::Headless;
using platform::TShiftState;
using Attribs = std::vector<std::uint8_t>;
using Lines = std::vector<std::string>;

// Short forms for the attribute tables below. The two are separate bits, so D | S is a disabled
// row that is also selected.
constexpr std::uint8_t S = kRowSelected;
constexpr std::uint8_t D = kRowDisabled;

// The counting list that also tells the paints it made itself while handling an
// input event from the platform's repaint that follows the event.
class TInputListView : public TCountingListView {
public:
    using TCountingListView::TCountingListView;
    // Summed over presses, releases and key handling until a test sets it to 0; ResetPaints is
    // called separately for PaintsDrawn.
    int PaintsInHandlers = 0;

protected:
    // The count is the growth of PaintsDrawn across the inherited call. A repaint that the
    // platform makes after the handler returns falls outside it and shows in PaintsDrawn alone.
    void MouseDown(platform::TMouseButton Button, TShiftState Shift, int X, int Y) override {
        const int before = PaintsDrawn;
        TCountingListView::MouseDown(Button, Shift, X, Y);
        PaintsInHandlers += PaintsDrawn - before;
    }
    void MouseUp(platform::TMouseButton Button, TShiftState Shift, int X, int Y) override {
        const int before = PaintsDrawn;
        TCountingListView::MouseUp(Button, Shift, X, Y);
        PaintsInHandlers += PaintsDrawn - before;
    }
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override {
        const int before = PaintsDrawn;
        TCountingListView::KeyDown(Key, Shift);
        PaintsInHandlers += PaintsDrawn - before;
    }
};

// Shared set-up and helpers for the input tests. ListOnForm builds the list, the Press helpers
// turn data rows and columns into client points and inject them, and RowAttribs and CurrentDataRow
// read the outcome back in data numbering. The helpers work on the list built last, so tests that
// loop over cases call Application.Shutdown and build a new one for each case.
class ListInputTest : public ListViewTest {
protected:
    // A list of cols columns and rows rows on a shown form, focused; column c of
    // row r holds texts[c - 1][r - 1] where given.
    TInputListView* ListOnForm(int cols, int rows, const std::vector<std::vector<std::string>>& texts = {}) {
        // The form is larger than the list, which leaves room for points beside the control.
        platform::TForm* form = NewForm(40, 30, 340, 240);
        list = new TInputListView(form);
        list->SetParent(form);
        list->SetBounds(0, 0, 300, 200);
        list->SetNrOfColumns(cols);
        list->SetNrOfRows(rows);
        // The outer index is the column: texts[0][1] goes to column 1, row 2. Cells without an
        // entry are not written.
        for (std::size_t c = 0; c < texts.size(); ++c) {
            for (std::size_t r = 0; r < texts[c].size(); ++r) {
                Table().SetCell(static_cast<int>(c + 1), static_cast<int>(r + 1), texts[c][r]);
            }
        }
        form->Show();
        list->SetFocus();
        return list;
    }

    TStringArray& Table() { return *list->ReportData()->Table(); }

    // Clicks well after the last one, so that no two presses pair into a double click.
    void Press(int x, int y, TShiftState shift = {}, platform::TMouseButton button = platform::mbLeft) {
        Headless().AdvanceClock(platform::DoubleClickTime + 1);
        Headless().MoveTo(list, x, y);
        Headless().Click(list, x, y, button, shift);
    }
    void DoubleClick(int x, int y) {
        // The pause keeps the first of the two presses from pairing with an earlier one.
        Headless().AdvanceClock(platform::DoubleClickTime + 1);
        Headless().MoveTo(list, x, y);
        Headless().DoubleClick(list, x, y);
    }
    // Cell of data column col (shown at grid column col - 1) and data row row.
    platform::TRect DataCell(int col, int row) { return list->CellRect(col - 1, row + list->FixedRows() - 1); }
    // The column headers are the last fixed row: grid row 0 with one header row, grid row 1 when
    // the common header stands above them.
    platform::TRect HeaderCell(int col) { return list->CellRect(col - 1, list->FixedRows() - 1); }
    // The press goes to the middle of the cell. In a 64 px column that is 32 px from the left,
    // beyond the 17 px marker zone, so selecting a row this way toggles no box.
    void PressRow(int row, TShiftState shift = {}, int col = 1) {
        const platform::TRect cell = DataCell(col, row);
        Press((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2, shift);
    }
    // A negative offset means the middle of the header cell; otherwise the press falls that many
    // pixels from its left edge.
    void PressHeader(int col, int xOffset = -1) {
        const platform::TRect cell = HeaderCell(col);
        Press(xOffset < 0 ? (cell.Left + cell.Right) / 2 : cell.Left + xOffset, (cell.Top + cell.Bottom) / 2);
    }
    // Writes the whole attribute byte, replacing both bits. Tests that record events call this
    // before they attach the spy, so the set-up does not appear in the counts.
    void SetAttribs(const Attribs& attribs) {
        for (std::size_t i = 0; i < attribs.size(); ++i) Table().SetRowAttrib(static_cast<int>(i + 1), attribs[i]);
    }
    // Bytes in displayed order, so after a sort they show whether the bits moved with their rows.
    Attribs RowAttribs() {
        Attribs result;
        for (int row = 1; row <= list->NrOfRows(); ++row) result.push_back(Table().RowAttrib(row));
        return result;
    }
    // Turns the grid row into a data row: with two header rows, grid row 2 gives 2 - 2 + 1 = 1.
    int CurrentDataRow() { return list->Selection().Top - list->FixedRows() + 1; }

    TInputListView* list = nullptr;
};

// ---------------------------------------------------------------------------
// Header clicks

TEST_F(ListInputTest, HeaderClicksSortAlternatingDirectionWhicheverColumn) {
    struct Click {
        int col;
        int xOffset;  // from the header cell's left edge; -1: the middle
    };
    struct Case {
        const char* name;
        bool sortEnabled;
        std::vector<Click> clicks;
        Lines column1;
        Lines column2;
        // -1 means that no sort has taken place.
        int sortColumn;
        // True before any sort. A click sorts in the opposite direction and the value flips with
        // it: the first click gives a descending order and false, the second an ascending order
        // and true.
        bool nextAscending;
    };
    // Column 1 by itself: d c b a descending; column 2 keeps the records together.
    const Lines unsorted1{"b", "D", "a", "c"};
    // These digits number the records in descending order of column 1: D is 1, c is 2, b is 3, a
    // is 4. A record torn apart by the sort would break the run 1, 2, 3, 4.
    const Lines unsorted2{"3", "1", "4", "2"};
    // "D" ahead of "c" in the descending results shows that letter case is ignored; by byte value
    // it would come last. In the third case column 2 is sorted ascending on its first click,
    // because the click on column 1 has already flipped the shared direction. A direction kept for
    // each column would give 4, 3, 2, 1.
    const Case cases[] = {
        {"first click sorts descending", true, {{1, -1}}, {"D", "c", "b", "a"}, {"1", "2", "3", "4"}, 1, false},
        {"second click ascending", true, {{1, -1}, {1, -1}}, {"a", "b", "c", "D"}, {"4", "3", "2", "1"}, 1, true},
        {"the direction is one flag for every column", true, {{1, -1}, {2, -1}},
         {"D", "c", "b", "a"}, {"1", "2", "3", "4"}, 2, true},
        {"5 px from the left border sorts", true, {{1, 5}}, {"D", "c", "b", "a"}, {"1", "2", "3", "4"}, 1, false},
        {"4 px from the left border does not", true, {{1, 4}}, unsorted1, unsorted2, -1, true},
        {"on the left border of the second column", true, {{2, 0}}, unsorted1, unsorted2, -1, true},
        {"sorting disabled", false, {{1, -1}}, unsorted1, unsorted2, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a new list, since the sort column and the direction would
        // otherwise carry over.
        platform::Application.Shutdown();
        ListOnForm(2, 4, {unsorted1, unsorted2});
        list->SetSortEnabled(c.sortEnabled);
        for (const Click& click : c.clicks) PressHeader(click.col, click.xOffset);
        EXPECT_EQ(ColumnTexts(*list, 1), c.column1);
        EXPECT_EQ(ColumnTexts(*list, 2), c.column2);
        EXPECT_EQ(list->ReportData()->SortColumn(), c.sortColumn);
        EXPECT_EQ(list->ReportData()->NextSortAscending(), c.nextAscending);
    }
}

TEST_F(ListInputTest, HeaderClickRightBorderZoneDoesNotSort) {
    struct Case {
        const char* name;
        // Distance back from the cell's right edge. In a cell 64 px wide the two presses fall at
        // offsets 60 and 59.
        int fromRight;
        bool sorts;
    };
    const Case cases[] = {{"4 px from the right border", 4, false}, {"5 px", 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Application.Shutdown();
        ListOnForm(2, 3, {{"a", "c", "b"}});
        const platform::TRect cell = HeaderCell(1);
        PressHeader(1, cell.Right - cell.Left - c.fromRight);
        EXPECT_EQ(list->ReportData()->SortColumn() == 1, c.sorts);
    }
}

TEST_F(ListInputTest, HeaderClickKeepsTheCurrentRowOnItsRecordUnderTheHourGlass) {
    struct Case {
        const char* name;
        bool commonHeader;
    };
    const Case cases[] = {{"one header row", false}, {"two header rows", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Application.Shutdown();
        ListOnForm(2, 4, {{"b", "d", "a", "c"}});
        list->SetCommonHeaderVisible(c.commonHeader);
        // Row 2 starts out selected and disabled. The press on row 1 takes away its selected bit
        // and leaves D, so the bytes before the sort are S, D, 0, 0.
        SetAttribs({0, S | D, 0, 0});
        PressRow(1);  // "b" becomes current (and the only selected row)
        ASSERT_EQ(CurrentDataRow(), 1);
        Lines cursors;
        list->OnBeforeSortExchange = [&](platform::TObject*, const std::string&, std::string&) {
            // Recorded at the first call only, while the sort is running. Both the cursor that
            // Screen reports and the one the headless screen shows are kept.
            if (cursors.empty()) {
                cursors.push_back(std::to_string(platform::Screen.Cursor()));
                cursors.push_back(std::to_string(Headless().Cursor()));
            }
        };
        PressHeader(1);
        EXPECT_EQ(ColumnTexts(*list, 1), (Lines{"d", "c", "b", "a"}));
        // The descending order is d, c, b, a, so the record "b" moves from row 1 to row 3, and its
        // selected bit goes with it. The disabled bit of "d" moves to row 1.
        EXPECT_EQ(CurrentDataRow(), 3) << "the current row follows \"b\"";
        EXPECT_EQ(list->Selection().Bottom, list->Selection().Top);
        EXPECT_EQ(RowAttribs(), (Attribs{D, 0, S, 0})) << "the bits travel with their rows";
        const std::string hourGlass = std::to_string(platform::crHourGlass);
        EXPECT_EQ(cursors, (Lines{hourGlass, hourGlass})) << "the screen shows the hourglass while sorting";
        EXPECT_EQ(platform::Screen.Cursor(), platform::crDefault);
    }
}

TEST_F(ListInputTest, AThrowingHandlerLeavesNeitherTheHourGlassNorSuspendedPainting) {
    struct Case {
        const char* name;
        bool header;  // a header click whose sort handler throws, else a check-box click
    };
    const Case cases[] = {{"sort handler", true}, {"check handler", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Application.Shutdown();
        // The same texts serve both cases: the header click sorts them, and the box click finds a
        // marker in front of each.
        ListOnForm(2, 3, {{"Xb", "Xa", "Xc"}});
        list->ReportData()->SetCheckMode(1, cmBox);
        std::string reported;
        // The platform hands an exception that leaves an input handler to this event, so the
        // injected press returns normally and the state can be examined.
        platform::Application.OnException = [&](platform::TObject*, const std::exception& E) { reported = E.what(); };
        list->OnBeforeSortExchange = [](platform::TObject*, const std::string&, std::string&) {
            throw platform::Exception("sort handler failed");
        };
        // Both throwing handlers are assigned in both cases; the place of the press decides which
        // one runs.
        list->OnBeforeCheckedChange = [](platform::TObject*, bool&, int, int) {
            throw platform::Exception("check handler failed");
        };
        if (c.header) {
            PressHeader(1);
        } else {
            const platform::TRect cell = DataCell(1, 2);
            // Three pixels into the cell lies within the marker zone, so the press reaches the
            // check handler.
            Press(cell.Left + 3, cell.Top + 3);
        }
        EXPECT_EQ(reported, c.header ? "sort handler failed" : "check handler failed");
        EXPECT_EQ(platform::Screen.Cursor(), platform::crDefault);
        // The exception skips the normal end of the operation, so the cursor and the painting
        // state must be restored on the way out as well.
        EXPECT_FALSE(list->PaintSuspended());
    }
}

TEST_F(ListInputTest, HeaderClickPutsASelectionOutsideTheRowsBackUnchanged) {
    ListOnForm(2, 3, {{"b", "a", "c"}});
    // In mode 0 the selection does not lie on a data row, so the sort has no record to follow and
    // must put the same rectangle back.
    list->SetRowSelectMode(0);
    const platform::TGridRect parked = list->Selection();
    PressHeader(1);
    EXPECT_EQ(ColumnTexts(*list, 1), (Lines{"c", "b", "a"}));
    EXPECT_EQ(list->Selection(), parked);
}

TEST_F(ListInputTest, DoubleClickInAHeaderCellSortsTwice) {
    ListOnForm(2, 3, {{"b", "a", "c"}});
    const platform::TRect cell = HeaderCell(1);
    // Both presses of the double click count as header clicks: the first gives c, b, a and the
    // second a, b, c.
    DoubleClick((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
    EXPECT_EQ(ColumnTexts(*list, 1), (Lines{"a", "b", "c"})) << "descending, then ascending";
    EXPECT_TRUE(list->ReportData()->SortAscending());
}

// ---------------------------------------------------------------------------
// Row selection by clicks

TEST_F(ListInputTest, ClicksSelectRowsByRowSelectMode) {
    // This local type hides the fixture's Press method inside the test, so the presses go through
    // PressRow.
    struct Press {
        int row;
        TShiftState shift;
    };
    const TShiftState none{};
    const TShiftState ctrl{platform::ssCtrl};
    const TShiftState shift{platform::ssShift};
    const TShiftState both{platform::ssShift, platform::ssCtrl};
    struct Case {
        const char* name;
        int mode;
        bool useCtrl;
        Attribs initial;
        std::vector<Press> presses;
        Attribs expected;
        // Presses that apply the selection rule, whether or not a byte changes. Modes 0 and 3
        // report nothing.
        int selectedEvents;
        // The row from which a Shift range starts. It begins at 1 and moves with plain and Ctrl
        // presses in mode 2; Shift presses and the other modes leave it where it is.
        int anchor;
    };
    // A Shift press copies the anchor's whole byte over the range and does not clear rows outside
    // it. In the upward case Ctrl on 4 sets the anchor, Shift on 2 fills rows 2 to 4, and Shift on
    // 3 writes 3 and 4 again, so row 2 stays selected and row 5 keeps its old bit. An anchor that
    // Ctrl has just unselected spreads a 0 in the same way.
    const Case cases[] = {
        {"mode 1: the pressed row only", 1, true, {S, 0, 0, S, 0}, {{3, none}}, {0, 0, S, 0, 0}, 1, 1},
        {"mode 1: the sole selected row again still reports", 1, true, {0, 0, S, 0, 0}, {{3, none}},
         {0, 0, S, 0, 0}, 1, 1},
        {"mode 1 keeps the other bits", 1, true, {D, 0, D, 0, 0}, {{3, ctrl}}, {D, 0, D | S, 0, 0}, 1, 1},
        {"mode 0 changes nothing", 0, true, {0, S, 0, 0, 0}, {{3, none}}, {0, S, 0, 0, 0}, 0, 1},
        {"mode 3 changes nothing", 3, true, {0, 0, 0, 0, 0}, {{3, ctrl}}, {0, 0, 0, 0, 0}, 0, 1},
        {"mode 2 plain click selects one row", 2, true, {S, S, 0, 0, 0}, {{4, none}}, {0, 0, 0, S, 0}, 1, 4},
        {"mode 2 Ctrl inverts", 2, true, {S, 0, 0, 0, 0}, {{3, ctrl}, {4, ctrl}, {3, ctrl}},
         {S, 0, 0, S, 0}, 3, 3},
        {"mode 2 without Ctrl needed, a plain click inverts", 2, false, {S, 0, 0, 0, 0},
         {{2, none}, {1, none}}, {0, S, 0, 0, 0}, 2, 1},
        {"mode 2 Shift range from the anchor down", 2, true, {0, 0, 0, 0, 0}, {{2, none}, {4, shift}},
         {0, S, S, S, 0}, 2, 2},
        {"mode 2 Shift range upwards, anchor stays", 2, true, {0, 0, 0, 0, S}, {{4, ctrl}, {2, shift}, {3, shift}},
         {0, S, S, S, S}, 3, 4},
        {"an unselected anchor unselects the range", 2, true, {S, S, S, S, S}, {{2, ctrl}, {4, shift}},
         {S, 0, 0, 0, S}, 2, 2},
        {"a disabled anchor disables the range: the whole byte", 2, true, {0, D, 0, 0, 0},
         {{2, ctrl}, {4, shift}}, {0, D | S, D | S, D | S, 0}, 2, 2},
        {"Shift wins over Ctrl", 2, true, {0, 0, 0, 0, 0}, {{1, none}, {3, both}}, {S, S, S, 0, 0}, 2, 1},
        {"a disabled row is still selected", 2, true, {0, 0, D, 0, 0}, {{3, none}}, {0, 0, D | S, 0, 0}, 1, 3},
    };
    // Without a handler on OnChange the clearing visits only the selected rows;
    // the bytes must come out the same. A sort first puts the rows out of storage
    // order, so both the logical and the storage numbering are exercised.
    for (const Case& c : cases) {
        // Each case runs in all four combinations and must give the same bytes, counts and anchor.
        for (const bool observed : {true, false}) {
            for (const bool sorted : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + (observed ? ", OnChange observed" : ", OnChange unassigned") +
                             (sorted ? ", sorted" : ""));
                platform::Application.Shutdown();
                ListOnForm(2, 5, {{"e", "d", "c", "b", "a"}});
                if (sorted) list->SortByColumn(1, -1, true);
                list->SetRowSelectMode(c.mode);
                list->SetUseCtrlForMultiSel(c.useCtrl);
                // Set after the sort, so the initial bytes refer to displayed rows and one
                // expected list fits both the sorted and the unsorted run.
                SetAttribs(c.initial);
                EventSpy spy;
                // AttachOnly hooks just the named events. In the second form OnChange stays
                // unassigned, which is what selects the other way of clearing.
                spy.AttachOnly(*list, observed ? std::vector<std::string>{"OnChange", "OnSelectedChange"}
                                               : std::vector<std::string>{"OnSelectedChange"});
                for (const Press& p : c.presses) PressRow(p.row, p.shift);
                EXPECT_EQ(RowAttribs(), c.expected);
                EXPECT_EQ(spy.Count("OnSelectedChange"), c.selectedEvents);
                EXPECT_EQ(list->SelectionAnchorRow(), c.anchor);
            }
        }
    }
}

TEST_F(ListInputTest, AClickWritesEveryByteButPaintsOnce) {
    struct Case {
        const char* name;
        int mode;
        TShiftState shift;
        bool suspendedBefore;
        // A plain click on 10 rows writes 11 bytes: one clear for each row, then the selected bit
        // of the pressed row. The Ctrl click writes the pressed row alone.
        int changes;
        int selected;
        int paints;
    };
    const Case cases[] = {
        {"mode 1 on 10 rows", 1, {}, false, 11, 1, 1},
        {"mode 2 plain click", 2, {}, false, 11, 1, 1},
        {"mode 2 Ctrl click writes one byte", 2, {platform::ssCtrl}, false, 1, 1, 1},
        {"mode 0 writes nothing, still paints once", 0, {}, false, 0, 0, 1},
        {"painting suspended by the caller stays suspended", 1, {}, true, 11, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Application.Shutdown();
        ListOnForm(2, 10);
        list->SetRowSelectMode(c.mode);
        // When the caller has suspended painting, the click must neither paint nor resume it at
        // its end.
        list->SetPaintSuspended(c.suspendedBefore);
        // Paints still pending from showing the form and changing the mode are handled first, so
        // they do not fall into the counts.
        platform::Application.ProcessMessages();
        list->ResetPaints();
        list->PaintsInHandlers = 0;
        EventSpy spy;
        spy.AttachOnly(*list, {"OnChange", "OnSelectedChange"});
        // One call covers a press and a release, and the counts include both.
        PressRow(2, c.shift);
        EXPECT_EQ(spy.Count("OnChange"), c.changes);
        EXPECT_EQ(spy.Count("OnSelectedChange"), c.selected);
        EXPECT_EQ(list->PaintsInHandlers, c.paints) << "paints by the control itself";
        // The control's own paint covers what the grid invalidated, so the
        // platform adds no repaint after the press and the release.
        EXPECT_EQ(list->PaintsDrawn, c.paints);
        EXPECT_TRUE(list->PaintSuspended() == c.suspendedBefore);
    }
}

TEST_F(ListInputTest, PressesThatAreNotLeftPressesInsideTheCellsSelectNothing) {
    struct Case {
        const char* name;
        int x;  // -1: inside the first cell of row 2
        // -1 stands for a point inside row 2, and -2 for a point just below the last row.
        int y;
        platform::TMouseButton button;
    };
    // Pixel column 0 belongs to the first cell and still selects nothing, so a press there can be
    // used to take the capture without side effects, as the release tests do.
    const Case cases[] = {
        {"right button", -1, -1, platform::mbRight},
        {"pixel column 0", 0, -1, platform::mbLeft},
        {"right of the cells", -2, -1, platform::mbLeft},
        {"below the rows", -1, -2, platform::mbLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Application.Shutdown();
        ListOnForm(2, 3);
        EventSpy spy;
        spy.AttachOnly(*list, {"OnChange", "OnSelectedChange"});
        const platform::TRect cell = DataCell(1, 2);
        // -1 gives a point 5 px into the first cell, -2 a point 2 px right of the last column, and
        // any other value is used as it is.
        const int x = c.x == -1 ? cell.Left + 5 : c.x == -2 ? list->GridWidth() + 2 : c.x;
        const int y = c.y == -1 ? cell.Top + 5 : list->GridHeight() + 2;
        Press(x, y, {}, c.button);
        EXPECT_EQ(RowAttribs(), (Attribs{0, 0, 0}));
        EXPECT_EQ(spy.Count("OnSelectedChange"), 0);
    }
}

TEST_F(ListInputTest, ReleaseBeyondTheCellsClearsAMultipleSelection) {
    struct Case {
        const char* name;
        int mode;
        int dx;  // from GridWidth; a large negative value: inside the cells
        int dy;  // from GridHeight
        platform::TMouseButton button;
        bool clears;
    };
    // Marks the direction in which the release stays within the cells. It is compared, not added,
    // and becomes x = 5 or y = 30 below.
    constexpr int inside = -1000;
    // The limits are strict: a release exactly on GridWidth or GridHeight clears nothing, one
    // pixel further does. The right button clears only to the right of the cells, not below them.
    const Case cases[] = {
        {"right of the cells", 2, 1, inside, platform::mbLeft, true},
        {"right of the cells, right button", 2, 1, inside, platform::mbRight, true},
        {"right of the control itself", 2, 300, inside, platform::mbLeft, true},
        {"below the rows", 2, inside, 1, platform::mbLeft, true},
        {"below the rows, right button", 2, inside, 1, platform::mbRight, false},
        {"exactly on GridWidth", 2, 0, inside, platform::mbLeft, false},
        {"exactly on GridHeight", 2, inside, 0, platform::mbLeft, false},
        {"mode 1 clears nothing", 1, 1, inside, platform::mbLeft, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Application.Shutdown();
        ListOnForm(3, 3);
        list->SetRowSelectMode(c.mode);
        // Two selected rows make it a multiple selection. Clearing takes the S bit alone, so row 3
        // keeps D.
        SetAttribs({S, 0, S | D});
        EventSpy spy;
        spy.AttachOnly(*list, {"OnChange", "OnSelectedChange"});
        // The press on pixel (0, 0) does nothing of its own; the platform holds
        // the capture until the release.
        Headless().AdvanceClock(platform::DoubleClickTime + 1);
        Headless().MouseDown(list, 0, 0, c.button);
        // The sizes are read from the list of this case, so the offsets 0 and 1 fall on both sides
        // of the limit.
        const int x = c.dx == inside ? 5 : list->GridWidth() + c.dx;
        const int y = c.dy == inside ? 30 : list->GridHeight() + c.dy;
        Headless().MouseUp(list, x, y, c.button);
        EXPECT_EQ(RowAttribs(), c.clears ? (Attribs{0, 0, D}) : (Attribs{S, 0, S | D}));
        // Clearing reports once, however many rows lose their bit.
        EXPECT_EQ(spy.Count("OnSelectedChange"), c.clears ? 1 : 0);
    }
}

TEST_F(ListInputTest, ReleaseLeftOfOrAboveTheCellsClearsNothing) {
    ListOnForm(3, 3);
    list->SetRowSelectMode(2);
    SetAttribs({S, 0, 0});
    // The press at (0, 0) has no effect of its own, so what is examined is the release. It lies
    // outside the control but beyond neither GridWidth nor GridHeight, the two limits that count.
    Headless().MouseDown(list, 0, 0);
    Headless().MouseUp(list, -20, -20);
    EXPECT_EQ(RowAttribs(), (Attribs{S, 0, 0}));
}

// ---------------------------------------------------------------------------
// Check boxes and radio buttons

enum class THandler { None, KeepOldState, RewriteCell, ForceUnchecked };

// A press toggles when it falls 0 to 17 px from the cell's left edge on an enabled row, and either
// there is text behind the marker or empty boxes are shown. The expected texts show what was
// written, and the event list shows what was announced.
TEST_F(ListInputTest, CheckBoxesAndRadioButtonsToggleInTheirZone) {
    struct Case {
        const char* name;
        TCheckMode mode;
        Lines texts;  // column 2, rows 1..3
        int row;
        // Counted from the left edge of the cell in column 2.
        int xOffset;
        // Decides whether a cell with nothing but a marker, or with nothing at all, has a box that
        // can be pressed.
        bool showEmpty;
        Attribs attribs;
        THandler handler;
        Lines expected;
        Lines events;
    };
    const Attribs plain{0, 0, 0};
    // OnBeforeCheckedChange gets the new state, and OnCheckedChange the opposite of what the
    // handler left in it. For "Xabc" that is false, then true; when the handler turns false back
    // into true the box stays checked and the second event says false. A radio press first
    // unchecks the column and then checks the pressed row, so "Xa", " b", "Xc" pressed on row 1
    // becomes "Xa", " b", " c" although false was announced.
    const Case cases[] = {
        {"checked box at 17 px unchecks", cmBox, {"Xabc", "", ""}, 1, 17, true, plain, THandler::None,
         {" abc", "", ""}, {"OnBeforeCheckedChange false 2 1", "OnCheckedChange true 2 1"}},
        {"unchecked box at 0 px checks", cmBox, {" abc", "", ""}, 1, 0, true, plain, THandler::None,
         {"Xabc", "", ""}, {"OnBeforeCheckedChange true 2 1", "OnCheckedChange false 2 1"}},
        {"any marker but a blank reads as checked", cmBox, {"yz", "", ""}, 1, 3, true, plain, THandler::None,
         {" z", "", ""}, {"OnBeforeCheckedChange false 2 1", "OnCheckedChange true 2 1"}},
        {"18 px toggles nothing", cmBox, {"Xabc", "", ""}, 1, 18, true, plain, THandler::None,
         {"Xabc", "", ""}, {}},
        {"marker only, empty boxes shown", cmBox, {"X", "", ""}, 1, 5, true, plain, THandler::None,
         {" ", "", ""}, {"OnBeforeCheckedChange false 2 1", "OnCheckedChange true 2 1"}},
        {"marker only, empty boxes hidden", cmBox, {"X", "", ""}, 1, 5, false, plain, THandler::None,
         {"X", "", ""}, {}},
        {"empty cell, empty boxes shown", cmBox, {"", "", ""}, 2, 5, true, plain, THandler::None,
         {"", "X", ""}, {"OnBeforeCheckedChange true 2 2", "OnCheckedChange false 2 2"}},
        {"empty cell, empty boxes hidden", cmBox, {"", "", ""}, 2, 5, false, plain, THandler::None,
         {"", "", ""}, {}},
        {"a handler that keeps the old state", cmBox, {"Xabc", "", ""}, 1, 5, true, plain, THandler::KeepOldState,
         {"Xabc", "", ""}, {"OnBeforeCheckedChange false 2 1", "OnCheckedChange false 2 1"}},
        {"the cell is read again after the handler", cmBox, {"Xabc", "", ""}, 1, 5, true, plain,
         THandler::RewriteCell, {" new", "", ""}, {"OnBeforeCheckedChange false 2 1", "OnCheckedChange true 2 1"}},
        {"a disabled row toggles nothing", cmBox, {"Xabc", "", ""}, 1, 5, true, {D, 0, 0}, THandler::None,
         {"Xabc", "", ""}, {}},
        {"radio: the pressed button only, disabled rows unchecked too", cmRadio, {"Xa", " b", "Xc"}, 2, 5, true,
         {0, 0, D}, THandler::None, {" a", "Xb", " c"}, {"OnBeforeCheckedChange true 2 2", "OnCheckedChange false 2 2"}},
        {"radio: the checked button stays checked", cmRadio, {"Xa", " b", "Xc"}, 1, 5, true, plain,
         THandler::None, {"Xa", " b", " c"}, {"OnBeforeCheckedChange false 2 1", "OnCheckedChange true 2 1"}},
        {"radio: checked whatever the handler says", cmRadio, {" a", " b", ""}, 3, 5, true, plain,
         THandler::ForceUnchecked, {" a", " b", "X"}, {"OnBeforeCheckedChange true 2 3", "OnCheckedChange true 2 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Application.Shutdown();
        ListOnForm(2, 3, {{"r1", "r2", "r3"}, c.texts});
        list->ReportData()->SetCheckMode(2, c.mode);
        list->SetShowEmptyCheckBoxes(c.showEmpty);
        SetAttribs(c.attribs);
        if (c.handler != THandler::None) {
            // The handler runs between reading the old marker and writing the new one. RewriteCell
            // replaces the text at that moment, and the result " new" shows that the marker goes
            // into the replaced text.
            list->OnBeforeCheckedChange = [&](platform::TObject*, bool& State, int Col, int Row) {
                if (c.handler == THandler::KeepOldState) State = !State;
                if (c.handler == THandler::RewriteCell) Table().SetCell(Col, Row, "Xnew");
                if (c.handler == THandler::ForceUnchecked) State = false;
            };
        }
        // Attached after the handler is assigned. The expected log holds State as the control
        // passed it, before the handler altered it.
        EventSpy spy;
        spy.AttachOnly(*list, {"OnBeforeCheckedChange", "OnCheckedChange"});
        const platform::TRect cell = DataCell(2, c.row);
        Press(cell.Left + c.xOffset, cell.Top + 5);
        Lines stored;
        for (int row = 1; row <= 3; ++row) stored.push_back(Table().Cell(2, row));
        EXPECT_EQ(stored, c.expected);
        EXPECT_EQ(spy.Log(), c.events);
        // Selection does not depend on the toggle: a press beyond the zone or on a disabled row
        // still selects its row.
        EXPECT_TRUE(list->RowSelected(c.row)) << "the row is selected whether or not it toggled";
    }
}

// A report without rows still shows one empty grid row over the table's kept
// row: a press there writes that row like any other (the table ignores only rows
// it does not have), and the row comes back empty when the report grows again.
TEST_F(ListInputTest, APressOnTheEmptyReportsRowWritesTheKeptRow) {
    ListOnForm(2, 0);
    list->ReportData()->SetCheckMode(1, cmBox);
    list->SetRowSelectMode(1);
    EventSpy spy;
    spy.AttachOnly(*list, {"OnChange", "OnBeforeCheckedChange", "OnCheckedChange", "OnSelectedChange"});
    // Grid row 1 is the empty row below the header. An x of 5 lies inside the marker zone, so one
    // press both checks the box and selects the row.
    Press(5, list->CellRect(0, 1).Top + 5);
    EXPECT_EQ(Table().Cell(1, 1), "X");
    EXPECT_EQ(Table().RowAttrib(1), S);
    EXPECT_EQ(spy.Count("OnBeforeCheckedChange"), 1);
    EXPECT_EQ(spy.Count("OnCheckedChange"), 1);
    EXPECT_EQ(spy.Count("OnSelectedChange"), 1);
    EXPECT_EQ(spy.Count("OnChange"), 2) << "the marker and the selection bit";
    // Growing to one row must not bring back what the press wrote into the kept row.
    list->SetNrOfRows(1);
    EXPECT_EQ(Table().Cell(1, 1), "");
    EXPECT_EQ(Table().RowAttrib(1), 0);
}

TEST_F(ListInputTest, DoubleClickOnACheckBoxTogglesTwice) {
    ListOnForm(2, 2, {{"a", "b"}, {"Xa", "Xb"}});
    list->ReportData()->SetCheckMode(2, cmBox);
    EventSpy spy;
    spy.AttachOnly(*list, {"OnBeforeCheckedChange", "OnCheckedChange"});
    const platform::TRect cell = DataCell(2, 2);
    // The two toggles cancel out and the text ends as it began, so the event log is what proves
    // that both presses counted.
    DoubleClick(cell.Left + 4, cell.Top + 4);
    EXPECT_EQ(Table().Cell(2, 2), "Xb");
    EXPECT_EQ(spy.Log(), (Lines{"OnBeforeCheckedChange false 2 2", "OnCheckedChange true 2 2",
                                "OnBeforeCheckedChange true 2 2", "OnCheckedChange false 2 2"}));
}

TEST_F(ListInputTest, PressesOutsideTheDataRowsAndInTheFixedColumn) {
    // The common header row: a cell click without a data row.
    ListOnForm(2, 3, {{"Xa", "Xb", "Xc"}});
    list->ReportData()->SetCheckMode(1, cmBox);
    list->SetCommonHeaderVisible(true);
    list->SetRowSelectMode(2);
    // With this off, a plain click in mode 2 inverts the row, which makes the effect of the next
    // press on the current row visible.
    list->SetUseCtrlForMultiSel(false);
    list->SetEditableColumn(1, true);
    PressRow(2);
    ASSERT_EQ(RowAttribs(), (Attribs{0, S, 0}));
    // With the common header visible, grid row 0 is that header, not the column headers.
    const platform::TRect common = list->CellRect(0, 0);
    Press(common.Left + 3, common.Top + 3);
    // The header press has no data row of its own, so the rule is applied to row 2, which was
    // current and selected; inverting it leaves no row selected.
    EXPECT_EQ(RowAttribs(), (Attribs{0, 0, 0})) << "the current row is inverted";
    EXPECT_EQ(Table().Cell(1, 2), "Xb") << "nothing toggles";
    EXPECT_TRUE(list->Options().Contains(platform::goEditing)) << "the editing option follows the column";

    // A fixed first column: the box toggles on the pressed row, the selection
    // rule applies to the row that was current.
    platform::Application.Shutdown();
    ListOnForm(2, 3, {{"Xa", "Xb", "Xc"}});
    list->ReportData()->SetCheckMode(1, cmBox);
    list->SetFixedFirstColumn(true);
    // Pressed in column 2, because column 1 is now fixed and a press there would not make the row
    // current.
    PressRow(1, {}, 2);
    const platform::TRect fixed = DataCell(1, 3);
    Press(fixed.Left + 3, fixed.Top + 3);
    // The box uses the row under the pointer, row 3, while the current row and the selection stay
    // on row 1.
    EXPECT_EQ(Table().Cell(1, 3), " c");
    EXPECT_EQ(CurrentDataRow(), 1);
    EXPECT_EQ(RowAttribs(), (Attribs{S, 0, 0}));
}

// Pressing a cell sets goEditing anew: it is on when the column is editable and the pressed row is
// not disabled. The option is read straight after the press, before any editor is asked for.
TEST_F(ListInputTest, EditingOptionFollowsTheColumnAndTheDisabledBit) {
    struct Case {
        const char* name;
        bool editable;
        std::uint8_t attrib;
        bool editing;
    };
    const Case cases[] = {
        {"editable column", true, 0, true},
        {"editable column, disabled row", true, D, false},
        {"plain column", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Application.Shutdown();
        ListOnForm(2, 3);
        list->SetEditableColumn(2, c.editable);
        Table().SetRowAttrib(2, c.attrib);
        PressRow(2, {}, 2);
        EXPECT_EQ(list->Options().Contains(platform::goEditing), c.editing);
    }
}

// ---------------------------------------------------------------------------
// Double click on a header border, automatic width

TEST_F(ListInputTest, DoubleClickOnAHeaderBorderSizesTheColumnToItsContents) {
    // BelowRows uses the same x as the header case but lies under the last row, where the border
    // zone has no meaning.
    enum class TWhere { Header, DataRow, BelowRows };
    struct Case {
        const char* name;
        int x;  // relative to the border after column 1 (its cell's right edge)
        TWhere where;
        bool headersVisible;
        int column2Width;
        int width1;
        int width3;
        // OnDblClick fires when the double click did not land on a visible column header; sizing
        // or sorting uses it up.
        int dblClicks;
        int sortColumn;
    };
    // Column 1 holds at most 2 characters of 6 px under the header "N": 12 + 10.
    // It shrinks, so the second press of the double click, read against the new
    // widths, would lie inside the next header cell.
    const Case cases[] = {
        {"4 px left of the border", -4, TWhere::Header, true, 64, 22, 64, 0, -1},
        {"2 px left of the border, within the sizing zone", -2, TWhere::Header, true, 64, 22, 64, 0, -1},
        {"2 px right of the border", 3, TWhere::Header, true, 64, 22, 64, 0, -1},
        {"4 px right of the border", 5, TWhere::Header, true, 64, 22, 64, 0, -1},
        {"at the left edge of the first column", -62, TWhere::Header, true, 64, 64, 64, 0, -1},
        {"inside a header cell: no sizing, the two presses sort", -30, TWhere::Header, true, 64, 64, 64, 0, 1},
        {"a column of width 0 is skipped", 5, TWhere::Header, true, 0, 22, 64, 0, -1},
        {"on a data row", -2, TWhere::DataRow, true, 64, 64, 64, 1, -1},
        {"below the rows", -2, TWhere::BelowRows, true, 64, 64, 64, 1, -1},
        {"right of the last column", 200, TWhere::Header, true, 64, 64, 64, 1, -1},
        {"column headers hidden", -2, TWhere::Header, false, 64, 64, 64, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Application.Shutdown();
        ListOnForm(3, 2, {{"ab", "a"}, {"x", "y"}, {"ab"}});
        list->SetColumnHeader(1, "N");
        // The cases depend on column sizing being enabled, so this is required before any of them
        // is judged.
        ASSERT_TRUE(list->Options().Contains(platform::goColSizing));
        list->SetColumnHeadersVisible(c.headersVisible);
        list->SetColumnWidth(2, c.column2Width);
        int dblClicks = 0;
        list->OnDblClick = [&](platform::TObject*) { ++dblClicks; };
        // Read before the double click, since sizing column 1 moves this border.
        const int border = list->CellRect(0, 0).Right;
        const int y = c.where == TWhere::Header    ? 5
                      : c.where == TWhere::DataRow ? DataCell(1, 1).Top + 5
                                                   : list->GridHeight() + 5;
        DoubleClick(border + c.x, y);
        EXPECT_EQ(list->ColumnWidth(1), c.width1);
        EXPECT_EQ(list->ColumnWidth(3), c.width3);
        EXPECT_EQ(dblClicks, c.dblClicks);
        EXPECT_EQ(list->ReportData()->SortColumn(), c.sortColumn);
    }
}

TEST_F(ListInputTest, AutoSizeColumnMeasuresMarkersHeadersAndKeepsAMinimum) {
    struct Case {
        const char* name;
        // With 0 rows there is no text to measure, and the result is the margin plus the extra
        // pixels.
        int rows;
        TCheckMode mode;
        bool sortedColumn;
        bool includeHeader;
        int extra;
        bool renderHandler;
        int width;
    };
    // Column 1 holds "Xabc" (24 px) in every row; its header is "Header name" (66 px).
    const Case cases[] = {
        {"texts plus the margin", 2, cmNone, false, false, 0, false, 34},
        {"a check column: the box", 2, cmBox, false, false, 0, false, 50},
        {"the header counts when asked", 2, cmNone, false, true, 0, false, 76},
        {"the sorted column's header: the arrow", 2, cmNone, true, true, 0, false, 89},
        {"extra pixels", 2, cmNone, false, false, 7, false, 41},
        {"never below 4", 2, cmNone, false, false, -100, false, 4},
        {"no rows, no header: the margin", 0, cmNone, false, false, 3, false, 13},
        {"the render handler's text is measured", 2, cmNone, false, true, 0, true, 88},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Application.Shutdown();
        ListOnForm(2, c.rows, {{"Xabc", "Xabc"}});
        list->SetColumnHeader(1, "Header name");
        list->ReportData()->SetCheckMode(1, c.mode);
        // Sets the sort column directly, without a click, so the rows keep their order and only
        // the arrow is added.
        if (c.sortedColumn) list->ReportData()->SetSortColumn(1);
        Lines measured;
        if (c.renderHandler) {
            list->OnBeforeRenderCell = [&](platform::TObject*, int ACol, int ARow, TColor&, TColor&, TColor&,
                                           platform::TFontStyles&, std::string& Text) {
                measured.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + " " + Text);
                // Text is changed in place, and the measured width must include the two added
                // characters.
                Text += "++";
            };
        }
        list->AutoSizeColumn(1, c.includeHeader, c.extra);
        EXPECT_EQ(list->ColumnWidth(1), c.width);
        if (c.renderHandler) {
            // The data rows are measured first. The header follows under the row number after the
            // last one, 3 for two rows.
            EXPECT_EQ(measured, (Lines{"1,1 Xabc", "1,2 Xabc", "1,3 Header name"}));
        }
    }
}

// ---------------------------------------------------------------------------
// Keys

TEST_F(ListInputTest, CursorKeysMakeTheCurrentRowTheOnlySelectedOne) {
    struct Case {
        const char* name;
        int mode;
        int startRow;  // pressed first; 0: none
        Attribs initial;
        std::uint16_t key;
        TShiftState shift;
        bool clearDown;  // an OnKeyDown handler sets Down to 0
        int row;
        Attribs expected;
        Lines events;
    };
    const std::uint16_t down = platform::VK_DOWN;
    // The number behind OnCursorKeyAction is the key code, 40 for Down. A cursor key clears the
    // selected bit everywhere and sets it on the row it ends on, even if that row was current
    // before: Up on row 1 turns S, S, 0, D into S, 0, 0, D. This holds in mode 0 too, where clicks
    // select nothing. Tab and letters leave the bytes alone.
    const Case cases[] = {
        {"Down in mode 2 with three rows selected", 2, 2, {S, 0, S, S}, down, {}, false, 3, {0, 0, S, 0},
         {"OnCursorKeyAction 40", "OnSelectedChange"}},
        {"Ctrl+Down counts", 1, 1, {S, 0, 0, 0}, down, {platform::ssCtrl}, false, 2, {0, S, 0, 0},
         {"OnCursorKeyAction 40", "OnSelectedChange"}},
        {"Up on the first row still collapses", 2, 1, {S, S, 0, D}, platform::VK_UP, {}, false, 1,
         {S, 0, 0, D}, {"OnCursorKeyAction 38", "OnSelectedChange"}},
        {"Right in mode 0 selects the current row", 0, 0, {0, S, 0, 0}, platform::VK_RIGHT, {}, false, 4,
         {0, 0, 0, S}, {"OnCursorKeyAction 39", "OnSelectedChange"}},
        {"End in mode 0", 0, 0, {0, 0, 0, 0}, platform::VK_END, {}, false, 4, {0, 0, 0, S},
         {"OnCursorKeyAction 35", "OnSelectedChange"}},
        {"Home", 1, 3, {0, 0, S, 0}, platform::VK_HOME, {}, false, 1, {S, 0, 0, 0}, {"OnCursorKeyAction 36", "OnSelectedChange"}},
        {"Page Down", 1, 1, {S, 0, 0, 0}, platform::VK_NEXT, {}, false, 4, {0, 0, 0, S}, {"OnCursorKeyAction 34", "OnSelectedChange"}},
        {"Tab changes nothing", 2, 2, {S, S, 0, 0}, platform::VK_TAB, {}, false, 2, {S, S, 0, 0}, {}},
        {"a letter changes nothing", 2, 2, {S, S, 0, 0}, platform::VK_A, {}, false, 2, {S, S, 0, 0}, {}},
        {"a handler that clears Down stops everything", 2, 2, {S, S, 0, 0}, down, {}, true, 2, {S, S, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Application.Shutdown();
        ListOnForm(2, 4);
        // Tab reaches the grid and moves the current cell.
        platform::TGridOptions options = list->Options();
        options.Include(platform::goTabs);
        list->SetOptions(options);
        // Mode 0 is set only after the optional start press, so its cases begin with the selection
        // that switching to mode 0 leaves. From there Right ends on the last row, 4.
        list->SetRowSelectMode(c.mode == 0 ? 1 : c.mode);
        if (c.startRow > 0) PressRow(c.startRow);
        if (c.mode == 0) list->SetRowSelectMode(0);
        // Written after the press, which would otherwise replace the initial bytes with its own
        // selection.
        SetAttribs(c.initial);
        EventSpy spy;
        spy.AttachOnly(*list, {"OnCursorKeyAction", "OnSelectedChange"});
        if (c.clearDown) {
            list->OnKeyDown = [](platform::TObject*, std::uint16_t& Key, TShiftState) {
                // Clearing the key in OnKeyDown has to stop the move, the new selection and both
                // events together.
                if (Key == platform::VK_DOWN) Key = 0;
            };
        }
        Headless().PressKey(c.key, c.shift);
        EXPECT_EQ(CurrentDataRow(), c.row);
        EXPECT_EQ(RowAttribs(), c.expected);
        EXPECT_EQ(spy.Log(), c.events);
    }
}

TEST_F(ListInputTest, AutoAdvanceMovesDownOnEnter) {
    struct Case {
        const char* name;
        bool autoAdvance;
        int startRow;
        char typed;         // an OnKeyPress handler turns it into #0; 0: Enter
        int row;
        Lines events;
    };
    // Advancing is reported as a Down key, code 40. On the last row nothing moves, yet the row is
    // selected again and both events still come.
    const Case cases[] = {
        {"Enter moves to the next row and selects it", true, 2, 0, 3, {"OnCursorKeyAction 40", "OnSelectedChange"}},
        {"on the last row it stays and is selected again", true, 4, 0, 4, {"OnCursorKeyAction 40", "OnSelectedChange"}},
        {"without AutoAdvance Enter does not move", false, 2, 0, 2, {}},
        {"a key a handler replaced by #0 moves too", true, 1, 'q', 2, {"OnCursorKeyAction 40", "OnSelectedChange"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Application.Shutdown();
        ListOnForm(2, 4);
        list->SetAutoAdvance(c.autoAdvance);
        PressRow(c.startRow);
        EventSpy spy;
        spy.AttachOnly(*list, {"OnCursorKeyAction", "OnSelectedChange"});
        list->OnKeyPress = [&](platform::TObject*, char& Key) {
            // With typed at 0 this replaces 0 by 0 and changes nothing, so the Enter cases are
            // unaffected.
            if (Key == c.typed) Key = 0;
        };
        if (c.typed == 0) {
            Headless().PressKey(platform::VK_RETURN);
        } else {
            // Char delivers the character 'q', which the handler turns into #0; that alone is
            // enough to advance.
            Headless().Char(c.typed);
        }
        EXPECT_EQ(CurrentDataRow(), c.row);
        EXPECT_EQ(RowAttribs()[static_cast<std::size_t>(c.row - 1)], S);
        EXPECT_EQ(spy.Log(), c.events);
    }
}

// ---------------------------------------------------------------------------
// In-place editing

class ListEditTest : public ListInputTest {
protected:
    // Two header rows, so grid and data numbering differ; column 2 editable and
    // a check-box column; whole-row selection off so the editor may open.
    void EditableList(const std::string& stored, TCheckMode mode = cmBox) {
        ListOnForm(2, 3, {{"a", "b", "c"}, {stored, "", ""}});
        // Adds a header row, so data row 1 is grid row 2 and a mix-up of the two numberings shows.
        list->SetCommonHeaderVisible(true);
        list->ReportData()->SetCheckMode(2, mode);
        list->SetEditableColumn(2, true);
        platform::TGridOptions options = list->Options();
        options.Exclude(platform::goRowSelect);
        list->SetOptions(options);
        // The spy belongs to the fixture and outlives a single case, so the events of the case
        // before are dropped here.
        spy.Clear();
        spy.AttachOnly(*list, {"OnGetEditText", "OnSetEditText"});
    }
    // "ACol ARow length" of the last OnSetEditText.
    std::string LastStore() {
        // Gives the length in place of the text, which keeps the comparison short for long edits;
        // "none" means that no store was recorded.
        const Lines args = spy.LastArgs("OnSetEditText");
        return args.size() == 3 ? args[0] + " " + args[1] + " " + std::to_string(args[2].size()) : "none";
    }
    // The first press makes the cell current, the second opens the editor
    // with the caret after the text.
    void OpenEditor(int row = 1) {
        // PressRow aims at the middle of the cell, outside the marker zone, so opening the editor
        // leaves the check box as it is.
        PressRow(row, {}, 2);
        PressRow(row, {}, 2);
    }
    void Type(const std::string& text) {
        // One byte at a time, so a character of several bytes reaches the editor in pieces.
        for (char ch : text) Headless().Char(ch);
    }
    EventSpy spy;
};

TEST_F(ListEditTest, TheEditorShowsTheTextWithoutItsMarkerAndStoresItWithIt) {
    struct Case {
        const char* name;
        TCheckMode mode;
        std::string stored;
        std::string typed;
        std::string shown;
        std::string result;
    };
    // The marker is removed for the editor and put back on storing: blank for an empty or
    // blank-marked cell, 'X' for anything else. The third case types nothing, yet Enter stores the
    // text and turns "*abc" into "Xabc". In a plain column the leading X is ordinary text and is
    // shown.
    const Case cases[] = {
        {"checked box", cmBox, "Xabc", "d", "abc", "Xabcd"},
        {"unchecked radio", cmRadio, " abc", "d", "abc", " abcd"},
        {"other marker becomes X", cmBox, "*abc", "", "abc", "Xabc"},
        {"empty cell of a check column", cmBox, "", "ab", "", " ab"},
        {"plain column keeps its first character", cmNone, "Xabc", "d", "Xabc", "Xabcd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Application.Shutdown();
        EditableList(c.stored, c.mode);
        OpenEditor();
        // The editor's text is read next, so the test stops here if the editor did not open.
        ASSERT_TRUE(list->EditorMode());
        EXPECT_EQ(list->InplaceEditor()->EditText(), c.shown);
        Type(c.typed);
        Headless().PressKey(platform::VK_RETURN);
        EXPECT_FALSE(list->EditorMode());
        EXPECT_EQ(Table().Cell(2, 1), c.result);
        ASSERT_FALSE(spy.Events().empty());
        EXPECT_EQ(spy.Log().front(), "OnGetEditText 1 1 " + c.shown) << "grid column, data row";
        // The handler receives the text without the marker: for "Xabc" with a typed "d" the length
        // is 4, while 5 bytes are stored.
        EXPECT_EQ(LastStore(), "1 1 " + std::to_string(c.shown.size() + c.typed.size()));
    }
}

TEST_F(ListEditTest, TheEditorNeverOpensWithWholeRowSelection) {
    EditableList("Xabc");
    platform::TGridOptions options = list->Options();
    options.Include(platform::goRowSelect);
    list->SetOptions(options);
    // The same two presses open the editor in the other tests, where goRowSelect is off. Enter
    // afterwards must not open it either.
    OpenEditor();
    EXPECT_FALSE(list->EditorMode());
    Headless().PressKey(platform::VK_RETURN);
    EXPECT_FALSE(list->EditorMode());
}

// Typed UTF-8 characters arrive byte by byte; the editor moves, deletes and
// selects whole characters. "ü" and "Ж" are two bytes, "€" three, "😀" four.
TEST_F(ListEditTest, TheEditorTypesMovesAndDeletesWholeUtf8Characters) {
    using platform::TShiftState;
    // The steps build on one another: each starts with the text and caret that the one before
    // left, so their order matters.
    struct Step {
        const char* name;
        std::string typed;                              // characters, byte by byte
        std::vector<std::uint16_t> keys;                // then these keys
        TShiftState shift;
        std::string text;
        int selStart, selLength;                        // in bytes
    };
    const std::uint16_t L = platform::VK_LEFT, R = platform::VK_RIGHT;
    // Positions count bytes: "a", the u-umlaut and the euro take 1 + 2 + 3 = 6. Two steps left
    // from 7 pass four bytes, then two, and stop at 1. The lone byte 0xE9 could begin a three-byte
    // character, but what follows is not a continuation byte, so it counts as one character and
    // Delete removes just that byte.
    const Step steps[] = {
        {"typing", "a\xC3\xBC\xE2\x82\xAC", {}, {}, "a\xC3\xBC\xE2\x82\xAC", 6, 0},
        {"backspace takes the whole euro", "", {platform::VK_BACK}, {}, "a\xC3\xBC", 3, 0},
        {"four-byte", "\xF0\x9F\x98\x80", {}, {}, "a\xC3\xBC\xF0\x9F\x98\x80", 7, 0},
        {"left steps over whole characters", "", {L, L}, {}, "a\xC3\xBC\xF0\x9F\x98\x80", 1, 0},
        {"delete takes the whole u-umlaut", "", {platform::VK_DELETE}, {}, "a\xF0\x9F\x98\x80", 1, 0},
        {"shift+right selects the whole emoji", "", {R}, TShiftState{platform::ssShift}, "a\xF0\x9F\x98\x80", 1, 4},
        {"typing replaces the selection", "\xD0\x96", {}, {}, "a\xD0\x96", 3, 0},
        {"home then right", "", {platform::VK_HOME, R}, {}, "a\xD0\x96", 1, 0},
        {"a single byte of the old code page is one character", "\xE9", {L, platform::VK_DELETE}, {}, "a\xD0\x96", 1, 0},
        {"shift+end selects to the end", "", {platform::VK_END}, TShiftState{platform::ssShift}, "a\xD0\x96", 1, 2},
    };
    EditableList("", cmNone);
    OpenEditor();
    ASSERT_TRUE(list->EditorMode());
    const platform::TInplaceEdit* editor = list->InplaceEditor();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        Type(s.typed);
        // The modifier applies to every key of the step.
        for (std::uint16_t key : s.keys) Headless().PressKey(key, s.shift);
        EXPECT_EQ(editor->EditText(), s.text);
        EXPECT_EQ(editor->SelStart(), s.selStart);
        EXPECT_EQ(editor->SelLength(), s.selLength);
    }
    Headless().PressKey(platform::VK_RETURN);
    // The column has check mode cmNone, so the text is stored without a marker in front.
    EXPECT_EQ(Table().Cell(2, 1), "a\xD0\x96");
}

TEST_F(ListEditTest, AnEditCutAt255BytesKeepsWholeCharacters) {
    EditableList("", cmBox);
    OpenEditor();
    ASSERT_TRUE(list->EditorMode());
    // The marker and 253 letters make 254 bytes. The euro needs three more, 257 in all, so it is
    // left out whole; filling up to 255 would keep only its first byte.
    Type(std::string(253, 'w') + "\xE2\x82\xAC");
    EXPECT_EQ(Table().Cell(2, 1), " " + std::string(253, 'w')) << "the euro would cross the limit";
    // The limit applies to the stored cell; the editor keeps what was typed.
    EXPECT_EQ(list->InplaceEditor()->EditText(), std::string(253, 'w') + "\xE2\x82\xAC");
}

TEST_F(ListEditTest, ALongEditIsCutTheHandlerSeesAllOfIt) {
    EditableList("", cmNone);
    OpenEditor();
    ASSERT_TRUE(list->EditorMode());
    list->ResetPaints();
    Type(std::string(300, 'w'));
    EXPECT_EQ(Table().Cell(2, 1), std::string(255, 'w'));
    // The event is raised with the full 300 bytes, before the cut to 255.
    EXPECT_EQ(LastStore(), "1 1 300");
    // Each typed character is stored at once, so 300 characters mean at least 300 paints.
    EXPECT_GE(list->PaintsDrawn, 300) << "every store repaints";
}

TEST_F(ListEditTest, TypingAndEnterWithAutoAdvanceStoresThenMovesDown) {
    EditableList("Xabc");
    list->SetAutoAdvance(true);
    OpenEditor();
    ASSERT_TRUE(list->EditorMode());
    Type("z");
    EXPECT_EQ(CurrentDataRow(), 1) << "typing alone never advances";
    Headless().PressKey(platform::VK_RETURN);
    // Enter must store into row 1 before the current row moves on; in the other order the text
    // would end up in the row below.
    EXPECT_EQ(Table().Cell(2, 1), "Xabcz");
    EXPECT_EQ(CurrentDataRow(), 2);
    EXPECT_TRUE(list->RowSelected(2));
}

TEST_F(ListEditTest, TypingOnACellStartsTheEditorWithoutAdvancing) {
    EditableList("Xabc");
    list->SetAutoAdvance(true);
    // A single press makes the cell current without opening the editor, so the character that
    // follows is what opens it.
    PressRow(1, {}, 2);
    ASSERT_FALSE(list->EditorMode());
    Headless().Char('k');
    // Under AutoAdvance a character turned into #0 moves down. The one that opens the editor must
    // not be taken for that.
    EXPECT_EQ(CurrentDataRow(), 1);
    EXPECT_TRUE(list->EditorMode());
}

TEST_F(ListEditTest, RequestEditFormatGivesTheEditMask) {
    EditableList("Xabc");
    // The result passes through two handlers: this one supplies "base", and OnRequestEditFormat
    // receives it as Format and replaces it with "999".
    list->OnGetEditMask = [](platform::TObject*, int, int, std::string& Value) { Value = "base"; };
    list->OnRequestEditFormat = [](platform::TObject*, int, int, std::string& Format) { Format = "999"; };
    // Adds to the hooks made in EditableList, which is why OnGetEditText still appears in the
    // names below.
    spy.AttachOnly(*list, {"OnGetEditMask", "OnRequestEditFormat"});
    OpenEditor();
    ASSERT_TRUE(list->EditorMode());
    EXPECT_EQ(spy.Names(), (Lines{"OnGetEditMask", "OnRequestEditFormat", "OnGetEditText"}));
    // Grid cell 1, 2 and data cell 2, 1 are the same cell: the grid column is one lower, and two
    // header rows put data row 1 at grid row 2.
    EXPECT_EQ(spy.LastArgs("OnGetEditMask"), (Lines{"1", "2", ""})) << "grid cell";
    EXPECT_EQ(spy.LastArgs("OnRequestEditFormat"), (Lines{"2", "1", "base"})) << "data cell, the base's mask";
    EXPECT_EQ(list->InplaceEditor()->EditMask(), "999");
}

// ---------------------------------------------------------------------------
// Wheel

TEST_F(ListInputTest, TheWheelRaisesOnlyTheControlsOwnEvents) {
    struct Case {
        const char* name;
        int delta;
        bool handlers;
        Lines events;
    };
    // A notch is 120. A roll of 360 raises the event three times, and half a notch raises nothing.
    const Case cases[] = {
        {"one notch towards the user, no handlers", -120, false, {}},
        {"one notch towards the user", -120, true, {"OnMouseWheelDown"}},
        {"three notches away", 360, true, {"OnMouseWheelUp", "OnMouseWheelUp", "OnMouseWheelUp"}},
        {"half a notch", -60, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Application.Shutdown();
        // Twenty rows and a header fit into 200 px only with rows under 10 px, so an unwanted
        // scroll would show in TopRow.
        ListOnForm(2, 20);
        PressRow(2);
        const int top = list->TopRow();
        EventSpy spy;
        // The platform control's wheel event of the same name must stay silent.
        platform::TControl& base = *list;
        // Assigned through the base class, because the list's own event of the same name hides
        // this one. A call would enter the log under its own name and fail the comparison, also in
        // the case without handlers.
        base.OnMouseWheelDown = [&](platform::TObject*, TShiftState, platform::TPoint, bool&) {
            spy.Record("base OnMouseWheelDown");
        };
        // Whether the control's events are assigned matters: hook them only then.
        if (c.handlers) spy.AttachOnly(*list, {"OnMouseWheelDown", "OnMouseWheelUp"});
        Headless().Wheel(list, c.delta);
        EXPECT_EQ(spy.Names(), c.events);
        // Neither the current row nor the first visible row may move: the roll is only reported.
        EXPECT_EQ(CurrentDataRow(), 2);
        EXPECT_EQ(list->TopRow(), top);
    }
}

}  // namespace
}  // namespace orvex::testing
