// Painting into the form's back buffer and presenting it on the screen.
#include "platform/StdCtrls.h"
#include "support/HeadlessFixture.h"
#include "support/TestControls.h"

namespace platform::testing {
namespace {

class PaintTest : public HeadlessTest {
protected:
    // The read does any pending painting first, so a test can change a control and look at its
    // pixels without calling ProcessMessages. Coordinates are those of the control passed in, not
    // of the form.
    TColor At(const TControl* control, int x, int y) { return Headless().Pixel(control, x, y); }
};

TEST_F(PaintTest, ShownFormShowsItsBackgroundAndChildrenOnTheScreen) {
    TForm* form = NewForm(100, 80, 120, 90);
    auto* panel = new TPanelControl(form, clNavy);
    panel->SetParent(form);
    panel->SetBounds(10, 20, 30, 40);
    // The form sits at 100,80, so this is its client pixel 5,5. Reading it before Show proves that
    // the later background pixel comes from showing the form.
    EXPECT_EQ(Headless().ScreenPixel(105, 85), ColorToRGB(HeadlessDesktopColor)) << "not shown yet";
    form->Show();
    struct Case {
        const char* name;
        int x;
        int y;
        TColor expected;
    };
    // Both sides of each edge are probed. The panel starts at 100+10, 80+20 = 110,100 and is 30 by
    // 40, so its last pixel is 139,139, while x 140 or y 140 is already background. The form's
    // last pixel is 100+120-1, 80+90-1 = 219,169.
    const Case cases[] = {
        {"form background", 105, 85, ColorToRGB(clBtnFace)},
        {"panel top-left", 110, 100, clNavy},
        {"panel bottom-right", 139, 139, clNavy},
        {"right of panel", 140, 139, ColorToRGB(clBtnFace)},
        {"below panel", 139, 140, ColorToRGB(clBtnFace)},
        {"outside the window", 99, 85, ColorToRGB(HeadlessDesktopColor)},
        {"last window pixel", 219, 169, ColorToRGB(clBtnFace)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Headless().ScreenPixel(c.x, c.y), c.expected);
    }
}

TEST_F(PaintTest, ChildrenAreClippedToTheirParentsClientArea) {
    TForm* form = ShowForm(0, 0, 100, 100);
    auto* outer = new TPanelControl(form, clGreen);
    outer->SetParent(form);
    outer->SetBounds(10, 10, 20, 20);
    auto* inner = new TPanelControl(form, clRed);
    inner->SetParent(outer);
    // Only a 5 by 5 corner of this control can show: it starts at 15,15 in a parent 20 pixels wide
    // and high. Pixel 14,14 is the last one before it and 19,19 the last one inside the parent.
    inner->SetBounds(15, 15, 50, 50);
    EXPECT_EQ(At(outer, 14, 14), clGreen);
    EXPECT_EQ(At(outer, 19, 19), clRed);
    // Form pixel 30,30 is 20,20 in the outer panel, the first pixel past its edge, though the
    // inner panel's bounds run on to 65.
    EXPECT_EQ(At(form, 30, 30), ColorToRGB(clBtnFace)) << "inner reaches here but is cut";
}

TEST_F(PaintTest, WindowChildrenCoverGraphicChildrenWhateverTheOrder) {
    TForm* form = ShowForm(0, 0, 100, 100);
    auto* window = new TPanelControl(form, clBlue);
    window->SetParent(form);
    window->SetBounds(0, 0, 50, 50);
    // The label is added after the panel, so painting in plain order of creation would put it on
    // top where the two overlap, from 25 to 49.
    auto* label = new TLabel(form);
    label->SetParent(form);
    // Auto-sizing is switched off first so that the label keeps the 50 by 50 bounds that the
    // probes rely on.
    label->SetAutoSize(false);
    label->SetBounds(25, 25, 50, 50);
    label->SetColor(clYellow);
    EXPECT_EQ(At(form, 30, 30), clBlue);
    EXPECT_EQ(At(form, 60, 60), clYellow);
}

TEST_F(PaintTest, HiddenControlsLeaveTheirParentShowing) {
    TForm* form = ShowForm(0, 0, 100, 100);
    auto* panel = new TPanelControl(form, clBlue);
    panel->SetParent(form);
    panel->SetBounds(0, 0, 50, 50);
    EXPECT_EQ(At(form, 10, 10), clBlue);
    panel->SetVisible(false);
    EXPECT_EQ(At(form, 10, 10), ColorToRGB(clBtnFace));
    // The count is taken after the read above has done the pending painting, so the increase
    // checked below belongs to the next two calls alone.
    const int paints = panel->PaintCount();
    panel->Invalidate();
    // Painting directly still runs the control's paint code once although nothing reaches the
    // form. The Invalidate before it adds no paint of its own, hence exactly one more.
    panel->PaintNow();
    EXPECT_EQ(At(form, 10, 10), ColorToRGB(clBtnFace)) << "a hidden control draws nowhere";
    EXPECT_EQ(panel->PaintCount(), paints + 1);
}

TEST_F(PaintTest, DirectPaintReachesTheScreenWithoutARepaint) {
    TForm* form = ShowForm(0, 0, 100, 100);
    auto* panel = new TPanelControl(form, clBlue);
    panel->SetParent(form);
    panel->SetBounds(0, 0, 50, 50);
    // This uses up the painting left over from placing the panel. Otherwise that paint could be
    // counted too, or could draw the new fill in place of the direct call.
    Application.ProcessMessages();
    const int paints = panel->PaintCount();
    panel->SetFill(clRed);  // no Invalidate: only the direct call draws
    panel->PaintNow();
    EXPECT_EQ(panel->PaintCount(), paints + 1);
    EXPECT_EQ(At(panel, 0, 0), clRed);
    EXPECT_EQ(panel->PaintCount(), paints + 1) << "presenting does not repaint";
}

// Draws on its canvas from outside Paint, which lets the test see how long a clip set in one call
// still limits the calls that follow.
class TClipNarrowingControl : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    // Narrows the clip to the left half, then fills through a second
    // Canvas() call, as drawing helpers called from Paint do.
    void PaintLeftHalf(TColor color) {
        // For the 40 pixel wide control in the test this leaves x 0 to 19 open to drawing.
        Canvas()->IntersectClipRect(Rect(0, 0, ClientWidth() / 2, ClientHeight()));
        Fill(color);
    }
    void Fill(TColor color) {
        Canvas()->Brush()->SetColor(color);
        Canvas()->FillRect(ClientRect());
    }
};

TEST_F(PaintTest, NarrowedClipLastsForTheEventOnly) {
    TForm* form = ShowForm(0, 0, 100, 100);
    auto* control = new TClipNarrowingControl(form);
    control->SetParent(form);
    control->SetBounds(0, 0, 40, 10);
    control->OnClick = [control](TObject*) {
        // The blue fill asks for the whole client area but is still cut to the left half, because
        // the clip set by the red one holds until the handler has ended. So 5,5 turns blue and
        // 35,5 is never touched.
        control->PaintLeftHalf(clRed);
        control->Fill(clBlue);
    };
    Headless().Click(control, 1, 1);
    EXPECT_EQ(Headless().Pixel(control, 5, 5), clBlue);
    EXPECT_EQ(Headless().Pixel(control, 35, 5), ColorToRGB(clBtnFace))
        << "the clip stayed narrowed while the event was handled";
    // The same call outside the event reaches x 35, so the earlier gap came from the clip and not
    // from Fill.
    control->Fill(clGreen);
    EXPECT_EQ(Headless().Pixel(control, 35, 5), clGreen) << "and was whole again afterwards";
}

TEST_F(PaintTest, InvalidateRepaintsOnceAfterTheEvent) {
    TForm* form = ShowForm(0, 0, 100, 100);
    auto* panel = new TPanelControl(form, clBlue);
    panel->SetParent(form);
    panel->SetBounds(0, 0, 50, 50);
    // Pending paints are done before counting, so only those caused by the click are measured.
    Application.ProcessMessages();
    const int paints = panel->PaintCount();
    panel->OnClick = [panel](TObject*) {
        panel->SetFill(clLime);
        panel->Invalidate();
        panel->Invalidate();
    };
    // The repaint has to happen before Click returns: the count is compared next, with no pixel
    // read or ProcessMessages between that could do the painting.
    Headless().Click(panel, 5, 5);
    EXPECT_EQ(panel->PaintCount(), paints + 1);
    EXPECT_EQ(At(panel, 49, 49), clLime);
}

TEST_F(PaintTest, MovingAControlRepaintsWhereItWas) {
    TForm* form = ShowForm(0, 0, 100, 100);
    auto* panel = new TPanelControl(form, clBlue);
    panel->SetParent(form);
    panel->SetBounds(0, 0, 20, 20);
    // The panel must really have been drawn at its old place, or the background found there after
    // the move would prove nothing.
    Application.ProcessMessages();
    // Nothing is invalidated by hand here. The move itself has to make the form redraw the area
    // the panel uncovers.
    panel->SetBounds(50, 50, 20, 20);
    EXPECT_EQ(At(form, 5, 5), ColorToRGB(clBtnFace));
    EXPECT_EQ(At(form, 55, 55), clBlue);
}

TEST_F(PaintTest, ControlWithoutParentPaintsIntoItsOwnSurface) {
    // With neither owner nor parent, the control lives on the stack and ends with the test.
    TPanelControl alone(nullptr, clPurple);
    alone.SetBounds(500, 500, 12, 8);
    EXPECT_FALSE(alone.HandleAllocated());
    alone.HandleNeeded();
    // The second request must find the existing window and leave the creation count at 1.
    alone.HandleNeeded();
    EXPECT_TRUE(alone.HandleAllocated());
    EXPECT_EQ(alone.CreateWndCount(), 1);
    EXPECT_EQ(At(&alone, 0, 0), clPurple);
    // Pixels are addressed from the control's own corner, so its position at 500,500 plays no
    // part. With a size of 12 by 8 the last pixel is 11,7, and x 12 reads as clNone.
    EXPECT_EQ(At(&alone, 11, 7), clPurple);
    EXPECT_EQ(At(&alone, 12, 0), clNone) << "outside the client area";
    alone.SetFill(clOlive);
    alone.PaintNow();
    EXPECT_EQ(At(&alone, 3, 3), clOlive);
}

TEST_F(PaintTest, HandlesAreCreatedWhenTheFormIsShownOrTheControlPlacedOnIt) {
    TForm* form = NewForm();
    auto* early = new TPanelControl(form);
    early->SetParent(form);
    EXPECT_FALSE(early->HandleAllocated());
    form->Show();
    EXPECT_TRUE(early->HandleAllocated());
    auto* late = new TPanelControl(form);
    // The form is already showing, so setting the parent is enough to create the handle. For the
    // earlier panel that had to wait for Show.
    late->SetParent(form);
    EXPECT_TRUE(late->HandleAllocated());
    EXPECT_EQ(early->CreateWndCount(), 1);
    EXPECT_EQ(late->CreateWndCount(), 1);
}

TEST_F(PaintTest, SaveToPNGWritesTheControlsPixels) {
    TForm* form = ShowForm(0, 0, 60, 40);
    auto* panel = new TPanelControl(form, clTeal);
    panel->SetParent(form);
    panel->SetBounds(5, 5, 10, 6);
    const std::string path = ::testing::TempDir() + "controls_panel.png";
    panel->SaveToPNG(path);
    TBitmap back;
    back.LoadFromPNG(path);
    // The image has the size of the panel, not of the form, and starts at the panel's corner: its
    // offset of 5,5 is not part of the picture, and the last pixel is 9,5.
    EXPECT_EQ(back.Width(), 10);
    EXPECT_EQ(back.Height(), 6);
    EXPECT_EQ(back.Pixel(0, 0), clTeal);
    EXPECT_EQ(back.Pixel(9, 5), clTeal);
}

// A control that paints itself from code (as the grid does from its setters)
// shows the result in the window at once: no repaint, no later event. The
// window's pixels are read as presented, without the pending painting the
// other reads do first.
TEST_F(PaintTest, DirectPaintShowsInTheWindowAtOnce) {
    struct Case {
        const char* name;
        bool fromInputHandler;
    };
    const Case cases[] = {
        {"from program code", false},
        {"from a mouse handler, before the event ends", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run within one test, so the application is shut down here as SetUp does
        // between tests.
        Application.Shutdown();
        TForm* form = ShowForm(0, 0, 100, 100);
        auto* panel = new TPanelControl(form, clNavy);
        panel->SetParent(form);
        panel->SetBounds(10, 10, 40, 40);
        // PresentedPixel does no painting itself, so the navy panel has to be brought to the
        // window first.
        Application.ProcessMessages();
        auto& screen = Headless();
        ASSERT_EQ(screen.PresentedPixel(form, 20, 20), clNavy);
        // If the handler never ran, this value would remain and the comparison with red would
        // fail.
        TColor seen = clNone;
        auto paintRed = [&] {
            panel->SetFill(clRed);
            panel->PaintNow();
            // The pixel is read inside the lambda, before a mouse handler returns, so painting
            // done at the end of the event cannot make the test pass.
            seen = screen.PresentedPixel(form, 20, 20);
        };
        if (c.fromInputHandler) {
            // The handler refers to locals of this round, so it may only fire while the round
            // lasts.
            panel->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { paintRed(); };
            screen.MouseDown(panel, 5, 5);
        } else {
            paintRed();
        }
        EXPECT_EQ(seen, clRed);
        EXPECT_EQ(screen.PresentedPixel(form, 5, 5), ColorToRGB(clBtnFace)) << "only what was drawn";
    }
}

}  // namespace
}  // namespace platform::testing
