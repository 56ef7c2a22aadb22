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

void TWinControl::SetCtl3D(bool value) {
    m_parentCtl3D = false;
    if (value == m_ctl3D) return;
    m_ctl3D = value;
    if (m_controlBorder != bsNone) NonClientChanged();
    std::vector<TControl*> children = m_controls;
    for (TControl* child : children)
        if (auto* window = dynamic_cast<TWinControl*>(child)) window->ParentCtl3DChanged();
}

void TWinControl::SetParentCtl3D(bool value) {
    if (value == m_parentCtl3D) return;
    m_parentCtl3D = value;
    if (value) ParentCtl3DChanged();
}

void TWinControl::ParentCtl3DChanged() {
    if (!m_parentCtl3D || Parent() == nullptr) return;
    SetCtl3D(Parent()->Ctl3D());
    m_parentCtl3D = true;
}

void TWinControl::SetControlBorder(TBorderStyle value) {
    // Only the two styles a control's border can have; the form styles stay
    // with the form.
    if (value != bsNone && value != bsSingle) return;
    if (value == m_controlBorder) return;
    m_controlBorder = value;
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
