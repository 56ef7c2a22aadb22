#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ClassRegistry.h"
#include "platform/Classes.h"

namespace platform {
namespace {

// Counts its own destruction.
class TTracked : public TComponent {
public:
    TTracked(TComponent* owner, int& destroyed) : TComponent(owner), m_destroyed(destroyed) {}
    ~TTracked() override { ++m_destroyed; }
    std::string ClassName() const override { return "TTracked"; }

private:
    int& m_destroyed;
};

TEST(Component, OwnerDeletesWhatItOwns) {
    int destroyed = 0;
    {
        TComponent owner(nullptr);
        auto* first = new TTracked(&owner, destroyed);
        new TTracked(first, destroyed);  // owned by the first, deleted with it
        new TTracked(&owner, destroyed);
        EXPECT_EQ(owner.ComponentCount(), 2);
    }
    EXPECT_EQ(destroyed, 3);
}

TEST(Component, AComponentDeletedEarlyLeavesItsOwner) {
    int destroyed = 0;
    TComponent owner(nullptr);
    auto* early = new TTracked(&owner, destroyed);
    early->SetName("Early");
    new TTracked(&owner, destroyed);
    EXPECT_EQ(owner.FindComponent("early"), early) << "names compare without case";
    delete early;
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.FindComponent("Early"), nullptr);
    EXPECT_EQ(owner.Components(5), nullptr);
}

TEST(Component, NotificationReachesTheOwnedComponents) {
    struct TWatcher : TComponent {
        using TComponent::TComponent;
        TComponent* removed = nullptr;
        void Notification(TComponent* c, TOperation op) override {
            TComponent::Notification(c, op);
            if (op == opRemove) removed = c;
        }
    };
    TComponent owner(nullptr);
    auto* watcher = new TWatcher(&owner);
    auto* other = new TComponent(&owner);
    delete other;
    EXPECT_EQ(watcher->removed, other);
}

// Records every notification it receives, as "<name> <op> <component>".
class TNotificationLog : public TComponent {
public:
    TNotificationLog(TComponent* owner, std::vector<std::string>* log) : TComponent(owner), m_log(log) {}
    explicit TNotificationLog(TComponent* owner) : TComponent(owner) {}
    void Notification(TComponent* c, TOperation op) override {
        TComponent::Notification(c, op);
        if (m_log != nullptr) m_log->push_back(Name() + (op == opInsert ? " insert " : " remove ") + c->Name());
    }

private:
    std::vector<std::string>* m_log = nullptr;
};

// A class that keeps the base Notification.
class TPlainComponent : public TComponent {
public:
    using TComponent::TComponent;
};

static_assert(registry_detail::kKeepsBaseNotification<TPlainComponent>);
static_assert(!registry_detail::kKeepsBaseNotification<TNotificationLog>);

// Components made by the class registry whose class keeps the base
// Notification are not told of inserts and removals while they own nothing;
// every component that may act on them still is, in the owner's order, and a
// made component that owns some passes them on.
TEST(Component, NotificationsReachEveryListenerInOrderPastMadeComponents) {
    const TClassInfo& plain = RegisterClass<TPlainComponent>("TPlainComponentForNotifications", "TComponent");
    std::vector<std::string> log;
    TComponent owner(nullptr);
    auto* first = new TNotificationLog(&owner, &log);
    first->SetName("first");
    TComponent* made = plain.Create(&owner);
    made->SetName("made");
    auto* second = new TNotificationLog(&owner, &log);
    second->SetName("second");
    // A made component that comes to own a listener passes notifications on.
    TComponent* parent = plain.Create(&owner);
    parent->SetName("parent");
    auto* inner = new TNotificationLog(parent, &log);
    inner->SetName("inner");
    log.clear();

    auto* added = new TComponent(&owner);
    added->SetName("added");
    delete added;
    // The insert is announced by the constructor, before the name is set.
    const std::vector<std::string> expected = {
        "first insert ", "second insert ", "inner insert ",
        "first remove added", "second remove added", "inner remove added",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(owner.ComponentCount(), 4);
    EXPECT_EQ(owner.Components(1), made);
}

TEST(Persistent, AssignBetweenUnrelatedClassesNamesBoth) {
    struct Case {
        const char* name;
        TPersistent* source;
        const char* message;
    };
    TComponent component(nullptr);
    TPersistent persistent;
    const Case cases[] = {
        {"component into persistent", &component, "Cannot assign a TComponent to a TPersistent"},
        {"nothing into persistent", nullptr, "Cannot assign a nil to a TPersistent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            persistent.Assign(c.source);
            FAIL() << "no exception";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

}  // namespace
}  // namespace platform
