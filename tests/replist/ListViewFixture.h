// Shared by the report list view tests: a headless screen with the fixed test
// font, a list view that counts its Paint calls, and a spy for its events.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replist/Orvex_replist.h"

namespace orvex::testing {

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

// Counts the control's change events.
struct ListEventSpy {
    explicit ListEventSpy(TReportListView& list) {
        list.OnChange = [this](platform::TObject*) { ++changes; };
        list.OnChangeSetup = [this](platform::TObject*) { ++setups; };
        list.OnSelectedChange = [this](platform::TObject*) { ++selected; };
    }
    void Reset() { changes = setups = selected = 0; }
    int changes = 0;
    int setups = 0;
    int selected = 0;
};

class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// A list with its window, so that it paints, sized 300 x 200.
TCountingListView* MakeShownList(platform::TComponent* owner = nullptr);

std::vector<int> GridRowHeights(const TReportListView& list);
std::vector<std::string> ColumnTexts(TReportListView& list, int col);

}  // namespace orvex::testing
