// Conversions from written values to the types the registered setters take,
// with the messages that name the property when a value does not fit.
#include <algorithm>

#include "platform/ClassRegistration.h"

namespace platform::registry_detail {

namespace {

std::string Describe(const TPropertyInfo& info) {
    return "property '" + info.Name + "' of class " + info.ClassName;
}

// Marked noreturn so that converters may end in this call without a return statement after it.
[[noreturn]] void WrongKind(const TPropertyInfo& info, std::string_view expected, const TPropertyValue& value) {
    throw EPropertyError(Describe(info) + " expects " + std::string(expected) + ", not " +
                         DescribeValueKind(value.Kind));
}

// Colours are 32-bit patterns: $FF00000F names a system colour although it
// exceeds the signed range, so the upper half of the unsigned range wraps.
constexpr std::int64_t kTwoTo32 = std::int64_t{1} << 32;

// Where names the list item, if any: "" or " of item 2".
std::int64_t CheckRange(const TPropertyInfo& info, std::int64_t value, const std::string& where) {
    // With a signed 32-bit range, $FF00000F is 4278190095, above Max, and becomes 4278190095 -
    // 4294967296 = -16777201. Values of two to the 32nd or more are left alone and fail the check
    // below.
    if (info.Kind == TPropertyKind::Color && value > info.Max && value < kTwoTo32) value -= kTwoTo32;
    if (value < info.Min || value > info.Max)
        throw EPropertyError("value " + IntToStr(value) + where + " is out of range for " + Describe(info) + " (" +
                             IntToStr(info.Min) + ".." + IntToStr(info.Max) + ")");
    return value;
}

}  // namespace

// A name is accepted only if the property has a constant group, and the constant found passes the
// same range check as a written number.
std::int64_t ToInteger(const TPropertyInfo& info, const TPropertyValue& value) {
    const std::string_view expected = info.Kind == TPropertyKind::Color ? "a colour" : "an integer";
    if (value.Kind == TValueKind::Integer) return CheckRange(info, value.Integer, "");
    if (value.Kind == TValueKind::Ident && !info.IdentGroup.empty()) {
        if (auto constant = FindIdentConstant(info.IdentGroup, value.Text)) return CheckRange(info, *constant, "");
        throw EPropertyError("'" + value.Text + "' is not a known value of " + Describe(info));
    }
    WrongKind(info, expected, value);
}

bool ToBoolean(const TPropertyInfo& info, const TPropertyValue& value) {
    // Numbers are refused here, so 0 and 1 do not stand for False and True.
    if (value.Kind != TValueKind::Ident) WrongKind(info, "True or False", value);
    if (SameText(value.Text, "True")) return true;
    if (SameText(value.Text, "False")) return false;
    throw EPropertyError(Describe(info) + " expects True or False, not '" + value.Text + "'");
}

// Returns a reference into value, which must outlive its use; ToList, ToBinary and ToCollection do
// the same.
const std::string& ToString(const TPropertyInfo& info, const TPropertyValue& value) {
    if (value.Kind != TValueKind::String) WrongKind(info, "a string", value);
    return value.Text;
}

std::int64_t ToOrdinal(const TPropertyInfo& info, const TPropertyValue& value) {
    if (value.Kind != TValueKind::Ident) WrongKind(info, "an identifier", value);
    // The names come from the property's own table, not from the registered constant groups that
    // ToInteger searches.
    for (const TIdentEntry& ident : info.Idents) {
        if (SameText(ident.Name, value.Text)) return ident.Value;
    }
    throw EPropertyError("'" + value.Text + "' is not a value of " + Describe(info));
}

std::uint64_t ToSetBits(const TPropertyInfo& info, const TPropertyValue& value) {
    if (value.Kind != TValueKind::Set) WrongKind(info, "a set", value);
    std::uint64_t bits = 0;
    for (const std::string& element : value.Elements) {
        const auto ident = std::find_if(info.Idents.begin(), info.Idents.end(),
                                        [&](const TIdentEntry& entry) { return SameText(entry.Name, element); });
        if (ident == info.Idents.end())
            throw EPropertyError("'" + element + "' is not an element of " + Describe(info));
        // An ident's Value is a bit number here, not a mask: elements with values 0 and 2 give
        // binary 101, which is 5. It must lie in 0..63, as a wider shift is undefined. An empty
        // set gives 0, and a repeated element sets the same bit again.
        bits |= std::uint64_t{1} << ident->Value;
    }
    return bits;
}

const std::vector<TPropertyValue>& ToList(const TPropertyInfo& info, const TPropertyValue& value) {
    if (value.Kind != TValueKind::List) WrongKind(info, "a list", value);
    return value.Items;
}

// The index counts from 0 but messages count from 1, so a value of 300 at index 1 is reported as
// "value 300 of item 2 is out of range".
std::int64_t ToListInteger(const TPropertyInfo& info, const TPropertyValue& item, std::size_t index) {
    const std::string position = "item " + IntToStr(static_cast<long long>(index) + 1);
    if (item.Kind != TValueKind::Integer)
        throw EPropertyError(position + " of " + Describe(info) + " is " + DescribeValueKind(item.Kind) +
                             ", not an integer");
    return CheckRange(info, item.Integer, " of " + position);
}

// Copies the texts in order. The first item that is not a string throws, so a caller gets the
// whole list or none of it.
std::vector<std::string> ToStringList(const TPropertyInfo& info, const TPropertyValue& value) {
    std::vector<std::string> result;
    const auto& items = ToList(info, value);
    result.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].Kind != TValueKind::String)
            throw EPropertyError("item " + IntToStr(static_cast<long long>(i) + 1) + " of " + Describe(info) +
                                 " is " + DescribeValueKind(items[i].Kind) + ", not a string");
        result.push_back(items[i].Text);
    }
    return result;
}

