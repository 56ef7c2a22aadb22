// Shared by the control and form tests: a fixture that gives every test a
// fresh headless screen, the fixed test font and no forms, and a spy that
// records the events controls raise.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Buttons.h"
#include "platform/Controls.h"
#include "platform/FontEngine.h"
#include "platform/Forms.h"
#include "platform/HeadlessBackend.h"
#include "platform/StdCtrls.h"

namespace platform::testing {

// Every glyph of the test font is a CharWidth x LineHeight box.
constexpr int CharWidth = 6;
constexpr int LineHeight = 10;

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A visible form owned by the application, its client area at (left, top).
    TForm* ShowForm(int left = 100, int top = 80, int width = 300, int height = 200);
    // A form owned by the application and not shown yet.
    TForm* NewForm(int left = 100, int top = 80, int width = 300, int height = 200);
};

// A custom control that paints itself in one colour, so tests can tell it
// apart on the screen, and counts its paints.
class TPanelControl : public TCustomControl {
public:
    explicit TPanelControl(TComponent* owner, TColor fill = clNavy) : TCustomControl(owner) {
        m_fill = fill;
    }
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

// Records, as short text lines, every event it is attached to.
class EventSpy {
public:
    void Attach(TControl& control, const std::string& name);
    void AttachKeys(TWinControl& control, const std::string& name);

    const std::vector<std::string>& Log() const { return m_log; }
    // Number of lines that start with the prefix.
    int Count(const std::string& prefix) const;
    void Clear() { m_log.clear(); }
    void Add(const std::string& line) { m_log.push_back(line); }

private:
    std::vector<std::string> m_log;
};

std::string ShiftText(TShiftState shift);
std::string ButtonText(TMouseButton button);

}  // namespace platform::testing
