/*
 * Keeps a bitmap's pixels in one block and creates, on demand, a canvas that draws into them.
 * SetSize resets that canvas, so its clip matches the new dimensions.
 */
#include <algorithm>

#include "platform/Graphics.h"

namespace platform {

namespace {
constexpr TPixel kWhitePixel = 0x00FFFFFF;
}

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) { SetSize(width, height); }

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int width, int height) {
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    // The old picture is dropped: every pixel turns white, even when the size stays the same.
    m_pixels.assign(static_cast<std::size_t>(m_width) * m_height, kWhitePixel);
    // The canvas clip follows the new bounds; its pen, brush and font stay.
    if (m_canvas) m_canvas->SetTarget(this);
}

TCanvas* TBitmap::Canvas() {
    if (!m_canvas) m_canvas = std::make_unique<TCanvas>(this);
    return m_canvas.get();
}

TColor TBitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return clNone;
    return RGBFromPixel(ScanLine(y)[x]);
}

void TBitmap::SetPixel(int x, int y, TColor color) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    ScanLine(y)[x] = PixelFromRGB(ColorToRGB(color));
}

void TBitmap::Assign(TPersistent* Source) {
    if (auto* bitmap = dynamic_cast<TBitmap*>(Source)) {
        if (bitmap == this) return;
        // SetSize runs first because it also resets this bitmap's canvas; the white pixels it
        // leaves are then overwritten.
        SetSize(bitmap->m_width, bitmap->m_height);
        m_pixels = bitmap->m_pixels;
        return;
    }
    TPersistent::Assign(Source);
}

}  // namespace platform
