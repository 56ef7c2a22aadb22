// Counts and sizes at their limits: a count change whose editor handler
// throws, and rows or columns as large as an int holds.
#include <climits>
#include <functional>
#include <string>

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

// Rows added one at a time at the end give what a grid made with that many
// rows and scrolled to the same place shows: the same top row, scroll bars
// and visible rows, no scroll event, and a repaint after every row. The cases
// cross the count at which the vertical bar appears (and, in a narrow grid,
// brings the horizontal one), scrolled to the end and not.
TEST_F(GridTest, RowsAddedAtTheEndShowWhatAGridOfThatManyRowsShows) {
    struct Case {
        const char* name;
        int width;
        int defaultHeight;
        int tallRow;  // -1: none
        bool scrolledToEnd;
    };
    const Case cases[] = {
        {"at the top", 300, 24, -1, false},
        {"scrolled to the end", 300, 24, -1, true},
        {"a narrow grid that needs both bars", 200, 24, -1, true},
        {"rows of no height", 300, 0, -1, true},
        {"a tall row", 300, 24, 2, true},
    };
    constexpr int kHeight = 120;
    constexpr int kFirstCount = 2;
    constexpr int kLastCount = 12;
    const auto configure = [](TSpyGrid& grid, const Case& c, int rows) {
        grid.SetDefaultRowHeight(c.defaultHeight);
        grid.SetRowCount(rows);
        if (c.tallRow >= 0 && c.tallRow < rows) grid.SetRowHeights(c.tallRow, 50);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application.Shutdown();
        TSpyGrid* grown = GridOnForm(c.width, kHeight, ssBoth);
        configure(*grown, c, kFirstCount);
        for (int rows = kFirstCount + 1; rows <= kLastCount; ++rows) {
            SCOPED_TRACE(std::to_string(rows) + " rows");
            if (c.scrolledToEnd) grown->SetTopRow(INT_MAX);
            grown->Update();
            grown->Log.clear();

            grown->SetRowCount(rows);
            EXPECT_EQ(grown->Count("topleft"), 0);
            grown->Update();
            EXPECT_GT(grown->Count("draw"), 0) << "the grid is repainted";
            if (c.tallRow == rows - 1) grown->SetRowHeights(c.tallRow, 50);

            TSpyGrid* made = NewGrid(c.width, kHeight, ssBoth);
            configure(*made, c, kFirstCount);
            made->SetRowCount(rows);
            if (c.tallRow >= kFirstCount) made->SetRowHeights(c.tallRow, 50);
            made->SetTopRow(grown->TopRow());
            EXPECT_EQ(grown->TopRow(), made->TopRow());
            EXPECT_EQ(grown->ClientWidth(), made->ClientWidth());
            EXPECT_EQ(grown->ClientHeight(), made->ClientHeight());
            EXPECT_EQ(grown->VisibleRowCount(), made->VisibleRowCount());
            EXPECT_EQ(grown->VisibleColCount(), made->VisibleColCount());
        }
        // The limit the growth left is the one a made grid has.
        TSpyGrid* made = NewGrid(c.width, kHeight, ssBoth);
        configure(*made, c, kLastCount);
        grown->SetTopRow(INT_MAX);
        made->SetTopRow(INT_MAX);
        EXPECT_EQ(grown->TopRow(), made->TopRow());
    }
}

// Rows added in a batch, with nothing asking for the layout in between, keep
// the scroll position right: the limits worked out before the batch still
// hold while only rows are added at the end, and no longer once the grid's
// size, a row's height or a removal has changed them.
TEST_F(GridTest, RowsAddedInABatchKeepTheScrollPositionOfAMadeGrid) {
    struct Step {
        const char* name;
        std::function<void(TSpyGrid&)> change;
    };
    const Step steps[] = {
        {"two rows added", [](TSpyGrid& g) { g.SetRowCount(g.RowCount() + 1); g.SetRowCount(g.RowCount() + 1); }},
        {"made taller", [](TSpyGrid& g) { g.SetBounds(0, 0, 300, 200); }},
        {"one row added", [](TSpyGrid& g) { g.SetRowCount(g.RowCount() + 1); }},
        {"a row made tall", [](TSpyGrid& g) { g.SetRowHeights(g.RowCount() - 1, 90); }},
        {"three rows added", [](TSpyGrid& g) { for (int i = 0; i < 3; ++i) g.SetRowCount(g.RowCount() + 1); }},
        {"four rows removed", [](TSpyGrid& g) { g.SetRowCount(g.RowCount() - 4); }},
        {"two rows added again", [](TSpyGrid& g) { g.SetRowCount(g.RowCount() + 1); g.SetRowCount(g.RowCount() + 1); }},
    };
    TSpyGrid* grown = GridOnForm(300, 120, ssBoth);
    grown->SetRowCount(20);
    grown->SetTopRow(INT_MAX);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(*grown);
        TSpyGrid* made = NewGrid(grown->Width(), grown->Height(), ssBoth);
        made->SetRowCount(grown->RowCount());
        for (int row = 0; row < grown->RowCount(); ++row) made->SetRowHeights(row, grown->RowHeights(row));
        made->SetTopRow(INT_MAX);
        EXPECT_LE(grown->TopRow(), made->TopRow()) << "no further than the limit";
        grown->SetTopRow(INT_MAX);
        EXPECT_EQ(grown->TopRow(), made->TopRow()) << "the limit itself";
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
