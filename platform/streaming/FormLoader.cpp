#include <algorithm>
#include <exception>
#include <fstream>
#include <type_traits>
#include <unordered_set>

#include "platform/FormDescription.h"
#include "platform/streaming/PortedValue.h"

namespace platform {

namespace {

class TFormLoader {
public:
    TFormLoader(TComponent& root, const THandlerTable& handlers, const TFormLoadOptions& options)
        : m_root(root), m_skipUnknown(options.Unknown == TUnknownItems::Skip) {
        m_context.Handlers = &handlers;
    }

    std::vector<TSkippedFormItem> TakeSkipped() { return std::move(m_skipped); }

    void Load(const TFormObject& tree) {
        const TClassInfo& rootClass = RootClass(tree);
        try {
            m_root.SetComponentState(m_root.ComponentState() + TComponentState{csLoading});
            if (m_root.Name().empty()) {
                Guarded(tree.Line, "naming the root object", [&] { m_root.SetName(tree.Name); });
            }
            ApplyProperties(m_root, rootClass, tree);
            LoadChildren(m_root, tree);
            // Loaded runs only once every component has all its properties, so
            // a component may rely on its siblings being complete; the root
            // comes last, so that what it does on Loaded (a form shows itself)
            // finds every component finished.
            m_loading.push_back({&m_root, tree.Line});
            for (const TLoadingEntry& entry : m_loading) {
                TComponent* component = entry.Component;
                Guarded(entry.Line, "finishing " + Describe(*component), [component] { component->Loaded(); });
                EndLoading(*component);
            }
        } catch (...) {
            for (auto it = m_created.rbegin(); it != m_created.rend(); ++it) delete *it;
            for (TComponent* component : m_inherited) EndLoading(*component);
            EndLoading(m_root);
            throw;
        }
    }

private:
    struct TLoadingEntry {
        TComponent* Component;
        int Line;
    };

    static void EndLoading(TComponent& component) {
        component.SetComponentState(component.ComponentState() - TComponentState{csLoading});
    }

    static std::string Describe(const TComponent& component) {
        return component.Name().empty() ? "the unnamed " + component.ClassName() : component.Name();
    }

    // Setters and constructors may raise platform exceptions of their own; they
    // are reported with the line that caused them and kept as the nested cause.
    template <typename F>
    static std::invoke_result_t<F> Guarded(int line, const std::string& action, F&& work) {
        try {
            return work();
        } catch (const EFormDescriptionError&) {
            throw;
        } catch (const EPropertyError& error) {
            throw EFormDescriptionError(line, 0, error.Message());
        } catch (const Exception& error) {
            std::throw_with_nested(EFormDescriptionError(line, 0, action + " failed: " + error.Message()));
        }
    }

    const TClassInfo& RootClass(const TFormObject& tree) const {
        const TClassInfo* textClass = FindClass(tree.ClassName);
        if (textClass == nullptr && SameText(tree.ClassName, m_root.ClassName())) {
            // A program's form class need not be registered: its properties are
            // those of the nearest registered class it derives from.
            if (const TClassInfo* nearest = NearestRegisteredClass(m_root)) return *nearest;
        }
        if (textClass == nullptr)
            throw EFormDescriptionError(tree.Line, 0, "class '" + tree.ClassName + "' is not registered");
        if (!textClass->IsInstance(m_root))
            throw EFormDescriptionError(tree.Line, 0,
                                        "the root object is a " + m_root.ClassName() + ", not a " +
                                            textClass->Name());
        // A root of a more derived registered class keeps its own properties.
        const TClassInfo* ownClass = ClassOf(m_root);
        if (ownClass != nullptr && ownClass->InheritsFrom(textClass->Name())) return *ownClass;
        return *textClass;
    }

    void Skip(int line, const std::string& objectName, const std::string& what) {
        m_skipped.push_back({line, objectName, "Line " + std::to_string(line) + ": skipped " + what});
    }

    void ApplyProperties(TComponent& target, const TClassInfo& cls, const TFormObject& object) {
        for (const TFormProperty& property : object.Properties) {
            Guarded(property.Line, "setting " + Describe(target) + "." + property.Name, [&] {
                try {
                    if (m_skipUnknown) ApplyPorted(target, cls, object, property);
                    else SetPropertyValue(target, cls, property.Name, property.Value, m_context);
                } catch (const EUnknownPropertyError&) {
                    if (!m_skipUnknown) throw;
                    // Named by the object the text gives it to, which is what a
                    // person porting the form looks for.
                    Skip(property.Line, object.Name, "property '" + property.Name + "' of " + object.Name);
                } catch (const ERefusedPropertyValue& refused) {
                    // A form written for another component set may hold values
                    // this one cannot honour; the object keeps what it had.
                    if (!m_skipUnknown) throw;
                    Skip(property.Line, object.Name,
                         "value of property '" + property.Name + "' of " + object.Name + ": " + refused.Message());
                }
            });
        }
    }

    // Leaves out the identifiers of the value that the property does not know
    // before applying it, reporting each with the property's line.
    void ApplyPorted(TComponent& target, const TClassInfo& cls, const TFormObject& object,
                     const TFormProperty& property) {
        using streaming::TPortedAction;
        const streaming::TPortedValue ported = streaming::PortValue(target, cls, property.Name, property.Value);
        switch (ported.Action) {
            case TPortedAction::ApplyAsWritten:
                SetPropertyValue(target, cls, property.Name, property.Value, m_context);
                return;
            case TPortedAction::ApplyKnownElements:
                for (const std::string& element : ported.Unknown) {
                    Skip(property.Line, object.Name,
                         "set element '" + element + "' of property '" + property.Name + "' of " + object.Name);
                }
                SetPropertyValue(target, cls, property.Name, ported.KnownElements, m_context);
                return;
            case TPortedAction::SkipProperty:
                Skip(property.Line, object.Name,
                     "value '" + ported.Unknown.front() + "' of property '" + property.Name + "' of " + object.Name);
                return;
        }
    }

