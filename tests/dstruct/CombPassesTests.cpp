// The grouped comb passes against the passes run one after the other over the
// whole array, written here in the plainest way: the elements must end the same
// (which also fixes where equal keys end up) and the comparisons must count the
// same, whatever the grouping, on sizes around the tile and gap boundaries.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "dstruct/CombPasses.h"

namespace orvex {
namespace {

using detail::NextCombGap;
using detail::RunCombPasses;
using detail::TCombBlocking;

template <typename Element>
long long PlainCombPasses(std::vector<Element>& elements, unsigned shift) {
    const long long n = static_cast<long long>(elements.size());
    long long comparisons = 0;
    if (n <= 1) return 0;
    long long gap = n;
    bool exchanged = true;
    while (gap != 1 || exchanged) {
        gap = NextCombGap(gap);
        exchanged = false;
        for (long long j = 0; j + gap < n; ++j) {
            Element& a = elements[static_cast<std::size_t>(j)];
            Element& b = elements[static_cast<std::size_t>(j + gap)];
            if ((a >> shift) > (b >> shift)) {
                std::swap(a, b);
                exchanged = true;
            }
            ++comparisons;
        }
    }
    return comparisons;
}

// Keys drawn from Distinct values above the element's index, so that equal keys
// stay told apart.
template <typename Element>
std::vector<Element> DrawElements(std::size_t count, std::uint32_t distinct, unsigned shift, std::mt19937& random) {
    std::vector<Element> elements(count);
    for (std::size_t i = 0; i < count; ++i)
        elements[i] = static_cast<Element>(random() % distinct) << shift | static_cast<Element>(i);
    return elements;
}

struct BlockingCase {
    const char* name;
    TCombBlocking blocking;
};

const BlockingCase kBlockings[] = {
    {"as shipped", {}},
    {"one-element tiles, every gap grouped", {1, 1u << 30, 1}},
    {"tiles of 3, gaps up to 40, two tail passes", {3, 40, 2}},
    {"tiles of 7, gaps up to 17", {7, 17, 3}},
    {"tiles of 64, gaps up to 16", {64, 16, 4}},
    {"tiles of 100, gaps up to 1000", {100, 1000, 1}},
    {"no group but the tail", {5, 0, 2}},
};

template <typename Element>
void CheckAgainstPlainPasses(unsigned shift) {
    std::mt19937 random(23);
    const std::size_t sizes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 13, 16, 17, 31, 63, 64, 65, 99, 100, 101, 127, 128,
                                 129, 255, 256, 257, 1000, 1023, 1024, 1025, 4097, 8191, 8192, 8193, 20000};
    const std::uint32_t densities[] = {1, 2, 3, 30, 1000, 1u << 16};
    for (const BlockingCase& b : kBlockings) {
        SCOPED_TRACE(b.name);
        for (std::size_t size : sizes) {
            for (std::uint32_t distinct : densities) {
                SCOPED_TRACE("size " + std::to_string(size) + ", " + std::to_string(distinct) + " distinct keys");
                std::vector<Element> blocked = DrawElements<Element>(size, distinct, shift, random);
                std::vector<Element> plain = blocked;
                const long long expectedComparisons = PlainCombPasses(plain, shift);
                EXPECT_EQ(RunCombPasses(blocked.data(), blocked.size(), shift, b.blocking), expectedComparisons);
                ASSERT_EQ(blocked, plain);
            }
        }
    }
}

TEST(CombPasses, NarrowElementsEndAsWithPassesOneAfterTheOther) {
    CheckAgainstPlainPasses<std::uint32_t>(15);
}

TEST(CombPasses, WideElementsEndAsWithPassesOneAfterTheOther) {
    CheckAgainstPlainPasses<std::uint64_t>(32);
}

// Inputs the comb sort finds hard in its tail: every key equal but one, the keys
// in reverse, and keys in order but for a small element at the end, which the
// gap-1 passes move one place at a time.
TEST(CombPasses, ShapedInputsNeedingManyTailPasses) {
    struct Shape {
        const char* name;
        std::vector<std::uint32_t> keys;
    };
    std::vector<Shape> shapes;
    std::vector<std::uint32_t> reversed(3000);
    for (std::size_t i = 0; i < reversed.size(); ++i) reversed[i] = static_cast<std::uint32_t>(reversed.size() - i);
    shapes.push_back({"reversed", reversed});
    std::vector<std::uint32_t> ascendingThenSmall(3000);
    for (std::size_t i = 0; i < ascendingThenSmall.size(); ++i) ascendingThenSmall[i] = static_cast<std::uint32_t>(i + 1);
    ascendingThenSmall.back() = 0;
    shapes.push_back({"in order but for a small last key", ascendingThenSmall});
    std::vector<std::uint32_t> oneDiffers(3000, 5);
    oneDiffers[1234] = 4;
    shapes.push_back({"equal keys but one", oneDiffers});
    std::vector<std::uint32_t> sawtooth(3001);
    for (std::size_t i = 0; i < sawtooth.size(); ++i) sawtooth[i] = static_cast<std::uint32_t>((i * 7919) % 97);
    shapes.push_back({"sawtooth", sawtooth});

    constexpr unsigned kShift = 12;
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        for (const BlockingCase& b : kBlockings) {
            SCOPED_TRACE(b.name);
            std::vector<std::uint32_t> blocked(shape.keys.size());
            for (std::size_t i = 0; i < blocked.size(); ++i) blocked[i] = shape.keys[i] << kShift | static_cast<std::uint32_t>(i);
            std::vector<std::uint32_t> plain = blocked;
            const long long expectedComparisons = PlainCombPasses(plain, kShift);
            EXPECT_EQ(RunCombPasses(blocked.data(), blocked.size(), kShift, b.blocking), expectedComparisons);
            ASSERT_EQ(blocked, plain);
        }
    }
}

}  // namespace
}  // namespace orvex
