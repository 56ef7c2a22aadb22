// One spy for the events of every component: it records each event it hears as
// a name with its arguments as text, in order, so a test can compare the
// sequence, count an event or read what it was given.
//
//   EventSpy spy;
//   spy.Attach(*list);                  // hooks every event the list has
//   list->SetNrOfRows(3);
//   EXPECT_EQ(spy.Count("OnChange"), 1);
//   EXPECT_EQ(spy.Names(), (std::vector<std::string>{"OnChangeSetup", "OnChange"}));
//
// A handler the object already had still runs, after the spy records the
// event; but an event that had none now has one, which matters where the code
// asks whether a handler is assigned: AttachOnly hooks only the events named.
// The spy must outlive the handlers it installs (and their copies, for
// instance by Assign).
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Classes.h"
#include "platform/Sets.h"

// The spy's core needs only the component classes, so the non-visual tests use
// it too. The visual types it formats and attaches to are only declared here;
// their overloads are defined in the visual test support (EventSpyControls.cpp),
// which every test program of the visual layer links.
namespace platform {
struct TPoint;
struct TRect;
enum class TMouseButton;
enum class TShiftStateItem;
class TControl;
class TWinControl;
}  // namespace platform

namespace platform::testing {

// "[Shift,Left]": the members of a shift state in declaration order.
std::string ShiftText(TSet<TShiftStateItem> shift);
// "L", "R" or "M".
std::string ButtonText(TMouseButton button);

// An argument as text: numbers in decimal, bools as true/false, components by
// their name (or class name when unnamed), nil for a null object, points as
// "x,y", rectangles as "l,t,r,b", sets as their bit value, enumerations as their
// ordinal.
inline std::string ArgText(const TObject* object);
inline std::string ArgText(bool value);
inline std::string ArgText(char value);
inline std::string ArgText(const std::string& value);
std::string ArgText(TSet<TShiftStateItem> shift);
std::string ArgText(TMouseButton button);
std::string ArgText(const TPoint& point);
std::string ArgText(const TRect& rect);
inline std::string ArgText(const std::exception& error);

template <typename T>
std::string ArgText(const T& value)
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
{
    return std::to_string(value);
}
template <typename T>
std::string ArgText(const T& value)
    requires std::is_enum_v<T>
{
    return std::to_string(static_cast<long long>(value));
}
template <typename E>
std::string ArgText(const TSet<E>& set) {
    return std::to_string(set.Value());
}
template <typename T>
std::string ArgText(T* const& pointer)
    requires(std::is_convertible_v<T*, const TObject*> && !std::is_same_v<T, TObject>)
{
    return ArgText(static_cast<const TObject*>(pointer));
}

struct TSpyEvent {
    std::string Name;
    // The object that raised the event (its Sender), when it has one.
    const TObject* Sender = nullptr;
    std::vector<std::string> Args;

    // "Name arg1 arg2 ...".
    std::string Text() const;
};

class EventSpy {
public:
    // Hooks every event of the object that the spy knows by name (the events of
    // controls, forms, grids and the report list view); events are recorded
    // under their own names ("OnChange").
    template <typename T>
    void Attach(T& object) {
        AttachAs(object, std::string());
    }
    // The same, recording "source.OnChange", to tell several objects apart.
    template <typename T>
    void AttachAs(T& object, const std::string& source) {
        HookAll(object, source, nullptr);
    }
    // Hooks only the events named ("OnChange", "OnSelectedChange", ...).
    template <typename T>
    void AttachOnly(T& object, const std::vector<std::string>& names) {
        HookAll(object, std::string(), &names);
    }

    // Compact mouse and click lines of a control ("left.MouseDown L[Left] 5,5",
    // "left.MouseUp ...", "left.MouseMove [Left] 7,8", "left.Click",
    // "left.DblClick"), as the input routing tests compare them.
    void Attach(TControl& control, const std::string& source);
    // Compact key and focus lines ("b.KeyDown 13[Shift]", "b.KeyUp ...",
    // "b.KeyPress 97", "b.Enter", "b.Exit").
    void AttachKeys(TWinControl& control, const std::string& source);

    // Records an event by hand, from a handler a test installs itself.
    void Record(std::string name, std::vector<std::string> args = {}, const TObject* sender = nullptr);
    // Records a line "name args..." (the name is the text up to the first space).
    void Add(const std::string& line);

    const std::vector<TSpyEvent>& Events() const { return m_events; }
    // The recorded events' names, in order.
    std::vector<std::string> Names() const;
    // The recorded events as lines (TSpyEvent::Text), in order.
    std::vector<std::string> Log() const;
    // Arguments of the last event of that name; empty when there was none.
    std::vector<std::string> LastArgs(const std::string& name) const;

    // Number of events whose line begins with these whole words: the name
    // alone ("OnChange" counts no "OnChangeSetup") or the name and leading
    // arguments ("target.DragOver leave").
    int Count(const std::string& words) const;
    // Number of events whose line starts with the text, even inside a word
    // ("b.Key" counts "b.KeyDown" and "b.KeyUp").
    int CountPrefix(const std::string& text) const;

