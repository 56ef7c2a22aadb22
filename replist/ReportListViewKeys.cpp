// TReportListView: the mouse wheel. The wheel does nothing by itself: it raises
// the control's own wheel events and answers what their handler answers; the
// grid base's handling, which would move the current row, is not called.
#include "replist/ReportListView.h"

namespace orvex {

bool TReportListView::DoMouseWheelDown(platform::TShiftState Shift, platform::TPoint MousePos) {
    bool handled = false;
    if (OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, handled);
    return handled;
}

bool TReportListView::DoMouseWheelUp(platform::TShiftState Shift, platform::TPoint MousePos) {
    bool handled = false;
    if (OnMouseWheelUp) OnMouseWheelUp(this, Shift, MousePos, handled);
    return handled;
}

}  // namespace orvex
