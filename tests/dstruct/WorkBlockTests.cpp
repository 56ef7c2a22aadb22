// Scratch blocks: small ones from the heap, large ones mapped on their own; every
// byte of either is usable, and a block moved from hands its memory on once.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "dstruct/WorkBlock.h"

namespace orvex::detail {
namespace {

TEST(WorkBlock, EveryByteIsUsableAroundTheMappingThreshold) {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    for (std::size_t bytes : {std::size_t{1}, 4 * kMiB - 1, 4 * kMiB, 5 * kMiB + 3, 6 * kMiB}) {
        SCOPED_TRACE(bytes);
        TWorkBlock block(bytes);
        ASSERT_TRUE(block);
        std::memset(block.Data(), 0x5a, bytes);
        EXPECT_EQ(block.Data()[0], std::byte{0x5a});
        EXPECT_EQ(block.Data()[bytes - 1], std::byte{0x5a});
    }
}

TEST(WorkBlock, MovingHandsTheMemoryOn) {
    for (std::size_t bytes : {std::size_t{64}, std::size_t{8} << 20}) {
        SCOPED_TRACE(bytes);
        TWorkBlock first(bytes);
        std::byte* data = first.Data();
        TWorkBlock second(std::move(first));
        EXPECT_FALSE(first);
        EXPECT_EQ(second.Data(), data);
        TWorkBlock third(16);
        third = std::move(second);  // releases third's own block
        EXPECT_FALSE(second);
        EXPECT_EQ(third.Data(), data);
        third = TWorkBlock();
        EXPECT_FALSE(third);
    }
}

}  // namespace
}  // namespace orvex::detail
