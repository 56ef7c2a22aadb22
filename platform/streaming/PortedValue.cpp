#include "platform/streaming/PortedValue.h"

#include <algorithm>

#include "platform/Classes.h"
#include "platform/SysUtils.h"

namespace platform::streaming {

namespace {

// The property at the end of a dotted path, or nullptr when the path passes
// through something other than a nested object with a registered class.
const TPropertyInfo* FindPathProperty(TPersistent& object, const TClassInfo& cls, std::string_view path) {
    TPersistent* current = &object;
    const TClassInfo* currentClass = &cls;
    for (;;) {
        const std::size_t dot = path.find('.');
        const TPropertyInfo* property = currentClass->FindProperty(path.substr(0, dot));
        if (property == nullptr || dot == std::string_view::npos) return property;
        if (property->Kind != TPropertyKind::Object || !property->Object) return nullptr;
        current = property->Object(*current);
        if (current == nullptr) return nullptr;
        currentClass = ClassOf(*current);
        if (currentClass == nullptr) currentClass = FindClass(property->ObjectClassName);
        if (currentClass == nullptr) return nullptr;
        path = path.substr(dot + 1);
    }
}

bool NamesIdent(const TPropertyInfo& property, const std::string& name) {
    return std::any_of(property.Idents.begin(), property.Idents.end(),
                       [&name](const TIdentEntry& ident) { return SameText(ident.Name, name); });
}

// Whether an identifier given for a property that takes identifiers is one it
// does not know. Booleans and event handlers are not counted: True and False
// are the same everywhere, and a missing handler is the program's fault, not
// the form's.
bool IsUnknownIdent(const TPropertyInfo& property, const TPropertyValue& value) {
    if (value.Kind != TValueKind::Ident) return false;
    switch (property.Kind) {
        case TPropertyKind::Enumeration: return !NamesIdent(property, value.Text);
        case TPropertyKind::Color:
        case TPropertyKind::Integer:
            return !property.IdentGroup.empty() && !FindIdentConstant(property.IdentGroup, value.Text).has_value();
        default: return false;
    }
}

}  // namespace

TPortedValue PortValue(TPersistent& Object, const TClassInfo& Class, std::string_view Path,
                       const TPropertyValue& Value) {
    TPortedValue ported;
    const TPropertyInfo* property = FindPathProperty(Object, Class, Path);
    if (property == nullptr) return ported;
    if (property->Kind == TPropertyKind::Set && Value.Kind == TValueKind::Set) {
        std::vector<std::string> known;
        for (const std::string& element : Value.Elements) {
            if (NamesIdent(*property, element)) known.push_back(element);
            else ported.Unknown.push_back(element);
        }
        if (!ported.Unknown.empty()) {
            ported.Action = TPortedAction::ApplyKnownElements;
            ported.KnownElements = TPropertyValue::FromSet(std::move(known));
        }
    } else if (IsUnknownIdent(*property, Value)) {
        ported.Action = TPortedAction::SkipProperty;
        ported.Unknown.push_back(Value.Text);
    }
    return ported;
}

}  // namespace platform::streaming
