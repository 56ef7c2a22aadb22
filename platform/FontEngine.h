// Font engines: where the canvas gets text metrics and glyphs from. A program
// uses the FreeType engine (the default); tests install the fixed engine, whose
// every glyph is a predictable box.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Graphics.h"

namespace platform {

struct TTextMetrics {
    // Sum of the advances of the characters.
    int Width = 0;
    // Line height of the font; the same for every text, the empty one included.
    int Height = 0;
    // Distance from the top of the line to the baseline.
    int Ascent = 0;
};

class TFontEngine {
public:
    virtual ~TFontEngine() = default;

    virtual std::string Name() const = 0;

    // Metrics of a UTF-8 text (see platform/Utf8.h) in the font's face, size
    // and style.
    virtual TTextMetrics Measure(const TFont& font, std::string_view text) = 0;

    // Draws the glyphs of the text in colour rgb ($00BBGGRR), with the top-left
    // corner of its line box at (x, y) in bitmap coordinates. Only pixels inside
    // clip (bitmap coordinates, inside the bitmap) are touched. Underline and
    // strike-out lines are part of the text.
    virtual void Render(TBitmap& target, int x, int y, const TRect& clip, const TFont& font,
                        TColor rgb, std::string_view text) = 0;
};

// Mixes ink into a background pixel by a glyph's coverage (0: background,
// 255: ink) in linear light: both colours are decoded from sRGB, mixed and
// encoded again, so a pixel half covered by the glyph carries half the ink's
// light. Mixing the stored values instead makes edge pixels too dark, which
// thins light text on dark backgrounds until it washes out.
TPixel BlendGlyphCoverage(TPixel background, TPixel ink, unsigned coverage);

// Every character is CharWidth pixels wide and every line LineHeight pixels
// high, whatever the font's name, size or style. Each character (code point
// of the UTF-8 text) is a solid box of CharWidth x LineHeight in the font
// colour, except the space and control characters, which only advance. The baseline lies at four fifths of the line
// height; underline and strike-out draw nothing extra, as the boxes already
// cover the whole line.
class TFixedFontEngine : public TFontEngine {
public:
    TFixedFontEngine(int charWidth, int lineHeight);

    std::string Name() const override { return "fixed"; }
    int CharWidth() const { return m_charWidth; }
    int LineHeight() const { return m_lineHeight; }

    TTextMetrics Measure(const TFont& font, std::string_view text) override;
    void Render(TBitmap& target, int x, int y, const TRect& clip, const TFont& font,
                TColor rgb, std::string_view text) override;

private:
    int m_charWidth;
    int m_lineHeight;
};

// Renders with FreeType, finding font files through fontconfig. A font name
// is used only when fontconfig knows that exact family; otherwise the engine
// falls back to a sans face with the classic dialog metrics, then to any sans.
// Text is read as UTF-8, one glyph per code point. A code point the face
// lacks is drawn, at the same size and on the same baseline, from the first
// face in fontconfig's fallback order for that family and style that has it
// (the line keeps the chosen face's height); only when no installed font has
// it does the face's missing-glyph box show. Glyphs are hinted and rendered
// with antialiased coverage, blended onto the bitmap with BlendGlyphCoverage;
// rendered glyphs are cached.
class TFreeTypeFontEngine : public TFontEngine {
public:
    TFreeTypeFontEngine();
    ~TFreeTypeFontEngine() override;
    TFreeTypeFontEngine(const TFreeTypeFontEngine&) = delete;
    TFreeTypeFontEngine& operator=(const TFreeTypeFontEngine&) = delete;

    std::string Name() const override { return "freetype"; }

    TTextMetrics Measure(const TFont& font, std::string_view text) override;
    void Render(TBitmap& target, int x, int y, const TRect& clip, const TFont& font,
                TColor rgb, std::string_view text) override;

    // The family the engine uses for a font (after fallback), and its file;
    // empty when no usable font file exists at all.
    std::string ResolvedFamily(const TFont& font);
    std::string ResolvedFile(const TFont& font);

    // The family that draws a character in a font: the font's own family, or
    // the one standing in for a character it lacks.
    std::string FamilyDrawing(const TFont& font, char32_t c);

    // Number of rendered glyphs held in the cache.
    std::size_t CachedGlyphCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Installs the engine every canvas uses from now on; nullptr restores the
// default (a FreeType engine, created on first use).
void SetFontEngine(std::unique_ptr<TFontEngine> engine);
TFontEngine& FontEngine();

}  // namespace platform
