// TControl: geometry, parent, state and appearance properties.
#include <algorithm>

#include "platform/Controls.h"
#include "platform/ScopedRollback.h"
#include "platform/controls/FormsHook.h"

namespace platform {

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
    // Runs after a change to the control's own font. Unless ParentFontChanged is copying the
    // parent's font in, the change ends following the parent; children that still follow are then
    // updated in turn.
    m_font.OnChange = [this](TObject*) {
        if (!m_followingParentFont) m_parentFont = false;
        FontChanged();
        if (auto* self = dynamic_cast<TWinControl*>(this)) {
            // Copy the list: a handler run by a child's font change may
            // rearrange the children.
            std::vector<TControl*> children = self->m_controls;
            for (TControl* child : children) child->ParentFontChanged();
        }
    };
}

TControl::~TControl() {
    detail::ForgetControl(this);
    if (m_parent != nullptr) m_parent->RemoveControl(this);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    AWidth = std::max(0, AWidth);
    AHeight = std::max(0, AHeight);
    if (ALeft == m_left && ATop == m_top && AWidth == m_width && AHeight == m_height) return;
    const bool sizeChanged = AWidth != m_width || AHeight != m_height;
    // Marks the old area; the second call, after the fields are set, marks the new one. Moving a
    // control 20 wide from 10 to 50 needs both 10 to 30 and 50 to 70 redrawn.
    Invalidate();
    m_left = ALeft;
    m_top = ATop;
    m_width = AWidth;
    m_height = AHeight;
    Invalidate();
    if (sizeChanged) Resized();
}

void TControl::Resized() {
    if (OnResize) OnResize(this);
}

int TControl::ClientWidth() const {
    const TRect margins = NonClientMargins();
    return std::max(0, m_width - margins.Left - margins.Right);
}

int TControl::ClientHeight() const {
    const TRect margins = NonClientMargins();
    return std::max(0, m_height - margins.Top - margins.Bottom);
}

// The inverse of ClientWidth for values from 0 up: with a two-pixel border a client width of 100
// makes the control 104 wide.
void TControl::SetClientWidth(int Value) {
    const TRect margins = NonClientMargins();
    SetWidth(std::max(0, Value) + margins.Left + margins.Right);
}

void TControl::SetClientHeight(int Value) {
    const TRect margins = NonClientMargins();
    SetHeight(std::max(0, Value) + margins.Top + margins.Bottom);
}

TPoint TControl::ClientOrigin() const {
    // A control without a parent is its own top-level, so the sum also holds for a form.
    const TPoint screen = TopLevel()->SurfaceScreenOrigin();
    const TPoint inSurface = SurfaceClientOrigin();
    return Point(screen.X + inSurface.X, screen.Y + inSurface.Y);
}

TPoint TControl::ClientToScreen(const TPoint& p) const {
    const TPoint origin = ClientOrigin();
    return Point(p.X + origin.X, p.Y + origin.Y);
}

TPoint TControl::ScreenToClient(const TPoint& p) const {
    const TPoint origin = ClientOrigin();
    return Point(p.X - origin.X, p.Y - origin.Y);
}

void TControl::SetParent(TWinControl* AParent) {
    if (AParent == m_parent) return;
    if (AParent != nullptr) {
        // Starts at AParent itself, so it refuses both the control as its own parent and one of
        // its descendants. Throwing before RemoveControl leaves the control where it was.
        for (const TControl* c = AParent; c != nullptr; c = c->m_parent) {
            if (c == this) throw Exception("A control cannot be placed inside itself");
        }
    }
    if (m_parent != nullptr) m_parent->RemoveControl(this);
    if (AParent != nullptr) AParent->InsertControl(this);
}

void TControl::SetVisible(bool Value) {
    if (Value == m_visible) return;
    // A hidden child has no visible surface area, so Invalidate must run while m_visible is true:
    // before the change when hiding, after it when showing.
    if (!Value) Invalidate();
    m_visible = Value;
    if (Value) {
        Invalidate();
    } else {
        detail::ControlBecameUnavailable(this);
    }
}

void TControl::SetEnabled(bool Value) {
    if (Value == m_enabled) return;
    m_enabled = Value;
    if (!Value) detail::ControlBecameUnavailable(this);
    Invalidate();
}

// Checks the control and its ancestors; a hidden parent makes its visible children not showing.
bool TControl::Showing() const {
    for (const TControl* c = this; c != nullptr; c = c->m_parent) {
        if (!c->m_visible) return false;
    }
    return true;
}

void TControl::SetColor(TColor Value) {
    // Setting a colour ends following the parent, even when the value is the same.
    m_parentColor = false;
    if (Value == m_color) return;
    m_color = Value;
    ColorChanged();
    if (auto* self = dynamic_cast<TWinControl*>(this)) {
        std::vector<TControl*> children = self->m_controls;
        for (TControl* child : children) child->ParentColorChanged();
    }
}

// Turning the flag off keeps the present colour; turning it on takes the parent's at once.
void TControl::SetParentColor(bool Value) {
    if (Value == m_parentColor) return;
    m_parentColor = Value;
    if (Value) ParentColorChanged();
}

void TControl::ParentColorChanged() {
    if (!m_parentColor || m_parent == nullptr) return;
    SetColor(m_parent->m_color);
    // SetColor has cleared the flag, so it is put back here; otherwise the control would follow
    // just the first change of its parent's colour.
    m_parentColor = true;
}

void TControl::SetParentFont(bool Value) {
    if (Value == m_parentFont) return;
    m_parentFont = Value;
    if (Value) ParentFontChanged();
}

void TControl::ParentFontChanged() {
    if (!m_parentFont || m_parent == nullptr) return;
    // Following the parent's font while it is copied in, so that the copy
    // does not count as the user changing the font.
    TScopedRollback<bool> follow(m_followingParentFont, true);
    m_font.Assign(&m_parent->m_font);
}

void TControl::SetCaption(const std::string& Value) {
    if (Value == m_text) return;
    m_text = Value;
    TextChanged();
}

void TControl::SetCursor(TCursor Value) {
    if (Value == m_cursor) return;
    m_cursor = Value;
    detail::UpdateCursor();
}

}  // namespace platform

namespace platform {

// A source of another type, or null, goes to the base class.
void TSizeConstraints::Assign(TPersistent* Source) {
    if (auto* source = dynamic_cast<TSizeConstraints*>(Source)) {
        m_maxHeight = source->m_maxHeight;
        m_maxWidth = source->m_maxWidth;
        m_minHeight = source->m_minHeight;
        m_minWidth = source->m_minWidth;
        return;
    }
    TPersistent::Assign(Source);
}

}  // namespace platform
