// Internal to the platform: the drag-and-drop state machine.
//
//   Idle --BeginDrag(false)--> MaybeDrag --pointer moved Threshold--> Dragging
//   Idle --BeginDrag(true)---------------------------------------->  Dragging
//   MaybeDrag --release / Escape / source gone--> Idle   (no events at all)
//   Dragging  --release over an accepting target--> drop, OnEndDrag(target)
//   Dragging  --release elsewhere / Escape / EndDrag(false)--> OnEndDrag(nullptr)
//
// While Dragging, every pointer move finds the control under the pointer and
// calls its DragOver (enter, move, leave); the answer decides the cursor and
// whether a release drops. When the drag ends, the control under the pointer
// gets a last DragOver with dsDragLeave (so it can take down its drag
// feedback) before the drop. A leave always carries the last point the
// target was told about, which lies inside it. The press belongs to the drag from its start:
// the source gets no further mouse input for it, not even the release.
#pragma once

#include "platform/Controls.h"

namespace platform::detail {

enum class TDragPhase { Idle, MaybeDrag, Dragging };

class TDragManager {
public:
    static TDragManager& Instance();

    TDragPhase Phase() const { return m_phase; }
    TControl* Source() const { return m_source; }
    TControl* Target() const { return m_target; }
    bool Accepted() const { return m_accepted; }

    void Begin(TControl* source, bool immediate, int threshold);
    // Pointer moved to a screen point. Returns true when the move belongs to
    // the running drag and must not reach the controls.
    bool PointerMoved(const TPoint& screenPos);
    // Button released at a screen point. Returns true when a drag ended here.
    bool PointerReleased(const TPoint& screenPos);
    // Ends the drag: drops on an accepting target when drop is true.
    void End(bool drop);
    // Escape: abandons a pending drag or cancels a running one.
    bool CancelByKey();
    // A control is going away: a drag it is the source of is abandoned
    // without events; a target it is is forgotten.
    void ForgetControl(TControl* control);
    // The cursor the drag wants, or crDefault when no drag is running.
    TCursor DragCursor() const;

private:
    void StartDragging();
    void TrackTarget(const TPoint& screenPos);
    TObject* SourceObject() const;
    void Finish(TControl* dropTarget, const TPoint& screenPos);

    TDragPhase m_phase = TDragPhase::Idle;
    TControl* m_source = nullptr;
    TDragObject* m_dragObject = nullptr;
    TControl* m_target = nullptr;
    bool m_accepted = false;
    TPoint m_startPos;
    TPoint m_lastPos;
    // The last pointer position m_target was told about.
    TPoint m_targetPos;
    int m_threshold = DefaultDragThreshold;
};

}  // namespace platform::detail
