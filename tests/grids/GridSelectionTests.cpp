// The current cell and the selection: the Selection setter, presses on cells,
// SelectCell's veto and the second press of a double-click.
#include "support/SpyGrid.h"

namespace platform::testing {
namespace {

using GridSelectionTest = GridTest;

// The setter takes the rectangle as it comes: a cell off screen, a fixed cell or one outside the
// grid is neither clamped nor put to SelectCell. The top-left corner is the anchor and the
// bottom-right corner the current cell, so {1, 2, 3, 4} reads back as Col 3 and Row 4.
TEST_F(GridSelectionTest, SelectionSetterStoresWithoutAskingOrScrolling) {
    struct Case {
        const char* name;
        TGridRect value;
        TGridCoord current;
    };
    const Case cases[] = {
        {"a cell off screen", {3, 15, 3, 15}, {3, 15}},
        {"a range: the bottom-right corner is current", {1, 2, 3, 4}, {3, 4}},
        {"outside the grid, to show no current cell", {6, 21, 6, 21}, {6, 21}},
        {"all zero", {0, 0, 0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSpyGrid* grid = NewGrid();
        grid->SetRowCount(20);
        grid->SetSelection(c.value);
        EXPECT_EQ(grid->Selection(), c.value);
        EXPECT_EQ(grid->Col(), c.current.X);
        EXPECT_EQ(grid->Row(), c.current.Y);
        EXPECT_EQ(grid->TopRow(), 1) << "no scrolling";
        EXPECT_EQ(grid->Count("select"), 0) << "no SelectCell";
        EXPECT_EQ(grid->Count("topleft"), 0);
        // No expectation follows: the paint just has to get through with a current cell that has
        // no place in the grid, such as {6, 21}.
        grid->PaintNow();
    }
}

// A single cell goes in and a whole row comes back: columns 1 to 4, from the first column after
// the fixed one to the last. The fixed column 0 stays out of it.
TEST_F(GridSelectionTest, RowSelectWidensTheSelectionToWholeRows) {
    TSpyGrid* grid = NewGrid();
    grid->SetOptions(grid->Options() + TGridOptions{goRowSelect});
    grid->SetSelection({2, 3, 2, 3});
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 3, 4, 3}));
}

TEST_F(GridSelectionTest, PressOnACellMovesTheCurrentCellWhenSelectCellAgrees) {
    struct Case {
        const char* name;
        bool allow;
        int x, y;
        TGridCoord expected;
        int selectCalls;
    };
    // A column takes 64 pixels plus a grid line, a row 24 plus a line. So x 140 falls in column 2
    // (130..193) and y 60 in row 2 (50..73), while three rows end at y 75 and leave y 99 on empty
    // space. A press on a fixed cell or on empty space is settled without SelectCell, hence the
    // count of 0.
    const Case cases[] = {
        {"data cell", true, 140, 60, {2, 2}, 1},
        {"refused by SelectCell", false, 140, 60, {1, 1}, 1},
        {"fixed column does not move", true, 10, 60, {1, 1}, 0},
        {"fixed row does not move", true, 140, 10, {1, 1}, 0},
        {"outside the cells", true, 140, 99, {1, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application.Shutdown();
        TSpyGrid* grid = GridOnForm(200, 100);
        grid->SetRowCount(3);
        grid->AllowSelect = c.allow;
        Headless().Click(grid, c.x, c.y);
        EXPECT_EQ(grid->Col(), c.expected.X);
        EXPECT_EQ(grid->Row(), c.expected.Y);
        // A refusal still counts as a call, so this tells a press that was turned down from one
        // that was not asked about.
        EXPECT_EQ(grid->Count("select"), c.selectCalls);
    }
}

// A press on the current cell that does not open the editor consults
// SelectCell (and so OnSelectCell) as a press on another cell does.
TEST_F(GridSelectionTest, PressOnTheCurrentCellStillAsksSelectCell) {
    struct Case {
        const char* name;
        TGridOptions extra;
        bool allow;
        int selectCalls;
        TGridRect selection;
        bool editorOpen;
    };
    // The selection starts as {1, 1, 2, 2}, so the press at (140, 60) lands on the current cell
    // 2,2 while the anchor is still at 1,1. Consent pulls the anchor over and gives {2, 2, 2, 2};
    // a refusal leaves the range standing. With goRowSelect the editor stays closed, so the press
    // takes the SelectCell path again, and the result is widened to columns 1 to 4.
    const Case cases[] = {
        {"allowed: asked once, the anchor joins the current cell", {}, true, 1, {2, 2, 2, 2}, false},
        {"refused: asked once, nothing changes", {}, false, 1, {1, 1, 2, 2}, false},
        {"with goEditing the press opens the editor instead", {goEditing}, true, 0, {1, 1, 2, 2}, true},
        {"with goEditing and goRowSelect it is asked again", {goEditing, goRowSelect}, true, 1,
         {1, 2, 4, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application.Shutdown();
        TSpyGrid* grid = GridOnForm(300, 125);
        grid->SetOptions(grid->Options() + c.extra);
        grid->SetSelection({1, 1, 2, 2});
        grid->AllowSelect = c.allow;
        std::vector<std::string> raised;
        grid->OnSelectCell = [&](TObject*, int col, int row, bool&) { raised.push_back(CoordText(col, row)); };
        // Drops what the setup has logged, so that the lines compared below come from the click.
        grid->Log.clear();
        Headless().Click(grid, 140, 60);
        // The parentheses pick the count-and-value constructor: 0 calls give an empty vector, 1
        // call gives a single "select 2,2".
        EXPECT_EQ(grid->Lines("select"), std::vector<std::string>(c.selectCalls, "select 2,2"));
        // For the refused case only the SelectCell call is pinned down; whether the event was
        // raised is left open.
        if (c.allow) {
            EXPECT_EQ(raised, std::vector<std::string>(c.selectCalls, "2,2"));
        }
        EXPECT_EQ(grid->Selection(), c.selection);
        EXPECT_EQ(grid->EditorMode(), c.editorOpen);
    }
}

// The press at (140, 30) is in cell 2,1, away from the starting cell 1,1. The first press moves
// there and raises OnClick; the second goes to DblClick and must neither ask SelectCell nor raise
// OnClick again, so both counts stay at 1.
TEST_F(GridSelectionTest, SecondPressOfADoubleClickCallsDblClickInsteadOfMoving) {
    TSpyGrid* grid = GridOnForm();
    int clicks = 0;
    int doubleClicks = 0;
    std::vector<std::string> order;
    grid->OnClick = [&](TObject*) { ++clicks; };
    grid->OnDblClick = [&](TObject*) { ++doubleClicks; };
    // The handler reads Col and Row while the press is being handled. If it ran before the grid's
    // own step, the first entry would be "press 1,1" instead of "press 2,1".
    grid->OnMouseDown = [&](TObject* sender, TMouseButton, TShiftState shift, int, int) {
        auto* g = static_cast<TCustomGrid*>(sender);
        order.push_back(std::string(shift.Contains(ssDouble) ? "double " : "press ") +
                        CoordText(g->Col(), g->Row()));
    };
    Headless().DoubleClick(grid, 140, 30);
    EXPECT_EQ(doubleClicks, 1) << "once, not once by the platform and once by the grid";
    EXPECT_EQ(grid->Count("dblclick"), 1);
    EXPECT_EQ(clicks, 1) << "the first press moved the current cell";
    EXPECT_EQ(grid->Count("select"), 1);
    // OnMouseDown comes after the grid's own handling of each press.
    EXPECT_EQ(order, (std::vector<std::string>{"press 2,1", "double 2,1"}));
}

// The second press of a double-click reaches DblClick before the sizing
// check, and an override's own steps run after the base's on both presses.
TEST_F(GridSelectionTest, SecondPressReachesDblClickEvenOnASizingBorder) {
    struct Case {
        const char* name;
        TGridOptions extra;
        int x, y;
        std::vector<std::string> expected;
    };
    // Column 1 covers x 65..128, so x 128 is its last pixel beside the border; row 0 covers y
    // 0..23, so y 24 is the line below it. Presses on fixed cells leave the current cell at 1,1,
    // which is why those rows expect 1,1 twice.
    const Case cases[] = {
        {"column border in the header row with goColSizing", {goColSizing}, 128, 10,
         {"press 1,1", "dblclick", "press double 1,1"}},
        {"row border in the fixed column with goRowSizing", {goRowSizing}, 10, 24,
         {"press 1,1", "dblclick", "press double 1,1"}},
        {"header cell away from its borders", {goColSizing}, 100, 10,
         {"press 1,1", "dblclick", "press double 1,1"}},
        {"data cell: the first press moves, the second does not", {goColSizing}, 140, 30,
         {"press 2,1", "dblclick", "press double 2,1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application.Shutdown();
        TSpyGrid* grid = GridOnForm(300, 100);
        grid->SetOptions(grid->Options() + c.extra);
        grid->Log.clear();
        // A double-click whose second press drags on: nothing may resize.
        Headless().Click(grid, c.x, c.y);
        // The clock has not been advanced since the click at the same point, so this press counts
        // as the second of a double-click.
        Headless().MouseDown(grid, c.x, c.y);
        Headless().MoveTo(grid, c.x + 30, c.y + 30);
        Headless().MouseUp(grid, c.x + 30, c.y + 30);
        std::vector<std::string> pressesAndDoubles;
        for (const std::string& line : grid->Log) {
            // rfind with position 0 tests for a prefix: it keeps both "press 1,1" and "press
            // double 1,1" and drops other log lines, such as those for SelectCell.
            if (line.rfind("press", 0) == 0 || line == "dblclick") pressesAndDoubles.push_back(line);
        }
        EXPECT_EQ(pressesAndDoubles, c.expected);
        // 64 and 24 are the sizes before the drag. Had the second press started a sizing, the move
        // by 30 pixels would show up here.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(grid->ColWidths(i), 64) << "column " << i;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(grid->RowHeights(i), 24) << "row " << i;
    }
}

// A drag that leaves the grid above or to the left hit-tests as the first
// row or column: fixed cells there stop the range, scrollable ones join it.
TEST_F(GridSelectionTest, DragOutsideTheTopOrLeftEdge) {
    struct Case {
        const char* name;
        int fixedCols, fixedRows;
        int x, y;
        TGridRect expected;
    };
    // Above and to the left the pointer is taken as being over row 0 or column 0, but below the
    // last row it hits nothing. Selection comes back ordered: dragging from 2,2 up to row 0 gives
    // {2, 0, 2, 2}, with the anchor now at the bottom.
    const Case cases[] = {
        {"above, with a fixed row: unchanged", 1, 1, 140, -10, {2, 2, 2, 2}},
        {"left, with a fixed column: unchanged", 1, 1, -10, 60, {2, 2, 2, 2}},
        {"above, without fixed rows: up to row 0", 1, 0, 140, -10, {2, 0, 2, 2}},
        {"left, without fixed columns: to column 0", 0, 1, -10, 60, {0, 2, 2, 2}},
        {"below the last row: unchanged", 1, 1, 140, 200, {2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application.Shutdown();
        TSpyGrid* grid = GridOnForm(300, 150);
        grid->SetFixedCols(c.fixedCols);
        grid->SetFixedRows(c.fixedRows);
        // The press point comes from the cell itself, so it lands in 2,2 whatever the fixed counts
        // do to the layout. The assertion below ends the test if the drag would start from another
        // cell.
        const TRect cell = grid->CellRect(2, 2);
        Headless().MouseDown(grid, cell.Left + 5, cell.Top + 5);
        ASSERT_EQ(grid->Selection(), (TGridRect{2, 2, 2, 2}));
        Headless().MoveTo(grid, c.x, c.y);
        Headless().MouseUp(grid, c.x, c.y);
        EXPECT_EQ(grid->Selection(), c.expected);
    }
}

// With goRangeSelect a Shift press and a drag both keep the anchor at 1,1 and move the current
// cell; y 80 is in row 3 (75..98), hence {1, 1, 2, 3}. Without the option the same Shift press
// moves both ends to 2,2.
TEST_F(GridSelectionTest, ShiftPressAndDragExtendARangeWithRangeSelect) {
    TSpyGrid* grid = GridOnForm();
    Headless().Click(grid, 70, 30);
    Headless().Click(grid, 140, 60, mbLeft, {ssShift});
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 2, 2}));
    // Goes past the double-click time so that the next press starts afresh and is not taken for
    // the second of a pair.
    Headless().AdvanceClock(DoubleClickTime + 1);
    Headless().MouseDown(grid, 70, 30);
    Headless().MoveTo(grid, 140, 80);
    Headless().MouseUp(grid, 140, 80);
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 2, 3}));
    grid->SetOptions(grid->Options() - TGridOptions{goRangeSelect});
    Headless().AdvanceClock(DoubleClickTime + 1);
    Headless().Click(grid, 70, 30);
    Headless().Click(grid, 140, 60, mbLeft, {ssShift});
    EXPECT_EQ(grid->Selection(), (TGridRect{2, 2, 2, 2})) << "without goRangeSelect";
}

// Only a current or anchor cell beyond the new counts follows the grid's
// edge; one the owner placed in the fixed cells or outside the grid stays.
TEST_F(GridSelectionTest, CountChangesMoveOnlyCellsBeyondTheNewCounts) {
    struct Case {
        const char* name;
        int cols, rows;          // counts before
        TGridRect selection;     // anchor = top-left, current = bottom-right
        int newCols, newRows;
        TGridRect expected;
        int fixedRowsAfter;
    };
    // A coordinate moves only if it was inside the old count and is outside the new one. Row 8 of
    // 10 becomes row 3 when 4 rows are left, but row 11 of 10 was already outside and stays 11
    // when 8 are left. Anchor and current cell are judged separately: in {1, 2, 3, 8} cut to 5
    // rows, row 2 stays and row 8 becomes 4.
    const Case cases[] = {
        {"current row beyond the new row count moves to the last row",
         5, 10, {1, 8, 1, 8}, 5, 4, {1, 3, 1, 3}, 1},
        {"current column beyond the new column count moves to the last column",
         8, 5, {6, 2, 6, 2}, 3, 5, {2, 2, 2, 2}, 1},
        {"current row inside the new count stays", 5, 10, {1, 2, 1, 2}, 5, 4, {1, 2, 1, 2}, 1},
        {"only the corner beyond the count moves", 5, 10, {1, 2, 3, 8}, 5, 5, {1, 2, 3, 4}, 1},
        {"parked in the fixed corner stays when rows grow", 5, 5, {0, 0, 0, 0}, 5, 10, {0, 0, 0, 0}, 1},
        {"parked in the fixed corner stays when rows shrink", 5, 10, {0, 0, 0, 0}, 5, 3, {0, 0, 0, 0}, 1},
        {"parked in the fixed corner stays when columns change", 5, 5, {0, 0, 0, 0}, 9, 5, {0, 0, 0, 0}, 1},
        {"parked in the header row of a data column stays", 5, 5, {2, 0, 2, 0}, 5, 12, {2, 0, 2, 0}, 1},
        {"parked beyond the old count stays", 5, 10, {6, 11, 6, 11}, 5, 8, {6, 11, 6, 11}, 1},
        {"one row left lowers the fixed rows and pulls the cell to row 0",
         5, 10, {1, 4, 1, 4}, 5, 1, {1, 0, 1, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSpyGrid* grid = NewGrid();
        grid->SetColCount(c.cols);
        grid->SetRowCount(c.rows);
        grid->SetSelection(c.selection);
        // Columns change before rows, and the expectations look at the result of both. A setter
        // given the count the grid already has must leave the selection as it is.
        grid->SetColCount(c.newCols);
        grid->SetRowCount(c.newRows);
        EXPECT_EQ(grid->Selection(), c.expected);
        EXPECT_EQ(grid->Col(), c.expected.Right);
        EXPECT_EQ(grid->Row(), c.expected.Bottom);
        EXPECT_EQ(grid->FixedRows(), c.fixedRowsAfter);
        EXPECT_EQ(grid->Count("select"), 0) << "a count change consults no SelectCell";
    }
}

// A current cell parked in the fixed cells moves from where it is: the first
// step down from the header row reaches the first data row.
TEST_F(GridSelectionTest, KeysAndWheelFromACellParkedInTheFixedCells) {
    enum class TInput { Key, WheelTowardsUser, WheelAwayFromUser };
    struct Case {
        const char* name;
        int fixedRows;
        TGridCoord parked;
        TInput input;
        std::uint16_t key;
        TGridCoord expected;
    };
    // The results fit a step from the parked cell that is then held within the scrollable cells.
    // Down from row 0 with two fixed rows gives 1, raised to 2; down from row 12 of 10 gives 13,
    // lowered to 9. The other coordinate is held too: from {0, 0} a step down also brings column 0
    // to 1.
    const Case cases[] = {
        {"down from the header row", 1, {0, 0}, TInput::Key, VK_DOWN, {1, 1}},
        {"down from the first of two header rows", 2, {1, 0}, TInput::Key, VK_DOWN, {1, 2}},
        {"up from the header row stays on the first data row", 1, {2, 0}, TInput::Key, VK_UP, {2, 1}},
        {"right from the fixed corner", 1, {0, 0}, TInput::Key, VK_RIGHT, {1, 1}},
        {"down from a row parked beyond the last", 1, {1, 12}, TInput::Key, VK_DOWN, {1, 9}},
        {"wheel towards the user from the header row", 1, {0, 0}, TInput::WheelTowardsUser, 0, {1, 1}},
        {"wheel away from the user from the header row", 1, {0, 0}, TInput::WheelAwayFromUser, 0, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application.Shutdown();
        TSpyGrid* grid = GridOnForm();
        grid->SetRowCount(10);
        grid->SetFixedRows(c.fixedRows);
        // Parking goes through the setter because it accepts fixed cells and cells outside the
        // grid, which a press would not make current.
        grid->SetSelection({c.parked.X, c.parked.Y, c.parked.X, c.parked.Y});
        switch (c.input) {
            case TInput::Key: Headless().PressKey(c.key); break;
            // A negative delta is a turn towards the user, which moves down; the key field is 0
            // and unused for both wheel inputs.
            case TInput::WheelTowardsUser: Headless().Wheel(grid, -WHEEL_DELTA); break;
            case TInput::WheelAwayFromUser: Headless().Wheel(grid, WHEEL_DELTA); break;
        }
        EXPECT_EQ(grid->Col(), c.expected.X);
        EXPECT_EQ(grid->Row(), c.expected.Y);
    }
}

}  // namespace
}  // namespace platform::testing
