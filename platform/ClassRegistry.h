// The class registry: component classes by name with their parent class and a
// factory, and each class's published properties bound to the real C++ setters.
// A form description names classes and properties as text; this registry turns
// those names into calls. Properties are inherited along the parent chain, and a
// class may publish a property again to replace its parent's binding.
//
// Registering a class and its properties:
//
//     RegisterClass<TLabel>("TLabel", "TGraphicControl");
//     RegisterInteger<TLabel>("Left", &TLabel::SetLeft, &TLabel::Left);
//     RegisterEnumeration<TLabel>("Alignment", kAlignmentIdents,
//                                 &TLabel::SetAlignment, &TLabel::Alignment);
//     RegisterObject<TLabel>("Font", &TLabel::Font);
//     RegisterEvent<TLabel>("OnClick", &TLabel::OnClick);
//
// Setter and getter types are checked when the registration compiles: an
// integer property needs an integral setter parameter, an enumeration property
// an identifier table of the setter's own enumeration, and so on. Setters are
// member functions (or lambdas taking the object first); indexed list setters
// take the index before the value.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/Classes.h"
#include "platform/Sets.h"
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
// Values
// ---------------------------------------------------------------------------

enum class TValueKind { vaInteger, vaString, vaIdent, vaSet, vaList, vaFloat, vaBinary, vaCollection };
using enum TValueKind;

struct TPropertyValue;
// The items of a collection, each its (dotted name, value) pairs in written order.
using TCollectionItems = std::vector<std::vector<std::pair<std::string, TPropertyValue>>>;

// A property value as written in a form description.
struct TPropertyValue {
    TValueKind Kind = vaInteger;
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

// ---------------------------------------------------------------------------
// Identifier tables and constants
// ---------------------------------------------------------------------------

// One identifier of an enumeration, e.g. {"taCenter", taCenter}.
template <typename E>
struct TEnumIdent {
    const char* Name;
    E Value;
};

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
    pkInteger,
    pkBoolean,
    pkString,
    pkEnumeration,
    pkSet,
    pkIntegerList,
    pkStringList,
    pkColor,
    pkFloat,
    pkBinary,
    pkCollection,
    pkObject,
    pkEvent
};
using enum TPropertyKind;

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
    TPropertyKind Kind = pkInteger;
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
    TObjectAccessor Object;      // pkObject only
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
// True when Object is an instance of Model's class or of a class derived from
// it: both have the same C++ type, or Model's exact C++ type is registered and
// Object derives from it. C++ cannot test derivation from a type known only at
// run time, so an unregistered model class is known by its exact type alone.
bool IsInstanceOfClassOf(const TPersistent& Object, const TPersistent& Model);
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

// ---------------------------------------------------------------------------
// Typed registration
// ---------------------------------------------------------------------------

