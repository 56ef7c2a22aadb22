// Glyph coverage blended in linear light, through two small tables: sRGB
// byte to 12-bit linear light, and back. Twelve bits are enough for every byte
// to come back as itself, so a grey blended with the same grey stays put.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/FontEngine.h"

namespace platform {

namespace {

constexpr int kLinearBits = 12;
constexpr unsigned kLinearMax = (1u << kLinearBits) - 1;

struct TGammaTables {
    std::array<std::uint16_t, 256> ToLinear{};
    std::array<std::uint8_t, kLinearMax + 1> ToEncoded{};

    TGammaTables() {
        for (unsigned v = 0; v < ToLinear.size(); ++v) {
            const double c = v / 255.0;
            const double linear = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
            ToLinear[v] = static_cast<std::uint16_t>(std::lround(linear * kLinearMax));
        }
        for (unsigned l = 0; l <= kLinearMax; ++l) {
            const double linear = static_cast<double>(l) / kLinearMax;
            const double c =
                linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
            ToEncoded[l] = static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0, 1.0) * 255.0));
        }
    }
};

const TGammaTables& Tables() {
    static const TGammaTables tables;
    return tables;
}

}  // namespace

TPixel BlendGlyphCoverage(TPixel background, TPixel ink, unsigned coverage) {
    if (coverage == 0) return background;
    if (coverage >= 255) return ink;
    const TGammaTables& t = Tables();
    TPixel result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned b = t.ToLinear[(background >> shift) & 0xFF];
        const unsigned i = t.ToLinear[(ink >> shift) & 0xFF];
        const unsigned mixed = (b * (255 - coverage) + i * coverage + 127) / 255;
        result |= static_cast<TPixel>(t.ToEncoded[mixed]) << shift;
    }
    return result;
}

}  // namespace platform
