/*
 * Turns the text of a form description into a tree of TFormObject nodes by recursive descent.
 * ParseFormDescription checks the size of the text and gives it to a TFormParser, whose ParseRoot
 * works down through objects, properties and values. The lexer is the only state the methods
 * share, and no token can be put back. A method that starts at a token its caller has already read
 * therefore takes it as a parameter, and returns with its own last token consumed. A syntax error
 * throws, so the caller gets a whole tree or none.
 */
#include <cctype>
#include <cstdint>

#include "platform/FormDescription.h"
#include "platform/streaming/FormLexer.h"

namespace platform {

namespace {

using streaming::TFormLexer;
using streaming::TToken;
using streaming::TTokenKind;

// Only the token's text is lowered, so the keyword must be passed in lower case: "END" and "End"
// in the text both match "end".
bool IsKeyword(const TToken& token, std::string_view keyword) {
    if (token.Kind != TTokenKind::Name || token.Text.size() != keyword.size()) return false;
    for (std::size_t i = 0; i < keyword.size(); ++i) {
        // The cast matters for bytes above 127: tolower is undefined for a negative char.
        if (std::tolower(static_cast<unsigned char>(token.Text[i])) != keyword[i]) return false;
    }
    return true;
}

bool IsSymbol(const TToken& token, char symbol) {
    return token.Kind == TTokenKind::Symbol && token.Symbol == symbol;
}

bool IsObjectKeyword(const TToken& token) {
    return IsKeyword(token, "object") || IsKeyword(token, "inherited") || IsKeyword(token, "inline");
}

// The test for component names, class names and set elements. The word 'item' is not refused here,
// so a component may have that name. Property names do not go through this test, which is why a
// dotted one such as Font.Color is accepted.
bool IsSimpleName(const TToken& token) {
    return token.Kind == TTokenKind::Name && token.Text.find('.') == std::string::npos &&
           !IsObjectKeyword(token) && !IsKeyword(token, "end");
}

// Any other token yields Object, so the caller must have checked IsObjectKeyword first, as
// ParseObject does.
TFormObjectKind ObjectKind(const TToken& keyword) {
    if (IsKeyword(keyword, "inherited")) return TFormObjectKind::Inherited;
    if (IsKeyword(keyword, "inline")) return TFormObjectKind::Inline;
    return TFormObjectKind::Object;
}

class TFormParser {
public:
    explicit TFormParser(std::string_view text) : m_lexer(text) {}

    TFormObject ParseRoot() {
        TToken first = m_lexer.Next();
        TFormObject root = ParseObject(first, 1);
        const TToken rest = m_lexer.Next();
        // Without this check, a second object after the root's 'end' would be dropped silently.
        if (rest.Kind != TTokenKind::EndOfText) Fail(rest, "unexpected text after the end of the root object");
        return root;
    }

private:
    // Being noreturn lets ParseValue and ListItem end with a call to Fail instead of a return.
    [[noreturn]] static void Fail(const TToken& at, const std::string& what) {
        throw EFormDescriptionError(at.Line, at.Column, what);
    }

    [[noreturn]] static void TooDeep(const TToken& at) {
        Fail(at, "objects are nested more than " + std::to_string(kMaxFormNesting) + " deep");
    }

