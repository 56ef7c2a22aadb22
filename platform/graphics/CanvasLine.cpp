#include <algorithm>
#include <cstdlib>

#include "platform/Graphics.h"

namespace platform {

namespace {
constexpr long long kFarAway = 1LL << 30;
}

void TCanvas::LineTo(int x, int y) {
    DrawLine(m_penPos, TPoint{x, y});
    m_penPos = TPoint{x, y};
}

// Draws the pixels of the line from `from` up to, but without, `to`. The minor
// coordinate of step i is worked out directly (rounding half up) rather than
// by accumulating an error term, so only the steps that can reach the clip
// rectangle are visited, however long the line.
void TCanvas::DrawLine(TPoint from, TPoint to) {
    if (!m_target || from == to) return;
    const TRect clip = EffectiveClip();
    if (IsRectEmpty(clip)) return;
    const TPixel pixel = PixelFromRGB(ColorToRGB(m_pen.Color()));
    const int width = m_pen.Width();
    const int before = (width - 1) / 2;

    const long long x0 = static_cast<long long>(from.X) + m_origin.X;
    const long long y0 = static_cast<long long>(from.Y) + m_origin.Y;
    const long long x1 = static_cast<long long>(to.X) + m_origin.X;
    const long long y1 = static_cast<long long>(to.Y) + m_origin.Y;
    const long long dx = std::llabs(x1 - x0);
    const long long dy = std::llabs(y1 - y0);
    const int sx = x1 >= x0 ? 1 : -1;
    const int sy = y1 >= y0 ? 1 : -1;
    const bool xMajor = dx >= dy;

    // Along the main direction: x0 + sx*i for i in [0, n).
    const long long n = xMajor ? dx : dy;
    const long long major0 = xMajor ? x0 : y0;
    const int majorStep = xMajor ? sx : sy;
    const long long clipLow = xMajor ? clip.Left : clip.Top;
    const long long clipHigh = (xMajor ? clip.Right : clip.Bottom) - 1;
    long long first = majorStep > 0 ? clipLow - major0 : major0 - clipHigh;
    long long last = majorStep > 0 ? clipHigh - major0 : major0 - clipLow;
    first = std::max(first, 0LL);
    last = std::min(last, n - 1);

    const long long minorDelta = xMajor ? dy : dx;
    const long long minor0 = xMajor ? y0 : x0;
    const int minorStep = xMajor ? sy : sx;

    // Straight lines are runs: fill them as rectangles.
    if (minorDelta == 0) {
        if (first > last) return;
        const long long a = major0 + majorStep * first;
        const long long b = major0 + majorStep * last;
        const int lo = static_cast<int>(std::min(a, b));
        const int hi = static_cast<int>(std::max(a, b)) + 1;
        // The run across the line is far outside any bitmap when the line is.
        const int across = static_cast<int>(std::clamp(minor0 - before, -kFarAway, kFarAway));
        const int beyond = static_cast<int>(std::clamp(minor0 - before + width, -kFarAway, kFarAway));
        if (xMajor)
            FillDeviceRect(TRect{lo, across, hi, beyond}, pixel);
        else
            FillDeviceRect(TRect{across, lo, beyond, hi}, pixel);
        return;
    }

    // The run across the line is cut to the clip first, so a very wide pen
    // costs no more than the pixels it can reach.
    const long long minorLow = xMajor ? clip.Top : clip.Left;
    const long long minorHigh = (xMajor ? clip.Bottom : clip.Right) - 1;
    if (first > last) return;
    // Every pixel lies between the two ends, widened by the pen.
    const auto saturate = [](long long v) { return static_cast<int>(std::clamp(v, -kFarAway, kFarAway)); };
    const TRect reach{saturate(std::min(x0, x1) - width), saturate(std::min(y0, y1) - width),
                      saturate(std::max(x0, x1) + width + 1), saturate(std::max(y0, y1) + width + 1)};
    for (long long i = first; i <= last; ++i) {
        const long long major = major0 + majorStep * i;
        const auto offset = static_cast<long long>((2 * static_cast<__int128>(i) * minorDelta + n) / (2 * n));
        const long long minor = minor0 + minorStep * offset;
        const long long from = std::max(minor - before, minorLow);
        const long long to = std::min(minor - before + width - 1, minorHigh);
        for (long long m = from; m <= to; ++m) {
            const long long px = xMajor ? major : m;
            const long long py = xMajor ? m : major;
            m_target->ScanLine(static_cast<int>(py))[px] = pixel;
        }
    }
    Drawn(reach);
}

}  // namespace platform
