// The drag-and-drop state machine (see DragManager.h for its states).
#include "platform/controls/DragManager.h"

#include <cstdlib>

#include "platform/controls/ControlAccess.h"
#include "platform/controls/ControlWatch.h"
#include "platform/controls/FormsHook.h"

namespace platform::detail {

TDragManager& TDragManager::Instance() {
    // Never destroyed: controls deleted during program exit still report to it.
    static auto* instance = new TDragManager;
    return *instance;
}

void TDragManager::Begin(TControl* source, bool immediate, int threshold) {
    // Handlers call BeginDrag on every move while the button is held; only
    // the first call counts, so the start point stays where the drag began.
    // A program may ask for a drag without a button held (a handler called
    // directly); the drag then waits, like any other, for the pointer to
    // travel, and ends at the next release or Escape.
    if (m_phase != TDragPhase::Idle || source == nullptr) return;
    m_source = source;
    m_dragObject = nullptr;
    m_target = nullptr;
    m_accepted = false;
    m_threshold = threshold;
    m_startPos = PointerPos();
    m_lastPos = m_startPos;
    if (immediate) {
        StartDragging();
    } else {
        m_phase = TDragPhase::MaybeDrag;
    }
}

bool TDragManager::PointerMoved(const TPoint& screenPos) {
    m_lastPos = screenPos;
    switch (m_phase) {
    case TDragPhase::Idle:
        return false;
    case TDragPhase::MaybeDrag:
        if (std::abs(screenPos.X - m_startPos.X) < m_threshold &&
            std::abs(screenPos.Y - m_startPos.Y) < m_threshold) {
            return false;
        }
        StartDragging();
        return true;
    case TDragPhase::Dragging:
        TrackTarget(screenPos);
        return true;
    }
    return false;
}

bool TDragManager::PointerReleased(const TPoint& screenPos) {
    if (m_phase != TDragPhase::Dragging) return false;
    m_lastPos = screenPos;
    TrackTarget(screenPos);
    End(true);
    return true;
}

void TDragManager::End(bool drop) {
    switch (m_phase) {
    case TDragPhase::Idle:
        return;
    case TDragPhase::MaybeDrag:
        m_phase = TDragPhase::Idle;
        m_source = nullptr;
        return;
    case TDragPhase::Dragging:
        Finish(drop && m_accepted ? m_target : nullptr, m_lastPos);
        return;
    }
}

bool TDragManager::CancelByKey() {
    if (m_phase == TDragPhase::MaybeDrag) {
        End(false);
        return false;
    }
    if (m_phase != TDragPhase::Dragging) return false;
    End(false);
    return true;
}

void TDragManager::ForgetControl(TControl* control) {
    if (control == nullptr) return;
    if (control == m_source) {
        m_phase = TDragPhase::Idle;
        m_source = nullptr;
        m_dragObject = nullptr;
        m_target = nullptr;
        m_accepted = false;
    } else if (control == m_target) {
        m_target = nullptr;
        m_accepted = false;
    }
}

TCursor TDragManager::DragCursor() const {
    if (m_phase != TDragPhase::Dragging) return crDefault;
    return m_accepted ? m_source->DragCursor() : crNoDrop;
}

TObject* TDragManager::SourceObject() const {
    if (m_dragObject != nullptr) return m_dragObject;
    return m_source;
}

void TDragManager::StartDragging() {
    m_phase = TDragPhase::Dragging;
    TControlWatch source(m_source);
    DragStarted();
    if (source.Get() == nullptr || m_phase != TDragPhase::Dragging) return;
    TDragObject* object = nullptr;
    TControlAccess::DoStartDrag(*m_source, object);
    if (source.Get() == nullptr || m_phase != TDragPhase::Dragging) return;
    m_dragObject = object;
    TrackTarget(m_lastPos);
    UpdateCursor();
}

void TDragManager::TrackTarget(const TPoint& screenPos) {
    TControl* target = FindDragTarget(screenPos, false);
    TObject* source = SourceObject();
    if (target != m_target) {
        if (m_target != nullptr) {
            TControl* previous = m_target;
            m_target = nullptr;
            m_accepted = false;
            // The leave carries the last point inside the target, so a
            // target that shows feedback at the pointer can keep it where the
            // pointer left, not at a point outside itself.
            const TPoint p = previous->ScreenToClient(m_targetPos);
            bool ignored = false;
            previous->DragOver(source, p.X, p.Y, dsDragLeave, ignored);
            if (m_phase != TDragPhase::Dragging) return;
            // The leave handler may have removed the control that is now
            // under the pointer; look again.
            target = FindDragTarget(screenPos, false);
        }
        if (target == nullptr) return;
        m_target = target;
        m_targetPos = screenPos;
        TControlWatch watch(target);
        const TPoint p = target->ScreenToClient(screenPos);
        bool accept = static_cast<bool>(target->OnDragOver);
        target->DragOver(source, p.X, p.Y, dsDragEnter, accept);
        if (watch.Get() != nullptr && m_target == target) m_accepted = accept;
        return;
    }
    if (target == nullptr) return;
    m_targetPos = screenPos;
    TControlWatch watch(target);
    const TPoint p = target->ScreenToClient(screenPos);
    bool accept = static_cast<bool>(target->OnDragOver);
    target->DragOver(source, p.X, p.Y, dsDragMove, accept);
    if (watch.Get() != nullptr && m_target == target) m_accepted = accept;
}

void TDragManager::Finish(TControl* dropTarget, const TPoint& screenPos) {
    TControlWatch source(m_source);
    TControlWatch target(m_target);
    TControlWatch dropped(dropTarget);
    TObject* sourceObject = SourceObject();
    const TPoint lastInsideTarget = m_targetPos;
    // The drag is over before any handler runs, so handlers may start another.
    m_phase = TDragPhase::Idle;
    m_source = nullptr;
    m_dragObject = nullptr;
    m_target = nullptr;
    m_accepted = false;

    if (TControl* last = target.Get()) {
        const TPoint p = last->ScreenToClient(lastInsideTarget);
        bool ignored = false;
        last->DragOver(sourceObject, p.X, p.Y, dsDragLeave, ignored);
    }
    if (TControl* where = dropped.Get()) {
        const TPoint p = where->ScreenToClient(screenPos);
        where->DragDrop(sourceObject, p.X, p.Y);
    }
    if (TControl* from = source.Get()) {
        if (TControl* where = dropped.Get()) {
            const TPoint p = where->ScreenToClient(screenPos);
            TControlAccess::DoEndDrag(*from, where, p.X, p.Y);
        } else {
            const TPoint p = from->ScreenToClient(screenPos);
            TControlAccess::DoEndDrag(*from, nullptr, p.X, p.Y);
        }
    }
    UpdateCursor();
}

}  // namespace platform::detail
