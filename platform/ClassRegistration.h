// Typed registration of classes and their published properties, bound to the
// real C++ setters and getters. Only the files that register classes include
// this; loading and reading forms needs platform/ClassLookup.h alone.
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
//
// Every property that holds one value is registered the same way: the setter
// and getter are checked, applying converts the written value and hands it to
// the setter, reading converts what the getter returns. What differs by kind is
// the converter: a pair of functions, ToArgument (written value to the setter's
// parameter) and ToWritten (getter's result to a written value).
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/ClassLookup.h"
#include "platform/Sets.h"

namespace platform {

// One identifier of an enumeration, e.g. {"taCenter", taCenter}.
template <typename E>
struct TEnumIdent {
    const char* Name;
    E Value;
};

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

// The shape every single-value property shares. Info carries what the kind
// sets up beforehand (range, identifiers, constant group). The object is cast
// before the value is converted, so that a class registered for the wrong C++
// type is reported as such whatever the value.
template <typename T, typename Converter, typename S, typename G>
void AddConverted(std::string_view name, TPropertyKind kind, TPropertyInfo info, S setter, G getter) {
    CheckSetter<T, S>();
    CheckGetter<T, G>();
    info.Apply = [setter](const TPropertyInfo& self, TPersistent& object, const TPropertyValue& value,
                          const TApplyContext&) {
        T& target = Cast<T>(object, self);
        std::invoke(setter, target, Converter::ToArgument(self, value));
    };
    if constexpr (!std::is_null_pointer_v<G>) {
        info.Read = [getter](const TPropertyInfo& self, const TPersistent& object) {
            return Converter::ToWritten(self, std::invoke(getter, Cast<T>(object, self)));
        };
    }
    Add<T>(name, kind, std::move(info));
}

// The converters. An integer read back is named by its constant group when
// it has a name there.
template <typename V>
struct TIntegerConverter {
    static V ToArgument(const TPropertyInfo& info, const TPropertyValue& value) {
        return static_cast<V>(ToInteger(info, value));
    }
    template <typename R>
    static TPropertyValue ToWritten(const TPropertyInfo& info, const R& result) {
        return ReadIdentInteger(info, static_cast<std::int64_t>(result));
    }
};

struct TBooleanConverter {
    static bool ToArgument(const TPropertyInfo& info, const TPropertyValue& value) { return ToBoolean(info, value); }
    template <typename R>
    static TPropertyValue ToWritten(const TPropertyInfo&, const R& result) {
        return ReadBoolean(static_cast<bool>(result));
    }
};

struct TStringConverter {
    static const std::string& ToArgument(const TPropertyInfo& info, const TPropertyValue& value) {
        return ToString(info, value);
    }
    template <typename R>
    static TPropertyValue ToWritten(const TPropertyInfo&, const R& result) {
        return TPropertyValue::FromString(std::string(result));
    }
};

template <typename E>
struct TEnumerationConverter {
    static E ToArgument(const TPropertyInfo& info, const TPropertyValue& value) {
        return static_cast<E>(ToOrdinal(info, value));
    }
    template <typename R>
    static TPropertyValue ToWritten(const TPropertyInfo& info, const R& result) {
        return ReadOrdinal(info, static_cast<std::int64_t>(result));
    }
};

template <typename V>
struct TSetConverter {
    static V ToArgument(const TPropertyInfo& info, const TPropertyValue& value) {
        return V::FromValue(ToSetBits(info, value));
    }
    template <typename R>
    static TPropertyValue ToWritten(const TPropertyInfo& info, const R& result) {
        return ReadSetBits(info, result.Value());
    }
};

struct TStringListConverter {
    static std::vector<std::string> ToArgument(const TPropertyInfo& info, const TPropertyValue& value) {
        return ToStringList(info, value);
    }
    template <typename R>
    static TPropertyValue ToWritten(const TPropertyInfo&, const R& result) {
        std::vector<TPropertyValue> items;
        for (const std::string& text : result) items.push_back(TPropertyValue::FromString(text));
        return TPropertyValue::FromList(std::move(items));
    }
};

template <typename V>
struct TFloatConverter {
    static V ToArgument(const TPropertyInfo& info, const TPropertyValue& value) {
        return static_cast<V>(ToFloat(info, value));
    }
    template <typename R>
    static TPropertyValue ToWritten(const TPropertyInfo&, const R& result) {
        return TPropertyValue::FromFloat(static_cast<double>(result));
    }
};

// Binary data and collections are not read back, so they convert one way.
struct TBinaryConverter {
    static const std::vector<std::uint8_t>& ToArgument(const TPropertyInfo& info, const TPropertyValue& value) {
        return ToBinary(info, value);
    }
};

struct TCollectionConverter {
    static const TCollectionItems& ToArgument(const TPropertyInfo& info, const TPropertyValue& value) {
        return ToCollection(info, value);
    }
};

template <typename T, typename S, typename G>
void RegisterIntegerLike(std::string_view name, TPropertyKind kind, std::string_view group, S setter,
                         G getter) {
    using V = TSetterValue<S>;
    static_assert(std::is_integral_v<V> && !std::is_same_v<V, bool>,
                  "an integer property needs an integral setter parameter");
    TPropertyInfo info;
    std::tie(info.Min, info.Max) = IntegerRange<V>();
    info.IdentGroup = std::string(group);
    AddConverted<T, TIntegerConverter<V>>(name, kind, std::move(info), setter, getter);
}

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
    registry_detail::RegisterIntegerLike<T>(Name, TPropertyKind::Integer, {}, Setter, Getter);
}

