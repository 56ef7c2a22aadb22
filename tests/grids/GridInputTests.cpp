// Keyboard, wheel and column or row sizing by mouse.
#include "support/SpyGrid.h"

namespace platform::testing {
namespace {

using GridInputTest = GridTest;

TEST_F(GridInputTest, KeysMoveTheCurrentCellAndScrollItIntoView) {
    struct Case {
        const char* name;
        // Added to the grid's initial options, not put in their place.
        TGridOptions extra;
        TGridCoord start;
        std::uint16_t key;
        TShiftState shift;
        TGridCoord expected;
        // The expected top row shows how far the key scrolled. Down from row 3 scrolls by one,
        // just enough to show row 4. Page down moves the top row by the three visible rows along
        // with the current one, from 1 to 4, and page up goes from 8 to 5.
        int topRow;
    };
    // 200 x 100 pixels, 20 x 20 cells: three whole rows fit below the fixed one.
    const Case cases[] = {
        {"down", {}, {1, 1}, VK_DOWN, {}, {1, 2}, 1},
        {"up at the first row stays", {}, {1, 1}, VK_UP, {}, {1, 1}, 1},
        {"right", {}, {1, 1}, VK_RIGHT, {}, {2, 1}, 1},
        {"left stops at the fixed column", {}, {1, 1}, VK_LEFT, {}, {1, 1}, 1},
        {"down past the screen scrolls", {}, {1, 3}, VK_DOWN, {}, {1, 4}, 2},
        {"page down", {}, {1, 1}, VK_NEXT, {}, {1, 4}, 4},
        {"page up", {}, {1, 10}, VK_PRIOR, {}, {1, 7}, 5},
        {"home goes to the first column", {}, {5, 5}, VK_HOME, {}, {1, 5}, 3},
        {"end goes to the last column", {}, {5, 5}, VK_END, {}, {19, 5}, 3},
        {"ctrl+end goes to the last cell", {}, {5, 5}, VK_END, {ssCtrl}, {19, 19}, 17},
        {"ctrl+home goes to the first cell", {}, {5, 5}, VK_HOME, {ssCtrl}, {1, 1}, 1},
        {"home with row select: first row", {goRowSelect}, {5, 5}, VK_HOME, {}, {5, 1}, 1},
        {"end with row select: last row", {goRowSelect}, {5, 5}, VK_END, {}, {5, 19}, 17},
        {"tab without goTabs does nothing", {}, {1, 1}, VK_TAB, {}, {1, 1}, 1},
        {"tab", {goTabs}, {1, 1}, VK_TAB, {}, {2, 1}, 1},
        {"tab wraps to the next row", {goTabs}, {19, 1}, VK_TAB, {}, {1, 2}, 1},
        {"shift+tab wraps back", {goTabs}, {1, 2}, VK_TAB, {ssShift}, {19, 1}, 1},
        {"other keys do nothing", {}, {2, 2}, VK_F5, {}, {2, 2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSpyGrid* grid = NewGrid();
        grid->SetColCount(20);
        grid->SetRowCount(20);
        grid->SetOptions(grid->Options() + c.extra);
        grid->FocusCell(c.start.X, c.start.Y, TSelectionAnchor::Move);
        // Set after FocusCell, so that the start position does not depend on any scrolling done
        // there. The start row becomes the third and last whole row on screen: row 10 gives top
        // row 8. For rows 1 and 2 the lower bound of 1 applies.
        grid->SetTopRow(std::max(1, c.start.Y - 2));
        grid->PressKey(c.key, c.shift);
        EXPECT_EQ(grid->Col(), c.expected.X);
        EXPECT_EQ(grid->Row(), c.expected.Y);
        EXPECT_EQ(grid->TopRow(), c.topRow);
    }
}

// The handler gets the key by reference, and the grid acts on what is left in it: 0 means no move.
// The log holds row 1 twice because the cleared down key left the row alone and the right key
// changes only the column.
TEST_F(GridInputTest, OnKeyDownRunsFirstAndCanSwallowTheKey) {
    TSpyGrid* grid = GridOnForm();
    std::vector<std::string> order;
    grid->OnKeyDown = [&](TObject* sender, std::uint16_t& key, TShiftState) {
        order.push_back("handler at row " + std::to_string(static_cast<TCustomGrid*>(sender)->Row()));
        if (key == VK_DOWN) key = 0;
    };
    Headless().PressKey(VK_DOWN);
    EXPECT_EQ(grid->Row(), 1) << "the cleared key moves nothing";
    Headless().PressKey(VK_RIGHT);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(order, (std::vector<std::string>{"handler at row 1", "handler at row 1"}));
}

// A negative delta moves down. Two notches in one message count as two steps, so row 2 becomes 4.
// A handler that sets handled replaces the grid's own move, and the row stays at 2.
TEST_F(GridInputTest, WheelMovesTheCurrentRowByOne) {
    struct Case {
        const char* name;
        bool handlerHandles;
        int delta;
        int expectedRow;
    };
    const Case cases[] = {
        {"one notch towards the user", false, -WHEEL_DELTA, 3},
        {"two notches towards the user", false, -2 * WHEEL_DELTA, 4},
        {"one notch away", false, WHEEL_DELTA, 1},
        {"handled by OnMouseWheelDown", true, -WHEEL_DELTA, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The application is shut down before each case builds its form, so a case starts with its
        // own grid and without the wheel handler another case may have set.
        Application.Shutdown();
        TSpyGrid* grid = GridOnForm();
        grid->SetRowCount(10);
        grid->SetRow(2);
        if (c.handlerHandles) {
            grid->OnMouseWheelDown = [](TObject*, TShiftState, const TPoint&, bool& handled) {
                handled = true;
            };
        }
        Headless().Wheel(grid, c.delta);
        EXPECT_EQ(grid->Row(), c.expectedRow);
    }
}

// The answer is true whether or not the row changed: row 4 is the last of five, so the first call
// moves nothing and still returns true.
TEST_F(GridInputTest, WheelAnswersTrueAndStopsAtTheLastRow) {
    TSpyGrid* grid = NewGrid();
    grid->SetRow(4);
    EXPECT_TRUE(grid->WheelDown());
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_TRUE(grid->WheelUp());
    EXPECT_EQ(grid->Row(), 3);
}

TEST_F(GridInputTest, DraggingABorderInTheFixedRowResizesTheColumn) {
    TSpyGrid* grid = GridOnForm(300, 100);
    grid->SetOptions(grid->Options() + TGridOptions{goColSizing});
    Headless().MoveTo(grid, 30, 10);
    EXPECT_EQ(Headless().Cursor(), crArrow) << "inside a header cell";
    // Column 1 covers x 65 to 128 and its line is at 129, so the border can be grabbed from a
    // pixel inside the cell.
    Headless().MoveTo(grid, 128, 10);
    EXPECT_EQ(Headless().Cursor(), crHSplit) << "on the border after column 1";
    Headless().MouseDown(grid, 128, 10);
    // The width changes by the distance from the point of the press, not to the pointer's
    // position: 64 + (150 - 128) = 86.
    Headless().MoveTo(grid, 150, 12);
    Headless().MouseUp(grid, 150, 12);
    EXPECT_EQ(grid->ColWidths(1), 86);
    EXPECT_EQ(grid->Col(), 1) << "sizing does not move the current cell";
    // This point lies inside column 1, but two pixels after the line at 64 it still takes hold of
    // the border of column 0.
    Headless().MouseDown(grid, 66, 10);
    Headless().MoveTo(grid, 40, 10);
    // The pointer leaves the client while the button is down. By distance alone the width would be
    // 64 + (-40 - 66) = -42, so the minimum applies.
    Headless().MoveTo(grid, -40, 10);
    Headless().MouseUp(grid, -40, 10);
    EXPECT_EQ(grid->ColWidths(0), GridMinSizeByMouse) << "never below the minimum";
    Headless().MoveTo(grid, 150, 60);
    EXPECT_EQ(Headless().Cursor(), crArrow) << "a border below the fixed rows does not size";
}

// The pointer moves 20 pixels in both directions, and both sizes are checked, so a drag that
// changed the wrong axis would show. With goRowSizing, row 1 grows from 24 to 24 + 20 = 44 while
// column 1 keeps its 64.
TEST_F(GridInputTest, SizingNeedsItsOption) {
    struct Case {
        const char* name;
        TGridOptions options;
        int x, y;
        int colWidth1, rowHeight1;
    };
    const Case cases[] = {
        {"column border without goColSizing", {goFixedVertLine, goFixedHorzLine}, 128, 10, 64, 24},
        {"row border with goRowSizing", {goFixedHorzLine, goRowSizing}, 10, 48, 64, 44},
        {"row border without goRowSizing", {goFixedHorzLine}, 10, 48, 64, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application.Shutdown();
        TSpyGrid* grid = GridOnForm(300, 150);
        // The set replaces the initial options, so only what the case lists is on.
        grid->SetOptions(c.options);
        Headless().MouseDown(grid, c.x, c.y);
        Headless().MoveTo(grid, c.x + 20, c.y + 20);
        Headless().MouseUp(grid, c.x + 20, c.y + 20);
        EXPECT_EQ(grid->ColWidths(1), c.colWidth1);
        EXPECT_EQ(grid->RowHeights(1), c.rowHeight1);
    }
}

}  // namespace
}  // namespace platform::testing
