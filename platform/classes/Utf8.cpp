/*
 * Steps through text as UTF-8 and reads a byte that starts no valid sequence as one Windows-1252
 * character, so malformed input still yields characters and each step advances. Utf8NextChar
 * decodes; the other functions walk with it from the start of the text, since where a character
 * begins depends on how the bytes before it were read.
 */
#include "platform/Utf8.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

// Bytes 0x80..0x9F of Windows-1252; the other bytes are their own code point.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool InRange(unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; }

// Bounds of the second byte for each lead byte keep out overlong forms,
// surrogates and code points above U+10FFFF; later bytes are plain
// continuation bytes.
struct TLeadRule {
    std::size_t Length;
    unsigned char SecondLow;
    unsigned char SecondHigh;
};

TLeadRule RuleFor(unsigned char lead) {
    if (InRange(lead, 0xC2, 0xDF)) return {2, 0x80, 0xBF};
    if (lead == 0xE0) return {3, 0xA0, 0xBF};
    // Must precede the E1..EF test, which also covers this byte.
    if (lead == 0xED) return {3, 0x80, 0x9F};
    if (InRange(lead, 0xE1, 0xEF)) return {3, 0x80, 0xBF};
    if (lead == 0xF0) return {4, 0x90, 0xBF};
    if (InRange(lead, 0xF1, 0xF3)) return {4, 0x80, 0xBF};
    if (lead == 0xF4) return {4, 0x80, 0x8F};
    // Stray continuation bytes, C0, C1 and F5 upwards cannot lead a sequence.
    return {1, 0, 0};
}

}  // namespace

char32_t Cp1252CodePoint(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kCp1252High[byte - 0x80] : byte;
}

// The caller must keep pos below text.size(), as the lead byte is read unchecked.
TUtf8Char Utf8NextChar(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    const TUtf8Char single{Cp1252CodePoint(lead), 1};
    if (lead < 0x80) return single;
    const TLeadRule rule = RuleFor(lead);
    if (rule.Length == 1 || text.size() - pos < rule.Length) return single;
    const auto second = static_cast<unsigned char>(text[pos + 1]);
    if (!InRange(second, rule.SecondLow, rule.SecondHigh)) return single;
    // Keeps the payload bits of the lead byte: for E2 82 AC the mask is 0x0F, leaving 2; the next
    // bytes make it 0x82 and then 0x20AC.
    char32_t code = lead & (0xFFu >> (rule.Length + 1));
    for (std::size_t i = 1; i < rule.Length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if (!InRange(next, 0x80, 0xBF)) return single;
        code = (code << 6) | (next & 0x3Fu);
    }
    return TUtf8Char{code, rule.Length};
}

std::size_t Utf8CharCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += Utf8NextChar(text, pos).Length) ++count;
    return count;
}

// If the text has fewer than n characters, the result is its size.
std::size_t Utf8CharOffset(std::string_view text, std::size_t n) {
    std::size_t pos = 0;
    for (; pos < text.size() && n > 0; --n) pos += Utf8NextChar(text, pos).Length;
    return pos;
}

std::size_t Utf8PrefixBytes(std::string_view text, std::size_t maxBytes) {
    if (maxBytes >= text.size()) return text.size();
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t next = pos + Utf8NextChar(text, pos).Length;
        // A character that would cross the limit is left out whole: a two-byte character with
        // maxBytes 1 gives 0.
        if (next > maxBytes) break;
        pos = next;
    }
    return pos;
}

// A pos inside a character gives the start of that character, and pos 0 gives 0.
std::size_t Utf8PreviousCharStart(std::string_view text, std::size_t pos) {
    pos = std::min(pos, text.size());
    std::size_t start = 0;
    for (std::size_t at = 0; at < pos;) {
        start = at;
        at += Utf8NextChar(text, at).Length;
    }
    return start;
}

std::size_t Utf8CharStartAt(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return text.size();
    std::size_t at = 0;
    while (true) {
        const std::size_t next = at + Utf8NextChar(text, at).Length;
        // The first character ending past pos contains it; pos is below the size, so the walk gets
        // there.
        if (next > pos) return at;
        at = next;
    }
}

// From the middle of a character this gives that character's end, not the end of the one after.
std::size_t Utf8NextCharEnd(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return text.size();
    const std::size_t start = Utf8CharStartAt(text, pos);
    return start + Utf8NextChar(text, start).Length;
}

}  // namespace platform
