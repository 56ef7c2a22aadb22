/*
 * Keeps one registry of classes, their properties and named integer constants, and uses it to read
 * and write object properties by dotted path. Classes name their parent as text, so a walk up the
 * ancestors looks the next class up in the registry at each step. A second index leads from a C++
 * type to its class, for objects whose reported name does not settle the matter. SetPropertyValue
 * and GetPropertyValue share one path walker and then hand over to the Apply or Read function
 * stored with the property found.
 */
#include "platform/ClassLookup.h"

#include <algorithm>
#include <map>

namespace platform {

namespace {

// A parent chain longer than this is taken as a cycle in the registrations.
constexpr int kMaxClassDepth = 64;

struct TIdentConstant {
    std::string Name;
    std::int64_t Value;
};

// The classes map owns the infos and byType borrows pointers to them. Those pointers stay valid
// while the maps grow, because each info is a heap object of its own.
struct TRegistry {
    std::map<std::string, std::unique_ptr<TClassInfo>> classes;  // by lower-case name
    std::map<std::type_index, TClassInfo*> byType;
    std::map<std::string, std::vector<TIdentConstant>> constants;  // by lower-case group
};

// Built on the first call, so registrations made from static initialisers of other source files
// find it ready whatever order they run in.
TRegistry& Registry() {
    static TRegistry registry;
    return registry;
}

}  // namespace

// ---------------------------------------------------------------------------
// Identifier constants and handlers
// ---------------------------------------------------------------------------

void RegisterIdentConstant(std::string_view Name, std::int64_t Value, std::string_view Group) {
    auto& entries = Registry().constants[LowerCase(Group)];
    for (TIdentConstant& entry : entries) {
        // A name already in the group, in any letter case, takes the new value but keeps its first
        // spelling and its place in the order, which FindIdentName depends on.
        if (SameText(entry.Name, Name)) {
            entry.Value = Value;
            return;
        }
    }
    entries.push_back({std::string(Name), Value});
}

std::optional<std::int64_t> FindIdentConstant(std::string_view Group, std::string_view Name) {
    const auto& constants = Registry().constants;
    const auto group = constants.find(LowerCase(Group));
    if (group == constants.end()) return std::nullopt;
    for (const TIdentConstant& entry : group->second) {
        if (SameText(entry.Name, Name)) return entry.Value;
    }
    return std::nullopt;
}

// Several names may share a value; the one registered first is returned.
std::optional<std::string> FindIdentName(std::string_view Group, std::int64_t Value) {
    const auto& constants = Registry().constants;
    const auto group = constants.find(LowerCase(Group));
    if (group == constants.end()) return std::nullopt;
    for (const TIdentConstant& entry : group->second) {
        if (entry.Value == Value) return entry.Name;
    }
    return std::nullopt;
}

// The pointer leads into the table itself, so a later Store under the same name changes the
// handler it points to.
const std::any* THandlerTable::Find(std::string_view Name) const {
    for (const auto& [name, handler] : m_handlers) {
        if (SameText(name, Name)) return &handler;
    }
    return nullptr;
}

// Names differing only in letter case share one entry, so storing again replaces the handler
// instead of adding a second that Find would not reach.
void THandlerTable::Store(std::string name, std::any handler) {
    for (auto& [existing, stored] : m_handlers) {
        if (SameText(existing, name)) {
            stored = std::move(handler);
            return;
        }
    }
    m_handlers.emplace_back(std::move(name), std::move(handler));
}

// ---------------------------------------------------------------------------
// Classes
// ---------------------------------------------------------------------------

const TClassInfo* TClassInfo::Parent() const {
    // The parent is looked up by name on each call, so it may be registered after its child. A
    // parent that is not registered ends the chain just as an empty name does.
    if (m_parentName.empty()) return nullptr;
    return FindClass(m_parentName);
}

// A class counts as its own ancestor. The depth bound makes a cycle of parent names end in false
// after 64 comparisons.
bool TClassInfo::InheritsFrom(std::string_view AncestorName) const {
    const TClassInfo* cls = this;
    for (int depth = 0; cls != nullptr && depth < kMaxClassDepth; ++depth) {
        if (SameText(cls->m_name, AncestorName)) return true;
        cls = cls->Parent();
    }
    return false;
}

TComponent* TClassInfo::Create(TComponent* Owner) const {
    // An empty factory marks a class that can be described and searched but not instantiated by
    // name.
    if (!m_factory) throw EPropertyError("class " + m_name + " cannot be created as a component");
    return m_factory(Owner);
}

// The class's own properties are searched before those of its parent, so a property declared again
// in a derived class hides the inherited one.
const TPropertyInfo* TClassInfo::FindProperty(std::string_view PropertyName) const {
    const TClassInfo* cls = this;
    for (int depth = 0; cls != nullptr && depth < kMaxClassDepth; ++depth) {
        for (const auto& property : cls->m_properties) {
            if (SameText(property->Name, PropertyName)) return property.get();
        }
        cls = cls->Parent();
    }
    return nullptr;
}

// The nearest class with an inserter wins. The result points into that class's info and is
// borrowed, not owned, by the caller.
const TChildInserter* TClassInfo::FindChildInserter() const {
    const TClassInfo* cls = this;
    for (int depth = 0; cls != nullptr && depth < kMaxClassDepth; ++depth) {
        if (cls->m_childInserter) return &cls->m_childInserter;
        cls = cls->Parent();
    }
    return nullptr;
}

// Replacing a property writes into the existing object, so pointers handed out by FindProperty
// stay valid and see the new definition. New ones are allocated singly for the same reason: growth
// of the vector moves the owning pointers, not the infos.
TPropertyInfo& TClassInfo::AddProperty(TPropertyInfo Info) {
    for (auto& property : m_properties) {
        if (SameText(property->Name, Info.Name)) {
            *property = std::move(Info);
            return *property;
        }
    }
    m_properties.push_back(std::make_unique<TPropertyInfo>(std::move(Info)));
    return *m_properties.back();
}

// Registering the same name, type and parent again returns the existing class and drops the new
// IsInstance and Factory. The same name with another type or parent throws.
TClassInfo& RegisterClassInfo(std::string_view Name, std::string_view ParentName, std::type_index Type,
                              std::function<bool(const TPersistent&)> IsInstance,
                              TComponentFactory Factory) {
    TRegistry& registry = Registry();
    const std::string key = LowerCase(Name);
    if (auto existing = registry.classes.find(key); existing != registry.classes.end()) {
        TClassInfo& cls = *existing->second;
        if (cls.m_type != Type || !SameText(cls.m_parentName, ParentName))
            throw EPropertyError("class " + std::string(Name) + " is already registered differently");
        return cls;
    }
    // One C++ type may stand for one class name only; otherwise FindClassOfType would have no
    // single answer.
    if (registry.byType.contains(Type))
        throw EPropertyError("the C++ type of class " + std::string(Name) + " is already registered as " +
                             registry.byType[Type]->Name());
    auto cls = std::make_unique<TClassInfo>();
    cls->m_name = std::string(Name);
    cls->m_parentName = std::string(ParentName);
    cls->m_type = Type;
    cls->m_isInstance = std::move(IsInstance);
    cls->m_factory = std::move(Factory);
    // The reference is taken before the owning pointer is moved into the map; the move leaves the
    // info at the same address.
    TClassInfo& result = *cls;
    registry.byType[Type] = &result;
    registry.classes.emplace(key, std::move(cls));
    return result;
}

const TClassInfo* FindClass(std::string_view Name) {
    const auto& classes = Registry().classes;
    const auto found = classes.find(LowerCase(Name));
    return found == classes.end() ? nullptr : found->second.get();
}

// For callers that cannot go on without the class; FindClass reports a missing one with nullptr
// instead.
const TClassInfo& GetClass(std::string_view Name) {
    if (const TClassInfo* cls = FindClass(Name)) return *cls;
    throw EPropertyError("class '" + std::string(Name) + "' is not registered");
}

TClassInfo* FindClassOfType(std::type_index Type) {
    const auto& byType = Registry().byType;
    const auto found = byType.find(Type);
    return found == byType.end() ? nullptr : found->second;
}

// An unregistered ClassName gives false, even when both names are equal.
bool InheritsFrom(std::string_view ClassName, std::string_view AncestorName) {
    const TClassInfo* cls = FindClass(ClassName);
    return cls != nullptr && cls->InheritsFrom(AncestorName);
}

bool IsInstanceOfClassOf(const TPersistent& Object, const TPersistent& Model) {
    // Equal dynamic types settle the question without the registry, so this also works for classes
    // that were not registered. Past this point the exact type of Model must be registered.
    if (typeid(Object) == typeid(Model)) return true;
    const TClassInfo* modelClass = FindClassOfType(typeid(Model));
    return modelClass != nullptr && modelClass->IsInstance(Object);
}

// The name reported by the object counts only if that class's instance test accepts the object.
// Otherwise the exact C++ type decides, and nullptr means neither route led to a registered class.
const TClassInfo* ClassOf(const TPersistent& Object) {
    const TClassInfo* cls = FindClass(Object.ClassName());
    if (cls != nullptr && cls->IsInstance(Object)) return cls;
    if (TClassInfo* byType = FindClassOfType(typeid(Object))) return byType;
    return nullptr;
}

// Serves objects whose own class may be unregistered: among the classes whose instance test
// accepts the object, the one with the longest chain of registered ancestors is taken as the most
// derived.
const TClassInfo* NearestRegisteredClass(const TPersistent& Object) {
    const TClassInfo* best = nullptr;
    int bestDepth = -1;
    for (const auto& [key, cls] : Registry().classes) {
        if (!cls->IsInstance(Object)) continue;
        int depth = 0;
        for (const TClassInfo* parent = cls->Parent(); parent != nullptr && depth < kMaxClassDepth;
             parent = parent->Parent())
            ++depth;
        // A class without a parent has depth 0 and so beats the initial -1. On equal depth the
        // first in lower-case name order stays.
        if (depth > bestDepth) {
            best = cls.get();
            bestDepth = depth;
        }
    }
    return best;
}

// ---------------------------------------------------------------------------
// Paths
// ---------------------------------------------------------------------------

namespace {

// Object is the innermost object, the one that holds Property directly, not the root of the path.
struct TResolvedProperty {
    TPersistent* Object;
    const TPropertyInfo* Property;
};

// Walks the dotted path through nested objects to the last property.
TResolvedProperty Resolve(TPersistent& root, const TClassInfo& rootClass, std::string_view path) {
    TPersistent* object = &root;
    const TClassInfo* cls = &rootClass;
    for (;;) {
        // For "Font.Color" the first round takes "Font" as head and steps into that object; the
        // second finds no dot, so head is all of "Color" and the walk ends there.
        const std::size_t dot = path.find('.');
        const std::string_view head = path.substr(0, dot);
        const TPropertyInfo* property = cls->FindProperty(head);
        if (property == nullptr)
            throw EUnknownPropertyError("property '" + std::string(head) + "' does not exist in class " +
                                        cls->Name());
        if (dot == std::string_view::npos) return {object, property};
        // A list of strings may be written as its Strings sub-property
        // (Items.Strings = ( ... )) and binary data as its Data sub-property
        // (Picture.Data = { ... }), as the text of such objects stores them.
        if (property->Kind == TPropertyKind::StringList && SameText(path.substr(dot + 1), "Strings")) return {object, property};
        // These two cases must come before the Object check, which would reject the kinds. The
        // whole remainder is compared, so "Picture.Data.X" does not match and throws below.
        if (property->Kind == TPropertyKind::Binary && SameText(path.substr(dot + 1), "Data")) return {object, property};
        if (property->Kind != TPropertyKind::Object)
            throw EPropertyError("property '" + property->Name + "' of class " + property->ClassName +
                                 " has no sub-properties");
        TPersistent* nested = property->Object(*object);
        if (nested == nullptr)
            throw EPropertyError("property '" + property->Name + "' of class " + property->ClassName +
                                 " has no object");
        // The actual class of the nested object comes first, so properties that a derived class
        // adds can be reached. The class declared for the property is the fallback.
        const TClassInfo* nestedClass = ClassOf(*nested);
        if (nestedClass == nullptr) nestedClass = FindClass(property->ObjectClassName);
        if (nestedClass == nullptr)
            throw EPropertyError("the class of property '" + property->Name + "' is not registered");
        object = nested;
        cls = nestedClass;
        path = path.substr(dot + 1);
    }
}

}  // namespace

void SetPropertyValue(TPersistent& Object, const TClassInfo& Class, std::string_view Path,
                      const TPropertyValue& Value, const TApplyContext& Context) {
    const TResolvedProperty resolved = Resolve(Object, Class, Path);
    const TPropertyInfo& property = *resolved.Property;
    // A path that stops at an object has no single value to apply, so it is refused before Apply
    // is called.
    if (property.Kind == TPropertyKind::Object)
        throw EPropertyError("property '" + property.Name + "' of class " + property.ClassName +
                             " is an object: set its properties one by one, e.g. " + property.Name + ".Name");
    property.Apply(property, *resolved.Object, Value, Context);
}

TPropertyValue GetPropertyValue(const TPersistent& Object, const TClassInfo& Class, std::string_view Path) {
    // Resolve is shared with the writer and therefore takes a mutable object; the cast lets the
    // reading side use the same walk.
    const TResolvedProperty resolved = Resolve(const_cast<TPersistent&>(Object), Class, Path);
    const TPropertyInfo& property = *resolved.Property;
    // Read is optional: a property may be registered for writing alone.
    if (!property.Read)
        throw EPropertyError("property '" + property.Name + "' of class " + property.ClassName +
                             " cannot be read back");
    return property.Read(property, *resolved.Object);
}

}  // namespace platform
