/*
 * Draws with TCanvas on bitmaps a few pixels large and compares the result as rows of text, where
 * '.' is white, '#' black and 'r' red. Callers draw in logical coordinates; the canvas adds its
 * origin to find the device pixel and cuts the result to a clip rectangle. Most tests set origin
 * and clip first, draw something larger than the clip, then check both the painted and the
 * untouched pixels.
 */
#include <gtest/gtest.h>

#include "PixelArt.h"

using namespace platform;
using graphics_test::Art;
using graphics_test::FixedFont;

namespace {

using Art_t = std::vector<std::string>;

TEST(CanvasClip, PrimitivesStopAtTheClipRectangle) {
    FixedFont font(2, 2);
    const struct {
        const char* name;
        void (*draw)(TCanvas&);
    } cases[] = {
        {"Rectangle", [](TCanvas& c) { c.Rectangle(0, 0, 8, 6); }},
        {"FillRect", [](TCanvas& c) { c.FillRect(Rect(0, 0, 8, 6)); }},
        {"Ellipse", [](TCanvas& c) { c.Ellipse(-20, -20, 28, 26); }},
        {"thick LineTo", [](TCanvas& c) {
             // A pen of nine pixels is thicker than the bitmap's six rows, so an uncut stroke
             // would spill over the clip's top and bottom.
             c.Pen()->SetWidth(9);
             c.MoveTo(0, 3);
             c.LineTo(8, 3);
         }},
        {"diagonal LineTo", [](TCanvas& c) {
             c.Pen()->SetWidth(9);
             c.MoveTo(0, 0);
             c.LineTo(8, 6);
         }},
        {"TextOut", [](TCanvas& c) { c.TextOut(0, 0, "xxxxxxxxxx"); }},
        {"TextRect", [](TCanvas& c) { c.TextRect(Rect(0, 0, 8, 6), 0, 0, "xxxx"); }},
        {"SetPixels", [](TCanvas& c) {
             for (int y = 0; y < 6; ++y)
                 for (int x = 0; x < 8; ++x) c.SetPixels(x, y, clBlack);
         }},
        {"CopyRect", [](TCanvas& c) {
             TBitmap black(8, 6);
             black.Canvas()->Brush()->SetColor(clBlack);
             black.Canvas()->FillRect(Rect(0, 0, 8, 6));
             c.Draw(0, 0, black);
         }},
    };
    for (const auto& c : cases) {
        // A new bitmap per case keeps one case's pixels and pen width out of the next.
        TBitmap bitmap(8, 6);
        TCanvas& canvas = *bitmap.Canvas();
        canvas.Brush()->SetColor(clBlack);
        // Columns 2 to 4 and rows 1 to 3, with a margin on every side where a spill would show.
        canvas.SetDeviceClipRect(Rect(2, 1, 5, 4));
        c.draw(canvas);
        const Art_t art = Art(bitmap);
        // One painted pixel is enough; without this check a primitive that drew nothing would
        // pass.
        bool paintedInside = false;
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 8; ++x) {
                if (PtInRect(Rect(2, 1, 5, 4), Point(x, y)))
                    paintedInside = paintedInside || art[y][x] != '.';
                else
                    EXPECT_EQ(art[y][x], '.') << c.name << " painted outside the clip at " << x << "," << y;
            }
        }
        EXPECT_TRUE(paintedInside) << c.name;
    }
}

TEST(CanvasClip, ASubCanvasDrawsAtItsOriginAndReadsLogicalPixels) {
    // A control 4x3 pixels large at (3, 2) in its parent's back buffer.
    TBitmap buffer(9, 6);
    TCanvas control(&buffer);
    control.SetOrigin(Point(3, 2));
    // The clip is set in device coordinates: Bounds(3, 2, 4, 3) is Rect(3, 2, 7, 5), which less
    // the origin (3, 2) is the logical Rect(0, 0, 4, 3).
    control.SetDeviceClipRect(Bounds(3, 2, 4, 3));
    EXPECT_EQ(control.ClipRect(), Rect(0, 0, 4, 3));

    control.Brush()->SetColor(clRed);
    control.Rectangle(0, 0, 10, 10);
    EXPECT_EQ(Art(buffer), (Art_t{".........",
                                  ".........",
                                  "...####..",
                                  "...#rrr..",
                                  "...#rrr..",
                                  "........."}));
    EXPECT_EQ(control.Pixels(0, 0), clBlack);
    EXPECT_EQ(control.Pixels(1, 1), clRed);
    // Reads are not clipped: the parent's pixels around the control show.
    EXPECT_EQ(control.Pixels(-1, -1), clWhite);
    // Logical (-4, 0) is device (-1, 2), outside the buffer itself.
    EXPECT_EQ(control.Pixels(-4, 0), clNone);
}

