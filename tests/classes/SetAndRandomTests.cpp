/*
 * Checks that a set of enumerators is stored as a bit mask with the usual set operators, and that
 * random draws stay in range and repeat for a seed.
 */
#include <set>

#include <gtest/gtest.h>

#include "platform/Random.h"
#include "platform/Sets.h"

namespace platform {
namespace {

enum class TLetter { lA, lB, lC, lD, lE };
using enum TLetter;
using TLetters = TSet<TLetter>;

TEST(Set, BitsFollowTheEnumerationOrder) {
    // Each enumerator's position is its bit: lA is bit 0 and lC bit 2, so 1 + 4 = 5.
    EXPECT_EQ((TLetters{lA, lC}).Value(), 0x5u);
    EXPECT_EQ((TLetters{lE}).Value(), 0x10u);
    TLetters s;
    EXPECT_TRUE(s.Empty());
    s.Include(lB).Include(lD).Exclude(lB);
    EXPECT_EQ(s, TLetters{lD});
    EXPECT_TRUE((TLetters{lA, lB} + TLetters{lC}).Contains(lC));
    // Minus keeps what only the left set has, and the star below keeps what both have.
    EXPECT_EQ(TLetters({lA, lB}) - TLetters({lB}), TLetters{lA});
    EXPECT_EQ(TLetters({lA, lB}) * TLetters({lB, lC}), TLetters{lB});
    EXPECT_EQ(TLetters::FromValue(0x3), (TLetters{lA, lB}));
}

TEST(Random, StaysInRangeAndRepeatsForASeed) {
    SetRandSeed(42);
    std::vector<int> first;
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int value = Random(6);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 6);
        first.push_back(value);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 6u);
    // Nothing may draw between this and the replay, or the sequence would be shifted.
    SetRandSeed(42);
    for (int expected : first) ASSERT_EQ(Random(6), expected);
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(Random(-3), 0);
}

}  // namespace
}  // namespace platform
