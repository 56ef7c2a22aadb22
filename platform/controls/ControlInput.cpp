// TControl: the mouse, wheel and drag-and-drop hooks and their events.
#include "platform/Controls.h"
#include "platform/controls/ControlWatch.h"
#include "platform/controls/DragManager.h"

namespace platform {

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    // A wheel handler may free the control; nothing of it is touched after that.
    detail::TControlWatch alive(this);
    bool handled = false;
    if (OnMouseWheel) OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
    // handled is a local, so it can be read even when the handler has freed the control. A handled
    // event does not reach the running total.
    if (handled) return true;
    if (alive.Get() == nullptr) return false;
    // Fine-grained wheels send fractions of a notch; the remainder waits in
    // the running total until it adds up to a whole notch.
    m_wheelAccumulator += WheelDelta;
    bool result = false;
    // With WHEEL_DELTA at 120, two events of 80 make 160: the second raises one DoMouseWheelUp and
    // leaves 40. The total is adjusted before the handler runs, because the control may be gone
    // afterwards. The result is that of the last notch, or false when none was completed.
    while (m_wheelAccumulator <= -WHEEL_DELTA) {
        m_wheelAccumulator += WHEEL_DELTA;
        result = DoMouseWheelDown(Shift, MousePos);
        if (alive.Get() == nullptr) return result;
    }
    while (m_wheelAccumulator >= WHEEL_DELTA) {
        m_wheelAccumulator -= WHEEL_DELTA;
        result = DoMouseWheelUp(Shift, MousePos);
        if (alive.Get() == nullptr) return result;
    }
    return result;
}

bool TControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    // Without a handler the notch counts as not handled.
    bool handled = false;
    if (OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, handled);
    return handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    bool handled = false;
    if (OnMouseWheelUp) OnMouseWheelUp(this, Shift, MousePos, handled);
    return handled;
}

void TControl::BeginDrag(bool Immediate, int Threshold) {
    // A negative Threshold selects DefaultDragThreshold, 5 pixels; 0 is passed on as given.
    detail::TDragManager::Instance().Begin(this, Immediate,
                                           Threshold < 0 ? DefaultDragThreshold : Threshold);
}

void TControl::EndDrag(bool Drop) {
    auto& manager = detail::TDragManager::Instance();
    // A control that is not the drag's source cannot end it here; its call does nothing.
    if (manager.Source() == this) manager.End(Drop);
}

bool TControl::Dragging() const {
    const auto& manager = detail::TDragManager::Instance();
    // True in each phase but Idle, for the source control alone.
    return manager.Phase() != detail::TDragPhase::Idle && manager.Source() == this;
}

void TControl::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
    // Without a handler Accept keeps the value the caller gave it.
    if (OnDragOver) OnDragOver(this, Source, X, Y, State, Accept);
}

void TControl::DragDrop(TObject* Source, int X, int Y) {
    if (OnDragDrop) OnDragDrop(this, Source, X, Y);
}

void TControl::DoStartDrag(TDragObject*& DragObject) {
    // The handler gets DragObject by reference and can put its own object there for the caller.
    if (OnStartDrag) OnStartDrag(this, DragObject);
}

void TControl::DoEndDrag(TObject* Target, int X, int Y) {
    if (OnEndDrag) OnEndDrag(this, Target, X, Y);
}

}  // namespace platform
