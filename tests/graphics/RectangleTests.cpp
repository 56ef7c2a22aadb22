/*
 * Compares rectangles, fills, frames and focus rectangles with hand-drawn pictures. Most cases go
 * through one table runner that prepares a fresh bitmap and canvas, calls the case's drawing
 * function and checks the result. Bounds are half-open throughout: the left and top edges belong
 * to a shape, the right and bottom ones do not. The focus rectangle is tested apart, because it
 * takes two calls on the same bitmap.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PixelArt.h"

using namespace platform;
using graphics_test::Art;

namespace {

using Art_t = std::vector<std::string>;

struct ShapeCase {
    const char* name;
    // May change the pen and brush before drawing, on top of the black and red that the runner
    // sets.
    std::function<void(TCanvas&)> draw;
    Art_t expected;
};

// Each case draws on a fresh white 7x6 bitmap with a black pen and a red brush.
void RunCases(const std::vector<ShapeCase>& cases) {
    for (const auto& c : cases) {
        // A new bitmap brings a new canvas, so a pen width or brush style set by one case cannot
        // leak into the next.
        TBitmap bitmap(7, 6);
        TCanvas& canvas = *bitmap.Canvas();
        canvas.Pen()->SetColor(clBlack);
        canvas.Brush()->SetColor(clRed);
        c.draw(canvas);
        EXPECT_EQ(Art(bitmap), c.expected) << c.name;
    }
}

TEST(Rectangle, CoversX1ToX2MinusOneAndY1ToY2MinusOne) {
    // Rectangle(1, 1, 6, 5) covers columns 1 to 5 and rows 1 to 4, and the outline lies inside
    // that area. In the last case columns -2 to 2 and rows 3 to 8 are asked for, so the left and
    // bottom edges fall outside and just the top and right ones show.
    RunCases({
        {"outline with the pen, inside with the brush",
         [](TCanvas& c) { c.Rectangle(1, 1, 6, 5); },
         {".......",
          ".#####.",
          ".#rrr#.",
          ".#rrr#.",
          ".#####.",
          "......."}},
        {"swapped corners draw the same shape",
         [](TCanvas& c) { c.Rectangle(6, 5, 1, 1); },
         {".......",
          ".#####.",
          ".#rrr#.",
          ".#rrr#.",
          ".#####.",
          "......."}},
        {"a clear brush leaves the inside alone",
         [](TCanvas& c) {
             // Without this the runner's red brush would fill the inner 2x2 pixels.
             c.Brush()->SetStyle(bsClear);
             c.Rectangle(0, 0, 4, 4);
         },
         {"####...",
          "#..#...",
          "#..#...",
          "####...",
          ".......",
          "......."}},
        {"a pen of width 2 stays inside the shape",
         [](TCanvas& c) {
             c.Pen()->SetWidth(2);
             // Two pixels of outline on each side leave 7 - 4 = 3 columns and 6 - 4 = 2 rows for
             // the brush.
             c.Rectangle(0, 0, 7, 6);
         },
         {"#######",
          "#######",
          "##rrr##",
          "##rrr##",
          "#######",
          "#######"}},
        {"a pen wider than half the shape fills it",
         [](TCanvas& c) {
             c.Pen()->SetWidth(3);
             // The shape is 4x3 pixels, so three pixels from opposite sides overlap and no red
             // remains.
             c.Rectangle(1, 1, 5, 4);
         },
         {".......",
          ".####..",
          ".####..",
          ".####..",
          ".......",
          "......."}},
        {"one pixel wide",
         [](TCanvas& c) { c.Rectangle(2, 1, 3, 5); },
         {".......",
          "..#....",
          "..#....",
          "..#....",
          "..#....",
          "......."}},
        {"zero width draws nothing",
         [](TCanvas& c) { c.Rectangle(2, 1, 2, 5); },
         {".......",
          ".......",
          ".......",
          ".......",
          ".......",
          "......."}},
        {"system colours resolve for pen and brush",
         [](TCanvas& c) {
             // Pixels hold resolved colours: the shadow reads back as clGray and the face as
             // clSilver, which is why the picture shows 'g' and 's'.
             c.Pen()->SetColor(clBtnShadow);
             c.Brush()->SetColor(clBtnFace);
             c.Rectangle(0, 0, 3, 3);
         },
         {"ggg....",
          "gsg....",
          "ggg....",
          ".......",
          ".......",
          "......."}},
        {"a shape partly outside the bitmap is cut",
         [](TCanvas& c) { c.Rectangle(-2, 3, 3, 9); },
         {".......",
          ".......",
          ".......",
          "###....",
          "rr#....",
          "rr#...."}},
    });
}

TEST(FillRect, UsesTheBrushOnlyWithTheSameCoverage) {
    // The runner's black pen must not appear in these pictures, since filling and framing work
    // with the brush alone.
    RunCases({
        {"brush colour, no outline",
         [](TCanvas& c) { c.FillRect(Rect(1, 2, 4, 4)); },
         {".......",
          ".......",
          ".rrr...",
          ".rrr...",
          ".......",
          "......."}},
        {"a clear brush fills nothing",
         [](TCanvas& c) {
             c.Brush()->SetStyle(bsClear);
             c.FillRect(Rect(0, 0, 7, 6));
         },
         {".......",
          ".......",
          ".......",
          ".......",
          ".......",
          "......."}},
        {"an inverted rectangle fills nothing",
         [](TCanvas& c) { c.FillRect(Rect(4, 4, 1, 1)); },
         {".......",
          ".......",
          ".......",
          ".......",
          ".......",
          "......."}},
        {"FrameRect draws a one-pixel frame in the brush colour",
         [](TCanvas& c) {
             // A wide pen is set to show that it has no influence on the frame's thickness.
             c.Pen()->SetWidth(3);
             c.FrameRect(Rect(1, 1, 6, 5));
         },
         {".......",
          ".rrrrr.",
          ".r...r.",
          ".r...r.",
          ".rrrrr.",
          "......."}},
    });
}

TEST(DrawFocusRect, DottedAndUndoneByASecondCall) {
    TBitmap bitmap(6, 5);
    TCanvas& canvas = *bitmap.Canvas();
    // Border pixels whose x + y is even are inverted: (0,0) and (2,0) in the top row, (5,1) on the
    // right, (0,2) on the left. Inverting them once more restores the white.
    canvas.DrawFocusRect(Rect(0, 0, 6, 5));
    EXPECT_EQ(Art(bitmap), (Art_t{"#.#.#.",
                                  ".....#",
                                  "#.....",
                                  ".....#",
                                  "#.#.#."}));
    canvas.DrawFocusRect(Rect(0, 0, 6, 5));
    // Round brackets build five copies of the row; braces would be read as a list of elements.
    EXPECT_EQ(Art(bitmap), (Art_t(5, "......")));
}

}  // namespace
