#include <cctype>

#include "platform/FormDescription.h"
#include "platform/streaming/FormLexer.h"

namespace platform {

namespace {

using streaming::TFormLexer;
using streaming::TToken;
using streaming::TTokenKind;

bool IsKeyword(const TToken& token, std::string_view keyword) {
    if (token.Kind != TTokenKind::Name || token.Text.size() != keyword.size()) return false;
    for (std::size_t i = 0; i < keyword.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(token.Text[i])) != keyword[i]) return false;
    }
    return true;
}

bool IsSymbol(const TToken& token, char symbol) {
    return token.Kind == TTokenKind::Symbol && token.Symbol == symbol;
}

bool IsSimpleName(const TToken& token) {
    return token.Kind == TTokenKind::Name && token.Text.find('.') == std::string::npos &&
           !IsKeyword(token, "object") && !IsKeyword(token, "end");
}

class TFormParser {
public:
    explicit TFormParser(std::string_view text) : m_lexer(text) {}

    TFormObject ParseRoot() {
        TToken first = m_lexer.Next();
        TFormObject root = ParseObject(first, 1);
        const TToken rest = m_lexer.Next();
        if (rest.Kind != TTokenKind::EndOfText) Fail(rest, "unexpected text after the end of the root object");
        return root;
    }

private:
    [[noreturn]] static void Fail(const TToken& at, const std::string& what) {
        throw EFormDescriptionError(at.Line, at.Column, what);
    }

    // Parses "object Name: Class ... end" starting at the token 'object'.
    TFormObject ParseObject(const TToken& keyword, int depth) {
        if (!IsKeyword(keyword, "object")) Fail(keyword, "'object' expected");
        if (depth > kMaxFormNesting)
            Fail(keyword, "objects are nested more than " + std::to_string(kMaxFormNesting) + " deep");
        TFormObject object;
        object.Line = keyword.Line;
        object.Column = keyword.Column;
        const TToken name = m_lexer.Next();
        if (!IsSimpleName(name)) Fail(name, "component name expected");
        object.Name = name.Text;
        const TToken colon = m_lexer.Next();
        if (!IsSymbol(colon, ':')) Fail(colon, "':' expected after the component name");
        const TToken className = m_lexer.Next();
        if (!IsSimpleName(className)) Fail(className, "class name expected");
        object.ClassName = className.Text;

        for (;;) {
            const TToken token = m_lexer.Next();
            if (token.Kind == TTokenKind::EndOfText)
                Fail(token, "'end' expected to close object '" + object.Name + "' begun on line " +
                                std::to_string(object.Line));
            if (IsKeyword(token, "end")) return object;
            if (IsKeyword(token, "object")) {
                object.Children.push_back(ParseObject(token, depth + 1));
            } else if (token.Kind == TTokenKind::Name) {
                if (!object.Children.empty())
                    Fail(token, "property '" + token.Text + "' must come before the nested objects");
                object.Properties.push_back(ParseProperty(token));
            } else {
                Fail(token, "property name, 'object' or 'end' expected");
            }
        }
    }

    TFormProperty ParseProperty(const TToken& name) {
        TFormProperty property;
        property.Name = name.Text;
        property.Line = name.Line;
        property.Column = name.Column;
        const TToken equals = m_lexer.Next();
        if (!IsSymbol(equals, '=')) Fail(equals, "'=' expected after property '" + name.Text + "'");
        property.Value = ParseValue(m_lexer.Next());
        return property;
    }

    TPropertyValue ParseValue(const TToken& token) {
        switch (token.Kind) {
            case TTokenKind::Integer: return TPropertyValue::FromInteger(token.Integer);
            case TTokenKind::String: return TPropertyValue::FromString(token.Text);
            case TTokenKind::Name:
                if (IsKeyword(token, "object") || IsKeyword(token, "end")) break;
                return TPropertyValue::FromIdent(token.Text);
            case TTokenKind::Symbol:
                if (token.Symbol == '[') return ParseSet(token);
                if (token.Symbol == '(') return ParseList(token);
                break;
            case TTokenKind::EndOfText: break;
        }
        Fail(token, "property value expected");
    }

    TPropertyValue ParseSet(const TToken& open) {
        std::vector<std::string> elements;
        TToken token = m_lexer.Next();
        if (IsSymbol(token, ']')) return TPropertyValue::FromSet({});
        for (;;) {
            if (token.Kind == TTokenKind::EndOfText) Fail(token, UnclosedMessage("set", ']', open));
            if (!IsSimpleName(token)) Fail(token, "set element expected");
            if (elements.size() >= kMaxFormSetElements)
                Fail(token, "set has more than " + std::to_string(kMaxFormSetElements) + " elements");
            elements.push_back(token.Text);
            token = m_lexer.Next();
            if (IsSymbol(token, ']')) return TPropertyValue::FromSet(std::move(elements));
            if (token.Kind == TTokenKind::EndOfText) Fail(token, UnclosedMessage("set", ']', open));
            if (!IsSymbol(token, ',')) Fail(token, "',' or ']' expected in the set");
            token = m_lexer.Next();
        }
    }

    TPropertyValue ParseList(const TToken& open) {
        std::vector<TPropertyValue> items;
        for (;;) {
            const TToken token = m_lexer.Next();
            if (IsSymbol(token, ')')) return TPropertyValue::FromList(std::move(items));
            if (token.Kind == TTokenKind::EndOfText) Fail(token, UnclosedMessage("list", ')', open));
            if (token.Kind != TTokenKind::Integer && token.Kind != TTokenKind::String)
                Fail(token, "list item expected (an integer or a string)");
            if (items.size() >= kMaxFormListItems)
                Fail(token, "list has more than " + std::to_string(kMaxFormListItems) + " items");
            items.push_back(token.Kind == TTokenKind::Integer ? TPropertyValue::FromInteger(token.Integer)
                                                             : TPropertyValue::FromString(token.Text));
        }
    }

    static std::string UnclosedMessage(const char* what, char close, const TToken& open) {
        return std::string("'") + close + "' expected to close the " + what + " begun on line " +
               std::to_string(open.Line);
    }

    TFormLexer m_lexer;
};

}  // namespace

EFormDescriptionError::EFormDescriptionError(int Line, int Column, const std::string& What)
    : Exception(Line <= 0     ? What
                : Column <= 0 ? "Line " + std::to_string(Line) + ": " + What
                              : "Line " + std::to_string(Line) + ", column " + std::to_string(Column) + ": " +
                                    What),
      m_line(Line),
      m_column(Column) {}

TFormObject ParseFormDescription(std::string_view Text) {
    if (Text.size() > kMaxFormDescriptionSize)
        throw EFormDescriptionError(0, 0,
                                    "form description is larger than " +
                                        std::to_string(kMaxFormDescriptionSize) + " bytes");
    return TFormParser(Text).ParseRoot();
}

}  // namespace platform
