// The grid's non-client area: the border (bsSingle with and without Ctl3D,
// bsNone) and the scroll bars between it and the client area. Everything the
// grid computes, its canvas and the mouse coordinates it is given are in
// client coordinates.
#include <algorithm>

#include "support/SpyGrid.h"

namespace platform::testing {
namespace {

using GridClientAreaTest = GridTest;

struct BorderLook {
    const char* name;
    TBorderStyle style;
    bool ctl3D;
};

// A 40 x 30 grid with a yellow client area and no cells in the corner pixels
// that the border cases read.
TSpyGrid* BorderedGrid(TSpyGrid* grid, const BorderLook& look) {
    grid->SetBorderStyle(look.style);
    grid->SetCtl3D(look.ctl3D);
    grid->SetColor(clYellow);
    grid->SetFixedColor(clYellow);
    grid->SetOptions({});
    grid->SetColCount(2);
    grid->SetRowCount(2);
    grid->SetFixedCols(0);
    grid->SetFixedRows(0);
    grid->SetCol(1);
    grid->SetRow(1);
    grid->SetDefaultColWidth(100);
    grid->SetDefaultRowHeight(100);
    return grid;
}

TEST_F(GridClientAreaTest, BorderPixels) {
    const TColor shadow = ColorToRGB(clBtnShadow);
    const TColor highlight = ColorToRGB(clBtnHighlight);
    const TColor darkShadow = ColorToRGB(cl3DDkShadow);
    const TColor light = ColorToRGB(cl3DLight);
    struct Case {
        BorderLook look;
        int x, y;
        TColor expected;
    };
    const BorderLook sunken{"bsSingle with Ctl3D", bsSingle, true};
    const BorderLook flat{"bsSingle without Ctl3D", bsSingle, false};
    const BorderLook none{"bsNone", bsNone, true};
    const Case cases[] = {
        {sunken, 0, 0, shadow},       {sunken, 38, 0, shadow},     {sunken, 0, 28, shadow},
        {sunken, 39, 0, highlight},   {sunken, 0, 29, highlight},  {sunken, 39, 29, highlight},
        {sunken, 20, 29, highlight},  {sunken, 39, 15, highlight}, {sunken, 1, 1, darkShadow},
        {sunken, 37, 1, darkShadow},  {sunken, 1, 27, darkShadow}, {sunken, 38, 1, light},
        {sunken, 1, 28, light},       {sunken, 38, 28, light},     {sunken, 2, 2, clYellow},
        {sunken, 37, 27, clYellow},   {flat, 0, 0, clBlack},       {flat, 39, 29, clBlack},
        {flat, 20, 0, clBlack},       {flat, 0, 15, clBlack},      {flat, 1, 1, clYellow},
        {flat, 38, 28, clYellow},     {none, 0, 0, clYellow},      {none, 39, 29, clYellow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.look.name) + " at " + CoordText(c.x, c.y));
        Application.Shutdown();
        TSpyGrid* grid = BorderedGrid(NewGrid(40, 30), c.look);
        EXPECT_EQ(Headless().BoundsPixel(grid, c.x, c.y), c.expected);
    }
}

TEST_F(GridClientAreaTest, ClientSizeIsWhatTheBorderAndTheBarsLeave) {
    struct Case {
        const char* name;
        BorderLook look;
        TScrollStyle bars;
        int rowCount, colCount;
        int clientWidth, clientHeight;
        TPoint clientOrigin;  // in the control, from its top-left corner
    };
    const Case cases[] = {
        {"sunken, no bars", {"", bsSingle, true}, ssBoth, 3, 2, 196, 96, Point(2, 2)},
        {"flat, no bars", {"", bsSingle, false}, ssBoth, 3, 2, 198, 98, Point(1, 1)},
        {"none, no bars", {"", bsNone, true}, ssBoth, 3, 2, 200, 100, Point(0, 0)},
        {"sunken, vertical bar", {"", bsSingle, true}, ssBoth, 30, 2, 180, 96, Point(2, 2)},
        {"sunken, horizontal bar", {"", bsSingle, true}, ssBoth, 3, 30, 196, 80, Point(2, 2)},
        {"sunken, both bars", {"", bsSingle, true}, ssBoth, 30, 30, 180, 80, Point(2, 2)},
        {"flat, both bars", {"", bsSingle, false}, ssBoth, 30, 30, 182, 82, Point(1, 1)},
        {"sunken, bars not allowed", {"", bsSingle, true}, ssNone, 30, 30, 196, 96, Point(2, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application.Shutdown();
        TSpyGrid* grid = GridOnForm(200, 100, c.bars);
        grid->SetBorderStyle(c.look.style);
        grid->SetCtl3D(c.look.ctl3D);
        grid->SetRowCount(c.rowCount);
        grid->SetColCount(c.colCount);
        EXPECT_EQ(grid->ClientWidth(), c.clientWidth);
        EXPECT_EQ(grid->ClientHeight(), c.clientHeight);
        EXPECT_EQ(grid->ClientRect(), Rect(0, 0, c.clientWidth, c.clientHeight));
        const TPoint corner = grid->Parent()->ClientToScreen(Point(grid->Left(), grid->Top()));
        EXPECT_EQ(grid->ClientOrigin(), Point(corner.X + c.clientOrigin.X, corner.Y + c.clientOrigin.Y));
        EXPECT_LE(grid->GridWidth(), c.clientWidth);
        EXPECT_LE(grid->GridHeight(), c.clientHeight);
    }
}

// The left list of the demo form: 305 x 321 with the sunken border, two
// columns of 151 and 147 pixels with their grid lines fill the client width.
TEST_F(GridClientAreaTest, TwoColumnsFillTheClientWidthOfTheDemoList) {
    TSpyGrid* grid = NewGrid(305, 321, ssBoth);
    grid->SetBorderStyle(bsSingle);
    grid->SetColCount(2);
    grid->SetRowCount(6);
    grid->SetFixedCols(0);
    grid->SetDefaultRowHeight(20);
    grid->SetColWidths(0, 151);
    grid->SetColWidths(1, 147);
    EXPECT_EQ(grid->ClientWidth(), 301);
    EXPECT_EQ(grid->ClientHeight(), 317);
    EXPECT_EQ(grid->GridWidth(), 300);
    EXPECT_EQ(grid->GridHeight(), 126);
    EXPECT_EQ(grid->VisibleColCount(), 2);
    EXPECT_EQ(grid->CellRect(1, 1), Rect(152, 21, 299, 41));
}

TEST_F(GridClientAreaTest, LineToWidthEndsAtTheClientEdge) {
    TSpyGrid* grid = NewGrid(120, 80, ssVertical);
    grid->SetBorderStyle(bsSingle);
    grid->SetRowCount(30);
    ASSERT_EQ(grid->ClientWidth(), 120 - 4 - GridScrollBarSize);
    const int y = 30;
    grid->Update();
    TCanvas* canvas = grid->Canvas();
    canvas->Pen()->SetColor(clRed);
    canvas->Pen()->SetWidth(1);
    canvas->MoveTo(0, y);
    canvas->LineTo(grid->Width(), y);
    auto& screen = Headless();
    EXPECT_EQ(screen.Pixel(grid, 0, y), clRed) << "the line starts at the client origin";
    EXPECT_EQ(screen.BoundsPixel(grid, 2, y + 2), clRed);
    EXPECT_EQ(screen.Pixel(grid, grid->ClientWidth() - 1, y), clRed) << "last client pixel";
    EXPECT_NE(screen.BoundsPixel(grid, 2 + grid->ClientWidth(), y + 2), clRed) << "the scroll bar";
    EXPECT_NE(screen.BoundsPixel(grid, grid->Width() - 1, y + 2), clRed) << "the border";
    EXPECT_EQ(screen.BoundsPixel(grid, grid->Width() - 1, y + 2), ColorToRGB(clBtnHighlight));
    EXPECT_NE(screen.BoundsPixel(grid, 1, y + 2), clRed) << "nothing left of the client area";
}

TEST_F(GridClientAreaTest, CellRectAndMouseCoordAreInClientCoordinates) {
    struct Case {
        const char* name;
        int x, y;
        TGridCoord expected;
    };
    // Cells of 64 x 24 with 1-pixel lines, a vertical bar right of the
    // client area (client width 200 - 4 - 16 = 180).
    const Case cases[] = {
        {"client origin", 0, 0, {0, 0}},
        {"first data cell", 65, 25, {1, 1}},
        {"last client column", 179, 25, {2, 1}},
        {"on the left border counts as the first column", -1, 25, {0, 1}},
        {"on the top border counts as the first row", 65, -2, {1, 0}},
        {"on the scroll bar", 185, 25, {-1, -1}},
    };
    TSpyGrid* grid = NewGrid(200, 100, ssBoth);
    grid->SetBorderStyle(bsSingle);
    grid->SetRowCount(30);
    ASSERT_EQ(grid->ClientWidth(), 180);
    EXPECT_EQ(grid->CellRect(0, 0), Rect(0, 0, 64, 24));
    EXPECT_EQ(grid->CellRect(1, 1), Rect(65, 25, 129, 49));
    EXPECT_EQ(grid->CellRect(2, 1), Rect(130, 25, 180, 49)) << "cut at the client edge";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(grid->MouseCoord(c.x, c.y), c.expected);
    }
}

// Presses injected at screen points reach the grid in its client
// coordinates; on the scroll bar (outside the client area) they still scroll.
TEST_F(GridClientAreaTest, InjectedMouseArrivesInClientCoordinates) {
    struct Case {
        const char* name;
        int fromCornerX, fromCornerY;  // from the grid's top-left corner
        TPoint expectedClient;
        int expectedTopRow;
        TGridCoord expectedCell;
    };
    // A 200 x 100 grid at (10, 20) on the form with the sunken border, three
    // columns of 50 and thirty rows of 24 (a vertical bar: client area
    // 180 x 96), current cell (2, 2). Two rows fit below the fixed one, so a
    // page is two rows.
    const Case cases[] = {
        {"a data cell", 2 + 70, 2 + 30, Point(70, 30), 1, {1, 1}},
        {"another one", 2 + 60, 2 + 51, Point(60, 51), 1, {1, 2}},
        {"the border", 0, 30, Point(-2, 28), 1, {2, 2}},
        {"the down arrow", 2 + 180 + 8, 2 + 96 - 4, Point(188, 92), 2, {2, 2}},
        {"the track below the thumb", 2 + 180 + 8, 2 + 70, Point(188, 70), 3, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application.Shutdown();
        TSpyGrid* grid = GridOnForm(200, 100, ssBoth);
        grid->SetBorderStyle(bsSingle);
        grid->SetLeft(10);
        grid->SetTop(20);
        grid->SetColCount(3);
        grid->SetDefaultColWidth(50);
        grid->SetRowCount(30);
        grid->FocusCell(2, 2, TSelectionAnchor::Move);
        ASSERT_EQ(grid->ClientWidth(), 180);
        ASSERT_EQ(grid->ClientHeight(), 96);
        TPoint received{-100, -100};
        grid->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int X, int Y) { received = Point(X, Y); };
        const TPoint corner = grid->Parent()->ClientToScreen(Point(grid->Left(), grid->Top()));
        const TPoint at = Point(corner.X + c.fromCornerX, corner.Y + c.fromCornerY);
        Headless().MouseDownAt(at);
        Headless().MouseUpAt(at);
        EXPECT_EQ(received, c.expectedClient);
        EXPECT_EQ(grid->TopRow(), c.expectedTopRow);
        EXPECT_EQ((TGridCoord{grid->Col(), grid->Row()}), c.expectedCell);
    }
}

// A drag over the bordered grid reports client coordinates to OnDragOver and
// OnDragDrop, as the lists use them with MouseCoord to find the drop row.
TEST_F(GridClientAreaTest, DragOverAndDropArriveInClientCoordinates) {
    struct Case {
        const char* name;
        int fromCornerX, fromCornerY;  // from the grid's top-left corner
        TPoint expectedClient;
        TGridCoord expectedCell;
    };
    const Case cases[] = {
        {"first data cell", 2 + 66, 2 + 26, Point(66, 26), {1, 1}},
        {"client origin", 2, 2, Point(0, 0), {0, 0}},
        {"on the border, above and left of the cells", 1, 1, Point(-1, -1), {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application.Shutdown();
        TSpyGrid* grid = GridOnForm(200, 100, ssNone);
        grid->SetBorderStyle(bsSingle);
        grid->SetLeft(10);
        grid->SetTop(20);
        std::vector<std::string> log;
        auto note = [&](const char* what, int x, int y) {
            const TGridCoord cell = grid->MouseCoord(x, y);
            log.push_back(std::string(what) + " " + CoordText(x, y) + " cell " + CoordText(cell.X, cell.Y));
        };
        grid->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { grid->BeginDrag(true); };
        grid->OnDragOver = [&](TObject*, TObject*, int x, int y, TDragState state, bool& accept) {
            note(state == dsDragEnter ? "over enter" : state == dsDragMove ? "over move" : "over leave", x, y);
            accept = true;
        };
        grid->OnDragDrop = [&](TObject*, TObject*, int x, int y) { note("drop", x, y); };
        const TPoint corner = grid->Parent()->ClientToScreen(Point(grid->Left(), grid->Top()));
        const TPoint at = Point(corner.X + c.fromCornerX, corner.Y + c.fromCornerY);
        Headless().MouseDown(grid, 100, 50);
        Headless().MoveToAt(at);
        Headless().MouseUpAt(at);
        const std::string where = CoordText(c.expectedClient.X, c.expectedClient.Y) + " cell " +
                                  CoordText(c.expectedCell.X, c.expectedCell.Y);
        const std::vector<std::string> expected = {
            "over enter 100,50 cell 1,2",  // where the drag started
            "over move " + where,
            "over leave " + where,
            "drop " + where,
        };
        // How often the pointer's last position is reported is the drag
        // manager's business; the coordinates are what this test is about.
        log.erase(std::unique(log.begin(), log.end()), log.end());
        EXPECT_EQ(log, expected);
    }
}

// Only bsNone and bsSingle are a control's border styles; the form's frame
// styles are ignored and leave the border as it was.
TEST_F(GridClientAreaTest, BorderStyleTakesOnlyTheControlStyles) {
    struct Case {
        const char* name;
        TBorderStyle start, set, expected;
        int expectedClientWidth;
    };
    const Case cases[] = {
        {"single to none", bsSingle, bsNone, bsNone, 200},
        {"none to single", bsNone, bsSingle, bsSingle, 196},
        {"a dialog frame is ignored", bsSingle, bsDialog, bsSingle, 196},
        {"a sizeable frame is ignored", bsNone, bsSizeable, bsNone, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSpyGrid* grid = NewGrid(200, 100);
        grid->SetBorderStyle(c.start);
        ASSERT_EQ(grid->BorderStyle(), c.start);
        grid->SetBorderStyle(c.set);
        EXPECT_EQ(grid->BorderStyle(), c.expected);
        EXPECT_EQ(grid->ClientWidth(), c.expectedClientWidth);
    }
}

}  // namespace
}  // namespace platform::testing
