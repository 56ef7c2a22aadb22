// The forms layer's answers to the controls: the router and the focus.
#include "platform/forms/FillFormsHook.h"

#include "platform/controls/FormsHook.h"
#include "platform/forms/FormAccess.h"
#include "platform/forms/InputRouter.h"

namespace platform::detail {

namespace {

// Gives the controls layer a constant table of function pointers through which controls reach the
// input router, the form's focus and the backend. The small adapters turn general control pointers
// into forms before passing the call on.
TWinControl* FormOf(const TControl* control) {
    return GetParentForm(control);
}

TWinControl* ActiveControl(const TWinControl* form) {
    // The cast is unchecked, so the caller must pass a real form, such as FormOf returned.
    return static_cast<const TForm*>(form)->ActiveControl();
}

void SetActiveControl(TWinControl* form, TWinControl* control) {
    static_cast<TForm*>(form)->SetActiveControl(control);
}

void ForgetActive(TWinControl* control) {
    if (TForm* form = GetParentForm(control)) TFormAccess::ForgetActive(*form, control);
}

constexpr TFormsHook kFormsHook{
    &router::ForgetControl,
    &router::ControlBecameUnavailable,
    &router::UpdateCursor,
    &router::PointerPos,
    &router::DragStarted,
    &router::FindDragTarget,
    &FormOf,
    &ActiveControl,
    &SetActiveControl,
    &ForgetActive,
    &platform::Backend,
};

}  // namespace

void FillFormsHook() {
    SetFormsHook(&kFormsHook);
}

}  // namespace platform::detail
