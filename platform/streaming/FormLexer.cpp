/*
 * Turns form-description text into tokens, one for each call of Next, which skips blanks and
 * comments and then picks a reader by the next character. The readers share one position, moved
 * only forward by Advance, which also keeps line and column; ReadString alone sets it back, after
 * looking ahead for a '+'. Text that forms no token ends in Fail, which throws with a line and
 * column. The lexer only views the text, so the caller must keep it alive, while tokens own copies
 * of what they hold.
 */
#include "platform/streaming/FormLexer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/FormDescription.h"

namespace platform::streaming {

namespace {

// Compares ASCII ranges directly, so the result does not depend on the locale and bytes from 0x80
// up are never part of a name.
bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Returns -1 for anything but a hexadecimal digit, including the '\0' that Peek gives at the end
// of the text.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Makes a character readable in an error message: 'x' is quoted, while blanks, control characters
// and bytes from 0x7F up appear as their code, a tab as #9. Without the cast to unsigned char,
// byte 0xE9 could show as a negative number instead of #233.
std::string Show(char c) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 0x21 && code < 0x7F) return std::string("'") + c + "'";
    return "#" + std::to_string(code);
}

// Codes up to 255 are single bytes, as they always were; larger ones are UTF-16
// code units and become UTF-8.
constexpr int kMaxByteCode = 255;
constexpr int kMaxCharacterCode = 0xFFFF;

// The two ranges do not overlap, so one code is enough to tell which half of a pair it is.
bool IsHighSurrogate(int code) { return code >= 0xD800 && code <= 0xDBFF; }
bool IsLowSurrogate(int code) { return code >= 0xDC00 && code <= 0xDFFF; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

// Gives '\0' past the end, so looking ahead needs no bounds check. A NUL inside the text looks the
// same, which is why callers also ask AtEnd.
char TFormLexer::Peek(std::size_t ahead) const {
    const std::size_t at = m_pos.Offset + ahead;
    return at < m_text.size() ? m_text[at] : '\0';
}

// Must not be called at the end, since the character is read without a check. Columns count bytes,
// so a character of two UTF-8 bytes takes two columns.
void TFormLexer::Advance() {
    const char c = m_text[m_pos.Offset++];
    // CR LF, LF and a lone CR each end one line.
    if (c == '\n' || (c == '\r' && Peek() != '\n')) {
        // The offset has already moved, so the Peek above sees the character after c. In CR LF the
        // CR only adds a column and the LF then ends the line, which keeps the pair from counting
        // twice.
        ++m_pos.Line;
        m_pos.Column = 1;
    } else {
        ++m_pos.Column;
    }
}

// A comment runs from // up to the line end, which is left for the next round so that Advance
// counts it. A single '/' stops the loop, and Next then rejects it.
void TFormLexer::SkipBlanks() {
    while (!AtEnd()) {
        const char c = Peek();
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            Advance();
        } else if (c == '/' && Peek(1) == '/') {
            while (!AtEnd() && Peek() != '\n' && Peek() != '\r') Advance();
        } else {
            return;
        }
    }
}

// Uses only the line and column of the position, so callers without an offset at hand may pass 0.
void TFormLexer::Fail(const TPosition& at, const std::string& what) const {
    throw EFormDescriptionError(at.Line, at.Column, what);
}

TToken TFormLexer::Next() {
    SkipBlanks();
    TToken token;
    token.Line = m_pos.Line;
    token.Column = m_pos.Column;
    // The default kind is EndOfText, and calling Next again at the end gives the same token.
    if (AtEnd()) return token;
    const char c = Peek();
    if (IsNameStart(c)) return ReadName();
    // A '-' always begins a number here; it is never a symbol of its own.
    if (IsDigit(c) || c == '$' || c == '-') return ReadNumber();
    if (c == '\'' || c == '#') return ReadString();
    if (c == '{') return ReadBinary();
    switch (c) {
        case '=':
        case ':':
        case '[':
        case ']':
        case '(':
        case ')':
        case ',':
        case '<':
        case '>':
            token.Kind = TTokenKind::Symbol;
            token.Symbol = c;
            Advance();
            return token;
        default:
            // A '+' also ends up here, because it has meaning only between strings and ReadString
            // consumes it there. Fail does not return, so no token is needed after it.
            Fail(m_pos, "unexpected character " + Show(c));
    }
}

