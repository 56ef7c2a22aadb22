/*
 * Pins down which pixels a pen paints between two points, for thin, wide, sloping and far-reaching
 * lines. The tests draw on a small white bitmap through its canvas, then compare the picture as
 * rows of characters with one written out by hand. The rule behind the pictures is that a line
 * paints its start but not its end, while the pen position still moves to the end. Joined segments
 * therefore meet without gaps, and a lone line stops one pixel short.
 */
#include <gtest/gtest.h>

#include "PixelArt.h"

using namespace platform;
using graphics_test::Art;

namespace {

using Art_t = std::vector<std::string>;

// One line on a white 8x6 bitmap, with the expected picture as six rows of eight characters.
struct LineCase {
    const char* name;
    int penWidth;
    TPoint from;
    TPoint to;
    Art_t expected;
};

TEST(LineTo, LeavesTheEndPointUnpainted) {
    // Slopes step along the longer axis and round the other one. From (0,0) to (5,2), y runs 0,
    // 0.4, 0.8, 1.2, 1.6, which rounds to rows 0, 0, 1, 1, 2; the point at x = 5 is left out.
    const LineCase cases[] = {
        {"horizontal, left to right", 1, Point(1, 2), Point(5, 2),
         {"........", "........", ".####...", "........", "........", "........"}},
        {"horizontal, right to left", 1, Point(5, 2), Point(1, 2),
         {"........", "........", "..####..", "........", "........", "........"}},
        {"vertical, downwards", 1, Point(3, 0), Point(3, 4),
         {"...#....", "...#....", "...#....", "...#....", "........", "........"}},
        {"vertical, upwards", 1, Point(3, 5), Point(3, 1),
         {"........", "........", "...#....", "...#....", "...#....", "...#...."}},
        {"diagonal, down and right", 1, Point(0, 0), Point(4, 4),
         {"#.......", ".#......", "..#.....", "...#....", "........", "........"}},
        {"diagonal, up and left", 1, Point(7, 5), Point(3, 1),
         {"........", "........", "....#...", ".....#..", "......#.", ".......#"}},
        {"shallow slope steps at the half", 1, Point(0, 0), Point(5, 2),
         {"##......", "..##....", "....#...", "........", "........", "........"}},
        {"steep slope, up and right", 1, Point(1, 5), Point(3, 0),
         {"........", "...#....", "..#.....", "..#.....", ".#......", ".#......"}},
        {"a zero-length line paints nothing", 1, Point(3, 3), Point(3, 3),
         {"........", "........", "........", "........", "........", "........"}},
        {"width 3 horizontal: three rows centred, same length", 3, Point(1, 2), Point(6, 2),
         {"........", ".#####..", ".#####..", ".#####..", "........", "........"}},
        {"width 2 vertical: the extra column is on the right", 2, Point(2, 1), Point(2, 5),
         {"........", "..##....", "..##....", "..##....", "..##....", "........"}},
        {"width 3 diagonal: vertical runs along a shallow line", 3, Point(1, 1), Point(6, 5),
         {".#......", ".##.....", ".####...", "..####..", "...###..", ".....#.."}},
    };
    for (const auto& c : cases) {
        TBitmap bitmap(8, 6);
        TCanvas& canvas = *bitmap.Canvas();
        canvas.Pen()->SetWidth(c.penWidth);
        canvas.MoveTo(c.from.X, c.from.Y);
        canvas.LineTo(c.to.X, c.to.Y);
        EXPECT_EQ(Art(bitmap), c.expected) << c.name;
        // The pen rests on the unpainted end, so that a following LineTo starts by painting it.
        EXPECT_EQ(canvas.PenPos(), c.to) << c.name;
    }
}

TEST(LineTo, ConnectedSegmentsShareTheirCornerOnce) {
    // The classic raised edge: white top-left, grey bottom-right.
    TBitmap bitmap(5, 4);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(clSilver);
    canvas.FillRect(Rect(0, 0, 5, 4));
    canvas.Pen()->SetColor(clBlack);
    // The first segment paints rows 3 to 1 of column 0 and leaves the corner to the second, which
    // runs to x = 5, one past the last column, to fill the top row.
    canvas.MoveTo(0, 3);
    canvas.LineTo(0, 0);
    canvas.LineTo(5, 0);
    canvas.Pen()->SetColor(clGray);
    canvas.MoveTo(1, 3);
    canvas.LineTo(4, 3);
    // Stops before (4,0), so the top right corner keeps the black of the first edge.
    canvas.LineTo(4, 0);
    EXPECT_EQ(Art(bitmap), (Art_t{"#####", "#sssg", "#sssg", "#gggg"}));
}

TEST(LineTo, PolylineJoinsItsPoints) {
    TBitmap bitmap(5, 5);
    TCanvas& canvas = *bitmap.Canvas();
    // The last point repeats the first: the closing segment leaves (0,0) unpainted, but the first
    // segment has already painted it.
    canvas.Polyline({Point(0, 0), Point(4, 0), Point(4, 4), Point(0, 4), Point(0, 0)});
    EXPECT_EQ(Art(bitmap), (Art_t{"#####", "#...#", "#...#", "#...#", "#####"}));
    EXPECT_EQ(canvas.PenPos(), Point(0, 0));
}

TEST(LineTo, FarAwayEndsAreClippedWithoutWalkingTheWholeLine) {
    TBitmap bitmap(6, 4);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Pen()->SetWidth(3);
    // The ends lie 4,000,000,000 pixels apart, more than a 32-bit int holds, so the line's
    // arithmetic needs a wider type. Width 3 around row 1 covers rows 0 to 2.
    canvas.MoveTo(-2000000000, 1);
    canvas.LineTo(2000000000, 1);
    canvas.Pen()->SetWidth(1);
    canvas.Pen()->SetColor(clRed);
    // A slope of one in a billion, crossing row 3 here: flat across this bitmap.
    canvas.MoveTo(-2000000000, 1);
    // At x = 0 the line is halfway from 1 to 5, which is row 3.
    canvas.LineTo(2000000000, 5);
    EXPECT_EQ(Art(bitmap), (Art_t{"######", "######", "######", "rrrrrr"}));
}

TEST(LineTo, AHugePenCostsOnlyThePixelsItCanReach) {
    TBitmap bitmap(4, 3);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Pen()->SetWidth(1 << 30);
    canvas.MoveTo(0, 0);
    // The pen thickens this shallow line vertically, so columns 0 to 2 fill from top to bottom
    // while column 3, the end, stays white.
    canvas.LineTo(3, 2);
    EXPECT_EQ(Art(bitmap), (Art_t{"###.", "###.", "###."}));
    canvas.Pen()->SetColor(clRed);
    // Shapes keep the pen inside their bounds, however wide it is: this one fills 2x2 pixels and
    // the ellipse the two right columns, leaving two black pixels in the last row.
    canvas.Rectangle(0, 0, 2, 2);
    canvas.Ellipse(2, 0, 4, 3);
    EXPECT_EQ(Art(bitmap), (Art_t{"rrrr", "rrrr", "##rr"}));
}

TEST(LineTo, APenOfTheInterRowIndicatorCrossesTheWholeWidth) {
    TBitmap bitmap(10, 7);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Pen()->SetColor(clRed);
    canvas.Pen()->SetWidth(2);
    canvas.MoveTo(0, 3);
    // Ending at x = 10 paints columns 0 to 9. With an even width the extra row goes below, hence
    // rows 3 and 4.
    canvas.LineTo(10, 3);
    EXPECT_EQ(Art(bitmap),
              (Art_t{"..........", "..........", "..........", "rrrrrrrrrr", "rrrrrrrrrr", "..........", ".........."}));
}

}  // namespace
