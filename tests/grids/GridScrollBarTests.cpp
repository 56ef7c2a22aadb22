// The scroll bars, between the border and the client area: when they show,
// what each part does under the mouse, and the thumb with and without thumb
// tracking. The grid is 200 x 116 pixels without a border, with both bars
// allowed and 20 x 20 cells, so the vertical bar covers x 184..199 and y 0..99
// (arrows of 16 pixels at each end) and the client area, all cells, is
// 184 x 100 pixels. Presses on a bar reach the grid in client coordinates,
// right of or below its client area.
#include "support/SpyGrid.h"

namespace platform::testing {
namespace {

using GridScrollBarTest = GridTest;

TEST_F(GridScrollBarTest, BarsShowOnlyWhenTheCellsDoNotFit) {
    struct Case {
        const char* name;
        TScrollStyle style;
        int colCount, rowCount;
        int gridWidth, gridHeight;
    };
    const Case cases[] = {
        {"everything fits", ssBoth, 2, 3, 130, 75},
        {"too many rows: vertical bar", ssBoth, 2, 20, 130, 116},
        {"too many columns: horizontal bar", ssBoth, 20, 3, 200, 75},
        {"both", ssBoth, 20, 20, 184, 100},
        {"vertical only allowed", ssVertical, 20, 20, 184, 116},
        {"none allowed", ssNone, 20, 20, 200, 116},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSpyGrid* grid = NewGrid(200, 116, c.style);
        grid->SetColCount(c.colCount);
        grid->SetRowCount(c.rowCount);
        EXPECT_EQ(grid->GridWidth(), c.gridWidth);
        EXPECT_EQ(grid->GridHeight(), c.gridHeight);
    }
}

TEST_F(GridScrollBarTest, ArrowsAndTrackScrollByLineAndPage) {
    struct Case {
        const char* name;
        int startTop;
        int x, y;
        int expectedTop;
    };
    const Case cases[] = {
        {"down arrow", 1, 190, 95, 2},
        {"up arrow", 5, 190, 5, 4},
        {"up arrow at the top", 1, 190, 5, 1},
        {"track below the thumb pages down", 1, 190, 80, 4},
        {"track above the thumb pages up", 17, 190, 20, 14},
        {"the horizontal bar is not the vertical one", 1, 100, 108, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application.Shutdown();
        TSpyGrid* grid = GridOnForm(200, 116, ssBoth);
        grid->SetColCount(20);
        grid->SetRowCount(20);
        grid->SetTopRow(c.startTop);
        Headless().Click(grid, c.x, c.y);
        EXPECT_EQ(grid->TopRow(), c.expectedTop);
        EXPECT_EQ(grid->Row(), 1) << "scrolling leaves the current cell alone";
    }
}

TEST_F(GridScrollBarTest, HorizontalArrowScrollsColumns) {
    TSpyGrid* grid = GridOnForm(200, 116, ssBoth);
    grid->SetColCount(20);
    grid->SetRowCount(20);
    Headless().Click(grid, 180, 108);
    EXPECT_EQ(grid->LeftCol(), 2);
}

TEST_F(GridScrollBarTest, DraggingTheThumbScrollsLiveOnlyWithThumbTracking) {
    struct Case {
        const char* name;
        bool tracking;
        int topWhileDragging;
    };
    const Case cases[] = {
        {"with thumb tracking", true, 17},
        {"without: on release", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application.Shutdown();
        TSpyGrid* grid = GridOnForm(200, 116, ssBoth);
        grid->SetColCount(20);
        grid->SetRowCount(20);
        TGridOptions options = grid->Options();
        if (c.tracking) options.Include(goThumbTracking);
        grid->SetOptions(options);
        // The thumb starts right under the up arrow.
        Headless().MouseDown(grid, 190, 18);
        Headless().MoveTo(grid, 190, 200);
        EXPECT_EQ(grid->TopRow(), c.topWhileDragging);
        Headless().MouseUp(grid, 190, 200);
        EXPECT_EQ(grid->TopRow(), 17) << "the thumb at the end of the track";
    }
}

TEST_F(GridScrollBarTest, BarsArePaintedOutsideTheClientArea) {
    TSpyGrid* grid = NewGrid(200, 116, ssBoth);
    grid->SetColor(clYellow);
    grid->SetColCount(20);
    grid->SetRowCount(20);
    EXPECT_EQ(grid->ClientWidth(), 184);
    EXPECT_EQ(grid->ClientHeight(), 100);
    auto& screen = Headless();
    EXPECT_EQ(screen.BoundsPixel(grid, 191, 8), ColorToRGB(clBtnText)) << "the up arrow's triangle";
    EXPECT_EQ(screen.BoundsPixel(grid, 190, 20), ColorToRGB(clBtnFace)) << "the thumb";
    EXPECT_EQ(screen.BoundsPixel(grid, 190, 110), ColorToRGB(clBtnFace)) << "the corner";
    EXPECT_EQ(Pixel(grid, 183, 60), clYellow) << "the cells end before the bar";
    EXPECT_EQ(Pixel(grid, 190, 20), clNone) << "the bar is not part of the client area";
}

}  // namespace
}  // namespace platform::testing
