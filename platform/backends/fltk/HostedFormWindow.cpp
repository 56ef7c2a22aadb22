#include "platform/backends/fltk/HostedFormWindow.h"

#include <FL/Fl.H>

#include "platform/backends/fltk/HostFocus.h"
#include "platform/controls/ControlAccess.h"
#include "platform/controls/DragManager.h"
#include "platform/forms/Form.h"

namespace platform::fltk {

namespace {

TTabDirection DirectionOf(int fltkState) {
    return (fltkState & FL_SHIFT) != 0 ? TTabDirection::Backward : TTabDirection::Forward;
}

// Tab with Ctrl or Alt is no focus move; the program may use it.
bool IsPlainTab(int fltkKey, int fltkState) {
    return fltkKey == FL_Tab && (fltkState & (FL_CTRL | FL_ALT)) == 0;
}

}  // namespace

THostedFormWindow::THostedFormWindow(TFltkBackend& backend, TWindowId id, const TWindowParams& params)
    : TFormWindow(backend, id, params) {
    label(nullptr);
}

void THostedFormWindow::Reveal(bool visible) {
    // The toolkit makes the child window when the program's window is shown,
    // and shows it with its group; until then only the flag is set.
    if (visible) {
        Fl_Widget::show();
    } else {
        Fl_Widget::hide();
    }
}

bool THostedFormWindow::ShowsCursor() const {
    return m_pointerInside || Fl::pushed() == this;
}

int THostedFormWindow::handle(int event) {
    switch (event) {
    case FL_FOCUS:
        FocusArrived();
        return 1;
    case FL_UNFOCUS:
        return 1;
    case FL_ENTER:
        m_pointerInside = true;
        Backend().ApplyCursor(*this);
        return TFormWindow::handle(event);
    case FL_LEAVE:
        m_pointerInside = false;
        // Over the program's widgets the program's cursor shows; a drag that
        // left the window keeps the platform's.
        if (Fl::pushed() != this) cursor(FL_CURSOR_DEFAULT);
        return 1;
    case FL_KEYDOWN:
        return HandleKeyDown(event);
    case FL_KEYUP:
        if (Fl::focus() != this) return 0;
        return TFormWindow::handle(event);
    case FL_SHORTCUT:
        // Keys the focused widget of the program left unused are the
        // program's shortcuts, not input for the form.
        return 0;
    default:
        return TFormWindow::handle(event);
    }
}

int THostedFormWindow::HandleKeyDown(int event) {
    if (Fl::focus() != this) return 0;
    const int key = Fl::event_key();
    const int state = Fl::event_state();
    TForm* form = detail::FormOfWindow(Id());
    if (form != nullptr && IsPlainTab(key, state)) {
        TWinControl* active = form->ActiveControl();
        const bool controlTakesTab = active != nullptr && detail::TControlAccess::WantTabs(*active);
        // Unhandled, the toolkit's own navigation moves the focus on to the
        // program's next or previous widget.
        if (!controlTakesTab && TabTargetInside(*form, DirectionOf(state)) == nullptr) return 0;
    }
    if (key == FL_Escape) {
        // Escape that cancels a drag of the platform or closes a control's
        // editor (the focus goes back to the control) is the platform's;
        // otherwise it is the program's (a dialog of the program closes).
        const bool dragging = detail::TDragManager::Instance().Phase() != detail::TDragPhase::Idle;
        const TWinControl* focused = form != nullptr ? form->ActiveControl() : nullptr;
        TFormWindow::handle(event);
        const TForm* after = detail::FormOfWindow(Id());
        const bool focusMoved = after != nullptr && after->ActiveControl() != focused;
        return dragging || focusMoved ? 1 : 0;
    }
    return TFormWindow::handle(event);
}

void THostedFormWindow::FocusArrived() {
    // Tab and Shift+Tab from the program's widgets enter the form at the
    // matching end of its tab order; a click focuses what it hits itself.
    if (!IsPlainTab(Fl::event_key(), Fl::event_state())) return;
    TForm* form = detail::FormOfWindow(Id());
    if (form == nullptr) return;
    if (TWinControl* entry = EntryControl(*form, DirectionOf(Fl::event_state()))) {
        form->SetActiveControl(entry);
        RepaintPending();
    }
}

}  // namespace platform::fltk
