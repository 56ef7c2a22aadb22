// Reads the FLTK example's window on the X display, independently of the
// program. A list is named by its rectangle in the window's client area.
//
//   fltk_lists_probe rows WINDOW X Y W H
//       prints the number of filled rows the list shows
//   fltk_lists_probe wait-rows WINDOW X Y W H COUNT TIMEOUT_MS
//       polls until the list shows COUNT filled rows; exits 1 on timeout
//   fltk_lists_probe features WINDOW X Y W H
//       prints one line per filled row: how much each pixel column of the
//       first column's text is darkened against the row's own background
//       (so a text reads the same on a plain and a shaded row)
//   fltk_lists_probe same-rows FILE_A FILE_B [reversed]
//       compares two outputs of `features`: exits 0 when they show the same
//       texts in the same order (in the opposite order with "reversed")
//   fltk_lists_probe row-colours WINDOW X Y ROWS
//       prints the background colour (RRGGBB) of the first ROWS data rows
//   fltk_lists_probe indicator WINDOW X Y W H
//       prints the lines of the list (from its top) that the red or blue
//       inter-row indicator crosses over the whole first column
//   fltk_lists_probe spans WINDOW Y
//       prints the runs of pixels on line Y that differ from the window's
//       background (its colour at x = 1) as FROM-TO, TO exclusive
//   fltk_lists_probe save WINDOW FILE.png
//       writes the window's client area as a PNG file
//
// Rows are 20 pixels high with a one-pixel grid line, below a 20-pixel header
// row and inside a 2-pixel border, as the example sets them up.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Graphics.h"
#include "tests/support/XWindowPixels.h"

// The X headers come last: they define macros that clash with ordinary names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr int kBorder = 2;
constexpr int kRowPitch = 21;
constexpr int kDataTop = kBorder + kRowPitch;
constexpr int kStripLeft = 6;
constexpr int kStripWidth = 134;
constexpr int kScrollBarSpace = 18;
constexpr int kBandGap = 3;
constexpr auto kPollInterval = std::chrono::milliseconds(20);

struct TArea {
    int X = 0;
    int Y = 0;
    int W = 0;
    int H = 0;
};

bool IsInk(platform::TColor rgb) {
    const int r = rgb & 0xFF;
    const int g = (rgb >> 8) & 0xFF;
    const int b = (rgb >> 16) & 0xFF;
    return std::max({r, g, b}) < 140 && r + g + b < 300;
}

bool Grab(Display* display, Window window, platform::TBitmap& image) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return false;
    return orvex::testing::GrabWindowPixels(display, window, image);
}

// The bands of text in the first column, each as the first and last line.
std::vector<std::pair<int, int>> TextBands(const platform::TBitmap& image, const TArea& list) {
    std::vector<std::pair<int, int>> bands;
    const int bottom = std::min(image.Height(), list.Y + list.H - kBorder - kScrollBarSpace);
    const int right = std::min(image.Width(), list.X + kStripLeft + kStripWidth);
    for (int y = list.Y + kDataTop; y < bottom; ++y) {
        bool ink = false;
        for (int x = list.X + kStripLeft; x < right && !ink; ++x) ink = IsInk(image.Pixel(x, y));
        if (!ink) continue;
        if (bands.empty() || y - bands.back().second > kBandGap) {
            bands.emplace_back(y, y);
        } else {
            bands.back().second = y;
        }
    }
    return bands;
}

int Green(platform::TColor rgb) {
    return (rgb >> 8) & 0xFF;
}

// Per pixel column of the text band, the sum over its lines of how far the
// pixel is darkened from the row's background (0 to 1 each): the glyphs'
// coverage, whatever the background behind them.
std::vector<double> Features(const platform::TBitmap& image, const TArea& list, int top, int bottom) {
    const int background = std::max(1, Green(image.Pixel(list.X + kBorder + 2, (top + bottom) / 2)));
    const int right = std::min(image.Width(), list.X + kStripLeft + kStripWidth);
    std::vector<double> columns;
    for (int x = list.X + kStripLeft; x < right; ++x) {
        double sum = 0;
        for (int y = top; y <= bottom; ++y) {
            sum += std::clamp(static_cast<double>(background - Green(image.Pixel(x, y))) / background, 0.0, 1.0);
        }
        columns.push_back(sum);
    }
    return columns;
}

std::vector<std::vector<double>> ReadFeatures(const char* path) {
    std::vector<std::vector<double>> rows;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::vector<double> row;
        double value = 0;
        while (words >> value) row.push_back(value);
        rows.push_back(row);
    }
    return rows;
}

