/*
 * Runs each test between two application shutdowns, with a new backend and font engine installed
 * after the first. Forms made here belong to the application, which tests must not delete.
 */
#include "HeadlessFixture.h"

namespace platform::testing {

void HeadlessTest::SetUp() {
    Application.Shutdown();
    SetBackend(std::make_unique<THeadlessBackend>());
    SetFontEngine(std::make_unique<TFixedFontEngine>(CharWidth, LineHeight));
    Screen.SetCursor(crDefault);
}

void HeadlessTest::TearDown() {
    // Objects the test owns go first: they may still refer to forms.
    while (!m_owned.empty()) m_owned.pop_back();
    Application.Shutdown();
    Screen.SetCursor(crDefault);
}

TForm* HeadlessTest::NewForm(int left, int top, int width, int height) {
    TForm* form = nullptr;
    Application.CreateForm(form);
    form->SetBounds(left, top, width, height);
    return form;
}

TForm* HeadlessTest::ShowForm(int left, int top, int width, int height) {
    TForm* form = NewForm(left, top, width, height);
    form->Show();
    return form;
}

}  // namespace platform::testing
