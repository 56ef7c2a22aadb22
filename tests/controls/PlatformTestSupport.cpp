/*
 * Gives each test a freshly shut down application on a headless backend, and turns input events
 * into text that can be compared. SetUp installs the backend and font engine before a test creates
 * forms through NewForm or ShowForm, and TearDown shuts the application down again. EventSpy hooks
 * its handlers into a control, and each event adds one line to a shared log in the order of
 * arrival, which Count then searches by prefix.
 */
#include "PlatformTestSupport.h"

namespace platform::testing {

void PlatformTest::SetUp() {
    // The shutdown comes before the backend is replaced, so whatever it closes still has the
    // backend it was using.
    Application.Shutdown();
    SetBackend(std::make_unique<THeadlessBackend>());
    SetFontEngine(std::make_unique<TFixedFontEngine>(CharWidth, LineHeight));
    // The cursor belongs to the global Screen object and would otherwise carry over from one test
    // to the next.
    platform::Screen.SetCursor(crDefault);
}

void PlatformTest::TearDown() {
    Application.Shutdown();
    platform::Screen.SetCursor(crDefault);
}

TForm* PlatformTest::NewForm(int left, int top, int width, int height) {
    TForm* form = nullptr;
    Application.CreateForm(form);
    form->SetBounds(left, top, width, height);
    return form;
}

TForm* PlatformTest::ShowForm(int left, int top, int width, int height) {
    TForm* form = NewForm(left, top, width, height);
    form->Show();
    return form;
}

std::string ShiftText(TShiftState shift) {
    // Indexed by the value of TShiftStateItem, so the order must match the enum and the last name
    // must belong to ssDouble. Shift with the left button gives "[Shift,Left]", an empty set "[]".
    static const char* const names[] = {"Shift", "Alt", "Ctrl", "Left", "Right", "Middle", "Double"};
    std::string text = "[";
    for (int i = 0; i <= static_cast<int>(ssDouble); ++i) {
        if (!shift.Contains(static_cast<TShiftStateItem>(i))) continue;
        if (text.size() > 1) text += ",";
        text += names[i];
    }
    return text + "]";
}

std::string ButtonText(TMouseButton button) {
    switch (button) {
    case mbLeft:
        return "L";
    case mbRight:
        return "R";
    case mbMiddle:
        return "M";
    }
    return "?";
}

void EventSpy::Attach(TControl& control, const std::string& name) {
    // The name is copied into each handler, but the spy is held by pointer and must outlive the
    // events. Assigning replaces a handler set earlier. A logged line looks like "panel.MouseDown
    // L[Left] 5,5".
    control.OnMouseDown = [this, name](TObject*, TMouseButton b, TShiftState s, int x, int y) {
        Add(name + ".MouseDown " + ButtonText(b) + ShiftText(s) + " " + std::to_string(x) + "," +
            std::to_string(y));
    };
    control.OnMouseUp = [this, name](TObject*, TMouseButton b, TShiftState s, int x, int y) {
        Add(name + ".MouseUp " + ButtonText(b) + ShiftText(s) + " " + std::to_string(x) + "," +
            std::to_string(y));
    };
    control.OnMouseMove = [this, name](TObject*, TShiftState s, int x, int y) {
        Add(name + ".MouseMove " + ShiftText(s) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    control.OnClick = [this, name](TObject*) { Add(name + ".Click"); };
    control.OnDblClick = [this, name](TObject*) { Add(name + ".DblClick"); };
}

void EventSpy::AttachKeys(TWinControl& control, const std::string& name) {
    control.OnKeyDown = [this, name](TObject*, std::uint16_t& key, TShiftState s) {
        Add(name + ".KeyDown " + std::to_string(key) + ShiftText(s));
    };
    control.OnKeyUp = [this, name](TObject*, std::uint16_t& key, TShiftState s) {
        Add(name + ".KeyUp " + std::to_string(key) + ShiftText(s));
    };
    control.OnKeyPress = [this, name](TObject*, char& key) {
        // Logged as a number so that control characters stay readable: Enter gives 13.
        Add(name + ".KeyPress " + std::to_string(static_cast<int>(key)));
    };
    control.OnEnter = [this, name](TObject*) { Add(name + ".Enter"); };
    control.OnExit = [this, name](TObject*) { Add(name + ".Exit"); };
}

int EventSpy::Count(const std::string& prefix) const {
    int count = 0;
    for (const std::string& line : m_log) {
        // Searching backwards from position 0 can match only at the start of the line. The prefix
        // "a.Mouse" counts presses, releases and moves of "a", and an empty prefix counts every
        // line.
        if (line.rfind(prefix, 0) == 0) ++count;
    }
    return count;
}

}  // namespace platform::testing
