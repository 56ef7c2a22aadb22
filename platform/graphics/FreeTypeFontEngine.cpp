#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "FontResolver.h"
#include "GlyphBlend.h"
#include "platform/FontEngine.h"
#include "platform/Utf8.h"

namespace platform {

namespace {

// Light hinting snaps outlines to the pixel grid vertically only: stems and
// baselines stay sharp while letter shapes and spacing stay true to the face,
// which reads better at dialog sizes than two-level rendering did.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT;
constexpr FT_Render_Mode kRenderMode = FT_RENDER_MODE_LIGHT;

constexpr int kDefaultEmPixels = 11;
constexpr int kMaxEmPixels = 1000;
constexpr FT_Pos kBoldStrength = 64;  // one pixel in 26.6 units
// The position of the strike-out line above the baseline, as a share of the
// em, when the font does not say.
constexpr double kStrikeOutShare = 0.26;

constexpr std::uint8_t kFullCoverage = 255;

struct Glyph {
    int Advance = 0;
    int Left = 0;  // from the pen position to the bitmap's left edge
    int Top = 0;   // from the baseline up to the bitmap's top edge
    int Width = 0;
    int Rows = 0;
    std::vector<std::uint8_t> Coverage;  // Width x Rows, 0 (none) to 255 (full ink)
};

// One face at one pixel size and style, with its rendered glyphs: the glyph
// cache is keyed by (face, size, style, character).
struct SizedFace {
    FT_Face Face = nullptr;
    int Em = 0;
    // The family and style asked for, which pick the faces that stand in for
    // characters this one lacks.
    std::string Family;
    bool Bold = false;
    bool Italic = false;
    bool SyntheticBold = false;
    bool SyntheticItalic = false;
    int Ascent = 0;
    int Descent = 0;
    int UnderlineOffset = 0;  // below the baseline
    int UnderlineThickness = 1;
    int StrikeOutOffset = 0;  // above the baseline
    // Latin-1 glyphs sit in a table; the rest of the code points in a map,
    // whose elements keep their addresses as it grows.
    std::array<std::optional<Glyph>, 256> Glyphs;
    std::unordered_map<char32_t, Glyph> OtherGlyphs;
    std::size_t CachedCount = 0;
};

using FaceKey = std::tuple<std::string, int, int, bool, bool>;  // file, index, em, bold, italic
using ResolveKey = std::tuple<std::string, bool, bool>;
using FontKey = std::tuple<std::string, int, std::uint64_t>;  // name, height, style

int EmPixels(const FT_Face face, int height) {
    // Heights come from users: -INT_MIN and height * units_per_EM would overflow
    // an int, so both are taken wide before the clamp.
    if (height < 0) return static_cast<int>(std::min<long long>(-static_cast<long long>(height), kMaxEmPixels));
    if (height == 0) return kDefaultEmPixels;
    // A positive height is the cell height, ascender to descender.
    const double cellUnits = static_cast<double>(face->ascender) - face->descender;
    if (cellUnits <= 0) return std::min(height, kMaxEmPixels);
    const double em = std::round(static_cast<double>(height) * face->units_per_EM / cellUnits);
    return static_cast<int>(std::clamp(em, 1.0, static_cast<double>(kMaxEmPixels)));
}

int RoundedPixels(FT_Pos value26_6) { return static_cast<int>((value26_6 + 32) >> 6); }

// Control characters have no glyph in any face; they keep the face's own
// (usually empty) answer instead of sending fontconfig searching.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

}  // namespace

struct TFreeTypeFontEngine::Impl {
    FT_Library Library = nullptr;
    std::map<ResolveKey, std::optional<detail::TResolvedFace>> Resolved;
    std::map<FaceKey, std::unique_ptr<SizedFace>> Faces;
    // Per family and style, the faces that stand in for missing characters.
    std::map<ResolveKey, std::unique_ptr<detail::TFallbackChain>> Chains;
    // Fonts seen before, so opening a face happens once per name, height and style.
    std::map<FontKey, SizedFace*> Fonts;

