// Forms, the application object and the screen.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Controls.h"

namespace platform {

class TApplication;

namespace detail {
class TFormAccess;
}  // namespace detail

// A top-level window. Its size is its client size: the frame, if the window
// system draws one, lies outside Left/Top/Width/Height.
class TForm : public TCustomControl {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    std::string ClassName() const override { return "TForm"; }

    TFormBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TFormBorderStyle Value);
    TPosition Position() const { return m_position; }
    void SetPosition(TPosition Value) { m_position = Value; }
    // Stored only: the form is never rescaled.
    bool Scaled() const { return m_scaled; }
    void SetScaled(bool Value) { m_scaled = Value; }
    int PixelsPerInch() const { return m_pixelsPerInch; }
    void SetPixelsPerInch(int Value);
    int TextHeight() const { return m_textHeight; }
    void SetTextHeight(int Value) { m_textHeight = Value; }
    bool KeyPreview() const { return m_keyPreview; }
    void SetKeyPreview(bool Value) { m_keyPreview = Value; }

    TWinControl* ActiveControl() const { return m_activeControl; }
    // Moves the focus (OnExit of the old control, then OnEnter of the new);
    // a control of another form, or one that cannot take the focus, is ignored.
    void SetActiveControl(TWinControl* Value);

    // While the form is being loaded, showing waits until Loaded.
    void SetVisible(bool Value) override;
    void Loaded() override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    // Shows the window: creates the handles, focuses the first control in tab
    // order when none is active, runs OnShow, then paints and presents.
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Asks OnCloseQuery, then OnClose (whose Action starts as caHide); caNone
    // stops. Closing the main form terminates the application; other forms
    // hide, or are released with caFree.
    void Close();
    // Deletes the form after the current event has been handled.
    void Release();

    TWindowId WindowHandle() const { return m_window; }
    // The program's window the form's window is placed in, instead of the
    // screen (see TNativeWindow); Left and Top are then in its coordinates.
    // A change gives the form a new window there.
    TNativeWindow ParentWindow() const { return m_parentWindow; }
    void SetParentWindow(TNativeWindow Value);

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnPaint;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

    // Run OnCreate (TApplication::CreateForm calls it once the form is fully
    // constructed) and OnDestroy (the application calls it before freeing its
    // forms, while they are still whole); each runs at most once.
    virtual void DoCreate();
    virtual void DoDestroy();
    // Position in the stacking order of visible forms (larger is higher).
    std::uint64_t ZOrder() const { return m_zOrder; }

protected:
    void CreateWnd() override;
    void Paint() override;
    void TextChanged() override;
    void PresentSurface(const TRect& surfaceRect) override;
    TPoint SurfaceScreenOrigin() const override;
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& Action);
    virtual bool CloseQuery();

private:
    friend class detail::TFormAccess;

    void EnsureWindow();
    void DropWindow();
    void RecreateWindow();
    void ApplyPosition();
    // The window system moved the window: store the position without
    // telling the window again.
    void WindowMoved(int left, int top);

    TFormBorderStyle m_borderStyle = bsSizeable;
    TPosition m_position = poDesigned;
    bool m_scaled = true;
    int m_pixelsPerInch = DefaultPixelsPerInch;
    int m_textHeight = 13;
    bool m_keyPreview = false;
    TWinControl* m_activeControl = nullptr;
    TWindowId m_window = NoWindow;
    TNativeWindow m_parentWindow = NoNativeWindow;
    bool m_created = false;
    bool m_destroyed = false;
    bool m_syncingFromWindow = false;
    bool m_showWhenLoaded = false;
    // Stacking order among visible forms: the last shown is on top.
    std::uint64_t m_zOrder = 0;
};

// The form a control is placed on (the control itself for a form), or nullptr.
TForm* GetParentForm(const TControl* Control);

using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    std::string ClassName() const override { return "TApplication"; }

    // Makes sure a backend is installed.
    void Initialize();

    // Creates a form owned by the application; the first one becomes MainForm.
    template <typename TFormClass>
    void CreateForm(TFormClass*& Reference) {
        auto* form = new TFormClass(this);
        Reference = form;
        if (m_mainForm == nullptr) m_mainForm = form;
        form->DoCreate();
    }

    // Shows the main form and handles events until the main form closes or
    // is freed, Terminate is called, or the backend has nothing more to
    // deliver.
    void Run();
    // Handles the pending events, then returns.
    void ProcessMessages();
    void Terminate();
    bool Terminated() const { return m_terminated; }

    TForm* MainForm() const { return m_mainForm; }
    const std::string& Title() const { return m_title; }
    void SetTitle(const std::string& Value) { m_title = Value; }

    // Called with an exception that escaped an event handler; without an
    // OnException handler the message goes to standard error and the event
    // loop carries on.
    void HandleException(const std::exception& E);
    TExceptionEvent OnException;

    // Frees every form (OnDestroy first) and returns to the state after
    // construction, so a test can start afresh.
    void Shutdown();

    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TForm* m_mainForm = nullptr;
    bool m_terminated = false;
    bool m_running = false;
    std::string m_title;
};

class TScreen : public TComponent {
public:
    TScreen() : TComponent(nullptr) {}
    std::string ClassName() const override { return "TScreen"; }

    // crDefault lets every control show its own cursor; any other value is
    // shown everywhere.
    TCursor Cursor() const { return m_cursor; }
    void SetCursor(TCursor Value);

    int Width() const;
    int Height() const;

    // Every existing form, in creation order.
    int FormCount() const;
    TForm* Forms(int Index) const;

private:
    TCursor m_cursor = crDefault;
};

extern TApplication Application;
extern TScreen Screen;

}  // namespace platform
