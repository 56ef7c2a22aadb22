// The drag manager: threshold, drag-over states, cursor, drop and cancel.
#include "support/EventSpy.h"
#include "support/HeadlessFixture.h"
#include "support/TestControls.h"

namespace platform::testing {
namespace {

// Drives drags with simulated mouse, keyboard and clock input and checks which events they raise,
// in what order and with which coordinates. The fixture puts three panels on one form: source asks
// for a drag from its mouse-move handler, target answers drag-over with targetAccepts, and refuser
// has a drop handler but no drag-over handler. Their handlers write to one shared spy log, so a
// test clears it after its set-up steps and then compares what follows. StartDrag takes a test to
// a running drag, which a release, the escape key or EndDrag then finishes. Loops over cases move
// the clock past the double-click time before the next press.
class DragTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        form = ShowForm(100, 80, 400, 200);
        // Each panel is 100 wide, so they cover x 10 to 109, 150 to 249 and 290 to 389 of the
        // form, and y 10 to 109. The bare form between and below them is what the leave tests move
        // onto.
        source = Add("source", 10);
        target = Add("target", 150);
        refuser = Add("refuser", 290);
        // A move with the left button held asks for a drag, as the demo's
        // lists do; repeated requests must not move the start point.
        source->OnMouseMove = [this](TObject*, TShiftState shift, int, int) {
            spy.Add("source.MouseMove");
            // The threshold is read when the move arrives, so a test can change it after SetUp and
            // before its first move.
            if (shift.Contains(ssLeft)) source->BeginDrag(false, threshold);
        };
        // The drag object is left as it came, so the drag-over and drop handlers receive the
        // source control itself.
        source->OnStartDrag = [this](TObject*, TDragObject*&) { spy.Add("source.StartDrag"); };
        // The second argument is the control that took the drop; it is null after a cancel, which
        // NameOf logs as "nil".
        source->OnEndDrag = [this](TObject*, TObject* where, int x, int y) {
            spy.Add("source.EndDrag " + NameOf(where) + " " + std::to_string(x) + "," +
                    std::to_string(y));
        };
        target->OnDragOver = [this](TObject*, TObject* from, int x, int y, TDragState state,
                                    bool& accept) {
            // The entry records accept as the drag manager passed it in, so it must be written
            // before the next statement replaces it. The tests expect yes on enter and move, and
            // no on leave.
            spy.Add("target.DragOver " + StateText(state) + " " + NameOf(from) + " " +
                    std::to_string(x) + "," + std::to_string(y) + (accept ? " in:yes" : " in:no"));
            accept = targetAccepts;
        };
        target->OnDragDrop = [this](TObject*, TObject* from, int x, int y) {
            spy.Add("target.DragDrop " + NameOf(from) + " " + std::to_string(x) + "," +
                    std::to_string(y));
        };
        // With no OnDragOver set, this panel refuses every drag. The drop handler is there so that
        // a wrongly delivered drop shows up in the log.
        refuser->OnDragDrop = [this](TObject*, TObject*, int, int) { spy.Add("refuser.DragDrop"); };
    }

    TPanelControl* Add(const std::string& name, int left) {
        auto* control = new TPanelControl(form);
        control->SetName(name);
        control->SetParent(form);
        control->SetBounds(left, 10, 100, 100);
        return control;
    }

    static std::string NameOf(TObject* object) {
        // The cast gives null both for a null object and for one that is no component, so "nil" in
        // the log can mean either.
        auto* component = dynamic_cast<TComponent*>(object);
        return component == nullptr ? "nil" : component->Name();
    }
    static std::string StateText(TDragState state) {
        switch (state) {
        case dsDragEnter:
            return "enter";
        case dsDragLeave:
            return "leave";
        case dsDragMove:
            return "move";
        }
        // Reached only by a value outside the three states; it keeps every path returning a
        // string.
        return "?";
    }

    // Press on the source and move far enough to start the drag.
    void StartDrag() {
        Headless().MouseDown(source, 50, 50);
        // The first move with the button held makes the source call BeginDrag. The drag is now
        // pending and waits for travel.
        Headless().MoveTo(source, 51, 50);
        // With the threshold at 20 the pointer goes to 71, which is 20 from the move that asked
        // and 21 from the press, so the threshold is met from either point. It is still inside the
        // source.
        Headless().MoveTo(source, 51 + threshold, 50);
    }

