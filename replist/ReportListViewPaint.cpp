// TReportListView::Paint: the grid's own paint (lines, then every visible cell
// through DrawCell), drawn at once onto the control's canvas, and nothing at all
// while painting is suspended.
#include "replist/ReportListView.h"

namespace orvex {

void TReportListView::Paint() {
    if (m_paintSuspended) return;
    platform::TCustomDrawGrid::Paint();
}

}  // namespace orvex
