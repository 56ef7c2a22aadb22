// Internal to the platform: the application, the input router and the forms
// hook reach the window bookkeeping of forms through this class, so it stays
// private for everybody else.
#pragma once

#include "platform/Forms.h"

namespace platform::detail {

class TFormAccess {
public:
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

}  // namespace platform::detail
