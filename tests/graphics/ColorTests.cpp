/*
 * Checks how a TColor becomes a real colour and how it is stored. A TColor is either a literal
 * with red in the low byte or a system colour, an index under the high byte 0xFF that ColorToRGB
 * looks up in a palette. Bitmaps resolve the colour on writing and keep red and blue in the
 * opposite order in memory.
 */
#include <gtest/gtest.h>

#include "PixelArt.h"

using namespace platform;

namespace {

// The colour passed in and the 0xBBGGRR value that ColorToRGB must give for it.
struct ColorCase {
    const char* name;
    TColor color;
    TColor rgb;
};

const ColorCase kColorCases[] = {
    {"literal red keeps its value", clRed, 0x0000FF},
    {"literal blue is BBGGRR", clBlue, 0xFF0000},
    {"literal with a stray high byte is masked", 0x12345678, 0x345678},
    {"button face is light grey", clBtnFace, 0xC0C0C0},
    {"button shadow is grey", clBtnShadow, 0x808080},
    {"button highlight is white", clBtnHighlight, 0xFFFFFF},
    {"window is white", clWindow, 0xFFFFFF},
    {"window text is black", clWindowText, 0x000000},
    {"inactive caption is grey", clInactiveCaption, 0x808080},
    {"highlight is navy", clHighlight, 0x800000},
    {"highlight text is white", clHighlightText, 0xFFFFFF},
    {"gray text is grey", clGrayText, 0x808080},
    {"info background is pale yellow", clInfoBk, 0xE1FFFF},
    {"unknown system index resolves to black", SystemColor(200), clBlack},
    {"none resolves to white", clNone, clWhite},
    {"default resolves to black", clDefault, clBlack},
};

TEST(ColorResolution, ResolvesThroughThePalette) {
    for (const auto& c : kColorCases) EXPECT_EQ(ColorToRGB(c.color), c.rgb) << c.name;
}

TEST(ColorValues, SystemColoursCarryTheirIndexUnderTheHighByte) {
    EXPECT_EQ(static_cast<std::uint32_t>(clScrollBar), 0xFF000000u);
    EXPECT_EQ(static_cast<std::uint32_t>(clInactiveCaption), 0xFF000003u);
    // As a signed int 0xFF000000 is -16777216, so index 3 gives -16777213 and index 16 gives
    // -16777200.
    EXPECT_EQ(clInactiveCaption, -16777213);
    EXPECT_EQ(clBtnShadow, -16777200);
    EXPECT_EQ(static_cast<std::uint32_t>(clBtnFace), 0xFF00000Fu);
    EXPECT_EQ(static_cast<std::uint32_t>(clBtnText), 0xFF000012u);
}

TEST(ColorValues, PixelsReadBackAsTheColourWritten) {
    TBitmap bitmap(2, 1);
    bitmap.SetPixel(0, 0, RGB(0x12, 0x34, 0x56));
    bitmap.SetPixel(1, 0, clBtnShadow);
    // Red 0x12 sits in the low byte, so the value reads in the reverse order of the RGB arguments.
    EXPECT_EQ(bitmap.Pixel(0, 0), 0x563412);
    EXPECT_EQ(GetRValue(bitmap.Pixel(0, 0)), 0x12);
    EXPECT_EQ(GetGValue(bitmap.Pixel(0, 0)), 0x34);
    EXPECT_EQ(GetBValue(bitmap.Pixel(0, 0)), 0x56);
    // System colours are stored resolved; the pixel holds no palette index.
    EXPECT_EQ(bitmap.Pixel(1, 0), 0x808080);
    // Memory holds 0x00RRGGBB, the layout window systems take.
    EXPECT_EQ(bitmap.ScanLine(0)[0], 0x123456u);
}

}  // namespace
