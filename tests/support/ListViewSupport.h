// Report list view helpers: a list that counts its Paint calls, a shown list
// ready to paint, readers of its geometry and texts, and of its drawn pixels.
#pragma once

#include <memory>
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

// --- Reading a drawn list back with the test font ---

// A shown 300 x 200 list without border and scroll bars, so its client area is
// its whole bounds: Columns columns of 100 pixels (grid lines included: each
// column is 101 pixels apart), Rows data rows of 20 pixels, one header row of
// 20 pixels. Header row 0 spans y 0..19, data row r spans y 21r .. 21r + 19.
std::unique_ptr<TCountingListView> MakeDrawList(int Columns, int Rows);

inline platform::TColor PixelAt(const TReportListView& list, int x, int y) {
    return platform::Headless().Pixel(&list, x, y);
}

// The rectangle of data cell (Col, Row), 1-based data coordinates.
platform::TRect DataCellRect(const TReportListView& list, int Col, int Row);

// The "ink" of a text line, one character per CharWidth slot: '#' for every
// slot whose pixel (x0 + CharWidth * j + 3, y) has the colour Ink, ' '
// otherwise; compare it with InkOf the text that should be there.
std::string InkAt(const TReportListView& list, int x0, int y, int slots, platform::TColor Ink);
// The ink a text leaves: '#' for every character but the space.
std::string InkOf(const std::string& text);

}  // namespace orvex::testing
