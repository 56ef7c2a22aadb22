#include "platform/backends/fltk/Display.h"

#include <FL/Fl.H>
#include <FL/x.H>

namespace platform::fltk {

bool OpenDisplay(std::string& error) {
    if (fl_display != nullptr) return true;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        const char* name = XDisplayName(nullptr);
        error = std::string("Cannot open the X display \"") + (name != nullptr ? name : "") + "\"";
        return false;
    }
    fl_open_display(display);
    // Pixels are drawn exactly only on a true-colour visual; where the server
    // has none, the toolkit's dithering is the best available.
    Fl::visual(FL_RGB);
    return true;
}

std::uint32_t ServerEventTime() {
    return static_cast<std::uint32_t>(fl_event_time);
}

void FlushDisplay() {
    if (fl_display != nullptr) XFlush(fl_display);
}

}  // namespace platform::fltk
