/*
 * Builds report lists with a window of their own and reads back their geometry, texts and pixels.
 * Pixel checks sample a drawn list with InkAt and compare the result with InkOf the expected text.
 */
#include "ListViewSupport.h"

namespace orvex::testing {

TCountingListView* MakeShownList(platform::TComponent* owner) {
    auto* list = new TCountingListView(owner);
    list->SetBounds(0, 0, 300, 200);
    list->HandleNeeded();
    // Drops paints counted during setup, so a test counts from zero.
    list->ResetPaints();
    return list;
}

std::vector<int> GridRowHeights(const TReportListView& list) {
    std::vector<int> heights;
    for (int row = 0; row < list.RowCount(); ++row) heights.push_back(list.RowHeights(row));
    return heights;
}

std::vector<std::string> ColumnTexts(TReportListView& list, int col) {
    std::vector<std::string> texts;
    for (int row = 1; row <= list.NrOfRows(); ++row) texts.push_back(list.GetCellText(col, row));
    return texts;
}

std::unique_ptr<TCountingListView> MakeDrawList(int Columns, int Rows) {
    std::unique_ptr<TCountingListView> list(MakeShownList());
    list->SetBorderStyle(platform::bsNone);
    list->SetScrollBars(platform::ssNone);
    list->SetNrOfColumns(Columns);
    list->SetDefaultColWidth(100);
    list->SetNrOfRows(Rows);
    list->SetDefaultRowHeight(20);
    return list;
}

platform::TRect DataCellRect(const TReportListView& list, int Col, int Row) {
    // Grid columns start at 0 and data rows follow the fixed ones: with one fixed row, data cell
    // (1, 1) is grid cell (0, 1).
    return list.CellRect(Col - 1, Row - 1 + list.FixedRows());
}

std::string InkAt(const TReportListView& list, int x0, int y, int slots, platform::TColor Ink) {
    std::string ink;
    for (int j = 0; j < slots; ++j) {
        // Offset 3 samples the middle of a 6-pixel glyph box: x0 = 2 reads x 5, 11, 17.
        ink += PixelAt(list, x0 + j * platform::testing::CharWidth + 3, y) == platform::ColorToRGB(Ink) ? '#' : ' ';
    }
    return ink;
}

std::string InkOf(const std::string& text) {
    std::string ink = text;
    for (char& c : ink) c = c == ' ' ? ' ' : '#';
    return ink;
}

}  // namespace orvex::testing
