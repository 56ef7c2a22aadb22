/*
 * Checks the value rules of fonts, pens and brushes: how a point size becomes a pixel height, what
 * a new font holds, when OnChange fires and what Assign copies. The change tests attach an
 * EventSpy, call setters and compare a running count, so a later expectation includes the earlier
 * notifications. The objects stand alone here, with no canvas or bitmap behind them.
 */
#include <gtest/gtest.h>

#include "PixelArt.h"
#include "support/EventSpy.h"

using namespace platform;
using platform::testing::EventSpy;

namespace {

TEST(FontSize, PointsAndPixelsConvertThroughPixelsPerInch) {
    // The height is minus the size times pixels per inch over 72, rounded: 8 points at 96 give
    // 10.67, so -11. Back again, 11 * 72 / 96 = 8.25 gives 8.
    const struct {
        int ppi;
        int size;
        int height;
    } cases[] = {{96, 8, -11}, {96, 10, -13}, {96, 12, -16}, {120, 8, -13}, {72, 9, -9}};
    for (const auto& c : cases) {
        TFont font;
        font.SetPixelsPerInch(c.ppi);
        // The resolution has to be set first, since changing it later keeps the height and alters
        // the size instead.
        font.SetSize(c.size);
        EXPECT_EQ(font.Height(), c.height) << c.size << "pt at " << c.ppi;
        EXPECT_EQ(font.Size(), c.size) << c.size << "pt at " << c.ppi;
    }
}

TEST(FontSize, ChangingPixelsPerInchKeepsTheHeight) {
    TFont font;
    font.SetHeight(-16);
    font.SetPixelsPerInch(192);
    EXPECT_EQ(font.Height(), -16);
    // 16 * 72 / 192 = 6 points.
    EXPECT_EQ(font.Size(), 6);
    font.SetPixelsPerInch(0);
    EXPECT_EQ(font.PixelsPerInch(), 1);
}

TEST(FontDefaults, ClassicDialogFont) {
    TFont font;
    EXPECT_EQ(font.Name(), "MS Sans Serif");
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Size(), 8);
    EXPECT_EQ(font.Color(), clWindowText);
    EXPECT_TRUE(font.Style().Empty());
    EXPECT_EQ(font.Charset(), DEFAULT_CHARSET);
}

TEST(GraphicsObjectChange, SettersNotifyOnlyWhenTheValueChanges) {
    TFont font;
    EventSpy fontSpy;
    fontSpy.AttachOnly(font, {"OnChange"});
    // These three are a new font's defaults, so setting them again must stay silent.
    font.SetName("MS Sans Serif");
    font.SetHeight(-11);
    font.SetColor(clWindowText);
    EXPECT_EQ(fontSpy.Count("OnChange"), 0);
    font.SetName("Arial");
    font.SetHeight(-13);
    font.SetStyle({fsBold});
    font.SetColor(clRed);
    font.SetCharset(ANSI_CHARSET);
    EXPECT_EQ(fontSpy.Count("OnChange"), 5);

    TPen pen;
    EventSpy penSpy;
    penSpy.AttachOnly(pen, {"OnChange"});
    pen.SetWidth(1);
    pen.SetWidth(0);  // stored as 1, so nothing changed
    pen.SetColor(clBlack);
    EXPECT_EQ(penSpy.Count("OnChange"), 0);
    pen.SetWidth(3);
    pen.SetColor(clRed);
    EXPECT_EQ(penSpy.Count("OnChange"), 2);
    pen.SetWidth(-4);
    EXPECT_EQ(pen.Width(), 1);

    TBrush brush;
    EventSpy brushSpy;
    brushSpy.AttachOnly(brush, {"OnChange"});
    // A new brush is already solid, so the count of 2 comes from the next two calls.
    brush.SetStyle(bsSolid);
    brush.SetStyle(bsClear);
    brush.SetColor(clYellow);
    EXPECT_EQ(brushSpy.Count("OnChange"), 2);
}

TEST(GraphicsObjectAssign, CopiesEverythingAndNotifiesOnce) {
    TFont source;
    source.SetName("DejaVu Sans");
    source.SetHeight(-20);
    source.SetStyle({fsItalic, fsUnderline});
    source.SetColor(clBlue);
    source.SetPixelsPerInch(120);
    TFont target;
    EventSpy spy;
    spy.AttachOnly(target, {"OnChange"});
    target.Assign(&source);
    // Five properties differ, yet the target reports them as one change.
    EXPECT_EQ(spy.Count("OnChange"), 1);
    EXPECT_TRUE(SameFont(target, source));
    EXPECT_EQ(target.PixelsPerInch(), 120);
    // The handler belongs to the target, not the source.
    EXPECT_FALSE(static_cast<bool>(source.OnChange));
    // Both fonts are equal by now, so assigning again adds no notification.
    target.Assign(&source);
    EXPECT_EQ(spy.Count("OnChange"), 1);

    TPen pen;
    TPen otherPen;
    otherPen.SetWidth(4);
    otherPen.SetColor(clNavy);
    pen.Assign(&otherPen);
    EXPECT_EQ(pen.Width(), 4);
    EXPECT_EQ(pen.Color(), clNavy);

    TBrush brush;
    TBrush otherBrush;
    otherBrush.SetStyle(bsClear);
    brush.Assign(&otherBrush);
    EXPECT_EQ(brush.Style(), bsClear);
}

TEST(GraphicsObjectAssign, UnrelatedClassesRaiseAConversionError) {
    TFont font;
    TPen pen;
    TBrush brush;
    EXPECT_THROW(font.Assign(&pen), EConvertError);
    EXPECT_THROW(pen.Assign(&brush), EConvertError);
    EXPECT_THROW(brush.Assign(&font), EConvertError);
}

}  // namespace
