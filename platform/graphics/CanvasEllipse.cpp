#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Graphics.h"

namespace platform {

namespace {

// A row of an ellipse covers the pixels whose centres lie inside it; the small
// tolerance keeps exactly-touching centres in, so shapes stay symmetric.
constexpr double kCentreTolerance = 1e-9;

struct Span {
    long long first = 0;
    long long last = -1;
    bool Empty() const { return last < first; }
};

class EllipseRows {
public:
    explicit EllipseRows(const TRect& box)
        : m_box(box),
          m_cx((static_cast<double>(box.Left) + box.Right) / 2),
          m_cy((static_cast<double>(box.Top) + box.Bottom) / 2),
          m_rx((static_cast<double>(box.Right) - box.Left) / 2),
          m_ry((static_cast<double>(box.Bottom) - box.Top) / 2) {}

    Span Row(long long y) const {
        if (y < m_box.Top || y >= m_box.Bottom) return {};
        const double t = (static_cast<double>(y) + 0.5 - m_cy) / m_ry;
        if (std::abs(t) > 1) return {};
        const double half = m_rx * std::sqrt(std::max(0.0, 1 - t * t));
        return Span{static_cast<long long>(std::ceil(m_cx - 0.5 - half - kCentreTolerance)),
                    static_cast<long long>(std::floor(m_cx - 0.5 + half + kCentreTolerance))};
    }

private:
    TRect m_box;
    double m_cx, m_cy, m_rx, m_ry;
};

}  // namespace

// The outline is every pixel of the shape from which fewer than `width` steps
// left, right, up or down leave the shape; the rest is the inside. For a
// one-pixel pen this is the classic thin, eight-connected outline.
void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const TRect box = ToDevice(TRect{x1, y1, x2, y2});
    if (IsRectEmpty(box) || !m_target) return;
    TRect visible;
    if (!IntersectRect(visible, box, EffectiveClip())) return;

    const TPixel penPixel = PixelFromRGB(ColorToRGB(m_pen.Color()));
    const TPixel brushPixel = PixelFromRGB(ColorToRGB(m_brush.Color()));
    const bool fill = m_brush.Style() == bsSolid;
    const int width = m_pen.Width();
    const EllipseRows rows(box);

    auto paint = [&](TPixel* row, long long from, long long to, TPixel pixel) {
        from = std::max<long long>(from, visible.Left);
        to = std::min<long long>(to, visible.Right - 1);
        if (from <= to) std::fill(row + from, row + to + 1, pixel);
    };

    for (int y = visible.Top; y < visible.Bottom; ++y) {
        const Span own = rows.Row(y);
        if (own.Empty()) continue;
        Span inside{own.first + width, own.last - width};
        for (int k = 1; k <= width && !inside.Empty(); ++k) {
            for (const Span neighbour : {rows.Row(static_cast<long long>(y) - k), rows.Row(static_cast<long long>(y) + k)}) {
                inside.first = std::max(inside.first, neighbour.first);
                inside.last = std::min(inside.last, neighbour.last);
                if (neighbour.Empty()) inside = Span{};
            }
        }
        TPixel* row = m_target->ScanLine(y);
        if (inside.Empty()) {
            paint(row, own.first, own.last, penPixel);
            continue;
        }
        paint(row, own.first, inside.first - 1, penPixel);
        paint(row, inside.last + 1, own.last, penPixel);
        if (fill) paint(row, inside.first, inside.last, brushPixel);
    }
    Drawn(visible);
}

}  // namespace platform
