/*
 * Checks decoding of text that may mix UTF-8 with single Windows-1252 bytes, and the functions
 * that move between byte positions and character boundaries. Both tests use the same rule for what
 * a character is: a valid UTF-8 sequence, or else one byte on its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Utf8.h"

using namespace platform;

namespace {

std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> out;
    ForEachCodePoint(text, [&](char32_t c) { out.push_back(c); });
    return out;
}

TEST(Utf8, DecodesCharactersAndFallsBackToWindows1252) {
    // When a sequence is invalid or cut short, only its first byte is taken as Windows-1252 and
    // decoding goes on at the next byte. So F0 9F C3 BC gives F0 and 0178 for the two single
    // bytes, then FC from the valid pair C3 BC. Literals are split before a following 'a' or '1'
    // because a hex escape would take that character in as another digit.
    const struct {
        const char* name;
        std::string text;
        std::vector<char32_t> codePoints;
    } cases[] = {
        {"ascii", "ab", {'a', 'b'}},
        {"empty", "", {}},
        {"two-byte", "M\xC3\xBCller", {'M', 0xFC, 'l', 'l', 'e', 'r'}},
        {"three-byte", "\xE2\x82\xAC" "1", {0x20AC, '1'}},
        {"four-byte", "\xF0\x9F\x98\x80", {0x1F600}},
        {"cjk", "\xE6\x9D\xB1\xE4\xBA\xAC", {0x6771, 0x4EAC}},
        {"smallest two-byte", "\xC2\x80", {0x80}},
        {"largest code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
        {"single-byte latin", "caf\xE9", {'c', 'a', 'f', 0xE9}},
        {"cp1252 high bytes", "\x80\x85\x9F", {0x20AC, 0x2026, 0x0178}},
        {"cp1252 open byte", "\x81", {0x81}},
        {"stray continuation", "\xBF" "a", {0xBF, 'a'}},
        {"overlong two-byte", "\xC0\xAF", {0xC0, 0xAF}},
        {"overlong C1", "\xC1\xBF", {0xC1, 0xBF}},
        {"overlong three-byte", "\xE0\x80\xAF", {0xE0, 0x20AC, 0xAF}},
        {"overlong four-byte", "\xF0\x80\x80\xAF", {0xF0, 0x20AC, 0x20AC, 0xAF}},
        {"surrogate", "\xED\xA0\x80", {0xED, 0xA0, 0x20AC}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {0xF4, 0x0090, 0x20AC, 0x20AC}},
        {"lead F5", "\xF5\x80", {0xF5, 0x20AC}},
        {"truncated two-byte at end", "a\xC3", {'a', 0xC3}},
        {"truncated three-byte at end", "\xE2\x82", {0xE2, 0x201A}},
        {"truncated four-byte at end", "\xF0\x9F\x98", {0xF0, 0x0178, 0x02DC}},
        {"three-byte cut by ascii", "\xE2\x82" "a", {0xE2, 0x201A, 'a'}},
        {"four-byte cut by lead", "\xF0\x9F\xC3\xBC", {0xF0, 0x0178, 0xFC}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CodePoints(c.text), c.codePoints);
        // The count must follow the same fallback rule as the decoder, broken sequences included.
        EXPECT_EQ(Utf8CharCount(c.text), c.codePoints.size());
    }
}

TEST(Utf8, FindsCharacterBoundaries) {
    // "a" (1) "ü" (2) "€" (3) "😀" (4) "é" as a single byte (1): offsets 0 1 3 6 10 11.
    const std::string text = "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80\xE9";
    const struct {
        const char* name;
        // A number of characters for Utf8CharOffset, but a byte position for the other four
        // functions.
        std::size_t argument;
        // With argument 4, four characters end at byte 10, while byte 4 lies inside the three-byte
        // character from 3 to 6: prefix, previous and startAt go back to 3, and nextEnd goes on to
        // 6. On a boundary such as 3, previous steps back a whole character to 1. Arguments past
        // the end act like the end, 11.
        std::size_t offset, prefix, previous, startAt, nextEnd;
    } cases[] = {
        {"start", 0, 0, 0, 0, 0, 1},
        {"after ascii", 1, 1, 1, 0, 1, 3},
        {"inside two-byte", 2, 3, 1, 1, 1, 3},
        {"after two-byte", 3, 6, 3, 1, 3, 6},
        {"inside three-byte", 4, 10, 3, 3, 3, 6},
        {"inside three-byte late", 5, 11, 3, 3, 3, 6},
        {"after three-byte", 6, 11, 6, 3, 6, 10},
        {"inside four-byte", 9, 11, 6, 6, 6, 10},
        {"after four-byte", 10, 11, 10, 6, 10, 11},
        {"end", 11, 11, 11, 10, 11, 11},
        {"past the end", 20, 11, 11, 10, 11, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8CharOffset(text, c.argument), c.offset);
        EXPECT_EQ(Utf8PrefixBytes(text, c.argument), c.prefix);
        EXPECT_EQ(Utf8PreviousCharStart(text, c.argument), c.previous);
        EXPECT_EQ(Utf8CharStartAt(text, c.argument), c.startAt);
        EXPECT_EQ(Utf8NextCharEnd(text, c.argument), c.nextEnd);
    }
}

}  // namespace
