// Internal to the platform: the input router, the drag manager and the form
// code reach the protected input and painting hooks of controls through this
// class, so those hooks stay protected for everybody else.
#pragma once

#include <vector>

#include "platform/Controls.h"
#include "platform/Forms.h"

namespace platform::detail {

class TControlAccess {
public:
    static void MouseDown(TControl& c, TMouseButton b, TShiftState s, int x, int y) {
        c.MouseDown(b, s, x, y);
    }
    static void MouseUp(TControl& c, TMouseButton b, TShiftState s, int x, int y) {
        c.MouseUp(b, s, x, y);
    }
    static void MouseMove(TControl& c, TShiftState s, int x, int y) { c.MouseMove(s, x, y); }
    static void Click(TControl& c) { c.Click(); }
    static void DblClick(TControl& c) { c.DblClick(); }
    static void MouseCaptureLost(TControl& c) { c.MouseCaptureLost(); }
    static void DoStartDrag(TControl& c, TDragObject*& o) { c.DoStartDrag(o); }
    static void DoEndDrag(TControl& c, TObject* target, int x, int y) { c.DoEndDrag(target, x, y); }

    static void KeyDown(TWinControl& c, std::uint16_t& key, TShiftState s) { c.KeyDown(key, s); }
    static void KeyUp(TWinControl& c, std::uint16_t& key, TShiftState s) { c.KeyUp(key, s); }
    static void KeyPress(TWinControl& c, char& key) { c.KeyPress(key); }
    static void CharArrived(TWinControl& c, char& key) { c.CharArrived(key); }
    static void DoEnter(TWinControl& c) { c.DoEnter(); }
    static void DoExit(TWinControl& c) { c.DoExit(); }
    static bool WantTabs(const TWinControl& c) { return c.WantTabs(); }

    static TPoint SurfaceClientOrigin(const TControl& c) { return c.SurfaceClientOrigin(); }
    static TRect SurfaceBounds(const TControl& c) { return c.SurfaceBounds(); }
    static TBitmap* Surface(TControl& c) { return c.Surface(); }
    static void FlushPaint(TControl& c) { c.FlushPaint(); }
    static void DropWindow(TForm& f) { f.DropWindow(); }
    static void EnsureWindow(TForm& f) { f.EnsureWindow(); }
    static void WindowMoved(TForm& f, int left, int top) { f.WindowMoved(left, top); }
    // Clears the form's active control, without events, when it is the
    // control or lies inside it (the control is going away).
    static void ForgetActive(TForm& f, TWinControl* control) {
        if (f.m_activeControl != nullptr && control->ContainsControl(f.m_activeControl)) {
            f.m_activeControl = nullptr;
        }
    }
};

// Holds a control pointer that turns to nullptr when the control is deleted,
// so code that runs handlers can tell whether the control survived them.
class TControlWatch {
public:
    explicit TControlWatch(TControl* control);
    ~TControlWatch();
    TControlWatch(const TControlWatch&) = delete;
    TControlWatch& operator=(const TControlWatch&) = delete;

    TControl* Get() const { return m_control; }

private:
    friend void ForgetControl(TControl* control);
    TControl* m_control;
};

// The shift-state flag that stands for a mouse button while it is held; the
// input router and the headless backend both keep held buttons as such flags.
constexpr TShiftStateItem ButtonFlag(TMouseButton button) {
    switch (button) {
    case mbRight:
        return ssRight;
    case mbMiddle:
        return ssMiddle;
    case mbLeft:
        break;
    }
    return ssLeft;
}

// Every existing form, in creation order (kept by the form code).
const std::vector<TForm*>& AllForms();
// Visible forms with a window, the topmost last.
std::vector<TForm*> VisibleFormsBottomToTop();
TForm* FormOfWindow(TWindowId window);

// Runs after each delivered event (and after Show, ProcessMessages and
// setter-driven tests' pixel reads): frees released forms, repaints and
// presents every form, and shows the right cursor.
void AfterEvent();
void RepaintAll();
// Every control canvas is set up afresh at its next use, as if the device
// contexts of a window system were given back when it goes idle.
void ReleaseCanvases();
std::uint64_t CanvasGeneration();
void UpdateCursor();
// The backend changed: no button is held any more, a drag in progress is
// abandoned, and the cursor the backend shows is unknown.
void ResetInput();

// Input state kept by the router.
TPoint PointerPos();
bool AnyButtonHeld();
TControl* CaptureControl();
// A drag started: the press that led to it now belongs to the drag, so the
// control holding the capture is told it lost it, and the rest of the press
// (moves after a cancel, the release) reaches no control.
void DragStarted();
// Forgets every reference the router and the drag manager hold to a control
// that is going away (or being hidden, disabled or reparented).
void ForgetControl(TControl* control);
// The control was hidden or disabled: it loses the mouse capture, a drag it
// is the source of, and the focus (for itself and everything inside it).
void ControlBecameUnavailable(TControl* control);
// Deletes the forms whose Release was called.
void FreeReleasedForms();
// The form is being deleted: it leaves the registry of forms.
void FormDestroyed(TForm* form);

}  // namespace platform::detail
