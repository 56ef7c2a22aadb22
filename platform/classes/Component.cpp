/*
 * Implements the ownership tree of components and the notices sent through it. Insertion and
 * removal keep both ends of the link in step: the owner's list and the component's m_owner. An
 * owner also keeps a sublist of the components that listen, and Notification passes insert and
 * remove notices to those alone.
 */
#include "platform/Classes.h"
#include "platform/FindLast.h"

namespace platform {

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner != nullptr) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    // Set first, so code that runs while the children are freed can see the state.
    m_state.Include(csDestroying);
    DestroyComponents();
    if (m_owner != nullptr) m_owner->RemoveComponent(this);
}

void TComponent::SetName(const std::string& NewName) {
    m_name = NewName;
}

TComponent* TComponent::Components(int Index) const {
    if (Index < 0 || Index >= ComponentCount()) return nullptr;
    return m_components[static_cast<std::size_t>(Index)];
}

TComponent* TComponent::FindComponent(const std::string& AName) const {
    // Unnamed components would otherwise match an empty name.
    if (AName.empty()) return nullptr;
    for (TComponent* component : m_components) {
        if (SameText(component->Name(), AName)) return component;
    }
    return nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent) {
    if (AComponent == nullptr || AComponent->m_owner == this) return;
    // A component has one owner at a time, so the old owner drops it, and sends its remove
    // notices, first.
    if (AComponent->m_owner != nullptr) AComponent->m_owner->RemoveComponent(AComponent);
    m_components.push_back(AComponent);
    if (AComponent->Listens()) m_listeners.push_back(AComponent);
    AComponent->m_owner = this;
    // A marked component that now owns something has notifications to pass on.
    if (m_components.size() == 1 && m_baseNotification && m_owner != nullptr) m_owner->RebuildListeners();
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
    if (FindLast(m_components, AComponent) == m_components.end()) return;
    // Sent while the component is still listed and still knows its owner.
    Notification(AComponent, opRemove);
    // The notification may have changed the list; look the component up again.
    const auto it = FindLast(m_components, AComponent);
    if (it != m_components.end()) m_components.erase(it);
    if (const auto listener = FindLast(m_listeners, AComponent); listener != m_listeners.end())
        m_listeners.erase(listener);
    AComponent->m_owner = nullptr;
}

void TComponent::RebuildListeners() {
    m_listeners.clear();
    for (TComponent* component : m_components)
        if (component->Listens()) m_listeners.push_back(component);
}

void TComponent::DestroyComponents() {
    while (!m_components.empty()) {
        TComponent* last = m_components.back();
        // Removal clears m_owner, so the destructor run by delete does not call back into this
        // owner. Taking the last one frees components in reverse order.
        RemoveComponent(last);
        delete last;
    }
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == opRemove && AComponent == this) return;
    // By index: a listener may insert or free components while it is told.
    for (std::size_t i = 0; i < m_listeners.size(); ++i) {
        TComponent* component = m_listeners[i];
        if (component != AComponent) component->Notification(AComponent, Operation);
    }
}

void MarkBaseNotification(TComponent& Component) {
    if (Component.m_baseNotification) return;
    Component.m_baseNotification = true;
    // A component that still listens after being marked keeps its place in the owner's sublist.
    if (!Component.Listens() && Component.m_owner != nullptr) {
        auto& listeners = Component.m_owner->m_listeners;
        if (const auto it = FindLast(listeners, &Component); it != listeners.end()) listeners.erase(it);
    }
}

}  // namespace platform
