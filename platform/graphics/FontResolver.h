// Finds the font file for a font name and style through fontconfig.
#pragma once

#include <memory>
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

// The faces fontconfig would use in place of one family and style, best first,
// each with the characters it covers: where a character is missing from the
// chosen face, it is drawn from the first face here that has it. The list is
// asked for once; each lookup is a scan of in-memory character sets.
class TFallbackChain {
public:
    TFallbackChain(const std::string& family, bool bold, bool italic);
    ~TFallbackChain();
    TFallbackChain(const TFallbackChain&) = delete;
    TFallbackChain& operator=(const TFallbackChain&) = delete;

    // The first face of the list that covers c; nothing when none does.
    std::optional<TResolvedFace> FaceFor(char32_t c) const;

private:
    struct Candidates;
    std::unique_ptr<Candidates> m_candidates;
    bool m_bold;
    bool m_italic;
};

}  // namespace platform::detail
