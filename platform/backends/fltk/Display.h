// Connection to the X display, kept apart because the window system's
// headers define macros that clash with the platform's names.
#pragma once

#include <cstdint>
#include <string>

namespace platform::fltk {

// Opens the display named by the environment and hands it to the toolkit,
// once. Returns false with a message when there is no display; the toolkit
// itself would end the program instead.
bool OpenDisplay(std::string& error);

// The window system's time stamp of the event the toolkit is handling, or of
// the last one that carried a stamp (milliseconds, wrapping at 2^32).
std::uint32_t ServerEventTime();

// Sends the requests buffered for the display (a cursor change, say) to the
// window system now instead of at the next round of the event loop.
void FlushDisplay();

}  // namespace platform::fltk
