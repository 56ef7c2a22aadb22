// TReportListView: the header rows. Grid row 0 is the common header band when
// it is visible; the column headers are the next header row. Each cell of the
// band draws the whole band, so the band is complete whichever of its cells is
// drawn last; the edges of a column header run on to the right end of the
// visible columns, and header cells drawn later, further right, cover what
// crosses them.
#include <algorithm>

#include "base/Orvex_stringl.h"
#include "replist/ReportListView.h"

namespace orvex {

using platform::TCanvas;
using platform::TRect;

namespace {

constexpr const char* kLineFeed = "\n";
// Room the sort triangle takes from a sorted column's header text.
constexpr int kSortMarkRoom = 13;

// Clipping rectangle of header line i (1-based): the whole cell for the first
// line, the line's own strip, cut at the bottom of the cell, for later ones.
TRect HeaderLineClip(const TRect& cell, int i, int lineHeight) {
    if (i == 1) return cell;
    const int top = std::min(cell.Top + 2 + (i - 1) * lineHeight, cell.Bottom);
    const int bottom = std::min(cell.Top + 2 + i * lineHeight, cell.Bottom);
    return platform::Rect(cell.Left, top, cell.Right, bottom);
}

// The raised look: a light line left and on top, a dark one at the bottom and
// at the right end.
void DrawRaisedEdge(TCanvas* canvas, int left, int top, int bottom, int right) {
    canvas->Pen()->SetColor(platform::clWhite);
    canvas->MoveTo(left, bottom - 1);
    canvas->LineTo(left, top);
    canvas->LineTo(right, top);
    canvas->Pen()->SetColor(platform::clGray);
    canvas->MoveTo(left + 1, bottom - 1);
    canvas->LineTo(right - 1, bottom - 1);
    canvas->LineTo(right - 1, top);
}

}  // namespace

int TReportListView::VisibleColumnsRight() const {
    int k = platform::TCustomGrid::LeftCol();
    TRect rc = CellRect(k, 0);
    int xend = rc.Right;
    while ((rc.Left != 0 || rc.Right != 0) && k < NrOfColumns()) {
        xend = rc.Right;
        ++k;
        rc = CellRect(k, 0);
    }
    return xend;
}

void TReportListView::DrawHeaderCell(int, int ARow, int DataCol, const TRect& ARect) {
    const int xend = VisibleColumnsRight();
    if (m_commonHeaderVisible && ARow == 0) {
        DrawCommonHeaderBand(ARect, xend);
    } else if (m_columnHeadersVisible && ARow == (m_commonHeaderVisible ? 1 : 0)) {
        DrawColumnHeader(DataCol, ARect, xend);
    }
}

void TReportListView::DrawCommonHeaderBand(const TRect& ARect, int Xend) {
    TCanvas* canvas = Canvas();
    const TRect band = platform::Rect(0, ARect.Top, Xend, ARect.Bottom);
    canvas->Font()->SetColor(m_enabled ? m_colorCommonHdText : m_colorDisabledText);
    canvas->Brush()->SetColor(m_enabled ? m_colorCommonHd : m_colorDisabledBkgd);

    const std::string& header = CommonHeader();
    const int lineHeight = canvas->TextHeight(header);
    TOpenStringArray lines;
    const int count = SplitString(header, kLineFeed, lines);
    for (int i = 1; i <= count; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i - 1)];
        const int width = canvas->TextWidth(line);
        const TRect clip = HeaderLineClip(band, i, lineHeight);
        const int y = ARect.Top + 2 + (i - 1) * lineHeight;
        int x = 0;
        switch (m_commonHeaderAlignment) {
        case platform::taLeftJustify: x = 4; break;
        case platform::taRightJustify: x = Xend - width - 6; break;
        case platform::taCenter: x = Xend / 2 - width / 2; break;
        default: continue;
        }
        canvas->TextRect(clip, x, y, line);
    }

    DrawRaisedEdge(canvas, 0, ARect.Top, ARect.Bottom, Xend);
    // A dark line closes the band at the right end of the visible columns.
    canvas->Pen()->SetColor(platform::clBlack);
    canvas->MoveTo(Xend, ARect.Bottom - 1);
    canvas->LineTo(Xend, ARect.Top - 1);
}

void TReportListView::DrawColumnHeader(int DataCol, const TRect& ARect, int Xend) {
    TCanvas* canvas = Canvas();
    canvas->Font()->SetColor(m_enabled ? m_colorColumnHdText : m_colorDisabledText);
    canvas->Brush()->SetColor(m_enabled ? m_colorColumnHd : m_colorDisabledBkgd);

    const auto column = static_cast<std::size_t>(DataCol - 1);
    const std::uint8_t alignment =
        DataCol >= 1 && column < m_columnAlignments.size() ? m_columnAlignments[column] : 0;
    const bool sorted = DataCol == m_reportData->SortColumn();
    const std::string header = m_reportData->ColumnName(DataCol);
    const int sortRoom = sorted ? kSortMarkRoom : 0;
    TOpenStringArray lines;
    const int count = SplitString(header, kLineFeed, lines);
    const int lineHeight = canvas->TextHeight(header);
    const int textLeft = ARect.Left + 4;
    const int textRight = ARect.Right - 6;
    const bool italic = Font().Style().Contains(platform::fsItalic);

    int markOffset = 0;
    for (int i = 1; i <= count; ++i) {
        std::string line = lines[static_cast<std::size_t>(i - 1)];
        int width = canvas->TextWidth(line);
        if (TruncateToColumn(line, width, ColumnWidth(DataCol) - 9 - sortRoom, 3, TTruncateKeep::Head)) {
            width = canvas->TextWidth(line);
        }
        if (italic) width += 2;
        const TRect clip = HeaderLineClip(ARect, i, lineHeight);
        const int y = ARect.Top + 2 + (i - 1) * lineHeight;
        int x = 0;
        switch (static_cast<platform::TAlignment>(alignment)) {
        case platform::taLeftJustify:
            x = textLeft;
            if (i == 1) markOffset = width + 10;
            break;
        case platform::taRightJustify:
            x = textRight - width;
            if (i == 1) markOffset = (textRight - textLeft) - width - 12;
            break;
        case platform::taCenter:
            x = (textLeft + textRight) / 2 - width / 2;
            if (i == 1) markOffset = (textRight - textLeft) / 2 + width / 2 + 10;
            break;
        default: continue;
        }
        canvas->TextRect(clip, x, y, line);
    }

    if (sorted) {
        markOffset = std::min(markOffset, ColumnWidth(DataCol) - 12);
        const int cx = textLeft + markOffset;
        const int cy = ARect.Top + 2 + lineHeight / 2;
        if (!m_reportData->SortAscending()) {
            // Pointing down: lit from the upper right.
            canvas->Pen()->SetColor(platform::clWhite);
            canvas->MoveTo(cx + 4, cy - 3);
            canvas->LineTo(cx, cy + 3);
            canvas->Pen()->SetColor(platform::clGray);
            canvas->LineTo(cx - 4, cy - 3);
            canvas->LineTo(cx + 4, cy - 3);
        } else {
            canvas->Pen()->SetColor(platform::clGray);
            canvas->MoveTo(cx - 4, cy + 3);
            canvas->LineTo(cx, cy - 3);
            canvas->Pen()->SetColor(platform::clWhite);
            canvas->LineTo(cx + 4, cy + 3);
            canvas->LineTo(cx - 4, cy + 3);
        }
    }

    DrawRaisedEdge(canvas, ARect.Left, ARect.Top, ARect.Bottom, Xend);
}

}  // namespace orvex
