// Small controls the platform tests place on forms.
#pragma once

#include "platform/Controls.h"
#include "platform/Graphics.h"

namespace platform::testing {

// A custom control that paints itself in one colour, so tests can tell it
// apart on the screen, and counts its paints.
class TPanelControl : public TCustomControl {
public:
    explicit TPanelControl(TComponent* owner, TColor fill = clNavy) : TCustomControl(owner) { m_fill = fill; }
    TColor Fill() const { return m_fill; }
    void SetFill(TColor value) { m_fill = value; }
    int PaintCount() const { return m_paintCount; }
    int CreateWndCount() const { return m_createWndCount; }
    // Draws at once, as the grid control does from its setters.
    void PaintNow() { Paint(); }

    bool WantTabsAnswer = false;
    int CaptureLostCount = 0;

protected:
    void Paint() override {
        ++m_paintCount;
        Canvas()->Brush()->SetColor(m_fill);
        Canvas()->Brush()->SetStyle(bsSolid);
        Canvas()->FillRect(ClientRect());
    }
    void CreateWnd() override {
        ++m_createWndCount;
        TCustomControl::CreateWnd();
    }
    bool WantTabs() const override { return WantTabsAnswer; }
    void MouseCaptureLost() override { ++CaptureLostCount; }

private:
    TColor m_fill = clNavy;
    int m_paintCount = 0;
    int m_createWndCount = 0;
};

}  // namespace platform::testing
