// The in-memory backend used by tests and by programs run without a screen.
#include "platform/HeadlessBackend.h"

#include <algorithm>
#include <cstring>

#include "platform/ScopedRollback.h"
#include "platform/controls/ControlAccess.h"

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
        return static_cast<char>(key);
    default:
        break;
    }
    if (key >= VK_0 && key <= VK_9) return static_cast<char>(key);
    if (key >= VK_A && key <= VK_Z) {
        return static_cast<char>(shift.Contains(ssShift) ? key : key - 'A' + 'a');
    }
    return 0;
}

}  // namespace

THeadlessBackend::THeadlessBackend() : THeadlessBackend(DefaultHeadlessScreen) {}

THeadlessBackend::THeadlessBackend(TSize screenSize) : m_screenSize(screenSize) {}

TWindowId THeadlessBackend::CreateWindow(const TWindowParams& params) {
    const TWindowId id = m_nextWindow++;
    TWindow& window = m_windows[id];
    window.Params = params;
    window.Image.SetSize(params.ClientBounds.Width(), params.ClientBounds.Height());
    return id;
}

void THeadlessBackend::DestroyWindow(TWindowId window) {
    m_windows.erase(window);
    if (m_grabWindow == window) m_grabWindow = NoWindow;
    if (m_focusWindow == window) m_focusWindow = NoWindow;
}

void THeadlessBackend::SetWindowTitle(TWindowId window, const std::string& title) {
    auto it = m_windows.find(window);
    if (it != m_windows.end()) it->second.Params.Title = title;
}

void THeadlessBackend::SetWindowBounds(TWindowId window, const TRect& clientBounds) {
    auto it = m_windows.find(window);
    if (it == m_windows.end()) return;
    TWindow& w = it->second;
    if (clientBounds.Width() != w.Params.ClientBounds.Width() ||
        clientBounds.Height() != w.Params.ClientBounds.Height()) {
        w.Image.SetSize(clientBounds.Width(), clientBounds.Height());
    }
    w.Params.ClientBounds = clientBounds;
}

void THeadlessBackend::ShowWindow(TWindowId window, bool visible) {
    auto it = m_windows.find(window);
    if (it == m_windows.end()) return;
    it->second.Visible = visible;
    if (visible) {
        it->second.ZOrder = ++m_nextZOrder;
        m_focusWindow = window;
    } else if (m_focusWindow == window) {
        m_focusWindow = TopWindow();
    }
}

TPoint THeadlessBackend::ClientOrigin(TWindowId window) const {
    auto it = m_windows.find(window);
    if (it == m_windows.end()) return TPoint{};
    return Point(it->second.Params.ClientBounds.Left, it->second.Params.ClientBounds.Top);
}

void THeadlessBackend::Present(TWindowId window, const TBitmap& buffer, const TRect& dirty) {
    auto it = m_windows.find(window);
    if (it == m_windows.end()) return;
    TBitmap& image = it->second.Image;
    TRect area;
    if (!IntersectRect(area, dirty, buffer.BoundsRect())) return;
    if (!IntersectRect(area, area, image.BoundsRect())) return;
    for (int y = area.Top; y < area.Bottom; ++y) {
        std::memcpy(image.ScanLine(y) + area.Left, buffer.ScanLine(y) + area.Left,
                    sizeof(TPixel) * static_cast<std::size_t>(area.Width()));
    }
}

bool THeadlessBackend::PumpEvents(TPumpMode) {
    // Nothing arrives from outside: an empty queue means nothing ever will.
    if (m_queue.empty()) return false;
    TPendingEvent next = m_queue.front();
    m_queue.pop_front();
    Deliver(next);
    return true;
}

void THeadlessBackend::Inject(TInputEvent event, bool isMouse, TPoint screen) {
    event.TimeMs = m_clockMs;
    m_queue.push_back(TPendingEvent{event, isMouse, screen});
    if (m_delivery != hdImmediate || m_delivering) return;
    TScopedRollback<bool> delivering(m_delivering, true);
    while (!m_queue.empty()) {
        TPendingEvent next = m_queue.front();
        m_queue.pop_front();
        Deliver(next);
    }
}

