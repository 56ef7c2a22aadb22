// Finds the font file for a font name and style through fontconfig.
#pragma once

#include <optional>
#include <string>

namespace platform::detail {

struct TResolvedFace {
    std::string Family;
    std::string File;
    int Index = 0;
    // The file lacks the weight or slant asked for, so the engine makes it.
    bool SyntheticBold = false;
    bool SyntheticItalic = false;
};

// The families tried, in order, when fontconfig has no exact match for a name:
// first the sans whose metrics match the classic dialog font, then any sans.
inline constexpr const char* kFallbackFamilies[] = {"Liberation Sans", "DejaVu Sans"};

// The face of exactly that family (case-insensitive), or nothing.
std::optional<TResolvedFace> FindExactFace(const std::string& family, bool bold, bool italic);

// The face for a name: the exact family when installed, else the first
// installed fallback, else whatever fontconfig offers for "sans-serif".
// Nothing only when no font file is installed at all.
std::optional<TResolvedFace> ResolveFace(const std::string& name, bool bold, bool italic);

}  // namespace platform::detail
