// Case-insensitive search: the folding comes from utf8proc; the ASCII path
// only lowers A..Z, which is all that full folding does to ASCII.
#include "replist/FoldedSearch.h"

#include <algorithm>
#include <array>

#include <utf8proc.h>

namespace orvex {

namespace {

// A byte that is not part of valid UTF-8 stands for itself, out of the range
// of code points, so it never equals a folded character.
constexpr std::int32_t kRawByteBase = 0x110000;

// The longest sequence full case folding turns one code point into is three;
// the room is generous.
constexpr std::size_t kFoldRoom = 8;

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
}

bool AsciiEqualAt(std::string_view text, std::size_t at, std::string_view folded) {
    for (std::size_t i = 0; i < folded.size(); ++i) {
        if (LowerAscii(text[at + i]) != folded[i]) return false;
    }
    return true;
}

}  // namespace

void AppendFolded(std::string_view Text, std::vector<std::int32_t>& Out) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(Text.data());
    const auto length = static_cast<utf8proc_ssize_t>(Text.size());
    utf8proc_ssize_t at = 0;
    std::array<utf8proc_int32_t, kFoldRoom> folded{};
    while (at < length) {
        const auto byte = bytes[at];
        if (byte < 0x80) {
            Out.push_back(LowerAscii(static_cast<char>(byte)));
            ++at;
            continue;
        }
        utf8proc_int32_t codePoint = 0;
        const utf8proc_ssize_t used = utf8proc_iterate(bytes + at, length - at, &codePoint);
        if (used <= 0) {
            Out.push_back(kRawByteBase + byte);
            ++at;
            continue;
        }
        at += used;
        int boundary = 0;
        const utf8proc_ssize_t count = utf8proc_decompose_char(codePoint, folded.data(), kFoldRoom,
                                                               UTF8PROC_CASEFOLD, &boundary);
        if (count <= 0 || static_cast<std::size_t>(count) > kFoldRoom) {
            Out.push_back(codePoint);
            continue;
        }
        Out.insert(Out.end(), folded.begin(), folded.begin() + count);
    }
}

TFoldedSearch::TFoldedSearch(std::string_view Needle) {
    AppendFolded(Needle, m_needle);
    m_needleAscii = std::all_of(m_needle.begin(), m_needle.end(), [](std::int32_t c) { return c >= 0 && c < 0x80; });
    if (m_needleAscii) m_asciiNeedle.assign(m_needle.begin(), m_needle.end());
}

bool TFoldedSearch::FoundIn(std::string_view Text) const {
    if (m_needle.empty()) return true;
    if (IsAscii(Text)) {
        // Nothing outside ASCII folds into ASCII text.
        if (!m_needleAscii || Text.size() < m_asciiNeedle.size()) return false;
        const char first = m_asciiNeedle[0];
        const std::size_t last = Text.size() - m_asciiNeedle.size();
        for (std::size_t at = 0; at <= last; ++at) {
            if (LowerAscii(Text[at]) == first && AsciiEqualAt(Text, at, m_asciiNeedle)) return true;
        }
        return false;
    }
    m_folded.clear();
    AppendFolded(Text, m_folded);
    return std::search(m_folded.begin(), m_folded.end(), m_needle.begin(), m_needle.end()) != m_folded.end();
}

bool TFoldedSearch::Begins(std::string_view Text) const {
    if (m_needle.empty()) return true;
    if (IsAscii(Text)) {
        return m_needleAscii && Text.size() >= m_asciiNeedle.size() && AsciiEqualAt(Text, 0, m_asciiNeedle);
    }
    m_folded.clear();
    AppendFolded(Text, m_folded);
    return m_folded.size() >= m_needle.size() && std::equal(m_needle.begin(), m_needle.end(), m_folded.begin());
}

}  // namespace orvex
