// Counts, fixed counts, sizes and options: values, limits and error messages.
#include <functional>

#include "support/SpyGrid.h"

namespace platform::testing {
namespace {

using GridPropertyTest = GridTest;

// Each option is one bit at its place in the enumeration, so inserting or reordering options would
// change the values. The first case adds up as 0x0001 + 0x0002 + 0x0080 + 0x1000 + 0x4000 =
// 0x5083.
TEST_F(GridPropertyTest, OptionBitsGiveTheClassicSetValues) {
    struct Case {
        const char* name;
        TGridOptions options;
        std::uint64_t value;
    };
    const Case cases[] = {
        {"report control options",
         {goFixedVertLine, goFixedHorzLine, goColSizing, goRowSelect, goThumbTracking},
         0x5083},
        {"first bit", {goFixedVertLine}, 0x0001},
        {"editing", {goEditing}, 0x0400},
        {"always show editor", {goAlwaysShowEditor}, 0x2000},
        {"last bit", {goThumbTracking}, 0x4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.options.Value(), c.value);
    }
}

// Other tests count on these values without setting them: the 65 and 25 pixel steps come from 64 +
// 1 and 24 + 1. The scroll position and the current cell both start at (1,1), the first cell that
// is not fixed.
TEST_F(GridPropertyTest, StartsAsFiveByFiveWithOneFixedColumnAndRow) {
    TSpyGrid* grid = NewGrid();
    EXPECT_EQ(grid->ColCount(), 5);
    EXPECT_EQ(grid->RowCount(), 5);
    EXPECT_EQ(grid->FixedCols(), 1);
    EXPECT_EQ(grid->FixedRows(), 1);
    EXPECT_EQ(grid->DefaultColWidth(), 64);
    EXPECT_EQ(grid->DefaultRowHeight(), 24);
    EXPECT_EQ(grid->GridLineWidth(), 1);
    EXPECT_EQ(grid->TopRow(), 1);
    EXPECT_EQ(grid->LeftCol(), 1);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_TRUE(grid->DefaultDrawing());
    EXPECT_EQ(grid->ColWidths(4), 64);
    EXPECT_EQ(grid->RowHeights(4), 24);
}

// Each case starts from the initial grid, runs its step and reads the counts.
TEST_F(GridPropertyTest, CountsAreLimitedAndLowerTheFixedCounts) {
    // A count below 1 becomes 1, and a fixed count is lowered to at most the count minus 1. Three
    // fixed rows in a grid cut to three rows become two, and a single row has none. Growing the
    // grid again does not touch the fixed counts.
    struct Case {
        const char* name;
        std::function<void(TCustomGrid&)> step;
        int colCount, rowCount, fixedCols, fixedRows;
    };
    const Case cases[] = {
        {"row count 0 becomes 1 and drops the fixed row",
         [](TCustomGrid& g) { g.SetRowCount(0); }, 5, 1, 1, 0},
        {"negative column count becomes 1", [](TCustomGrid& g) { g.SetColCount(-3); }, 1, 5, 0, 1},
        {"row count equal to fixed rows lowers them",
         [](TCustomGrid& g) { g.SetFixedRows(3); g.SetRowCount(3); }, 5, 3, 1, 2},
        {"growing keeps fixed counts",
         [](TCustomGrid& g) { g.SetRowCount(1000000); g.SetColCount(40); }, 40, 1000000, 1, 1},
        {"fixed counts up to count - 1",
         [](TCustomGrid& g) { g.SetFixedCols(4); g.SetFixedRows(0); }, 5, 5, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSpyGrid* grid = NewGrid();
        c.step(*grid);
        EXPECT_EQ(grid->ColCount(), c.colCount);
        EXPECT_EQ(grid->RowCount(), c.rowCount);
        EXPECT_EQ(grid->FixedCols(), c.fixedCols);
        EXPECT_EQ(grid->FixedRows(), c.fixedRows);
    }
}

TEST_F(GridPropertyTest, InvalidIndicesAndFixedCountsRaiseWithTheirMessages) {
    // Fixed counts and indices are rejected, not limited as the counts are. Both must lie from 0
    // to the count minus 1, so with five rows 5 and -1 fail alike. On a single column even one
    // fixed column is too many, since SetColCount(1) has already lowered the fixed count to 0.
    struct Case {
        const char* name;
        std::function<void(TCustomGrid&)> step;
        const char* message;
    };
    const char* fixedCol = "Fixed column count must be less than column count";
    const char* fixedRow = "Fixed row count must be less than row count";
    const char* index = "Grid index out of range";
    const Case cases[] = {
        {"fixed cols = count", [](TCustomGrid& g) { g.SetFixedCols(5); }, fixedCol},
        {"fixed cols negative", [](TCustomGrid& g) { g.SetFixedCols(-1); }, fixedCol},
        {"fixed cols on a single column",
         [](TCustomGrid& g) { g.SetColCount(1); g.SetFixedCols(1); }, fixedCol},
        {"fixed rows = count", [](TCustomGrid& g) { g.SetFixedRows(5); }, fixedRow},
        {"fixed rows negative", [](TCustomGrid& g) { g.SetFixedRows(-1); }, fixedRow},
        {"row height at count", [](TCustomGrid& g) { g.RowHeights(5); }, index},
        {"set row height at count", [](TCustomGrid& g) { g.SetRowHeights(5, 10); }, index},
        {"row height negative index", [](TCustomGrid& g) { g.RowHeights(-1); }, index},
        {"column width at count", [](TCustomGrid& g) { g.ColWidths(5); }, index},
        {"set column width far out", [](TCustomGrid& g) { g.SetColWidths(1000, 10); }, index},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSpyGrid* grid = NewGrid();
        try {
            c.step(*grid);
            // Reached only if the step did not raise. An exception of another type is not caught
            // here and fails the test too.
            ADD_FAILURE() << "no exception";
        } catch (const EInvalidGridOperation& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // The grid must still answer after the failed step. The check is not for 5, because one
        // case lowers the column count to 1 before it raises.
        EXPECT_EQ(grid->ColCount() >= 1, true);
    }
}

// Both the scroll position and the current cell go back to the first cell that is not fixed, on
// both axes. In the first case the fixed row count stays at 1, yet the top row and the current row
// return to 1 as well.
TEST_F(GridPropertyTest, ChangingTheFixedCountsStartsAtTheFixedCorner) {
    struct Case {
        const char* name;
        int fixedCols;
        int fixedRows;
    };
    for (const Case& c : {Case{"no fixed column", 0, 1}, Case{"no fixed row", 1, 0}, Case{"two of each", 2, 2}}) {
        SCOPED_TRACE(c.name);
        TSpyGrid* grid = NewGrid(100, 60);
        // The counts come first, because the scroll position and the current cell set below lie
        // outside the initial five rows.
        grid->SetRowCount(20);
        grid->SetColCount(8);
        grid->SetTopRow(6);
        grid->SetLeftCol(3);
        grid->FocusCell(4, 7, TSelectionAnchor::Move);
        grid->SetFixedCols(c.fixedCols);
        grid->SetFixedRows(c.fixedRows);
        EXPECT_EQ(grid->LeftCol(), c.fixedCols);
        EXPECT_EQ(grid->TopRow(), c.fixedRows);
        EXPECT_EQ(grid->Col(), c.fixedCols);
        EXPECT_EQ(grid->Row(), c.fixedRows);
    }
}

// A new default applies to every row, the fixed one included, and discards the heights set one by
// one. It works per axis, so column 2 keeps its 100 until the default column width changes.
TEST_F(GridPropertyTest, DefaultSizesDropIndividualSizes) {
    TSpyGrid* grid = NewGrid();
    grid->SetRowHeights(0, 40);
    grid->SetRowHeights(3, 10);
    grid->SetColWidths(2, 100);
    grid->SetDefaultRowHeight(30);
    EXPECT_EQ(grid->RowHeights(0), 30);
    EXPECT_EQ(grid->RowHeights(3), 30);
    EXPECT_EQ(grid->ColWidths(2), 100) << "column widths are a separate axis";
    grid->SetDefaultColWidth(50);
    EXPECT_EQ(grid->ColWidths(2), 50);
}

TEST_F(GridPropertyTest, ShrinkingForgetsSizesOfRemovedRows) {
    TSpyGrid* grid = NewGrid();
    grid->SetRowHeights(4, 40);
    // The height of row 4 must be dropped here, when the row goes away; if it were kept, the row
    // added next would come back 40 pixels high.
    grid->SetRowCount(3);
    grid->SetRowCount(5);
    EXPECT_EQ(grid->RowHeights(4), 24) << "a re-added row starts at the default height";
}

// A negative size is limited to 0 and does not raise, unlike a bad index. Zero is a valid size,
// and such a row still takes the pixels of its line.
TEST_F(GridPropertyTest, NegativeSizesBecomeZero) {
    TSpyGrid* grid = NewGrid();
    grid->SetColWidths(1, -5);
    grid->SetRowHeights(1, -5);
    EXPECT_EQ(grid->ColWidths(1), 0);
    EXPECT_EQ(grid->RowHeights(1), 0);
}

}  // namespace
}  // namespace platform::testing
