// The end-to-end test's view of the X display, independent of the program
// under test:
//
//   e2e_screen_tool grab WINDOW SCREENSHOT.png REFERENCE.png
//       saves the whole screen, then checks that the window's client area
//       shows exactly the reference image; retries for a while, because the
//       program draws asynchronously after its window is mapped
//   e2e_screen_tool close WINDOW
//       asks the window to close the way a window manager's close box does
//   e2e_screen_tool row WINDOW Y X0 X1
//       prints the colours of the window's client pixels X0..X1-1 on line Y,
//       as RRGGBB separated by blanks
//   e2e_screen_tool cursor
//       prints the size and hot spot of the pointer's current picture and
//       the colour at the hot spot as AARRGGBB (needs the XFIXES extension;
//       exits 77 when built without it)
//
// Exit status: 0 on success, 1 on a mismatch or error.
#include <chrono>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <string>
#include <thread>

#include "platform/Graphics.h"
#include "tests/support/XWindowPixels.h"

// The X headers come last: they define macros that clash with ordinary names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#ifdef ORVEX_HAVE_XFIXES
#include <X11/extensions/Xfixes.h>
#endif

namespace {

constexpr int GrabAttempts = 50;
constexpr auto GrabRetryDelay = std::chrono::milliseconds(100);
constexpr int ReportedMismatches = 5;
constexpr int SkipStatus = 77;

// The root window's pixels as a platform bitmap.
bool GrabScreen(Display* display, platform::TBitmap& screen) {
    return orvex::testing::GrabWindowPixels(display, DefaultRootWindow(display), screen);
}

// Pixels of the window's area on the screen that differ from the reference.
int CountMismatches(const platform::TBitmap& screen, const platform::TBitmap& reference,
                    int left, int top, bool report) {
    int mismatches = 0;
    for (int y = 0; y < reference.Height(); ++y) {
        for (int x = 0; x < reference.Width(); ++x) {
            const platform::TColor expected = reference.Pixel(x, y);
            const platform::TColor actual = screen.Pixel(left + x, top + y);
            if (expected == actual) continue;
            if (report && mismatches < ReportedMismatches) {
                std::cerr << "  at " << x << "," << y << ": screen " << std::hex << actual
                          << ", reference " << expected << std::dec << '\n';
            }
            ++mismatches;
        }
    }
    return mismatches;
}

int Grab(Display* display, Window window, const std::string& screenshotPath,
         const std::string& referencePath) {
    platform::TBitmap reference;
    reference.LoadFromPNG(referencePath);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        std::cerr << "no such window\n";
        return 1;
    }
    if (attributes.map_state != IsViewable) {
        std::cerr << "the window is not viewable\n";
        return 1;
    }
    if (attributes.width != reference.Width() || attributes.height != reference.Height()) {
        std::cerr << "window is " << attributes.width << "x" << attributes.height
                  << ", reference is " << reference.Width() << "x" << reference.Height() << '\n';
        return 1;
    }
    platform::TBitmap screen;
    int left = 0;
    int top = 0;
    int mismatches = -1;
    for (int attempt = 0; attempt < GrabAttempts && mismatches != 0; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(GrabRetryDelay);
        Window child = 0;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &left, &top,
                              &child);
        if (!GrabScreen(display, screen)) {
            std::cerr << "cannot read the screen\n";
            return 1;
        }
        mismatches = CountMismatches(screen, reference, left, top, false);
    }
    screen.SaveToPNG(screenshotPath);
    std::cout << "window at " << left << "," << top << " size " << reference.Width() << "x"
              << reference.Height() << ": " << mismatches << " pixels differ from the reference\n";
    if (mismatches != 0) CountMismatches(screen, reference, left, top, true);
    return mismatches == 0 ? 0 : 1;
}

int Close(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    return 0;
}

int PrintRow(Display* display, Window window, int y, int x0, int x1) {
    int left = 0;
    int top = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &left, &top, &child);
    platform::TBitmap screen;
    if (!GrabScreen(display, screen)) {
        std::cerr << "cannot read the screen\n";
        return 1;
    }
    for (int x = x0; x < x1; ++x) {
        const platform::TColor c = screen.Pixel(left + x, top + y);
        // TColor keeps blue in the high byte: print as RRGGBB.
        const unsigned rgb = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
        std::cout << (x > x0 ? " " : "") << std::hex << std::setw(6) << std::setfill('0') << rgb << std::dec;
    }
    std::cout << '\n';
    return 0;
}

int PrintCursor(Display* display) {
#ifdef ORVEX_HAVE_XFIXES
    int eventBase = 0;
    int errorBase = 0;
    if (!XFixesQueryExtension(display, &eventBase, &errorBase)) {
        std::cerr << "the display has no XFIXES extension\n";
        return SkipStatus;
    }
    XFixesCursorImage* cursor = XFixesGetCursorImage(display);
    if (cursor == nullptr) return 1;
    const unsigned long hotPixel = cursor->pixels[cursor->yhot * cursor->width + cursor->xhot];
    std::cout << "cursor " << cursor->width << "x" << cursor->height << " hot " << cursor->xhot
              << "," << cursor->yhot << " colour " << std::hex << std::setw(8)
              << std::setfill('0') << (hotPixel & 0xFFFFFFFFUL) << std::dec << '\n';
    XFree(cursor);
    return 0;
#else
    (void)display;
    std::cerr << "built without XFIXES\n";
    return SkipStatus;
#endif
}

int Usage() {
    std::cerr << "usage: e2e_screen_tool grab WINDOW SCREENSHOT.png REFERENCE.png\n"
                 "       e2e_screen_tool close WINDOW\n"
                 "       e2e_screen_tool row WINDOW Y X0 X1\n"
                 "       e2e_screen_tool cursor\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    const Window window = argc > 2 ? std::strtoul(argv[2], nullptr, 0) : 0;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::cerr << "cannot open the X display\n";
        return 1;
    }
    int result = 1;
    try {
        if (command == "grab" && argc == 5) {
            result = Grab(display, window, argv[3], argv[4]);
        } else if (command == "close" && argc == 3) {
            result = Close(display, window);
        } else if (command == "row" && argc == 6) {
            result = PrintRow(display, window, std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
        } else if (command == "cursor" && argc == 2) {
            result = PrintCursor(display);
        } else {
            result = Usage();
        }
    } catch (const std::exception& e) {
        std::cerr << "e2e_screen_tool: " << e.what() << '\n';
    }
    XCloseDisplay(display);
    return result;
}
