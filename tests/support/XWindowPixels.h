// Reads a window's pixels from the X server into a platform bitmap, for the
// programs that check what a real window shows.
#pragma once

#include <X11/Xlib.h>

#include "platform/Graphics.h"

namespace orvex::testing {

// The whole of the window (true-colour visuals only); false when the server
// gives no image.
bool GrabWindowPixels(Display* display, Window window, platform::TBitmap& image);

}  // namespace orvex::testing
