#include <algorithm>
#include <utility>

#include "platform/Graphics.h"

namespace platform {

namespace {

TRect Normalized(int x1, int y1, int x2, int y2) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    return TRect{x1, y1, x2, y2};
}

constexpr TPixel kInvertMask = 0x00FFFFFF;

}  // namespace

void TCanvas::FillDeviceRect(const TRect& deviceRect, TPixel pixel) {
    TRect area;
    if (!IntersectRect(area, deviceRect, EffectiveClip())) return;
    for (int y = area.Top; y < area.Bottom; ++y) {
        TPixel* row = m_target->ScanLine(y);
        std::fill(row + area.Left, row + area.Right, pixel);
    }
    Drawn(area);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    const TRect shape = ToDevice(Normalized(x1, y1, x2, y2));
    if (IsRectEmpty(shape) || !m_target) return;
    const TPixel penPixel = PixelFromRGB(ColorToRGB(m_pen.Color()));
    // A pen as wide as the shape already covers all of it.
    const int w = std::min(m_pen.Width(), std::max(shape.Width(), shape.Height()));

    // The outline lies inside the shape: w rows at the top and bottom and w
    // columns at each side. Where they meet in a small shape the pen wins.
    TRect inner = shape;
    InflateRect(inner, -w, -w);
    if (IsRectEmpty(inner)) {
        FillDeviceRect(shape, penPixel);
        return;
    }
    FillDeviceRect(TRect{shape.Left, shape.Top, shape.Right, inner.Top}, penPixel);
    FillDeviceRect(TRect{shape.Left, inner.Bottom, shape.Right, shape.Bottom}, penPixel);
    FillDeviceRect(TRect{shape.Left, inner.Top, inner.Left, inner.Bottom}, penPixel);
    FillDeviceRect(TRect{inner.Right, inner.Top, shape.Right, inner.Bottom}, penPixel);
    if (m_brush.Style() == bsSolid) FillDeviceRect(inner, PixelFromRGB(ColorToRGB(m_brush.Color())));
}

void TCanvas::FillRect(const TRect& r) {
    if (m_brush.Style() != bsSolid || !m_target) return;
    FillDeviceRect(ToDevice(r), PixelFromRGB(ColorToRGB(m_brush.Color())));
}

void TCanvas::FrameRect(const TRect& r) {
    const TRect shape = ToDevice(r);
    if (m_brush.Style() != bsSolid || IsRectEmpty(shape) || !m_target) return;
    const TPixel pixel = PixelFromRGB(ColorToRGB(m_brush.Color()));
    FillDeviceRect(TRect{shape.Left, shape.Top, shape.Right, shape.Top + 1}, pixel);
    FillDeviceRect(TRect{shape.Left, shape.Bottom - 1, shape.Right, shape.Bottom}, pixel);
    FillDeviceRect(TRect{shape.Left, shape.Top, shape.Left + 1, shape.Bottom}, pixel);
    FillDeviceRect(TRect{shape.Right - 1, shape.Top, shape.Right, shape.Bottom}, pixel);
}

void TCanvas::DrawFocusRect(const TRect& r) {
    const TRect shape = ToDevice(r);
    if (IsRectEmpty(shape) || !m_target) return;
    const TRect clip = EffectiveClip();
    // The dot pattern is anchored to the bitmap, not the rectangle, so two
    // calls always touch the same pixels; each frame pixel is visited once.
    auto invert = [&](int x, int y) {
        if (((x + y) & 1) == 0 && PtInRect(clip, TPoint{x, y})) m_target->ScanLine(y)[x] ^= kInvertMask;
    };
    for (int x = shape.Left; x < shape.Right; ++x) {
        invert(x, shape.Top);
        if (shape.Bottom - 1 > shape.Top) invert(x, shape.Bottom - 1);
    }
    for (int y = shape.Top + 1; y < shape.Bottom - 1; ++y) {
        invert(shape.Left, y);
        if (shape.Right - 1 > shape.Left) invert(shape.Right - 1, y);
    }
    Drawn(shape);
}

}  // namespace platform
