#include "ListViewSupport.h"

namespace orvex::testing {

TCountingListView* MakeShownList(platform::TComponent* owner) {
    auto* list = new TCountingListView(owner);
    list->SetBounds(0, 0, 300, 200);
    list->HandleNeeded();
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

}  // namespace orvex::testing
