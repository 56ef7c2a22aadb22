// The current cell and the selection: the Selection setter, presses on cells,
// SelectCell's veto and the second press of a double-click.
#include "GridTestSupport.h"

namespace platform::testing {
namespace {

using GridSelectionTest = GridTest;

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
        grid->PaintNow();
    }
}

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
        EXPECT_EQ(grid->Count("select"), c.selectCalls);
    }
}

TEST_F(GridSelectionTest, SecondPressOfADoubleClickCallsDblClickInsteadOfMoving) {
    TSpyGrid* grid = GridOnForm();
    int clicks = 0;
    int doubleClicks = 0;
    std::vector<std::string> order;
    grid->OnClick = [&](TObject*) { ++clicks; };
    grid->OnDblClick = [&](TObject*) { ++doubleClicks; };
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

TEST_F(GridSelectionTest, ShiftPressAndDragExtendARangeWithRangeSelect) {
    TSpyGrid* grid = GridOnForm();
    Headless().Click(grid, 70, 30);
    Headless().Click(grid, 140, 60, mbLeft, {ssShift});
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 2, 2}));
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

TEST_F(GridSelectionTest, ShrinkingCountsMoveAnInsideCurrentCellButNotAParkedOne) {
    TSpyGrid* grid = NewGrid();
    grid->SetRowCount(10);
    grid->SetRow(8);
    grid->SetRowCount(4);
    EXPECT_EQ(grid->Row(), 3);
    grid->SetSelection({6, 11, 6, 11});
    grid->SetRowCount(8);
    EXPECT_EQ(grid->Row(), 11) << "a cell parked outside the grid stays parked";
}

}  // namespace
}  // namespace platform::testing
