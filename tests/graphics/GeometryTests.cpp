/*
 * Checks the rectangle and point helpers, which share one convention: Left and Top belong to a
 * rectangle, Right and Bottom do not. Width is therefore Right - Left, rectangles that touch have
 * no pixel in common, and one with no width or height is empty.
 */
#include <gtest/gtest.h>

#include "PixelArt.h"

using namespace platform;

namespace {

struct IntersectCase {
    const char* name;
    TRect a;
    TRect b;
    bool overlaps;
    TRect common;
};

TEST(Geometry, IntersectRect) {
    const IntersectCase cases[] = {
        {"overlapping", Rect(0, 0, 10, 10), Rect(5, 5, 20, 20), true, Rect(5, 5, 10, 10)},
        {"inside", Rect(0, 0, 10, 10), Rect(2, 3, 4, 5), true, Rect(2, 3, 4, 5)},
        {"touching edges share no pixel", Rect(0, 0, 10, 10), Rect(10, 0, 20, 10), false, TRect{}},
        {"apart", Rect(0, 0, 1, 1), Rect(5, 5, 6, 6), false, TRect{}},
        {"empty input", Rect(3, 3, 3, 9), Rect(0, 0, 10, 10), false, TRect{}},
    };
    for (const auto& c : cases) {
        // Differs from the all-zero TRect, so the cases without overlap also show that the result
        // is cleared.
        TRect result = Rect(-1, -1, -1, -1);
        EXPECT_EQ(IntersectRect(result, c.a, c.b), c.overlaps) << c.name;
        EXPECT_EQ(result, c.common) << c.name;
    }
}

TEST(Geometry, UnionRectIgnoresEmptyRectangles) {
    TRect result;
    EXPECT_TRUE(UnionRect(result, Rect(0, 0, 2, 2), Rect(5, 1, 6, 8)));
    EXPECT_EQ(result, Rect(0, 0, 6, 8));
    // Counting the empty rectangle at (4, 4) would stretch the union to Rect(1, 1, 4, 4).
    EXPECT_TRUE(UnionRect(result, Rect(4, 4, 4, 4), Rect(1, 1, 2, 2)));
    EXPECT_EQ(result, Rect(1, 1, 2, 2));
    EXPECT_FALSE(UnionRect(result, TRect{}, TRect{}));
}

TEST(Geometry, PointsOnTheRightAndBottomEdgesAreOutside) {
    const TRect r = Rect(1, 1, 4, 3);
    const struct {
        TPoint p;
        bool inside;
    } cases[] = {{Point(1, 1), true}, {Point(3, 2), true}, {Point(4, 2), false},
                 {Point(3, 3), false}, {Point(0, 1), false}};
    for (const auto& c : cases) EXPECT_EQ(PtInRect(r, c.p), c.inside) << c.p.X << "," << c.p.Y;
}

TEST(Geometry, InflateOffsetAndEmptiness) {
    TRect r = Rect(10, 10, 20, 30);
    // Each amount applies to both sides: the width grows by 4 to 14 and the height shrinks by 6 to
    // 14.
    InflateRect(r, 2, -3);
    EXPECT_EQ(r, Rect(8, 13, 22, 27));
    OffsetRect(r, -8, 5);
    EXPECT_EQ(r, Rect(0, 18, 14, 32));
    EXPECT_EQ(r.Width(), 14);
    EXPECT_EQ(r.Height(), 14);
    EXPECT_TRUE(IsRectEmpty(Rect(5, 5, 5, 10)));
    // Right is less than Left here; a negative width counts as empty too.
    EXPECT_TRUE(IsRectEmpty(Rect(5, 5, 4, 10)));
    EXPECT_FALSE(IsRectEmpty(Rect(5, 5, 6, 6)));
    EXPECT_EQ(Bounds(3, 4, 5, 6), Rect(3, 4, 8, 10));
}

}  // namespace