    void Clear() { m_events.clear(); }

private:
    // Installs a recorder in one event; the first argument of every event is
    // its sender and is kept apart from the other arguments.
    template <typename R, typename Sender, typename... Args>
    void Hook(std::function<R(Sender, Args...)>& event, std::string name) {
        event = [this, name = std::move(name), previous = event](Sender sender, Args... args) -> R {
            Record(name, {ArgText(args)...}, sender);
            if (previous) return previous(sender, args...);
            if constexpr (!std::is_void_v<R>) return R{};
        };
    }
    template <typename T>
    void HookAll(T& object, const std::string& source, const std::vector<std::string>* only);
    static bool Wanted(const char* name, const std::vector<std::string>* only);

    std::vector<TSpyEvent> m_events;
};

// Every event name the spy looks for; an object gets those it has.
#define ORVEX_SPY_EVENTS(X)                                                                       \
    X(OnChange) X(OnChangeSetup) X(OnSelectedChange) X(OnCheckedChange) X(OnBeforeCheckedChange)  \
    X(OnBeforeFilter) X(OnRequestEditFormat) X(OnGetEditText) X(OnSetEditText) X(OnGetEditMask)   \
    X(OnMouseWheelDown) X(OnMouseWheelUp) X(OnMouseWheel) X(OnPercentDone) X(OnBeforeRenderCell)  \
    X(OnCursorKeyAction) X(OnReadCell) X(OnBeforeSortExchange) X(OnBeforeHTMLExport)              \
    X(OnExportText) X(OnClick) X(OnDblClick) X(OnMouseDown) X(OnMouseUp) X(OnMouseMove)           \
    X(OnDragOver) X(OnDragDrop) X(OnStartDrag) X(OnEndDrag) X(OnResize) X(OnContextPopup)         \
    X(OnEnter) X(OnExit) X(OnKeyDown) X(OnKeyUp) X(OnKeyPress) X(OnStartDock) X(OnEndDock)        \
    X(OnCreate) X(OnDestroy) X(OnShow) X(OnHide) X(OnPaint) X(OnClose) X(OnCloseQuery)            \
    X(OnTopLeftChanged) X(OnDrawCell) X(OnSelectCell) X(OnRowMoved) X(OnColumnMoved)

template <typename T>
void EventSpy::HookAll(T& object, const std::string& source, const std::vector<std::string>* only) {
    const std::string prefix = source.empty() ? std::string() : source + ".";
#define ORVEX_SPY_HOOK(event)                                    \
    if constexpr (requires { object.event = nullptr; }) {        \
        if (Wanted(#event, only)) Hook(object.event, prefix + #event); \
    }
    ORVEX_SPY_EVENTS(ORVEX_SPY_HOOK)
#undef ORVEX_SPY_HOOK
}


// --- The core's definitions: header-only, so that any test program can use the
// spy without linking the visual test support. ---

inline std::string ArgText(const TObject* object) {
    if (object == nullptr) return "nil";
    if (const auto* component = dynamic_cast<const TComponent*>(object); component && !component->Name().empty()) {
        return component->Name();
    }
    return object->ClassName();
}

inline std::string ArgText(bool value) { return value ? "true" : "false"; }
inline std::string ArgText(char value) { return std::to_string(static_cast<int>(static_cast<unsigned char>(value))); }
inline std::string ArgText(const std::string& value) { return value; }
inline std::string ArgText(const std::exception& error) { return error.what(); }

inline std::string TSpyEvent::Text() const {
    std::string text = Name;
    for (const std::string& arg : Args) text += " " + arg;
    return text;
}

inline void EventSpy::Record(std::string name, std::vector<std::string> args, const TObject* sender) {
    m_events.push_back(TSpyEvent{std::move(name), sender, std::move(args)});
}

inline void EventSpy::Add(const std::string& line) {
    const std::size_t space = line.find(' ');
    if (space == std::string::npos) {
        Record(line);
    } else {
        Record(line.substr(0, space), {line.substr(space + 1)});
    }
}

inline std::vector<std::string> EventSpy::Names() const {
    std::vector<std::string> names;
    for (const TSpyEvent& event : m_events) names.push_back(event.Name);
    return names;
}

inline std::vector<std::string> EventSpy::Log() const {
    std::vector<std::string> lines;
    for (const TSpyEvent& event : m_events) lines.push_back(event.Text());
    return lines;
}

inline std::vector<std::string> EventSpy::LastArgs(const std::string& name) const {
    for (auto it = m_events.rbegin(); it != m_events.rend(); ++it) {
        if (it->Name == name) return it->Args;
    }
    return {};
}

inline int EventSpy::Count(const std::string& words) const {
    int count = 0;
    for (const TSpyEvent& event : m_events) {
        const std::string line = event.Text();
        if (line.rfind(words, 0) != 0) continue;
        const bool wholeWords = line.size() == words.size() || line[words.size()] == ' ' ||
                                (!words.empty() && words.back() == ' ');
        if (wholeWords) ++count;
    }
    return count;
}

inline int EventSpy::CountPrefix(const std::string& text) const {
    int count = 0;
    for (const TSpyEvent& event : m_events) {
        if (event.Text().rfind(text, 0) == 0) ++count;
    }
    return count;
}

inline bool EventSpy::Wanted(const char* name, const std::vector<std::string>* only) {
    if (only == nullptr) return true;
    for (const std::string& wanted : *only) {
        if (wanted == name) return true;
    }
    return false;
}

}  // namespace platform::testing
