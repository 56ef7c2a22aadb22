// The spy's visual part: formatting of the input types and the compact mouse
// and key lines of controls.
#include "EventSpy.h"

#include "platform/Controls.h"
#include "platform/Graphics.h"

namespace platform::testing {

// Lists the set members in enum order between brackets, so the same set gives the same text:
// ssCtrl with ssLeft gives "[Ctrl,Left]", and an empty set gives "[]".
std::string ShiftText(TShiftState shift) {
    // Indexed by the ordinal of TShiftStateItem, so the order here must follow the enum up to
    // ssDouble, where the loop ends.
    static const char* const names[] = {"Shift", "Alt", "Ctrl", "Left", "Right", "Middle", "Double"};
    std::string text = "[";
    for (int i = 0; i <= static_cast<int>(ssDouble); ++i) {
        if (!shift.Contains(static_cast<TShiftStateItem>(i))) continue;
        // A size above 1 means a name already follows the bracket, so no comma precedes the first
        // one.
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

// Overloads let a caller format an argument by its type alone.
std::string ArgText(TShiftState shift) { return ShiftText(shift); }
std::string ArgText(TMouseButton button) { return ButtonText(button); }
std::string ArgText(const TPoint& point) { return std::to_string(point.X) + "," + std::to_string(point.Y); }
std::string ArgText(const TRect& rect) {
    return std::to_string(rect.Left) + "," + std::to_string(rect.Top) + "," + std::to_string(rect.Right) + "," +
           std::to_string(rect.Bottom);
}

static std::string Position(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

// Takes over the five mouse events by assignment, replacing the handlers they had. The lambdas
// hold this spy by pointer and source by value, so the spy must outlive any event the control can
// still fire. With source "list", a left press at 12,7 with Shift and Left set records
// "list.MouseDown" with "L[Shift,Left]" and "12,7".
void EventSpy::Attach(TControl& control, const std::string& source) {
    control.OnMouseDown = [this, source](TObject* sender, TMouseButton b, TShiftState s, int x, int y) {
        Record(source + ".MouseDown", {ButtonText(b) + ShiftText(s), Position(x, y)}, sender);
    };
    control.OnMouseUp = [this, source](TObject* sender, TMouseButton b, TShiftState s, int x, int y) {
        Record(source + ".MouseUp", {ButtonText(b) + ShiftText(s), Position(x, y)}, sender);
    };
    control.OnMouseMove = [this, source](TObject* sender, TShiftState s, int x, int y) {
        Record(source + ".MouseMove", {ShiftText(s), Position(x, y)}, sender);
    };
    control.OnClick = [this, source](TObject* sender) { Record(source + ".Click", {}, sender); };
    control.OnDblClick = [this, source](TObject* sender) { Record(source + ".DblClick", {}, sender); };
}

void EventSpy::AttachKeys(TWinControl& control, const std::string& source) {
    // The key arrives by reference but is only read, so spying does not swallow it.
    control.OnKeyDown = [this, source](TObject* sender, std::uint16_t& key, TShiftState s) {
        Record(source + ".KeyDown", {std::to_string(key) + ShiftText(s)}, sender);
    };
    control.OnKeyUp = [this, source](TObject* sender, std::uint16_t& key, TShiftState s) {
        Record(source + ".KeyUp", {std::to_string(key) + ShiftText(s)}, sender);
    };
    control.OnKeyPress = [this, source](TObject* sender, char& key) {
        // Recorded as a number so control characters stay readable: Enter gives "13".
        Record(source + ".KeyPress", {std::to_string(static_cast<int>(key))}, sender);
    };
    control.OnEnter = [this, source](TObject* sender) { Record(source + ".Enter", {}, sender); };
    control.OnExit = [this, source](TObject* sender) { Record(source + ".Exit", {}, sender); };
}

}  // namespace platform::testing
