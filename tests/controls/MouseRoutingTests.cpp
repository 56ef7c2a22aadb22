// Mouse input from the backend to controls: capture, clicks, double-clicks,
// the wheel, hit-testing and the cursor.
#include "support/EventSpy.h"
#include "support/HeadlessFixture.h"
#include "support/TestControls.h"

namespace platform::testing {
namespace {

// Feeds mouse input to a form with two panels side by side and checks which control receives it,
// in whose coordinates and with which shift state. A press captures the mouse for the pressed
// control until the button comes up; with no button held, input goes to the control under the
// pointer. The panels log their events to a shared spy, which tests clear after set-up steps.
// Clicks and double clicks depend on the headless clock, so tests that press repeatedly move it on
// to keep the presses apart.
class MouseRoutingTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The form's client area starts at screen 100,80. The left panel's origin is then at
        // 110,90 and the right one's at 250,90, the offsets behind the coordinates expected below.
        form = ShowForm(100, 80, 300, 200);
        left = new TPanelControl(form);
        left->SetParent(form);
        left->SetBounds(10, 10, 100, 100);
        right = new TPanelControl(form, clMaroon);
        right->SetParent(form);
        right->SetBounds(150, 10, 100, 100);
        spy.Attach(*left, "left");
        spy.Attach(*right, "right");
    }

    TForm* form = nullptr;
    TPanelControl* left = nullptr;
    TPanelControl* right = nullptr;
    EventSpy spy;
};

TEST_F(MouseRoutingTest, PressedControlKeepsMovesAndReleaseOutsideItself) {
    Headless().MouseDown(left, 5, 6);
    Headless().MoveTo(right, 20, 30);
    Headless().MouseUp(right, 20, 30);

    // right's client (20,30) is left's client (160,30): left origin 10, right 150.
    const std::vector<std::string> expected = {
        "left.MouseDown L[Left] 5,6",
        "left.MouseMove [Left] 160,30",
        "left.MouseUp L[] 160,30",
    };
    EXPECT_EQ(spy.Log(), expected);
}

TEST_F(MouseRoutingTest, WithoutButtonsMovesGoToTheControlUnderThePointer) {
    Headless().MoveTo(left, 1, 2);
    Headless().MoveTo(right, 3, 4);
    const std::vector<std::string> expected = {"left.MouseMove [] 1,2", "right.MouseMove [] 3,4"};
    EXPECT_EQ(spy.Log(), expected);
}

