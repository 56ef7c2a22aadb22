#include "platform/PropertyValue.h"

#include <utility>

namespace platform {

TPropertyValue TPropertyValue::FromInteger(std::int64_t value) {
    TPropertyValue result;
    result.Kind = vaInteger;
    result.Integer = value;
    return result;
}

TPropertyValue TPropertyValue::FromString(std::string text) {
    TPropertyValue result;
    result.Kind = vaString;
    result.Text = std::move(text);
    return result;
}

TPropertyValue TPropertyValue::FromIdent(std::string ident) {
    TPropertyValue result;
    result.Kind = vaIdent;
    result.Text = std::move(ident);
    return result;
}

TPropertyValue TPropertyValue::FromSet(std::vector<std::string> elements) {
    TPropertyValue result;
    result.Kind = vaSet;
    result.Elements = std::move(elements);
    return result;
}

TPropertyValue TPropertyValue::FromList(std::vector<TPropertyValue> items) {
    TPropertyValue result;
    result.Kind = vaList;
    result.Items = std::move(items);
    return result;
}

TPropertyValue TPropertyValue::FromFloat(double value) {
    TPropertyValue result;
    result.Kind = vaFloat;
    result.Float = value;
    return result;
}

TPropertyValue TPropertyValue::FromBinary(std::vector<std::uint8_t> bytes) {
    TPropertyValue result;
    result.Kind = vaBinary;
    result.Bytes = std::move(bytes);
    return result;
}

TPropertyValue TPropertyValue::FromCollection(TCollectionItems items) {
    TPropertyValue result;
    result.Kind = vaCollection;
    result.Collection = std::move(items);
    return result;
}

std::string DescribeValueKind(TValueKind kind) {
    switch (kind) {
        case vaInteger: return "an integer";
        case vaString: return "a string";
        case vaIdent: return "an identifier";
        case vaSet: return "a set";
        case vaList: return "a list";
        case vaFloat: return "a floating-point number";
        case vaBinary: return "binary data";
        case vaCollection: return "a collection";
    }
    return "a value";
}

}  // namespace platform
