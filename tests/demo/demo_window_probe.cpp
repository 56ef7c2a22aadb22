// Reads the demo's window on the X display, independently of the program:
//
//   demo_window_probe rows WINDOW
//       prints "left L right R": the number of filled rows each list shows
//   demo_window_probe wait WINDOW LEFT RIGHT TIMEOUT_MS [SINCE_NS]
//       polls until the lists show LEFT and RIGHT filled rows (-1 matches any
//       count); prints the milliseconds since SINCE_NS (wall clock, as
//       `date +%s%N` gives it) or since the probe started
//   demo_window_probe save WINDOW FILE.png
//       writes the window's client area as a PNG file
//   demo_window_probe indicator WINDOW
//       prints, per list, the rows of its client area where a line of the
//       blue or red indicator colour crosses the whole first column
//
// WINDOW is a window id, or name=CAPTION for the first top-level window with
// that title (waited for by `wait`, so it can time a program's start).
//
// A row counts as filled when the first column shows dark text in it: the
// probe scans a strip of that column below the header row and counts the
// bands of text. Exit status: 0 on success, 1 on a mismatch or error.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Graphics.h"
#include "tests/support/XWindowPixels.h"

// The X headers come last: they define macros that clash with ordinary names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Where the lists lie in the window's client area (from the form
// description), and how far inside them to look.
struct TListArea {
    const char* Name;
    int Left;
    int Top;
};
constexpr TListArea kLists[] = {{"left", 8, 104}, {"right", 320, 104}};
constexpr int kListHeight = 321;
// Below the border and the 20-pixel header row.
constexpr int kDataTop = 24;
// Inside the first column, clear of the border and the column line.
constexpr int kStripLeft = 6;
constexpr int kStripRight = 140;
// A horizontal scroll bar may take the bottom of a list; its arrows and thumb
// edges are dark too.
constexpr int kScrollBarSpace = 18;
// Text bands closer than this belong to one row.
constexpr int kBandGap = 3;
constexpr auto kPollInterval = std::chrono::milliseconds(2);

bool IsInk(platform::TColor rgb) {
    const int r = rgb & 0xFF;
    const int g = (rgb >> 8) & 0xFF;
    const int b = (rgb >> 16) & 0xFF;
    return std::max({r, g, b}) < 140 && r + g + b < 300;
}

// The window's client area as a platform bitmap, once the window is shown.
bool GrabWindow(Display* display, Window window, platform::TBitmap& image) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return false;
    return orvex::testing::GrabWindowPixels(display, window, image);
}

int FilledRows(const platform::TBitmap& image, const TListArea& list) {
    int bands = 0;
    int lastInk = -1000;
    const int bottom = std::min(image.Height(), list.Top + kListHeight - 2 - kScrollBarSpace);
    for (int y = list.Top + kDataTop; y < bottom; ++y) {
        bool ink = false;
        for (int x = list.Left + kStripLeft; x < list.Left + kStripRight && !ink; ++x) ink = IsInk(image.Pixel(x, y));
        if (!ink) continue;
        if (y - lastInk > kBandGap) ++bands;
        lastInk = y;
    }
    return bands;
}

std::vector<int> IndicatorRows(const platform::TBitmap& image, const TListArea& list) {
    std::vector<int> rows;
    for (int y = list.Top; y < std::min(image.Height(), list.Top + kListHeight); ++y) {
        bool line = true;
        for (int x = list.Left + kStripLeft; x < list.Left + kStripRight && line; ++x) {
            const platform::TColor c = image.Pixel(x, y);
            line = c == platform::clRed || c == platform::clBlue;
        }
        if (line) rows.push_back(y - list.Top);
    }
    return rows;
}

// The top-level window titled caption, or 0.
Window FindByName(Display* display, const std::string& caption) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name != nullptr) {
            if (caption == name) found = children[i];
            XFree(name);
        }
    }
    if (children != nullptr) XFree(children);
    return found;
}