TEST_F(MouseRoutingTest, ClickNeedsPressAndReleaseInsideTheSameControl) {
    struct Case {
        const char* name;
        int releaseX;
        int releaseY;
        TMouseButton button;
        int clicks;
    };
    // The panel is 100 by 100, so its client points run from 0 to 99: 99,99 is still inside, while
    // 100 and -1 are just outside.
    const Case cases[] = {
        {"release inside clicks", 50, 50, mbLeft, 1},
        {"release on the last pixel clicks", 99, 99, mbLeft, 1},
        {"release just outside does not", 100, 50, mbLeft, 0},
        {"release above does not", 50, -1, mbLeft, 0},
        {"right button never clicks", 50, 50, mbRight, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spy.Clear();
        // Without the wait, the next press at the same point would be the second of a pair, which
        // raises a double click instead of a click, and the count would be 0.
        Headless().AdvanceClock(DoubleClickTime + 1);
        Headless().MouseDown(left, 50, 50, c.button);
        Headless().MouseUp(left, c.releaseX, c.releaseY, c.button);
        EXPECT_EQ(spy.Count("left.Click"), c.clicks);
    }
}

TEST_F(MouseRoutingTest, ClickComesBeforeTheReleaseEvent) {
    Headless().Click(left, 5, 5);
    // The release causes the click, yet the click handler runs before the mouse-up handler.
    const std::vector<std::string> expected = {"left.MouseDown L[Left] 5,5", "left.Click",
                                               "left.MouseUp L[] 5,5"};
    EXPECT_EQ(spy.Log(), expected);
}

TEST_F(MouseRoutingTest, DoubleClickOrderAndShiftState) {
    struct Case {
        const char* name;
        bool pointerAlreadyThere;
        std::vector<std::string> expected;
    };
    // The second press raises the double click before its own mouse-down, which carries Double in
    // the shift state, and its release raises no second click.
    const std::vector<std::string> clicks = {
        "left.MouseDown L[Left] 5,5", "left.Click",
        "left.MouseUp L[] 5,5",       "left.DblClick",
        "left.MouseDown L[Left,Double] 5,5", "left.MouseUp L[] 5,5",
    };
    std::vector<std::string> movedFirst = {"left.MouseMove [] 5,5"};
    movedFirst.insert(movedFirst.end(), clicks.begin(), clicks.end());
    const Case cases[] = {
        {"the pointer moves to the point before the first press", false, movedFirst},
        {"no extra move when the pointer is there already", true, clicks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Headless().AdvanceClock(DoubleClickTime + 1);
        // Puts the pointer on the click point or away from it. The move this causes is cleared
        // from the log, so only a move made by the double click itself remains.
        Headless().MoveTo(left, c.pointerAlreadyThere ? 5 : 50, c.pointerAlreadyThere ? 5 : 60);
        spy.Clear();
        Headless().DoubleClick(left, 5, 5);
        EXPECT_EQ(spy.Log(), c.expected);
    }
}

TEST_F(MouseRoutingTest, SecondPressIsADoubleClickOnlyWithinTimeDistanceAndControl) {
    struct Case {
        const char* name;
        int delayMs;
        int dx;
        int dy;
        bool otherControl;
        TMouseButton secondButton;
        bool isDouble;
    };
    // Both limits are inclusive: a press exactly at the time limit or exactly at the allowed
    // distance still makes a double click, and one more does not. Distance is judged on each axis.
    const Case cases[] = {
        {"same spot at once", 0, 0, 0, false, mbLeft, true},
        {"at the time limit", DoubleClickTime, 0, 0, false, mbLeft, true},
        {"one millisecond late", DoubleClickTime + 1, 0, 0, false, mbLeft, false},
        {"moved the allowed distance", 100, DoubleClickDistance, -DoubleClickDistance, false,
         mbLeft, true},
        {"moved one pixel too far across", 100, DoubleClickDistance + 1, 0, false, mbLeft, false},
        {"moved one pixel too far down", 100, 0, DoubleClickDistance + 1, false, mbLeft, false},
        {"on another control", 0, 0, 0, true, mbLeft, false},
        {"with another button", 0, 0, 0, false, mbRight, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A wait well past the limit, so the first click of a case never pairs with the last one
        // of the case before.
        Headless().AdvanceClock(10 * DoubleClickTime);
        spy.Clear();
        Headless().Click(left, 50, 50);
        // The clock moves only by this amount between the two clicks, so the case controls the
        // delay exactly.
        Headless().AdvanceClock(c.delayMs);
        const TControl* second = c.otherControl ? static_cast<TControl*>(right) : left;
        const int x = c.otherControl ? 5 : 50 + c.dx;
        const int y = c.otherControl ? 5 : 50 + c.dy;
        Headless().Click(second, x, y, c.secondButton);
        EXPECT_EQ(spy.Count("left.DblClick"), c.isDouble ? 1 : 0);
        // The prefix ends before the coordinates, which differ in the case that moves by the
        // allowed distance.
        const int doublePresses = spy.CountPrefix("left.MouseDown L[Left,Double]");
        EXPECT_EQ(doublePresses, c.isDouble ? 1 : 0);
    }
}

TEST_F(MouseRoutingTest, ThirdQuickPressStartsANewSeries) {
    Headless().DoubleClick(left, 5, 5);
    spy.Clear();
    // The clock is not moved, so the press is close enough in time and place. It is a plain press
    // because the pair before it was already used up.
    Headless().Click(left, 5, 5);
    EXPECT_EQ(spy.Count("left.DblClick"), 0);
    EXPECT_EQ(spy.CountPrefix("left.MouseDown L[Left] "), 1);
}

TEST_F(MouseRoutingTest, ControlsWithoutClickEventsGetNoClickButStillSeeDouble) {
    // This replaces the whole style set, leaving only mouse capture and double clicks. The click
    // events go, but the second press still carries Double.
    left->SetControlStyle(TControlStyle{csCaptureMouse, csDoubleClicks});
    Headless().DoubleClick(left, 5, 5);
    EXPECT_EQ(spy.Count("left.Click"), 0);
    EXPECT_EQ(spy.Count("left.DblClick"), 0);
    EXPECT_EQ(spy.CountPrefix("left.MouseDown L[Left,Double]"), 1);
}

TEST_F(MouseRoutingTest, ModifierKeysAndHeldButtonsAppearInShift) {
    Headless().MouseDown(left, 1, 1, mbLeft, TShiftState{ssCtrl});
    Headless().MouseDown(left, 1, 1, mbRight, TShiftState{ssCtrl, ssShift});
    // Modifier keys are given with each call, while held buttons are remembered. Ctrl is gone
    // here, but Left and Right stay until their releases.
    Headless().MoveTo(left, 2, 2, TShiftState{ssAlt});
    Headless().MouseUp(left, 2, 2, mbLeft);
    Headless().MouseUp(left, 2, 2, mbRight);
    // The log lists the shift state in a fixed order whatever order the test gave. A pressed
    // button is already in its own mouse-down state, and a released one is no longer in its
    // mouse-up state.
    const std::vector<std::string> expected = {
        "left.MouseDown L[Ctrl,Left] 1,1",
        "left.MouseDown R[Shift,Ctrl,Left,Right] 1,1",
        "left.MouseMove [Alt,Left,Right] 2,2",
        "left.MouseUp L[Right] 2,2",
        "left.MouseUp R[] 2,2",
    };
    EXPECT_EQ(spy.Log(), expected);
}

TEST_F(MouseRoutingTest, DisabledAndHiddenControlsLetTheParentHaveThePress) {
    EventSpy formSpy;
    formSpy.Attach(*form, "form");
    left->SetEnabled(false);
    Headless().MouseDown(left, 5, 5);
    Headless().MouseUp(left, 5, 5);
    right->SetVisible(false);
    Headless().MouseDown(right, 5, 5);
    Headless().MouseUp(right, 5, 5);
    EXPECT_TRUE(spy.Log().empty());
    // The form receives its own client coordinates: the panel's left of 10 plus 5 is 15, and for
    // the hidden right panel 150 plus 5 is 155.
    EXPECT_EQ(formSpy.CountPrefix("form.MouseDown L[Left] 15,15"), 1);
    EXPECT_EQ(formSpy.CountPrefix("form.MouseDown L[Left] 155,15"), 1);
}

TEST_F(MouseRoutingTest, NestedChildReceivesItsOwnClientCoordinates) {
    auto* inner = new TPanelControl(form, clGreen);
    inner->SetParent(left);
    inner->SetBounds(20, 30, 40, 40);
    spy.Attach(*inner, "inner");
    // The point 25,35 of the left panel less the inner one's origin of 20,30 is 5,5. The innermost
    // control gets the press and its parent sees nothing.
    Headless().MouseDown(left, 25, 35);
    Headless().MouseUp(left, 25, 35);
    EXPECT_EQ(spy.CountPrefix("inner.MouseDown L[Left] 5,5"), 1);
    EXPECT_EQ(spy.CountPrefix("left."), 0);
}

TEST_F(MouseRoutingTest, HidingTheCapturingControlEndsTheCapture) {
    Headless().MouseDown(left, 5, 5);
    // Hiding the control in the middle of a press takes the capture away. It is told so once, and
    // the release goes to whatever is under the pointer.
    left->SetVisible(false);
    Headless().MoveTo(right, 1, 1);
    Headless().MouseUp(right, 1, 1);
    EXPECT_EQ(left->CaptureLostCount, 1);
    EXPECT_EQ(spy.Count("left.MouseUp"), 0);
    EXPECT_EQ(spy.Count("right.MouseUp"), 1);
}

TEST_F(MouseRoutingTest, DeletingTheCapturingControlInItsHandlerIsSafe) {
    // The control goes away while its own press is still being delivered, so the code that called
    // the handler must not touch it afterwards.
    left->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { delete left; };
    Headless().MouseDown(left, 5, 5);
    left = nullptr;
    // The button is still down, but the control that held the capture no longer exists, so the
    // right panel gets the input.
    Headless().MoveTo(right, 1, 1);
    Headless().MouseUp(right, 1, 1);
    EXPECT_EQ(spy.Count("right.MouseUp"), 1);
}

// Counts the whole notches that arrive. The overrides call the base so that the event handlers
// still run, but return the answer set by the test; false means not handled, which sends the notch
// on to the parent.
class WheelSpyControl : public TPanelControl {
public:
    using TPanelControl::TPanelControl;
    int downs = 0;
    int ups = 0;
    bool answer = true;

protected:
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override {
        ++downs;
        TPanelControl::DoMouseWheelDown(Shift, MousePos);
        return answer;
    }
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override {
        ++ups;
        TPanelControl::DoMouseWheelUp(Shift, MousePos);
        return answer;
    }
};

TEST_F(MouseRoutingTest, WheelDeltasBecomeWholeNotches) {
    struct Case {
        const char* name;
        std::vector<int> deltas;
        bool handledByOnMouseWheel;
        int downs;
        int ups;
    };
    // A notch is 120, negative towards the user. Part notches add up: 60 and 60 make one, while
    // 60, -60, 60 passes through 60 and 0 and stops at 60, short of a notch.
    const Case cases[] = {
        {"one notch towards the user", {-120}, false, 1, 0},
        {"one notch away", {120}, false, 0, 1},
        {"two notches at once", {-240}, false, 2, 0},
        {"two half notches", {60, 60}, false, 0, 1},
        {"half a notch waits", {-60}, false, 0, 0},
        {"half notches in opposite directions cancel", {60, -60, 60}, false, 0, 0},
        {"OnMouseWheel handling suppresses", {-120, 240}, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new control for each case, so that its two counters start at zero.
        auto* wheel = new WheelSpyControl(form);
        wheel->SetParent(form);
        wheel->SetBounds(10, 120, 50, 50);
        wheel->OnMouseWheel = [&](TObject*, TShiftState, int, TPoint, bool& handled) {
            // When this answers true the wheel step ends here, and the down and up methods are not
            // called.
            handled = c.handledByOnMouseWheel;
        };
        for (int delta : c.deltas) Headless().Wheel(wheel, delta);
        EXPECT_EQ(wheel->downs, c.downs);
        EXPECT_EQ(wheel->ups, c.ups);
        delete wheel;
    }
}

TEST_F(MouseRoutingTest, WheelPassesScreenPositionAndFallsBackToTheParent) {
    auto* wheel = new WheelSpyControl(form);
    wheel->SetParent(left);
    wheel->SetBounds(0, 0, 20, 20);
    // Refuses the notch, so it goes on to the left panel, the parent.
    wheel->answer = false;
    TPoint seen{-1, -1};
    int parentDowns = 0;
    wheel->OnMouseWheelDown = [&](TObject*, TShiftState, const TPoint& pos, bool&) { seen = pos; };
    left->OnMouseWheelDown = [&](TObject*, TShiftState, const TPoint&, bool& handled) {
        ++parentDowns;
        handled = true;
    };
    Headless().WheelAt(wheel, 3, 4, -WHEEL_DELTA);
    // Handlers get screen coordinates: form origin plus the left panel's offset plus the point
    // gives 113,94.
    EXPECT_EQ(seen, Point(100 + 10 + 3, 80 + 10 + 4));
    EXPECT_EQ(parentDowns, 1);
}

TEST_F(MouseRoutingTest, CursorFollowsTheControlUnderThePointerAndTheScreen) {
    left->SetCursor(crHandPoint);
    form->SetCursor(crCross);
    Headless().MoveTo(left, 5, 5);
    EXPECT_EQ(Headless().Cursor(), crHandPoint);
    Headless().MoveTo(right, 5, 5);
    EXPECT_EQ(Headless().Cursor(), crCross) << "crDefault takes the parent's cursor";
    // The pointer does not move here; changing the property alone must update the cursor. With no
    // cursor set on the panel or the form, the arrow is left.
    form->SetCursor(crDefault);
    EXPECT_EQ(Headless().Cursor(), crArrow);
    platform::Screen.SetCursor(crHourGlass);
    EXPECT_EQ(Headless().Cursor(), crHourGlass);
    Headless().MoveTo(left, 5, 5);
    EXPECT_EQ(Headless().Cursor(), crHourGlass) << "the screen cursor overrides every control";
    // Giving up the screen cursor brings back the one of the control now under the pointer, the
    // left panel.
    platform::Screen.SetCursor(crDefault);
    EXPECT_EQ(Headless().Cursor(), crHandPoint);
}

TEST_F(MouseRoutingTest, CapturedPointerKeepsThePressedControlsCursor) {
    left->SetCursor(crSizeWE);
    Headless().MouseDown(left, 5, 5);
    Headless().MoveTo(right, 5, 5);
    EXPECT_EQ(Headless().Cursor(), crSizeWE);
    // The release ends the capture, so the cursor is chosen again from the right panel, which has
    // none of its own.
    Headless().MouseUp(right, 5, 5);
    EXPECT_EQ(Headless().Cursor(), crArrow);
}

TEST_F(MouseRoutingTest, ReleaseOverAnotherFormStillReachesThePressedControl) {
    // The first form ends at screen x 399, so the two do not overlap and the release point is
    // clearly on the other one.
    TForm* other = ShowForm(500, 80, 200, 200);
    auto* far = new TPanelControl(other);
    far->SetParent(other);
    far->SetBounds(0, 0, 200, 200);
    spy.Attach(*far, "far");
    Headless().MouseDown(left, 5, 5);
    Headless().MouseUp(far, 10, 10);
    EXPECT_EQ(spy.CountPrefix("far."), 0);
    // far (10,10) is screen (510,90); left's client origin is (110,90).
    EXPECT_EQ(spy.CountPrefix("left.MouseUp L[] 400,0"), 1);
}

}  // namespace
}  // namespace platform::testing
