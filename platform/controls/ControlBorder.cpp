// TWinControl: the border around the client area (the non-client area every
// window control may have; the grid adds its scroll bars inside it).
#include <vector>

#include "platform/Controls.h"

namespace platform {

namespace {

constexpr int kSunkenEdgeWidth = 2;
constexpr int kFlatFrameWidth = 1;

// Top and left side of a one-pixel ring in one colour, bottom and right in
// another; the bottom-left and top-right corner pixels belong to the second.
void DrawRing(TCanvas* canvas, const TRect& r, TColor topLeft, TColor bottomRight) {
    if (IsRectEmpty(r)) return;
    canvas->Brush()->SetColor(topLeft);
    canvas->FillRect(Rect(r.Left, r.Top, r.Right - 1, r.Top + 1));
    canvas->FillRect(Rect(r.Left, r.Top, r.Left + 1, r.Bottom - 1));
    canvas->Brush()->SetColor(bottomRight);
    canvas->FillRect(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom));
    canvas->FillRect(Rect(r.Right - 1, r.Top, r.Right, r.Bottom));
}

}  // namespace

void TWinControl::SetCtl3D(bool Value) {
    m_parentCtl3D = false;
    if (Value == m_ctl3D) return;
    m_ctl3D = Value;
    if (m_controlBorder != bsNone) NonClientChanged();
    std::vector<TControl*> children = m_controls;
    for (TControl* child : children)
        if (auto* window = dynamic_cast<TWinControl*>(child)) window->ParentCtl3DChanged();
}

void TWinControl::SetParentCtl3D(bool Value) {
    if (Value == m_parentCtl3D) return;
    m_parentCtl3D = Value;
    if (Value) ParentCtl3DChanged();
}

void TWinControl::ParentCtl3DChanged() {
    if (!m_parentCtl3D || Parent() == nullptr) return;
    SetCtl3D(Parent()->Ctl3D());
    m_parentCtl3D = true;
}

void TWinControl::SetControlBorder(TBorderStyle Value) {
    // Only the two styles a control's border can have; the form styles stay
    // with the form.
    if (Value != bsNone && Value != bsSingle) return;
    if (Value == m_controlBorder) return;
    m_controlBorder = Value;
    NonClientChanged();
}

int TWinControl::BorderWidth() const {
    if (m_controlBorder == bsNone) return 0;
    return m_ctl3D ? kSunkenEdgeWidth : kFlatFrameWidth;
}

TRect TWinControl::NonClientMargins() const {
    const int border = BorderWidth();
    return TRect{border, border, border, border};
}

void TWinControl::PaintNonClient(TCanvas* canvas) {
    if (m_controlBorder == bsNone) return;
    canvas->Brush()->SetStyle(bsSolid);
    const TRect outer = Rect(0, 0, Width(), Height());
    if (!m_ctl3D) {
        canvas->Brush()->SetColor(clBlack);
        canvas->FrameRect(outer);
        return;
    }
    // The classic sunken edge: the outer ring shadow over highlight, the
    // inner one dark shadow over light.
    DrawRing(canvas, outer, clBtnShadow, clBtnHighlight);
    DrawRing(canvas, Rect(1, 1, Width() - 1, Height() - 1), cl3DDkShadow, cl3DLight);
}

}  // namespace platform
