// Where Tab and Shift+Tab lead in a form that sits among a program's own
// widgets: from control to control inside the form, and out of it at either
// end of its tab order, so the program's widgets and the form's controls make
// one tab chain.
#pragma once

#include "platform/Forms.h"

namespace platform::fltk {

enum class TTabDirection { Forward, Backward };

// The control the focus moves to inside the form, or nullptr when the move
// would wrap around the form's tab order: the focus then leaves the form.
TWinControl* TabTargetInside(const TForm& form, TTabDirection direction);

// The control that takes the focus when it arrives from the program's
// widgets: the first in tab order when coming forward, the last when coming
// back; nullptr when no control can take it.
TWinControl* EntryControl(const TForm& form, TTabDirection direction);

}  // namespace platform::fltk