namespace registry_detail {

// Setter traits: member functions R (C::*)(V) and R (C::*)(I, V), and lambdas
// taking the object first.
template <typename S>
struct TSetterTraits : TSetterTraits<decltype(&S::operator())> {};
template <typename R, typename C, typename V>
struct TSetterTraits<R (C::*)(V)> {
    using Object = C;
    using Value = std::remove_cvref_t<V>;
    using Index = void;
};
template <typename R, typename C, typename V>
struct TSetterTraits<R (C::*)(V) noexcept> : TSetterTraits<R (C::*)(V)> {};
template <typename R, typename C, typename I, typename V>
struct TSetterTraits<R (C::*)(I, V)> {
    using Object = C;
    using Value = std::remove_cvref_t<V>;
    using Index = std::remove_cvref_t<I>;
};
template <typename R, typename C, typename I, typename V>
struct TSetterTraits<R (C::*)(I, V) noexcept> : TSetterTraits<R (C::*)(I, V)> {};
template <typename R, typename L, typename C, typename V>
struct TSetterTraits<R (L::*)(C&, V) const> {
    using Object = C;
    using Value = std::remove_cvref_t<V>;
    using Index = void;
};
template <typename R, typename L, typename C, typename I, typename V>
struct TSetterTraits<R (L::*)(C&, I, V) const> {
    using Object = C;
    using Value = std::remove_cvref_t<V>;
    using Index = std::remove_cvref_t<I>;
};

// Getter traits: R (C::*)() const, R (C::*)(), and lambdas taking the object.
template <typename G>
struct TGetterTraits : TGetterTraits<decltype(&G::operator())> {};
template <typename R, typename C>
struct TGetterTraits<R (C::*)() const> {
    using Object = C;
    using Result = R;
};
template <typename R, typename C>
struct TGetterTraits<R (C::*)() const noexcept> : TGetterTraits<R (C::*)() const> {};
template <typename R, typename C>
struct TGetterTraits<R (C::*)()> {
    using Object = C;
    using Result = R;
};
template <typename R, typename L, typename C>
struct TGetterTraits<R (L::*)(C&) const> {
    using Object = C;
    using Result = R;
};

template <typename X>
struct TIsSet : std::false_type {};
template <typename E>
struct TIsSet<TSet<E>> : std::true_type {
    using Element = E;
};

template <typename T>
using TSetterValue = typename TSetterTraits<T>::Value;

// The object as the registering class, checked at run time so that a class
// name registered for the wrong C++ type cannot lead to a bad cast.
template <typename T>
T& Cast(TPersistent& object, const TPropertyInfo& info) {
    if (auto* typed = dynamic_cast<T*>(&object)) return *typed;
    throw EPropertyError("property '" + info.Name + "' of class " + info.ClassName +
                         " cannot be applied to an object of class " + object.ClassName());
}
template <typename T>
const T& Cast(const TPersistent& object, const TPropertyInfo& info) {
    return Cast<T>(const_cast<TPersistent&>(object), info);
}

// Conversions shared by all typed properties; each raises EPropertyError with a
// message naming the property.
std::int64_t ToInteger(const TPropertyInfo& info, const TPropertyValue& value);
bool ToBoolean(const TPropertyInfo& info, const TPropertyValue& value);
const std::string& ToString(const TPropertyInfo& info, const TPropertyValue& value);
std::int64_t ToOrdinal(const TPropertyInfo& info, const TPropertyValue& value);
std::uint64_t ToSetBits(const TPropertyInfo& info, const TPropertyValue& value);
std::vector<std::string> ToStringList(const TPropertyInfo& info, const TPropertyValue& value);
const std::vector<TPropertyValue>& ToList(const TPropertyInfo& info, const TPropertyValue& value);
std::int64_t ToListInteger(const TPropertyInfo& info, const TPropertyValue& item, std::size_t index);
double ToFloat(const TPropertyInfo& info, const TPropertyValue& value);
const std::vector<std::uint8_t>& ToBinary(const TPropertyInfo& info, const TPropertyValue& value);
const TCollectionItems& ToCollection(const TPropertyInfo& info, const TPropertyValue& value);
void BindEvent(const TPropertyInfo& info, const TPropertyValue& value, const TApplyContext& context,
               const std::function<bool(const std::any&)>& assign);

TPropertyValue ReadBoolean(bool value);
TPropertyValue ReadOrdinal(const TPropertyInfo& info, std::int64_t ordinal);
TPropertyValue ReadSetBits(const TPropertyInfo& info, std::uint64_t bits);
TPropertyValue ReadIdentInteger(const TPropertyInfo& info, std::int64_t value);

TClassInfo& ClassOfType(std::type_index type, const char* what);

template <typename T>
TPropertyInfo& Add(std::string_view name, TPropertyKind kind, TPropertyInfo info) {
    TClassInfo& cls = ClassOfType(typeid(T), "a property");
    info.Name = std::string(name);
    info.Kind = kind;
    info.ClassName = cls.Name();
    return cls.AddProperty(std::move(info));
}

template <typename T, typename S>
void CheckSetter() {
    using Object = typename TSetterTraits<S>::Object;
    static_assert(std::is_base_of_v<Object, T>, "the setter belongs to another class");
}

template <typename T, typename G>
void CheckGetter() {
    if constexpr (!std::is_null_pointer_v<G>) {
        using Object = typename TGetterTraits<G>::Object;
        static_assert(std::is_base_of_v<std::remove_const_t<Object>, T>,
                      "the getter belongs to another class");
    }
}

template <typename V>
std::pair<std::int64_t, std::int64_t> IntegerRange() {
    using L = std::numeric_limits<V>;
    const std::int64_t lo = static_cast<std::int64_t>(L::min());
    const std::int64_t hi = L::max() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                                ? std::numeric_limits<std::int64_t>::max()
                                : static_cast<std::int64_t>(L::max());
    return {lo, hi};
}

template <typename T, typename S, typename G>
void RegisterIntegerLike(std::string_view name, TPropertyKind kind, std::string_view group, S setter,
                         G getter) {
    CheckSetter<T, S>();
    CheckGetter<T, G>();
    using V = TSetterValue<S>;
    static_assert(std::is_integral_v<V> && !std::is_same_v<V, bool>,
                  "an integer property needs an integral setter parameter");
    TPropertyInfo info;
    std::tie(info.Min, info.Max) = IntegerRange<V>();
    info.IdentGroup = std::string(group);
    info.Apply = [setter](const TPropertyInfo& self, TPersistent& object, const TPropertyValue& value,
                          const TApplyContext&) {
        T& target = Cast<T>(object, self);
        std::invoke(setter, target, static_cast<V>(ToInteger(self, value)));
    };
    if constexpr (!std::is_null_pointer_v<G>) {
        info.Read = [getter](const TPropertyInfo& self, const TPersistent& object) {
            const auto value = static_cast<std::int64_t>(std::invoke(getter, Cast<T>(object, self)));
            return ReadIdentInteger(self, value);
        };
    }
    Add<T>(name, kind, std::move(info));
}

template <typename Traits, typename E>
constexpr bool kSetterTakes = std::is_same_v<typename Traits::Value, E>;

// Whether T's Notification is TComponent's own (not overridden on the way).
template <typename T>
constexpr bool kKeepsBaseNotification = requires {
    requires std::is_same_v<decltype(&T::Notification), void (TComponent::*)(TComponent*, TOperation)>;
};

}  // namespace registry_detail

