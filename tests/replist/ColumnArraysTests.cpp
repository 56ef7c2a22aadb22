// The per-column array set: what a resize and a copy keep, what they fill in,
// and what is left when an allocation fails on the way.
#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <string>
#include <tuple>
#include <vector>

#include "platform/FaultInjection.h"
#include "replist/ColumnArrays.h"

namespace orvex {
namespace {

struct FaultGuard {
    ~FaultGuard() { platform::ResetAllocationFailure(); }
};

using Names = std::vector<std::string>;
using Flags = std::vector<bool>;
using Order = std::vector<int>;

// Three arrays of the kinds the components keep: texts, flags, an order.
struct Arrays {
    Names names{"a", "b"};
    Flags flags{true, false};
    Order order{1, 0};

    detail::TColumnArrays<std::string, bool, int> Set() { return detail::TColumnArrays(names, flags, order); }
    bool operator==(const Arrays&) const = default;
};

const auto kNameFromIndex = [](std::size_t index) { return "new" + std::to_string(index); };

TEST(ColumnArrays, ResizeKeepsEntriesAndFillsNewOnesByValueOrIndex) {
    struct Case {
        const char* name;
        std::size_t count;
        Arrays expected;
    };
    const Case cases[] = {
        {"grown by two", 4, {{"a", "b", "new2", "new3"}, {true, false, false, false}, {1, 0, 2, 3}}},
        {"same size", 2, {{"a", "b"}, {true, false}, {1, 0}}},
        {"cut to one", 1, {{"a"}, {true}, {1}}},
        {"emptied", 0, {{}, {}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arrays arrays;
        arrays.Set().Resize(c.count, kNameFromIndex, false, detail::kOwnIndex);
        EXPECT_EQ(arrays, c.expected);
    }
}

// Whichever array's allocation fails, none of the arrays has changed.
TEST(ColumnArrays, FailedResizeLeavesEveryArrayAsItWas) {
    FaultGuard guard;
    for (int point = 1; point <= 3; ++point) {
        SCOPED_TRACE(point);
        Arrays arrays;
        const Arrays before = arrays;
        platform::FailAllocationAfter(point);
        EXPECT_THROW(arrays.Set().Resize(5, kNameFromIndex, false, detail::kOwnIndex), std::bad_alloc);
        platform::ResetAllocationFailure();
        EXPECT_EQ(arrays, before);
    }
}

// Shrinking cannot fail, and it never lengthens an array that is already short
// (one a failed copy left behind).
TEST(ColumnArrays, ShrinkCutsOnlyLongerArraysAndAllocatesNothing) {
    FaultGuard guard;
    Arrays arrays;
    arrays.names = {"a", "b", "c"};
    arrays.order = {2};
    platform::FailAllocationAfter(1);
    EXPECT_NO_THROW(arrays.Set().Shrink(2));
    platform::ResetAllocationFailure();
    EXPECT_EQ(arrays, (Arrays{{"a", "b"}, {true, false}, {2}}));
}

// A staged copy touches nothing until it is committed; the source may be the
// set itself, and entries a source lacks come from the fills.
TEST(ColumnArrays, CopiedIsTakenOverOnlyByCommit) {
    Arrays arrays;
    const Names sourceNames{"x"};
    const Flags sourceFlags{false, true, true};
    const Order sourceOrder{};
    auto built = detail::TColumnArrays<std::string, bool, int>::Copied(
        3, std::tie(sourceNames, sourceFlags, sourceOrder), std::string("?"), false, detail::kOwnIndex);
    EXPECT_EQ(arrays, Arrays{}) << "nothing bound has changed yet";
    arrays.Set().Commit(built);
    EXPECT_EQ(arrays, (Arrays{{"x", "?", "?"}, {false, true, true}, {0, 1, 2}}));

    auto self = detail::TColumnArrays<std::string, bool, int>::Copied(
        2, std::tie(arrays.names, arrays.flags, arrays.order), std::string("?"), false, detail::kOwnIndex);
    arrays.Set().Commit(self);
    EXPECT_EQ(arrays, (Arrays{{"x", "?"}, {false, true}, {0, 1}}));
}

// A copy in turn takes over each array as soon as it is built: a failure
// leaves the arrays before it copied and the others as they were.
TEST(ColumnArrays, CopyInTurnStopsAtTheArrayThatCannotBeHad) {
    FaultGuard guard;
    const Names sourceNames{"x", "y", "z"};
    const Flags sourceFlags{false, true, true};
    const Order sourceOrder{2, 1, 0};
    const Arrays old;
    struct Case {
        int failingPoint;
        Arrays expected;
    };
    const Case cases[] = {
        {1, old},
        {2, {sourceNames, old.flags, old.order}},
        {3, {sourceNames, sourceFlags, old.order}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failingPoint);
        Arrays arrays;
        platform::FailAllocationAfter(c.failingPoint);
        EXPECT_THROW(arrays.Set().CopyInTurn(3, std::tie(sourceNames, sourceFlags, sourceOrder), std::string(),
                                             false, detail::kOwnIndex),
                     std::bad_alloc);
        platform::ResetAllocationFailure();
        EXPECT_EQ(arrays, c.expected);
    }
    Arrays arrays;
    arrays.Set().CopyInTurn(3, std::tie(sourceNames, sourceFlags, sourceOrder), std::string(), false,
                            detail::kOwnIndex);
    EXPECT_EQ(arrays, (Arrays{sourceNames, sourceFlags, sourceOrder}));
}

}  // namespace
}  // namespace orvex
