// The class registry and its lookup: component classes by name with their
// parent class and a factory, and each class's published properties with the
// calls that apply and read them. A form description names classes and
// properties as text; this registry turns those names into calls. Properties
// are inherited along the parent chain, and a class may publish a property
// again to replace its parent's binding.
//
// Loading and reading forms needs only this header. Classes and properties are
// entered with the typed templates of platform/ClassRegistration.h, which
// check setter and getter types at compile time.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/Classes.h"
#include "platform/PropertyValue.h"
#include "platform/SysUtils.h"

namespace platform {

// Raised by the registry: an unknown class or property, a value that does not
// fit a property, or a registration that contradicts an earlier one.
class EPropertyError : public Exception {
public:
    using Exception::Exception;
};

// Raised when a property path names a property that no class along it
// publishes, so that a caller can tell a missing property from a bad value.
class EUnknownPropertyError : public EPropertyError {
public:
    using EPropertyError::EPropertyError;
};

// Raised by a registered setter when the object refused a value of the right type
// or could not apply it (a count below its minimum, storage that cannot be had),
// so that a value that did not take effect is not taken for one that did.
class ERefusedPropertyValue : public EPropertyError {
public:
    using EPropertyError::EPropertyError;
};

// ---------------------------------------------------------------------------
// Identifier constants
// ---------------------------------------------------------------------------

// The group of integer constants that colour properties accept by name.
inline constexpr std::string_view kColorIdentGroup = "TColor";

// Makes Name usable as the value Value by every property of the group, such as
// clBtnFace for colours. Registering a name again replaces its value.
void RegisterIdentConstant(std::string_view Name, std::int64_t Value,
                           std::string_view Group = kColorIdentGroup);
std::optional<std::int64_t> FindIdentConstant(std::string_view Group, std::string_view Name);
// The first name registered for a value, used when reading a property back.
std::optional<std::string> FindIdentName(std::string_view Group, std::int64_t Value);

// ---------------------------------------------------------------------------
// Handlers
// ---------------------------------------------------------------------------

template <typename F>
struct TIsStdFunction : std::false_type {};
template <typename R, typename... A>
struct TIsStdFunction<std::function<R(A...)>> : std::true_type {};

// The named event handlers of a form. An event property of the description is
// bound to the handler of that name, which must have exactly the event's type.
class THandlerTable {
public:
    template <typename F>
    void RegisterHandler(std::string Name, F Handler) {
        static_assert(TIsStdFunction<F>::value,
                      "register a handler as its event type, e.g. TNotifyEvent{...}");
        Store(std::move(Name), std::any(std::move(Handler)));
    }
    // The stored handler, or nullptr when the name is unknown (case-insensitive).
    const std::any* Find(std::string_view Name) const;

private:
    void Store(std::string name, std::any handler);
    std::vector<std::pair<std::string, std::any>> m_handlers;
};

// ---------------------------------------------------------------------------
// Properties and classes
// ---------------------------------------------------------------------------

enum class TPropertyKind {
    Integer,
    Boolean,
    String,
    Enumeration,
    Set,
    IntegerList,
    StringList,
    Color,
    Float,
    Binary,
    Collection,
    Object,
    Event
};

struct TIdentEntry {
    std::string Name;
    std::int64_t Value;
};

class TPropertyInfo;

// What applying a value may need besides the object: the form's handlers.
struct TApplyContext {
    const THandlerTable* Handlers = nullptr;
};

using TPropertyApplier =
    std::function<void(const TPropertyInfo&, TPersistent&, const TPropertyValue&, const TApplyContext&)>;
using TPropertyReader = std::function<TPropertyValue(const TPropertyInfo&, const TPersistent&)>;
using TObjectAccessor = std::function<TPersistent*(TPersistent&)>;

class TPropertyInfo {
public:
    std::string Name;
    TPropertyKind Kind = TPropertyKind::Integer;
    // The class that published the property, for messages.
    std::string ClassName;
    // Identifiers of an enumeration or set (value = ordinal), or for integer
    // properties that take named constants, the constants' group.
    std::vector<TIdentEntry> Idents;
    std::string IdentGroup;
    std::int64_t Min = 0;
    std::int64_t Max = 0;
    // The registered class name of a nested object's static type.
    std::string ObjectClassName;

