// Counts and sizes at their limits: a count change whose editor handler
// throws, and rows or columns as large as an int holds.
#include <climits>
#include <functional>

#include "support/SpyGrid.h"

namespace platform::testing {
namespace {

// The editor reports its text before a count changes; when its handler
// throws, the grid keeps the counts it had and stays usable.
TEST_F(GridTest, ThrowingEditHandlerLeavesTheCountsAsTheyWere) {
    struct Case {
        const char* name;
        std::function<void(TSpyGrid&)> change;
    };
    const Case cases[] = {
        {"one column", [](TSpyGrid& g) { g.SetColCount(1); }},
        {"two rows", [](TSpyGrid& g) { g.SetRowCount(2); }},
        {"no fixed row", [](TSpyGrid& g) { g.SetFixedRows(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application.Shutdown();
        TSpyGrid* grid = GridOnForm(250, 125);
        grid->SetOptions(grid->Options() + TGridOptions{goEditing});
        Headless().PressKey(VK_RETURN);
        ASSERT_TRUE(grid->EditorMode());
        const int width = grid->GridWidth();
        grid->OnSetEditText = [](TObject*, int, int, const std::string&) { throw Exception("refused"); };

        EXPECT_THROW(c.change(*grid), Exception);
        EXPECT_FALSE(grid->EditorMode());
        EXPECT_EQ(grid->ColCount(), 5);
        EXPECT_EQ(grid->RowCount(), 5);
        EXPECT_EQ(grid->FixedRows(), 1);
        EXPECT_EQ(grid->GridWidth(), width);

        grid->OnSetEditText = nullptr;
        c.change(*grid);
        EXPECT_LT(grid->Col(), grid->ColCount());
        EXPECT_LT(grid->Row(), grid->RowCount());
    }
}

// Sizes as large as an int holds: hit-testing, cell rectangles and painting
// sum them wide, so the cells after a huge one lie beyond the area instead of
// wrapping around into it.
TEST_F(GridTest, SizesAsLargeAsAnIntHoldAreSummedWide) {
    struct Case {
        const char* name;
        bool rows;
    };
    const Case cases[] = {{"rows of INT_MAX pixels", true}, {"columns of INT_MAX pixels", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSpyGrid* grid = NewGrid(200, 100);
        if (c.rows) {
            grid->SetDefaultRowHeight(INT_MAX);
            grid->SetRowHeights(0, 20);
        } else {
            grid->SetDefaultColWidth(INT_MAX);
            grid->SetColWidths(0, 20);
        }
        // The first scrollable cell starts after the fixed one and fills the rest.
        const TGridCoord inside = c.rows ? grid->MouseCoord(30, 60) : grid->MouseCoord(60, 30);
        EXPECT_EQ(c.rows ? inside.Y : inside.X, 1);
        const TRect cell = grid->CellRect(1, 1);
        EXPECT_EQ(c.rows ? cell.Bottom : cell.Right, c.rows ? 100 : 200) << "cut at the area's end";
        EXPECT_EQ(c.rows ? grid->GridHeight() : grid->GridWidth(), c.rows ? 100 : 200);
        grid->Log.clear();
        grid->PaintNow();
        EXPECT_EQ(grid->Count(c.rows ? "draw 0,2" : "draw 2,0"), 0) << "the cell after the huge one is not shown";
        EXPECT_EQ(grid->Count("draw 1,1"), 1);
    }
}

}  // namespace
}  // namespace platform::testing
