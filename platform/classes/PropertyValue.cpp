/*
 * Builds tagged values: each From function starts with a default value, sets Kind and fills the
 * one field that belongs to it. A reader must check Kind before using a field, since the others
 * were not filled. Strings and identifiers share Text, so Kind alone tells the string 'True' from
 * the identifier True. DescribeValueKind words the tag for error messages.
 */
#include "platform/PropertyValue.h"

#include <utility>

namespace platform {

TPropertyValue TPropertyValue::FromInteger(std::int64_t value) {
    TPropertyValue result;
    result.Kind = TValueKind::Integer;
    result.Integer = value;
    return result;
}

TPropertyValue TPropertyValue::FromString(std::string text) {
    TPropertyValue result;
    result.Kind = TValueKind::String;
    // Taken by value and moved on, so a caller that passes a temporary avoids copying the
    // characters.
    result.Text = std::move(text);
    return result;
}

TPropertyValue TPropertyValue::FromIdent(std::string ident) {
    TPropertyValue result;
    result.Kind = TValueKind::Ident;
    result.Text = std::move(ident);
    return result;
}

TPropertyValue TPropertyValue::FromSet(std::vector<std::string> elements) {
    TPropertyValue result;
    result.Kind = TValueKind::Set;
    result.Elements = std::move(elements);
    return result;
}

TPropertyValue TPropertyValue::FromList(std::vector<TPropertyValue> items) {
    TPropertyValue result;
    result.Kind = TValueKind::List;
    result.Items = std::move(items);
    return result;
}

TPropertyValue TPropertyValue::FromFloat(double value) {
    TPropertyValue result;
    result.Kind = TValueKind::Float;
    result.Float = value;
    return result;
}

TPropertyValue TPropertyValue::FromBinary(std::vector<std::uint8_t> bytes) {
    TPropertyValue result;
    result.Kind = TValueKind::Binary;
    result.Bytes = std::move(bytes);
    return result;
}

TPropertyValue TPropertyValue::FromCollection(TCollectionItems items) {
    TPropertyValue result;
    result.Kind = TValueKind::Collection;
    result.Collection = std::move(items);
    return result;
}

std::string DescribeValueKind(TValueKind kind) {
    switch (kind) {
        case TValueKind::Integer: return "an integer";
        case TValueKind::String: return "a string";
        case TValueKind::Ident: return "an identifier";
        case TValueKind::Set: return "a set";
        case TValueKind::List: return "a list";
        case TValueKind::Float: return "a floating-point number";
        case TValueKind::Binary: return "binary data";
        case TValueKind::Collection: return "a collection";
    }
    // Reached only if kind holds none of the enumerators above. Leaving out a default label lets
    // compilers warn when a new kind is not handled.
    return "a value";
}

}  // namespace platform
