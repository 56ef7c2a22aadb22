// The part of a top-level's surface waiting to be repainted: a few rectangles,
// so that controls apart from one another stay apart, and their bounding
// rectangle, which is what a repaint draws.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/Graphics.h"

namespace platform::detail {

class TDirtyRegion {
public:
    bool Empty() const { return m_parts.empty(); }
    // The rectangle a repaint draws: the bounds of every part.
    const TRect& Bounds() const { return m_bounds; }

    void Add(const TRect& r);
    void Clear();
    // Takes out the parts that lie within r (a control that has just drawn
    // all of r itself) and gives their bounds; empty when none does.
    TRect TakeWithin(const TRect& r);

private:
    // Past this many parts the region is kept as its bounds alone.
    static constexpr std::size_t kMaxParts = 16;

    void Recompute();

    std::vector<TRect> m_parts;
    TRect m_bounds;
};

}  // namespace platform::detail
