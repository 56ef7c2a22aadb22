// The in-memory backend used by tests and by programs run without a screen.
#include "platform/HeadlessScreen.h"

#include <cstring>

#include "platform/ScopedRollback.h"

namespace platform {

namespace {

constexpr TSize DefaultHeadlessScreen{1280, 1024};

// An event of the given kind with the modifier keys of a shift state: held
// buttons are left out, since the router adds those itself.
TInputEvent InputEvent(TInputKind kind, TShiftState shift) {
    TInputEvent event;
    event.Kind = kind;
    event.Shift = ModifierKeys(shift);
    return event;
}

// The character a key types on a plain keyboard layout, or 0.
char CharOfKey(std::uint16_t key, TShiftState shift) {
    if (shift.Contains(ssCtrl) || shift.Contains(ssAlt)) return 0;
    switch (key) {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_SPACE:
        // These key codes equal the characters they type: VK_RETURN and carriage return are both
        // 13.
        return static_cast<char>(key);
    default:
        break;
    }
    // Shift is ignored for digits, so Shift+1 still types '1'; only letters change with it. For
    // VK_A the sum below is 65 - 65 + 97, which is 'a'.
    if (key >= VK_0 && key <= VK_9) return static_cast<char>(key);
    if (key >= VK_A && key <= VK_Z) {
        return static_cast<char>(shift.Contains(ssShift) ? key : key - 'A' + 'a');
    }
    return 0;
}

}  // namespace

THeadlessScreen::THeadlessScreen() : THeadlessScreen(DefaultHeadlessScreen) {}

THeadlessScreen::THeadlessScreen(TSize screenSize) : m_screenSize(screenSize) {}

TWindowId THeadlessScreen::CreateWindow(const TWindowParams& params) {
    // Ids only count up, so the id of a destroyed window is not handed to a later one.
    const TWindowId id = m_nextWindow++;
    TWindow& window = m_windows[id];
    window.Params = params;
    window.Image.SetSize(params.ClientBounds.Width(), params.ClientBounds.Height());
    return id;
}

void THeadlessScreen::DestroyWindow(TWindowId window) {
    m_windows.erase(window);
    // A grab or focus left on the erased id would send later input to a window that is gone. With
    // the focus cleared, keys fall back to the top visible window on delivery.
    if (m_grabWindow == window) m_grabWindow = NoWindow;
    if (m_focusWindow == window) m_focusWindow = NoWindow;
}

void THeadlessScreen::SetWindowTitle(TWindowId window, const std::string& title) {
    auto it = m_windows.find(window);
    if (it != m_windows.end()) it->second.Params.Title = title;
}

void THeadlessScreen::SetWindowBounds(TWindowId window, const TRect& clientBounds) {
    auto it = m_windows.find(window);
    if (it == m_windows.end()) return;
    TWindow& w = it->second;
    // Only a change of size resets the image; a plain move keeps the pixels already presented.
    if (clientBounds.Width() != w.Params.ClientBounds.Width() ||
        clientBounds.Height() != w.Params.ClientBounds.Height()) {
        w.Image.SetSize(clientBounds.Width(), clientBounds.Height());
    }
    w.Params.ClientBounds = clientBounds;
}

void THeadlessScreen::ShowWindow(TWindowId window, bool visible) {
    auto it = m_windows.find(window);
    if (it == m_windows.end()) return;
    it->second.Visible = visible;
    if (visible) {
        // Showing also raises and focuses the window, even one that was visible already.
        it->second.ZOrder = ++m_nextZOrder;
        m_focusWindow = window;
    } else if (m_focusWindow == window) {
        // Visible was cleared above, so TopWindow cannot pick the window being hidden. The result
        // is NoWindow when no other window is visible.
        m_focusWindow = TopWindow();
    }
}

TPoint THeadlessScreen::ClientOrigin(TWindowId window) const {
    auto it = m_windows.find(window);
    if (it == m_windows.end()) return TPoint{};
    return Point(it->second.Params.ClientBounds.Left, it->second.Params.ClientBounds.Top);
}

void THeadlessScreen::Present(TWindowId window, const TBitmap& buffer, const TRect& dirty) {
    auto it = m_windows.find(window);
    if (it == m_windows.end()) return;
    TBitmap& image = it->second.Image;
    TRect area;
    // The area is cut to both bitmaps because the row copy below checks nothing. With a dirty
    // width of 200, a buffer of 150 and an image of 100, each row copies 100 pixels. Both sides
    // use the same coordinates.
    if (!IntersectRect(area, dirty, buffer.BoundsRect())) return;
    if (!IntersectRect(area, area, image.BoundsRect())) return;
    for (int y = area.Top; y < area.Bottom; ++y) {
        std::memcpy(image.ScanLine(y) + area.Left, buffer.ScanLine(y) + area.Left,
                    sizeof(TPixel) * static_cast<std::size_t>(area.Width()));
    }
}

bool THeadlessScreen::PumpEvents(TPumpMode) {
    // Nothing arrives from outside: an empty queue means nothing ever will.
    if (m_queue.empty()) return false;
    // The event is copied and removed before delivery, since its handler may inject more events
    // into the same queue.
    TPendingEvent next = m_queue.front();
    m_queue.pop_front();
    Deliver(next);
    return true;
}

void THeadlessScreen::Inject(TInputEvent event, bool isMouse, TPoint screen) {
    // The time is that of the injection, not of a later delivery through PumpEvents.
    event.TimeMs = m_clockMs;
    m_queue.push_back(TPendingEvent{event, isMouse, screen});
    // An event injected by a handler is only queued here. The outer loop below delivers it after
    // the current one, which keeps events in order and stops deliveries from nesting. The inner
    // call thus returns before its event has been handled.
    if (m_delivery != THeadlessDelivery::Immediate || m_delivering) return;
    TScopedRollback<bool> delivering(m_delivering, true);
    while (!m_queue.empty()) {
        TPendingEvent next = m_queue.front();
        m_queue.pop_front();
        Deliver(next);
    }
}

void THeadlessScreen::Deliver(TPendingEvent pending) {
    TInputEvent& event = pending.Event;
    if (pending.IsMouse) {
        // The pointer position is updated even when no window lies there and the event goes no
        // further.
        m_pointer = pending.Screen;
        const bool press = event.Kind == TInputKind::MouseDown;
        const bool release = event.Kind == TInputKind::MouseUp;
        // The target is chosen before the grab changes, so the release that ends a grab still
        // reaches the grabbing window, wherever the pointer is.
        TWindowId window = m_grabWindow != NoWindow ? m_grabWindow : WindowAt(pending.Screen);
        if (press) {
            // The window system grabs the pointer for the window that got
            // the first press until every button is up again.
            if (m_buttons.Empty()) m_grabWindow = window;
            m_buttons.Include(detail::ButtonFlag(event.Button));
            // A press moves the focus but not the stacking order; only ShowWindow raises a window.
            if (window != NoWindow) m_focusWindow = window;
        }
        if (release) {
            m_buttons.Exclude(detail::ButtonFlag(event.Button));
            if (m_buttons.Empty()) m_grabWindow = NoWindow;
        }
        if (window == NoWindow) return;
        const TPoint origin = ClientOrigin(window);
        event.Window = window;
        // For a window at (100, 50), screen point (130, 90) becomes (30, 40). During a grab the
        // result may be negative or past the window's size.
        event.X = pending.Screen.X - origin.X;
        event.Y = pending.Screen.Y - origin.Y;
    } else if (event.Kind != TInputKind::CloseRequest) {
        // Keys and characters find their window at delivery, not at injection, so they follow
        // focus changes made by earlier events. A close request keeps the window it was given.
        event.Window = m_focusWindow != NoWindow ? m_focusWindow : TopWindow();
        if (event.Window == NoWindow) return;
    }
    DeliverInput(event);
}

TWindowId THeadlessScreen::WindowAt(TPoint screen) const {
    TWindowId best = NoWindow;
    std::uint64_t bestZ = 0;
    for (const auto& [id, window] : m_windows) {
        if (!window.Visible || !PtInRect(window.Params.ClientBounds, screen)) continue;
        // ShowWindow gives each shown window a higher ZOrder than the last, so the greatest value
        // marks the one on top.
        if (best == NoWindow || window.ZOrder > bestZ) {
            best = id;
            bestZ = window.ZOrder;
        }
    }
    return best;
}

TWindowId THeadlessScreen::TopWindow() const {
    TWindowId best = NoWindow;
    std::uint64_t bestZ = 0;
    for (const auto& [id, window] : m_windows) {
        if (window.Visible && (best == NoWindow || window.ZOrder > bestZ)) {
            best = id;
            bestZ = window.ZOrder;
        }
    }
    return best;
}

void THeadlessScreen::MouseDownAt(TPoint screen, TMouseButton button, TShiftState shift) {
    // Mouse events carry no window yet; Deliver fills in the window and its client coordinates
    // from the screen point.
    TInputEvent event = InputEvent(TInputKind::MouseDown, shift);
    event.Button = button;
    Inject(event, true, screen);
}

void THeadlessScreen::MouseUpAt(TPoint screen, TMouseButton button, TShiftState shift) {
    TInputEvent event = InputEvent(TInputKind::MouseUp, shift);
    event.Button = button;
    Inject(event, true, screen);
}

void THeadlessScreen::MoveToAt(TPoint screen, TShiftState shift) {
    Inject(InputEvent(TInputKind::MouseMove, shift), true, screen);
}

void THeadlessScreen::WheelAt(TPoint screen, int delta, TShiftState shift) {
    TInputEvent event = InputEvent(TInputKind::Wheel, shift);
    event.WheelDelta = delta;
    Inject(event, true, screen);
}

void THeadlessScreen::KeyDown(std::uint16_t key, TShiftState shift) {
    TInputEvent event = InputEvent(TInputKind::KeyDown, shift);
    event.Key = key;
    Inject(event, false);
}

void THeadlessScreen::KeyUp(std::uint16_t key, TShiftState shift) {
    TInputEvent event = InputEvent(TInputKind::KeyUp, shift);
    event.Key = key;
    Inject(event, false);
}

void THeadlessScreen::Char(char c) {
    TInputEvent event;
    event.Kind = TInputKind::Char;
    event.Char = c;
    Inject(event, false);
}

void THeadlessScreen::PressKey(std::uint16_t key, TShiftState shift) {
    KeyDown(key, shift);
    // The character goes between press and release: Shift+A gives down, 'A', up, while a key
    // without a character gives only down and up. Under immediate delivery the press is handled
    // first, so if it moves the focus, the character goes to the newly focused window.
    if (const char c = CharOfKey(key, shift); c != 0) Char(c);
    KeyUp(key, shift);
}

void THeadlessScreen::CloseRequest(TWindowId window) {
    TInputEvent event;
    event.Kind = TInputKind::CloseRequest;
    // Naming the window lets the request reach one that is neither focused nor visible.
    event.Window = window;
    Inject(event, false);
}

TColor THeadlessScreen::PresentedScreenPixel(int x, int y) const {
    const TWindowId id = WindowAt(Point(x, y));
    // Windows are tried before the screen limits, so a window part beyond the screen edge still
    // yields its pixels. Without a window, a point on the screen gives the desktop colour and one
    // outside gives clNone.
    if (id == NoWindow) {
        if (!PtInRect(Rect(0, 0, m_screenSize.cx, m_screenSize.cy), Point(x, y))) return clNone;
        return ColorToRGB(HeadlessDesktopColor);
    }
    const TWindow& window = m_windows.at(id);
    return window.Image.Pixel(x - window.Params.ClientBounds.Left,
                              y - window.Params.ClientBounds.Top);
}

TColor THeadlessScreen::PresentedPixel(TWindowId window, int x, int y) const {
    const TWindow* found = FindWindow(window);
    if (found == nullptr) return clNone;
    return found->Image.Pixel(x, y);
}

const THeadlessScreen::TWindow* THeadlessScreen::FindWindow(TWindowId window) const {
    auto it = m_windows.find(window);
    // The pointer leads into m_windows, so it must not be kept past DestroyWindow for that id.
    return it == m_windows.end() ? nullptr : &it->second;
}

bool THeadlessScreen::WindowVisible(TWindowId window) const {
    const TWindow* found = FindWindow(window);
    return found != nullptr && found->Visible;
}

std::string THeadlessScreen::WindowTitle(TWindowId window) const {
    const TWindow* found = FindWindow(window);
    // An unknown id gives an empty string, the same answer as a window with an empty title.
    return found == nullptr ? std::string() : found->Params.Title;
}

bool THeadlessScreen::WindowSizeable(TWindowId window) const {
    const TWindow* found = FindWindow(window);
    return found != nullptr && found->Params.Sizeable;
}

}  // namespace platform