void THeadlessBackend::Deliver(TPendingEvent pending) {
    TInputEvent& event = pending.Event;
    if (pending.IsMouse) {
        m_pointer = pending.Screen;
        const bool press = event.Kind == TInputKind::MouseDown;
        const bool release = event.Kind == TInputKind::MouseUp;
        TWindowId window = m_grabWindow != NoWindow ? m_grabWindow : WindowAt(pending.Screen);
        if (press) {
            // The window system grabs the pointer for the window that got
            // the first press until every button is up again.
            if (m_buttons.Empty()) m_grabWindow = window;
            m_buttons.Include(detail::ButtonFlag(event.Button));
            if (window != NoWindow) m_focusWindow = window;
        }
        if (release) {
            m_buttons.Exclude(detail::ButtonFlag(event.Button));
            if (m_buttons.Empty()) m_grabWindow = NoWindow;
        }
        if (window == NoWindow) return;
        const TPoint origin = ClientOrigin(window);
        event.Window = window;
        event.X = pending.Screen.X - origin.X;
        event.Y = pending.Screen.Y - origin.Y;
    } else if (event.Kind != TInputKind::CloseRequest) {
        event.Window = m_focusWindow != NoWindow ? m_focusWindow : TopWindow();
        if (event.Window == NoWindow) return;
    }
    DeliverInput(event);
}

TWindowId THeadlessBackend::WindowAt(TPoint screen) const {
    TWindowId best = NoWindow;
    std::uint64_t bestZ = 0;
    for (const auto& [id, window] : m_windows) {
        if (!window.Visible || !PtInRect(window.Params.ClientBounds, screen)) continue;
        if (best == NoWindow || window.ZOrder > bestZ) {
            best = id;
            bestZ = window.ZOrder;
        }
    }
    return best;
}