// Registers a component or persistent class under Name with the given parent
// (empty for none). Components constructible from an owner get a factory.
template <typename T>
TClassInfo& RegisterClass(std::string_view Name, std::string_view ParentName) {
    static_assert(std::is_base_of_v<TPersistent, T>, "only persistent classes are registered");
    TComponentFactory factory;
    if constexpr (std::is_base_of_v<TComponent, T> && !std::is_abstract_v<T> &&
                  std::is_constructible_v<T, TComponent*>) {
        factory = [](TComponent* owner) -> TComponent* {
            T* component = new T(owner);
            // The factory makes exactly T, so what T's Notification is tells
            // what the component's is.
            if constexpr (registry_detail::kKeepsBaseNotification<T>) MarkBaseNotification(*component);
            return component;
        };
    }
    return RegisterClassInfo(
        Name, ParentName, typeid(T),
        [](const TPersistent& object) { return dynamic_cast<const T*>(&object) != nullptr; },
        std::move(factory));
}

template <typename T, typename S, typename G = std::nullptr_t>
void RegisterInteger(std::string_view Name, S Setter, G Getter = nullptr) {
    registry_detail::RegisterIntegerLike<T>(Name, pkInteger, {}, Setter, Getter);
}

// An integer property that also takes the named constants of Group.
template <typename T, typename S, typename G = std::nullptr_t>
void RegisterIdentInteger(std::string_view Name, std::string_view Group, S Setter, G Getter = nullptr) {
    registry_detail::RegisterIntegerLike<T>(Name, pkInteger, Group, Setter, Getter);
}

// A colour: an integer (decimal or $hex, taken as 32 bits) or a colour name.
template <typename T, typename S, typename G = std::nullptr_t>
void RegisterColor(std::string_view Name, S Setter, G Getter = nullptr) {
    using V = registry_detail::TSetterValue<S>;
    static_assert(std::is_same_v<V, std::int32_t>, "a colour property needs a TColor setter");
    registry_detail::RegisterIntegerLike<T>(Name, pkColor, kColorIdentGroup, Setter, Getter);
}

