// TRowArray: entries read the same whether the array was ever written out or
// not, through growth, fills, copies and forgetting.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dstruct/RowArray.h"

namespace orvex::detail {
namespace {

using TArray = TRowArray<std::int32_t>;

std::vector<std::int32_t> Entries(const TArray& Array) {
    std::vector<std::int32_t> entries;
    for (std::size_t i = 0; i < Array.size(); ++i) entries.push_back(Array.Get(i));
    return entries;
}

// Each case runs its steps on an array that was written out before them and on
// one that was not; both must read the expected entries, and the unwritten one
// must stay unwritten unless a step wrote to it.
TEST(RowArrayTest, EntriesReadTheSameWrittenOutOrNot) {
    struct Case {
        const char* name;
        TUnwritten unwritten;
        std::function<void(TArray&)> steps;
        std::vector<std::int32_t> expected;
        bool staysUnwritten;
    };
    const Case cases[] = {
        {"zeros", TUnwritten::Zero, [](TArray& a) { a.Resize(3); }, {0, 0, 0}, true},
        {"positions", TUnwritten::Position, [](TArray& a) { a.Resize(3); }, {1, 2, 3}, true},
        {"growth continues the positions", TUnwritten::Position,
         [](TArray& a) {
             a.Resize(2);
             a.Reserve(100);
             a.Resize(4);
         },
         {1, 2, 3, 4}, true},
        {"a fill of zeros", TUnwritten::Zero,
         [](TArray& a) {
             a.Resize(4);
             a.Fill(1, 3, 0);
         },
         {0, 0, 0, 0}, true},
        {"a fill of another value", TUnwritten::Zero,
         [](TArray& a) {
             a.Resize(4);
             a.Fill(1, 3, 7);
         },
         {0, 7, 7, 0}, false},
        {"a fill of zeros over positions", TUnwritten::Position,
         [](TArray& a) {
             a.Resize(3);
             a.Fill(0, 2, 0);
         },
         {0, 0, 3}, false},
        {"an entry written, then the array grown", TUnwritten::Position,
         [](TArray& a) {
             a.Resize(2);
             a[0] = 9;
             a.Resize(5);
         },
         {9, 2, 3, 4, 5}, false},
        {"grown past its room after a write", TUnwritten::Zero,
         [](TArray& a) {
             a.Resize(2);
             a[1] = 5;
             a.Reserve(3);
             a.Resize(1000);
             a[999] = 6;
             a.Resize(3);
         },
         {0, 5, 0}, false},
        {"shrunk and grown again", TUnwritten::Position,
         [](TArray& a) {
             a.Resize(4);
             a[3] = 0;
             a.Resize(2);
             a.Resize(4);
         },
         {1, 2, 3, 4}, false},
        {"forgotten", TUnwritten::Position,
         [](TArray& a) {
             a.Resize(3);
             a[1] = 8;
             a.Forget();
         },
         {1, 2, 3}, true},
    };
    for (const Case& c : cases) {
        for (const bool writtenFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (writtenFirst ? ", written out first" : ""));
            TArray array(c.unwritten);
            if (writtenFirst) array.data();
            c.steps(array);
            EXPECT_EQ(Entries(array), c.expected);
            if (!writtenFirst) {
                EXPECT_EQ(!array.Written(), c.staysUnwritten);
            }
            // A copy reads the same and is as written as its source.
            const TArray copy(array);
            EXPECT_EQ(Entries(copy), c.expected);
            EXPECT_EQ(copy.Written(), array.Written());
            // Writing out changes no entry.
            array.data();
            EXPECT_EQ(Entries(array), c.expected);
        }
    }
}

TEST(RowArrayTest, CopiesAndMovesAreIndependent) {
    TArray source(TUnwritten::Position);
    source.Resize(3);
    TArray copy(source);
    copy[0] = 7;
    EXPECT_EQ(Entries(source), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_FALSE(source.Written());

    TArray assigned(TUnwritten::Zero);
    assigned = copy;
    assigned[2] = 5;
    EXPECT_EQ(Entries(copy), (std::vector<std::int32_t>{7, 2, 3}));
    EXPECT_EQ(Entries(assigned), (std::vector<std::int32_t>{7, 2, 5}));

    TArray moved(std::move(assigned));
    EXPECT_EQ(Entries(moved), (std::vector<std::int32_t>{7, 2, 5}));
    // The kind of unwritten entry goes with the array.
    TArray target(TUnwritten::Zero);
    target = TArray(TUnwritten::Position);
    target.Resize(2);
    EXPECT_EQ(Entries(target), (std::vector<std::int32_t>{1, 2}));
}

}  // namespace
}  // namespace orvex::detail
