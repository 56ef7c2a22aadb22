// Connection to the X display, kept apart because the window system's
// headers define macros that clash with the platform's names.
#pragma once

#include <string>

namespace platform::fltk {

// Opens the display named by the environment and hands it to the toolkit,
// once. Returns false with a message when there is no display; the toolkit
// itself would end the program instead.
bool OpenDisplay(std::string& error);

}  // namespace platform::fltk