template <typename T, typename S, typename G = std::nullptr_t>
void RegisterBoolean(std::string_view Name, S Setter, G Getter = nullptr) {
    using namespace registry_detail;
    CheckSetter<T, S>();
    CheckGetter<T, G>();
    static_assert(std::is_same_v<TSetterValue<S>, bool>, "a boolean property needs a bool setter");
    TPropertyInfo info;
    info.Apply = [Setter](const TPropertyInfo& self, TPersistent& object, const TPropertyValue& value,
                          const TApplyContext&) {
        std::invoke(Setter, Cast<T>(object, self), ToBoolean(self, value));
    };
    if constexpr (!std::is_null_pointer_v<G>) {
        info.Read = [Getter](const TPropertyInfo& self, const TPersistent& object) {
            return ReadBoolean(static_cast<bool>(std::invoke(Getter, Cast<T>(object, self))));
        };
    }
    Add<T>(Name, pkBoolean, std::move(info));
}

template <typename T, typename S, typename G = std::nullptr_t>
void RegisterString(std::string_view Name, S Setter, G Getter = nullptr) {
    using namespace registry_detail;
    CheckSetter<T, S>();
    CheckGetter<T, G>();
    static_assert(std::is_same_v<TSetterValue<S>, std::string>, "a string property needs a string setter");
    TPropertyInfo info;
    info.Apply = [Setter](const TPropertyInfo& self, TPersistent& object, const TPropertyValue& value,
                          const TApplyContext&) {
        std::invoke(Setter, Cast<T>(object, self), ToString(self, value));
    };
    if constexpr (!std::is_null_pointer_v<G>) {
        info.Read = [Getter](const TPropertyInfo& self, const TPersistent& object) {
            return TPropertyValue::FromString(std::string(std::invoke(Getter, Cast<T>(object, self))));
        };
    }
    Add<T>(Name, pkString, std::move(info));
}

template <typename T, typename S, typename G = std::nullptr_t>
void RegisterEnumeration(std::string_view Name,
                         std::span<const TEnumIdent<registry_detail::TSetterValue<S>>> Idents, S Setter,
                         G Getter = nullptr) {
    using namespace registry_detail;
    using E = TSetterValue<S>;
    static_assert(std::is_enum_v<E>, "an enumeration property needs an enumeration setter");
    CheckSetter<T, S>();
    CheckGetter<T, G>();
    TPropertyInfo info;
    for (const auto& ident : Idents) info.Idents.push_back({ident.Name, static_cast<std::int64_t>(ident.Value)});
    info.Apply = [Setter](const TPropertyInfo& self, TPersistent& object, const TPropertyValue& value,
                          const TApplyContext&) {
        std::invoke(Setter, Cast<T>(object, self), static_cast<E>(ToOrdinal(self, value)));
    };
    if constexpr (!std::is_null_pointer_v<G>) {
        info.Read = [Getter](const TPropertyInfo& self, const TPersistent& object) {
            return ReadOrdinal(self, static_cast<std::int64_t>(std::invoke(Getter, Cast<T>(object, self))));
        };
    }
    Add<T>(Name, pkEnumeration, std::move(info));
}

// A set: the identifiers name the elements; each element's bit is its
// enumeration value, as TSet stores it.
template <typename T, typename S, typename G = std::nullptr_t>
void RegisterSet(std::string_view Name,
                 std::span<const TEnumIdent<typename registry_detail::TIsSet<registry_detail::TSetterValue<S>>::Element>>
                     Idents,
                 S Setter, G Getter = nullptr) {
    using namespace registry_detail;
    using V = TSetterValue<S>;
    static_assert(TIsSet<V>::value, "a set property needs a TSet setter");
    CheckSetter<T, S>();
    CheckGetter<T, G>();
    TPropertyInfo info;
    for (const auto& ident : Idents) {
        const auto bit = static_cast<std::int64_t>(ident.Value);
        if (bit < 0 || bit >= 64)
            throw EPropertyError("set element '" + std::string(ident.Name) + "' has no bit in a 64-bit set");
        info.Idents.push_back({ident.Name, bit});
    }
    info.Apply = [Setter](const TPropertyInfo& self, TPersistent& object, const TPropertyValue& value,
                          const TApplyContext&) {
        std::invoke(Setter, Cast<T>(object, self), V::FromValue(ToSetBits(self, value)));
    };
    if constexpr (!std::is_null_pointer_v<G>) {
        info.Read = [Getter](const TPropertyInfo& self, const TPersistent& object) {
            return ReadSetBits(self, std::invoke(Getter, Cast<T>(object, self)).Value());
        };
    }
    Add<T>(Name, pkSet, std::move(info));
}

