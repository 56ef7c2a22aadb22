// A backend without a screen: windows live in memory, input is injected by
// the program at screen points or to the focused window, and every presented
// pixel can be read back. It knows nothing of controls and forms; the test
// driver (platform/HeadlessBackend.h) adds input and reading at controls.
//
// Windows are placed at their client bounds on an in-memory screen; the last
// one shown is on top. Injected mouse input goes to the window under the
// point, or, while a button is held, to the window that got the press; keys
// go to the window last shown or pressed.
//
// Injected events are stamped with the screen's clock, which moves only with
// AdvanceClock: two presses at the same spot form a double-click unless the
// clock is advanced past DoubleClickTime between them.
//
// By default each injected event is delivered at once. In queued mode events
// wait until the application pumps them (Application.Run, which returns when
// the queue is empty, or ProcessMessages), so a test can script a whole
// session before Run.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "platform/Backend.h"

namespace platform {

// Colour of the in-memory screen where no window is.
constexpr TColor HeadlessDesktopColor = clTeal;

enum class THeadlessDelivery { Immediate, Queued };

class THeadlessScreen : public TBackend {
public:
    THeadlessScreen();
    explicit THeadlessScreen(TSize screenSize);

    // --- TBackend ---
    std::string Name() const override { return "headless"; }
    TWindowId CreateWindow(const TWindowParams& params) override;
    void DestroyWindow(TWindowId window) override;
    void SetWindowTitle(TWindowId window, const std::string& title) override;
    void SetWindowBounds(TWindowId window, const TRect& clientBounds) override;
    void ShowWindow(TWindowId window, bool visible) override;
    TPoint ClientOrigin(TWindowId window) const override;
    void Present(TWindowId window, const TBitmap& buffer, const TRect& dirty) override;
    void SetCursor(TCursor cursor) override { m_cursor = cursor; }
    TSize ScreenSize() const override { return m_screenSize; }
    std::int64_t NowMs() const override { return m_clockMs; }
    bool PumpEvents(TPumpMode mode) override;
    // The clipboard lives in memory, for the program alone.
    std::string ClipboardText() override { return m_clipboard; }
    void SetClipboardText(const std::string& text) override { m_clipboard = text; }

    // --- Script ---
    THeadlessDelivery Delivery() const { return m_delivery; }
    void SetDelivery(THeadlessDelivery Value) { m_delivery = Value; }
    std::size_t PendingEvents() const { return m_queue.size(); }
    void AdvanceClock(int ms) { m_clockMs += ms; }

    // Mouse input at screen points. Shift carries modifier keys.
    void MouseDownAt(TPoint screen, TMouseButton button = mbLeft, TShiftState shift = {});
    void MouseUpAt(TPoint screen, TMouseButton button = mbLeft, TShiftState shift = {});
    void MoveToAt(TPoint screen, TShiftState shift = {});
    void WheelAt(TPoint screen, int delta, TShiftState shift = {});

    // Keyboard input to the focused window.
    void KeyDown(std::uint16_t key, TShiftState shift = {});
    void KeyUp(std::uint16_t key, TShiftState shift = {});
    void Char(char c);
    // KeyDown, the character the key types (if any), KeyUp.
    void PressKey(std::uint16_t key, TShiftState shift = {});
    // The user clicks the window's close box.
    void CloseRequest(TWindowId window);

    // --- Reading the screen as it is presented ---
    TCursor Cursor() const { return m_cursor; }
    // What the screen shows at a point: the topmost window there, else the
    // desktop; clNone off the screen.
    TColor PresentedScreenPixel(int x, int y) const;
    // A pixel of a window's client area as last presented; clNone for no window.
    TColor PresentedPixel(TWindowId window, int x, int y) const;
    bool WindowVisible(TWindowId window) const;
    std::string WindowTitle(TWindowId window) const;
    bool WindowSizeable(TWindowId window) const;
    int WindowCount() const { return static_cast<int>(m_windows.size()); }
    TPoint PointerPos() const { return m_pointer; }

private:
    struct TWindow {
        TWindowParams Params;
        bool Visible = false;
        std::uint64_t ZOrder = 0;
        TBitmap Image;
    };
    struct TPendingEvent {
        TInputEvent Event;
        // Mouse events find their window when delivered.
        bool IsMouse = false;
        TPoint Screen;
    };

    void Inject(TInputEvent event, bool isMouse, TPoint screen = {});
    void Deliver(TPendingEvent pending);
    TWindowId WindowAt(TPoint screen) const;
    TWindowId TopWindow() const;
    const TWindow* FindWindow(TWindowId window) const;

    TSize m_screenSize;
    std::int64_t m_clockMs = 0;
    TCursor m_cursor = crDefault;
    std::string m_clipboard;
    THeadlessDelivery m_delivery = THeadlessDelivery::Immediate;
    std::deque<TPendingEvent> m_queue;
    bool m_delivering = false;
    std::map<TWindowId, TWindow> m_windows;
    TWindowId m_nextWindow = 1;
    std::uint64_t m_nextZOrder = 0;
    TWindowId m_grabWindow = NoWindow;
    TWindowId m_focusWindow = NoWindow;
    TShiftState m_buttons;
    TPoint m_pointer;
};

}  // namespace platform
