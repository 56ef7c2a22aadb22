// TWinControl: children, tab order, focus, keyboard hooks and the window
// handle.
#include <algorithm>

#include "platform/Controls.h"
#include "platform/FindLast.h"
#include "platform/ScopedRollback.h"
#include "platform/controls/FormsHook.h"

namespace platform {

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
    detail::ForgetActive(this);
    // Children outlive their parent as top-level controls; whoever owns them
    // (normally the form, through its components) deletes them.
    for (TControl* child : m_controls) {
        // Also turns every watch on the child to nullptr, although the child itself lives on.
        detail::ForgetControl(child);
        child->m_parent = nullptr;
        child->m_canvasValid = false;
    }
    m_controls.clear();
    m_tabList.clear();
}

TControl* TWinControl::Controls(int Index) const {
    if (Index < 0 || Index >= ControlCount()) return nullptr;
    return m_controls[static_cast<std::size_t>(Index)];
}

// Appends the control, which puts it in front of its earlier siblings for ControlAtPos. The parent
// link is set before the font, color and 3D notifications so that the control can reach its new
// parent while handling them.
void TWinControl::InsertControl(TControl* AControl) {
    m_controls.push_back(AControl);
    AControl->m_parent = this;
    auto* window = dynamic_cast<TWinControl*>(AControl);
    if (window != nullptr) {
        const int wanted = window->m_pendingTabOrder;
        // With three windows in the list, a wanted order of 1 makes this the second, while -1 or 3
        // puts it last.
        if (wanted >= 0 && wanted < static_cast<int>(m_tabList.size())) {
            m_tabList.insert(m_tabList.begin() + wanted, window);
        } else {
            m_tabList.push_back(window);
        }
        // The wish is used once; a later insertion appends unless SetTabOrder is called while the
        // control has no parent.
        window->m_pendingTabOrder = -1;
    }
    // The control now draws into this tree's surface; its own goes away.
    AControl->m_surface.reset();
    AControl->m_dirty.Clear();
    AControl->m_drawnRect = TRect{};
    AControl->m_canvasValid = false;
    AControl->ParentFontChanged();
    AControl->ParentColorChanged();
    if (window != nullptr) window->ParentCtl3DChanged();
    AControl->Invalidate();
    // A parent that already has its handle will not create it again, so the newcomer's subtree is
    // brought level here.
    if (window != nullptr && m_handleAllocated) window->CreateHandleTree();
}

// Does nothing when the control is not a child of this one. The focus is cleared and the area
// invalidated while the parent link still stands, because both the form and the surface are
// reached through it.
void TWinControl::RemoveControl(TControl* AControl) {
    const auto it = FindLast(m_controls, AControl);
    if (it == m_controls.end()) return;
    if (auto* window = dynamic_cast<TWinControl*>(AControl)) detail::ForgetActive(window);
    AControl->Invalidate();
    m_controls.erase(it);
    if (auto* window = dynamic_cast<TWinControl*>(AControl)) {
        const auto tab = FindLast(m_tabList, window);
        if (tab != m_tabList.end()) m_tabList.erase(tab);
    }
    AControl->m_parent = nullptr;
    AControl->m_canvasValid = false;
}

// Looks at direct children only, with Pos in the coordinates of their BoundsRect. Windowed
// children are tried first, as they lie above graphic ones whatever the insertion order; within
// each kind the last inserted wins. A disabled child that is skipped lets the point through to
// what lies beneath it.
TControl* TWinControl::ControlAtPos(const TPoint& Pos, bool AllowDisabled) const {
    for (int pass = 0; pass < 2; ++pass) {
        const bool wantWindow = pass == 0;
        for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) {
            TControl* child = *it;
            const bool isWindow = dynamic_cast<TWinControl*>(child) != nullptr;
            if (isWindow != wantWindow || !child->Visible()) continue;
            if (!AllowDisabled && !child->Enabled()) continue;
            if (PtInRect(child->BoundsRect(), Pos)) return child;
        }
    }
    return nullptr;
}

// A control contains itself; null gives false.
bool TWinControl::ContainsControl(const TControl* Control) const {
    for (const TControl* c = Control; c != nullptr; c = c->Parent()) {
        if (c == this) return true;
    }
    return false;
}

bool TWinControl::Focused() const {
    const TWinControl* form = detail::FormOf(this);
    return form != nullptr && form != this && detail::ActiveControl(form) == this;
}