// An indexed integer property stored as a list, e.g. ColWidths = (151 147):
// item i goes to Setter(i, value), in list order.
template <typename T, typename S>
void RegisterIntegerList(std::string_view Name, S Setter) {
    using namespace registry_detail;
    CheckSetter<T, S>();
    using V = TSetterValue<S>;
    using I = typename TSetterTraits<S>::Index;
    static_assert(std::is_integral_v<I> && std::is_integral_v<V> && !std::is_same_v<V, bool>,
                  "an integer list property needs a setter (index, integer value)");
    TPropertyInfo info;
    std::tie(info.Min, info.Max) = IntegerRange<V>();
    info.Apply = [Setter](const TPropertyInfo& self, TPersistent& object, const TPropertyValue& value,
                          const TApplyContext&) {
        T& target = Cast<T>(object, self);
        const auto& items = ToList(self, value);
        if (items.size() > static_cast<std::size_t>(std::numeric_limits<I>::max()))
            throw EPropertyError("list of property '" + self.Name + "' has too many items");
        for (std::size_t i = 0; i < items.size(); ++i) {
            std::invoke(Setter, target, static_cast<I>(i), static_cast<V>(ToListInteger(self, items[i], i)));
        }
    };
    Add<T>(Name, pkIntegerList, std::move(info));
}

// A list of strings, handed to the setter whole.
template <typename T, typename S, typename G = std::nullptr_t>
void RegisterStringList(std::string_view Name, S Setter, G Getter = nullptr) {
    using namespace registry_detail;
    CheckSetter<T, S>();
    CheckGetter<T, G>();
    static_assert(std::is_same_v<TSetterValue<S>, std::vector<std::string>>,
                  "a string list property needs a std::vector<std::string> setter");
    TPropertyInfo info;
    info.Apply = [Setter](const TPropertyInfo& self, TPersistent& object, const TPropertyValue& value,
                          const TApplyContext&) {
        std::invoke(Setter, Cast<T>(object, self), ToStringList(self, value));
    };
    if constexpr (!std::is_null_pointer_v<G>) {
        info.Read = [Getter](const TPropertyInfo& self, const TPersistent& object) {
            std::vector<TPropertyValue> items;
            for (const std::string& text : std::invoke(Getter, Cast<T>(object, self)))
                items.push_back(TPropertyValue::FromString(text));
            return TPropertyValue::FromList(std::move(items));
        };
    }
    Add<T>(Name, pkStringList, std::move(info));
}

// A floating-point property; integers are taken as well (1 for 1.0).
template <typename T, typename S, typename G = std::nullptr_t>
void RegisterFloat(std::string_view Name, S Setter, G Getter = nullptr) {
    using namespace registry_detail;
    CheckSetter<T, S>();
    CheckGetter<T, G>();
    using V = TSetterValue<S>;
    static_assert(std::is_floating_point_v<V>, "a floating-point property needs a floating-point setter");
    TPropertyInfo info;
    info.Apply = [Setter](const TPropertyInfo& self, TPersistent& object, const TPropertyValue& value,
                          const TApplyContext&) {
        std::invoke(Setter, Cast<T>(object, self), static_cast<V>(ToFloat(self, value)));
    };
    if constexpr (!std::is_null_pointer_v<G>) {
        info.Read = [Getter](const TPropertyInfo& self, const TPersistent& object) {
            return TPropertyValue::FromFloat(static_cast<double>(std::invoke(Getter, Cast<T>(object, self))));
        };
    }
    Add<T>(Name, pkFloat, std::move(info));
}