    void LoadChildren(TComponent& container, const TFormObject& object) {
        for (const TFormObject& child : object.Children) {
            if (m_skipUnknown && FindClass(child.ClassName) == nullptr) {
                Skip(child.Line, child.Name,
                     "object " + child.Name + " of unregistered class " + child.ClassName + " with all it holds");
                continue;
            }
            if (child.Kind == TFormObjectKind::Inherited) LoadInherited(child);
            else LoadChild(container, child);
        }
    }

    // The component an ancestor form made: found among Root's components by
    // name, then configured like a new one (it is already placed).
    void LoadInherited(const TFormObject& object) {
        const TClassInfo* cls = FindClass(object.ClassName);
        if (cls == nullptr)
            throw EFormDescriptionError(object.Line, 0, "class '" + object.ClassName + "' is not registered");
        TComponent* component = nullptr;
        for (int i = 0; i < m_root.ComponentCount() && component == nullptr; ++i) {
            if (SameText(m_root.Components(i)->Name(), object.Name)) component = m_root.Components(i);
        }
        if (component == nullptr)
            throw EFormDescriptionError(object.Line, 0, "inherited component '" + object.Name + "' does not exist");
        if (!cls->IsInstance(*component))
            throw EFormDescriptionError(object.Line, 0,
                                        "inherited component '" + object.Name + "' is a " + component->ClassName() +
                                            ", not a " + cls->Name());
        if (!component->ComponentState().Contains(csLoading)) {
            component->SetComponentState(component->ComponentState() + TComponentState{csLoading});
            m_inherited.push_back(component);
            m_loading.push_back({component, object.Line});
        }
        ApplyProperties(*component, *cls, object);
        LoadChildren(*component, object);
    }

    void LoadChild(TComponent& container, const TFormObject& object) {
        const TClassInfo* cls = FindClass(object.ClassName);
        if (cls == nullptr)
            throw EFormDescriptionError(object.Line, 0, "class '" + object.ClassName + "' is not registered");
        if (!cls->CanCreate())
            throw EFormDescriptionError(object.Line, 0, "class " + cls->Name() + " is not a component class");
        if (NameTaken(object.Name))
            throw EFormDescriptionError(object.Line, 0, "a component named '" + object.Name + "' already exists");

        TComponent* component = Guarded(object.Line, "creating " + object.Name, [&] { return cls->Create(&m_root); });
        if (component == nullptr)
            throw EFormDescriptionError(object.Line, 0, "class " + cls->Name() + " created no component");
        m_created.push_back(component);
        if (component->Owner() != &m_root) m_root.InsertComponent(component);
        component->SetComponentState(component->ComponentState() + TComponentState{csLoading});
        m_loading.push_back({component, object.Line});

        Guarded(object.Line, "naming " + object.Name, [&] { component->SetName(object.Name); });
        if (const TChildInserter* insert = cls->FindChildInserter()) {
            Guarded(object.Line, "placing " + object.Name + " in " + Describe(container),
                    [&] { (*insert)(*component, container); });
        }
        ApplyProperties(*component, *cls, object);
        LoadChildren(*component, object);
    }

    // Whether a component of the root already has the name. The root's
    // components are looked up by name in a set that catches up with the
    // components added since the last look (by this loader or by a
    // constructor), so that loading n components costs O(n), not O(n^2).
    bool NameTaken(const std::string& name) {
        for (; m_namesSeen < m_root.ComponentCount(); ++m_namesSeen) {
            m_names.insert(m_root.Components(m_namesSeen)->Name());
        }
        // A name in the set may have left since (a component renamed or
        // freed): the set only rules names out, the root decides.
        return m_names.contains(name) && m_root.FindComponent(name) != nullptr;
    }

    TComponent& m_root;
    const bool m_skipUnknown;
    TApplyContext m_context;
    std::unordered_set<std::string, TSameTextHash, TSameTextEqual> m_names;
    int m_namesSeen = 0;
    std::vector<TComponent*> m_created;
    // Components that existed before the load and were marked as loading by it.
    std::vector<TComponent*> m_inherited;
    std::vector<TSkippedFormItem> m_skipped;
    std::vector<TLoadingEntry> m_loading;
};

}  // namespace

std::vector<TSkippedFormItem> LoadFormDescription(TComponent& Root, std::string_view Text,
                                                  const THandlerTable& Handlers, const TFormLoadOptions& Options) {
    RegisterStandardClasses();
    const TFormObject tree = ParseFormDescription(Text);
    TFormLoader loader(Root, Handlers, Options);
    loader.Load(tree);
    return loader.TakeSkipped();
}

std::vector<TSkippedFormItem> LoadFormDescriptionFile(TComponent& Root, const std::string& FileName,
                                                      const THandlerTable& Handlers,
                                                      const TFormLoadOptions& Options) {
    std::ifstream file(FileName, std::ios::binary);
    if (!file) throw EFormDescriptionError(0, 0, "cannot open form description file '" + FileName + "'");
    std::string text;
    char buffer[64 * 1024];
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(file.gcount()));
        if (text.size() > kMaxFormDescriptionSize)
            throw EFormDescriptionError(0, 0, "form description file '" + FileName + "' is larger than " +
                                                  std::to_string(kMaxFormDescriptionSize) + " bytes");
    }
    if (file.bad()) throw EFormDescriptionError(0, 0, "cannot read form description file '" + FileName + "'");
    return LoadFormDescription(Root, text, Handlers, Options);
}

}  // namespace platform