// A dotted name such as Font.Color is one token, with no blanks around the dot.
TToken TFormLexer::ReadName() {
    TToken token;
    token.Kind = TTokenKind::Name;
    token.Line = m_pos.Line;
    token.Column = m_pos.Column;
    const std::size_t start = m_pos.Offset;
    for (;;) {
        while (IsNameChar(Peek()) && !AtEnd()) Advance();
        if (Peek() != '.' || AtEnd()) break;
        Advance();
        // Each part after a dot must begin like a name, so both "Font." and "Font.1" are rejected.
        if (!IsNameStart(Peek())) Fail(m_pos, "name expected after '.'");
    }
    const std::size_t length = m_pos.Offset - start;
    // The limit covers the whole dotted name, dots included.
    if (length > kMaxFormIdentifierLength)
        Fail({start, token.Line, token.Column},
             "name is longer than " + std::to_string(kMaxFormIdentifierLength) + " characters");
    token.Text = std::string(m_text.substr(start, length));
    return token;
}

// Reads decimal and '$' hexadecimal integers, and hands over to ReadFloat once a fraction or
// exponent follows the decimal digits.
TToken TFormLexer::ReadNumber() {
    TToken token;
    token.Kind = TTokenKind::Integer;
    token.Line = m_pos.Line;
    token.Column = m_pos.Column;
    const TPosition start = m_pos;
    const bool negative = Peek() == '-';
    if (negative) Advance();
    // The magnitude is gathered unsigned so that the most negative value fits.
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    std::uint64_t magnitude = 0;
    bool tooLarge = false;
    if (Peek() == '$' && !AtEnd()) {
        Advance();
        if (HexValue(Peek()) < 0 || AtEnd()) Fail(m_pos, "hexadecimal digit expected after '$'");
        while (!AtEnd() && HexValue(Peek()) >= 0) {
            const auto digit = static_cast<std::uint64_t>(HexValue(Peek()));
            // Tests for overflow before multiplying. Hexadecimal digits are a magnitude, not a bit
            // pattern: $FFFFFFFFFFFFFFFF is too large and does not become -1.
            if (magnitude > (limit - digit) / 16) tooLarge = true;
            else magnitude = magnitude * 16 + digit;
            Advance();
        }
        if (!AtEnd() && Peek() == '.' && IsDigit(Peek(1)))
            Fail(m_pos, "unexpected character '.' in a hexadecimal number");
    } else {
        if (!IsDigit(Peek()) || AtEnd()) Fail(m_pos, "number expected after '-'");
        while (!AtEnd() && IsDigit(Peek())) {
            const auto digit = static_cast<std::uint64_t>(Peek() - '0');
            // Equivalent to magnitude * 10 + digit > limit, without the overflow. For a positive
            // number, 922337203685477580 followed by 7 still fits, but followed by 8 the right
            // side drops to 922337203685477579 and the number is too large. The error waits,
            // because the digits may yet prove to be the start of a float.
            if (magnitude > (limit - digit) / 10) tooLarge = true;
            else magnitude = magnitude * 10 + digit;
            Advance();
        }
        // A dot or 'e' counts only with a digit behind it. "5." gives the integer 5 and leaves the
        // dot, while "5e" falls through to the check for stray name characters.
        const bool fraction = Peek() == '.' && IsDigit(Peek(1));
        const bool exponent = (Peek() == 'e' || Peek() == 'E') &&
                              (IsDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2))));
        if (!AtEnd() && (fraction || exponent)) return ReadFloat(start, negative);
    }
    // Without this, "12abc" would split into the integer 12 and the name abc.
    if (!AtEnd() && IsNameChar(Peek())) Fail(m_pos, "unexpected character " + Show(Peek()) + " in a number");
    if (tooLarge) Fail(start, "integer is too large");
    if (negative) {
        // A magnitude equal to the limit is 2^63, which has no positive std::int64_t counterpart
        // to negate, so the minimum is returned directly.
        token.Integer = magnitude == limit ? std::numeric_limits<std::int64_t>::min()
                                           : -static_cast<std::int64_t>(magnitude);
    } else {
        token.Integer = static_cast<std::int64_t>(magnitude);
    }
    return token;
}

