// TReportListView::DrawCell and the drawing of data cells.
//
// Every cell goes through DrawCell: data cells are drawn here, header cells by
// DrawHeaderCell (ReportListViewHeader.cpp), and in every case the base's
// DrawCell runs last with the text rectangle, so OnDrawCell draws on top.
//
// A data cell is worked out in a fixed order: text, colours, OnBeforeRenderCell,
// canvas set-up, truncation, background, then the text or the check box and its
// mark, then the raised edge of a fixed-column cell. The pen, brush and font
// each step leaves behind are what the next drawing (OnDrawCell, the overlays
// of Paint) starts from, so the order of the canvas changes is kept exactly.
#include <algorithm>
#include <cmath>

#include "platform/Utf8.h"
#include "replist/ReportListView.h"

namespace orvex {

using platform::TCanvas;
using platform::TRect;

namespace {

// What a masked cell shows, whatever is stored.
constexpr const char* kMaskedText = "******";

bool HasBit(std::uint8_t attrib, std::uint8_t bit) { return (attrib & bit) != 0; }

// Rounds to the nearest integer, a tie to the even one.
long long RoundHalfToEven(double x) {
    const double down = std::floor(x);
    const double diff = x - down;
    long long result = static_cast<long long>(down);
    if (diff > 0.5 || (diff == 0.5 && (result % 2) != 0)) ++result;
    return result;
}

// The x at which a text of width W starts between Left and Right; false when
// the alignment value is none of the three.
bool AlignedX(std::uint8_t alignment, int left, int right, int width, int& x) {
    switch (static_cast<platform::TAlignment>(alignment)) {
    case platform::taLeftJustify: x = left; return true;
    case platform::taRightJustify: x = right - width; return true;
    case platform::taCenter: x = (left + right) / 2 - width / 2; return true;
    }
    return false;
}

}  // namespace

bool TruncateToColumn(std::string& S, int W, int A, int K, TTruncateKeep Keep) {
    if (!(A < W && W > 0)) return false;
    const double f = static_cast<double>(A) / static_cast<double>(W);
    // Lengths and cuts count UTF-8 characters, so no character is split; on
    // single-byte text a character is a byte.
    const auto length = static_cast<long long>(platform::Utf8CharCount(S));
    long long g = RoundHalfToEven(static_cast<double>(length) * f - K);
    if (g < 1) g = 1;
    g = std::min(g, length);
    const auto kept = static_cast<std::size_t>(g);
    if (Keep == TTruncateKeep::Tail) {
        const std::size_t tail = platform::Utf8CharOffset(S, static_cast<std::size_t>(length) - kept);
        S = S.substr(0, platform::Utf8CharOffset(S, 1)) + "..." + S.substr(tail);
    } else {
        S = S.substr(0, platform::Utf8CharOffset(S, kept)) + "...";
    }
    return true;
}

void TReportListView::DrawCell(int ACol, int ARow, const TRect& ARect, platform::TGridDrawState AState) {
    const platform::TGridOptions options = Options();
    const bool outsideFixed = ACol >= FixedCols() && ARow >= FixedRows();
    TRect background = ARect;
    if (outsideFixed && !options.Contains(platform::goVertLine)) background.Right += 1;
    if (outsideFixed && !options.Contains(platform::goHorzLine)) background.Bottom += 1;
    TRect textRect = platform::Rect(ARect.Left + 4, ARect.Top + 2, ARect.Right - 6, ARect.Bottom);

    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(&Font());

    const bool knownColumn = ACol >= 0 && ACol < static_cast<int>(m_columnOrder.size());
    const int dataCol = knownColumn ? m_columnOrder[static_cast<std::size_t>(ACol)] + 1 : 0;

    if (ACol >= 0 && ARow >= FixedRows()) {
        DrawDataCell(ACol, ARow, dataCol, ARect, background, textRect);
    } else if (AState.Contains(platform::gdFixed)) {
        DrawHeaderCell(ACol, ARow, dataCol, ARect);
    }

    platform::TCustomDrawGrid::DrawCell(ACol, ARow, textRect, AState);
}

void TReportListView::DrawDataCell(int ACol, int ARow, int DataCol, const TRect& ARect, const TRect& Background,
                                   TRect& TextRect) {
    TCanvas* canvas = Canvas();
    const TStringArray& table = *m_reportData->Table();
    const int dataRow = DataRowOf(ARow);
    const auto column = static_cast<std::size_t>(DataCol - 1);
    const bool knownColumn = DataCol >= 1;
    const std::uint8_t alignment =
        knownColumn && column < m_columnAlignments.size() ? m_columnAlignments[column] : 0;
    const bool masked = knownColumn && column < m_maskedColumns.size() && m_maskedColumns[column];
    const TCheckMode checkMode = m_reportData->CheckMode(DataCol);
    const std::uint8_t rowAttrib = table.RowAttrib(dataRow);
    const std::uint8_t colAttrib = table.ColAttrib(DataCol);

    // Text: the stored string, check marker included.
    std::string text = table.Cell(DataCol, dataRow);
    if (masked) text = kMaskedText;

    // Colours, each rule overriding the ones before it.
    platform::TFontStyles fontStyles = Font().Style();
    TColor fontColor = m_colorText;
    TColor backgroundColor = m_colorBkgdNormal;
    if (m_rowColPattern > 0) {
        const int band = (dataRow - 1) / m_rowColPattern;
        backgroundColor = band % 2 == 0 ? m_colorBkgdShaded : m_colorBkgdNormal;
    }
    if (m_enabled) {
        if (HasBit(rowAttrib, kRowDisabled)) {
            backgroundColor = m_colorDisabledBkgd;
            fontColor = m_colorDisabledText;
        } else {
            const bool rowSelected = HasBit(rowAttrib, kRowSelected);
            const bool colSelected = HasBit(colAttrib, kColumnSelected);
            if (rowSelected && colSelected) {
                backgroundColor = m_colorSelectedBoth;
                fontColor = m_colorSelectedBothText;
            } else if (colSelected) {
                backgroundColor = m_colorSelectedCol;
                fontColor = m_colorSelectedColText;
            } else if (rowSelected) {
                backgroundColor = m_colorSelectedRow;
                fontColor = m_colorSelectedRowText;
            }
            if ((m_highLightRow != 0 && dataRow == m_highLightRow) ||
                (m_highLightColumn != 0 && DataCol == m_highLightColumn)) {
                backgroundColor = m_colorHigh;
                fontColor = m_colorHighText;
                if (m_highLightBold) fontStyles = platform::TFontStyles{platform::fsBold};
            }
        }
    }
    if (ACol < FixedCols()) backgroundColor = m_colorColumnHd;
    if (!m_enabled) fontColor = platform::clInactiveCaption;
    TColor penColor = backgroundColor;
    TColor brushColor = backgroundColor;

    if (OnBeforeRenderCell) {
        OnBeforeRenderCell(this, DataCol, dataRow, penColor, brushColor, fontColor, fontStyles, text);
    }
    canvas->Font()->SetStyle(fontStyles);
    canvas->Font()->SetColor(fontColor);
    canvas->Brush()->SetColor(brushColor);

    // Truncation measures the text without its first character, but counts
    // every character; in a check column that character is the marker.
    const int checkRoom = checkMode != cmNone ? kCheckBoxRoom : 0;
    const int measured = text.empty() ? 0 : canvas->TextWidth(std::string_view(text).substr(1));
    TruncateToColumn(text, measured, ColumnWidth(DataCol) - 9 - checkRoom, 4,
                     alignment == static_cast<std::uint8_t>(platform::taRightJustify) ? TTruncateKeep::Tail
                                                                                      : TTruncateKeep::Head);

    canvas->Pen()->SetColor(brushColor);
    canvas->Pen()->SetWidth(1);
    canvas->Rectangle(Background);
    canvas->Pen()->SetColor(penColor);

    if (checkMode == cmNone) {
        DrawCellText(text, DataCol, TextRect);
    } else if (text.size() > 1 || m_showEmptyCheckBoxes) {
        TextRect.Left += kCheckBoxRoom;
        const bool checked = !text.empty() && text[0] != kUncheckedMarker;
        DrawCellText(text.empty() ? text : text.substr(1), DataCol, TextRect);

        const int l = ARect.Left;
        const int t = ARect.Top;
        TColor frameColor = HasBit(rowAttrib, kRowDisabled) ? penColor : platform::clBtnShadow;
        if (!m_enabled) frameColor = platform::clInactiveCaption;
        canvas->Pen()->SetColor(frameColor);
        if (checkMode == cmRadio) {
            canvas->Ellipse(l + 4, t + 4, l + 15, t + 15);
        } else {
            canvas->Rectangle(l + 4, t + 4, l + 15, t + 15);
        }
        canvas->Pen()->SetColor(m_enabled ? fontColor : platform::clInactiveCaption);
        if (checked && checkMode == cmRadio) {
            canvas->MoveTo(l + 8, t + 7);
            canvas->LineTo(l + 11, t + 7);
            for (int i = 0; i < 3; ++i) {
                canvas->MoveTo(l + 7, t + 8 + i);
                canvas->LineTo(l + 12, t + 8 + i);
            }
            canvas->MoveTo(l + 8, t + 11);
            canvas->LineTo(l + 11, t + 11);
        } else if (checked) {
            for (int i = 0; i < 3; ++i) {
                canvas->MoveTo(l + 6, t + 8 + i);
                canvas->LineTo(l + 9, t + 11 + i);
            }
            for (int i = 0; i < 3; ++i) {
                canvas->MoveTo(l + 8, t + 10 + i);
                canvas->LineTo(l + 13, t + 5 + i);
            }
        }
    }

    // The raised edge of a fixed-column cell ends at the cell's own right
    // edge: the column's grid line lies right of it.
    if (ACol < FixedCols()) {
        const int l = ARect.Left;
        const int t = ARect.Top;
        const int bottom = Background.Bottom;
        const int right = ARect.Right;
        canvas->Pen()->SetColor(platform::clWhite);
        canvas->MoveTo(l, bottom - 1);
        canvas->LineTo(l, t);
        canvas->LineTo(right, t);
        canvas->Pen()->SetColor(platform::clGray);
        canvas->MoveTo(l + 1, bottom - 1);
        canvas->LineTo(right - 1, bottom - 1);
        canvas->LineTo(right - 1, t);
    }
}

void TReportListView::DrawCellText(const std::string& Text, int DataCol, const TRect& TextRect) {
    TCanvas* canvas = Canvas();
    const auto column = static_cast<std::size_t>(DataCol - 1);
    const std::uint8_t alignment = DataCol >= 1 && column < m_columnAlignments.size() ? m_columnAlignments[column] : 0;
    int width = canvas->TextWidth(Text);
    // The control's own italic font leans past its advance; a style set only
    // for this cell does not count.
    if (Font().Style().Contains(platform::fsItalic)) width += 2;
    int x = 0;
    if (!AlignedX(alignment, TextRect.Left, TextRect.Right, width, x)) return;
    canvas->TextRect(TextRect, x, TextRect.Top - 1, Text);
}

}  // namespace orvex
