// Internal to the platform: the life of the controls' canvases.
#pragma once

#include <cstdint>

namespace platform::detail {

// Every control canvas is set up afresh at its next use, as if the device
// contexts of a window system were given back when it goes idle.
void ReleaseCanvases();
std::uint64_t CanvasGeneration();

}  // namespace platform::detail
