// The control's row insertion and removal with an OnChange handler that changes
// the list while the operation reports its writes: the handler's change applies to
// a finished operation, and the report, its table and the grid agree afterwards.
#include <functional>

#include "support/ListViewSupport.h"

namespace orvex::testing {
namespace {

using Texts = std::vector<std::string>;

// The report's count, the table's and the grid's must describe the same rows.
void ExpectCountsAgree(const TReportListView& list) {
    const TRLData& data = *list.ReportData();
    EXPECT_EQ(data.Table()->NrOfRows(), std::max(1, data.NrOfRows()));
    EXPECT_EQ(data.Table()->NrOfColumns(), data.NrOfColumns());
    EXPECT_EQ(list.RowCount(), std::max(list.FixedRows() + data.NrOfRows(), list.FixedRows() + 1));
}

Texts Names(int count, const std::string& prefix) {
    Texts names;
    for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

void FillColumn(TReportListView& list, int col, const Texts& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) list.SetCellText(col, static_cast<int>(i) + 1, texts[i]);
}

// Calls Act on the first OnChange only.
void OnFirstChange(TReportListView& list, std::function<void()> Act) {
    list.OnChange = [Act = std::move(Act), done = false](platform::TObject*) mutable {
        if (done) return;
        done = true;
        Act();
    };
}

TEST_F(ListViewTest, HandlerEmptyingTheListDuringInsertRowLeavesAnEmptyConsistentList) {
    // The reported case: a shown 2 x 20 list whose OnChange, on its first call,
    // sets NrOfRows to 0 and NrOfColumns to 3 while InsertRow(1) runs.
    std::unique_ptr<TCountingListView> list = MakeDrawList(2, 20);
    FillColumn(*list, 1, Names(20, "a"));
    FillColumn(*list, 2, Names(20, "b"));
    const platform::TRect firstRow = DataCellRect(*list, 1, 1);
    const int textX = firstRow.Left + 4 + 3;  // inside the first character
    const int textY = firstRow.Top + 5;
    ASSERT_NE(PixelAt(*list, textX, textY), PixelAt(*list, firstRow.Left + 80, textY)) << "row 1 shows its text";

    OnFirstChange(*list, [&] {
        list->SetNrOfRows(0);
        list->SetNrOfColumns(3);
    });
    EXPECT_EQ(list->InsertRow(1), 1);

    EXPECT_EQ(list->NrOfRows(), 0);
    EXPECT_EQ(list->NrOfColumns(), 3);
    ExpectCountsAgree(*list);
    EXPECT_EQ(list->GetCellText(1, 1), "");
    // What the user sees: the empty list, painted over where row 1 was.
    EXPECT_EQ(PixelAt(*list, textX, textY), platform::ColorToRGB(list->Color()));
}

struct ReentryCase {
    const char* name;
    bool insert;  // the outer operation: InsertRow, else RemoveRow
    int row;
    std::function<void(TReportListView&)> handler;
    Texts expected;  // column 1 afterwards
};

TEST_F(ListViewTest, HandlerChangingRowsDuringRowOperationsLosesNoText) {
    const Texts eight = Names(8, "n");
    const ReentryCase cases[] = {
        {"nested InsertRow(4) during InsertRow(4)", true, 4, [](TReportListView& l) { l.InsertRow(4); },
         {"n1", "n2", "n3", "", "", "n4", "n5", "n6", "n7", "n8"}},
        {"nested append during InsertRow(2)", true, 2, [](TReportListView& l) { l.InsertRow(100); },
         {"n1", "", "n2", "n3", "n4", "n5", "n6", "n7", "n8", ""}},
        {"nested RemoveRow of the last row during InsertRow(1)", true, 1, [](TReportListView& l) { l.RemoveRow(9); },
         {"", "n1", "n2", "n3", "n4", "n5", "n6", "n7"}},
        {"nested RemoveRow(1) during RemoveRow(8)", false, 8, [](TReportListView& l) { l.RemoveRow(1); },
         {"n2", "n3", "n4", "n5", "n6", "n7"}},
        {"nested InsertRow(7) during RemoveRow(3)", false, 3,
         [](TReportListView& l) { l.InsertRow(7); }, {"n1", "n2", "n4", "n5", "n6", "n7", "", "n8"}},
        {"rows cut to 2 during RemoveRow(1)", false, 1, [](TReportListView& l) { l.SetNrOfRows(2); },
         {"n2", "n3"}},
    };
    for (const ReentryCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TCountingListView> list(MakeShownList());
        list->SetNrOfColumns(2);
        list->SetNrOfRows(8);
        FillColumn(*list, 1, eight);
        TCountingListView& l = *list;
        OnFirstChange(l, [&] { c.handler(l); });

        if (c.insert) l.InsertRow(c.row);
        else l.RemoveRow(c.row);

        EXPECT_EQ(ColumnTexts(l, 1), c.expected);
        ExpectCountsAgree(l);
    }
}

TEST_F(ListViewTest, HandlerAddingARowWhileTheOnlyRowUnderTwoHeadersIsRemovedKeepsIt) {
    std::unique_ptr<TCountingListView> list(MakeShownList());
    list->SetCommonHeaderVisible(true);
    list->SetColumnHeadersVisible(true);
    list->SetNrOfColumns(2);
    list->SetNrOfRows(1);
    list->SetCellText(1, 1, "only");
    ASSERT_EQ(list->FixedRows(), 2);

    OnFirstChange(*list, [&] {
        const int row = list->InsertRow(1);
        list->SetCellText(1, row, "added");
        list->SetCellText(2, row, "by handler");
    });
    list->RemoveRow(1);

    EXPECT_EQ(list->NrOfRows(), 1);
    EXPECT_EQ(list->GetCellText(1, 1), "added");
    EXPECT_EQ(list->GetCellText(2, 1), "by handler");
    ExpectCountsAgree(*list);
}

}  // namespace
}  // namespace orvex::testing