// Two texts differ by whole glyph strokes: several lines of full coverage.
constexpr double kSameTextTolerance = 2.5;

bool SameText(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return false;
    double difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) difference += std::abs(a[i] - b[i]);
    return difference < kSameTextTolerance;
}

int SameRows(const char* pathA, const char* pathB, bool reversed) {
    const auto a = ReadFeatures(pathA);
    auto b = ReadFeatures(pathB);
    if (reversed) std::reverse(b.begin(), b.end());
    if (a.size() != b.size()) {
        std::cerr << a.size() << " rows against " << b.size() << '\n';
        return 1;
    }
    for (std::size_t row = 0; row < a.size(); ++row) {
        if (!SameText(a[row], b[row])) {
            std::cerr << "row " << row + 1 << " differs\n";
            return 1;
        }
    }
    return 0;
}

std::string Hex(platform::TColor colour) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    return text;
}

int Usage() {
    std::cerr << "usage: fltk_lists_probe rows|wait-rows|features|same-rows|row-colours|indicator|spans|save ...\n";
    return 1;
}

TArea AreaOf(char** argv) {
    return TArea{std::atoi(argv[0]), std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3])};
}

int Run(Display* display, int argc, char** argv) {
    const std::string command = argv[1];
    if (command == "same-rows" && (argc == 4 || argc == 5)) {
        return SameRows(argv[2], argv[3], argc == 5 && std::string(argv[4]) == "reversed");
    }
    const Window window = std::strtoul(argv[2], nullptr, 0);
    platform::TBitmap image;
    if (command == "wait-rows" && argc == 9) {
        const TArea list = AreaOf(argv + 3);
        const int wanted = std::atoi(argv[7]);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::atoi(argv[8]));
        int seen = -1;
        do {
            if (Grab(display, window, image)) {
                seen = static_cast<int>(TextBands(image, list).size());
                if (seen == wanted) return 0;
            }
            std::this_thread::sleep_for(kPollInterval);
        } while (std::chrono::steady_clock::now() < deadline);
        std::cerr << "the list shows " << seen << " filled rows, not " << wanted << '\n';
        return 1;
    }
    if (!Grab(display, window, image)) {
        std::cerr << "the window cannot be read\n";
        return 1;
    }
    if (command == "rows" && argc == 7) {
        std::cout << TextBands(image, AreaOf(argv + 3)).size() << '\n';
    } else if (command == "features" && argc == 7) {
        const TArea list = AreaOf(argv + 3);
        for (const auto& [top, bottom] : TextBands(image, list)) {
            for (double column : Features(image, list, top, bottom)) std::cout << column << ' ';
            std::cout << '\n';
        }
    } else if (command == "row-colours" && argc == 6) {
        const int x = std::atoi(argv[3]) + kBorder + 2;
        const int y = std::atoi(argv[4]);
        for (int row = 1; row <= std::atoi(argv[5]); ++row) {
            std::cout << Hex(image.Pixel(x, y + kDataTop + (row - 1) * kRowPitch + kRowPitch / 2)) << '\n';
        }
    } else if (command == "indicator" && argc == 7) {
        const TArea list = AreaOf(argv + 3);
        const int right = std::min(image.Width(), list.X + kStripLeft + kStripWidth);
        for (int y = list.Y; y < std::min(image.Height(), list.Y + list.H); ++y) {
            bool line = true;
            for (int x = list.X + kStripLeft; x < right && line; ++x) {
                const platform::TColor c = image.Pixel(x, y);
                line = c == platform::clRed || c == platform::clBlue;
            }
            if (line) std::cout << y - list.Y << ' ';
        }
        std::cout << '\n';
    } else if (command == "spans" && argc == 4) {
        const int y = std::atoi(argv[3]);
        const platform::TColor background = image.Pixel(1, y);
        int start = -1;
        for (int x = 0; x <= image.Width(); ++x) {
            const bool inside = x < image.Width() && image.Pixel(x, y) != background;
            if (inside && start < 0) start = x;
            if (!inside && start >= 0) {
                std::cout << start << '-' << x << ' ';
                start = -1;
            }
        }
        std::cout << '\n';
    } else if (command == "save" && argc == 4) {
        image.SaveToPNG(argv[3]);
    } else {
        return Usage();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    if (std::string(argv[1]) == "same-rows") return Run(nullptr, argc, argv);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::cerr << "no display\n";
        return 1;
    }
    const int status = Run(display, argc, argv);
    XCloseDisplay(display);
    return status;
}