// An integer property that also takes the named constants of Group.
template <typename T, typename S, typename G = std::nullptr_t>
void RegisterIdentInteger(std::string_view Name, std::string_view Group, S Setter, G Getter = nullptr) {
    registry_detail::RegisterIntegerLike<T>(Name, TPropertyKind::Integer, Group, Setter, Getter);
}

// A colour: an integer (decimal or $hex, taken as 32 bits) or a colour name.
template <typename T, typename S, typename G = std::nullptr_t>
void RegisterColor(std::string_view Name, S Setter, G Getter = nullptr) {
    using V = registry_detail::TSetterValue<S>;
    static_assert(std::is_same_v<V, std::int32_t>, "a colour property needs a TColor setter");
    registry_detail::RegisterIntegerLike<T>(Name, TPropertyKind::Color, kColorIdentGroup, Setter, Getter);
}

template <typename T, typename S, typename G = std::nullptr_t>
void RegisterBoolean(std::string_view Name, S Setter, G Getter = nullptr) {
    using namespace registry_detail;
    static_assert(std::is_same_v<TSetterValue<S>, bool>, "a boolean property needs a bool setter");
    AddConverted<T, TBooleanConverter>(Name, TPropertyKind::Boolean, {}, Setter, Getter);
}

template <typename T, typename S, typename G = std::nullptr_t>
void RegisterString(std::string_view Name, S Setter, G Getter = nullptr) {
    using namespace registry_detail;
    static_assert(std::is_same_v<TSetterValue<S>, std::string>, "a string property needs a string setter");
    AddConverted<T, TStringConverter>(Name, TPropertyKind::String, {}, Setter, Getter);
}

template <typename T, typename S, typename G = std::nullptr_t>
void RegisterEnumeration(std::string_view Name,
                         std::span<const TEnumIdent<registry_detail::TSetterValue<S>>> Idents, S Setter,
                         G Getter = nullptr) {
    using namespace registry_detail;
    using E = TSetterValue<S>;
    static_assert(std::is_enum_v<E>, "an enumeration property needs an enumeration setter");
    TPropertyInfo info;
    for (const auto& ident : Idents) info.Idents.push_back({ident.Name, static_cast<std::int64_t>(ident.Value)});
    AddConverted<T, TEnumerationConverter<E>>(Name, TPropertyKind::Enumeration, std::move(info), Setter, Getter);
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
    TPropertyInfo info;
    for (const auto& ident : Idents) {
        const auto bit = static_cast<std::int64_t>(ident.Value);
        if (bit < 0 || bit >= 64)
            throw EPropertyError("set element '" + std::string(ident.Name) + "' has no bit in a 64-bit set");
        info.Idents.push_back({ident.Name, bit});
    }
    AddConverted<T, TSetConverter<V>>(Name, TPropertyKind::Set, std::move(info), Setter, Getter);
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
    Add<T>(Name, TPropertyKind::IntegerList, std::move(info));
}

// A list of strings, handed to the setter whole.
template <typename T, typename S, typename G = std::nullptr_t>
void RegisterStringList(std::string_view Name, S Setter, G Getter = nullptr) {
    using namespace registry_detail;
    static_assert(std::is_same_v<TSetterValue<S>, std::vector<std::string>>,
                  "a string list property needs a std::vector<std::string> setter");
    AddConverted<T, TStringListConverter>(Name, TPropertyKind::StringList, {}, Setter, Getter);
}

// A floating-point property; integers are taken as well (1 for 1.0).
template <typename T, typename S, typename G = std::nullptr_t>
void RegisterFloat(std::string_view Name, S Setter, G Getter = nullptr) {
    using namespace registry_detail;
    using V = TSetterValue<S>;
    static_assert(std::is_floating_point_v<V>, "a floating-point property needs a floating-point setter");
    AddConverted<T, TFloatConverter<V>>(Name, TPropertyKind::Float, {}, Setter, Getter);
}

// Binary data, handed to the setter as bytes. Registered as Picture, it is
// written Picture.Data = {0954...} (or Picture = {...}).
template <typename T, typename S>
void RegisterBinary(std::string_view Name, S Setter) {
    using namespace registry_detail;
    static_assert(std::is_same_v<TSetterValue<S>, std::vector<std::uint8_t>>,
                  "a binary property needs a std::vector<std::uint8_t> setter");
    AddConverted<T, TBinaryConverter>(Name, TPropertyKind::Binary, {}, Setter, nullptr);
}

// A collection (Columns = < item ... end >), handed to the setter as its items
// with their written properties; the setter builds its own items from them.
template <typename T, typename S>
void RegisterCollection(std::string_view Name, S Setter) {
    using namespace registry_detail;
    static_assert(std::is_same_v<TSetterValue<S>, TCollectionItems>,
                  "a collection property needs a TCollectionItems setter");
    AddConverted<T, TCollectionConverter>(Name, TPropertyKind::Collection, {}, Setter, nullptr);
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
    Add<T>(Name, TPropertyKind::Object, std::move(info));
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
    Add<T>(Name, TPropertyKind::Event, std::move(info));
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
