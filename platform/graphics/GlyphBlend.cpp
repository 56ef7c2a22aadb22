// Glyph coverage blended in linear light, through two small tables.
#include "GlyphBlend.h"

#include <algorithm>
#include <cmath>

#include "platform/FontEngine.h"

namespace platform {

namespace detail {

TGammaTables::TGammaTables() {
    for (unsigned v = 0; v < ToLinear.size(); ++v) {
        const double c = v / 255.0;
        // Linear light is far from proportional to the byte: 128 maps to 884 of 4095, not to about
        // half.
        const double linear = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        ToLinear[v] = static_cast<std::uint16_t>(std::lround(linear * LinearMax));
    }
    for (unsigned l = 0; l <= LinearMax; ++l) {
        const double linear = static_cast<double>(l) / LinearMax;
        const double c = linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
        ToEncoded[l] = static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0, 1.0) * 255.0));
    }
}

const TGammaTables& GammaTables() {
    // Built on the first call and shared afterwards; C++ lets just one thread run the
    // initialization.
    static const TGammaTables tables;
    return tables;
}

}  // namespace detail

TPixel BlendGlyphCoverage(TPixel background, TPixel ink, unsigned coverage) {
    // Both ends return a pixel unchanged, top byte included. The table blend needs 1 to 254, as
    // its unsigned 255 - coverage would wrap around above 255.
    if (coverage == 0) return background;
    if (coverage >= 255) return ink;
    return detail::BlendPartialCoverage(detail::GammaTables(), background, ink, coverage);
}

}  // namespace platform
