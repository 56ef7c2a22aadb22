// The test driver of the in-memory screen (platform/HeadlessScreen.h): input
// injected at a control's client points and pixels read at controls and
// forms, so that tests speak of the controls they check rather than of
// screen coordinates and window ids.
//
// Mouse input at a control goes to the screen point under that client point;
// the screen then delivers it as a window system would, to whatever window
// lies there.
#pragma once

#include <string>

#include "platform/Forms.h"
#include "platform/HeadlessScreen.h"

namespace platform {

class THeadlessBackend : public THeadlessScreen {
public:
    THeadlessBackend() = default;
    explicit THeadlessBackend(TSize screenSize) : THeadlessScreen(screenSize) {}
    // Carries on a screen's state: its windows, clock, queue and held buttons.
    explicit THeadlessBackend(THeadlessScreen&& screen) : THeadlessScreen(std::move(screen)) {}

    using THeadlessScreen::CloseRequest;
    using THeadlessScreen::PresentedPixel;
    using THeadlessScreen::WheelAt;
    using THeadlessScreen::WindowSizeable;
    using THeadlessScreen::WindowTitle;
    using THeadlessScreen::WindowVisible;

    // Mouse input at a control's client coordinates (converted to a screen
    // point when injected). Shift carries modifier keys.
    void MouseDown(const TControl* control, int x, int y, TMouseButton button = mbLeft,
                   TShiftState shift = {});
    void MouseUp(const TControl* control, int x, int y, TMouseButton button = mbLeft,
                 TShiftState shift = {});
    void MoveTo(const TControl* control, int x, int y, TShiftState shift = {});
    void Click(const TControl* control, int x, int y, TMouseButton button = mbLeft,
               TShiftState shift = {});
    // Two clicks at the same time stamp.
    // Moves the pointer to the point first when it is elsewhere, as a real
    // double click there does.
    void DoubleClick(const TControl* control, int x, int y, TShiftState shift = {});
    // The wheel over the centre of the control, or over a client point.
    void Wheel(const TControl* control, int delta, TShiftState shift = {});
    void WheelAt(const TControl* control, int x, int y, int delta, TShiftState shift = {});
    // The user clicks the form's close box.
    void CloseRequest(const TForm* form);

    // --- Reading the screen ---
    // Pending painting is done first, so these show what the screen would
    // show once the event loop has run.
    TColor ScreenPixel(int x, int y);
    // A pixel of a window's client area (whatever covers it).
    TColor WindowPixel(const TForm* form, int x, int y);
    // A pixel at a control's client point: from its window when its form is
    // shown, else from its surface. clNone outside the control's client area.
    TColor Pixel(const TControl* control, int x, int y);
    // The same at a point measured from the control's top-left corner, so the
    // non-client area (border, scroll bars) can be read too; clNone outside
    // the control's bounds.
    TColor BoundsPixel(const TControl* control, int x, int y);
    // What a window shows right now, without doing pending painting first.
    TColor PresentedPixel(const TForm* form, int x, int y) const;
    bool WindowVisible(const TForm* form) const;
    std::string WindowTitle(const TForm* form) const;
    bool WindowSizeable(const TForm* form) const;

private:
    TColor ClientPointPixel(const TControl* control, int x, int y);
};

// The installed backend as the headless driver; raises Exception when another
// kind of backend is installed. The in-memory screen that the application
// installs when none was chosen is taken over as it is.
THeadlessBackend& Headless();

}  // namespace platform