    // The last font looked up, so runs of calls with one font skip the maps.
    std::string LastName;
    int LastHeight = 0;
    std::uint64_t LastStyle = 0;
    SizedFace* Last = nullptr;

    ~Impl() {
        for (auto& [key, face] : Faces)
            if (face->Face) FT_Done_Face(face->Face);
        if (Library) FT_Done_FreeType(Library);
    }

    const std::optional<detail::TResolvedFace>& Resolve(const TFont& font) {
        const bool bold = font.Style().Contains(fsBold);
        const bool italic = font.Style().Contains(fsItalic);
        const ResolveKey key{font.Name(), bold, italic};
        auto it = Resolved.find(key);
        if (it == Resolved.end()) it = Resolved.emplace(key, detail::ResolveFace(font.Name(), bold, italic)).first;
        return it->second;
    }

    SizedFace* Find(const TFont& font) {
        if (Last && LastName == font.Name() && LastHeight == font.Height() && LastStyle == font.Style().Value())
            return Last;
        const FontKey key{font.Name(), font.Height(), font.Style().Value()};
        auto it = Fonts.find(key);
        if (it == Fonts.end()) it = Fonts.emplace(key, Open(font)).first;
        SizedFace* face = it->second;
        LastName = font.Name();
        LastHeight = font.Height();
        LastStyle = font.Style().Value();
        Last = face;
        return face;
    }

    SizedFace* Open(const TFont& font) {
        if (!Library && FT_Init_FreeType(&Library) != 0) return nullptr;
        const auto& resolved = Resolve(font);
        if (!resolved) return nullptr;
        SizedFace* face = OpenSized(*resolved, [&](FT_Face probe) { return EmPixels(probe, font.Height()); });
        if (face && face->Family.empty()) {
            face->Family = resolved->Family;
            face->Bold = font.Style().Contains(fsBold);
            face->Italic = font.Style().Contains(fsItalic);
        }
        return face;
    }

    // The face of a file at an em size, opened once. emOf gives the size from
    // the face itself, as a positive height depends on the face's proportions.
    template <typename EmOf>
    SizedFace* OpenSized(const detail::TResolvedFace& resolved, EmOf emOf) {
        FT_Face probe = nullptr;
        if (FT_New_Face(Library, resolved.File.c_str(), resolved.Index, &probe) != 0) return nullptr;
        const int em = emOf(probe);
        const FaceKey key{resolved.File, resolved.Index, em, resolved.SyntheticBold, resolved.SyntheticItalic};
        if (auto it = Faces.find(key); it != Faces.end()) {
            FT_Done_Face(probe);
            return it->second.get();
        }
        if (FT_Set_Pixel_Sizes(probe, 0, static_cast<FT_UInt>(em)) != 0) {
            FT_Done_Face(probe);
            return nullptr;
        }
        auto sized = std::make_unique<SizedFace>();
        sized->Face = probe;
        sized->Em = em;
        sized->SyntheticBold = resolved.SyntheticBold;
        sized->SyntheticItalic = resolved.SyntheticItalic;
        const FT_Size_Metrics& metrics = probe->size->metrics;
        sized->Ascent = static_cast<int>((metrics.ascender + 63) >> 6);
        sized->Descent = static_cast<int>((-metrics.descender + 63) >> 6);
        const FT_Fixed scale = metrics.y_scale;
        sized->UnderlineOffset = std::max(1, RoundedPixels(-FT_MulFix(probe->underline_position, scale)));
        sized->UnderlineThickness = std::max(1, RoundedPixels(FT_MulFix(probe->underline_thickness, scale)));
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(probe, FT_SFNT_OS2));
        sized->StrikeOutOffset = os2 && os2->yStrikeoutPosition > 0
                                     ? RoundedPixels(FT_MulFix(os2->yStrikeoutPosition, scale))
                                     : static_cast<int>(std::lround(em * kStrikeOutShare));
        return Faces.emplace(key, std::move(sized)).first->second.get();
    }

