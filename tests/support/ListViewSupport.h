// Report list view helpers: a list that counts its Paint calls, a shown list
// ready to paint, and readers of its geometry and texts.
#pragma once

#include <string>
#include <vector>

#include "EventSpy.h"
#include "HeadlessFixture.h"
#include "replist/Orvex_replist.h"

namespace orvex::testing {

using ListViewTest = platform::testing::HeadlessTest;
using platform::testing::EventSpy;

// Counts every call of Paint, and the calls that drew (painting not suspended).
class TCountingListView : public TReportListView {
public:
    using TReportListView::TReportListView;
    int PaintCalls = 0;
    int PaintsDrawn = 0;
    void ResetPaints() { PaintCalls = PaintsDrawn = 0; }

protected:
    void Paint() override {
        ++PaintCalls;
        if (!PaintSuspended()) ++PaintsDrawn;
        TReportListView::Paint();
    }
};

// A list with its window, so that it paints, sized 300 x 200. Without an owner
// the caller deletes it.
TCountingListView* MakeShownList(platform::TComponent* owner = nullptr);

std::vector<int> GridRowHeights(const TReportListView& list);
// The texts of data column col, rows 1..NrOfRows.
std::vector<std::string> ColumnTexts(TReportListView& list, int col);

}  // namespace orvex::testing
