// Forms of the platform inside a program written with FLTK.
//
// TFlFormHost is an FLTK widget: the program places it in its own window like
// any Fl_ widget, and the host shows one of the platform's forms there, in a
// child window of the program's window. The program keeps its loop
// (Fl::run(), Fl::wait()) and its own widgets; it never calls the platform's
// application object:
//
//     Fl_Double_Window window(640, 400, "Orders");
//     platform::TFlFormHost host(10, 10, 620, 380);
//     auto* list = new orvex::TReportListView(&host.Form());
//     list->SetParent(&host.Form());
//     list->SetAlign(platform::alClient);   // fills the host, follows its size
//     host.Realign();
//     window.end();
//     window.resizable(host);
//     window.show(argc, argv);
//     return Fl::run();
//
// For a single report list, platform/FlReportListView.h has the widget ready.
//
// The names follow FLTK's (a widget class per header, FLTK's constructor
// shape) with the platform's T prefix for its own types: "TFl" reads as "our
// type, an Fl_ widget".
//
// What the platform needs from a loop of its own works under the program's:
// the platform paints what changed before the toolkit waits, double-clicks
// are timed by the window system's event stamps, a pending row drag follows
// the pointer, and a cursor set for synchronous work (the hourglass of a long
// sort) shows at once. Forms the program shows as windows of their own keep
// working beside hosted ones.
//
// Focus: the host is one stop of the program's Tab chain. Tab and Shift+Tab
// move through the form's controls and on to the program's next or previous
// widget at either end; keys reach the form only while FLTK gives the host
// the focus, and a click on a control takes it. The program's shortcuts
// stay its own, and so does Escape unless it cancelled a row drag or closed
// a cell editor. The cursor shows through the program's window while the
// pointer is over the host (or a press that began there is held).
//
// Size: the form has the host's place and size. Controls whose Align is
// alClient fill it and follow it when FLTK resizes the host (make the host,
// or a group holding it, the window's resizable()).
//
// The first host installs the FLTK backend unless the program installed a
// backend itself (platform::SetBackend, platform::UseFltkBackend).
#pragma once

#include <FL/Fl_Group.H>

#include <memory>

#include "platform/Forms.h"

namespace platform {

class TFlFormHost : public Fl_Group {
public:
    TFlFormHost(int X, int Y, int W, int H, const char* L = nullptr);
    ~TFlFormHost() override;

    TFlFormHost(const TFlFormHost&) = delete;
    TFlFormHost& operator=(const TFlFormHost&) = delete;

    // The form shown in the host: the host's own empty form, or the one
    // given to SetForm.
    TForm& Form() const { return *m_form; }
    // Shows a form of the program in the host instead of the host's own (the
    // host takes it out of the screen's windows and gives it no border);
    // nullptr goes back to the host's own form. The program keeps owning its
    // form and must not free it while the host shows it.
    void SetForm(TForm* Value);

    // Sizes the form's alClient controls to the form again (after one was
    // added or its Align changed).
    void Realign();

    void resize(int X, int Y, int W, int H) override;

private:
    void Place(TForm& form);
    static void Release(TForm& form);

    std::unique_ptr<TForm> m_ownForm;
    TForm* m_form = nullptr;
};

}  // namespace platform
