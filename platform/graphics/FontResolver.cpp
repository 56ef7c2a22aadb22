#include "FontResolver.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/SysUtils.h"

namespace platform::detail {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

// A configuration of our own rather than fontconfig's shared default: the
// shared one cannot be released without losing memory inside fontconfig,
// while this one is freed whole when the program ends.
FcConfig* Config() {
    static const std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    return config.get();
}

// fontconfig's best match for the family and style; it always finds something,
// substituting freely, so callers check the family of the result.
// The pattern fontconfig matches against for a family and style, with the
// configuration's substitutions applied.
PatternPtr Request(const std::string& family, bool bold, bool italic) {
    if (!Config()) return nullptr;
    PatternPtr pattern(FcPatternCreate());
    if (!pattern) return nullptr;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(Config(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

PatternPtr Match(const std::string& family, bool bold, bool italic) {
    PatternPtr pattern = Request(family, bold, italic);
    if (!pattern) return nullptr;
    FcResult result = FcResultNoMatch;
    return PatternPtr(FcFontMatch(Config(), pattern.get(), &result));
}

bool HasFamily(FcPattern* match, const std::string& family) {
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i)
        if (SameText(reinterpret_cast<const char*>(value), family)) return true;
    return false;
}

std::optional<TResolvedFace> FaceOf(FcPattern* match, bool bold, bool italic) {
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) != FcResultMatch) return std::nullopt;
    TResolvedFace face;
    face.Family = reinterpret_cast<const char*>(family);
    face.File = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &face.Index);
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    face.SyntheticBold = bold && weight < FC_WEIGHT_DEMIBOLD;
    face.SyntheticItalic = italic && slant == FC_SLANT_ROMAN;
    return face;
}

struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

// Faces the engine can draw: outlines in one colour. Colour and bitmap-only
// fonts would need another renderer and fixed sizes.
bool IsDrawable(FcPattern* font) {
    FcBool scalable = FcFalse;
    FcBool color = FcFalse;
    FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
    FcPatternGetBool(font, FC_COLOR, 0, &color);
    return scalable == FcTrue && color != FcTrue;
}

}  // namespace

struct TFallbackChain::Candidates {
    std::unique_ptr<FcFontSet, FontSetDeleter> Sorted;
    std::vector<FcPattern*> Drawable;  // owned by Sorted
};

TFallbackChain::TFallbackChain(const std::string& family, bool bold, bool italic)
    : m_candidates(std::make_unique<Candidates>()), m_bold(bold), m_italic(italic) {
    PatternPtr pattern = Request(family, bold, italic);
    if (!pattern) return;
    FcResult result = FcResultNoMatch;
    // Trimmed: a face that adds no character to those before it can never be
    // the first to cover one, so it is left out of the scan.
    m_candidates->Sorted.reset(FcFontSort(Config(), pattern.get(), FcTrue, nullptr, &result));
    if (!m_candidates->Sorted) return;
    for (int i = 0; i < m_candidates->Sorted->nfont; ++i)
        if (FcPattern* font = m_candidates->Sorted->fonts[i]; IsDrawable(font)) m_candidates->Drawable.push_back(font);
}

TFallbackChain::~TFallbackChain() = default;

std::optional<TResolvedFace> TFallbackChain::FaceFor(char32_t c) const {
    for (FcPattern* font : m_candidates->Drawable) {
        FcCharSet* charset = nullptr;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) continue;
        if (FcCharSetHasChar(charset, static_cast<FcChar32>(c))) return FaceOf(font, m_bold, m_italic);
    }
    return std::nullopt;
}

std::optional<TResolvedFace> FindExactFace(const std::string& family, bool bold, bool italic) {
    PatternPtr match = Match(family, bold, italic);
    if (!match || !HasFamily(match.get(), family)) return std::nullopt;
    return FaceOf(match.get(), bold, italic);
}

std::optional<TResolvedFace> ResolveFace(const std::string& name, bool bold, bool italic) {
    if (!name.empty())
        if (auto face = FindExactFace(name, bold, italic)) return face;
    for (const char* family : kFallbackFamilies)
        if (auto face = FindExactFace(family, bold, italic)) return face;
    PatternPtr match = Match("sans-serif", bold, italic);
    if (!match) return std::nullopt;
    return FaceOf(match.get(), bold, italic);
}

}  // namespace platform::detail
