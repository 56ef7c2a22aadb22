// TBitBtn: clicks by mouse and keyboard, and its raised, pressed and focused
// looks.
#include "platform/Buttons.h"
#include "support/EventSpy.h"
#include "support/HeadlessFixture.h"
#include "support/TestControls.h"

namespace platform::testing {
namespace {

// Sets up a form with the button under test and a second control that can hold the focus in its
// place. The spy records each click, so the tests count clicks instead of looking at the button's
// inner state.
class ButtonTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        form = NewForm(50, 50, 200, 100);
        // The form is the owner of both controls and deletes them, so the tests must not.
        other = new TPanelControl(form);
        other->SetParent(form);
        other->SetBounds(150, 0, 40, 40);
        other->SetTabStop(true);
        button = new TBitBtn(form);
        button->SetParent(form);
        button->SetBounds(10, 10, 60, 24);
        button->SetCaption("Ok");
        button->OnClick = [this](TObject*) { spy.Add("click"); };
        form->Show();
        // The tests start with the focus away from the button; the look and focus checks depend on
        // it.
        other->SetFocus();
    }

    TForm* form = nullptr;
    TPanelControl* other = nullptr;
    TBitBtn* button = nullptr;
    EventSpy spy;
};

TEST_F(ButtonTest, MouseClicksOnlyWhenReleasedOverTheButton) {
    struct Case {
        const char* name;
        std::vector<TPoint> path;  // moves after the press at (5,5), the last is the release
        TMouseButton button;
        int clicks;
    };
    // The button is 60 by 24, so (59,23) is its last pixel inside, and (-1,5) is just outside.
    // Only the place of the release decides, however far the pointer went in between.
    const Case cases[] = {
        {"release inside", {Point(30, 12)}, mbLeft, 1},
        {"release outside", {Point(80, 12)}, mbLeft, 0},
        {"out and back in", {Point(80, 12), Point(100, 50), Point(59, 23)}, mbLeft, 1},
        {"in and out", {Point(20, 20), Point(-1, 5)}, mbLeft, 0},
        {"right button", {Point(30, 12)}, mbRight, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spy.Clear();
        // Moves past the double-click time, so that this press is not joined with the previous
        // case's into a double click.
        Headless().AdvanceClock(DoubleClickTime + 1);
        Headless().MouseDown(button, 5, 5, c.button);
        for (const TPoint& p : c.path) Headless().MoveTo(button, p.X, p.Y);
        const TPoint last = c.path.back();
        Headless().MouseUp(button, last.X, last.Y, c.button);
        EXPECT_EQ(spy.Count("click"), c.clicks);
        // The pressed look has to end with the release, also when no click came of it.
        EXPECT_FALSE(button->Down());
    }
}

TEST_F(ButtonTest, DoubleClickClicksTwice) {
    Headless().DoubleClick(button, 5, 5);
    EXPECT_EQ(spy.Count("click"), 2);
}

TEST_F(ButtonTest, PressingTakesTheFocus) {
    Headless().MouseDown(button, 5, 5);
    EXPECT_TRUE(button->Focused());
    Headless().MouseUp(button, 5, 5);
}

TEST_F(ButtonTest, KeyboardClicksOnlyWhenFocused) {
    struct Case {
        const char* name;
        bool focused;
        std::uint16_t key;
        int clicks;
    };
    const Case cases[] = {
        {"space when focused", true, VK_SPACE, 1},
        {"enter when focused", true, VK_RETURN, 1},
        {"other key", true, 'A', 0},
        {"space elsewhere", false, VK_SPACE, 0},
        {"enter elsewhere", false, VK_RETURN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spy.Clear();
        // The focus is set in both branches, since the previous case may have left it on either
        // control.
        if (c.focused) {
            button->SetFocus();
        } else {
            other->SetFocus();
        }
        Headless().PressKey(c.key);
        EXPECT_EQ(spy.Count("click"), c.clicks);
    }
}

TEST_F(ButtonTest, SpaceClicksOnReleaseAndShowsThePressedLookMeanwhile) {
    button->SetFocus();
    Headless().KeyDown(VK_SPACE);
    EXPECT_TRUE(button->Down());
    // Space only presses the button while it is down; the click waits for the key to come up.
    EXPECT_EQ(spy.Count("click"), 0);
    Headless().KeyUp(VK_SPACE);
    EXPECT_FALSE(button->Down());
    EXPECT_EQ(spy.Count("click"), 1);
}

TEST_F(ButtonTest, LosingTheFocusWhileSpaceIsHeldCancels) {
    button->SetFocus();
    Headless().KeyDown(VK_SPACE);
    // The focus must move between key down and key up. The release then goes to the other control,
    // and the button has to drop its pressed state without a click.
    other->SetFocus();
    Headless().KeyUp(VK_SPACE);
    EXPECT_EQ(spy.Count("click"), 0);
    EXPECT_FALSE(button->Down());
}

TEST_F(ButtonTest, DisabledButtonNeverClicks) {
    button->SetEnabled(false);
    // Tries the mouse first and then the Enter key, so neither way may get past the disabled
    // state.
    Headless().Click(button, 5, 5);
    button->SetFocus();
    Headless().PressKey(VK_RETURN);
    EXPECT_EQ(spy.Count("click"), 0);
}

// Pixels along the button's left edge, from the outside in, and the caption's
// top-left glyph pixel, in each look.
TEST_F(ButtonTest, RaisedPressedAndFocusedLooks) {
    // The two-letter caption is centred in the 60 by 24 button.
    const int textLeft = (60 - 2 * CharWidth) / 2;
    const int textTop = (24 - LineHeight) / 2;
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::vector<TColor> edge;  // pixels (0,12), (1,12), (2,12)
        TPoint glyph;
    };
    // The focus adds a dark frame outside and pushes the raised edge one pixel inwards, so the
    // highlight moves from x=0 to x=1. Holding the button down swaps that edge for a shadow and
    // moves the caption by one pixel each way. With the pointer moved off, the button looks raised
    // again but keeps the frame, because the press gave it the focus.
    const Case cases[] = {
        {"raised, not focused", [] {},
         {ColorToRGB(clBtnHighlight), ColorToRGB(cl3DLight), ColorToRGB(clBtnFace)},
         Point(textLeft, textTop)},
        {"raised and focused", [this] { button->SetFocus(); },
         {ColorToRGB(clWindowFrame), ColorToRGB(clBtnHighlight), ColorToRGB(cl3DLight)},
         Point(textLeft, textTop)},
        {"held down", [this] { Headless().MouseDown(button, 30, 12); },
         {ColorToRGB(clWindowFrame), ColorToRGB(clBtnShadow), ColorToRGB(clBtnFace)},
         Point(textLeft + 1, textTop + 1)},
        {"held but pointer moved off",
         [this] {
             Headless().MouseDown(button, 30, 12);
             // The mouse button stays held here, so the raised look comes from the pointer's
             // position and not from a release.
             Headless().MoveTo(button, 100, 12);
         },
         {ColorToRGB(clWindowFrame), ColorToRGB(clBtnHighlight), ColorToRGB(cl3DLight)},
         Point(textLeft, textTop)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(Headless().Pixel(button, x, 12), c.edge[static_cast<std::size_t>(x)])
                << "x=" << x;
        }
        EXPECT_EQ(Headless().Pixel(button, c.glyph.X, c.glyph.Y), ColorToRGB(button->Font().Color()));
        // The pixel left of the glyph must be plain background, which pins the caption's exact
        // column: a caption that failed to shift when pressed would be caught here.
        EXPECT_EQ(Headless().Pixel(button, c.glyph.X - 1, c.glyph.Y), ColorToRGB(clBtnFace));
        // The bottom right corner is the dark shadow only in the unfocused look, told by the
        // highlight at x=0; in the other looks the frame covers it.
        EXPECT_EQ(Headless().Pixel(button, 59, 23),
                  ColorToRGB(c.edge[0] == ColorToRGB(clBtnHighlight) ? cl3DDkShadow
                                                                     : clWindowFrame));
        // The cases share one button, so the press is ended and the focus given back before the
        // next one arranges its look.
        Headless().MouseUpAt(Point(0, 0));
        other->SetFocus();
    }
}

}  // namespace
}  // namespace platform::testing
