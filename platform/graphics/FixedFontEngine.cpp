/*
 * A font engine that draws characters as solid boxes of one fixed size, whatever the font. Measure
 * and Render both advance one cell per UTF-8 character, so measured widths agree with what is
 * drawn.
 */
#include <algorithm>

#include "platform/FontEngine.h"
#include "platform/Utf8.h"

namespace platform {

namespace {

constexpr char32_t kSpace = 0x20;
constexpr char32_t kDelete = 0x7F;

// Control characters, spaces and delete take up a cell but paint nothing.
bool DrawsBox(char32_t c) { return c > kSpace && c != kDelete; }

}  // namespace

// Sizes are at least 1, which keeps the division by the character width in Render valid.
TFixedFontEngine::TFixedFontEngine(int charWidth, int lineHeight)
    : m_charWidth(std::max(charWidth, 1)), m_lineHeight(std::max(lineHeight, 1)) {}

TTextMetrics TFixedFontEngine::Measure(const TFont&, std::string_view text) {
    return TTextMetrics{static_cast<int>(Utf8CharCount(text)) * m_charWidth, m_lineHeight, m_lineHeight * 4 / 5};
}

void TFixedFontEngine::Render(TBitmap& target, int x, int y, const TRect& clip, const TFont&, TColor rgb,
                              std::string_view text) {
    TRect area;
    if (!IntersectRect(area, clip, target.BoundsRect())) return;
    const int top = std::max(y, area.Top);
    const int bottom = std::min(y + m_lineHeight, area.Bottom);
    if (top >= bottom) return;
    const TPixel pixel = PixelFromRGB(rgb);
    // Only the characters that can reach the clip rectangle are drawn; the
    // ones before it are only stepped over.
    const long long firstIndex = std::max(0LL, (static_cast<long long>(area.Left) - x) / m_charWidth);
    long long i = 0;
    for (std::size_t pos = 0; pos < text.size(); ++i) {
        const TUtf8Char c = Utf8NextChar(text, pos);
        pos += c.Length;
        if (i < firstIndex) continue;
        const long long left = x + i * m_charWidth;
        // Cells only move right, so no later one can reach the clip.
        if (left >= area.Right) break;
        if (!DrawsBox(c.CodePoint)) continue;
        const int from = static_cast<int>(std::max<long long>(left, area.Left));
        const int to = static_cast<int>(std::min<long long>(left + m_charWidth, area.Right));
        for (int row = top; row < bottom; ++row) {
            TPixel* line = target.ScanLine(row);
            std::fill(line + from, line + to, pixel);
        }
    }
}

}  // namespace platform
