/*
 * Property setters of pens, brushes and fonts store a new value and then call Changed, which
 * passes the object to its OnChange handler. A value equal to the stored one returns early, so
 * repeated assignments cause no notification. Assign copies a source of the same kind as a whole
 * and notifies at most once. A font's point size is not stored but derived from its height and
 * pixels per inch.
 */
#include <algorithm>
#include <cstdlib>

#include "platform/Graphics.h"

namespace platform {

namespace {

// a * b / c rounded half away from zero, in 64 bits so large sizes cannot
// overflow.
int MulDiv(int a, int b, int c) {
    const long long product = static_cast<long long>(a) * b;
    // Half the divisor is added to the magnitude and the sign restored afterwards, because integer
    // division truncates toward zero. c must not be zero.
    const long long half = std::llabs(static_cast<long long>(c)) / 2;
    const long long rounded = (product >= 0) == (c >= 0) ? (std::llabs(product) + half) / std::llabs(c)
                                                         : -((std::llabs(product) + half) / std::llabs(c));
    return static_cast<int>(rounded);
}

}  // namespace

void TGraphicsObject::Changed() {
    if (OnChange) OnChange(this);
}

// --- TPen ---

void TPen::SetColor(TColor Value) {
    if (Value == m_color) return;
    m_color = Value;
    Changed();
}

void TPen::SetWidth(int Value) {
    // Clamped before the comparison, so setting 0 on a pen of width 1 counts as no change.
    Value = std::max(Value, 1);
    if (Value == m_width) return;
    m_width = Value;
    Changed();
}

void TPen::Assign(TPersistent* Source) {
    // A null source or one of another type gives null here and goes to the base class.
    if (auto* pen = dynamic_cast<TPen*>(Source)) {
        if (pen->m_color == m_color && pen->m_width == m_width) return;
        m_color = pen->m_color;
        m_width = pen->m_width;
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

// --- TBrush ---

void TBrush::SetColor(TColor Value) {
    if (Value == m_color) return;
    m_color = Value;
    Changed();
}

void TBrush::SetStyle(TBrushStyle Value) {
    if (Value == m_style) return;
    m_style = Value;
    Changed();
}

void TBrush::Assign(TPersistent* Source) {
    if (auto* brush = dynamic_cast<TBrush*>(Source)) {
        if (brush->m_color == m_color && brush->m_style == m_style) return;
        m_color = brush->m_color;
        m_style = brush->m_style;
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

// --- TFont ---

void TFont::SetName(const std::string& Value) {
    if (Value == m_name) return;
    m_name = Value;
    Changed();
}

void TFont::SetHeight(int Value) {
    if (Value == m_height) return;
    m_height = Value;
    Changed();
}

int TFont::Size() const { return -MulDiv(m_height, 72, m_pixelsPerInch); }

// Stored as a negative height, which means em size rather than cell height: 8 points at 96 pixels
// per inch is 10.67, so -11, and Size turns -11 back into 8.
void TFont::SetSize(int Value) { SetHeight(-MulDiv(Value, m_pixelsPerInch, 72)); }

void TFont::SetStyle(TFontStyles Value) {
    if (Value == m_style) return;
    m_style = Value;
    Changed();
}

void TFont::SetColor(TColor Value) {
    if (Value == m_color) return;
    m_color = Value;
    Changed();
}

void TFont::SetCharset(TFontCharset Value) {
    if (Value == m_charset) return;
    m_charset = Value;
    Changed();
}

void TFont::SetPixelsPerInch(int Value) {
    // The floor of 1 keeps Size from dividing by zero. The height stays, so the point size shifts
    // with the density.
    Value = std::max(Value, 1);
    if (Value == m_pixelsPerInch) return;
    m_pixelsPerInch = Value;
    Changed();
}

void TFont::Assign(TPersistent* Source) {
    if (auto* font = dynamic_cast<TFont*>(Source)) {
        if (font == this) return;
        // Compared before the copy, since afterwards the fonts would match. SameFont ignores
        // charset and density, so both are checked here.
        const bool same = SameFont(*this, *font) && m_charset == font->m_charset &&
                          m_pixelsPerInch == font->m_pixelsPerInch;
        m_name = font->m_name;
        m_height = font->m_height;
        m_style = font->m_style;
        m_color = font->m_color;
        m_charset = font->m_charset;
        m_pixelsPerInch = font->m_pixelsPerInch;
        if (!same) Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

bool SameFont(const TFont& a, const TFont& b) {
    return a.Name() == b.Name() && a.Height() == b.Height() && a.Style() == b.Style() &&
           a.Color() == b.Color();
}

}  // namespace platform
