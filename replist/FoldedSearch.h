// Case-insensitive search in UTF-8 texts, as a user reading the list expects:
// "müller" finds "MÜLLER", "ж" finds "Ж", "ss" finds "ß". Both sides are
// compared after full Unicode case folding, code point by code point, without
// normalisation (a decomposed "u" plus diaeresis stays two code points).
// Bytes that are not valid UTF-8 match only themselves.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

class TFoldedSearch {
public:
    explicit TFoldedSearch(std::string_view Needle);

    bool Empty() const { return m_needle.empty(); }
    // Whether Needle occurs anywhere in Text; an empty needle is in every text.
    bool FoundIn(std::string_view Text) const;
    // Whether Text begins with Needle.
    bool Begins(std::string_view Text) const;

private:
    // The folded needle; when every code point is ASCII, also as bytes for the
    // path that leaves ASCII texts unconverted (ASCII folds only to ASCII, so
    // both paths give the same answer there).
    std::vector<std::int32_t> m_needle;
    std::string m_asciiNeedle;
    bool m_needleAscii = true;
    // Scratch for the folded text, kept so that a search over many rows does
    // not allocate per row. A search object is therefore not for concurrent use.
    mutable std::vector<std::int32_t> m_folded;
};

// Appends the case-folded code points of Text to Out.
void AppendFolded(std::string_view Text, std::vector<std::int32_t>& Out);

}  // namespace orvex