TEST(CanvasClip, IntersectClipRectNarrowsInLogicalCoordinates) {
    TBitmap buffer(8, 4);
    TCanvas canvas(&buffer);
    canvas.SetOrigin(Point(2, 0));
    canvas.SetDeviceClipRect(Rect(2, 0, 8, 4));
    // The origin (2, 0) turns this into device Rect(3, 1, 5, 3), which lies inside the old clip.
    canvas.IntersectClipRect(Rect(1, 1, 3, 3));
    EXPECT_EQ(canvas.ClipRect(), Rect(1, 1, 3, 3));
    EXPECT_EQ(canvas.DeviceClipRect(), Rect(3, 1, 5, 3));
    canvas.Brush()->SetColor(clBlack);
    canvas.FillRect(Rect(-10, -10, 10, 10));
    EXPECT_EQ(Art(buffer), (Art_t{"........", "...##...", "...##...", "........"}));
    // Narrowing to a disjoint rectangle leaves nothing to draw on.
    canvas.IntersectClipRect(Rect(20, 20, 30, 30));
    EXPECT_TRUE(IsRectEmpty(canvas.ClipRect()));
    // Another colour would reveal paint that got through the empty clip.
    canvas.Brush()->SetColor(clRed);
    canvas.FillRect(Rect(-10, -10, 10, 10));
    EXPECT_EQ(Art(buffer)[1], "...##...");
}

TEST(CanvasClip, TheClipNeverLeavesTheBitmap) {
    TBitmap buffer(4, 3);
    TCanvas canvas(&buffer);
    canvas.SetDeviceClipRect(Rect(-5, -5, 50, 50));
    EXPECT_EQ(canvas.DeviceClipRect(), Rect(0, 0, 4, 3));

    // A canvas still clipped to a bitmap that has since shrunk draws safely.
    TCanvas stale(&buffer);
    // The second canvas must exist before the bitmap shrinks, so that its clip still has the old
    // 4x3 size.
    buffer.SetSize(2, 2);
    stale.Brush()->SetColor(clBlack);
    stale.FillRect(Rect(0, 0, 4, 3));
    stale.Pen()->SetWidth(5);
    stale.MoveTo(0, 0);
    stale.LineTo(4, 3);
    stale.Ellipse(0, 0, 4, 3);
    EXPECT_EQ(Art(buffer), (Art_t{"##", "##"}));
}

TEST(CanvasClip, ExtremeCoordinatesWithAnOriginStayHarmless) {
    FixedFont font(2, 2);
    TBitmap buffer(6, 4);
    TCanvas canvas(&buffer);
    canvas.SetOrigin(Point(3, 1));
    canvas.SetDeviceClipRect(Rect(3, 1, 6, 4));
    canvas.Brush()->SetColor(clBlack);
    constexpr int kMax = 2147483647;
    constexpr int kMin = -kMax - 1;
    // Adding the origin here passes the int limit: 2147483646 + 3 does not fit.
    canvas.Rectangle(kMax - 1, kMax - 1, kMax, kMax);
    canvas.TextOut(kMax - 1, 0, "x");
    canvas.SetPixels(kMax, kMax, clRed);
    EXPECT_EQ(canvas.Pixels(kMax, kMin), clNone);
    EXPECT_EQ(Art(buffer), (Art_t(4, "......")));
    // The width of this rectangle does not fit an int either; the clip leaves a 3x3 block.
    canvas.FillRect(Rect(kMin, kMin, kMax, kMax));
    EXPECT_EQ(Art(buffer), (Art_t{"......", "...###", "...###", "...###"}));
}

TEST(CanvasPixels, OutOfRangeReadsAreNoneAndWritesAreIgnored) {
    TBitmap bitmap(3, 2);
    TCanvas& canvas = *bitmap.Canvas();
    // One point just past each side, and one so far out that y * width + x would overflow an int.
    const TPoint outside[] = {Point(-1, 0), Point(0, -1), Point(3, 0), Point(0, 2), Point(1 << 30, 1 << 30)};
    for (const TPoint p : outside) {
        canvas.SetPixels(p.X, p.Y, clBlack);
        EXPECT_EQ(canvas.Pixels(p.X, p.Y), clNone) << p.X << "," << p.Y;
        EXPECT_EQ(bitmap.Pixel(p.X, p.Y), clNone) << p.X << "," << p.Y;
        bitmap.SetPixel(p.X, p.Y, clBlack);
    }
    EXPECT_EQ(Art(bitmap), (Art_t{"...", "..."}));
    canvas.SetPixels(2, 1, clBtnShadow);
    EXPECT_EQ(canvas.Pixels(2, 1), clGray);
}

TEST(CanvasWithoutBitmap, DrawsNothingAndReadsNone) {
    FixedFont font(3, 4);
    TCanvas canvas;
    canvas.Rectangle(0, 0, 5, 5);
    canvas.Ellipse(0, 0, 5, 5);
    canvas.LineTo(5, 5);
    canvas.FillRect(Rect(0, 0, 5, 5));
    canvas.TextOut(0, 0, "abc");
    canvas.SetPixels(0, 0, clBlack);
    EXPECT_EQ(canvas.Pixels(0, 0), clNone);
    // LineTo left the pen at (5, 5); TextOut then moved it to its own start plus the text width, 0
    // + 3 * 3 = 9.
    EXPECT_EQ(canvas.PenPos(), Point(9, 0));
    EXPECT_EQ(canvas.TextWidth("abc"), 9);
}

}  // namespace
