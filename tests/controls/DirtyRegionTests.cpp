// The region a top-level keeps for its next repaint: rectangles kept apart so
// that a control which painted itself can take out just its own part.
#include <gtest/gtest.h>

#include <vector>

#include "platform/controls/DirtyRegion.h"

namespace platform::testing {
namespace {

using detail::TDirtyRegion;

TEST(DirtyRegion, PartsAreTakenOutOnlyWhenWhollyInsideThePaintedArea) {
    struct Case {
        const char* name;
        std::vector<TRect> added;
        TRect painted;
        TRect taken;
        TRect left;  // bounds of what still waits
    };
    const Case cases[] = {
        {"one part inside", {Rect(10, 10, 20, 20)}, Rect(0, 0, 50, 50), Rect(10, 10, 20, 20), TRect{}},
        {"two controls apart, the first paints",
         {Rect(0, 0, 40, 40), Rect(60, 0, 100, 40)}, Rect(0, 0, 40, 40), Rect(0, 0, 40, 40), Rect(60, 0, 100, 40)},
        {"a part reaching out of the painted area stays",
         {Rect(30, 0, 70, 40)}, Rect(0, 0, 40, 40), TRect{}, Rect(30, 0, 70, 40)},
        {"a part inside another is not kept twice",
         {Rect(0, 0, 40, 40), Rect(5, 5, 10, 10)}, Rect(0, 0, 40, 40), Rect(0, 0, 40, 40), TRect{}},
        {"a larger part swallows the smaller ones",
         {Rect(5, 5, 10, 10), Rect(60, 0, 70, 10), Rect(0, 0, 40, 40)}, Rect(0, 0, 40, 40), Rect(0, 0, 40, 40),
         Rect(60, 0, 70, 10)},
        {"empty rectangles add nothing", {TRect{}, Rect(5, 5, 5, 9)}, Rect(0, 0, 40, 40), TRect{}, TRect{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDirtyRegion region;
        for (const TRect& r : c.added) region.Add(r);
        EXPECT_EQ(region.TakeWithin(c.painted), c.taken);
        EXPECT_EQ(region.Bounds(), c.left);
        EXPECT_EQ(region.Empty(), IsRectEmpty(c.left));
    }
}

// A control skips its invalidation when the region covers it; parts around it
// whose bounds span it do not, or the control could not take out its own part
// after painting itself.
TEST(DirtyRegion, CoveredOnlyByOnePartHoldingAllOfTheRectangle) {
    struct Case {
        const char* name;
        std::vector<TRect> added;
        TRect asked;
        bool covered;
    };
    const Case cases[] = {
        {"nothing waits", {}, Rect(0, 0, 10, 10), false},
        {"the same rectangle", {Rect(0, 0, 10, 10)}, Rect(0, 0, 10, 10), true},
        {"inside a larger part", {Rect(0, 0, 40, 40)}, Rect(5, 5, 30, 30), true},
        {"reaching out of the part", {Rect(0, 0, 40, 40)}, Rect(30, 30, 50, 50), false},
        {"between parts whose bounds span it", {Rect(0, 0, 10, 10), Rect(30, 30, 40, 40)}, Rect(5, 5, 35, 35), false},
        {"across two touching parts", {Rect(0, 0, 20, 40), Rect(20, 0, 40, 40)}, Rect(10, 10, 30, 30), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDirtyRegion region;
        for (const TRect& r : c.added) region.Add(r);
        EXPECT_EQ(region.Covers(c.asked), c.covered);
    }
}

TEST(DirtyRegion, ManyPartsBecomeTheirBounds) {
    TDirtyRegion region;
    for (int i = 0; i < 17; ++i) region.Add(Bounds(i * 10, 0, 5, 5));
    EXPECT_EQ(region.Bounds(), Rect(0, 0, 165, 5));
    // Kept as one rectangle, a control covering only the first part cannot
    // take it out alone.
    EXPECT_EQ(region.TakeWithin(Rect(0, 0, 5, 5)), TRect{});
    EXPECT_EQ(region.TakeWithin(Rect(0, 0, 200, 10)), Rect(0, 0, 165, 5));
    EXPECT_TRUE(region.Empty());
}

}  // namespace
}  // namespace platform::testing
