/*
 * Checks copying between bitmaps, whole, in part, stretched and onto itself, and what assigning
 * and resizing do to a bitmap's pixels. Sources are a few distinct colours, so the text picture of
 * the target shows where each source pixel went.
 */
#include <gtest/gtest.h>

#include "PixelArt.h"

using namespace platform;
using graphics_test::Art;

namespace {

using Art_t = std::vector<std::string>;

// A 2x2 source: black, red / blue, grey.
std::unique_ptr<TBitmap> Checker() {
    auto bitmap = std::make_unique<TBitmap>(2, 2);
    bitmap->SetPixel(0, 0, clBlack);
    bitmap->SetPixel(1, 0, clRed);
    bitmap->SetPixel(0, 1, clBlue);
    bitmap->SetPixel(1, 1, clGray);
    return bitmap;
}

// Drawing at (5, -1) leaves one visible pixel: source row 1 lands on row 0 and column 0 on column
// 5, the blue one. In the stretched case each source pixel becomes a 2x2 block.
TEST(CanvasCopy, DrawAndCopyRect) {
    const struct {
        const char* name;
        void (*copy)(TCanvas&, const TBitmap&);
        Art_t expected;
    } cases[] = {
        {"Draw places the whole bitmap", [](TCanvas& c, const TBitmap& s) { c.Draw(1, 1, s); },
         {"......", ".#r...", ".bg...", "......"}},
        {"Draw partly outside is cut", [](TCanvas& c, const TBitmap& s) { c.Draw(5, -1, s); },
         {".....b", "......", "......", "......"}},
        {"CopyRect stretches with the nearest pixel",
         [](TCanvas& c, const TBitmap& s) { c.CopyRect(Rect(0, 0, 4, 4), s, Rect(0, 0, 2, 2)); },
         {"##rr..", "##rr..", "bbgg..", "bbgg.."}},
        {"CopyRect of part of the source",
         [](TCanvas& c, const TBitmap& s) { c.CopyRect(Rect(2, 1, 4, 2), s, Rect(0, 1, 2, 2)); },
         {"......", "..bg..", "......", "......"}},
        {"a source rectangle beyond the bitmap copies only what exists",
         [](TCanvas& c, const TBitmap& s) { c.CopyRect(Rect(0, 0, 3, 1), s, Rect(1, 0, 4, 1)); },
         {"r.....", "......", "......", "......"}},
    };
    for (const auto& c : cases) {
        const auto source = Checker();
        TBitmap target(6, 4);
        c.copy(*target.Canvas(), *source);
        EXPECT_EQ(Art(target), c.expected) << c.name;
    }
}

TEST(CanvasCopy, CopyingABitmapOntoItselfReadsTheOriginalPixels) {
    TBitmap bitmap(4, 1);
    bitmap.SetPixel(0, 0, clBlack);
    bitmap.SetPixel(1, 0, clRed);
    // The areas overlap by two pixels. Copying left to right in place would read back the black
    // just written and give "####".
    bitmap.Canvas()->CopyRect(Rect(1, 0, 4, 1), bitmap, Rect(0, 0, 3, 1));
    EXPECT_EQ(Art(bitmap), (Art_t{"##r."}));
}

TEST(BitmapAssign, CopiesSizeAndPixels) {
    const auto source = Checker();
    // Starts larger than the source, so a size left unchanged would show.
    TBitmap copy(7, 7);
    copy.Assign(source.get());
    EXPECT_EQ(Art(copy), Art(*source));
    TFont font;
    // A font cannot be converted to a bitmap, so Assign throws.
    EXPECT_THROW(copy.Assign(&font), EConvertError);
}

TEST(BitmapSize, ResizingWhitensAndNegativeSizesAreEmpty) {
    TBitmap bitmap(2, 2);
    bitmap.Canvas()->Brush()->SetColor(clBlack);
    bitmap.Canvas()->FillRect(Rect(0, 0, 2, 2));
    bitmap.SetSize(3, 1);
    EXPECT_EQ(Art(bitmap), (Art_t{"..."}));
    // The bitmap's own canvas follows the new size.
    bitmap.Canvas()->FillRect(Rect(0, 0, 9, 9));
    EXPECT_EQ(Art(bitmap), (Art_t{"###"}));
    bitmap.SetSize(-4, 5);
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.Width(), 0);
    // With no pixels left there is nothing to compare; the call just has to return.
    bitmap.Canvas()->FillRect(Rect(0, 0, 9, 9));
}

}  // namespace
