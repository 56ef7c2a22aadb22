#include "FontResolver.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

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
PatternPtr Match(const std::string& family, bool bold, bool italic) {
    if (!Config()) return nullptr;
    PatternPtr pattern(FcPatternCreate());
    if (!pattern) return nullptr;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(Config(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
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

}  // namespace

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
