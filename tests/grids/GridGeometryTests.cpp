// Hit-testing and cell rectangles at cell edges, scrolled and unscrolled, and
// the limits of the scroll position. The grid is 200 x 100 pixels without
// scroll bars: columns of 64 and rows of 24 pixels, each followed by a
// one-pixel line, so column 1 covers x 65..128 (line at 129) and row 1 covers
// y 25..48 (line at 49). Scrolled to LeftCol 2 and TopRow 2, column 2 starts
// at 65 and row 2 at 25.
#include "support/SpyGrid.h"

namespace platform::testing {
namespace {

using GridGeometryTest = GridTest;

// A scroll position the cases set through SetLeftCol and SetTopRow. Both setters limit what they
// are given, so a case is only meaningful if the grid can really scroll that far.
struct TScroll {
    int leftCol;
    int topRow;
};
constexpr TScroll kUnscrolled{1, 1};
// Within reach for five rows and columns: rows 2 to 4 fill the 75 pixels below the fixed row, so 2
// is the largest top row, while the left column could go up to 3.
constexpr TScroll kScrolled{2, 2};

TEST_F(GridGeometryTest, MouseCoordAtCellEdges) {
    struct Case {
        const char* name;
        TScroll scroll;
        // Three rows end with the line at y 74 and leave empty client area below them; five rows
        // run past the client's bottom edge at 100.
        int rowCount;
        int x, y;
        // A point that hits no cell gives -1 in both coordinates, even when one of them alone
        // would lie on a cell: (200, 10) is in row 0 but still expects {-1, -1}.
        TGridCoord expected;
    };
    const Case cases[] = {
        {"first pixel", kUnscrolled, 5, 0, 0, {0, 0}},
        {"last pixel of fixed cell", kUnscrolled, 5, 63, 23, {0, 0}},
        {"vertical grid line belongs to the cell before", kUnscrolled, 5, 64, 10, {0, 0}},
        {"horizontal grid line belongs to the row above", kUnscrolled, 5, 10, 24, {0, 0}},
        {"first pixel after the lines", kUnscrolled, 5, 65, 25, {1, 1}},
        {"last pixel of cell (1,1)", kUnscrolled, 5, 128, 48, {1, 1}},
        {"partly visible last column", kUnscrolled, 5, 199, 60, {3, 2}},
        {"last visible row", kUnscrolled, 5, 10, 99, {0, 3}},
        {"left of the cells counts as the first column", kUnscrolled, 5, -1, 30, {0, 1}},
        {"above the cells counts as the first row", kUnscrolled, 5, 70, -1, {1, 0}},
        {"far above and left: the corner cell", kUnscrolled, 5, -500, -500, {0, 0}},
        {"above, right of the client", kUnscrolled, 5, 200, -5, {-1, -1}},
        {"left, below the last row", kUnscrolled, 3, -5, 75, {-1, -1}},
        {"scrolled: above counts as the fixed row", kScrolled, 5, 70, -12, {2, 0}},
        {"right of the client", kUnscrolled, 5, 200, 10, {-1, -1}},
        {"below the client", kUnscrolled, 5, 10, 100, {-1, -1}},
        {"below the last row inside the client", kUnscrolled, 3, 10, 75, {-1, -1}},
        {"on the last row's line", kUnscrolled, 3, 10, 74, {0, 2}},
        {"scrolled: first scrollable column", kScrolled, 5, 65, 10, {2, 0}},
        {"scrolled: fixed column stays", kScrolled, 5, 10, 30, {0, 2}},
        {"scrolled: cell (3,3)", kScrolled, 5, 130, 50, {3, 3}},
        {"scrolled: last row", kScrolled, 5, 70, 98, {2, 4}},
        {"scrolled: the last row's line", kScrolled, 5, 70, 99, {2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSpyGrid* grid = NewGrid();
        // The row count goes first because SetTopRow limits its argument by the rows that exist at
        // that moment.
        grid->SetRowCount(c.rowCount);
        grid->SetLeftCol(c.scroll.leftCol);
        grid->SetTopRow(c.scroll.topRow);
        const TGridCoord got = grid->MouseCoord(c.x, c.y);
        EXPECT_EQ(got.X, c.expected.X);
        EXPECT_EQ(got.Y, c.expected.Y);
    }
}

// Right and bottom are exclusive: column 1 covers pixels 65 to 128 and gives 65 and 129. Column 3
// starts at 195 and is cut to 200. A cell that is off screen, scrolled away or outside the grid
// gives an empty rectangle instead of raising, unlike the size accessors, which reject a bad
// index.
TEST_F(GridGeometryTest, CellRectIsTheVisiblePartWithoutLines) {
    struct Case {
        const char* name;
        TScroll scroll;
        int col, row;
        TRect expected;
    };
    const Case cases[] = {
        {"fixed corner", kUnscrolled, 0, 0, Rect(0, 0, 64, 24)},
        {"first scrollable cell", kUnscrolled, 1, 1, Rect(65, 25, 129, 49)},
        {"cut by the right edge", kUnscrolled, 3, 0, Rect(195, 0, 200, 24)},
        {"column beyond the client", kUnscrolled, 4, 0, TRect{}},
        {"row beyond the client", kUnscrolled, 1, 4, TRect{}},
        {"outside the grid", kUnscrolled, 7, 1, TRect{}},
        {"negative", kUnscrolled, -1, 1, TRect{}},
        {"scrolled away column", kScrolled, 1, 0, TRect{}},
        {"scrolled away row", kScrolled, 0, 1, TRect{}},
        {"scrolled first cell", kScrolled, 2, 2, Rect(65, 25, 129, 49)},
        {"scrolled fixed row keeps its place", kScrolled, 3, 0, Rect(130, 0, 194, 24)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSpyGrid* grid = NewGrid();
        grid->SetLeftCol(c.scroll.leftCol);
        grid->SetTopRow(c.scroll.topRow);
        EXPECT_EQ(grid->CellRect(c.col, c.row), c.expected);
    }
}

// The extent counts the line after the last cell: three columns take 3 * 65 = 195 and three rows 3
// * 25 = 75. Five columns would need 325, so the client width of 200 is the answer.
TEST_F(GridGeometryTest, GridExtentStopsAtTheCellsOrTheClient) {
    struct Case {
        const char* name;
        int colCount, rowCount;
        int width, height;
    };
    const Case cases[] = {
        {"cells larger than the client", 5, 5, 200, 100},
        {"three columns, three rows", 3, 3, 195, 75},
        {"one cell", 1, 1, 65, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSpyGrid* grid = NewGrid();
        grid->SetColCount(c.colCount);
        grid->SetRowCount(c.rowCount);
        EXPECT_EQ(grid->GridWidth(), c.width);
        EXPECT_EQ(grid->GridHeight(), c.height);
    }
}

// With three rows on screen the largest top row is the row count minus 3: 20 rows give 17 and a
// million give 999997. The lower bound is the fixed row count, which wins when all rows fit, so
// three rows stay at 1.
TEST_F(GridGeometryTest, ScrollPositionKeepsTheLastCellsOnScreen) {
    struct Case {
        const char* name;
        int rowCount;
        int request;
        int expected;
    };
    // 100 pixels high: the fixed row takes 25, three rows of 25 fit below it.
    const Case cases[] = {
        {"far beyond the end", 5, 1000, 2},
        {"zero stays below the fixed row", 5, 0, 1},
        {"negative", 5, -7, 1},
        {"inside the range", 20, 9, 9},
        {"last possible", 20, 17, 17},
        {"one beyond", 20, 18, 17},
        {"all rows fit", 3, 2, 1},
        {"a million rows", 1000000, 999999, 999997},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSpyGrid* grid = NewGrid();
        grid->SetRowCount(c.rowCount);
        grid->SetTopRow(c.request);
        EXPECT_EQ(grid->TopRow(), c.expected);
    }
}

// The top row is limited to the first that still shows the last row whole;
// the limit is the same whether the rows it spans have the default height or
// some have their own, and with zero heights and lines.
TEST_F(GridGeometryTest, ScrollLimitForEveryKindOfRowHeights) {
    // The line after the last row need not fit. Below the fixed row's 25 pixels, three rows need
    // 24 + 1 + 24 + 1 + 24 = 74, so a client of 99 still shows three and one of 98 only two. For
    // rows of no height with one-pixel lines, 99 pixels remain and hold 100 rows, hence 1000 - 100
    // = 900.
    struct Case {
        const char* name;
        int clientHeight;
        int defaultHeight;
        int lineWidth;
        int fixedRows;
        int rowCount;
        // A tall row matters only if it is fixed or on the last screen. Row 18 at 50 pixels needs
        // 50 + 1 + 24 = 75 together with row 19, which just fits, so the limit is 18. Row 5 lies
        // above the last screen and leaves it at 17.
        int tallRow;  // -1: none
        int tallHeight;
        int expected;
    };
    const Case cases[] = {
        {"three rows fit", 100, 24, 1, 1, 20, -1, 0, 17},
        {"rows fit to the pixel", 99, 24, 1, 1, 20, -1, 0, 17},
        {"one pixel short of three rows", 98, 24, 1, 1, 20, -1, 0, 18},
        {"two rows fit to the pixel", 74, 24, 1, 1, 20, -1, 0, 18},
        {"no fixed row", 100, 24, 1, 0, 20, -1, 0, 16},
        {"thick lines", 100, 30, 3, 1, 10, -1, 0, 8},
        {"no room below the fixed row", 20, 24, 1, 1, 10, -1, 0, 9},
        {"rows and lines of no height", 100, 0, 0, 1, 1000, -1, 0, 1},
        {"rows of no height with lines", 100, 0, 1, 1, 1000, -1, 0, 900},
        {"a tall fixed row", 100, 24, 1, 1, 20, 0, 40, 18},
        {"a tall row on the last screen", 100, 24, 1, 1, 20, 18, 50, 18},
        {"a tall row above the last screen", 100, 24, 1, 1, 20, 5, 90, 17},
        {"a million rows", 100, 24, 1, 2, 1000000, -1, 0, 999998},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSpyGrid* grid = NewGrid(200, c.clientHeight);
        grid->SetDefaultRowHeight(c.defaultHeight);
        grid->SetGridLineWidth(c.lineWidth);
        grid->SetRowCount(c.rowCount);
        // This has to follow SetRowCount, since a fixed count that is not below the row count
        // raises.
        grid->SetFixedRows(c.fixedRows);
        // An individual height must come after SetDefaultRowHeight, which drops all individual
        // heights, and after SetRowCount, which makes the index valid.
        if (c.tallRow >= 0) grid->SetRowHeights(c.tallRow, c.tallHeight);
        // The request is one past the last row, so what TopRow gives back is the limit itself.
        grid->SetTopRow(c.rowCount);
        EXPECT_EQ(grid->TopRow(), c.expected);
    }
}

// The fixed column takes 65 of 200 pixels. Columns 3 and 4 need 64 + 1 + 64 = 129 of the remaining
// 135, and a third column would need 194, so 3 is the limit.
TEST_F(GridGeometryTest, LeftColumnIsLimitedLikeTheTopRow) {
    TSpyGrid* grid = NewGrid();
    grid->SetLeftCol(10);
    EXPECT_EQ(grid->LeftCol(), 3) << "columns 3 and 4 fill the 135 pixels right of the fixed one";
    grid->SetLeftCol(0);
    EXPECT_EQ(grid->LeftCol(), 1);
    // The lower bound follows the fixed count: without a fixed column, 0 becomes a valid left
    // column.
    grid->SetFixedCols(0);
    grid->SetLeftCol(0);
    EXPECT_EQ(grid->LeftCol(), 0);
}

// Nobody sets TopRow again after 17; the grid has to pull it back by itself whenever the limit
// drops. Ten rows with three on screen give 7, and the taller client with seven on screen gives 3.
TEST_F(GridGeometryTest, ScrollPositionFollowsShrinkingCountsAndGrowingClient) {
    TSpyGrid* grid = NewGrid();
    grid->SetRowCount(20);
    grid->SetTopRow(17);
    // Scrolling to 17 is part of the setup, so the log is emptied to count only the one change
    // that the smaller row count causes.
    grid->Log.clear();
    grid->SetRowCount(10);
    EXPECT_EQ(grid->TopRow(), 7);
    EXPECT_EQ(grid->Count("topleft"), 1);
    grid->SetBounds(0, 0, 200, 200);
    EXPECT_EQ(grid->TopRow(), 3) << "seven rows of 25 fit below the fixed row";
}

// Fixed cells are not counted. Two columns need 129 of the 135 pixels beside the fixed one, and a
// third would need 194. The last line may fall outside, as for the scroll limit.
TEST_F(GridGeometryTest, VisibleCountsCountWholeCellsOnly) {
    TSpyGrid* grid = NewGrid();
    grid->SetRowCount(20);
    grid->SetColCount(20);
    EXPECT_EQ(grid->VisibleRowCount(), 3);
    EXPECT_EQ(grid->VisibleColCount(), 2) << "the third column is cut at the right edge";
    grid->SetRowHeights(2, 60);
    EXPECT_EQ(grid->VisibleRowCount(), 1) << "row 2 ends at 110, past the client";
}

// Column 1 starts at 65 and is 10 wide, so its line is at 75 and column 2 starts at 76. Row 1
// starts at 25 and is 5 high, so its line is at 30 and row 2 starts at 31. CellRect and MouseCoord
// must agree on these positions.
TEST_F(GridGeometryTest, IndividualSizesMoveTheCellsAfterThem) {
    TSpyGrid* grid = NewGrid(300, 200);
    grid->SetColWidths(1, 10);
    grid->SetRowHeights(1, 5);
    EXPECT_EQ(grid->CellRect(2, 2), Rect(76, 31, 140, 55));
    EXPECT_EQ(grid->MouseCoord(75, 30).X, 1) << "the line after the narrow column";
    EXPECT_EQ(grid->MouseCoord(76, 31).X, 2);
}

}  // namespace
}  // namespace platform::testing
