#include <gtest/gtest.h>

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
