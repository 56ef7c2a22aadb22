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
    if (NrOfRows() == 0) {
        canvas->Pen()->SetColor(Color());
        canvas->Brush()->SetColor(Color());
        canvas->Rectangle(0, headerHeight, Width(), Height());
        if (!m_emptyMessage.empty()) {
            // The font is the control's font as the cell drawing left it.
            canvas->Font()->SetColor(m_colorEmptyMsg);
            const int lineHeight = canvas->TextHeight(m_emptyMessage);
            TOpenStringArray lines;
            const int count = SplitString(m_emptyMessage, "|", lines);
            const int y0 = headerHeight - count * lineHeight;
            for (int i = 1; i <= count; ++i) {
                const std::string& line = lines[static_cast<std::size_t>(i - 1)];
                canvas->TextOut((Width() - canvas->TextWidth(line)) / 2,
                                y0 - 2 + (Height() - y0) / 2 + (i - 1) * lineHeight, line);
            }
        }
    }

    // Every data row is taken to be DefaultRowHeight high plus its grid line.
    // Row counts and heights come from users, so the position is taken wide; a
    // line that far below the control could not be seen in any case and is not
    // drawn.
    const long long indicator = m_interRowIndicator;
    const long long topRow = TopRow();
    if (indicator != 0 && topRow <= indicator && indicator <= NrOfRows() + 1LL) {
        const long long y = headerHeight + (indicator - topRow) * (DefaultRowHeight() + 1LL);
        if (y > INT_MAX / 2) return;
        canvas->Pen()->SetColor(m_interRowIndicatorColor);
        canvas->Pen()->SetWidth(m_interRowIndicatorWidth);
        canvas->MoveTo(0, static_cast<int>(y));
        canvas->LineTo(Width(), static_cast<int>(y));
    }
}

// Resuming paints at once, so a batch shows its result in one paint.
void TReportListView::SetPaintSuspended(bool Value) {
    if (Value == m_paintSuspended) return;
    m_paintSuspended = Value;
    if (!Value) Paint();
}

}  // namespace orvex
