// TReportListView::Paint and the paint switch. Paint runs the grid's own paint
// (lines, then every visible cell through DrawCell), then two overlays: the
// empty-list message when the report has no rows, and the inter-row indicator
// line. Nothing at all is drawn while painting is suspended. Paint draws
// straight onto the control's canvas, so a setter that calls it shows its
// change at once.
#include <algorithm>
#include <climits>

#include "base/Orvex_stringl.h"
#include "replist/ReportListView.h"

namespace orvex {

void TReportListView::Paint() {
    if (m_paintSuspended) return;
    platform::TCustomDrawGrid::Paint();

    platform::TCanvas* canvas = Canvas();
    const int headerRows = HeaderRowCount();
    // Row heights may be as large as an int holds; a header taller than any
    // screen is cut far below the control.
    long long headerExtent = 0;
    for (int row = 0; row < headerRows; ++row) headerExtent += RowHeights(row);
    const int headerHeight = static_cast<int>(std::min<long long>(headerExtent, INT_MAX / 2));

    // The grid still shows one empty data row when there are none; the
    // control's colour covers it and everything else below the header rows.
    // So it does when the filter hides every row.
    if (NrOfRows() == 0) {
        DrawListMessage(m_emptyMessage, headerHeight);
    } else if (m_shownRows && m_shownRows->ShownCount() == 0) {
        DrawListMessage(m_filterEmptyMessage, headerHeight);
    }

    // Every data row is taken to be DefaultRowHeight high plus its grid line.
    // Row counts and heights come from users, so the position is taken wide; a
    // line that far below the control could not be seen in any case and is not
    // drawn.
    const long long indicator = m_interRowIndicator;
    long long rowsAbove = 0;
    if (m_shownRows) {
        // The line lies above the shown row at or after the given data row.
        if (indicator < 1 || indicator > NrOfRows() + 1LL) return;
        rowsAbove = GridRowOf(m_interRowIndicator) - static_cast<long long>(platform::TCustomGrid::TopRow());
        if (rowsAbove < 0) return;
    } else {
        const long long topRow = TopRow();
        if (indicator == 0 || topRow > indicator || indicator > NrOfRows() + 1LL) return;
        rowsAbove = indicator - topRow;
    }
    const long long y = headerHeight + rowsAbove * (DefaultRowHeight() + 1LL);
    if (y > INT_MAX / 2) return;
    canvas->Pen()->SetColor(m_interRowIndicatorColor);
    canvas->Pen()->SetWidth(m_interRowIndicatorWidth);
    canvas->MoveTo(0, static_cast<int>(y));
    canvas->LineTo(Width(), static_cast<int>(y));
}

void TReportListView::DrawListMessage(const std::string& Message, int HeaderHeight) {
    platform::TCanvas* canvas = Canvas();
    canvas->Pen()->SetColor(Color());
    canvas->Brush()->SetColor(Color());
    canvas->Rectangle(0, HeaderHeight, Width(), Height());
    if (Message.empty()) return;
    // The font is the control's font as the cell drawing left it.
    canvas->Font()->SetColor(m_colorEmptyMsg);
    const int lineHeight = canvas->TextHeight(Message);
    TOpenStringArray lines;
    const int count = SplitString(Message, "|", lines);
    const int y0 = HeaderHeight - count * lineHeight;
    for (int i = 1; i <= count; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i - 1)];
        canvas->TextOut((Width() - canvas->TextWidth(line)) / 2, y0 - 2 + (Height() - y0) / 2 + (i - 1) * lineHeight,
                        line);
    }
}

// Resuming paints at once, so a batch shows its result in one paint.
void TReportListView::SetPaintSuspended(bool Value) {
    if (Value == m_paintSuspended) return;
    m_paintSuspended = Value;
    if (!Value) Paint();
}

}  // namespace orvex
