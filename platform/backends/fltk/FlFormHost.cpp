#include "platform/FlFormHost.h"

#include "platform/FltkBackend.h"

namespace platform {

namespace {

TNativeWindow NativeWindowOf(Fl_Group& group) {
    return reinterpret_cast<TNativeWindow>(&group);
}

}  // namespace

TFlFormHost::TFlFormHost(int X, int Y, int W, int H, const char* L)
    : Fl_Group(X, Y, W, H, L) {
    // The host holds the form's window only: the program's next widgets go
    // to the program's group again.
    end();
    if (!BackendChosen()) UseFltkBackend();
    m_ownForm = std::make_unique<TForm>(nullptr);
    Place(*m_ownForm);
}

TFlFormHost::~TFlFormHost() {
    // The form's window is a child of this group: it goes before the group
    // deletes its children.
    if (m_form != m_ownForm.get()) Release(*m_form);
    m_form = nullptr;
    m_ownForm.reset();
    clear();
}

void TFlFormHost::SetForm(TForm* Value) {
    TForm* next = Value != nullptr ? Value : m_ownForm.get();
    if (next == m_form) return;
    if (m_form == m_ownForm.get()) {
        m_ownForm->Hide();
    } else {
        Release(*m_form);
    }
    Place(*next);
}

void TFlFormHost::Release(TForm& form) {
    form.Hide();
    form.SetParentWindow(NoNativeWindow);
}

void TFlFormHost::Place(TForm& form) {
    m_form = &form;
    // The host decides where the form is; a centring position would move it.
    form.SetPosition(poDesigned);
    form.SetBorderStyle(bsNone);
    form.SetParentWindow(NativeWindowOf(*this));
    form.SetBounds(x(), y(), w(), h());
    Realign();
    form.Show();
}

void TFlFormHost::Realign() {
    if (m_form == nullptr) return;
    const TRect client = m_form->ClientRect();
    for (int i = 0; i < m_form->ControlCount(); ++i) {
        TControl* control = m_form->Controls(i);
        if (control->Align() != alClient) continue;
        control->SetBounds(client.Left, client.Top, client.Width(), client.Height());
    }
}

void TFlFormHost::resize(int X, int Y, int W, int H) {
    // The form's window is sized with the form, not scaled by the group.
    Fl_Widget::resize(X, Y, W, H);
    if (m_form == nullptr) return;
    m_form->SetBounds(X, Y, W, H);
    Realign();
}

}  // namespace platform