    TPropertyApplier Apply;
    TPropertyReader Read;        // empty when the property cannot be read back
    TObjectAccessor Object;      // TPropertyKind::Object only
};

using TComponentFactory = std::function<TComponent*(TComponent* Owner)>;
// Places a newly created component inside the object that encloses it in the
// description (a control into its parent window). Looked up along the child's
// class chain; classes without one are not placed anywhere.
using TChildInserter = std::function<void(TComponent& Child, TComponent& Container)>;

class TClassInfo {
public:
    const std::string& Name() const { return m_name; }
    const std::string& ParentName() const { return m_parentName; }
    // The registered parent, or nullptr at the root of the chain.
    const TClassInfo* Parent() const;

    bool InheritsFrom(std::string_view AncestorName) const;
    bool CanCreate() const { return static_cast<bool>(m_factory); }
    // Creates an instance owned by Owner; raises EPropertyError for classes
    // registered without a factory.
    TComponent* Create(TComponent* Owner) const;
    // True when the object is of this class's C++ type (or derived from it).
    bool IsInstance(const TPersistent& Object) const { return m_isInstance(Object); }

    // The property of that name (case-insensitive) here or in an ancestor.
    const TPropertyInfo* FindProperty(std::string_view PropertyName) const;
    const TChildInserter* FindChildInserter() const;

    void SetChildInserter(TChildInserter Inserter) { m_childInserter = std::move(Inserter); }
    // Adds or replaces a property published by this class.
    TPropertyInfo& AddProperty(TPropertyInfo Info);

private:
    friend TClassInfo& RegisterClassInfo(std::string_view, std::string_view, std::type_index,
                                         std::function<bool(const TPersistent&)>,
                                         TComponentFactory);

    std::string m_name;
    std::string m_parentName;
    std::type_index m_type = typeid(void);
    std::function<bool(const TPersistent&)> m_isInstance;
    TComponentFactory m_factory;
    TChildInserter m_childInserter;
    std::vector<std::unique_ptr<TPropertyInfo>> m_properties;
};

// The untyped registration behind RegisterClass. A second registration of the
// same name and type returns the first one; a name or type already taken by
// another registration raises EPropertyError.
TClassInfo& RegisterClassInfo(std::string_view Name, std::string_view ParentName, std::type_index Type,
                              std::function<bool(const TPersistent&)> IsInstance,
                              TComponentFactory Factory);

// Class lookup by name (case-insensitive); FindClass gives nullptr when unknown,
// GetClass raises EPropertyError.
const TClassInfo* FindClass(std::string_view Name);
const TClassInfo& GetClass(std::string_view Name);
// The class registered for a C++ type, or nullptr.
TClassInfo* FindClassOfType(std::type_index Type);
bool InheritsFrom(std::string_view ClassName, std::string_view AncestorName);
// The registered class of an object: its ClassName() when that is registered
// and matches its C++ type, else the class registered for its exact C++ type,
// else nullptr.
const TClassInfo* ClassOf(const TPersistent& Object);
// The registered class with the longest parent chain whose C++ type the object
// has, or nullptr: for an object of an unregistered class (a form class of a
// program), the registered class its properties come from.
const TClassInfo* NearestRegisteredClass(const TPersistent& Object);

// Applies a value to a property, following dotted paths such as Font.Height
// through nested objects. Raises EPropertyError when the path or the value does
// not fit; exceptions of the setter itself pass through unchanged.
void SetPropertyValue(TPersistent& Object, const TClassInfo& Class, std::string_view Path,
                      const TPropertyValue& Value, const TApplyContext& Context = {});
// Reads a property back in the form a description would store it.
TPropertyValue GetPropertyValue(const TPersistent& Object, const TClassInfo& Class,
                                std::string_view Path);

}  // namespace platform
