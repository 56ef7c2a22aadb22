// Internal to the platform: the registry of forms that the form code keeps.
#pragma once

#include <vector>

#include "platform/Forms.h"

namespace platform::detail {

// Every existing form, in creation order.
const std::vector<TForm*>& AllForms();
// Visible forms with a window, the topmost last.
std::vector<TForm*> VisibleFormsBottomToTop();
TForm* FormOfWindow(TWindowId window);
// Deletes the forms whose Release was called.
void FreeReleasedForms();
// The form is being deleted: it leaves the registry of forms.
void FormDestroyed(TForm* form);

}  // namespace platform::detail
