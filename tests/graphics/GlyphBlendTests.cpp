// Glyph coverage blended in linear light, and a picture of sample text light
// on dark and dark on light saved in the build directory for people to judge.
#include <gtest/gtest.h>

#include <string>

#include "PixelArt.h"
#include "platform/FontEngine.h"

using namespace platform;

namespace {

constexpr TPixel Grey(unsigned v) { return (v << 16) | (v << 8) | v; }

TEST(GlyphBlend, MixesInLinearLight) {
    struct Case {
        const char* name;
        TPixel background, ink;
        unsigned coverage;
        TPixel expected;
    };
    // Mixing the stored values would give 128 for every half-covered pixel;
    // in linear light half the ink's light is brighter than that on black,
    // and half the white background's light is too.
    const Case cases[] = {
        {"white on black, half covered", Grey(0), Grey(255), 128, Grey(188)},
        {"black on white, half covered", Grey(255), Grey(0), 128, Grey(187)},
        {"white on black, a quarter", Grey(0), Grey(255), 64, Grey(137)},
        {"white on black, three quarters", Grey(0), Grey(255), 192, Grey(225)},
        {"white on black, barely touched", Grey(0), Grey(255), 1, Grey(13)},
        {"light grey on dark grey, half", Grey(0x40), Grey(0xC0), 128, Grey(147)},
        {"no coverage leaves the background", Grey(0x12), Grey(0xEE), 0, Grey(0x12)},
        {"full coverage is the ink", Grey(0x12), Grey(0xEE), 255, Grey(0xEE)},
        {"channels mix on their own", 0x0000FF, 0x00FF00, 128, 0x00BCBB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BlendGlyphCoverage(c.background, c.ink, c.coverage), c.expected);
    }
}

TEST(GlyphBlend, EdgesStayBetweenBackgroundAndInkAndGrowWithCoverage) {
    struct Case {
        const char* name;
        unsigned background, ink;
    };
    const Case cases[] = {
        {"light on dark", 0x00, 0xFF},
        {"dark on light", 0xFF, 0x00},
        {"selected-row text", 0x80, 0xFF},
        {"grey on the same grey", 0x77, 0x77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned previous = c.background;
        for (unsigned coverage = 0; coverage <= 255; ++coverage) {
            const unsigned v = BlendGlyphCoverage(Grey(c.background), Grey(c.ink), coverage) & 0xFF;
            EXPECT_GE(v, std::min(c.background, c.ink)) << coverage;
            EXPECT_LE(v, std::max(c.background, c.ink)) << coverage;
            if (c.ink >= c.background) EXPECT_GE(v, previous) << coverage;
            else EXPECT_LE(v, previous) << coverage;
            previous = v;
        }
    }
}

TEST(GlyphBlend, EveryGreyBlendedWithItselfStaysPut) {
    for (unsigned v = 0; v <= 255; ++v) {
        EXPECT_EQ(BlendGlyphCoverage(Grey(v), Grey(v), 100), Grey(v)) << v;
    }
}

// Light text on black carries more light than the coverage alone: every edge
// pixel is at least as bright as its coverage, and the text as a whole is
// brighter than the same text mixed by stored values would be.
TEST(GlyphBlend, LightTextOnDarkKeepsItsWeight) {
    TFreeTypeFontEngine engine;
    TFont font;
    font.SetName("MS Sans Serif");
    const int heights[] = {-11, -12, -13};
    for (int height : heights) {
        SCOPED_TRACE(height);
        font.SetHeight(height);
        TBitmap onBlack(120, 20);
        onBlack.Canvas()->Brush()->SetColor(clBlack);
        onBlack.Canvas()->FillRect(onBlack.BoundsRect());
        engine.Render(onBlack, 2, 2, onBlack.BoundsRect(), font, clWhite, "Selected row 42");
        TBitmap onWhite(120, 20);
        engine.Render(onWhite, 2, 2, onWhite.BoundsRect(), font, clBlack, "Selected row 42");
        long long light = 0;
        long long coverage = 0;
        int partial = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 120; ++x) {
                const int lit = GetGValue(onBlack.Pixel(x, y));
                // The same glyphs dark on white give the coverage back
                // through the inverse of the same blend.
                const int dark = 255 - GetGValue(onWhite.Pixel(x, y));
                light += lit;
                coverage += dark;
                if (lit > 0 && lit < 255) ++partial;
                EXPECT_GE(lit, dark) << x << "," << y;
            }
        }
        EXPECT_GT(partial, 10) << "the text is antialiased";
        EXPECT_GT(light, coverage) << "edges of light text are lit as brightly as their coverage says";
    }
}

// Sample text at 11 to 13 pixels, light on dark and dark on light, for people
// to look at: graphics-text-blend-freetype.png in the build directory.
TEST(GlyphBlend, SavesAPictureOfLightAndDarkText) {
    SetFontEngine(std::make_unique<TFreeTypeFontEngine>());
    struct Sample {
        TColor background, ink;
    };
    const Sample samples[] = {
        {clBlack, clWhite},   {clHighlight, clHighlightText}, {clNavy, clWhite},
        {0x94BAED, clNavy},   {clWhite, clBlack},             {0xF0E0D0, 0x2000},
    };
    const int heights[] = {-11, -12, -13};
    const int rowHeight = 20;
    TBitmap picture(3 * 200, static_cast<int>(std::size(samples)) * rowHeight);
    TCanvas* canvas = picture.Canvas();
    canvas->Font()->SetName("MS Sans Serif");
    int y = 0;
    for (const Sample& s : samples) {
        for (int column = 0; column < 3; ++column) {
            canvas->Font()->SetHeight(heights[column]);
            canvas->Font()->SetColor(s.ink);
            canvas->Brush()->SetColor(s.background);
            const TRect cell = Rect(column * 200, y, column * 200 + 200, y + rowHeight);
            canvas->TextRect(cell, cell.Left + 4, cell.Top + 3, "Claire Smith  Woody Mayer 0123");
        }
        y += rowHeight;
    }
    const std::string path = std::string(GRAPHICS_TEST_OUTPUT_DIR) + "/graphics-text-blend-freetype.png";
    picture.SaveToPNG(path);
    TBitmap back;
    back.LoadFromPNG(path);
    EXPECT_EQ(back.Width(), picture.Width());
    EXPECT_EQ(back.Pixel(1, 1), clBlack);
    SetFontEngine(nullptr);
}

}  // namespace
