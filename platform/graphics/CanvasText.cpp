/*
 * Measures text and draws it through the current font engine. Measuring needs only the font, not a
 * target; drawing fills the background with FillRect, then DrawText converts to device coordinates
 * and has the engine render within the clip.
 */
#include <algorithm>
#include <limits>

#include "platform/FontEngine.h"
#include "platform/Graphics.h"

namespace platform {

int TCanvas::TextWidth(std::string_view text) const { return FontEngine().Measure(m_font, text).Width; }

int TCanvas::TextHeight(std::string_view text) const { return FontEngine().Measure(m_font, text).Height; }

TSize TCanvas::TextExtent(std::string_view text) const {
    const TTextMetrics metrics = FontEngine().Measure(m_font, text);
    return TSize{metrics.Width, metrics.Height};
}

namespace {

// Text placed at the very end of the coordinate range ends there.
int SaturatingAdd(int a, int b) {
    // For example, 2147483000 + 1000 gives 2147483647 instead of wrapping to a negative edge.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void TCanvas::TextOut(int x, int y, std::string_view text) {
    const TTextMetrics metrics = FontEngine().Measure(m_font, text);
    const TRect cell{x, y, SaturatingAdd(x, metrics.Width), SaturatingAdd(y, metrics.Height)};
    FillRect(cell);
    DrawText(x, y, text, cell);
    // The pen moves to the end of the text even if nothing was visible, so a following LineTo
    // starts there. TextRect leaves the pen alone.
    m_penPos = TPoint{cell.Right, y};
}

void TCanvas::TextRect(const TRect& clip, int x, int y, std::string_view text) {
    FillRect(clip);
    DrawText(x, y, text, clip);
}

void TCanvas::DrawText(int x, int y, std::string_view text, const TRect& logicalClip) {
    if (!m_target || text.empty()) return;
    TRect clip;
    if (!IntersectRect(clip, ToDevice(logicalClip), EffectiveClip())) return;
    FontEngine().Render(*m_target, DeviceCoordinate(x, m_origin.X), DeviceCoordinate(y, m_origin.Y), clip, m_font,
                        ColorToRGB(m_font.Color()), text);
    // Reports the whole clipped cell, not just the pixels the glyphs touched.
    Drawn(clip);
}

}  // namespace platform