    // Parses "object Name: Class [index] ... end" starting at the token
    // 'object' (or 'inherited', 'inline').
    TFormObject ParseObject(const TToken& keyword, int depth) {
        if (!IsObjectKeyword(keyword)) Fail(keyword, "'object' expected");
        // The root has depth 1, so exactly kMaxFormNesting levels pass. Checking before the
        // recursion goes on keeps the use of the stack bounded.
        if (depth > kMaxFormNesting) TooDeep(keyword);
        TFormObject object;
        object.Kind = ObjectKind(keyword);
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

        TToken token = m_lexer.Next();
        if (IsSymbol(token, '[')) {
            const TToken index = m_lexer.Next();
            // The range is checked before the cast to int, so 2147483647 is kept exactly and
            // 2147483648 is refused.
            if (index.Kind != TTokenKind::Integer || index.Integer < 0 || index.Integer > INT32_MAX)
                Fail(index, "order index expected (an integer from 0)");
            object.OrderIndex = static_cast<int>(index.Integer);
            const TToken close = m_lexer.Next();
            if (!IsSymbol(close, ']')) Fail(close, "']' expected after the order index");
            // The loop below starts with a token already read: this one, or the one above that
            // turned out not to be '['.
            token = m_lexer.Next();
        }
        for (;; token = m_lexer.Next()) {
            if (token.Kind == TTokenKind::EndOfText)
                Fail(token, "'end' expected to close object '" + object.Name + "' begun on line " +
                                std::to_string(object.Line));
            // 'end' and the object keywords are Name tokens too, so they must be tested before the
            // branch that takes a name for a property.
            if (IsKeyword(token, "end")) return object;
            if (IsObjectKeyword(token)) {
                object.Children.push_back(ParseObject(token, depth + 1));
            } else if (token.Kind == TTokenKind::Name) {
                // Properties and children are stored in separate lists, so the tree could not show
                // that a property came after a child. The loader applies an object's properties
                // before it creates the children.
                if (!object.Children.empty())
                    Fail(token, "property '" + token.Text + "' must come before the nested objects");
                object.Properties.push_back(ParseProperty(token, depth));
            } else {
                Fail(token, "property name, 'object' or 'end' expected");
            }
        }
    }

    // Depth counts the enclosing objects and collections, which share the
    // nesting limit.
    TFormProperty ParseProperty(const TToken& name, int depth) {
        TFormProperty property;
        property.Name = name.Text;
        property.Line = name.Line;
        property.Column = name.Column;
        const TToken equals = m_lexer.Next();
        if (!IsSymbol(equals, '=')) Fail(equals, "'=' expected after property '" + name.Text + "'");
        property.Value = ParseValue(m_lexer.Next(), depth);
        return property;
    }

    // Depth matters only for '<', since sets and lists cannot hold nested values. A collection in
    // a property of the root (depth 1) is parsed at depth 2, and a collection inside one of its
    // items at depth 3.
    TPropertyValue ParseValue(const TToken& token, int depth) {
        switch (token.Kind) {
            case TTokenKind::Integer: return TPropertyValue::FromInteger(token.Integer);
            case TTokenKind::Float: return TPropertyValue::FromFloat(token.Float);
            case TTokenKind::String: return TPropertyValue::FromString(token.Text);
            case TTokenKind::Binary:
                return TPropertyValue::FromBinary(std::vector<std::uint8_t>(token.Text.begin(), token.Text.end()));
            case TTokenKind::Name:
                // A reserved word here means that the value is missing. Taking "Caption = end" as
                // an identifier would use up the object's 'end' and report the error much later in
                // the text.
                if (IsObjectKeyword(token) || IsKeyword(token, "end") || IsKeyword(token, "item")) break;
                return TPropertyValue::FromIdent(token.Text);
            case TTokenKind::Symbol:
                if (token.Symbol == '[') return ParseSet(token);
                if (token.Symbol == '(') return ParseList(token);
                if (token.Symbol == '<') return ParseCollection(token, depth + 1);
                break;
            case TTokenKind::EndOfText: break;
        }
        Fail(token, "property value expected");
    }

