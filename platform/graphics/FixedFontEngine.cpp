#include <algorithm>

#include "platform/FontEngine.h"

namespace platform {

namespace {

constexpr unsigned char kSpace = 0x20;
constexpr unsigned char kDelete = 0x7F;

bool DrawsBox(unsigned char c) { return c > kSpace && c != kDelete; }

}  // namespace

TFixedFontEngine::TFixedFontEngine(int charWidth, int lineHeight)
    : m_charWidth(std::max(charWidth, 1)), m_lineHeight(std::max(lineHeight, 1)) {}

TTextMetrics TFixedFontEngine::Measure(const TFont&, std::string_view text) {
    return TTextMetrics{static_cast<int>(text.size()) * m_charWidth, m_lineHeight, m_lineHeight * 4 / 5};
}

void TFixedFontEngine::Render(TBitmap& target, int x, int y, const TRect& clip, const TFont&, TColor rgb,
                              std::string_view text) {
    TRect area;
    if (!IntersectRect(area, clip, target.BoundsRect())) return;
    const int top = std::max(y, area.Top);
    const int bottom = std::min(y + m_lineHeight, area.Bottom);
    if (top >= bottom) return;
    const TPixel pixel = PixelFromRGB(rgb);
    // Only the characters that can reach the clip rectangle are looked at.
    const long long firstIndex = std::max(0LL, (static_cast<long long>(area.Left) - x) / m_charWidth);
    for (long long i = firstIndex; i < static_cast<long long>(text.size()); ++i) {
        const long long left = x + i * m_charWidth;
        if (left >= area.Right) break;
        if (!DrawsBox(static_cast<unsigned char>(text[i]))) continue;
        const int from = static_cast<int>(std::max<long long>(left, area.Left));
        const int to = static_cast<int>(std::min<long long>(left + m_charWidth, area.Right));
        for (int row = top; row < bottom; ++row) {
            TPixel* line = target.ScanLine(row);
            std::fill(line + from, line + to, pixel);
        }
    }
}

}  // namespace platform
