#include "platform/streaming/FormLexer.h"

#include <algorithm>
#include <limits>

#include "platform/FormDescription.h"

namespace platform::streaming {

namespace {

bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Show(char c) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 0x21 && code < 0x7F) return std::string("'") + c + "'";
    return "#" + std::to_string(code);
}

constexpr int kMaxCharacterCode = 255;

}  // namespace

char TFormLexer::Peek(std::size_t ahead) const {
    const std::size_t at = m_pos.Offset + ahead;
    return at < m_text.size() ? m_text[at] : '\0';
}

void TFormLexer::Advance() {
    const char c = m_text[m_pos.Offset++];
    // CR LF, LF and a lone CR each end one line.
    if (c == '\n' || (c == '\r' && Peek() != '\n')) {
        ++m_pos.Line;
        m_pos.Column = 1;
    } else {
        ++m_pos.Column;
    }
}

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

void TFormLexer::Fail(const TPosition& at, const std::string& what) const {
    throw EFormDescriptionError(at.Line, at.Column, what);
}

TToken TFormLexer::Next() {
    SkipBlanks();
    TToken token;
    token.Line = m_pos.Line;
    token.Column = m_pos.Column;
    if (AtEnd()) return token;
    const char c = Peek();
    if (IsNameStart(c)) return ReadName();
    if (IsDigit(c) || c == '$' || c == '-') return ReadNumber();
    if (c == '\'' || c == '#') return ReadString();
    switch (c) {
        case '=':
        case ':':
        case '[':
        case ']':
        case '(':
        case ')':
        case ',':
            token.Kind = TTokenKind::Symbol;
            token.Symbol = c;
            Advance();
            return token;
        default:
            Fail(m_pos, "unexpected character " + Show(c));
    }
}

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
        if (!IsNameStart(Peek())) Fail(m_pos, "name expected after '.'");
    }
    const std::size_t length = m_pos.Offset - start;
    if (length > kMaxFormIdentifierLength)
        Fail({start, token.Line, token.Column},
             "name is longer than " + std::to_string(kMaxFormIdentifierLength) + " characters");
    token.Text = std::string(m_text.substr(start, length));
    return token;
}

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
            if (magnitude > (limit - digit) / 16) tooLarge = true;
            else magnitude = magnitude * 16 + digit;
            Advance();
        }
    } else {
        if (!IsDigit(Peek()) || AtEnd()) Fail(m_pos, "number expected after '-'");
        while (!AtEnd() && IsDigit(Peek())) {
            const auto digit = static_cast<std::uint64_t>(Peek() - '0');
            if (magnitude > (limit - digit) / 10) tooLarge = true;
            else magnitude = magnitude * 10 + digit;
            Advance();
        }
    }
    if (!AtEnd() && Peek() == '.' && IsDigit(Peek(1))) Fail(start, "floating-point values are not supported");
    if (!AtEnd() && IsNameChar(Peek())) Fail(m_pos, "unexpected character " + Show(Peek()) + " in a number");
    if (tooLarge) Fail(start, "integer is too large");
    if (negative) {
        token.Integer = magnitude == limit ? std::numeric_limits<std::int64_t>::min()
                                           : -static_cast<std::int64_t>(magnitude);
    } else {
        token.Integer = static_cast<std::int64_t>(magnitude);
    }
    return token;
}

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
        if (AtEnd() || Peek() == '\n' || Peek() == '\r') Fail(open, "unterminated string");
        const char c = Peek();
        Advance();
        if (c == '\'') {
            if (AtEnd() || Peek() != '\'') return;
            Advance();
        }
        Append(text, c, start);
    }
}

void TFormLexer::ReadCharacterCode(std::string& text, const TToken& start) {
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
        ++digits;
        Advance();
    }
    if (digits == 0) Fail(m_pos, "character code expected after '#'");
    if (code > kMaxCharacterCode) Fail(hash, "character code is out of range (0..255)");
    Append(text, static_cast<char>(code), start);
}

TToken TFormLexer::ReadString() {
    TToken token;
    token.Kind = TTokenKind::String;
    token.Line = m_pos.Line;
    token.Column = m_pos.Column;
    for (;;) {
        // Pieces written without blanks between them form one string.
        while (!AtEnd() && (Peek() == '\'' || Peek() == '#')) {
            if (Peek() == '\'') ReadQuotedPiece(token.Text, token);
            else ReadCharacterCode(token.Text, token);
        }
        // A '+' after the string continues it with the next string, usually on
        // the next line.
        const TPosition afterString = m_pos;
        SkipBlanks();
        if (AtEnd() || Peek() != '+') {
            m_pos = afterString;
            return token;
        }
        Advance();
        SkipBlanks();
        if (AtEnd() || (Peek() != '\'' && Peek() != '#')) Fail(m_pos, "string expected after '+'");
    }
}

}  // namespace platform::streaming