// Looks the handler up by name and lets assign try to store it. The std::any hides the handler's
// type, so assign reports with false that it does not fit the event.
void BindEvent(const TPropertyInfo& info, const TPropertyValue& value, const TApplyContext& context,
               const std::function<bool(const std::any&)>& assign) {
    if (value.Kind != TValueKind::Ident) WrongKind(info, "a handler name", value);
    // A context without a handler table is treated like a table that lacks the name.
    const std::any* handler = context.Handlers != nullptr ? context.Handlers->Find(value.Text) : nullptr;
    if (handler == nullptr)
        throw EPropertyError("handler '" + value.Text + "' for " + Describe(info) + " is not registered");
    if (!assign(*handler))
        throw EPropertyError("handler '" + value.Text + "' does not have the type of event '" + info.Name +
                             "' of class " + info.ClassName);
}

TPropertyValue ReadBoolean(bool value) {
    return TPropertyValue::FromIdent(value ? "True" : "False");
}

// Where two names share a value the first in the table is used; an ordinal without a name comes
// back as a plain number.
TPropertyValue ReadOrdinal(const TPropertyInfo& info, std::int64_t ordinal) {
    for (const TIdentEntry& ident : info.Idents) {
        if (ident.Value == ordinal) return TPropertyValue::FromIdent(ident.Name);
    }
    return TPropertyValue::FromInteger(ordinal);
}

// Reverses ToSetBits: 5 yields the names with values 0 and 2. Elements follow the order of the
// property's table, not the order they were written in, and bits without a name are left out.
TPropertyValue ReadSetBits(const TPropertyInfo& info, std::uint64_t bits) {
    std::vector<std::string> elements;
    for (const TIdentEntry& ident : info.Idents) {
        if ((bits & (std::uint64_t{1} << ident.Value)) != 0) elements.push_back(ident.Name);
    }
    return TPropertyValue::FromSet(std::move(elements));
}

// Prefers the constant's name and falls back to the number when the property has no group or the
// group has no such value.
TPropertyValue ReadIdentInteger(const TPropertyInfo& info, std::int64_t value) {
    if (!info.IdentGroup.empty()) {
        if (auto name = FindIdentName(info.IdentGroup, value)) return TPropertyValue::FromIdent(*name);
    }
    return TPropertyValue::FromInteger(value);
}

// Properties and the like attach to a class info, so the class must be registered first; what
// fills the gap in the message that says so.
TClassInfo& ClassOfType(std::type_index type, const char* what) {
    if (TClassInfo* cls = FindClassOfType(type)) return *cls;
    throw EPropertyError(std::string("register the class before registering ") + what + " of it");
}

double ToFloat(const TPropertyInfo& info, const TPropertyValue& value) {
    // Whole numbers may be written without a decimal point. Beyond two to the 53rd the conversion
    // may round.
    if (value.Kind == TValueKind::Integer) return static_cast<double>(value.Integer);
    if (value.Kind != TValueKind::Float) WrongKind(info, "a floating-point number", value);
    return value.Float;
}

const std::vector<std::uint8_t>& ToBinary(const TPropertyInfo& info, const TPropertyValue& value) {
    if (value.Kind != TValueKind::Binary) WrongKind(info, "binary data", value);
    return value.Bytes;
}

const TCollectionItems& ToCollection(const TPropertyInfo& info, const TPropertyValue& value) {
    if (value.Kind != TValueKind::Collection) WrongKind(info, "a collection", value);
    return value.Collection;
}

}  // namespace platform::registry_detail
