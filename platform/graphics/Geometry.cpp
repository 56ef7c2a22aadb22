/*
 * Integer arithmetic on rectangles whose Right and Bottom edges lie just outside the area, so one
 * without positive width and height counts as empty. Intersection and union both rest on that
 * test.
 */
#include <algorithm>

#include "platform/Graphics.h"

namespace platform {

bool IsRectEmpty(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

void InflateRect(TRect& r, int dx, int dy) {
    r.Left -= dx;
    r.Top -= dy;
    r.Right += dx;
    r.Bottom += dy;
}

void OffsetRect(TRect& r, int dx, int dy) {
    r.Left += dx;
    r.Top += dy;
    r.Right += dx;
    r.Bottom += dy;
}

bool PtInRect(const TRect& r, const TPoint& p) {
    return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

bool IntersectRect(TRect& dest, const TRect& a, const TRect& b) {
    // Worked out before dest is written, so dest may be the same object as a or b.
    const TRect common{std::max(a.Left, b.Left), std::max(a.Top, b.Top),
                       std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
    if (IsRectEmpty(common)) {
        dest = TRect{};
        return false;
    }
    dest = common;
    return true;
}

bool UnionRect(TRect& dest, const TRect& a, const TRect& b) {
    // An empty input adds nothing, wherever its coordinates lie; its edges would otherwise stretch
    // the result.
    if (IsRectEmpty(a)) {
        dest = IsRectEmpty(b) ? TRect{} : b;
    } else if (IsRectEmpty(b)) {
        dest = a;
    } else {
        dest = TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                     std::max(a.Bottom, b.Bottom)};
    }
    return !IsRectEmpty(dest);
}

}  // namespace platform
