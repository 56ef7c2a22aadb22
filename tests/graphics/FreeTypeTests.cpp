/*
 * Runs the FreeType font engine on installed fonts and checks what it measures and draws. The
 * engine turns a TFont into a font file, reads the text as UTF-8 or else as Windows-1252 bytes,
 * and caches glyphs for Measure and Render to share. Exact pixels depend on the installed fonts,
 * so most checks use ranges, ink bounds, or comparisons between two drawings. Liberation Sans and
 * DejaVu Sans must be installed for the expected family names to hold.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

#include "PixelArt.h"

using namespace platform;

namespace {

// GoogleTest builds a new fixture for each test, so m_engine starts with an empty glyph cache and
// the counts checked below do not depend on test order.
class FreeType : public testing::Test {
protected:
    // Builds a font from a height in TFont's convention: negative for the em size, positive for
    // the whole cell.
    static TFont FontOf(const std::string& name, int height, TFontStyles style = {}) {
        TFont font;
        font.SetName(name);
        font.SetHeight(height);
        font.SetStyle(style);
        font.SetColor(clBlack);
        return font;
    }

    // The bounding box of every pixel that is not white.
    static TRect InkBounds(const TBitmap& bitmap) {
        // Starts inside out so that the first inked pixel sets all four sides. Right and Bottom
        // are exclusive, hence the + 1. An all-white bitmap returns this start value, with Left
        // beyond Right, so tests also count dark pixels to be sure that something was drawn.
        TRect ink{bitmap.Width(), bitmap.Height(), 0, 0};
        for (int y = 0; y < bitmap.Height(); ++y) {
            for (int x = 0; x < bitmap.Width(); ++x) {
                if (bitmap.Pixel(x, y) == clWhite) continue;
                ink.Left = std::min(ink.Left, x);
                ink.Top = std::min(ink.Top, y);
                ink.Right = std::max(ink.Right, x + 1);
                ink.Bottom = std::max(ink.Bottom, y + 1);
            }
        }
        return ink;
    }

    // Counts pixels whose green is below half. That separates black ink from white or silver
    // (0xC0) paper and leaves out the faintest antialiased edges.
    static int DarkPixels(const TBitmap& bitmap) {
        int count = 0;
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x)
                if (GetGValue(bitmap.Pixel(x, y)) < 128) ++count;
        return count;
    }

    static bool SamePixels(const TBitmap& a, const TBitmap& b) {
        // Comparing sizes first keeps every read below within both bitmaps.
        if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
        return true;
    }

    TFreeTypeFontEngine m_engine;
};

TEST_F(FreeType, HelloMeasuresLikeADialogFont) {
    // A range rather than exact numbers, since hinting and the font's release can move the result
    // by a few pixels.
    const TTextMetrics metrics = m_engine.Measure(FontOf("Liberation Sans", -13), "Hello");
    EXPECT_GE(metrics.Width, 25);
    EXPECT_LE(metrics.Width, 45);
    EXPECT_GE(metrics.Height, 13);
    EXPECT_LE(metrics.Height, 18);
    EXPECT_GT(metrics.Ascent, metrics.Height / 2);
    EXPECT_LT(metrics.Ascent, metrics.Height);
    // Empty text still has the full line height, so a blank line takes as much room as any other.
    EXPECT_EQ(m_engine.Measure(FontOf("Liberation Sans", -13), "").Height, metrics.Height);
    EXPECT_EQ(m_engine.Measure(FontOf("Liberation Sans", -13), "").Width, 0);
}

// Heights far beyond the largest size a face is opened at measure as that size,
// however large: the conversion to pixels of the em is taken wide.
TEST_F(FreeType, HugeHeightsMeasureAsTheLargestSize) {
    const TTextMetrics largest = m_engine.Measure(FontOf("Liberation Sans", -1000), "H");
    // Both signs are tried because they are converted differently, and INT_MIN because its
    // negation does not fit an int.
    const int heights[] = {2000000, INT_MAX, -2000000, INT_MIN};
    for (int height : heights) {
        SCOPED_TRACE(height);
        const TTextMetrics metrics = m_engine.Measure(FontOf("Liberation Sans", height), "H");
        EXPECT_EQ(metrics.Height, largest.Height);
        EXPECT_EQ(metrics.Width, largest.Width);
    }
}

TEST_F(FreeType, HelloRendersDarkPixelsInsideItsBoxOnly) {
    const TFont font = FontOf("Liberation Sans", -13);
    const TTextMetrics metrics = m_engine.Measure(font, "Hello");
    TBitmap bitmap(80, 40);
    // The box lies well inside the bitmap and the clip is the whole bitmap, so ink that strays
    // from the box is neither cut off nor missed.
    const TRect box = Bounds(10, 12, metrics.Width, metrics.Height);
    m_engine.Render(bitmap, box.Left, box.Top, bitmap.BoundsRect(), font, clBlack, "Hello");
    EXPECT_GT(DarkPixels(bitmap), 20);
    const TRect ink = InkBounds(bitmap);
    EXPECT_GE(ink.Left, box.Left);
    EXPECT_GE(ink.Top, box.Top);
    EXPECT_LE(ink.Right, box.Right);
    EXPECT_LE(ink.Bottom, box.Bottom);
    // "H" starts at the left of the box and reaches from cap height to the
    // baseline: a stem of fully dark pixels.
    EXPECT_LE(ink.Left, box.Left + 2);
    EXPECT_GE(ink.Height(), metrics.Height / 2);
}

TEST_F(FreeType, EdgesBlendBetweenBackgroundAndInk) {
    // Slanted strokes cross pixel columns, which gives plenty of partly covered pixels.
    const TFont font = FontOf("Liberation Sans", -13, {fsItalic});
    TBitmap bitmap(60, 20);
    bitmap.Canvas()->Brush()->SetColor(clSilver);
    bitmap.Canvas()->FillRect(bitmap.BoundsRect());
    m_engine.Render(bitmap, 2, 2, bitmap.BoundsRect(), font, clNavy, "Sorted");
    int partial = 0;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            const TColor pixel = bitmap.Pixel(x, y);
            // Navy on silver: red and green fall together towards 0 while
            // blue moves between 0xC0 and 0x80.
            EXPECT_EQ(GetRValue(pixel), GetGValue(pixel)) << x << "," << y;
            EXPECT_LE(GetRValue(pixel), 0xC0) << x << "," << y;
            EXPECT_GE(GetBValue(pixel), 0x80) << x << "," << y;
            EXPECT_LE(GetBValue(pixel), 0xC0) << x << "," << y;
            // A pixel half covered would be about red 0x60, green 0x60, blue 0xA0. At least one
            // such mixture must appear, or the text was drawn without antialiasing.
            if (pixel != clSilver && pixel != clNavy) ++partial;
        }
    }
    EXPECT_GT(partial, 0);
}

TEST_F(FreeType, BytesAreReadAsWindows1252) {
    const TFont font = FontOf("Liberation Sans", -20);
    // The euro sign (byte 0x80) has the width of a digit in this face, and the
    // e with acute accent (byte 0xE9) the width of a plain e.
    EXPECT_EQ(m_engine.Measure(font, "\x80").Width, m_engine.Measure(font, "0").Width);
    EXPECT_EQ(m_engine.Measure(font, "\xE9").Width, m_engine.Measure(font, "e").Width);
}

TEST_F(FreeType, Utf8TextIsOneGlyphPerCharacter) {
    const TFont font = FontOf("Liberation Sans", -20);
    const struct {
        const char* name;
        const char* utf8;
        // The same text in Windows-1252 bytes, or null where that code page lacks the character,
        // as with Cyrillic.
        const char* sameWidth;
        // Distinct glyphs, not characters: "Müller" has six letters but two are l, so five.
        std::size_t glyphs;
    } cases[] = {
        {"two-byte e acute", "\xC3\xA9", "\xE9", 1},
        {"three-byte euro", "\xE2\x82\xAC", "\x80", 1},
        {"cyrillic de", "\xD0\x94", nullptr, 1},
        {"word with umlaut", "M\xC3\xBCller", "M\xFCller", 5},
        {"invalid pair reads as two bytes", "\xC0\xAF", "\xC0\xAF", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine per case, so the count starts from zero. It is read before the second
        // spelling is measured, which might add entries of its own.
        TFreeTypeFontEngine engine;
        const int width = engine.Measure(font, c.utf8).Width;
        EXPECT_GT(width, 0);
        EXPECT_EQ(engine.CachedGlyphCount(), c.glyphs);
        if (c.sameWidth) {
            EXPECT_EQ(width, engine.Measure(font, c.sameWidth).Width);
        }
        TBitmap bitmap(80, 30);
        engine.Render(bitmap, 2, 2, bitmap.BoundsRect(), font, clBlack, c.utf8);
        EXPECT_GT(DarkPixels(bitmap), 5);
        // The text starts at x = 2; one more pixel is allowed for ink that overhangs the measured
        // width.
        EXPECT_LE(InkBounds(bitmap).Right, 2 + width + 1);
    }
}

// Characters the chosen face lacks are drawn by the face fontconfig puts
// first for them; the test machine has a CJK font (scripts/install-deps), so
// under CI its absence is a failure, elsewhere a skip.
TEST_F(FreeType, MissingCharactersAreDrawnFromAFaceThatHasThem) {
    const TFont font = FontOf("Liberation Sans", -16);
    const char32_t mountain = 0x5C71;  // U+5C71, as UTF-8 E5 B1 B1
    const std::string standIn = m_engine.FamilyDrawing(font, mountain);
    if (standIn == "Liberation Sans") {
        if (std::getenv("CI")) FAIL() << "no installed font covers U+5C71; scripts/install-deps installs one";
        GTEST_SKIP() << "no installed font covers U+5C71";
    }
    const struct {
        const char* name;
        char32_t c;
        const char* utf8;
        bool fromOwnFace;
    } cases[] = {
        {"latin letter", U'A', "A", true},
        {"cyrillic, in the face itself", 0x0414, "\xD0\x94", true},
        {"cjk, from a stand-in", mountain, "\xE5\xB1\xB1", false},
        {"tab, a control character, never searched", U'\t', "\t", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string family = m_engine.FamilyDrawing(font, c.c);
        EXPECT_EQ(family == "Liberation Sans", c.fromOwnFace) << family;
        // The comparison below needs a second family to draw with.
        if (c.fromOwnFace) continue;
        // The glyph is the stand-in family's own at the same size, pixel for
        // pixel, and on the chosen face's baseline.
        const TFont standInFont = FontOf(family, -16);
        EXPECT_EQ(m_engine.Measure(font, c.utf8).Width, m_engine.Measure(standInFont, c.utf8).Width);
        EXPECT_EQ(m_engine.Measure(font, c.utf8).Height, m_engine.Measure(font, "A").Height);
        // Render takes the top of the line, and the baseline lies Ascent below it. With ascents of
        // 15 and 18, for example, the shift is -3: the reference starts at 2 instead of 5 and both
        // baselines fall on row 20.
        const int shift = m_engine.Measure(font, "").Ascent - m_engine.Measure(standInFont, "").Ascent;
        TBitmap drawn(40, 40);
        TBitmap reference(40, 40);
        m_engine.Render(drawn, 5, 5, drawn.BoundsRect(), font, clBlack, c.utf8);
        m_engine.Render(reference, 5, 5 + shift, reference.BoundsRect(), standInFont, clBlack, c.utf8);
        EXPECT_GT(DarkPixels(drawn), 20);
        EXPECT_TRUE(SamePixels(drawn, reference));
    }
}

TEST_F(FreeType, ACharacterNoFontHasDrawsTheFacesMissingGlyphBox) {
    const TFont font = FontOf("Liberation Sans", -16);
    // U+10FFFD is a private-use code point that no font assigns.
    const char* nobodys = "\xF4\x8F\xBF\xBD";
    EXPECT_EQ(m_engine.FamilyDrawing(font, 0x10FFFD), "Liberation Sans");
    TBitmap drawn(40, 40);
    m_engine.Render(drawn, 5, 5, drawn.BoundsRect(), font, clBlack, nobodys);
    TBitmap box(40, 40);
    m_engine.Render(box, 5, 5, box.BoundsRect(), font, clBlack, "\xF3\xB0\x80\x80");  // U+F0000, also unassigned
    EXPECT_GT(DarkPixels(drawn), 0);
    EXPECT_TRUE(SamePixels(drawn, box));
    // Both characters show the same box, yet each has its own cache entry.
    EXPECT_EQ(m_engine.CachedGlyphCount(), 2u);
}

TEST_F(FreeType, RenderingStopsAtTheClip) {
    const TFont font = FontOf("Liberation Sans", -13);
    TBitmap bitmap(80, 30);
    // The clip starts 5 pixels right of and 3 below the text's origin and ends before the text
    // does, so it cuts through letters.
    const TRect clip = Rect(15, 8, 30, 14);
    m_engine.Render(bitmap, 10, 5, clip, font, clBlack, "Hello world");
    const TRect ink = InkBounds(bitmap);
    EXPECT_GT(DarkPixels(bitmap), 0);
    EXPECT_GE(ink.Left, clip.Left);
    EXPECT_GE(ink.Top, clip.Top);
    EXPECT_LE(ink.Right, clip.Right);
    EXPECT_LE(ink.Bottom, clip.Bottom);
}

TEST_F(FreeType, FontNamesResolveExactlyOrFallBack) {
    const struct {
        const char* requested;
        const char* expectedFamily;
    } cases[] = {
        {"MS Sans Serif", "Liberation Sans"},
        {"No Such Font Family", "Liberation Sans"},
        {"", "Liberation Sans"},
        {"Liberation Sans", "Liberation Sans"},
        {"liberation sans", "Liberation Sans"},
        {"DejaVu Sans", "DejaVu Sans"},
    };
    for (const auto& c : cases) {
        const TFont font = FontOf(c.requested, -11);
        EXPECT_EQ(m_engine.ResolvedFamily(font), c.expectedFamily) << c.requested;
        // The fallback has to lead to a real file, not just to a family name.
        EXPECT_TRUE(std::filesystem::exists(m_engine.ResolvedFile(font))) << c.requested;
        EXPECT_GT(m_engine.Measure(font, "MS Sans Serif").Width, 0) << c.requested;
    }
}

TEST_F(FreeType, StylesUseTheirOwnFaces) {
    const int regular = m_engine.Measure(FontOf("Liberation Sans", -13), "Password").Width;
    const int bold = m_engine.Measure(FontOf("Liberation Sans", -13, {fsBold}), "Password").Width;
    EXPECT_GT(bold, regular);
    // Different files show that bold and italic come from faces of their own and are not derived
    // from the regular one.
    EXPECT_NE(m_engine.ResolvedFile(FontOf("Liberation Sans", -13, {fsBold})),
              m_engine.ResolvedFile(FontOf("Liberation Sans", -13)));
    EXPECT_NE(m_engine.ResolvedFile(FontOf("Liberation Sans", -13, {fsItalic})),
              m_engine.ResolvedFile(FontOf("Liberation Sans", -13)));
}

TEST_F(FreeType, UnderlineRunsBelowTheBaselineAcrossTheText) {
    const TFont plain = FontOf("Liberation Sans", -13);
    const TFont underlined = FontOf("Liberation Sans", -13, {fsUnderline});
    const TTextMetrics metrics = m_engine.Measure(plain, "ooo");
    TBitmap bitmap(40, 20);
    m_engine.Render(bitmap, 2, 0, bitmap.BoundsRect(), underlined, clBlack, "ooo");
    // The text is drawn at y = 0, so Ascent is also a row of the bitmap. One row is skipped
    // because round letters dip slightly below the baseline.
    const int belowBaseline = metrics.Ascent + 1;
    int inkedColumns = 0;
    // Counts the columns with black somewhere below the baseline. The total equals the text width
    // only if the underline has no gaps, even between letters. The width comes from the plain
    // font, so underlining must not change it either.
    for (int x = 2; x < 2 + metrics.Width; ++x) {
        for (int y = belowBaseline; y < metrics.Height; ++y) {
            if (bitmap.Pixel(x, y) == clBlack) {
                ++inkedColumns;
                break;
            }
        }
    }
    EXPECT_EQ(inkedColumns, metrics.Width);
    // Without the style nothing lies below the baseline of "o".
    TBitmap plainBitmap(40, 20);
    m_engine.Render(plainBitmap, 2, 0, plainBitmap.BoundsRect(), plain, clBlack, "ooo");
    // Bottom is exclusive, so ink may reach row belowBaseline at the furthest.
    EXPECT_LE(InkBounds(plainBitmap).Bottom, belowBaseline + 1);
}

TEST_F(FreeType, SizesFollowTheFontHeight) {
    int previous = 0;
    for (int height : {-8, -11, -13, -16, -24}) {
        const int width = m_engine.Measure(FontOf("Liberation Sans", height), "Report list").Width;
        EXPECT_GT(width, previous) << height;
        previous = width;
    }
    // A positive height is the cell height, a negative one the em size.
    for (int cell : {12, 15, 20}) {
        const int lineHeight = m_engine.Measure(FontOf("Liberation Sans", cell), "x").Height;
        // Scaling the face to a whole number of pixels can miss the requested cell by one.
        EXPECT_NEAR(lineHeight, cell, 1) << cell;
        // The same number taken as em size gives a taller line, because in this face ascent and
        // descent together exceed the em.
        EXPECT_LT(lineHeight, m_engine.Measure(FontOf("Liberation Sans", -cell), "x").Height) << cell;
    }
}

TEST_F(FreeType, RepeatedTextIsServedFromTheGlyphCache) {
    const TFont font = FontOf("Liberation Sans", -13);
    TBitmap bitmap(100, 20);
    // Six characters, but three distinct glyphs.
    m_engine.Render(bitmap, 0, 0, bitmap.BoundsRect(), font, clBlack, "abcabc");
    const std::size_t afterFirst = m_engine.CachedGlyphCount();
    EXPECT_EQ(afterFirst, 3u);
    m_engine.Render(bitmap, 0, 0, bitmap.BoundsRect(), font, clBlack, "cab");
    m_engine.Measure(font, "bca");
    EXPECT_EQ(m_engine.CachedGlyphCount(), afterFirst);
    // Another size or style is another cache entry.
    m_engine.Measure(FontOf("Liberation Sans", -13, {fsBold}), "a");
    m_engine.Measure(FontOf("Liberation Sans", -14), "a");
    // One entry for the bold "a" and one for the "a" at height -14, although the letter itself was
    // cached before.
    EXPECT_EQ(m_engine.CachedGlyphCount(), afterFirst + 2);
}

TEST_F(FreeType, IsTheDefaultEngineOfACanvas) {
    // Null brings back the default engine, whatever was set before.
    SetFontEngine(nullptr);
    EXPECT_EQ(FontEngine().Name(), "freetype");
    TBitmap bitmap(60, 20);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Font()->SetName("Liberation Sans");
    canvas.Font()->SetHeight(-13);
    canvas.Brush()->SetColor(clSilver);
    canvas.TextOut(2, 2, "Name");
    EXPECT_EQ(canvas.PenPos().X, 2 + canvas.TextWidth("Name"));
    // The corner of the text cell holds the brush colour, so TextOut paints the background as
    // well. Silver is too light for DarkPixels, which therefore counts letters alone.
    EXPECT_EQ(bitmap.Pixel(2, 2), clSilver);
    EXPECT_GT(DarkPixels(bitmap), 10);
}

}  // namespace
