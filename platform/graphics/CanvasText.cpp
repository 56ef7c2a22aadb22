#include "platform/FontEngine.h"
#include "platform/Graphics.h"

namespace platform {

int TCanvas::TextWidth(std::string_view text) const { return FontEngine().Measure(m_font, text).Width; }

int TCanvas::TextHeight(std::string_view text) const { return FontEngine().Measure(m_font, text).Height; }

TSize TCanvas::TextExtent(std::string_view text) const {
    const TTextMetrics metrics = FontEngine().Measure(m_font, text);
    return TSize{metrics.Width, metrics.Height};
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
    const TTextMetrics metrics = FontEngine().Measure(m_font, text);
    const TRect cell = Bounds(x, y, metrics.Width, metrics.Height);
    FillRect(cell);
    DrawText(x, y, text, cell);
    m_penPos = TPoint{x + metrics.Width, y};
}

void TCanvas::TextRect(const TRect& clip, int x, int y, std::string_view text) {
    FillRect(clip);
    DrawText(x, y, text, clip);
}

void TCanvas::DrawText(int x, int y, std::string_view text, const TRect& logicalClip) {
    if (!m_target || text.empty()) return;
    TRect clip;
    if (!IntersectRect(clip, ToDevice(logicalClip), EffectiveClip())) return;
    FontEngine().Render(*m_target, x + m_origin.X, y + m_origin.Y, clip, m_font, ColorToRGB(m_font.Color()),
                        text);
}

}  // namespace platform
