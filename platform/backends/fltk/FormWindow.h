// The toolkit window behind one form: shows the form's pixels and turns the
// toolkit's events into platform input for the backend.
#pragma once

#include <FL/Fl_Window.H>

#include "platform/FltkBackend.h"
#include "platform/backends/fltk/FltkTranslate.h"

namespace platform::fltk {

class TFormWindow : public Fl_Window {
public:
    TFormWindow(TFltkBackend& backend, TWindowId id, const TWindowParams& params);

    TWindowId Id() const { return m_id; }

    virtual void SetTitle(const std::string& title);
    // Shows or hides the window for the platform.
    virtual void Reveal(bool visible);
    // Whether the platform's cursor is shown for this window now.
    virtual bool ShowsCursor() const { return true; }
    // Moves and sizes the window for the platform; a move the platform asked
    // for is not reported back to it.
    void SetClientBounds(const TRect& bounds);
    // Takes the changed area of the form's back buffer and asks the toolkit
    // to redraw it on its next round.
    void Present(const TBitmap& buffer, const TRect& dirty);

    void draw() override;
    int handle(int event) override;
    void resize(int x, int y, int w, int h) override;

protected:
    TFltkBackend& Backend() const { return m_backend; }

private:
    int HandleMouse(int event);
    int HandleKey(int event);
    void DeliverMouse(TInputKind kind, TMouseButton button);
    static void CloseBoxPressed(Fl_Widget* widget, void* data);

    TFltkBackend& m_backend;
    TWindowId m_id;
    TRGBImage m_image;
    bool m_settingBounds = false;
};

}  // namespace platform::fltk
