// The window-system interface of the platform. A backend shows one top-level
// window per visible form, copies the form's back buffer into it, and turns
// the window system's input into TInputEvents that it hands to DeliverInput.
// The in-memory screen (platform/HeadlessScreen.h) is used when no other one
// has been installed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Graphics.h"
#include "platform/InputTypes.h"

namespace platform {

using TWindowId = std::uint32_t;
constexpr TWindowId NoWindow = 0;

// A window of the program itself, as its backend names it (for the window
// toolkit: the address of the group widget a form's window is placed in);
// NoNativeWindow stands for the screen.
using TNativeWindow = std::uintptr_t;
constexpr TNativeWindow NoNativeWindow = 0;

struct TWindowParams {
    std::string Title;
    // Screen position and size of the client area.
    TRect ClientBounds;
    // False for dialog frames: the user cannot resize the window.
    bool Sizeable = false;
    // Where the window is placed: on the screen, or inside a window of the
    // program, whose coordinates ClientBounds then uses.
    TNativeWindow ParentWindow = NoNativeWindow;
};

enum class TInputKind {
    MouseDown,
    MouseUp,
    MouseMove,
    Wheel,
    KeyDown,
    KeyUp,
    Char,
    // The user asked to close the window (its close box).
    CloseRequest,
    // The window system moved the window; X and Y are the new screen position
    // of its client area.
    WindowMoved,
};

struct TInputEvent {
    TInputKind Kind = TInputKind::MouseMove;
    // For mouse events the window that owns the pointer (while a button is
    // held: the window that got the press); for keys the focused window.
    TWindowId Window = NoWindow;
    // Mouse and wheel: the pointer in the window's client coordinates (outside
    // the window while a button held since a press in it is dragged away).
    int X = 0;
    int Y = 0;
    TMouseButton Button = mbLeft;
    // Modifier keys only (ssShift, ssAlt, ssCtrl); the platform adds the held
    // buttons and ssDouble itself.
    TShiftState Shift;
    // Wheel: positive away from the user, WHEEL_DELTA per notch.
    int WheelDelta = 0;
    // KeyDown / KeyUp: the virtual-key code.
    std::uint16_t Key = 0;
    // Char: the character typed (single-byte).
    char Char = 0;
    // Milliseconds on the backend's clock; double-clicks are judged with it.
    std::int64_t TimeMs = 0;
};

enum class TPumpMode { Wait, NoWait };

class TBackend {
public:
    virtual ~TBackend() = default;

    virtual std::string Name() const = 0;

    // Creates a hidden window; never returns NoWindow.
    virtual TWindowId CreateWindow(const TWindowParams& params) = 0;
    virtual void DestroyWindow(TWindowId window) = 0;
    virtual void SetWindowTitle(TWindowId window, const std::string& title) = 0;
    virtual void SetWindowBounds(TWindowId window, const TRect& clientBounds) = 0;
    virtual void ShowWindow(TWindowId window, bool visible) = 0;
    // Screen position of the window's client area.
    virtual TPoint ClientOrigin(TWindowId window) const = 0;
    // Copies the dirty rectangle of the buffer (the window's whole client
    // area, one pixel per pixel) to the window.
    virtual void Present(TWindowId window, const TBitmap& buffer, const TRect& dirty) = 0;

    virtual void SetCursor(TCursor cursor) = 0;
    virtual TSize ScreenSize() const = 0;
    // The clock input events are stamped with.
    virtual std::int64_t NowMs() const = 0;

    // Delivers pending input through DeliverInput. TPumpMode::NoWait returns at once;
    // TPumpMode::Wait blocks until something arrives. Returns false when nothing was
    // delivered and, for TPumpMode::Wait, nothing ever will be (the headless backend's
    // script is exhausted, or no window is left).
    virtual bool PumpEvents(TPumpMode mode) = 0;
    // Asks a blocked PumpEvents to return (the application is terminating).
    virtual void Wake() {}

    // The window system's clipboard, as UTF-8 text.
    virtual std::string ClipboardText() = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
};

// Installs the backend. Forms keep their state and get a window from the new
// backend when they need one; the old backend's windows are destroyed first.
void SetBackend(std::unique_ptr<TBackend> backend);
// The installed backend; a headless one is installed on first use when none is.
TBackend& Backend();
// True once SetBackend has installed a backend, false while the in-memory
// screen put in place on first use stands in for one.
bool BackendChosen();

// The platform's entry point for input: dispatches the event to the controls,
// then repaints and presents what changed and updates the cursor.
void DeliverInput(const TInputEvent& event);

// For a backend whose event loop belongs to the program (forms placed in the
// program's own windows): repaints and presents what the program changed
// outside any input, and updates the cursor, as DeliverInput does after an
// event. Does nothing while an event is being handled.
void RepaintPending();

}  // namespace platform