    const detail::TFallbackChain& ChainFor(const SizedFace& face) {
        const ResolveKey key{face.Family, face.Bold, face.Italic};
        auto it = Chains.find(key);
        if (it == Chains.end())
            it = Chains.emplace(key, std::make_unique<detail::TFallbackChain>(face.Family, face.Bold, face.Italic)).first;
        return *it->second;
    }

    // The face, at the same em size, that draws a character this face lacks;
    // nothing when no installed font has it.
    SizedFace* StandIn(const SizedFace& face, char32_t c) {
        const auto resolved = ChainFor(face).FaceFor(c);
        if (!resolved) return nullptr;
        // The size is known, so a face opened before is found without
        // opening its file again.
        const FaceKey key{resolved->File, resolved->Index, face.Em, resolved->SyntheticBold, resolved->SyntheticItalic};
        if (auto it = Faces.find(key); it != Faces.end()) return it->second.get();
        return OpenSized(*resolved, [&](FT_Face) { return face.Em; });
    }

    const Glyph& GlyphOf(SizedFace& face, char32_t c) {
        Glyph* cached = nullptr;
        if (c < face.Glyphs.size()) {
            auto& slot = face.Glyphs[c];
            if (slot) return *slot;
            cached = &slot.emplace();
        } else {
            const auto [it, inserted] = face.OtherGlyphs.try_emplace(c);
            if (!inserted) return it->second;
            cached = &it->second;
        }
        ++face.CachedCount;
        // A character the face lacks comes from a stand-in face, on this
        // face's baseline; the line keeps this face's height. Only when no
        // font has it does the face's missing-glyph box show.
        SizedFace* source = &face;
        FT_UInt index = FT_Get_Char_Index(face.Face, c);
        if (index == 0 && !IsControl(c)) {
            if (SizedFace* standIn = StandIn(face, c)) {
                source = standIn;
                index = FT_Get_Char_Index(standIn->Face, c);
            }
        }
        Rasterize(*source, index, *cached);
        return *cached;
    }

    static void Rasterize(SizedFace& face, FT_UInt index, Glyph& glyph) {
        if (FT_Load_Glyph(face.Face, index, kLoadFlags) != 0) return;
        FT_GlyphSlot ft = face.Face->glyph;
        if (face.SyntheticItalic) FT_GlyphSlot_Oblique(ft);
        if (face.SyntheticBold && ft->format == FT_GLYPH_FORMAT_OUTLINE) {
            FT_Outline_EmboldenXY(&ft->outline, kBoldStrength, 0);
            ft->advance.x += kBoldStrength;
        }
        glyph.Advance = RoundedPixels(ft->advance.x);
        if (FT_Render_Glyph(ft, kRenderMode) != 0) return;
        const FT_Bitmap& bitmap = ft->bitmap;
        glyph.Left = ft->bitmap_left;
        glyph.Top = ft->bitmap_top;
        glyph.Width = static_cast<int>(bitmap.width);
        glyph.Rows = static_cast<int>(bitmap.rows);
        glyph.Coverage.assign(static_cast<std::size_t>(glyph.Width) * glyph.Rows, 0);
        for (int y = 0; y < glyph.Rows; ++y) {
            const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
            for (int x = 0; x < glyph.Width; ++x) {
                const std::uint8_t coverage = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                                  ? ((row[x >> 3] & (0x80 >> (x & 7))) != 0 ? 255 : 0)
                                                  : row[x];
                glyph.Coverage[static_cast<std::size_t>(y) * glyph.Width + x] = coverage;
            }
        }
    }
};

TFreeTypeFontEngine::TFreeTypeFontEngine() : m_impl(std::make_unique<Impl>()) {}

