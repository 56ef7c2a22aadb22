// The test driver of the in-memory screen: input and pixels at controls.
#include "platform/HeadlessBackend.h"

#include <memory>
#include <utility>

#include "platform/controls/ControlAccess.h"
#include "platform/controls/ControlPaint.h"
#include "platform/forms/Application.h"
#include "platform/forms/InputRouter.h"

namespace platform {

namespace {

// Lets the queries below take a null form: they pass NoWindow on instead of reading a handle
// through nullptr.
TWindowId WindowOf(const TForm* form) {
    return form == nullptr ? NoWindow : form->WindowHandle();
}

}  // namespace

void THeadlessBackend::MouseDown(const TControl* control, int x, int y, TMouseButton button,
                                 TShiftState shift) {
    // The point becomes a screen position, and the window is looked up from that on delivery. A
    // window lying on top, or one holding the pointer grab, therefore gets the press in place of
    // this control's window.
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
    // With immediate delivery the press has been handled by now, unless this call came from within
    // a handler. The release point is worked out afresh, so it follows a control that the press
    // moved, and the control must outlive its own press.
    MouseUp(control, x, y, button, shift);
}

void THeadlessBackend::DoubleClick(const TControl* control, int x, int y, TShiftState shift) {
    // A pointer elsewhere reaches the point first, as a real one does, so the
    // control has seen a move to where it is double-clicked.
    const TPoint screen = control->ClientToScreen(Point(x, y));
    if (screen != PointerPos()) MoveToAt(screen, shift);
    // No separate double-click event is sent: the receiver sees two full press and release pairs
    // and has to recognise them itself.
    Click(control, x, y, mbLeft, shift);
    Click(control, x, y, mbLeft, shift);
}

void THeadlessBackend::Wheel(const TControl* control, int delta, TShiftState shift) {
    // Aims at the middle of the client area, rounded down: a width of 101 gives x = 50.
    WheelAt(control, control->ClientWidth() / 2, control->ClientHeight() / 2, delta, shift);
}

void THeadlessBackend::WheelAt(const TControl* control, int x, int y, int delta,
                               TShiftState shift) {
    WheelAt(control->ClientToScreen(Point(x, y)), delta, shift);
}

void THeadlessBackend::CloseRequest(const TForm* form) {
    // Unlike the pixel and window queries, this reads the handle directly, so the form must not be
    // null.
    CloseRequest(form->WindowHandle());
}

TColor THeadlessBackend::ScreenPixel(int x, int y) {
    // Repaints first so the answer includes changes not yet painted. PresentedScreenPixel alone
    // shows what was last presented.
    detail::router::RepaintAll();
    return PresentedScreenPixel(x, y);
}

TColor THeadlessBackend::WindowPixel(const TForm* form, int x, int y) {
    detail::router::RepaintAll();
    return PresentedPixel(WindowOf(form), x, y);
}

TColor THeadlessBackend::Pixel(const TControl* control, int x, int y) {
    if (!PtInRect(control->ClientRect(), Point(x, y))) return clNone;
    return ClientPointPixel(control, x, y);
}

TColor THeadlessBackend::BoundsPixel(const TControl* control, int x, int y) {
    if (!PtInRect(Rect(0, 0, control->Width(), control->Height()), Point(x, y))) return clNone;
    const TRect bounds = detail::TControlAccess::SurfaceBounds(*control);
    const TPoint client = detail::TControlAccess::SurfaceClientOrigin(*control);
    // Here x and y count from the control's outer corner, so they are shifted to client
    // coordinates. With bounds.Left 10 and client.X 12, x = 0 becomes -2, a point in the border
    // left of the client area.
    return ClientPointPixel(control, x + bounds.Left - client.X, y + bounds.Top - client.Y);
}

TColor THeadlessBackend::PresentedPixel(const TForm* form, int x, int y) const {
    return PresentedPixel(WindowOf(form), x, y);
}

// A pixel at a client point of a control, which may lie outside its client
// area (in its non-client area).
TColor THeadlessBackend::ClientPointPixel(const TControl* control, int x, int y) {
    auto* mutableControl = const_cast<TControl*>(control);
    const TForm* form = GetParentForm(control);
    if (WindowVisible(form)) {
        const TPoint screen = control->ClientToScreen(Point(x, y));
        const TPoint origin = ClientOrigin(form->WindowHandle());
        // A visible form is read through its window, going from client point to screen to window
        // coordinates, so the result is the pixel as presented there.
        return WindowPixel(form, screen.X - origin.X, screen.Y - origin.Y);
    }
    // With no visible window there is no presented picture to rely on, so the control's own
    // surface is painted and read. Painting changes the control, hence the const_cast above.
    detail::ReleaseCanvases();
    detail::TControlAccess::FlushPaint(*mutableControl);
    const TPoint origin = detail::TControlAccess::SurfaceClientOrigin(*control);
    return detail::TControlAccess::Surface(*mutableControl)->Pixel(origin.X + x, origin.Y + y);
}

bool THeadlessBackend::WindowVisible(const TForm* form) const {
    return WindowVisible(WindowOf(form));
}

std::string THeadlessBackend::WindowTitle(const TForm* form) const {
    return WindowTitle(WindowOf(form));
}

bool THeadlessBackend::WindowSizeable(const TForm* form) const {
    return WindowSizeable(WindowOf(form));
}

THeadlessBackend& Headless() {
    TBackend& installed = Backend();
    if (auto* driver = dynamic_cast<THeadlessBackend*>(&installed)) return *driver;
    auto* screen = dynamic_cast<THeadlessScreen*>(&installed);
    if (screen == nullptr) throw Exception("The installed backend is not the headless one");
    // A plain headless screen is replaced by a driver that takes over its state by move. The
    // reference to the result is taken before ownership passes to AdoptBackend, because the local
    // pointer is empty afterwards.
    auto driver = std::make_unique<THeadlessBackend>(std::move(*screen));
    THeadlessBackend& result = *driver;
    detail::AdoptBackend(std::move(driver));
    return result;
}

}  // namespace platform