TWindowId THeadlessBackend::TopWindow() const {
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

void THeadlessBackend::MouseDownAt(TPoint screen, TMouseButton button, TShiftState shift) {
    TInputEvent event = InputEvent(TInputKind::MouseDown, shift);
    event.Button = button;
    Inject(event, true, screen);
}

void THeadlessBackend::MouseUpAt(TPoint screen, TMouseButton button, TShiftState shift) {
    TInputEvent event = InputEvent(TInputKind::MouseUp, shift);
    event.Button = button;
    Inject(event, true, screen);
}

void THeadlessBackend::MoveToAt(TPoint screen, TShiftState shift) {
    Inject(InputEvent(TInputKind::MouseMove, shift), true, screen);
}

void THeadlessBackend::WheelAt(TPoint screen, int delta, TShiftState shift) {
    TInputEvent event = InputEvent(TInputKind::Wheel, shift);
    event.WheelDelta = delta;
    Inject(event, true, screen);
}

void THeadlessBackend::MouseDown(const TControl* control, int x, int y, TMouseButton button,
                                 TShiftState shift) {
    MouseDownAt(control->ClientToScreen(Point(x, y)), button, shift);
}

void THeadlessBackend::MouseUp(const TControl* control, int x, int y, TMouseButton button,
                               TShiftState shift) {
    MouseUpAt(control->ClientToScreen(Point(x, y)), button, shift);
}

void THeadlessBackend::MoveTo(const TControl* control, int x, int y, TShiftState shift) {
    MoveToAt(control->ClientToScreen(Point(x, y)), shift);
}

void THeadlessBackend::Click(const TControl* control, int x, int y, TMouseButton button,
                             TShiftState shift) {
    MouseDown(control, x, y, button, shift);
    MouseUp(control, x, y, button, shift);
}

void THeadlessBackend::DoubleClick(const TControl* control, int x, int y, TShiftState shift) {
    // A pointer elsewhere reaches the point first, as a real one does, so the
    // control has seen a move to where it is double-clicked.
    const TPoint screen = control->ClientToScreen(Point(x, y));
    if (screen != m_pointer) MoveToAt(screen, shift);
    Click(control, x, y, mbLeft, shift);
    Click(control, x, y, mbLeft, shift);
}

void THeadlessBackend::Wheel(const TControl* control, int delta, TShiftState shift) {
    WheelAt(control, control->ClientWidth() / 2, control->ClientHeight() / 2, delta, shift);
}

void THeadlessBackend::WheelAt(const TControl* control, int x, int y, int delta,
                               TShiftState shift) {
    WheelAt(control->ClientToScreen(Point(x, y)), delta, shift);
}

void THeadlessBackend::KeyDown(std::uint16_t key, TShiftState shift) {
    TInputEvent event = InputEvent(TInputKind::KeyDown, shift);
    event.Key = key;
    Inject(event, false);
}

void THeadlessBackend::KeyUp(std::uint16_t key, TShiftState shift) {
    TInputEvent event = InputEvent(TInputKind::KeyUp, shift);
    event.Key = key;
    Inject(event, false);
}

void THeadlessBackend::Char(char c) {
    TInputEvent event;
    event.Kind = TInputKind::Char;
    event.Char = c;
    Inject(event, false);
}

void THeadlessBackend::PressKey(std::uint16_t key, TShiftState shift) {
    KeyDown(key, shift);
    if (const char c = CharOfKey(key, shift); c != 0) Char(c);
    KeyUp(key, shift);
}

void THeadlessBackend::CloseRequest(const TForm* form) {
    TInputEvent event;
    event.Kind = TInputKind::CloseRequest;
    event.Window = form->WindowHandle();
    Inject(event, false);
}

TColor THeadlessBackend::ScreenPixel(int x, int y) {
    detail::RepaintAll();
    const TWindowId id = WindowAt(Point(x, y));
    if (id == NoWindow) {
        if (!PtInRect(Rect(0, 0, m_screenSize.cx, m_screenSize.cy), Point(x, y))) return clNone;
        return ColorToRGB(HeadlessDesktopColor);
    }
    const TWindow& window = m_windows.at(id);
    return window.Image.Pixel(x - window.Params.ClientBounds.Left,
                              y - window.Params.ClientBounds.Top);
}

TColor THeadlessBackend::WindowPixel(const TForm* form, int x, int y) {
    detail::RepaintAll();
    const TWindow* window = FindWindow(form);
    if (window == nullptr) return clNone;
    return window->Image.Pixel(x, y);
}

TColor THeadlessBackend::Pixel(const TControl* control, int x, int y) {
    if (!PtInRect(control->ClientRect(), Point(x, y))) return clNone;
    return ClientPointPixel(control, x, y);
}

TColor THeadlessBackend::BoundsPixel(const TControl* control, int x, int y) {
    if (!PtInRect(Rect(0, 0, control->Width(), control->Height()), Point(x, y))) return clNone;
    const TRect bounds = detail::TControlAccess::SurfaceBounds(*control);
    const TPoint client = detail::TControlAccess::SurfaceClientOrigin(*control);
    return ClientPointPixel(control, x + bounds.Left - client.X, y + bounds.Top - client.Y);
}

TColor THeadlessBackend::PresentedPixel(const TForm* form, int x, int y) const {
    const TWindow* window = FindWindow(form);
    if (window == nullptr) return clNone;
    return window->Image.Pixel(x, y);
}

// A pixel at a client point of a control, which may lie outside its client
// area (in its non-client area).
TColor THeadlessBackend::ClientPointPixel(const TControl* control, int x, int y) {
    auto* mutableControl = const_cast<TControl*>(control);
    const TForm* form = GetParentForm(control);
    const TWindow* window = FindWindow(form);
    if (window != nullptr && window->Visible) {
        const TPoint screen = control->ClientToScreen(Point(x, y));
        const TPoint origin = ClientOrigin(form->WindowHandle());
        return WindowPixel(form, screen.X - origin.X, screen.Y - origin.Y);
    }
    detail::ReleaseCanvases();
    detail::TControlAccess::FlushPaint(*mutableControl);
    const TPoint origin = detail::TControlAccess::SurfaceClientOrigin(*control);
    return detail::TControlAccess::Surface(*mutableControl)->Pixel(origin.X + x, origin.Y + y);
}

const THeadlessBackend::TWindow* THeadlessBackend::FindWindow(const TForm* form) const {
    if (form == nullptr) return nullptr;
    auto it = m_windows.find(form->WindowHandle());
    return it == m_windows.end() ? nullptr : &it->second;
}

bool THeadlessBackend::WindowVisible(const TForm* form) const {
    const TWindow* window = FindWindow(form);
    return window != nullptr && window->Visible;
}

std::string THeadlessBackend::WindowTitle(const TForm* form) const {
    const TWindow* window = FindWindow(form);
    return window == nullptr ? std::string() : window->Params.Title;
}

bool THeadlessBackend::WindowSizeable(const TForm* form) const {
    const TWindow* window = FindWindow(form);
    return window != nullptr && window->Params.Sizeable;
}

THeadlessBackend& Headless() {
    auto* headless = dynamic_cast<THeadlessBackend*>(&Backend());
    if (headless == nullptr) throw Exception("The installed backend is not the headless one");
    return *headless;
}

}  // namespace platform
