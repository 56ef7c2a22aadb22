// The base paint, read back pixel by pixel with the fixed test font: the order
// of DrawCell calls, grid lines, the plain default drawing and the fill
// around the cells.
#include "support/SpyGrid.h"

namespace platform::testing {
namespace {

using GridPaintTest = GridTest;

// Builds the expected log lines from (column, row) pairs. The text must match what the spy grid
// logs for a drawn cell, and the order of the pairs is part of the expectation.
std::vector<std::string> Draws(std::initializer_list<std::pair<int, int>> cells) {
    std::vector<std::string> lines;
    for (auto [col, row] : cells) lines.push_back("draw " + CoordText(col, row));
    return lines;
}

// Two columns take 130 of the 150 pixels, and the 20 that remain still cause the third to be
// drawn. Three rows take exactly 75, so no fourth is. Within each row the fixed column comes
// first, then the columns from LeftCol on.
TEST_F(GridPaintTest, CellsAreDrawnFixedRowsFirstThenRowByRowLeftToRight) {
    struct Case {
        const char* name;
        int leftCol, topRow;
        int fixedRows;
        std::vector<std::string> expected;
    };
    // 150 x 75 pixels: two columns and a bit of a third, three rows.
    const Case cases[] = {
        {"unscrolled", 1, 1, 1,
         Draws({{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}})},
        {"scrolled", 3, 3, 1,
         Draws({{0, 0}, {3, 0}, {4, 0}, {0, 3}, {3, 3}, {4, 3}, {0, 4}, {3, 4}, {4, 4}})},
        {"two fixed rows, scrolled", 2, 3, 2,
         Draws({{0, 0}, {2, 0}, {3, 0}, {0, 1}, {2, 1}, {3, 1}, {0, 3}, {2, 3}, {3, 3}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSpyGrid* grid = NewGrid(150, 75);
        grid->SetRowCount(5);
        // The fixed count is set before scrolling, because changing it sends the scroll position
        // back to the fixed corner.
        grid->SetFixedRows(c.fixedRows);
        grid->SetLeftCol(c.leftCol);
        grid->SetTopRow(c.topRow);
        grid->Log.clear();
        grid->PaintNow();
        EXPECT_EQ(grid->Lines("draw"), c.expected);
    }
}

// Nine cells are drawn, three to a row, so cell (col, row) is at index row * 3 + col: index 4 is
// (1,1) and index 8 is (2,2). Column 2 keeps its full rectangle up to 194 although the client ends
// at 150, whereas CellRect would cut it.
TEST_F(GridPaintTest, OnDrawCellGetsTheFullCellRectangle) {
    TSpyGrid* grid = NewGrid(150, 75);
    std::vector<std::pair<std::string, TRect>> seen;
    grid->OnDrawCell = [&](TObject*, int col, int row, TRect r, TGridDrawState state) {
        std::string text = CoordText(col, row);
        if (state.Contains(gdFixed)) text += " fixed";
        if (state.Contains(gdFocused)) text += " focused";
        if (state.Contains(gdSelected)) text += " selected";
        seen.emplace_back(text, r);
    };
    // The second corner, (2,2), becomes the current cell. Its state has gdFocused but not
    // gdSelected; the other cells of the range have gdSelected.
    grid->SetSelection({1, 1, 2, 2});
    grid->PaintNow();
    ASSERT_EQ(seen.size(), 9u);
    EXPECT_EQ(seen[0].first, "0,0 fixed");
    EXPECT_EQ(seen[2].first, "2,0 fixed");
    EXPECT_EQ(seen[2].second, Rect(130, 0, 194, 24)) << "not cut at the client edge";
    EXPECT_EQ(seen[4].first, "1,1 selected");
    EXPECT_EQ(seen[8].first, "2,2 focused");
}

TEST_F(GridPaintTest, LinesAndDefaultDrawingPixels) {
    TSpyGrid* grid = NewGrid(250, 100);
    // Three columns and rows end at x 194 and y 74, which leaves free client area to the right and
    // below for the fill cases.
    grid->SetColCount(3);
    grid->SetRowCount(3);
    grid->SetColor(clYellow);
    // The selection sits on cell (2,2) alone, away from the points tested below, so that no
    // highlight covers the colours they expect.
    grid->SetSelection({2, 2, 2, 2});
    struct Case {
        const char* name;
        int x, y;
        TColor expected;
    };
    const Case cases[] = {
        {"fixed cell face", 30, 12, ColorToRGB(clBtnFace)},
        {"fixed cell light edge", 0, 0, ColorToRGB(clBtnHighlight)},
        {"fixed cell shadow edge", 63, 12, ColorToRGB(clBtnShadow)},
        {"fixed vertical line", 64, 10, clBlack},
        {"fixed horizontal line", 10, 24, clBlack},
        {"line of a fixed column beside data rows", 64, 60, clBlack},
        {"line between columns inside the fixed row", 129, 10, clBlack},
        {"ordinary vertical line", 129, 60, ColorToRGB(clSilver)},
        {"ordinary horizontal line", 100, 49, ColorToRGB(clSilver)},
        {"data cell in the control colour", 100, 60, clYellow},
        {"right of the cells", 200, 60, clYellow},
        {"below the cells", 100, 80, clYellow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Pixel(grid, c.x, c.y), c.expected);
    }
}

// The gap between cells and the line drawn in it are separate. With only the fixed line options,
// cell (2,2) still starts at 2 * 65 = 130 and 2 * 25 = 50, though nothing is drawn between data
// cells. Without any line option it starts at 2 * 64 = 128 and 2 * 24 = 48.
TEST_F(GridPaintTest, LinesFollowTheirOptions) {
    TSpyGrid* grid = NewGrid(250, 100);
    grid->SetColor(clYellow);
    grid->SetOptions({goFixedVertLine, goFixedHorzLine});
    EXPECT_EQ(Pixel(grid, 64, 10), clBlack);
    EXPECT_EQ(Pixel(grid, 129, 60), clYellow) << "no goVertLine: the gap shows the colour";
    EXPECT_EQ(Pixel(grid, 100, 49), clYellow) << "no goHorzLine";
    EXPECT_EQ(grid->CellRect(2, 2), Rect(130, 50, 194, 74)) << "the gap still takes its pixel";
    grid->SetOptions({});
    EXPECT_EQ(grid->CellRect(2, 2), Rect(128, 48, 192, 72)) << "no line option: no gap";
}

// The points lie in cells (1,1) and (2,2). The current cell is left out of the highlight, so that
// it stands out in the range, until goDrawFocusSelected includes it.
TEST_F(GridPaintTest, SelectedCellsAreHighlighted) {
    TSpyGrid* grid = NewGrid(250, 100);
    grid->SetSelection({1, 1, 2, 2});
    EXPECT_EQ(Pixel(grid, 100, 30), ColorToRGB(clHighlight)) << "selected, not current";
    EXPECT_EQ(Pixel(grid, 160, 60), ColorToRGB(clWindow)) << "the current cell itself";
    grid->SetOptions(grid->Options() + TGridOptions{goDrawFocusSelected});
    EXPECT_EQ(Pixel(grid, 160, 60), ColorToRGB(clHighlight));
}

TEST_F(GridPaintTest, NoDefaultDrawingLeavesCellsToTheOwnerAndPenWidthAtOne) {
    TSpyGrid* grid = NewGrid(250, 100);
    grid->SetColor(clYellow);
    grid->SetDefaultDrawing(false);
    // A width left on the pen by other code must not reach the cells: the paint sets it back to 1
    // before the first one is drawn, and the spy grid records the width at that point.
    grid->Canvas()->Pen()->SetWidth(5);
    grid->PaintNow();
    EXPECT_EQ(grid->PenWidthAtFirstCell, 1);
    EXPECT_EQ(Pixel(grid, 30, 12), clYellow) << "fixed cells are not filled either";
    EXPECT_EQ(Pixel(grid, 64, 10), clBlack) << "lines are still drawn";
}

}  // namespace
}  // namespace platform::testing
