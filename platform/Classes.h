// The component base of the platform: TObject, TPersistent with its copying
// protocol, and TComponent with names and ownership.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Sets.h"
#include "platform/SysUtils.h"

namespace platform {

class TObject {
public:
    virtual ~TObject() = default;
    // The class name as the persistence protocol and error messages show it.
    virtual std::string ClassName() const { return "TObject"; }
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Copying between persistent objects: Dest.Assign(Source) copies what Dest
// understands of Source and otherwise asks Source to copy itself into Dest
// (Source.AssignTo(Dest)); when neither knows the other, EConvertError
// "Cannot assign a <Source class> to a <Dest class>" is raised.
class TPersistent : public TObject {
public:
    std::string ClassName() const override { return "TPersistent"; }

    virtual void Assign(TPersistent* Source);

protected:
    virtual void AssignTo(TPersistent* Dest);
    // Raises the conversion error for copying Source into this object.
    [[noreturn]] void AssignError(const TPersistent* Source) const;
};

// True when Object is an instance of Model's class or of a class derived from
// it: both have the same C++ type, or Model's exact C++ type is registered and
// Object derives from it. C++ cannot test derivation from a type known only at
// run time, so an unregistered model class is known by its exact type alone.
// AssignTo uses it to copy into a destination of its own class or a derived one.
bool IsInstanceOfClassOf(const TPersistent& Object, const TPersistent& Model);

enum class TOperation { opInsert, opRemove };
using enum TOperation;

enum class TComponentStateItem { csLoading, csReading, csDestroying };
using enum TComponentStateItem;
using TComponentState = TSet<TComponentStateItem>;

// A component has a name and an optional owner. The owner deletes the components
// it owns when it is destroyed; a component deleted earlier removes itself from
// its owner first.
class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    std::string ClassName() const override { return "TComponent"; }

    TComponent* Owner() const { return m_owner; }
    const std::string& Name() const { return m_name; }
    virtual void SetName(const std::string& NewName);

    int ComponentCount() const { return static_cast<int>(m_components.size()); }
    TComponent* Components(int Index) const;
    // The owned component of that name (case-insensitive), or nullptr.
    TComponent* FindComponent(const std::string& AName) const;

    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);

    // Deletes every owned component, last created first. Derived classes whose
    // owned components refer back to them (a form and its controls) call this at
    // the start of their own destructor, while they are still whole.
    void DestroyComponents();

    TComponentState ComponentState() const { return m_state; }
    void SetComponentState(TComponentState state) { m_state = state; }

    // Called on the owner and on every component it owns when a component is
    // inserted or removed, so references to a component going away can be cleared.
    virtual void Notification(TComponent* AComponent, TOperation Operation);

    // Hook for the form-description loader: called once all stored properties of
    // the component have been applied.
    virtual void Loaded() { m_state.Exclude(csLoading); }

private:
    friend void MarkBaseNotification(TComponent& Component);

    // Whether a notification could do anything here: a component whose class
    // keeps the base Notification only passes it on to what it owns.
    bool Listens() const { return !m_baseNotification || !m_components.empty(); }
    void RebuildListeners();

    TComponent* m_owner = nullptr;
    std::string m_name;
    std::vector<TComponent*> m_components;
    // The owned components that listen, in the order of m_components: the
    // ones a notification is passed to. Announcing each insert and removal
    // to every owned component would make filling a form with n components
    // take time in n squared.
    std::vector<TComponent*> m_listeners;
    bool m_baseNotification = false;
    TComponentState m_state;
};

// Tells the component that its class keeps the base Notification, so its
// owner need not announce inserts and removals to it while it owns nothing.
// The class registry marks what its factories create; a component not marked
// is always told.
void MarkBaseNotification(TComponent& Component);

}  // namespace platform
