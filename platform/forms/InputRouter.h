// Internal to the platform: the input router, which turns backend input into
// control events (capture, double-clicks, the drag manager, focus and Tab,
// wheel), and the work done after every event.
#pragma once

#include "platform/Forms.h"

namespace platform::detail::router {

// Runs after each delivered event (and after Show, ProcessMessages and
// setter-driven tests' pixel reads): frees released forms, repaints and
// presents every form, and shows the right cursor.
void AfterEvent();
void RepaintAll();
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
// Forgets the router's references to a control that is going away (or being
// hidden, disabled or reparented).
void ForgetControl(TControl* control);
// The control was hidden or disabled: it loses the mouse capture, a drag it
// is the source of, and the focus (for itself and everything inside it).
void ControlBecameUnavailable(TControl* control);
// The control under a screen point, on the topmost visible form there.
TControl* FindDragTarget(const TPoint& screenPos, bool allowDisabled);

}  // namespace platform::detail::router