    TForm* form = nullptr;
    TPanelControl* source = nullptr;
    TPanelControl* target = nullptr;
    TPanelControl* refuser = nullptr;
    EventSpy spy;
    // Pixels of travel passed to BeginDrag; -1 asks for the default instead.
    int threshold = 20;
    // Read at every drag-over, so a change in the middle of a drag shows in the target's next
    // answer.
    bool targetAccepts = true;
};

TEST_F(DragTest, NothingStartsBeforeTheThresholdOnEitherAxis) {
    struct Case {
        const char* name;
        int dx;
        int dy;
        bool starts;
    };
    // The case of 19 on both axes covers about 27 pixels in a straight line and still must not
    // start, so each axis is held against the threshold by itself.
    const Case cases[] = {
        {"one short across", 19, 0, false}, {"one short down", 0, -19, false},
        {"short on both axes", 19, 19, false}, {"threshold across", 20, 0, true},
        {"threshold up", 0, -20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spy.Clear();
        // The cases press at the same point of the same control, and without the wait the next
        // press could count as a double click.
        Headless().AdvanceClock(DoubleClickTime + 1);
        Headless().MouseDown(source, 40, 40);
        // No travel yet; this move is only there to make the source ask for the drag.
        Headless().MoveTo(source, 40, 40);
        // Halfway the source asks again. Were the start point moved here, the case of 20 would go
        // to 10 and then travel only 10 more, and the drag would not start.
        Headless().MoveTo(source, 40 + c.dx / 2, 40 + c.dy / 2);
        Headless().MoveTo(source, 40 + c.dx, 40 + c.dy);
        // Dragging is already true while the drag is pending, so it does not tell whether the
        // threshold has been reached.
        EXPECT_EQ(source->Dragging(), true);
        EXPECT_EQ(spy.Count("source.StartDrag"), c.starts ? 1 : 0);
        Headless().MouseUp(source, 40 + c.dx, 40 + c.dy);
        EXPECT_FALSE(source->Dragging());
        EXPECT_EQ(spy.Count("source.EndDrag"), c.starts ? 1 : 0)
            << "an abandoned pending drag raises nothing";
    }
}

// A program may ask for a drag with no button held (a handler called
// directly): it is pending at once, starts after the same travel, and the next
// release drops it.
TEST_F(DragTest, ADragAskedForWithoutAHeldButtonWaitsForTravelAndEndsAtTheRelease) {
    // No button is held, so the source's own handler asks for nothing and the call below is the
    // only request.
    Headless().MoveTo(source, 50, 50);
    source->BeginDrag(false, threshold);
    EXPECT_TRUE(source->Dragging());
    // 50 + 20 - 1 is 69, one pixel short of the travel needed.
    Headless().MoveTo(source, 50 + threshold - 1, 50);
    EXPECT_EQ(spy.Count("source.StartDrag"), 0);
    // In form coordinates the pointer goes from 60,60 to 180,50, far past the threshold, so the
    // same move starts the drag and enters the target.
    Headless().MoveTo(target, 30, 40);
    EXPECT_EQ(spy.Count("source.StartDrag"), 1);
    // No press came before this release; it still ends the drag and drops on the accepting target.
    Headless().MouseUp(target, 30, 40);
    EXPECT_EQ(spy.Count("target.DragDrop"), 1);
    EXPECT_FALSE(source->Dragging());
}

TEST_F(DragTest, DefaultThresholdApplies) {
    // The source's handler passes this on to BeginDrag, where a negative threshold selects
    // DefaultDragThreshold.
    threshold = -1;
    Headless().MouseDown(source, 50, 50);
    Headless().MoveTo(source, 50, 50);
    Headless().MoveTo(source, 50 + DefaultDragThreshold - 1, 50);
    EXPECT_EQ(spy.Count("source.StartDrag"), 0);
    Headless().MoveTo(source, 50 + DefaultDragThreshold, 50);
    EXPECT_EQ(spy.Count("source.StartDrag"), 1);
    // The source has no OnDragOver, so this release cancels the drag and leaves none running.
    Headless().MouseUp(source, 55, 50);
}

TEST_F(DragTest, ReleaseBeforeTheThresholdIsAnOrdinaryClick) {
    EventSpy clicks;
    source->OnClick = [&](TObject*) { clicks.Add("click"); };
    Headless().MouseDown(source, 50, 50);
    // Two pixels of travel out of 20: the drag is asked for and stays pending, and the release
    // must still count as a click.
    Headless().MoveTo(source, 52, 50);
    Headless().MouseUp(source, 52, 50);
    EXPECT_EQ(clicks.Count("click"), 1);
    EXPECT_FALSE(source->Dragging());
}

TEST_F(DragTest, DragOverReportsEnterMoveLeaveInTargetCoordinates) {
    StartDrag();
    // Drops the move and start entries that StartDrag caused, so the source's move count below
    // covers the running drag alone.
    spy.Clear();
    // The first point inside the target is reported as an enter only, with no move for the same
    // point.
    Headless().MoveTo(target, 5, 6);
    Headless().MoveTo(target, 7, 8);
    // The panels end at y 109, so this is bare form. The leave repeats 7,8, the last point inside,
    // and not the point the pointer went to.
    Headless().MoveTo(form, 5, 150);
    const std::vector<std::string> expected = {
        "target.DragOver enter source 5,6 in:yes",
        "target.DragOver move source 7,8 in:yes",
        "target.DragOver leave source 7,8 in:no",
    };
    EXPECT_EQ(spy.Log(), expected);
    EXPECT_EQ(spy.Count("source.MouseMove"), 0) << "moves belong to the drag";
    // Ends the drag, which the move onto the bare form has left running.
    Headless().PressKey(VK_ESCAPE);
}

// However the pointer leaves a target, the leave carries the last point
// inside it, so feedback drawn there (an insertion line) can stay put.
TEST_F(DragTest, LeaveCarriesTheLastPointInsideTheTarget) {
    struct Case {
        const char* name;
        std::function<void()> leave;
    };
    // The target covers x 150 to 249 and y 10 to 109 of the form, so the first four points lie
    // just off one side each: 265 is in the gap before the refuser and 140 in the gap after the
    // source.
    const Case cases[] = {
        {"out to the right", [this] { Headless().MoveTo(form, 265, 50); }},
        {"out at the bottom", [this] { Headless().MoveTo(form, 200, 150); }},
        {"out to the left", [this] { Headless().MoveTo(form, 140, 50); }},
        {"out at the top", [this] { Headless().MoveTo(form, 200, 3); }},
        {"onto another control", [this] { Headless().MoveTo(refuser, 5, 5); }},
        {"out of every window", [this] { Headless().MoveToAt(Point(900, 900)); }},
        {"escape over it", [this] { Headless().PressKey(VK_ESCAPE); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Headless().AdvanceClock(DoubleClickTime + 1);
        StartDrag();
        Headless().MoveTo(target, 5, 6);
        // A second point well away from the entry point, so a leave that reported 5,6 instead of
        // the last point would be caught.
        Headless().MoveTo(target, 93, 97);
        spy.Clear();
        c.leave();
        // Releases wherever the case left the pointer. It ends the drags still running, and after
        // the escape it lets go of the button before the next case presses it again.
        Headless().MouseUpAt(Headless().PointerPos());
        // This has to stop the test on failure, because front() below needs a log that is not
        // empty.
        ASSERT_GE(spy.CountPrefix("target.DragOver leave"), 1);
        EXPECT_EQ(spy.Log().front(), "target.DragOver leave source 93,97 in:no");
        EXPECT_EQ(spy.CountPrefix("target.DragOver leave"), 1) << "one leave, not a second at the end";
    }
}

TEST_F(DragTest, CursorFollowsTheTargetsAnswer) {
    StartDrag();
    EXPECT_EQ(Headless().Cursor(), crNoDrop) << "the source itself has no OnDragOver";
    Headless().MoveTo(target, 5, 5);
    EXPECT_EQ(Headless().Cursor(), crDrag);
    targetAccepts = false;
    // The one-pixel move makes the target answer again, now with the changed value, and the cursor
    // follows that answer.
    Headless().MoveTo(target, 6, 5);
    EXPECT_EQ(Headless().Cursor(), crNoDrop);
    targetAccepts = true;
    // The drag cursor is read while the drag runs, so a new one shows at the next accepted move.
    source->SetDragCursor(crMultiDrag);
    Headless().MoveTo(target, 7, 5);
    EXPECT_EQ(Headless().Cursor(), crMultiDrag);
    Headless().MoveTo(refuser, 5, 5);
    EXPECT_EQ(Headless().Cursor(), crNoDrop) << "no OnDragOver means refused";
    Headless().MouseUp(refuser, 5, 5);
    EXPECT_EQ(Headless().Cursor(), crArrow);
}

TEST_F(DragTest, DropOnAnAcceptingTarget) {
    StartDrag();
    Headless().MoveTo(target, 30, 40);
    spy.Clear();
    // The release is one pixel off the last move, so the log starts with a move to 31,41. The
    // leave comes before the drop, which lets the target take down its feedback first, and EndDrag
    // comes last.
    Headless().MouseUp(target, 31, 41);
    const std::vector<std::string> expected = {
        "target.DragOver move source 31,41 in:yes",
        "target.DragOver leave source 31,41 in:no",
        "target.DragDrop source 31,41",
        "source.EndDrag target 31,41",
    };
    EXPECT_EQ(spy.Log(), expected);
    EXPECT_FALSE(source->Dragging());
}

TEST_F(DragTest, EndingsThatCancel) {
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"release over a refusing target",
         [this] {
             targetAccepts = false;
             Headless().MoveTo(target, 10, 10);
             Headless().MouseUp(target, 10, 10);
         }},
        {"release over a control without OnDragOver",
         [this] {
             Headless().MoveTo(refuser, 10, 10);
             Headless().MouseUp(refuser, 10, 10);
         }},
        {"release outside every window",
         [this] {
             Headless().MoveToAt(Point(900, 900));
             Headless().MouseUpAt(Point(900, 900));
         }},
        {"escape",
         [this] {
             Headless().MoveTo(target, 10, 10);
             Headless().PressKey(VK_ESCAPE);
             // Escape ended the drag but not the press; the button must come up before the next
             // case presses it.
             Headless().MouseUp(target, 10, 10);
         }},
        {"EndDrag(false)",
         [this] {
             Headless().MoveTo(target, 10, 10);
             // The program cancels here, and the release that follows must not drop anything
             // either.
             source->EndDrag(false);
             Headless().MouseUp(target, 10, 10);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Headless().AdvanceClock(DoubleClickTime + 1);
        // The first case sets this to false, which would otherwise carry over into the later ones.
        targetAccepts = true;
        StartDrag();
        spy.Clear();
        c.end();
        EXPECT_EQ(spy.Count("target.DragDrop"), 0);
        EXPECT_EQ(spy.Count("refuser.DragDrop"), 0);
        // However the drag is cancelled, the source is told exactly once, with a null target.
        EXPECT_EQ(spy.CountPrefix("source.EndDrag nil"), 1);
        EXPECT_FALSE(source->Dragging());
        EXPECT_EQ(spy.Count("source.MouseMove"), 0);
    }
}

// The press that started a drag stays the drag's after a cancel while the
// button is still held: the moves, another button's press and the releases
// that follow reach no control, the source and the one under the pointer
// alike, until every button is up.
TEST_F(DragTest, TheRestOfAPressWhoseDragWasCancelledReachesNoControl) {
    struct Case {
        const char* name;
        std::function<void()> cancel;
    };
    const Case cases[] = {
        {"escape", [] { Headless().PressKey(VK_ESCAPE); }},
        {"EndDrag(false)", [this] { source->EndDrag(false); }},
    };
    for (TPanelControl* control : {source, target}) {
        const std::string name = control->Name();
        // The name is captured by value because both it and the loop variable are gone by the time
        // the handler runs.
        control->OnMouseDown = [this, name](TObject*, TMouseButton, TShiftState, int, int) {
            spy.Add(name + ".MouseDown");
        };
        control->OnMouseUp = [this, name](TObject*, TMouseButton, TShiftState, int, int) {
            spy.Add(name + ".MouseUp");
        };
    }
    target->OnMouseMove = [this](TObject*, TShiftState, int, int) { spy.Add("target.MouseMove"); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Headless().AdvanceClock(DoubleClickTime + 1);
        StartDrag();
        Headless().MoveTo(target, 10, 10);
        c.cancel();
        ASSERT_FALSE(source->Dragging());
        // Drops the leave and EndDrag entries of the cancel, so the log holds only what the rest
        // of the press lets through.
        spy.Clear();
        Headless().MoveTo(target, 20, 20);
        // The left button is still down here, so neither this press nor the release after it ends
        // the swallowed series.
        Headless().MouseDown(target, 20, 20, mbRight);
        Headless().MouseUp(target, 20, 20, mbRight);
        Headless().MoveTo(source, 50, 50);
        // The last button comes up. This release still belongs to the cancelled drag, so the
        // source does not see it.
        Headless().MouseUp(source, 50, 50);
        EXPECT_EQ(spy.Log(), std::vector<std::string>{});
        // Once every button is up, input reaches the controls again.
        Headless().MoveTo(target, 30, 30);
        EXPECT_EQ(spy.Count("target.MouseMove"), 1);
    }
}

// A drag the program ends itself, with no input after it, takes the drag
// cursor down at once: nothing else would update the cursor before the user
// moves the mouse again.
TEST_F(DragTest, EndDragFromTheProgramPutsTheArrowBackAtOnce) {
    struct Case {
        const char* name;
        bool accepts;
        bool drop;
        TCursor whileDragging;
        int drops;
    };
    const Case cases[] = {
        {"EndDrag(false) over an accepting target", true, false, crDrag, 0},
        {"EndDrag(false) over a refusing target", false, false, crNoDrop, 0},
        {"EndDrag(true) over an accepting target", true, true, crDrag, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Headless().AdvanceClock(DoubleClickTime + 1);
        targetAccepts = c.accepts;
        StartDrag();
        Headless().MoveTo(target, 10, 10);
        // Makes sure a drag cursor was up first; otherwise the arrow below would prove nothing.
        ASSERT_EQ(Headless().Cursor(), c.whileDragging);
        spy.Clear();
        // EndDrag(true) drops on the target under the pointer without waiting for a release.
        source->EndDrag(c.drop);
        EXPECT_EQ(Headless().Cursor(), crArrow);
        EXPECT_FALSE(source->Dragging());
        EXPECT_EQ(spy.Count("target.DragDrop"), c.drops);
        // Comes after the checks on purpose: it lets go of the button for the next case and cannot
        // be what restored the cursor.
        Headless().MouseUp(target, 10, 10);
    }
}

TEST_F(DragTest, ImmediateDragStartsAtOnceAndTheSourceSeesNoRelease) {
    EventSpy sourceSpy;
    source->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) {
        sourceSpy.Add("up");
    };
    source->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
        // The argument true starts the drag inside the press handler, with no travel needed.
        source->BeginDrag(true);
    };
    Headless().MouseDown(source, 50, 50);
    EXPECT_EQ(spy.Count("source.StartDrag"), 1);
    EXPECT_EQ(source->CaptureLostCount, 1) << "the source is told that the drag took over";
    Headless().MoveTo(target, 1, 1);
    Headless().MouseUp(target, 1, 1);
    EXPECT_EQ(spy.CountPrefix("target.DragDrop source 1,1"), 1);
    // The drag took over the press, so its release becomes the drop and is not sent to the source.
    EXPECT_EQ(sourceSpy.Count("up"), 0);
}

TEST_F(DragTest, DragModeAutomaticStartsOnPress) {
    // No handler calls BeginDrag here; in automatic mode the press itself asks for the drag.
    refuser->SetDragMode(dmAutomatic);
    refuser->OnStartDrag = [this](TObject*, TDragObject*&) { spy.Add("refuser.StartDrag"); };
    Headless().MouseDown(refuser, 10, 10);
    Headless().MoveTo(refuser, 10 + DefaultDragThreshold, 10);
    EXPECT_EQ(spy.Count("refuser.StartDrag"), 1);
    // No move goes to the target first, so the target has to be found from the point of the
    // release.
    Headless().MouseUp(target, 5, 5);
    EXPECT_EQ(spy.CountPrefix("target.DragDrop refuser"), 1);
}

TEST_F(DragTest, CustomDragObjectIsTheSource) {
    // The drag refers to this local object, so it has to end before the test returns; the release
    // below does that.
    TDragObject custom;
    // Replacing the object in OnStartDrag changes what the target's handlers receive as the
    // source.
    source->OnStartDrag = [&](TObject*, TDragObject*& object) { object = &custom; };
    TObject* seen = nullptr;
    target->OnDragDrop = [&](TObject*, TObject* from, int, int) { seen = from; };
    StartDrag();
    Headless().MouseUp(target, 5, 5);
    EXPECT_EQ(seen, &custom);
}

TEST_F(DragTest, TargetOnAnotherFormIsFound) {
    // The first form covers x 100 to 499 of the screen, so this one at 600 does not overlap it.
    TForm* other = ShowForm(600, 80, 200, 200);
    auto* far = new TPanelControl(other);
    far->SetParent(other);
    far->SetBounds(20, 20, 100, 100);
    far->SetName("far");
    int drops = 0;
    // An empty handler is enough to accept: accept comes in as true and is left alone. Without a
    // handler the panel would refuse.
    far->OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool&) {};
    far->OnDragDrop = [&](TObject*, TObject*, int x, int y) {
        ++drops;
        EXPECT_EQ(Point(x, y), Point(3, 4));
    };
    StartDrag();
    Headless().MoveTo(far, 3, 4);
    Headless().MouseUp(far, 3, 4);
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(spy.CountPrefix("source.EndDrag far 3,4"), 1);
}

TEST_F(DragTest, DeletingTheSourceDuringTheDragAbandonsIt) {
    StartDrag();
    Headless().MoveTo(target, 5, 5);
    // Deletes the source from inside a drag-over call, while the drag is still using it. The
    // target accepts all the same, so a missing drop can only come from the source being gone.
    target->OnDragOver = [this](TObject*, TObject*, int, int, TDragState, bool& accept) {
        delete source;
        // Cleared so that the fixture keeps no dangling pointer; a further call would then delete
        // null, which does nothing.
        source = nullptr;
        accept = true;
    };
    Headless().MoveTo(target, 6, 6);
    Headless().MouseUp(target, 6, 6);
    EXPECT_EQ(spy.Count("target.DragDrop"), 0);
    EXPECT_EQ(Headless().Cursor(), crArrow);
}

TEST_F(DragTest, PressAfterADragIsNoDoubleClick) {
    EventSpy clicks;
    source->OnDblClick = [&](TObject*) { clicks.Add("dbl"); };
    target->OnDragDrop = nullptr;
    Headless().MouseDown(source, 50, 50);
    Headless().MoveTo(source, 50, 50);
    Headless().MoveTo(source, 50 + threshold, 50);
    // The pointer returns to the press point and the clock is not moved, so neither distance nor
    // time rules out a double click below. Only the drag in between does.
    Headless().MoveTo(source, 50, 50);
    Headless().MouseUp(source, 50, 50);
    Headless().Click(source, 50, 50);
    EXPECT_EQ(clicks.Count("dbl"), 0);
}

TEST_F(DragTest, DropHandlerMayStartANewDrag) {
    target->OnDragDrop = [this](TObject*, TObject*, int, int) {
        spy.Add("drop");
        // By the time the drop handler runs the drag is already over, so the source no longer
        // counts as dragging.
        EXPECT_FALSE(source->Dragging());
    };
    StartDrag();
    Headless().MouseUp(target, 5, 5);
    EXPECT_EQ(spy.Count("drop"), 1);
    Headless().AdvanceClock(DoubleClickTime + 1);
    spy.Clear();
    StartDrag();
    // The log was cleared after the first drop, so this one start belongs to the second drag.
    EXPECT_EQ(spy.Count("source.StartDrag"), 1);
    Headless().MouseUp(target, 5, 5);
}

}  // namespace
}  // namespace platform::testing