    // An element must follow each comma, so "[fsBold, ]" fails at the bracket, while "[]" is a
    // valid empty set.
    TPropertyValue ParseSet(const TToken& open) {
        std::vector<std::string> elements;
        TToken token = m_lexer.Next();
        if (IsSymbol(token, ']')) return TPropertyValue::FromSet({});
        for (;;) {
            // Catches text that ends after '[' or a comma; the same test below catches text that
            // ends after an element.
            if (token.Kind == TTokenKind::EndOfText) Fail(token, UnclosedMessage("set", ']', open));
            if (!IsSimpleName(token)) Fail(token, "set element expected");
            // Tested before the element is added, so a set of exactly kMaxFormSetElements is
            // accepted.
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

    // Items simply follow one another: "( 10 20 )" gives two, and the comma in "( 10, 20 )" is
    // refused by ListItem.
    TPropertyValue ParseList(const TToken& open) {
        std::vector<TPropertyValue> items;
        for (;;) {
            const TToken token = m_lexer.Next();
            if (IsSymbol(token, ')')) return TPropertyValue::FromList(std::move(items));
            if (token.Kind == TTokenKind::EndOfText) Fail(token, UnclosedMessage("list", ')', open));
            TPropertyValue item = ListItem(token);
            if (items.size() >= kMaxFormListItems)
                Fail(token, "list has more than " + std::to_string(kMaxFormListItems) + " items");
            items.push_back(std::move(item));
        }
    }

    // Lists hold integers, strings and floating-point numbers (sizes measured
    // in other units are written as "( 71.4375 1899.70833333333 )").
    static TPropertyValue ListItem(const TToken& token) {
        switch (token.Kind) {
            case TTokenKind::Integer: return TPropertyValue::FromInteger(token.Integer);
            case TTokenKind::Float: return TPropertyValue::FromFloat(token.Float);
            case TTokenKind::String: return TPropertyValue::FromString(token.Text);
            default: break;
        }
        Fail(token, "list item expected (an integer or a string)");
    }

    // "< item ... end item ... end >": each item lists properties up to its 'end'.
    TPropertyValue ParseCollection(const TToken& open, int depth) {
        if (depth > kMaxFormNesting) TooDeep(open);
        TCollectionItems items;
        for (;;) {
            const TToken token = m_lexer.Next();
            if (IsSymbol(token, '>')) return TPropertyValue::FromCollection(std::move(items));
            if (token.Kind == TTokenKind::EndOfText) Fail(token, UnclosedMessage("collection", '>', open));
            if (!IsKeyword(token, "item")) Fail(token, "'item' or '>' expected in the collection");
            if (items.size() >= kMaxFormListItems)
                Fail(token, "collection has more than " + std::to_string(kMaxFormListItems) + " items");
            // The reference stays valid because nothing is added to this collection before the
            // item's 'end'; a nested collection fills a container of its own. An item without
            // properties still leaves an empty entry.
            auto& item = items.emplace_back();
            for (;;) {
                const TToken inner = m_lexer.Next();
                if (IsKeyword(inner, "end")) break;
                if (inner.Kind == TTokenKind::EndOfText)
                    Fail(inner, "'end' expected to close the item begun on line " + std::to_string(token.Line));
                // Meeting 'item' here means that the item before it was not closed.
                if (inner.Kind != TTokenKind::Name || IsObjectKeyword(inner) || IsKeyword(inner, "item"))
                    Fail(inner, "property name or 'end' expected in the collection item");
                TFormProperty property = ParseProperty(inner, depth);
                // Only the name and value are kept. The position is dropped, so a later failure to
                // apply the value is reported with the line of the property that holds the
                // collection.
                item.emplace_back(std::move(property.Name), std::move(property.Value));
            }
        }
    }

    // Fail adds the position where the text ran out, and this message adds the line of the opening
    // bracket, which may be far above.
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
    // LoadFormDescriptionFile applies the same limit while it reads; this check also covers text
    // passed in directly. A text of exactly the limit is accepted.
    if (Text.size() > kMaxFormDescriptionSize)
        throw EFormDescriptionError(0, 0,
                                    "form description is larger than " +
                                        std::to_string(kMaxFormDescriptionSize) + " bytes");
    return TFormParser(Text).ParseRoot();
}

}  // namespace platform
