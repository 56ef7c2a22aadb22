/*
 * Turns component events into text records and answers questions about their order, number and
 * arguments. The handlers set by Attach and AttachKeys format what they receive and pass it to
 * Record, which appends to one list; Add feeds the same list from a ready line. The queries walk
 * that list and change nothing, and those that compare or return whole lines rebuild them through
 * TSpyEvent::Text.
 */
#include "EventSpy.h"

namespace platform::testing {

std::string ShiftText(TShiftState shift) {
    // Indexed by the ordinal of TShiftStateItem, so the order must follow the enumeration, and the
    // loop's end at ssDouble must match the last entry.
    static const char* const names[] = {"Shift", "Alt", "Ctrl", "Left", "Right", "Middle", "Double"};
    std::string text = "[";
    for (int i = 0; i <= static_cast<int>(ssDouble); ++i) {
        if (!shift.Contains(static_cast<TShiftStateItem>(i))) continue;
        // A size above 1 means that a name already follows the bracket. Shift with Left gives
        // "[Shift,Left]", and an empty state gives "[]".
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
    // Reached only by a value outside the three buttons, which stays visible in the log instead of
    // passing for one of them.
    return "?";
}

std::string ArgText(const TObject* object) {
    if (object == nullptr) return "nil";
    if (const auto* component = dynamic_cast<const TComponent*>(object); component && !component->Name().empty()) {
        return component->Name();
    }
    return object->ClassName();
}

std::string ArgText(bool value) { return value ? "true" : "false"; }
// The step through unsigned char keeps bytes above 127 positive where char is signed: 0xE9 becomes
// "233", not "-23".
std::string ArgText(char value) { return std::to_string(static_cast<int>(static_cast<unsigned char>(value))); }
std::string ArgText(const std::string& value) { return value; }
std::string ArgText(TShiftState shift) { return ShiftText(shift); }
std::string ArgText(TMouseButton button) { return ButtonText(button); }
std::string ArgText(const TPoint& point) { return std::to_string(point.X) + "," + std::to_string(point.Y); }
std::string ArgText(const TRect& rect) {
    return std::to_string(rect.Left) + "," + std::to_string(rect.Top) + "," + std::to_string(rect.Right) + "," +
           std::to_string(rect.Bottom);
}
std::string ArgText(const std::exception& error) { return error.what(); }

std::string TSpyEvent::Text() const {
    std::string text = Name;
    for (const std::string& arg : Args) text += " " + arg;
    return text;
}

void EventSpy::Record(std::string name, std::vector<std::string> args, const TObject* sender) {
    m_events.push_back(TSpyEvent{std::move(name), sender, std::move(args)});
}

// Everything after the first space becomes a single argument: "OnChange 1 2" is stored as the name
// "OnChange" with the one argument "1 2", and LastArgs returns it that way.
void EventSpy::Add(const std::string& line) {
    const std::size_t space = line.find(' ');
    if (space == std::string::npos) {
        Record(line);
    } else {
        Record(line.substr(0, space), {line.substr(space + 1)});
    }
}

std::vector<std::string> EventSpy::Names() const {
    std::vector<std::string> names;
    for (const TSpyEvent& event : m_events) names.push_back(event.Name);
    return names;
}

std::vector<std::string> EventSpy::Log() const {
    std::vector<std::string> lines;
    for (const TSpyEvent& event : m_events) lines.push_back(event.Text());
    return lines;
}

// Searches from the newest event back and needs the full name. An empty result can also mean that
// the last such event had no arguments; Count tells the two apart.
std::vector<std::string> EventSpy::LastArgs(const std::string& name) const {
    for (auto it = m_events.rbegin(); it != m_events.rend(); ++it) {
        if (it->Name == name) return it->Args;
    }
    return {};
}

int EventSpy::Count(const std::string& words) const {
    int count = 0;
    for (const TSpyEvent& event : m_events) {
        const std::string line = event.Text();
        if (line.rfind(words, 0) != 0) continue;
        // Reading the character after the prefix is in range because equal lengths were accepted
        // first. For "OnChange", the line "OnChange 3" has a space there and counts, while
        // "OnChangeSetup" has an S and does not. Words that end in a space already close the last
        // word.
        const bool wholeWords = line.size() == words.size() || line[words.size()] == ' ' ||
                                (!words.empty() && words.back() == ' ');
        if (wholeWords) ++count;
    }
    return count;
}

int EventSpy::CountPrefix(const std::string& text) const {
    int count = 0;
    for (const TSpyEvent& event : m_events) {
        if (event.Text().rfind(text, 0) == 0) ++count;
    }
    return count;
}

// A null list means no filter, whereas an empty list lets no event through. The comparison is by
// exact, case-sensitive text.
bool EventSpy::Wanted(const char* name, const std::vector<std::string>* only) {
    if (only == nullptr) return true;
    for (const std::string& wanted : *only) {
        if (wanted == name) return true;
    }
    return false;
}

// Joins both coordinates into one argument, so a mouse event has two: buttons or shift state, then
// position.
static std::string Position(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

// Each assignment replaces the handler the control had, and the old one is not called, unlike with
// the hooks that Attach without a source installs. The source name is captured by copy, so the
// caller's string need not live on.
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

// Also replaces existing handlers. The key arrives by reference, but the recorders only read it,
// so the control goes on with the key it passed.
void EventSpy::AttachKeys(TWinControl& control, const std::string& source) {
    control.OnKeyDown = [this, source](TObject* sender, std::uint16_t& key, TShiftState s) {
        // Key code and shift state form one argument: 13 with Shift is recorded as "13[Shift]".
        Record(source + ".KeyDown", {std::to_string(key) + ShiftText(s)}, sender);
    };
    control.OnKeyUp = [this, source](TObject* sender, std::uint16_t& key, TShiftState s) {
        Record(source + ".KeyUp", {std::to_string(key) + ShiftText(s)}, sender);
    };
    control.OnKeyPress = [this, source](TObject* sender, char& key) {
        Record(source + ".KeyPress", {std::to_string(static_cast<int>(key))}, sender);
    };
    control.OnEnter = [this, source](TObject* sender) { Record(source + ".Enter", {}, sender); };
    control.OnExit = [this, source](TObject* sender) { Record(source + ".Exit", {}, sender); };
}

}  // namespace platform::testing
