/*
 * Decides where Tab leads by asking the form for its next control, then comparing both controls'
 * places in the tab order to detect a step past either end.
 */
#include "platform/backends/fltk/HostFocus.h"

#include <algorithm>
#include <vector>

namespace platform::fltk {

namespace {

int TabPosition(const std::vector<TWinControl*>& order, const TWinControl* control) {
    const auto it = std::find(order.begin(), order.end(), control);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

}  // namespace

TWinControl* TabTargetInside(const TForm& form, TTabDirection direction) {
    const bool forward = direction == TTabDirection::Forward;
    TWinControl* active = form.ActiveControl();
    TWinControl* next = form.FindNextControl(active, forward, true);
    if (next == nullptr) return nullptr;
    std::vector<TWinControl*> order;
    form.GetTabOrderList(order);
    const int from = TabPosition(order, active);
    // Nothing focused yet: the first step lands inside, as it does on a form
    // of its own.
    if (from < 0) return next;
    const int to = TabPosition(order, next);
    // Equal places count as a wrap: forward from place 2 to 0 gives nullptr, and so does a sole
    // control that finds itself, at 0 and 0.
    const bool wrapped = forward ? to <= from : to >= from;
    return wrapped ? nullptr : next;
}

TWinControl* EntryControl(const TForm& form, TTabDirection direction) {
    return form.FindNextControl(nullptr, direction == TTabDirection::Forward, true);
}

}  // namespace platform::fltk
