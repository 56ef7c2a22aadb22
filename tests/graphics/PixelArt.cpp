/*
 * Turns bitmaps into rows of characters for comparison, and swaps the process-wide font engine for
 * a fixed one.
 */
#include "PixelArt.h"

#include <map>

namespace graphics_test {

using namespace platform;

std::vector<std::string> Art(const TBitmap& bitmap) {
    // Keys are plain colours, matched exactly: a shade one step off becomes '?'.
    static const std::map<TColor, char> symbols = {
        {clWhite, '.'}, {clBlack, '#'}, {clRed, 'r'}, {clBlue, 'b'},  {clGray, 'g'},
        {clSilver, 's'}, {clNavy, 'n'},  {clYellow, 'y'},
    };
    std::vector<std::string> rows;
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::string row;
        for (int x = 0; x < bitmap.Width(); ++x) {
            const auto it = symbols.find(bitmap.Pixel(x, y));
            row += it == symbols.end() ? '?' : it->second;
        }
        rows.push_back(row);
    }
    return rows;
}

std::unique_ptr<TBitmap> WhiteBitmap(int width, int height) { return std::make_unique<TBitmap>(width, height); }

FixedFont::FixedFont(int charWidth, int lineHeight) {
    SetFontEngine(std::make_unique<TFixedFontEngine>(charWidth, lineHeight));
}

// Installs the default engine, not the previous one, so nested instances would not restore the
// outer one.
FixedFont::~FixedFont() { SetFontEngine(nullptr); }

}  // namespace graphics_test
