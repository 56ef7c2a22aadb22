/*
 * Keeps a list of rectangles waiting to be repainted and their common bounds in step. Add skips a
 * rectangle that one part already holds and drops parts the new one swallows. TakeWithin can
 * shrink the bounds, so it works them out again from the parts left. A claim empties the region
 * for one repaint and adds the bounds back unless Finished was called.
 */
#include "platform/controls/DirtyRegion.h"

#include <algorithm>

namespace platform::detail {

namespace {

bool Within(const TRect& inner, const TRect& outer) {
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

TRect Union(const TRect& a, const TRect& b) {
    TRect result;
    UnionRect(result, a, b);
    return result;
}

}  // namespace

bool TDirtyRegion::Covers(const TRect& r) const {
    return std::any_of(m_parts.begin(), m_parts.end(), [&r](const TRect& part) { return Within(r, part); });
}

void TDirtyRegion::Add(const TRect& r) {
    if (IsRectEmpty(r) || Covers(r)) return;
    std::erase_if(m_parts, [&r](const TRect& part) { return Within(part, r); });
    m_parts.push_back(r);
    m_bounds = Union(m_bounds, r);
    // The 17th part folds the list into one, after which anything inside the bounds counts as
    // covered.
    if (m_parts.size() > kMaxParts) m_parts.assign(1, m_bounds);
}

void TDirtyRegion::Clear() {
    m_parts.clear();
    m_bounds = TRect{};
}

TRect TDirtyRegion::TakeWithin(const TRect& r) {
    TRect taken;
    std::erase_if(m_parts, [&](const TRect& part) {
        if (!Within(part, r)) return false;
        taken = Union(taken, part);
        return true;
    });
    if (!IsRectEmpty(taken)) Recompute();
    return taken;
}

void TDirtyRegion::Recompute() {
    m_bounds = TRect{};
    for (const TRect& part : m_parts) m_bounds = Union(m_bounds, part);
}

// m_taken copies the bounds before Clear resets them.
TRepaintClaim::TRepaintClaim(TDirtyRegion& region) : m_region(region), m_taken(region.Bounds()) {
    m_region.Clear();
}

TRepaintClaim::~TRepaintClaim() {
    if (!m_finished) m_region.Add(m_taken);
}

}  // namespace platform::detail
