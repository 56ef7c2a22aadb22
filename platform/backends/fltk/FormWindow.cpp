// Event translation of a form's toolkit window. The platform may destroy the
// window while it handles the input; the backend then defers the deletion
// until the toolkit is done with the event, so a handler may still use its
// members after a hand-over.
#include "platform/backends/fltk/FormWindow.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "platform/ScopedRollback.h"

namespace platform::fltk {

TFormWindow::TFormWindow(TFltkBackend& backend, TWindowId id, const TWindowParams& params)
    : Fl_Window(params.ClientBounds.Left, params.ClientBounds.Top,
                std::max(1, params.ClientBounds.Width()), std::max(1, params.ClientBounds.Height())),
      m_backend(backend),
      m_id(id) {
    end();
    // The platform has no input for a size change, so the window keeps the
    // form's size whatever the form's border style says.
    size_range(w(), h(), w(), h());
    copy_label(params.Title.c_str());
    // Without a callback of its own the toolkit would hide the window when its
    // close box is pressed; the form decides instead.
    callback(CloseBoxPressed, this);
    m_image.SetSize(params.ClientBounds.Width(), params.ClientBounds.Height());
}

void TFormWindow::SetTitle(const std::string& title) {
    copy_label(title.c_str());
}

void TFormWindow::Reveal(bool visible) {
    if (visible) {
        show();
    } else {
        hide();
    }
}

void TFormWindow::SetClientBounds(const TRect& bounds) {
    const int width = std::max(1, bounds.Width());
    const int height = std::max(1, bounds.Height());
    if (bounds.Width() != m_image.Width || bounds.Height() != m_image.Height) {
        m_image.SetSize(bounds.Width(), bounds.Height());
    }
    TScopedRollback<bool> setting(m_settingBounds, true);
    size_range(width, height, width, height);
    resize(bounds.Left, bounds.Top, width, height);
}

void TFormWindow::Present(const TBitmap& buffer, const TRect& dirty) {
    TRect area;
    if (!IntersectRect(area, dirty, Rect(0, 0, m_image.Width, m_image.Height))) return;
    CopyToRGB(buffer, area, m_image);
    if (shown()) damage(FL_DAMAGE_ALL, area.Left, area.Top, area.Width(), area.Height());
}

void TFormWindow::draw() {
    if (m_image.Width <= 0 || m_image.Height <= 0) return;
    fl_draw_image(m_image.Bytes.data(), 0, 0, m_image.Width, m_image.Height, 3, m_image.Width * 3);
}

int TFormWindow::handle(int event) {
    switch (event) {
    case FL_PUSH:
    case FL_RELEASE:
    case FL_DRAG:
    case FL_MOVE:
    case FL_ENTER:
    case FL_MOUSEWHEEL:
        return HandleMouse(event);
    case FL_LEAVE:
        return 1;
    // Taking the focus makes the window the target of key releases too.
    case FL_FOCUS:
    case FL_UNFOCUS:
        return 1;
    case FL_KEYDOWN:
    case FL_KEYUP:
    case FL_SHORTCUT:
        // Handling every key here also keeps the toolkit's own Tab and arrow
        // navigation and its Escape-closes-the-window rule out of the way.
        return HandleKey(event);
    default:
        return Fl_Window::handle(event);
    }
}

int TFormWindow::HandleMouse(int event) {
    switch (event) {
    case FL_PUSH: {
        const std::optional<TMouseButton> button = MouseButtonOf(Fl::event_button());
        if (!button) return 1;
        if (Fl::focus() != this) take_focus();
        DeliverMouse(TInputKind::MouseDown, *button);
        return 1;
    }
    case FL_RELEASE: {
        const std::optional<TMouseButton> button = MouseButtonOf(Fl::event_button());
        if (button) DeliverMouse(TInputKind::MouseUp, *button);
        return 1;
    }
    case FL_MOUSEWHEEL: {
        // Sideways scrolling has no platform message; leave it to the toolkit.
        if (Fl::event_dy() == 0) return 0;
        TInputEvent input;
        input.Kind = TInputKind::Wheel;
        input.Window = m_id;
        input.X = Fl::event_x();
        input.Y = Fl::event_y();
        input.Shift = ModifiersOf(Fl::event_state());
        input.WheelDelta = WheelDeltaOf(Fl::event_dy());
        m_backend.Deliver(input);
        return 1;
    }
    default:
        // Moves, drags (which the toolkit keeps sending outside the window
        // while a button is held) and the pointer entering the window.
        DeliverMouse(TInputKind::MouseMove, mbLeft);
        return 1;
    }
}

void TFormWindow::DeliverMouse(TInputKind kind, TMouseButton button) {
    TInputEvent input;
    input.Kind = kind;
    input.Window = m_id;
    input.X = Fl::event_x();
    input.Y = Fl::event_y();
    input.Button = button;
    input.Shift = ModifiersOf(Fl::event_state());
    m_backend.Deliver(input);
}

int TFormWindow::HandleKey(int event) {
    const TVirtualKey key = VirtualKeyOf(Fl::event_key());
    const TKeyTransition transition = event == FL_KEYUP ? TKeyTransition::Up : TKeyTransition::Down;
    const TShiftState shift = ModifiersOf(Fl::event_state(), key, transition);
    std::string typed;
    if (transition == TKeyTransition::Down) {
        typed = TypedTextOf(key, shift, std::string_view(Fl::event_text(), Fl::event_length()));
    }
    if (key == 0 && typed.empty()) return 0;
    if (key != 0) {
        TInputEvent input;
        input.Kind = transition == TKeyTransition::Down ? TInputKind::KeyDown : TInputKind::KeyUp;
        input.Window = m_id;
        input.Key = key;
        input.Shift = shift;
        m_backend.Deliver(input);
    }
    for (char byte : typed) {
        TInputEvent input;
        input.Kind = TInputKind::Char;
        input.Window = m_id;
        input.Char = byte;
        m_backend.Deliver(input);
    }
    return 1;
}

void TFormWindow::resize(int x, int y, int w, int h) {
    const bool moved = x != this->x() || y != this->y();
    Fl_Window::resize(x, y, w, h);
    if (!moved || m_settingBounds || !shown()) return;
    TInputEvent input;
    input.Kind = TInputKind::WindowMoved;
    input.Window = m_id;
    input.X = x;
    input.Y = y;
    m_backend.Deliver(input);
}

void TFormWindow::CloseBoxPressed(Fl_Widget*, void* data) {
    auto* window = static_cast<TFormWindow*>(data);
    TInputEvent input;
    input.Kind = TInputKind::CloseRequest;
    input.Window = window->m_id;
    window->m_backend.Deliver(input);
}

}  // namespace platform::fltk
