// Internal to the platform: the forms layer's end of the hook through which
// controls reach the input router and the focus (platform/controls/FormsHook.h).
#pragma once

namespace platform::detail {

// Fills the hook; the application does it before any form exists.
void FillFormsHook();

}  // namespace platform::detail
