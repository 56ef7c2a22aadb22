// A property value as a form description writes it: an integer, a string, an
// identifier, a set, a list, a floating-point number, binary data or a
// collection. The parser produces these, the registry converts them into the
// types the published setters take, and reading a property back gives one.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class TValueKind { Integer, String, Ident, Set, List, Float, Binary, Collection };

struct TPropertyValue;
// The items of a collection, each its (dotted name, value) pairs in written order.
using TCollectionItems = std::vector<std::vector<std::pair<std::string, TPropertyValue>>>;

// A property value as written in a form description.
struct TPropertyValue {
    TValueKind Kind = TValueKind::Integer;
    std::int64_t Integer = 0;
    // The text of a string, or the identifier.
    std::string Text;
    // The identifiers of a set, in written order.
    std::vector<std::string> Elements;
    // The items of a list (integers or strings).
    std::vector<TPropertyValue> Items;
    double Float = 0;
    // The bytes of binary data.
    std::vector<std::uint8_t> Bytes;
    // The items of a collection, each its properties in written order.
    TCollectionItems Collection;

    static TPropertyValue FromInteger(std::int64_t value);
    static TPropertyValue FromString(std::string text);
    static TPropertyValue FromIdent(std::string ident);
    static TPropertyValue FromSet(std::vector<std::string> elements);
    static TPropertyValue FromList(std::vector<TPropertyValue> items);
    static TPropertyValue FromFloat(double value);
    static TPropertyValue FromBinary(std::vector<std::uint8_t> bytes);
    static TPropertyValue FromCollection(TCollectionItems items);

    friend bool operator==(const TPropertyValue&, const TPropertyValue&) = default;
};

// The name of a value kind for messages ("an integer", "a string", ...).
std::string DescribeValueKind(TValueKind kind);

}  // namespace platform
