// TControl: surfaces, canvases, invalidation and the painting of a control
// tree into its top-level's surface.
#include <algorithm>
#include <cstring>

#include "platform/Controls.h"
#include "platform/controls/ControlPaint.h"

namespace platform {

namespace {

TRect Intersection(const TRect& a, const TRect& b) {
    TRect result;
    if (!IntersectRect(result, a, b)) return TRect{};
    return result;
}

TRect Union(const TRect& a, const TRect& b) {
    TRect result;
    UnionRect(result, a, b);
    return result;
}

// Restores a control's paint clip when painting ends, also by an exception.
class TPaintClipScope {
public:
    TPaintClipScope(const TRect*& slot, bool& canvasValid, const TRect* clip)
        : m_slot(slot), m_canvasValid(canvasValid) {
        m_slot = clip;
        m_canvasValid = false;
    }
    ~TPaintClipScope() {
        m_slot = nullptr;
        m_canvasValid = false;
    }
    TPaintClipScope(const TPaintClipScope&) = delete;
    TPaintClipScope& operator=(const TPaintClipScope&) = delete;

private:
    const TRect*& m_slot;
    bool& m_canvasValid;
};

std::uint64_t g_canvasGeneration = 1;
// Nesting depth of repaints (FlushPaint) in progress.
int g_repaintDepth = 0;

class TRepaintScope {
public:
    TRepaintScope() { ++g_repaintDepth; }
    ~TRepaintScope() { --g_repaintDepth; }
    TRepaintScope(const TRepaintScope&) = delete;
    TRepaintScope& operator=(const TRepaintScope&) = delete;
};

}  // namespace

namespace detail {

void ReleaseCanvases() {
    ++g_canvasGeneration;
}

std::uint64_t CanvasGeneration() {
    return g_canvasGeneration;
}

}  // namespace detail

TControl* TControl::TopLevel() {
    TControl* c = this;
    while (c->m_parent != nullptr) c = c->m_parent;
    return c;
}

const TControl* TControl::TopLevel() const {
    const TControl* c = this;
    while (c->m_parent != nullptr) c = c->m_parent;
    return c;
}

TRect TControl::SurfaceBounds() const {
    if (m_parent == nullptr) return Rect(0, 0, m_width, m_height);
    const TPoint origin = m_parent->SurfaceClientOrigin();
    return Bounds(origin.X + m_left, origin.Y + m_top, m_width, m_height);
}

TPoint TControl::SurfaceClientOrigin() const {
    const TRect bounds = SurfaceBounds();
    const TRect margins = NonClientMargins();
    return Point(bounds.Left + margins.Left, bounds.Top + margins.Top);
}

TRect TControl::ClipByAncestors(TRect r) const {
    for (const TWinControl* p = m_parent; p != nullptr; p = p->m_parent) {
        // The top-level's own visibility does not matter: a hidden form
        // still paints into its surface, ready for when it is shown.
        if (p->m_parent != nullptr && !p->m_visible) return TRect{};
        const TPoint origin = p->SurfaceClientOrigin();
        r = Intersection(r, Bounds(origin.X, origin.Y, p->ClientWidth(), p->ClientHeight()));
        if (IsRectEmpty(r)) return TRect{};
    }
    return r;
}

TRect TControl::VisibleSurfaceBounds() const {
    if (m_parent != nullptr && !m_visible) return TRect{};
    return ClipByAncestors(SurfaceBounds());
}

TRect TControl::VisibleSurfaceClientRect() const {
    if (m_parent != nullptr && !m_visible) return TRect{};
    const TPoint origin = SurfaceClientOrigin();
    return ClipByAncestors(Bounds(origin.X, origin.Y, ClientWidth(), ClientHeight()));
}

TBitmap* TControl::Surface() {
    TControl* top = TopLevel();
    if (!top->m_surface) top->m_surface = std::make_unique<TBitmap>();
    TBitmap& surface = *top->m_surface;
    if (surface.Width() != top->m_width || surface.Height() != top->m_height) {
        surface.SetSize(top->m_width, top->m_height);
        top->m_dirty.Clear();
        top->m_dirty.Add(surface.BoundsRect());
    }
    return &surface;
}

TCanvas* TControl::ControlCanvas() {
    if (!m_canvas) {
        m_canvas = std::make_unique<TCanvas>();
        m_canvas->Font()->Assign(&m_font);
        m_canvas->OnDrawn = [this](const TRect& surfaceRect) { CanvasDrawn(surfaceRect); };
    }
    TBitmap* surface = Surface();
    const TPoint origin = SurfaceClientOrigin();
    TRect clip = VisibleSurfaceClientRect();
    if (m_paintClip != nullptr) clip = Intersection(clip, *m_paintClip);
    if (!m_canvasValid || m_canvasGeneration != g_canvasGeneration || surface != m_canvasSurface ||
        origin != m_canvasOrigin || clip != m_canvasClip) {
        if (m_canvas->Target() != surface) m_canvas->SetTarget(surface);
        m_canvas->SetOrigin(origin);
        m_canvas->SetDeviceClipRect(clip);
        m_canvasSurface = surface;
        m_canvasOrigin = origin;
        m_canvasClip = clip;
        m_canvasGeneration = g_canvasGeneration;
        m_canvasValid = true;
    }
    return m_canvas.get();
}

void TControl::InvalidateSurfaceRect(const TRect& surfaceRect) {
    if (IsRectEmpty(surfaceRect)) return;
    TopLevel()->m_dirty.Add(surfaceRect);
}

void TControl::MarkDrawn(const TRect& surfaceRect) {
    if (IsRectEmpty(surfaceRect)) return;
    TControl* top = TopLevel();
    top->m_drawnRect = Union(top->m_drawnRect, surfaceRect);
}

// What a repaint draws is presented when the repaint ends; drawing at any
// other time (a setter that paints the control itself) is shown at once.
void TControl::CanvasDrawn(const TRect& surfaceRect) {
    if (g_repaintDepth > 0) {
        MarkDrawn(surfaceRect);
        return;
    }
    TopLevel()->PresentSurface(surfaceRect);
}

void TControl::DirectPaintDone() {
    // Inside a repaint the platform is drawing the control already.
    if (m_paintClip != nullptr || g_repaintDepth > 0) return;
    // A control drawn over by another has painted over it; the repaint that
    // is waiting puts the other one back on top.
    if (OverlappedFromAbove()) return;
    TBitmap* surface = Surface();
    const TRect done = TopLevel()->m_dirty.TakeWithin(VisibleSurfaceBounds());
    if (IsRectEmpty(done) || NonClientMargins() == TRect{}) return;
    TCanvas frame(surface);
    const TRect own = SurfaceBounds();
    frame.SetOrigin(Point(own.Left, own.Top));
    frame.SetDeviceClipRect(done);
    PaintNonClient(&frame);
    CanvasDrawn(done);
}

// Whether a visible control painted after this one (a later sibling of the
// same kind, any window sibling over a graphic control, at any level up to
// the top) covers part of it.
bool TControl::OverlappedFromAbove() const {
    const bool isWindow = dynamic_cast<const TWinControl*>(this) != nullptr;
    const TRect bounds = SurfaceBounds();
    const TControl* level = this;
    for (const TWinControl* parent = m_parent; parent != nullptr; level = parent, parent = parent->m_parent) {
        const bool levelIsWindow = level == this ? isWindow : true;
        bool after = false;
        for (const TControl* sibling : parent->m_controls) {
            if (sibling == level) {
                after = true;
                continue;
            }
            const bool siblingIsWindow = dynamic_cast<const TWinControl*>(sibling) != nullptr;
            const bool above = siblingIsWindow != levelIsWindow ? siblingIsWindow : after;
            if (!above || !sibling->m_visible) continue;
            if (!IsRectEmpty(Intersection(sibling->SurfaceBounds(), bounds))) return true;
        }
    }
    return false;
}

void TControl::Invalidate() {
    // What the control can show lies within its own bounds: when all of them
    // wait for a repaint already, adding what shows would change nothing, and
    // the walk up the ancestors that finds it is left out. A batch of changes
    // that each ask for a repaint mostly ends here.
    const TRect own = SurfaceBounds();
    if (!IsRectEmpty(own) && TopLevel()->m_dirty.Covers(own)) return;
    InvalidateSurfaceRect(VisibleSurfaceBounds());
}

void TControl::Update() {
    TopLevel()->FlushPaint();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

void TControl::FlushPaint() {
    if (m_parent != nullptr) {
        TopLevel()->FlushPaint();
        return;
    }
    Surface();
    if (!m_dirty.Empty()) {
        detail::TRepaintClaim claim(m_dirty);
        TRepaintScope repainting;
        PaintTree(claim.Taken());
        claim.Finished();
        m_drawnRect = Union(m_drawnRect, claim.Taken());
    }
    if (!IsRectEmpty(m_drawnRect)) {
        const TRect drawn = m_drawnRect;
        m_drawnRect = TRect{};
        PresentSurface(drawn);
    }
}

void TControl::PaintTree(const TRect& surfaceClip) {
    const TRect bounds = Intersection(VisibleSurfaceBounds(), surfaceClip);
    if (IsRectEmpty(bounds)) return;
    TBitmap* surface = Surface();
    auto* self = dynamic_cast<TWinControl*>(this);
    const TRect clientClip = Intersection(VisibleSurfaceClientRect(), bounds);

    if (self != nullptr) {
        if (NonClientMargins() != TRect{}) {
            TCanvas frame(surface);
            const TRect own = SurfaceBounds();
            frame.SetOrigin(Point(own.Left, own.Top));
            frame.SetDeviceClipRect(bounds);
            PaintNonClient(&frame);
        }
        if (IsRectEmpty(clientClip)) return;
        TCanvas background(surface);
        background.SetOrigin(SurfaceClientOrigin());
        background.SetDeviceClipRect(clientClip);
        self->EraseBackground(&background);
    }
    if (IsRectEmpty(clientClip)) return;

    {
        TPaintClipScope scope(m_paintClip, m_canvasValid, &clientClip);
        TCanvas* canvas = ControlCanvas();
        canvas->Font()->Assign(&m_font);
        canvas->Brush()->SetColor(m_color);
        canvas->Brush()->SetStyle(bsSolid);
        Paint();
    }

    if (self == nullptr) return;
    // Window children cover graphic ones, as child windows cover whatever
    // their parent draws; within each kind later children cover earlier ones.
    const std::vector<TControl*> children = self->m_controls;
    for (int pass = 0; pass < 2; ++pass) {
        for (TControl* child : children) {
            const bool isWindow = dynamic_cast<TWinControl*>(child) != nullptr;
            if (isWindow != (pass == 1) || !child->m_visible) continue;
            child->PaintTree(clientClip);
        }
    }
}

void TControl::CopyToBitmap(TBitmap& dest) {
    FlushPaint();
    TBitmap* surface = Surface();
    const TRect bounds = SurfaceBounds();
    dest.SetSize(m_width, m_height);
    const TRect source = Intersection(bounds, surface->BoundsRect());
    for (int y = source.Top; y < source.Bottom; ++y) {
        const TPixel* from = surface->ScanLine(y) + source.Left;
        TPixel* to = dest.ScanLine(y - bounds.Top) + (source.Left - bounds.Left);
        std::memcpy(to, from, sizeof(TPixel) * static_cast<std::size_t>(source.Width()));
    }
}

void TControl::SaveToPNG(const std::string& path) {
    TBitmap image;
    CopyToBitmap(image);
    image.SaveToPNG(path);
}

void TWinControl::EraseBackground(TCanvas* canvas) {
    canvas->Brush()->SetColor(Color());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(ClientRect());
}

}  // namespace platform
