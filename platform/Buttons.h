// Push buttons: TBitBtn, a raised 3D button with a centred caption.
#pragma once

#include <string>

#include "platform/Controls.h"

namespace platform {

// Looks pressed (sunken, caption shifted down and right) while the left button
// is held over it or Space is held while it has the focus. OnClick runs when
// the left button is released over it after a press on it, when Space is
// released after being pressed on it, or when Enter is pressed while it has
// the focus. A focused button shows a dotted focus rectangle inside its face.
class TBitBtn : public TCustomControl {
public:
    explicit TBitBtn(TComponent* AOwner);

    std::string ClassName() const override { return "TBitBtn"; }

    // Stored only: no modal dialogs exist on this platform.
    int ModalResult() const { return m_modalResult; }
    void SetModalResult(int Value) { m_modalResult = Value; }

    // True while the button is drawn pressed.
    bool Down() const;

    // Runs OnClick, as a click on the button does.
    void Click() override;
    void SetEnabled(bool Value) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseCaptureLost() override;
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void KeyUp(std::uint16_t& Key, TShiftState Shift) override;
    void DoExit() override;

private:
    enum class TPressState { Idle, MouseHeld, SpaceHeld };

    void SetPressState(TPressState state, bool pointerInside);

    TPressState m_pressState = TPressState::Idle;
    bool m_pointerInside = false;
    int m_modalResult = 0;
};

}  // namespace platform
