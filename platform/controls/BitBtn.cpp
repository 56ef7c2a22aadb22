// TBitBtn: the press state machine and the raised / sunken drawing.
#include "platform/Buttons.h"

namespace platform {

namespace {

constexpr int DefaultButtonWidth = 75;
constexpr int DefaultButtonHeight = 25;
// Distance of the dotted focus rectangle from the button's edge.
constexpr int FocusRectInset = 4;

// One-pixel bevel: the top and left edges in one colour, the bottom and
// right edges (both outer corners included) in the other.
void DrawBevel(TCanvas* canvas, const TRect& r, TColor topLeft, TColor bottomRight) {
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetColor(topLeft);
    canvas->MoveTo(r.Left, r.Bottom - 1);
    canvas->LineTo(r.Left, r.Top);
    canvas->LineTo(r.Right, r.Top);
    canvas->Pen()->SetColor(bottomRight);
    canvas->MoveTo(r.Left, r.Bottom - 1);
    canvas->LineTo(r.Right - 1, r.Bottom - 1);
    canvas->LineTo(r.Right - 1, r.Top - 1);
}

void Frame(TCanvas* canvas, const TRect& r, TColor color) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(color);
    canvas->FrameRect(r);
}

}  // namespace

TBitBtn::TBitBtn(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, DefaultButtonWidth, DefaultButtonHeight);
    // SetColor further down also ends following the parent's colour, so the button keeps clBtnFace
    // when its parent is recoloured.
    SetTabStop(true);
    SetColor(clBtnFace);
    // The button decides about clicks itself (mouse, Space and Enter), so the
    // platform's generic click detection is off.
    SetControlStyle(TControlStyle{csCaptureMouse, csDoubleClicks});
}

// Space holds the button down wherever the pointer is; a mouse press does so just while the
// pointer is inside. A press dragged off the button therefore looks raised but is still MouseHeld.
bool TBitBtn::Down() const {
    return m_pressState == TPressState::SpaceHeld ||
           (m_pressState == TPressState::MouseHeld && m_pointerInside);
}

void TBitBtn::Click() {
    TCustomControl::Click();
}

// Sets the state and the pointer flag together and asks for a repaint when the look changes:
// MouseHeld going from inside to outside repaints, a move within the button does not.
void TBitBtn::SetPressState(TPressState state, bool pointerInside) {
    const bool wasDown = Down();
    m_pressState = state;
    m_pointerInside = pointerInside;
    if (Down() != wasDown) Invalidate();
}

void TBitBtn::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        SetFocus();
        // Replaces a SpaceHeld press as well; the later release of Space then finds another state
        // and raises no click.
        SetPressState(TPressState::MouseHeld, PtInRect(ClientRect(), Point(X, Y)));
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TBitBtn::MouseMove(TShiftState Shift, int X, int Y) {
    if (m_pressState == TPressState::MouseHeld) {
        SetPressState(TPressState::MouseHeld, PtInRect(ClientRect(), Point(X, Y)));
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TBitBtn::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Decided before the state is reset, since the test needs MouseHeld. The reset in turn comes
    // before Click, so that an OnClick handler finds the button up.
    const bool clicked = Button == mbLeft && m_pressState == TPressState::MouseHeld &&
                         PtInRect(ClientRect(), Point(X, Y));
    if (Button == mbLeft && m_pressState == TPressState::MouseHeld) {
        SetPressState(TPressState::Idle, false);
    }
    if (clicked) Click();
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TBitBtn::MouseCaptureLost() {
    if (m_pressState == TPressState::MouseHeld) SetPressState(TPressState::Idle, false);
}

void TBitBtn::KeyDown(std::uint16_t& Key, TShiftState Shift) {
    // The base runs first and gets Key by reference, so the tests below see whatever it leaves
    // there. Repeated Space presses while the key is held find SpaceHeld and change nothing; Enter
    // clicks on the press itself.
    TCustomControl::KeyDown(Key, Shift);
    if (Key == VK_SPACE && m_pressState == TPressState::Idle) {
        SetPressState(TPressState::SpaceHeld, true);
    } else if (Key == VK_RETURN) {
        Click();
    }
}

void TBitBtn::KeyUp(std::uint16_t& Key, TShiftState Shift) {
    TCustomControl::KeyUp(Key, Shift);
    if (Key == VK_SPACE && m_pressState == TPressState::SpaceHeld) {
        SetPressState(TPressState::Idle, false);
        Click();
    }
}

void TBitBtn::DoExit() {
    // Drops a press by mouse or Space, so the release that follows raises no click.
    SetPressState(TPressState::Idle, false);
    TCustomControl::DoExit();
}

void TBitBtn::SetEnabled(bool Value) {
    if (!Value) SetPressState(TPressState::Idle, false);
    TCustomControl::SetEnabled(Value);
}

void TBitBtn::Paint() {
    TCanvas* canvas = Canvas();
    // face shrinks by one pixel a side for the focus frame, then by one for the sunken frame or
    // two for the raised bevels. A 75 by 25 client area without focus leaves 71 by 21 to fill when
    // raised and 73 by 23 when down.
    TRect face = ClientRect();
    const bool down = Down();
    const bool focused = Focused();
    if (focused) {
        Frame(canvas, face, clWindowFrame);
        InflateRect(face, -1, -1);
    }
    if (down) {
        Frame(canvas, face, clBtnShadow);
        InflateRect(face, -1, -1);
    } else {
        DrawBevel(canvas, face, clBtnHighlight, cl3DDkShadow);
        InflateRect(face, -1, -1);
        DrawBevel(canvas, face, cl3DLight, clBtnShadow);
        InflateRect(face, -1, -1);
    }
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(face);

    // The caption sinks with the face by one pixel while the button is down.
    const int shift = down ? 1 : 0;
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->SetColor(Enabled() ? Font().Color() : clGrayText);
    const TSize extent = canvas->TextExtent(Caption());
    // Centred in the client area rather than in face, so the focus frame does not move the text: a
    // caption of 31 by 13 in 75 by 25 goes to 22, 6, and to 23, 7 when down.
    canvas->TextOut((ClientWidth() - extent.cx) / 2 + shift,
                    (ClientHeight() - extent.cy) / 2 + shift, Caption());

    if (focused) {
        TRect focus = ClientRect();
        InflateRect(focus, -FocusRectInset, -FocusRectInset);
        canvas->DrawFocusRect(focus);
    }
}

}  // namespace platform
