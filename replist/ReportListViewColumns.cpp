// TReportListView: a column's width measured from its contents, and sorting the
// rows by a column. A header double click and a header click reach these from
// the mouse code; a program may call them directly.
#include <algorithm>

#include "platform/controls/ControlWatch.h"
#include "replist/ReportListView.h"

namespace orvex {

namespace {

// Extra width of the sorted column's header (the sort arrow) when measuring,
// and the margin added to every width; a check column's texts also take the
// check box's room.
constexpr int kSortArrowIndent = 13;
constexpr int kMeasureMargin = 10;
constexpr int kMinAutoWidth = 4;

}  // namespace

// ---------------------------------------------------------------------------
// Column width

void TReportListView::AutoSizeColumn(int Col, bool IncludeHeader, int Extra) {
    platform::detail::TControlWatch alive(this);
    const int width = std::max(kMinAutoWidth, MeasureColumn(Col, IncludeHeader) + Extra);
    if (alive.Get() == nullptr) return;
    SetColumnWidth(Col, width);
}

// Measures in whatever font the last painting left on the canvas; a render
// handler may change the style for each text.
int TReportListView::MeasureColumn(int Col, bool IncludeHeader) {
    int widest = 0;
    if (Col < 1 || Col > NrOfColumns()) return widest + kMeasureMargin;

    platform::TCanvas* canvas = Canvas();
    // The render handler may free the list: measuring stops there.
    platform::detail::TControlWatch alive(this);
    auto measure = [&](int row, std::string text, int indent) {
        if (OnBeforeRenderCell) {
            TColor pen = platform::clBlack;
            TColor brush = m_colorBkgdNormal;
            TColor font = m_colorText;
            platform::TFontStyles styles = Font().Style();
            OnBeforeRenderCell(this, Col, row, pen, brush, font, styles, text);
            if (alive.Get() == nullptr) return;
            canvas->Font()->SetStyle(styles);
        }
        widest = std::max(widest, canvas->TextWidth(text) + indent);
    };

    TStringArray& table = *m_reportData->Table();
    const int indent = m_reportData->CheckMode(Col) != cmNone ? kCheckBoxRoom : 0;
    for (int row = 1; alive.Get() != nullptr && row <= NrOfRows(); ++row) {
        measure(row, table.Cell(Col, row), indent);
    }
    if (alive.Get() == nullptr) return widest + kMeasureMargin;
    if (IncludeHeader) {
        // The header is measured as the row after the last one.
        const int headerIndent = Col == m_reportData->SortColumn() ? kSortArrowIndent : 0;
        measure(NrOfRows() + 1, m_reportData->ColumnName(Col), headerIndent);
    }
    return widest + kMeasureMargin;
}

// ---------------------------------------------------------------------------
// Sorting

void TReportListView::SortByColumn(int Col, int SecondCol, bool Ascending) {
    // An open editor stores its text into its grid row when it closes; after the
    // sort another record sits there, so the edit is stored before the rows move.
    // Its edit handler may free the list.
    platform::detail::TControlWatch alive(this);
    HideEditor();
    if (alive.Get() == nullptr) return;
    m_reportData->SetSortColumn(Col);
    m_reportData->SetSecondSortColumn(SecondCol);
    m_reportData->SetSortAscending(Ascending);
    SortRowsKeepingFilter(Col, SecondCol, Ascending);
    Paint();
}

}  // namespace orvex
