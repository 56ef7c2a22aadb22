// Internal to the graphics code: the tables behind BlendGlyphCoverage, so
// that a glyph renderer can fetch them once per text and blend inline.
#pragma once

#include <array>
#include <cstdint>

#include "platform/Graphics.h"

namespace platform::detail {

// sRGB byte to 12-bit linear light, and back. Twelve bits are enough for
// every byte to come back as itself, so a grey blended with the same grey
// stays put.
struct TGammaTables {
    static constexpr int LinearBits = 12;
    static constexpr unsigned LinearMax = (1u << LinearBits) - 1;

    std::array<std::uint16_t, 256> ToLinear{};
    std::array<std::uint8_t, LinearMax + 1> ToEncoded{};

    TGammaTables();
};

const TGammaTables& GammaTables();

// BlendGlyphCoverage with the tables at hand; coverage is 1 to 254.
inline TPixel BlendPartialCoverage(const TGammaTables& t, TPixel background, TPixel ink,
                                   unsigned coverage) {
    TPixel result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned b = t.ToLinear[(background >> shift) & 0xFF];
        const unsigned i = t.ToLinear[(ink >> shift) & 0xFF];
        const unsigned mixed = (b * (255 - coverage) + i * coverage + 127) / 255;
        result |= static_cast<TPixel>(t.ToEncoded[mixed]) << shift;
    }
    return result;
}

}  // namespace platform::detail