// Binary data, handed to the setter as bytes. Registered as Picture, it is
// written Picture.Data = {0954...} (or Picture = {...}).
template <typename T, typename S>
void RegisterBinary(std::string_view Name, S Setter) {
    using namespace registry_detail;
    CheckSetter<T, S>();
    static_assert(std::is_same_v<TSetterValue<S>, std::vector<std::uint8_t>>,
                  "a binary property needs a std::vector<std::uint8_t> setter");
    TPropertyInfo info;
    info.Apply = [Setter](const TPropertyInfo& self, TPersistent& object, const TPropertyValue& value,
                          const TApplyContext&) {
        std::invoke(Setter, Cast<T>(object, self), ToBinary(self, value));
    };
    Add<T>(Name, pkBinary, std::move(info));
}

// A collection (Columns = < item ... end >), handed to the setter as its items
// with their written properties; the setter builds its own items from them.
template <typename T, typename S>
void RegisterCollection(std::string_view Name, S Setter) {
    using namespace registry_detail;
    CheckSetter<T, S>();
    static_assert(std::is_same_v<TSetterValue<S>, TCollectionItems>,
                  "a collection property needs a TCollectionItems setter");
    TPropertyInfo info;
    info.Apply = [Setter](const TPropertyInfo& self, TPersistent& object, const TPropertyValue& value,
                          const TApplyContext&) {
        std::invoke(Setter, Cast<T>(object, self), ToCollection(self, value));
    };
    Add<T>(Name, pkCollection, std::move(info));
}

// A nested persistent object such as Font: its own registered properties are
// reached with dotted names (Font.Height). The getter returns a reference or a
// pointer to the object.
template <typename T, typename G>
void RegisterObject(std::string_view Name, G Getter) {
    using namespace registry_detail;
    CheckGetter<T, G>();
    using R = typename TGetterTraits<G>::Result;
    using Sub = std::remove_cvref_t<std::remove_pointer_t<std::remove_reference_t<R>>>;
    static_assert(std::is_base_of_v<TPersistent, Sub> &&
                      (std::is_reference_v<R> || std::is_pointer_v<R>) &&
                      !std::is_const_v<std::remove_pointer_t<std::remove_reference_t<R>>>,
                  "an object property needs a getter returning a modifiable persistent object");
    TPropertyInfo info;
    const TClassInfo* subClass = FindClassOfType(typeid(Sub));
    if (subClass == nullptr) throw EPropertyError("register the class of property '" + std::string(Name) + "' first");
    info.ObjectClassName = subClass->Name();
    info.Object = [Getter](TPersistent& object) -> TPersistent* {
        T* target = dynamic_cast<T*>(&object);
        if (target == nullptr) return nullptr;
        if constexpr (std::is_pointer_v<R>) {
            return std::invoke(Getter, *target);
        } else {
            return &std::invoke(Getter, *target);
        }
    };
    Add<T>(Name, pkObject, std::move(info));
}

// An event: a public std::function member, bound by name to a form handler of
// exactly that type.
template <typename T, typename F, typename C>
void RegisterEvent(std::string_view Name, F C::*Member) {
    using namespace registry_detail;
    static_assert(std::is_base_of_v<C, T>, "the event belongs to another class");
    static_assert(TIsStdFunction<F>::value, "an event is a std::function member");
    TPropertyInfo info;
    info.Apply = [Member](const TPropertyInfo& self, TPersistent& object, const TPropertyValue& value,
                          const TApplyContext& context) {
        T& target = Cast<T>(object, self);
        BindEvent(self, value, context, [&target, Member](const std::any& handler) {
            const F* typed = std::any_cast<F>(&handler);
            if (typed == nullptr) return false;
            target.*Member = *typed;
            return true;
        });
    };
    Add<T>(Name, pkEvent, std::move(info));
}

// Places components of class T (and its descendants) inside their enclosing
// object when they are loaded.
template <typename T, typename F>
void RegisterChildInserter(F Inserter) {
    TClassInfo& cls = registry_detail::ClassOfType(typeid(T), "a child inserter");
    cls.SetChildInserter([Inserter](TComponent& child, TComponent& container) {
        if (auto* typed = dynamic_cast<T*>(&child)) Inserter(*typed, container);
    });
}

}  // namespace platform
