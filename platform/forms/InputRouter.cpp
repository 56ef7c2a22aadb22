// Routing of backend input to controls: mouse capture, double-clicks, the
// drag manager, keyboard focus and Tab, wheel; and the work done after every
// event (freeing released forms, painting, cursor).
#include "platform/forms/InputRouter.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/controls/ControlAccess.h"
#include "platform/controls/ControlPaint.h"
#include "platform/controls/ControlWatch.h"
#include "platform/controls/DragManager.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormAccess.h"

namespace platform {

namespace detail::router {

namespace {

// Turns backend events into calls on controls. DeliverInput finds the form by its window id, and a
// handler for the event's kind picks the target: mouse events go to the capturing control or the
// one under the pointer, keys to the active control. One shared state holds the capture, the held
// buttons, the last press and the press phase, and is updated before handlers run, as they may
// re-enter the router or free controls. After the event, AfterEvent deletes released forms,
// repaints and sets the cursor. Controls that vanish must be reported here, because the state
// keeps plain pointers to them.
struct TLastPress {
    TControl* Control = nullptr;
    TMouseButton Button = mbLeft;
    std::int64_t TimeMs = 0;
    TPoint ScreenPos;
    bool WasDouble = false;
};

// The life of the press in progress, as far as the router is concerned:
//
//   Idle --left press on a control with click events--> ClickArmed
//   ClickArmed --left release (Click when inside) / another press--> Idle
//   ClickArmed --the capture is lost--> Idle
//   any --a drag starts while a button is held--> DragOwned
//   DragOwned --every button up--> Idle
//
// While DragOwned the press belongs to the drag: presses and moves reach no
// control, nor does the release.
enum class TPressPhase { Idle, ClickArmed, DragOwned };

struct TRouterState {
    // In screen coordinates, as of the last mouse or wheel event.
    TPoint Pointer;
    // Mouse buttons only; the modifier keys are taken from each event.
    TShiftState Buttons;
    // Receives moves and releases wherever the pointer is, until the last button is up.
    TControl* Capture = nullptr;
    TControl* Hover = nullptr;
    TLastPress LastPress;
    TPressPhase Press = TPressPhase::Idle;
    // The character a backend sends after Tab must not reach the control that
    // Tab just focused.
    bool SwallowTabChar = false;
    // While false, the next UpdateCursor calls the backend even if the cursor has not changed.
    bool CursorKnown = false;
    TCursor ShownCursor = crDefault;
    // Above zero while an event is being dispatched; handlers that pump messages nest it deeper.
    int Depth = 0;
};

TRouterState& State() {
    // Never destroyed: controls deleted during program exit still report here.
    static auto* state = new TRouterState;
    return *state;
}

// The deepest enabled, visible control at a client point of a window control.
TControl* DeepestAt(TWinControl* parent, TPoint p, bool allowDisabled) {
    for (;;) {
        TControl* child = parent->ControlAtPos(p, allowDisabled);
        if (child == nullptr) return parent;
        auto* window = dynamic_cast<TWinControl*>(child);
        if (window == nullptr) return child;
        const TPoint origin = window->ClientToScreen(Point(0, 0));
        const TPoint parentOrigin = parent->ClientToScreen(Point(0, 0));
        // Moves the point from the parent's client area to the child's through their screen
        // origins. With origins (100, 100) and (130, 120), the point (50, 40) becomes (20, 20).
        p = Point(p.X - (origin.X - parentOrigin.X), p.Y - (origin.Y - parentOrigin.Y));
        // The point is on the child but outside its client area, for instance on a border, so its
        // own children are not searched.
        if (!PtInRect(window->ClientRect(), p)) return window;
        parent = window;
    }
}

TControl* ControlAtWindowPoint(TForm* form, TPoint p) {
    if (!PtInRect(form->ClientRect(), p)) return nullptr;
    // A disabled form keeps pointer input from all its controls.
    if (!form->Enabled()) return nullptr;
    return DeepestAt(form, p, false);
}

// Depth counter: work done after an event waits for the outermost one.
class TDepthScope {
public:
    TDepthScope() { ++State().Depth; }
    ~TDepthScope() { --State().Depth; }
    // A copy would lower the depth a second time for one raise.
    TDepthScope(const TDepthScope&) = delete;
    TDepthScope& operator=(const TDepthScope&) = delete;
};

void HandleMouseDown(const TInputEvent& event, TForm* form, const TPoint& screen) {
    TRouterState& s = State();
    switch (s.Press) {
    case TPressPhase::DragOwned:
        // The press reaches no control but is counted, because the drag owns the input until every
        // button is up.
        s.Buttons.Include(ButtonFlag(event.Button));
        return;
    case TPressPhase::Idle:
    case TPressPhase::ClickArmed:
        break;
    }
    // A drag begun with no button held leaves the phase at Idle, so the drag manager has to be
    // asked as well.
    if (TDragManager::Instance().Phase() == TDragPhase::Dragging) {
        s.Buttons.Include(ButtonFlag(event.Button));
        return;
    }
    TControl* target = s.Capture;
    if (target == nullptr) target = ControlAtWindowPoint(form, Point(event.X, event.Y));
    if (target == nullptr) return;
    s.Buttons.Include(ButtonFlag(event.Button));
    const TControlStyle style = target->ControlStyle();
    if (style.Contains(csCaptureMouse)) s.Capture = target;

    const TLastPress& last = s.LastPress;
    // A double-click needs the same control and button, close in time and place, and a first press
    // that was not itself a double. Three quick presses therefore count as single, double, single.
    const bool isDouble = style.Contains(csDoubleClicks) && last.Control == target &&
                          !last.WasDouble && last.Button == event.Button &&
                          event.TimeMs - last.TimeMs <= DoubleClickTime &&
                          std::abs(screen.X - last.ScreenPos.X) <= DoubleClickDistance &&
                          std::abs(screen.Y - last.ScreenPos.Y) <= DoubleClickDistance;
    // Recorded before any handler runs, so that ForgetControl can clear it if a handler frees the
    // target.
    s.LastPress = TLastPress{target, event.Button, event.TimeMs, screen, isDouble};

    // The button now going down is already among the held ones, so the handler sees it in the
    // shift state.
    TShiftState shift = ModifierKeys(event.Shift) + s.Buttons;
    if (isDouble) shift.Include(ssDouble);
    const bool clickEvents = style.Contains(csClickEvents);
    // The second press of a double-click is not armed. The whole sequence is Click and MouseUp at
    // the first release, DblClick and MouseDown at the second press, then MouseUp alone.
    s.Press = event.Button == mbLeft && !isDouble && clickEvents ? TPressPhase::ClickArmed
                                                                 : TPressPhase::Idle;

    TControlWatch watch(target);
    // The second press of a double-click raises DblClick first, then the
    // press itself with ssDouble, as on the classic platform.
    if (isDouble && clickEvents) {
        TControlAccess::DblClick(*target);
        if (watch.Get() == nullptr) return;
    }
    if (event.Button == mbLeft && !isDouble && target->DragMode() == dmAutomatic) {
        target->BeginDrag(false, -1);
        // Starting the drag can run handlers that free the target.
        if (watch.Get() == nullptr) return;
    }
    // Worked out only now, since the handlers above may have moved the control.
    const TPoint p = target->ScreenToClient(screen);
    TControlAccess::MouseDown(*target, event.Button, shift, p.X, p.Y);
}

void HandleMouseMove(const TInputEvent& event, TForm* form, const TPoint& screen) {
    TRouterState& s = State();
    // Updated even while a control has the capture or a drag is on, so the cursor is right once
    // they end.
    s.Hover = ControlAtWindowPoint(form, Point(event.X, event.Y));
    // True means the drag manager used the move, and no control hears of it.
    if (TDragManager::Instance().PointerMoved(screen)) return;
    switch (s.Press) {
    case TPressPhase::DragOwned:
        return;
    case TPressPhase::Idle:
    case TPressPhase::ClickArmed:
        break;
    }
    TControl* target = s.Capture != nullptr ? s.Capture : s.Hover;
    if (target == nullptr) return;
    const TShiftState shift = ModifierKeys(event.Shift) + s.Buttons;
    const TPoint p = target->ScreenToClient(screen);
    TControlAccess::MouseMove(*target, shift, p.X, p.Y);
}

void HandleMouseUp(const TInputEvent& event, TForm* form, const TPoint& screen) {
    TRouterState& s = State();
    // Taken out first, so that the tests below see what is still held and the handlers get a shift
    // state without this button.
    s.Buttons.Exclude(ButtonFlag(event.Button));
    auto& drag = TDragManager::Instance();
    if (drag.Phase() == TDragPhase::Dragging) {
        // With two buttons down, the first release leaves the drag going and the second one drops.
        // The phase returns to Idle before the drop, which may run handlers.
        if (s.Buttons.Empty()) {
            if (s.Press == TPressPhase::DragOwned) s.Press = TPressPhase::Idle;
            drag.PointerReleased(screen);
        }
        return;
    }
    switch (s.Press) {
    // The drag is over, for example cancelled by Escape, but buttons are still held. Their
    // releases are swallowed until the last one, so no control gets a release for a press that
    // became a drag.
    case TPressPhase::DragOwned:
        if (s.Buttons.Empty()) s.Press = TPressPhase::Idle;
        return;
    case TPressPhase::Idle:
    case TPressPhase::ClickArmed:
        break;
    }
    // The buttons came up before the possible drag turned into a real one. It is called off and
    // the release goes on as a normal click.
    if (drag.Phase() == TDragPhase::MaybeDrag && s.Buttons.Empty()) drag.End(false);

    TControl* target = s.Capture != nullptr ? s.Capture
                                            : ControlAtWindowPoint(form, Point(event.X, event.Y));
    // The target was read above, so the capturing control still gets this release. If another
    // button is down, the capture stays.
    if (s.Buttons.Empty()) s.Capture = nullptr;
    if (target == nullptr) return;
    const TShiftState shift = ModifierKeys(event.Shift) + s.Buttons;
    const TPoint p = target->ScreenToClient(screen);
    // A capturing control also gets releases outside its area; the rectangle test lets the user
    // cancel a click by moving off before letting go.
    const bool click = s.Press == TPressPhase::ClickArmed && event.Button == mbLeft &&
                       target->ControlStyle().Contains(csClickEvents) &&
                       PtInRect(target->ClientRect(), p);
    // Set before Click runs, so that a handler which pumps messages does not find the old press
    // still armed.
    if (event.Button == mbLeft) s.Press = TPressPhase::Idle;

    TControlWatch watch(target);
    if (click) {
        // Click comes before MouseUp, and its handler may free the control.
        TControlAccess::Click(*target);
        if (watch.Get() == nullptr) return;
    }
    TControlAccess::MouseUp(*target, event.Button, shift, p.X, p.Y);
}

void HandleWheel(const TInputEvent& event, TForm* form, const TPoint& screen) {
    // The wheel goes to the control under the pointer, whatever has the capture or the focus.
    TControl* target = ControlAtWindowPoint(form, Point(event.X, event.Y));
    const TShiftState shift = ModifierKeys(event.Shift) + State().Buttons;
    // A control that leaves the wheel unhandled passes it to its parent.
    std::vector<std::unique_ptr<TControlWatch>> chain;
    for (TControl* c = target; c != nullptr; c = c->Parent()) {
        // The whole parent chain is put under watch before the first handler runs, because a
        // handler may free controls further up. Freed ones are skipped below.
        chain.push_back(std::make_unique<TControlWatch>(c));
    }
    for (const auto& link : chain) {
        TControl* current = link->Get();
        if (current != nullptr && current->DoMouseWheel(shift, event.WheelDelta, screen)) return;
    }
}

TWinControl* KeyTarget(TForm* form) {
    TWinControl* active = form->ActiveControl();
    // An active control that cannot take the focus at the moment leaves the keys to the form
    // itself.
    if (active != nullptr && active->CanFocus()) return active;
    return form;
}

void HandleKeyDown(const TInputEvent& event, TForm* form) {
    TRouterState& s = State();
    s.SwallowTabChar = false;
    // Escape is used up only if there was a drag to cancel; otherwise it is an ordinary key.
    if (event.Key == VK_ESCAPE && TDragManager::Instance().CancelByKey()) return;
    TWinControl* target = KeyTarget(form);
    const TShiftState shift = ModifierKeys(event.Shift) + s.Buttons;
    std::uint16_t key = event.Key;
    TControlWatch watch(target);
    if (form->KeyPreview() && target != form) {
        TControlAccess::KeyDown(*form, key, shift);
        // The previewing form can use up the key by setting it to 0, or replace it: what follows
        // works with the changed value.
        if (key == 0 || watch.Get() == nullptr) return;
    }
    // Plain Tab and Shift+Tab move the focus unless the target wants tabs for itself. With Ctrl or
    // Alt held, Tab is delivered like other keys.
    if (key == VK_TAB && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt) &&
        (target == form || !TControlAccess::WantTabs(*target))) {
        form->SelectNext(form->ActiveControl(), !shift.Contains(ssShift), true);
        s.SwallowTabChar = true;
        return;
    }
    TControlAccess::KeyDown(*target, key, shift);
}

void HandleKeyUp(const TInputEvent& event, TForm* form) {
    // Looked up afresh, so the release of a Tab goes to the control that the Tab focused.
    TWinControl* target = KeyTarget(form);
    const TShiftState shift = ModifierKeys(event.Shift) + State().Buttons;
    std::uint16_t key = event.Key;
    TControlWatch watch(target);
    if (form->KeyPreview() && target != form) {
        TControlAccess::KeyUp(*form, key, shift);
        if (key == 0 || watch.Get() == nullptr) return;
    }
    TControlAccess::KeyUp(*target, key, shift);
}

void HandleChar(const TInputEvent& event, TForm* form) {
    TRouterState& s = State();
    // Holds for one character only: the next one clears the flag, whether it is a tab or not.
    if (s.SwallowTabChar && event.Char == '\t') {
        s.SwallowTabChar = false;
        return;
    }
    s.SwallowTabChar = false;
    TWinControl* target = KeyTarget(form);
    char key = event.Char;
    TControlWatch watch(target);
    if (form->KeyPreview() && target != form) {
        TControlAccess::KeyPress(*form, key);
        if (key == 0 || watch.Get() == nullptr) return;
    }
    TControlAccess::CharArrived(*target, key);
}

void Dispatch(const TInputEvent& event) {
    TForm* form = FormOfWindow(event.Window);
    // An event may still arrive for a window its form has already dropped; it is ignored.
    if (form == nullptr) return;
    const TPoint screen = form->ClientToScreen(Point(event.X, event.Y));
    switch (event.Kind) {
    case TInputKind::MouseDown:
        // Stored before the handler runs, so that PointerPos is current for the code it calls.
        State().Pointer = screen;
        HandleMouseDown(event, form, screen);
        break;
    case TInputKind::MouseUp:
        State().Pointer = screen;
        HandleMouseUp(event, form, screen);
        break;
    case TInputKind::MouseMove:
        State().Pointer = screen;
        HandleMouseMove(event, form, screen);
        break;
    case TInputKind::Wheel:
        State().Pointer = screen;
        HandleWheel(event, form, screen);
        break;
    case TInputKind::KeyDown:
        HandleKeyDown(event, form);
        break;
    case TInputKind::KeyUp:
        HandleKeyUp(event, form);
        break;
    case TInputKind::Char:
        HandleChar(event, form);
        break;
    case TInputKind::CloseRequest:
        form->Close();
        break;
    case TInputKind::WindowMoved:
        // For this kind X and Y are the window's new position, not a point inside it.
        TFormAccess::WindowMoved(*form, event.X, event.Y);
        break;
    }
}

}  // namespace

void DragStarted() {
    TRouterState& s = State();
    // With a button down, the drag takes over the press and its release will not click. A drag
    // started from code with no button held has no press to own.
    s.Press = s.Buttons.Empty() ? TPressPhase::Idle : TPressPhase::DragOwned;
    // A press that began a drag cannot be the first half of a double-click.
    s.LastPress = TLastPress{};
    if (TControl* lost = s.Capture) {
        // Cleared before the control is told, so that its handler finds the capture already gone.
        s.Capture = nullptr;
        TControlAccess::MouseCaptureLost(*lost);
    }
}

TPoint PointerPos() {
    return State().Pointer;
}

bool AnyButtonHeld() {
    return !State().Buttons.Empty();
}

TControl* CaptureControl() {
    return State().Capture;
}

void ForgetControl(TControl* control) {
    // Only compares pointers and raises no event, so the control is not called back.
    TRouterState& s = State();
    if (s.Capture == control) s.Capture = nullptr;
    if (s.Hover == control) s.Hover = nullptr;
    if (s.LastPress.Control == control) s.LastPress = TLastPress{};
}

void ControlBecameUnavailable(TControl* control) {
    TRouterState& s = State();
    auto* window = dynamic_cast<TWinControl*>(control);
    // True for the control itself and for what lies within it: hiding a panel also concerns the
    // button on it that has the capture.
    auto inside = [&](TControl* c) {
        return c != nullptr && (c == control || (window != nullptr && window->ContainsControl(c)));
    };
    if (inside(s.Capture)) {
        TControl* lost = s.Capture;
        s.Capture = nullptr;
        // Without this, the coming release could still count as a click.
        if (s.Press == TPressPhase::ClickArmed) s.Press = TPressPhase::Idle;
        TControlAccess::MouseCaptureLost(*lost);
    }
    auto& drag = TDragManager::Instance();
    if (inside(drag.Source())) drag.End(false);
    if (inside(s.Hover)) s.Hover = nullptr;
    if (window != nullptr) {
        if (TForm* form = GetParentForm(control)) {
            // A form that becomes unavailable itself keeps its active control, so showing it again
            // returns to the same place.
            if (form != control && inside(form->ActiveControl())) form->SetActiveControl(nullptr);
        }
    }
}

void ResetInput() {
    TRouterState& s = State();
    TDragManager::Instance().End(false);
    if (TControl* lost = s.Capture) {
        s.Capture = nullptr;
        TControlAccess::MouseCaptureLost(*lost);
    }
    s.Buttons = TShiftState{};
    s.Hover = nullptr;
    s.LastPress = TLastPress{};
    s.Press = TPressPhase::Idle;
    s.SwallowTabChar = false;
    // A newly installed backend has not been told the cursor, so the next update must send it.
    s.CursorKnown = false;
}

void UpdateCursor() {
    TRouterState& s = State();
    // The screen's cursor wins, then the drag's, then that of the capturing or hovered control. A
    // control left at crDefault takes its parent's, and if none sets one the arrow is used.
    TCursor cursor = Screen.Cursor();
    if (cursor == crDefault) cursor = TDragManager::Instance().DragCursor();
    if (cursor == crDefault) {
        for (TControl* c = s.Capture != nullptr ? s.Capture : s.Hover;
             c != nullptr && cursor == crDefault; c = c->Parent()) {
            cursor = c->Cursor();
        }
    }
    if (cursor == crDefault) cursor = crArrow;
    // This runs after every event, so the backend is called only for a change.
    if (s.CursorKnown && cursor == s.ShownCursor) return;
    s.CursorKnown = true;
    s.ShownCursor = cursor;
    Backend().SetCursor(cursor);
}

void RepaintAll() {
    ReleaseCanvases();
    // A copy, because paint handlers may create or free forms and so change the registry during
    // the loop.
    const std::vector<TForm*> forms = AllForms();
    for (TForm* form : forms) {
        // The application's exception handler may have freed a form.
        const auto& alive = AllForms();
        // Compares addresses only, so a form that has been freed is not touched.
        if (std::find(alive.begin(), alive.end(), form) == alive.end()) continue;
        if (!form->Visible()) continue;
        // The platform repaints outside any event, so a paint handler's
        // exception is reported here; what it left undrawn stays waiting for
        // the next repaint, and the other forms still paint.
        try {
            TControlAccess::FlushPaint(*form);
        } catch (const std::exception& e) {
            Application.HandleException(e);
        }
    }
}

void AfterEvent() {
    // Released forms may be running the handler that released them; they go
    // only once the outermost event is done.
    if (State().Depth == 0) {
        try {
            FreeReleasedForms();
        } catch (const std::exception& e) {
            Application.HandleException(e);
        }
    }
    // Also runs at a nested depth: a handler that pumps messages sees its forms repainted, while
    // deleting them still waits.
    RepaintAll();
    UpdateCursor();
}

TControl* FindDragTarget(const TPoint& screenPos, bool allowDisabled) {
    const std::vector<TForm*> forms = VisibleFormsBottomToTop();
    // From the topmost form down. The first form containing the point decides, so a disabled one
    // yields no target rather than letting the drag through to a form beneath.
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        TForm* form = *it;
        const TPoint p = form->ScreenToClient(screenPos);
        if (!PtInRect(form->ClientRect(), p)) continue;
        if (!allowDisabled && !form->Enabled()) return nullptr;
        return DeepestAt(form, p, allowDisabled);
    }
    return nullptr;
}

}  // namespace detail::router

void RepaintPending() {
    // The event in progress ends in AfterEvent, which will do this work.
    if (detail::router::State().Depth > 0) return;
    detail::router::AfterEvent();
}

void DeliverInput(const TInputEvent& event) {
    {
        // The inner block ends the scope before AfterEvent is called. Otherwise the depth would
        // still be 1 there and released forms would not be deleted.
        detail::router::TDepthScope depth;
        try {
            detail::router::Dispatch(event);
        } catch (const std::exception& e) {
            // Reported here so that an exception in one handler does not end the message loop, and
            // AfterEvent still runs.
            Application.HandleException(e);
        }
    }
    detail::router::AfterEvent();
}

}  // namespace platform