// Digits [. digits] [e [+|-] digits], read on from the integer part already
// passed; start is the number's first character (its '-', if any).
TToken TFormLexer::ReadFloat(const TPosition& start, bool negative) {
    TToken token;
    token.Kind = TTokenKind::Float;
    token.Line = start.Line;
    token.Column = start.Column;
    if (Peek() == '.') {
        Advance();
        while (!AtEnd() && IsDigit(Peek())) Advance();
    }
    if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
        Advance();
        if (Peek() == '+' || Peek() == '-') Advance();
        // ReadNumber has looked behind an 'e' that directly follows the integer part, but not
        // behind one after a fraction, so "1.5e" is caught here.
        if (!IsDigit(Peek()) || AtEnd()) Fail(m_pos, "digit expected in the exponent");
        while (!AtEnd() && IsDigit(Peek())) Advance();
    }
    if (!AtEnd() && (IsNameChar(Peek()) || Peek() == '.'))
        Fail(m_pos, "unexpected character " + Show(Peek()) + " in a number");
    // from_chars reads the digits independently of the locale; the sign was
    // passed over above and is applied here.
    const std::string_view written = m_text.substr(start.Offset + (negative ? 1 : 0),
                                                   m_pos.Offset - start.Offset - (negative ? 1 : 0));
    double value = 0;
    const auto [end, error] = std::from_chars(written.data(), written.data() + written.size(), value);
    // All the characters must be consumed and the result must be finite, so 1e999 is an error and
    // not infinity. For "-1.5e3" the text converted is "1.5e3", and 1500 is negated below.
    if (error != std::errc() || end != written.data() + written.size() || !std::isfinite(value))
        Fail(start, "floating-point number is out of range");
    token.Float = negative ? -value : value;
    return token;
}

// The limit counts bytes of the decoded string, tested before each one is added, so a string of
// exactly the maximum length passes. The error points to the start of the string.
void TFormLexer::Append(std::string& text, char c, const TToken& start) const {
    if (text.size() >= kMaxFormStringLength)
        Fail({0, start.Line, start.Column},
             "string is longer than " + std::to_string(kMaxFormStringLength) + " characters");
    text.push_back(c);
}

void TFormLexer::ReadQuotedPiece(std::string& text, const TToken& start) {
    const TPosition open = m_pos;
    Advance();  // the opening quote
    for (;;) {
        // A quoted piece cannot span lines. The error points to the opening quote, not to the line
        // end where the gap was noticed.
        if (AtEnd() || Peek() == '\n' || Peek() == '\r') Fail(open, "unterminated string");
        const char c = Peek();
        Advance();
        if (c == '\'') {
            // A doubled quote stands for one: in 'it''s' the first inner quote sees another behind
            // it, skips that and is appended once. A quote followed by anything else closes the
            // piece.
            if (AtEnd() || Peek() != '\'') return;
            Advance();
        }
        Append(text, c, start);
    }
}

// Writes one to four UTF-8 bytes, a lead byte and then six bits in each that follows: 0x20AC
// becomes E2 82 AC. ReadString filters out lone surrogates beforehand, so none is encoded here.
void TFormLexer::AppendCodePoint(std::string& text, std::uint32_t code, const TToken& start) const {
    if (code < 0x80) {
        Append(text, static_cast<char>(code), start);
    } else if (code < 0x800) {
        Append(text, static_cast<char>(0xC0 | (code >> 6)), start);
        Append(text, static_cast<char>(0x80 | (code & 0x3F)), start);
    } else if (code < 0x10000) {
        Append(text, static_cast<char>(0xE0 | (code >> 12)), start);
        Append(text, static_cast<char>(0x80 | ((code >> 6) & 0x3F)), start);
        Append(text, static_cast<char>(0x80 | (code & 0x3F)), start);
    } else {
        Append(text, static_cast<char>(0xF0 | (code >> 18)), start);
        Append(text, static_cast<char>(0x80 | ((code >> 12) & 0x3F)), start);
        Append(text, static_cast<char>(0x80 | ((code >> 6) & 0x3F)), start);
        Append(text, static_cast<char>(0x80 | (code & 0x3F)), start);
    }
}

// Reads "#65" or "#$41", both giving 65, and takes as many digits as follow.
int TFormLexer::ReadCharacterCode() {
    const TPosition hash = m_pos;
    Advance();  // '#'
    const bool hex = !AtEnd() && Peek() == '$';
    if (hex) Advance();
    const int base = hex ? 16 : 10;
    int code = 0;
    int digits = 0;
    while (!AtEnd()) {
        const int digit = hex ? HexValue(Peek()) : (IsDigit(Peek()) ? Peek() - '0' : -1);
        if (digit < 0) break;
        // Saturate so that a long run of digits cannot overflow before the check.
        code = std::min(code * base + digit, kMaxCharacterCode + 1);
        // Counted apart from the value, so that "#0" is a valid code and a bare '#' is not.
        ++digits;
        Advance();
    }
    if (digits == 0) Fail(m_pos, "character code expected after '#'");
    if (code > kMaxCharacterCode) Fail(hash, "character code is out of range (0..65535)");
    return code;
}

