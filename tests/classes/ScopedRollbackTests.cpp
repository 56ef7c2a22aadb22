/*
 * Checks that a guard puts a variable's earlier value back when it is destroyed, whether the scope
 * ends normally or by an exception, and that a dismissed guard leaves the new value. Nested guards
 * on one variable must undo their changes from the inside out.
 */
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/ScopedRollback.h"

namespace platform {
namespace {

enum class TExit { Normal, Exception, Dismissed };

TEST(ScopedRollback, RestoresTheStoredValueOnEveryWayOut) {
    struct Case {
        const char* name;
        TExit exit;
        bool setInConstructor;
        int expectedAfter;
    };
    const Case cases[] = {
        {"normal exit after setting restores", TExit::Normal, true, 1},
        {"exception after setting restores", TExit::Exception, true, 1},
        {"value changed by hand inside the scope is put back", TExit::Normal, false, 1},
        {"exception after a change by hand restores", TExit::Exception, false, 1},
        {"dismissed guard keeps the new value", TExit::Dismissed, true, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int variable = 1;
        try {
            // The optional lets each case pick its constructor at run time, while the guard still
            // ends with the try block, before the variable is checked below.
            std::optional<TScopedRollback<int>> guard;
            if (c.setInConstructor) {
                guard.emplace(variable, 7);
            } else {
                // The guard has to exist before the change by hand; made after it, it would save 7
                // instead of 1.
                guard.emplace(variable);
                variable = 7;
            }
            EXPECT_EQ(variable, 7);
            EXPECT_EQ(guard->Saved(), 1);
            if (c.exit == TExit::Dismissed) guard->Dismiss();
            if (c.exit == TExit::Exception) throw std::runtime_error("handler failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(variable, c.expectedAfter);
    }
}

TEST(ScopedRollback, NestedGuardsUnwindInOrder) {
    std::string state = "idle";
    {
        TScopedRollback<std::string> outer(state, "outer");
        {
            // Saves the value current at this point, "outer" and not "idle", so each guard undoes
            // only its own step.
            TScopedRollback<std::string> inner(state, "inner");
            EXPECT_EQ(state, "inner");
            EXPECT_EQ(inner.Saved(), "outer");
        }
        EXPECT_EQ(state, "outer");
    }
    EXPECT_EQ(state, "idle");
}

}  // namespace
}  // namespace platform
