/*
 * Checks measuring and drawing of text with a font engine that makes a solid box of each visible
 * character, so that exact pictures do not depend on real fonts. The fixture installs the engine
 * and offers a white 10x5 bitmap with a yellow brush and black ink. Text calls go through the
 * canvas, which applies its origin and clip, fills with the brush and moves the pen. The later
 * tests cover UTF-8, where boxes count characters and not bytes.
 */
#include <gtest/gtest.h>

#include "PixelArt.h"

using namespace platform;
using graphics_test::Art;
using graphics_test::FixedFont;

namespace {

using Art_t = std::vector<std::string>;

// The expected extents, pictures and pen positions below are written out for boxes of 2x3 pixels,
// so changing either constant means redoing them.
constexpr int kCharWidth = 2;
constexpr int kLineHeight = 3;

class CanvasText : public testing::Test {
protected:
    CanvasText() : m_bitmap(10, 5) {
        canvas().Brush()->SetColor(clYellow);
        canvas().Font()->SetColor(clBlack);
    }
    TCanvas& canvas() { return *m_bitmap.Canvas(); }
    Art_t art() const { return Art(m_bitmap); }

    // Declared before the bitmap, so the engine is in place when the bitmap is built and is
    // removed after the bitmap is gone.
    FixedFont m_font{kCharWidth, kLineHeight};
    TBitmap m_bitmap;
};

TEST_F(CanvasText, MeasuresWithTheInstalledEngine) {
    // Empty text is 0 wide but keeps the line height. In the last case both \xE9 bytes lack their
    // continuation bytes and count as one character each, so three characters give 6.
    const struct {
        const char* text;
        TSize extent;
    } cases[] = {{"", {0, 3}}, {"a", {2, 3}}, {"a b", {6, 3}}, {"\xE9t\xE9", {6, 3}}};
    for (const auto& c : cases) {
        EXPECT_EQ(canvas().TextExtent(c.text), c.extent) << c.text;
        EXPECT_EQ(canvas().TextWidth(c.text), c.extent.cx) << c.text;
        EXPECT_EQ(canvas().TextHeight(c.text), c.extent.cy) << c.text;
    }
}

TEST_F(CanvasText, TextOutDrawsTheCellOnTheBrushAndMovesThePen) {
    // Three characters of 2 pixels starting at x = 1 leave the pen at x = 7, on the same y. The
    // space shows the brush.
    canvas().TextOut(1, 1, "a b");
    EXPECT_EQ(art(), (Art_t{"..........",
                            ".##yy##...",
                            ".##yy##...",
                            ".##yy##...",
                            ".........."}));
    EXPECT_EQ(canvas().PenPos(), Point(7, 1));
}

TEST_F(CanvasText, TextOutWithAClearBrushDrawsGlyphsOnly) {
    canvas().Brush()->SetStyle(bsClear);
    canvas().Font()->SetColor(clHighlight);
    // The boxes start at -1, 1, 3 and 5, so half of the first is cut off and the blank third one
    // leaves the white showing. The pen still advances the full 8 pixels, to 7.
    canvas().TextOut(-1, 2, "ab c");
    EXPECT_EQ(art(), (Art_t{"..........",
                            "..........",
                            "nnn..nn...",
                            "nnn..nn...",
                            "nnn..nn..."}));
    EXPECT_EQ(canvas().PenPos(), Point(7, 2));
}

TEST_F(CanvasText, TextRectFillsTheClipAndCutsTheGlyphsAtIt) {
    // As cells draw their text: one pixel above the clip's top.
    canvas().TextRect(Rect(2, 1, 7, 4), 0, 0, "abcd");
    EXPECT_EQ(art(), (Art_t{"..........",
                            "..#####...",
                            "..#####...",
                            "..yyyyy...",
                            ".........."}));
}

TEST_F(CanvasText, TextRectWithTheTextOutsideOnlyFills) {
    canvas().TextRect(Rect(1, 1, 4, 3), 6, 1, "ab");
    EXPECT_EQ(art(), (Art_t{"..........",
                            ".yyy......",
                            ".yyy......",
                            "..........",
                            ".........."}));
}

TEST_F(CanvasText, TextRectIsAlsoCutAtTheCanvasClip) {
    // Leaves columns 0 to 2, which cut both the fill and the glyphs although the rectangle passed
    // next is 10 wide.
    canvas().SetDeviceClipRect(Rect(0, 0, 3, 5));
    canvas().TextRect(Rect(0, 0, 10, 2), 0, 0, "abcde");
    EXPECT_EQ(art(), (Art_t{"###.......",
                            "###.......",
                            "..........",
                            "..........",
                            ".........."}));
}

TEST_F(CanvasText, TextFollowsTheCanvasOrigin) {
    // A second canvas on the same bitmap has a brush and font of its own, hence the colours set
    // again below.
    TCanvas control(&m_bitmap);
    control.SetOrigin(Point(4, 1));
    // The clip is in bitmap pixels and does not move with the origin: columns 4 to 9, rows 1 to 4.
    control.SetDeviceClipRect(Bounds(4, 1, 6, 4));
    control.Brush()->SetColor(clRed);
    control.Font()->SetColor(clBlack);
    control.TextOut(0, 0, "a ");
    EXPECT_EQ(art(), (Art_t{"..........",
                            "....##rr..",
                            "....##rr..",
                            "....##rr..",
                            ".........."}));
}

TEST(FixedFontEngine, AllFontsMeasureTheSameAndSpacesStayBlank) {
    // Called directly and never installed, so the font engine used by canvases is untouched.
    TFixedFontEngine engine(3, 5);
    TFont plain;
    TFont large;
    large.SetHeight(-40);
    large.SetStyle({fsBold, fsItalic, fsUnderline});
    EXPECT_EQ(engine.Measure(plain, "abcd").Width, 12);
    EXPECT_EQ(engine.Measure(large, "abcd").Width, 12);
    EXPECT_EQ(engine.Measure(large, "").Height, 5);
    EXPECT_EQ(engine.Measure(large, "x").Ascent, 4);

    TBitmap bitmap(9, 5);
    // Render paints ink alone and no background. The tab takes one blank cell of 3 pixels, which
    // stays white between the two boxes.
    engine.Render(bitmap, 0, 0, bitmap.BoundsRect(), large, clBlack, "a\tb");
    EXPECT_EQ(Art(bitmap), (Art_t(5, "###...###")));
}

}  // namespace

