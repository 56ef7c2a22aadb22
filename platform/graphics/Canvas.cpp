/*
 * Turns logical drawing calls into pixel writes on a target bitmap. Logical coordinates gain the
 * origin on their way to device coordinates, while the clip is stored in device coordinates and
 * narrowed to the bitmap before pixels are written. Changed areas are then reported through Drawn.
 * SetTarget has to come before SetOrigin and the clip setters, because it resets both origin and
 * clip.
 */
#include <algorithm>
#include <vector>

#include "platform/Graphics.h"

namespace platform {

TCanvas::TCanvas() = default;

TCanvas::TCanvas(TBitmap* target) { SetTarget(target); }

TCanvas::~TCanvas() = default;

void TCanvas::SetTarget(TBitmap* target) {
    m_target = target;
    m_origin = TPoint{};
    m_deviceClip = target ? target->BoundsRect() : TRect{};
}

// The clip is held in device coordinates, so moving the origin leaves the same bitmap pixels
// drawable.
void TCanvas::SetOrigin(TPoint origin) { m_origin = origin; }

void TCanvas::SetDeviceClipRect(const TRect& bitmapRect) {
    if (!m_target) {
        m_deviceClip = TRect{};
        return;
    }
    // This replaces the clip and so can widen it again, whereas IntersectClipRect can only shrink
    // it.
    IntersectRect(m_deviceClip, bitmapRect, m_target->BoundsRect());
}

TRect TCanvas::ClipRect() const {
    TRect logical = m_deviceClip;
    OffsetRect(logical, -m_origin.X, -m_origin.Y);
    return logical;
}

void TCanvas::IntersectClipRect(const TRect& logicalRect) {
    IntersectRect(m_deviceClip, m_deviceClip, ToDevice(logicalRect));
}

// Device coordinates saturate far outside any bitmap, so adding the origin to
// extreme logical coordinates cannot overflow.
int TCanvas::DeviceCoordinate(int logical, int origin) {
    constexpr long long kLimit = 1LL << 30;
    return static_cast<int>(std::clamp(static_cast<long long>(logical) + origin, -kLimit, kLimit));
}

TRect TCanvas::ToDevice(const TRect& logical) const {
    return TRect{DeviceCoordinate(logical.Left, m_origin.X), DeviceCoordinate(logical.Top, m_origin.Y),
                 DeviceCoordinate(logical.Right, m_origin.X), DeviceCoordinate(logical.Bottom, m_origin.Y)};
}

TRect TCanvas::EffectiveClip() const {
    // The bitmap may have been resized since the clip was set, so the clip is
    // narrowed to its current bounds before every primitive.
    TRect clip;
    if (m_target) IntersectRect(clip, m_deviceClip, m_target->BoundsRect());
    return clip;
}

void TCanvas::Drawn(const TRect& deviceRect) {
    if (!OnDrawn) return;
    TRect area;
    // Listeners get bitmap coordinates, and hear nothing when the clipped area is empty.
    if (IntersectRect(area, deviceRect, EffectiveClip())) OnDrawn(area);
}

void TCanvas::MoveTo(int x, int y) { m_penPos = TPoint{x, y}; }

void TCanvas::Polyline(const std::vector<TPoint>& points) {
    if (points.empty()) return;
    MoveTo(points.front().X, points.front().Y);
    // LineTo leaves out its end pixel, so the last point is not painted; a single point only moves
    // the pen.
    for (std::size_t i = 1; i < points.size(); ++i) LineTo(points[i].X, points[i].Y);
}

TColor TCanvas::Pixels(int x, int y) const {
    if (!m_target) return clNone;
    // Reading ignores the clip; a point outside the bitmap gives clNone.
    return m_target->Pixel(DeviceCoordinate(x, m_origin.X), DeviceCoordinate(y, m_origin.Y));
}

void TCanvas::SetPixels(int x, int y, TColor color) {
    const TPoint device{DeviceCoordinate(x, m_origin.X), DeviceCoordinate(y, m_origin.Y)};
    // Without a target the clip contains no point, so this test also guards the dereference below.
    if (!PtInRect(EffectiveClip(), device)) return;
    m_target->ScanLine(device.Y)[device.X] = PixelFromRGB(ColorToRGB(color));
    Drawn(TRect{device.X, device.Y, device.X + 1, device.Y + 1});
}

void TCanvas::Draw(int x, int y, const TBitmap& source) {
    CopyRect(Bounds(x, y, source.Width(), source.Height()), source, source.BoundsRect());
}

void TCanvas::CopyRect(const TRect& dest, const TBitmap& source, const TRect& sourceRect) {
    TRect from;
    if (!IntersectRect(from, sourceRect, source.BoundsRect()) || IsRectEmpty(dest)) return;
    // Work on the requested source rectangle so stretching keeps its scale even
    // when part of it lies outside the source bitmap.
    const TRect device = ToDevice(dest);
    TRect visible;
    if (!IntersectRect(visible, device, EffectiveClip())) return;

    // Copying a bitmap onto itself reads from a snapshot of it.
    const TBitmap* reader = &source;
    TBitmap copy;
    // Without the snapshot, overlapping areas would read pixels this same copy has already
    // overwritten.
    if (&source == m_target) {
        copy.Assign(m_target);
        reader = &copy;
    }

    const int sw = sourceRect.Width();
    const int sh = sourceRect.Height();
    const int dw = device.Width();
    const int dh = device.Height();
    for (int y = visible.Top; y < visible.Bottom; ++y) {
        // Stretching 2 source rows over 4 maps offsets 0, 1, 2, 3 to rows 0, 0, 1, 1. The product
        // is 64-bit so that large rectangles do not overflow it.
        const int sy = sourceRect.Top + static_cast<int>(static_cast<long long>(y - device.Top) * sh / dh);
        // Rows outside the source bitmap are skipped, leaving the target as it was.
        if (sy < from.Top || sy >= from.Bottom) continue;
        const TPixel* sourceRow = reader->ScanLine(sy);
        TPixel* row = m_target->ScanLine(y);
        for (int x = visible.Left; x < visible.Right; ++x) {
            const int sx = sourceRect.Left + static_cast<int>(static_cast<long long>(x - device.Left) * sw / dw);
            if (sx < from.Left || sx >= from.Right) continue;
            row[x] = sourceRow[sx];
        }
    }
    Drawn(visible);
}

}  // namespace platform
