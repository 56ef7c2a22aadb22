// The application object, the screen and the installed backend.
#include "platform/forms/Application.h"

#include <iostream>

#include "platform/Forms.h"
#include "platform/HeadlessScreen.h"
#include "platform/ScopedRollback.h"
#include "platform/forms/FillFormsHook.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormAccess.h"
#include "platform/forms/InputRouter.h"

namespace platform {

namespace {

// A plain pointer, constant-initialised and never destroyed: forms freed while
// the program exits still close their windows through it.
TBackend* g_backend = nullptr;
bool g_backendChosen = false;

// Controls reach the router and the focus through the forms hook; it is
// filled before the application and any form exist.
const bool g_formsHookFilled = (detail::FillFormsHook(), true);

}  // namespace

// The screen is defined before the application so that it outlives it: the
// application frees its forms in its destructor, and that updates the cursor.
TScreen Screen;
TApplication Application;

void SetBackend(std::unique_ptr<TBackend> backend) {
    std::vector<TForm*> forms = detail::AllForms();
    for (TForm* form : forms) detail::TFormAccess::DropWindow(*form);
    delete g_backend;
    g_backend = backend.release();
    g_backendChosen = true;
    detail::router::ResetInput();
    for (TForm* form : forms) {
        if (!form->HandleAllocated()) continue;
        detail::TFormAccess::EnsureWindow(*form);
        if (form->Visible()) {
            Backend().ShowWindow(form->WindowHandle(), true);
            form->Invalidate();
        }
    }
    detail::router::RepaintAll();
}

void detail::AdoptBackend(std::unique_ptr<TBackend> successor) {
    delete g_backend;
    g_backend = successor.release();
}

TBackend& Backend() {
    if (g_backend == nullptr) g_backend = new THeadlessScreen();
    return *g_backend;
}

bool BackendChosen() {
    return g_backendChosen;
}

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() {
    Shutdown();
}

void TApplication::Initialize() {
    Backend();
}

void TApplication::Run() {
    if (m_mainForm == nullptr) return;
    {
        TScopedRollback<bool> running(m_running, true);
        // Showing paints the form and runs OnShow: their exceptions are
        // reported like those of any other handler, and the loop runs.
        try {
            m_mainForm->Show();
        } catch (const std::exception& e) {
            HandleException(e);
        }
        detail::router::AfterEvent();
        while (!m_terminated) {
            if (!Backend().PumpEvents(TPumpMode::Wait)) break;
        }
    }
    detail::router::AfterEvent();
}

void TApplication::ProcessMessages() {
    while (!m_terminated && Backend().PumpEvents(TPumpMode::NoWait)) {
    }
    detail::router::AfterEvent();
}

void TApplication::Terminate() {
    m_terminated = true;
    if (m_running) Backend().Wake();
}

void TApplication::HandleException(const std::exception& E) {
    if (OnException) {
        OnException(this, E);
    } else {
        std::cerr << "Exception: " << E.what() << '\n';
    }
}

void TApplication::Shutdown() {
    detail::FreeReleasedForms();
    // OnDestroy runs while every form is still whole, as handlers of one form
    // may look at another.
    for (int i = ComponentCount() - 1; i >= 0; --i) {
        if (auto* form = dynamic_cast<TForm*>(Components(i))) form->DoDestroy();
    }
    DestroyComponents();
    m_mainForm = nullptr;
    m_terminated = false;
    m_running = false;
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
    // Without its main form the program has nothing left to run for.
    if (Operation == opRemove && AComponent == m_mainForm) {
        m_mainForm = nullptr;
        Terminate();
    }
    TComponent::Notification(AComponent, Operation);
}

void TScreen::SetCursor(TCursor Value) {
    if (Value == m_cursor) return;
    m_cursor = Value;
    detail::router::UpdateCursor();
}

int TScreen::Width() const {
    return Backend().ScreenSize().cx;
}

int TScreen::Height() const {
    return Backend().ScreenSize().cy;
}

int TScreen::FormCount() const {
    return static_cast<int>(detail::AllForms().size());
}

TForm* TScreen::Forms(int Index) const {
    const auto& forms = detail::AllForms();
    if (Index < 0 || Index >= static_cast<int>(forms.size())) return nullptr;
    return forms[static_cast<std::size_t>(Index)];
}

}  // namespace platform
