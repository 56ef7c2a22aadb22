// Internal to the platform: how the controls reach the forms layer above
// them. The forms layer keeps the input router (mouse capture, the control
// under the pointer, the press in progress, the cursor shown) and the focus
// (each form's active control); controls must tell it when they go away or
// become unavailable, and ask it about the pointer and the focus. The forms
// layer fills the hook before any form exists. A program that has controls
// but no forms has neither a router nor a focus: until the hook is filled,
// the calls below tell nobody and answer "none".
#pragma once

#include "platform/Backend.h"
#include "platform/Controls.h"

namespace platform::detail {

struct TFormsHook {
    // --- The input router ---
    // Forgets the router's references to a control that is going away.
    void (*ForgetControl)(TControl* control);
    // The control was hidden or disabled: it loses the mouse capture, a drag
    // it is the source of, and the focus (for itself and everything inside).
    void (*ControlBecameUnavailable)(TControl* control);
    void (*UpdateCursor)();
    TPoint (*PointerPos)();
    // A drag started: the press that led to it now belongs to the drag.
    void (*DragStarted)();
    TControl* (*FindDragTarget)(const TPoint& screenPos, bool allowDisabled);

    // --- The focus ---
    // The form the control is placed on (the control itself for a form).
    TWinControl* (*FormOf)(const TControl* control);
    TWinControl* (*ActiveControl)(const TWinControl* form);
    void (*SetActiveControl)(TWinControl* form, TWinControl* control);
    // Clears the active control of the control's form, without events, when
    // it is the control or lies inside it (the control is leaving the form).
    void (*ForgetActive)(TWinControl* control);

    // --- The backend ---
    // The installed backend (its clipboard).
    TBackend& (*Backend)();
};

// Called by the forms layer; the hook must outlive every control.
void SetFormsHook(const TFormsHook* hook);

// The controls' side of the hook.
//
// Forgets every reference the platform holds to a control that is going
// away: the router's, the watches' and the drag manager's.
void ForgetControl(TControl* control);
void ControlBecameUnavailable(TControl* control);
void UpdateCursor();
TPoint PointerPos();
void DragStarted();
TWinControl* FormOf(const TControl* control);
TWinControl* ActiveControl(const TWinControl* form);
void SetActiveControl(TWinControl* form, TWinControl* control);
void ForgetActive(TWinControl* control);
// The installed backend, or null while the hook is not filled.
TBackend* InstalledBackend();

}  // namespace platform::detail
