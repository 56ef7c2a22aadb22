// Helpers for pixel tests: a bitmap shown as rows of characters, one per
// pixel, so expected pictures can be written out in the test itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/FontEngine.h"
#include "platform/Graphics.h"

namespace graphics_test {

// '.' white, '#' black, 'r' red, 'b' blue, 'g' grey (clGray), 's' silver,
// 'n' navy, 'y' yellow; any other colour shows as '?'.
std::vector<std::string> Art(const platform::TBitmap& bitmap);

// A bitmap of that size, every pixel white.
std::unique_ptr<platform::TBitmap> WhiteBitmap(int width, int height);

// Installs the fixed font engine for the life of the object and puts the
// default engine back afterwards.
class FixedFont {
public:
    FixedFont(int charWidth, int lineHeight);
    ~FixedFont();
    FixedFont(const FixedFont&) = delete;
    FixedFont& operator=(const FixedFont&) = delete;
};

}  // namespace graphics_test
