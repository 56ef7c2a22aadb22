// Splits form-description text into tokens. Strings arrive already joined and
// decoded (UTF-16 codes as UTF-8), numbers already converted and binary data as
// its bytes, so the parser only sees structure.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::streaming {

enum class TTokenKind { EndOfText, Name, Integer, Float, String, Binary, Symbol };

struct TToken {
    TTokenKind Kind = TTokenKind::EndOfText;
    // The name (possibly dotted), the decoded string or the bytes of binary data.
    std::string Text;
    std::int64_t Integer = 0;
    double Float = 0;
    char Symbol = 0;
    int Line = 1;
    int Column = 1;
};

class TFormLexer {
public:
    explicit TFormLexer(std::string_view text) : m_text(text) {}

    // The next token; raises EFormDescriptionError for text that is no token.
    TToken Next();

private:
    struct TPosition {
        std::size_t Offset = 0;
        int Line = 1;
        int Column = 1;
    };

    bool AtEnd() const { return m_pos.Offset >= m_text.size(); }
    char Peek(std::size_t ahead = 0) const;
    void Advance();
    void SkipBlanks();

    TToken ReadName();
    TToken ReadNumber();
    TToken ReadFloat(const TPosition& start, bool negative);
    TToken ReadString();
    TToken ReadBinary();
    void ReadQuotedPiece(std::string& text, const TToken& start);
    // The code after '#' (0..65535, a UTF-16 code unit above 255).
    int ReadCharacterCode();
    void Append(std::string& text, char c, const TToken& start) const;
    void AppendCodePoint(std::string& text, std::uint32_t code, const TToken& start) const;

    [[noreturn]] void Fail(const TPosition& at, const std::string& what) const;

    std::string_view m_text;
    TPosition m_pos;
};

}  // namespace platform::streaming