namespace {

// Text is UTF-8: every character is one box, whatever its byte length; a byte
// that starts no valid sequence is one character of its own.
TEST_F(CanvasText, MeasuresAndDrawsWholeUtf8Characters) {
    // Widths are characters times 2: "a", a two-byte letter, a space and "b" make 8. The truncated
    // sequence falls apart into two single bytes plus the space, so 6. A no-break space is drawn
    // as a box, unlike a plain one. Its literal is split because the hex escape would otherwise
    // take in the "b".
    const struct {
        const char* name;
        const char* text;
        int width;
        const char* row;  // the middle row of the 10-pixel bitmap after TextOut(0, 1, text)
    } cases[] = {
        {"two-byte", "a\xC3\xBC b", 8, "####yy##.."},
        {"three-byte", "\xE2\x82\xAC \xE2\x82\xAC", 6, "##yy##...."},
        {"four-byte", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 4, "####......"},
        {"cjk", "\xE6\x9D\xB1 \xE4\xBA\xAC", 6, "##yy##...."},
        {"single-byte fallback", "caf\xE9", 8, "########.."},
        {"invalid sequence", "\xC0\xAF", 4, "####......"},
        {"truncated sequence", "\xE2\x82 ", 6, "####yy...."},
        {"no-break space in two bytes", "a\xC2\xA0" "b", 6, "######...."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Uses its own bitmap to start each case white; the fixture's part here is the installed
        // engine.
        TBitmap bitmap(10, 5);
        bitmap.Canvas()->Brush()->SetColor(clYellow);
        bitmap.Canvas()->Font()->SetColor(clBlack);
        EXPECT_EQ(bitmap.Canvas()->TextWidth(c.text), c.width);
        bitmap.Canvas()->TextOut(0, 1, c.text);
        EXPECT_EQ(Art(bitmap)[2], c.row);
        EXPECT_EQ(bitmap.Canvas()->PenPos(), Point(c.width, 1));
    }
}

TEST_F(CanvasText, TextRectCutsUtf8TextByCharacterBoxes) {
    // "ü€😀é" from x = -3: the second box starts at -1, so one column of it shows.
    canvas().TextRect(Rect(0, 1, 10, 4), -3, 1, "\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80\xC3\xA9");
    EXPECT_EQ(art(), (Art_t{"..........",
                            "#####yyyyy",
                            "#####yyyyy",
                            "#####yyyyy",
                            ".........."}));
}

}  // namespace