// Every control from this one up to the form must be visible and enabled, so a hidden panel blocks
// all it holds. A form, or a control without one, cannot take the focus.
bool TWinControl::CanFocus() const {
    const TWinControl* form = detail::FormOf(this);
    if (form == nullptr || form == this) return false;
    // The form itself may still be hidden: focus set before Show is kept.
    for (const TControl* c = this; c != form; c = c->Parent()) {
        if (!c->Visible() || !c->Enabled()) return false;
    }
    return form->Enabled();
}

void TWinControl::SetFocus() {
    if (!CanFocus()) return;
    detail::SetActiveControl(detail::FormOf(this), this);
}

int TWinControl::TabOrder() const {
    // Without a parent there is no list to search, so the order wished for is reported.
    if (Parent() == nullptr) return m_pendingTabOrder;
    const auto& list = Parent()->m_tabList;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int Value) {
    if (Parent() == nullptr) {
        m_pendingTabOrder = Value;
        return;
    }
    auto& list = Parent()->m_tabList;
    auto it = std::find(list.begin(), list.end(), this);
    // Value counts positions after the removal: in A, B, C, moving A to 1 gives B, A, C. A
    // negative or too large value moves the control to the end.
    if (it != list.end()) list.erase(it);
    if (Value >= 0 && Value < static_cast<int>(list.size())) {
        list.insert(list.begin() + Value, this);
    } else {
        list.push_back(this);
    }
}

// Lists each child right before its own descendants, so tabbing goes through a container's
// contents before moving to its next sibling.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
    for (TWinControl* child : m_tabList) {
        List.push_back(child);
        child->GetTabOrderList(List);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward,
                                          bool CheckTabStop) const {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    const int count = static_cast<int>(list.size());
    // Also keeps the modulo below from dividing by zero.
    if (count == 0) return nullptr;
    auto it = std::find(list.begin(), list.end(), CurControl);
    int start;
    if (it != list.end()) {
        start = static_cast<int>(it - list.begin());
    } else {
        // An unknown or null CurControl starts just outside the list, so the first step lands on
        // the first entry going forward or the last going back.
        start = GoForward ? -1 : count;
    }
    // The last step comes back to CurControl when it is in the list, so it is returned if nothing
    // else qualifies.
    for (int step = 1; step <= count; ++step) {
        int index = GoForward ? start + step : start - step;
        // Adding count handles negative remainders: with three entries, going back from 0 gives
        // -1, then 2; going forward from 2 gives 3, then 0.
        index = ((index % count) + count) % count;
        TWinControl* candidate = list[static_cast<std::size_t>(index)];
        if ((!CheckTabStop || candidate->TabStop()) && candidate->CanFocus()) return candidate;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
    if (TWinControl* next = FindNextControl(CurControl, GoForward, CheckTabStop)) next->SetFocus();
}

void TWinControl::HandleNeeded() {
    if (m_handleAllocated) return;
    // Parents get their handles first, and creating one walks down through its children.
    if (Parent() != nullptr) Parent()->HandleNeeded();
    // The parent's handle creation may have reached this control already.
    if (!m_handleAllocated) CreateHandleTree();
}

void TWinControl::CreateHandleTree() {
    // The second flag stops a nested call made during CreateWnd from creating the handle twice.
    if (!m_handleAllocated && !m_creatingHandle) {
        {
            TScopedRollback<bool> creating(m_creatingHandle, true);
            CreateWnd();
        }
        m_handleAllocated = true;
    }
    // Iterates over a copy, because creating a child's handle may change m_tabList and invalidate
    // its iterators.
    const std::vector<TWinControl*> children = m_tabList;
    for (TWinControl* child : children) child->CreateHandleTree();
}

void TWinControl::CreateWnd() {
    // Set before Invalidate, so a HandleNeeded call made from there returns at once.
    m_handleAllocated = true;
    Invalidate();
}

// Key is passed on by reference, so a change made by the handler reaches the caller; KeyUp and
// KeyPress work the same way.
void TWinControl::KeyDown(std::uint16_t& Key, TShiftState Shift) {
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(std::uint16_t& Key, TShiftState Shift) {
    if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char& Key) {
    if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::CharArrived(char& Key) { KeyPress(Key); }

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

}  // namespace platform
