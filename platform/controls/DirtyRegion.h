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
    // Whether one part holds all of r, so that adding r would change nothing.
    bool Covers(const TRect& r) const;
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

// Takes the whole region out for a repaint of its bounds, so that what is
// invalidated while the repaint runs waits for the next one. A repaint that
// does not finish (a paint handler threw) gives the bounds back: the next
// repaint draws what this one left undrawn.
class TRepaintClaim {
public:
    explicit TRepaintClaim(TDirtyRegion& region);
    ~TRepaintClaim();
    TRepaintClaim(const TRepaintClaim&) = delete;
    TRepaintClaim& operator=(const TRepaintClaim&) = delete;

    const TRect& Taken() const { return m_taken; }
    void Finished() { m_finished = true; }

private:
    TDirtyRegion& m_region;
    TRect m_taken;
    bool m_finished = false;
};

}  // namespace platform::detail
