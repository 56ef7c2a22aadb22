// The window of a form placed among a program's own widgets: a child window
// of the program's window. It behaves as one widget of the program: it takes
// the keys only while the toolkit gives it the focus, hands Tab on at the
// ends of the form's tab order, leaves the program's shortcuts and Escape
// (unless it cancelled a drag or an editor) to the program, and shows the platform's cursor only while the pointer is over
// it or a press that began in it is still held.
#pragma once

#include "platform/backends/fltk/FormWindow.h"

namespace platform::fltk {

class THostedFormWindow : public TFormWindow {
public:
    // Built inside the group the toolkit is building (Fl_Group::current()).
    THostedFormWindow(TFltkBackend& backend, TWindowId id, const TWindowParams& params);

    // The program names its window; a placed form has no title of its own.
    void SetTitle(const std::string&) override {}
    void Reveal(bool visible) override;
    bool ShowsCursor() const override;

    int handle(int event) override;

private:
    int HandleKeyDown(int event);
    void FocusArrived();

    bool m_pointerInside = false;
};

}  // namespace platform::fltk
