#include "ListViewFixture.h"

#include <memory>

#include "platform/FontEngine.h"
#include "platform/Forms.h"
#include "platform/HeadlessBackend.h"

namespace orvex::testing {

void ListViewTest::SetUp() {
    platform::Application.Shutdown();
    platform::SetBackend(std::make_unique<platform::THeadlessBackend>());
    platform::SetFontEngine(std::make_unique<platform::TFixedFontEngine>(6, 10));
}

void ListViewTest::TearDown() {
    platform::Application.Shutdown();
}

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
