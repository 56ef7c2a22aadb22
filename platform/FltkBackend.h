// The real-window backend: one fixed-size top-level window of the window
// toolkit per form, or, for a form placed in a program's own window (see
// platform/FlFormHost.h), a child window there. The window shows the form's back buffer pixel for pixel
// and turns the toolkit's mouse, wheel, keyboard, close and move events into
// the platform's input. Nothing else of the toolkit is used: controls and
// drawing stay the platform's own.
//
// Everything runs on the thread that installed the backend, except Wake,
// which may be called from any thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/Backend.h"

namespace platform {

namespace fltk {
class TFormWindow;
class TServerClock;
}

class TFltkBackend : public TBackend {
public:
    // Connects to the display named by the environment; raises Exception when
    // there is none, instead of letting the toolkit end the program.
    TFltkBackend();
    ~TFltkBackend() override;

    TFltkBackend(const TFltkBackend&) = delete;
    TFltkBackend& operator=(const TFltkBackend&) = delete;

    std::string Name() const override { return "fltk"; }
    TWindowId CreateWindow(const TWindowParams& params) override;
    void DestroyWindow(TWindowId window) override;
    void SetWindowTitle(TWindowId window, const std::string& title) override;
    void SetWindowBounds(TWindowId window, const TRect& clientBounds) override;
    void ShowWindow(TWindowId window, bool visible) override;
    TPoint ClientOrigin(TWindowId window) const override;
    void Present(TWindowId window, const TBitmap& buffer, const TRect& dirty) override;
    void SetCursor(TCursor cursor) override;
    TSize ScreenSize() const override;
    std::int64_t NowMs() const override;
    bool PumpEvents(TPumpMode mode) override;
    void Wake() override;
    // The X clipboard (the CLIPBOARD selection), through the toolkit.
    std::string ClipboardText() override;
    void SetClipboardText(const std::string& text) override;

    // Called by the windows with the input they translated: stamps the event
    // and hands it to the platform.
    void Deliver(TInputEvent event);
    // Shows the platform's current cursor for the window.
    void ApplyCursor(fltk::TFormWindow& window) const;

private:
    fltk::TFormWindow* Find(TWindowId window) const;

    std::map<TWindowId, std::unique_ptr<fltk::TFormWindow>> m_windows;
    TWindowId m_nextWindow = 1;
    TCursor m_cursor = crDefault;
    // Input handed to the platform so far; tells PumpEvents whether a round
    // of the toolkit's loop delivered anything.
    std::uint64_t m_delivered = 0;
    // Depth of Deliver calls: a window destroyed while the toolkit is still
    // inside its event handler must outlive that handler.
    int m_delivering = 0;
    // Turns the window system's wrapping time stamps into event times.
    std::unique_ptr<fltk::TServerClock> m_serverClock;
};

// Installs the real-window backend (see SetBackend); raises Exception when no
// display can be opened.
void UseFltkBackend();

}  // namespace platform