struct TWindowRef {
    Window Id = 0;
    std::string Caption;
    Window Resolve(Display* display) {
        if (Id == 0 && !Caption.empty()) Id = FindByName(display, Caption);
        return Id;
    }
};

long long NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int Rows(Display* display, TWindowRef ref) {
    platform::TBitmap image;
    const Window window = ref.Resolve(display);
    if (window == 0 || !GrabWindow(display, window, image)) {
        std::cerr << "cannot read the window\n";
        return 1;
    }
    std::cout << "left " << FilledRows(image, kLists[0]) << " right " << FilledRows(image, kLists[1]) << '\n';
    return 0;
}

int Wait(Display* display, TWindowRef ref, int left, int right, int timeoutMs, long long sinceNs) {
    const long long deadline = NowNs() + static_cast<long long>(timeoutMs) * 1000000;
    platform::TBitmap image;
    int seenLeft = -1;
    int seenRight = -1;
    while (NowNs() < deadline) {
        const Window window = ref.Resolve(display);
        if (window != 0 && GrabWindow(display, window, image)) {
            seenLeft = FilledRows(image, kLists[0]);
            seenRight = FilledRows(image, kLists[1]);
            if ((left < 0 || seenLeft == left) && (right < 0 || seenRight == right)) {
                std::cout << "left " << seenLeft << " right " << seenRight << " after "
                          << static_cast<double>(NowNs() - sinceNs) / 1e6 << " ms\n";
                return 0;
            }
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    std::cout << "timed out: the lists show left " << seenLeft << " right " << seenRight << ", expected left "
              << left << " right " << right << '\n';
    return 1;
}

int Save(Display* display, TWindowRef ref, const std::string& path) {
    platform::TBitmap image;
    const Window window = ref.Resolve(display);
    if (window == 0 || !GrabWindow(display, window, image)) {
        std::cerr << "cannot read the window\n";
        return 1;
    }
    image.SaveToPNG(path);
    return 0;
}

int Indicator(Display* display, TWindowRef ref) {
    platform::TBitmap image;
    const Window window = ref.Resolve(display);
    if (window == 0 || !GrabWindow(display, window, image)) {
        std::cerr << "cannot read the window\n";
        return 1;
    }
    for (const TListArea& list : kLists) {
        std::cout << list.Name << ":";
        for (const int y : IndicatorRows(image, list)) std::cout << ' ' << y;
        std::cout << '\n';
    }
    return 0;
}

int Usage() {
    std::cerr << "usage: demo_window_probe rows WINDOW\n"
                 "       demo_window_probe wait WINDOW LEFT RIGHT TIMEOUT_MS [SINCE_NS]\n"
                 "       demo_window_probe save WINDOW FILE.png\n"
                 "       demo_window_probe indicator WINDOW\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const long long startNs = NowNs();
    if (argc < 3) return Usage();
    const std::string command = argv[1];
    TWindowRef window;
    const std::string windowArg = argv[2];
    if (windowArg.rfind("name=", 0) == 0) {
        window.Caption = windowArg.substr(5);
    } else {
        window.Id = std::strtoul(argv[2], nullptr, 0);
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::cerr << "cannot open the X display\n";
        return 1;
    }
    int result = 1;
    try {
        if (command == "rows" && argc == 3) {
            result = Rows(display, window);
        } else if (command == "wait" && (argc == 6 || argc == 7)) {
            result = Wait(display, window, std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                          argc == 7 ? std::atoll(argv[6]) : startNs);
        } else if (command == "save" && argc == 4) {
            result = Save(display, window, argv[3]);
        } else if (command == "indicator" && argc == 3) {
            result = Indicator(display, window);
        } else {
            result = Usage();
        }
    } catch (const std::exception& e) {
        std::cerr << "demo_window_probe: " << e.what() << '\n';
    }
    XCloseDisplay(display);
    return result;
}
