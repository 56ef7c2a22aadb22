// The controls' end of the hook to the forms layer (see FormsHook.h).
#include "platform/controls/FormsHook.h"

#include "platform/controls/ControlWatch.h"
#include "platform/controls/DragManager.h"

namespace platform {

namespace detail {

namespace {

// Constant-initialised, so it is in place before any dynamic initialiser
// fills it and stays after every destructor at exit.
const TFormsHook* g_hook = nullptr;

}  // namespace

void SetFormsHook(const TFormsHook* hook) {
    g_hook = hook;
}

void ForgetControl(TControl* control) {
    if (g_hook != nullptr) g_hook->ForgetControl(control);
    TControlWatch::ControlGone(control);
    TDragManager::Instance().ForgetControl(control);
}

void ControlBecameUnavailable(TControl* control) {
    if (g_hook != nullptr) g_hook->ControlBecameUnavailable(control);
}

TBackend* InstalledBackend() {
    return g_hook != nullptr ? &g_hook->Backend() : nullptr;
}

void UpdateCursor() {
    if (g_hook != nullptr) g_hook->UpdateCursor();
}

TPoint PointerPos() {
    return g_hook != nullptr ? g_hook->PointerPos() : TPoint{};
}

void DragStarted() {
    if (g_hook != nullptr) g_hook->DragStarted();
}

TWinControl* FormOf(const TControl* control) {
    return g_hook != nullptr ? g_hook->FormOf(control) : nullptr;
}

TWinControl* ActiveControl(const TWinControl* form) {
    return g_hook != nullptr ? g_hook->ActiveControl(form) : nullptr;
}

void SetActiveControl(TWinControl* form, TWinControl* control) {
    if (g_hook != nullptr) g_hook->SetActiveControl(form, control);
}

void ForgetActive(TWinControl* control) {
    if (g_hook != nullptr) g_hook->ForgetActive(control);
}

}  // namespace detail

TControl* FindDragTarget(const TPoint& ScreenPos, bool AllowDisabled) {
    if (detail::g_hook == nullptr) return nullptr;
    return detail::g_hook->FindDragTarget(ScreenPos, AllowDisabled);
}

}  // namespace platform