TToken TFormLexer::ReadString() {
    TToken token;
    token.Kind = TTokenKind::String;
    token.Line = m_pos.Line;
    token.Column = m_pos.Column;
    // A high surrogate waits for the low one, which must be the next piece.
    int pendingHigh = 0;
    TPosition pendingAt;
    // The code after each call relies on this throwing; none of the branches returns by itself.
    const auto unpaired = [this](const TPosition& at) { Fail(at, "unpaired UTF-16 surrogate"); };
    for (;;) {
        // Pieces written without blanks between them form one string.
        while (!AtEnd() && (Peek() == '\'' || Peek() == '#')) {
            if (Peek() == '\'') {
                // Any quoted piece after a high surrogate breaks the pair, even an empty one.
                if (pendingHigh != 0) unpaired(pendingAt);
                ReadQuotedPiece(token.Text, token);
                continue;
            }
            const TPosition hash = m_pos;
            const int code = ReadCharacterCode();
            if (pendingHigh != 0) {
                if (!IsLowSurrogate(code)) unpaired(pendingAt);
                // Each half carries ten bits above 0x10000. #$D83D#$DE00 gives 0x10000 + 0xF400 +
                // 0x200 = 0x1F600, written as F0 9F 98 80.
                AppendCodePoint(token.Text,
                                0x10000 + ((static_cast<std::uint32_t>(pendingHigh) - 0xD800) << 10) +
                                    (static_cast<std::uint32_t>(code) - 0xDC00),
                                token);
                pendingHigh = 0;
            } else if (IsHighSurrogate(code)) {
                pendingHigh = code;
                pendingAt = hash;
            } else if (IsLowSurrogate(code)) {
                unpaired(hash);
            } else if (code <= kMaxByteCode) {
                Append(token.Text, static_cast<char>(code), token);
            } else {
                AppendCodePoint(token.Text, static_cast<std::uint32_t>(code), token);
            }
        }
        // A '+' after the string continues it with the next string, usually on
        // the next line.
        const TPosition afterString = m_pos;
        SkipBlanks();
        if (AtEnd() || Peek() != '+') {
            // Blanks and comments passed in the search for '+' are given back, and Next skips them
            // again. Two strings with only blanks between them are therefore two tokens.
            m_pos = afterString;
            // A pair may be split by a '+' (a writer breaks long lines
            // anywhere), but not left unfinished.
            if (pendingHigh != 0) unpaired(pendingAt);
            return token;
        }
        Advance();
        SkipBlanks();
        if (AtEnd() || (Peek() != '\'' && Peek() != '#')) Fail(m_pos, "string expected after '+'");
    }
}

// Blanks and line breaks may stand anywhere, even between the two digits of a byte, but a //
// comment is rejected as an unexpected character. "{48 65}" gives the bytes of "He", and "{}"
// gives empty data.
TToken TFormLexer::ReadBinary() {
    TToken token;
    token.Kind = TTokenKind::Binary;
    token.Line = m_pos.Line;
    token.Column = m_pos.Column;
    const TPosition open = m_pos;
    Advance();  // '{'
    int high = -1;  // the first digit of a byte, while its second is awaited
    for (;;) {
        while (!AtEnd() && IsBlank(Peek())) Advance();
        if (AtEnd())
            Fail(m_pos, "'}' expected to close the binary data begun on line " + std::to_string(open.Line));
        if (Peek() == '}') break;
        const int digit = HexValue(Peek());
        if (digit < 0) Fail(m_pos, "unexpected character " + Show(Peek()) + " in binary data");
        Advance();
        if (high < 0) {
            high = digit;
        } else {
            token.Text.push_back(static_cast<char>(high * 16 + digit));
            high = -1;
        }
    }
    // A digit still waiting at '}' has no partner, so the data is refused instead of being padded.
    if (high >= 0) Fail(open, "binary data has an odd number of hexadecimal digits");
    Advance();  // '}'
    return token;
}

}  // namespace platform::streaming