TFreeTypeFontEngine::~TFreeTypeFontEngine() = default;

TTextMetrics TFreeTypeFontEngine::Measure(const TFont& font, std::string_view text) {
    SizedFace* face = m_impl->Find(font);
    if (!face) return TTextMetrics{};
    TTextMetrics metrics{0, face->Ascent + face->Descent, face->Ascent};
    ForEachCodePoint(text, [&](char32_t c) { metrics.Width += m_impl->GlyphOf(*face, c).Advance; });
    return metrics;
}

void TFreeTypeFontEngine::Render(TBitmap& target, int x, int y, const TRect& clip, const TFont& font, TColor rgb,
                                 std::string_view text) {
    SizedFace* face = m_impl->Find(font);
    TRect area;
    if (!face || !IntersectRect(area, clip, target.BoundsRect())) return;
    const TPixel ink = PixelFromRGB(rgb);
    const detail::TGammaTables& gamma = detail::GammaTables();
    const int baseline = y + face->Ascent;
    long long penX = x;
    for (std::size_t pos = 0; pos < text.size();) {
        if (penX >= area.Right) break;
        const TUtf8Char c = Utf8NextChar(text, pos);
        pos += c.Length;
        const Glyph& glyph = m_impl->GlyphOf(*face, c.CodePoint);
        const long long left = penX + glyph.Left;
        const int top = baseline - glyph.Top;
        for (int gy = std::max(0, area.Top - top); gy < glyph.Rows && top + gy < area.Bottom; ++gy) {
            TPixel* row = target.ScanLine(top + gy);
            const std::uint8_t* coverage = glyph.Coverage.data() + static_cast<std::size_t>(gy) * glyph.Width;
            for (int gx = 0; gx < glyph.Width; ++gx) {
                const long long px = left + gx;
                if (px < area.Left || px >= area.Right || coverage[gx] == 0) continue;
                row[px] = coverage[gx] == kFullCoverage ? ink : detail::BlendPartialCoverage(gamma, row[px], ink, coverage[gx]);
            }
        }
        penX += glyph.Advance;
    }

    // Underline and strike-out run under the whole advance of the text.
    const TFontStyles style = font.Style();
    auto line = [&](int top, int thickness) {
        TRect bar;
        if (!IntersectRect(bar, TRect{x, top, static_cast<int>(std::min<long long>(penX, area.Right)), top + thickness},
                           area))
            return;
        for (int row = bar.Top; row < bar.Bottom; ++row) std::fill(target.ScanLine(row) + bar.Left, target.ScanLine(row) + bar.Right, ink);
    };
    if (style.Contains(fsUnderline)) line(baseline + face->UnderlineOffset, face->UnderlineThickness);
    if (style.Contains(fsStrikeOut)) line(baseline - face->StrikeOutOffset, face->UnderlineThickness);
}

std::string TFreeTypeFontEngine::ResolvedFamily(const TFont& font) {
    const auto& resolved = m_impl->Resolve(font);
    return resolved ? resolved->Family : std::string();
}

std::string TFreeTypeFontEngine::ResolvedFile(const TFont& font) {
    const auto& resolved = m_impl->Resolve(font);
    return resolved ? resolved->File : std::string();
}

std::string TFreeTypeFontEngine::FamilyDrawing(const TFont& font, char32_t c) {
    SizedFace* face = m_impl->Find(font);
    if (!face) return std::string();
    if (FT_Get_Char_Index(face->Face, c) != 0 || IsControl(c)) return face->Family;
    const auto standIn = m_impl->ChainFor(*face).FaceFor(c);
    return standIn ? standIn->Family : face->Family;
}

std::size_t TFreeTypeFontEngine::CachedGlyphCount() const {
    std::size_t count = 0;
    for (const auto& [key, face] : m_impl->Faces) count += face->CachedCount;
    return count;
}

}  // namespace platform
