// UTF-8 text as every layer reads it: the report data cutting a cell at its
// byte limit, the canvas and the font engines measuring and drawing, the
// controls moving the caret. Non-visual, so it lives with the component base.
//
// Text is held in std::string as UTF-8. A byte that does not start a valid,
// complete and shortest-form sequence (a stray continuation byte, an overlong
// form, a surrogate, a code point above U+10FFFF, a sequence cut short) reads
// as one character: its Windows-1252 character. So older single-byte text
// stays readable: "caf" followed by byte 0xE9 is four characters, the last one
// U+00E9. Every byte of plain ASCII text is one character, as before.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

struct TUtf8Char {
    char32_t CodePoint = 0;
    // Bytes the character takes in the text: 1..4.
    std::size_t Length = 0;
};

// The Windows-1252 character of a single byte (bytes 0x81, 0x8D, 0x8F, 0x90
// and 0x9D, which that code page leaves open, read as the C1 code point of
// the same value).
char32_t Cp1252CodePoint(unsigned char byte);

// The character that starts at byte pos; pos must lie inside the text.
TUtf8Char Utf8NextChar(std::string_view text, std::size_t pos);

// Number of characters in the text.
std::size_t Utf8CharCount(std::string_view text);

// Byte offset of the character with 0-based index n; the text's size when the
// text has n characters or fewer.
std::size_t Utf8CharOffset(std::string_view text, std::size_t n);

// Byte length of the longest prefix of at most maxBytes bytes that does not
// split a character.
std::size_t Utf8PrefixBytes(std::string_view text, std::size_t maxBytes);

// Byte offset of the start of the character that ends at byte pos (the
// character before pos); 0 when pos is 0. pos is clamped to the text.
std::size_t Utf8PreviousCharStart(std::string_view text, std::size_t pos);

// Byte offset just past the character that starts at or contains byte pos;
// the text's size when pos is at or past the end.
std::size_t Utf8NextCharEnd(std::string_view text, std::size_t pos);

// Byte offset of the start of the character that contains byte pos (pos
// itself when it starts one); the text's size when pos is at or past the end.
std::size_t Utf8CharStartAt(std::string_view text, std::size_t pos);

// Calls f(codePoint) for each character of the text, in order.
template <class F>
void ForEachCodePoint(std::string_view text, F&& f) {
    for (std::size_t pos = 0; pos < text.size();) {
        const TUtf8Char c = Utf8NextChar(text, pos);
        f(c.CodePoint);
        pos += c.Length;
    }
}

}  // namespace platform
