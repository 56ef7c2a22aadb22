/*
 * Compares ellipses with exact pixel pictures for small boxes and with general properties for
 * large ones. The pen draws the outline in black and the brush fills the inside in red, both
 * within a box whose right and bottom edges are exclusive. Small pictures pin down the rounding of
 * each row, while the large shapes are checked for symmetry, for staying inside the box and for
 * touching its four sides.
 */
#include <gtest/gtest.h>

#include "PixelArt.h"

using namespace platform;
using graphics_test::Art;

namespace {

using Art_t = std::vector<std::string>;

// The bitmap size, the box and pen width to draw with, and the picture expected. The box may have
// its corners swapped; Rect(9, 6, 0, 0) must give the same picture as Rect(0, 0, 9, 6).
struct EllipseCase {
    const char* name;
    int width;
    int height;
    TRect box;
    int penWidth;
    Art_t expected;
};

TEST(Ellipse, FillsItsBoundingBoxWithoutAntialiasing) {
    const EllipseCase cases[] = {
        {"an 11-pixel circle, the size of a radio mark, touches all four sides", 13, 13, Rect(1, 1, 12, 12), 1,
         {".............",
          "....#####....",
          "...#rrrrr#...",
          "..#rrrrrrr#..",
          ".#rrrrrrrrr#.",
          ".#rrrrrrrrr#.",
          ".#rrrrrrrrr#.",
          ".#rrrrrrrrr#.",
          ".#rrrrrrrrr#.",
          "..#rrrrrrr#..",
          "...#rrrrr#...",
          "....#####....",
          "............."}},
        {"a wide ellipse covers columns X1..X2-1 and rows Y1..Y2-1", 9, 6, Rect(0, 0, 9, 6), 1,
         {"..#####..",
          ".#rrrrr#.",
          "#rrrrrrr#",
          "#rrrrrrr#",
          ".#rrrrr#.",
          "..#####.."}},
        {"a wider pen thickens the outline inwards", 13, 13, Rect(1, 1, 12, 12), 2,
         {".............",
          "....#####....",
          "...#######...",
          "..##rrrrr##..",
          ".##rrrrrrr##.",
          ".##rrrrrrr##.",
          ".##rrrrrrr##.",
          ".##rrrrrrr##.",
          ".##rrrrrrr##.",
          "..##rrrrr##..",
          "...#######...",
          "....#####....",
          "............."}},
        {"a one-pixel box is a single dot", 3, 3, Rect(1, 1, 2, 2), 1,
         {"...",
          ".#.",
          "..."}},
        {"swapped corners draw the same shape", 9, 6, Rect(9, 6, 0, 0), 1,
         {"..#####..",
          ".#rrrrr#.",
          "#rrrrrrr#",
          "#rrrrrrr#",
          ".#rrrrr#.",
          "..#####.."}},
    };
    for (const auto& c : cases) {
        TBitmap bitmap(c.width, c.height);
        TCanvas& canvas = *bitmap.Canvas();
        canvas.Brush()->SetColor(clRed);
        // The pen grows inwards: at width 2 the outer edge of the circle stays where it was and
        // the red area shrinks.
        canvas.Pen()->SetWidth(c.penWidth);
        canvas.Ellipse(c.box);
        EXPECT_EQ(Art(bitmap), c.expected) << c.name;
    }
}

TEST(Ellipse, LargeShapesAreSymmetricAndStayInsideTheirBox) {
    // The sizes are 57x39, 64x7 and 7x48, which mixes odd and even sides with very flat and very
    // tall shapes. The bitmap is larger than all three boxes, so paint outside them can be seen.
    for (const TRect box : {Rect(3, 2, 60, 41), Rect(0, 0, 64, 7), Rect(5, 0, 12, 48)}) {
        TBitmap bitmap(66, 50);
        TCanvas& canvas = *bitmap.Canvas();
        canvas.Brush()->SetColor(clRed);
        canvas.Ellipse(box);
        const Art_t art = Art(bitmap);
        for (int y = 0; y < bitmap.Height(); ++y) {
            for (int x = 0; x < bitmap.Width(); ++x) {
                const bool inBox = PtInRect(box, Point(x, y));
                const char pixel = art[y][x];
                if (!inBox) {
                    ASSERT_EQ(pixel, '.') << "outside the box at " << x << "," << y;
                    continue;
                }
                // Since Right is exclusive, the mirror of x is Left + Right - 1 - x: for the first
                // box column 3 pairs with 3 + 60 - 1 - 3 = 59, its last column.
                const int mx = box.Left + box.Right - 1 - x;
                const int my = box.Top + box.Bottom - 1 - y;
                ASSERT_EQ(pixel, art[y][mx]) << "left-right mirror at " << x << "," << y;
                ASSERT_EQ(pixel, art[my][x]) << "top-bottom mirror at " << x << "," << y;
            }
        }
        // The shape reaches every side of its box.
        const int midX = (box.Left + box.Right) / 2;
        const int midY = (box.Top + box.Bottom) / 2;
        EXPECT_EQ(art[box.Top][midX], '#');
        EXPECT_EQ(art[box.Bottom - 1][midX], '#');
        EXPECT_EQ(art[midY][box.Left], '#');
        EXPECT_EQ(art[midY][box.Right - 1], '#');
        EXPECT_EQ(art[midY][midX], 'r');
    }
}

TEST(Ellipse, AClearBrushDrawsTheOutlineOnly) {
    TBitmap bitmap(9, 6);
    TCanvas& canvas = *bitmap.Canvas();
    // The white background must show through inside the outline.
    canvas.Brush()->SetStyle(bsClear);
    canvas.Ellipse(0, 0, 9, 6);
    EXPECT_EQ(Art(bitmap), (Art_t{"..#####..",
                                  ".#.....#.",
                                  "#.......#",
                                  "#.......#",
                                  ".#.....#.",
                                  "..#####.."}));
}

}  // namespace
