// Row and column counts that change under the list: after a sort, when memory
// for them cannot be had, while the editor's handler throws, and counts and
// sizes so large that their sums leave the int range.
#include <climits>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/FaultInjection.h"
#include "platform/FormDescription.h"
#include "platform/Forms.h"
#include "platform/HeadlessBackend.h"
#include "support/ListViewSupport.h"

namespace orvex::testing {
namespace {

using platform::Headless;
using Texts = std::vector<std::string>;

constexpr const char* kHeapMessageEnd = ": not enough memory on heap";

struct FaultReset {
    ~FaultReset() { platform::ResetAllocationFailure(); }
};

// A list of the given size on a shown form, column 1 holding texts from row 1.
TCountingListView* ListOnForm(platform::TForm* form, int cols, int rows, const Texts& column1 = {}) {
    auto* list = new TCountingListView(form);
    list->SetName("List");
    list->SetParent(form);
    list->SetBounds(0, 0, 300, 200);
    list->SetNrOfColumns(cols);
    list->SetNrOfRows(rows);
    for (std::size_t r = 0; r < column1.size(); ++r) list->SetCellText(1, static_cast<int>(r + 1), column1[r]);
    form->Show();
    return list;
}

void ClickHeader(TReportListView& list, int col) {
    const platform::TRect cell = list.CellRect(col - 1, list.FixedRows() - 1);
    const int x = (cell.Left + cell.Right) / 2;
    const int y = (cell.Top + cell.Bottom) / 2;
    Headless().AdvanceClock(platform::DoubleClickTime + 1);
    Headless().MoveTo(&list, x, y);
    Headless().Click(&list, x, y);
}

// Clicks the data cell (Col, Row) and opens its editor with F2.
void OpenEditorAt(TReportListView& list, int col, int row) {
    const platform::TRect cell = DataCellRect(list, col, row);
    Headless().AdvanceClock(platform::DoubleClickTime + 1);
    Headless().MoveTo(&list, cell.Left + 10, cell.Top + 5);
    Headless().Click(&list, cell.Left + 10, cell.Top + 5);
    Headless().PressKey(platform::VK_F2);
}

// The counts of the report, its table, the grid and the per-column arrays agree.
void ExpectCountsAgree(TReportListView& list) {
    const TStringArray& table = *list.ReportData()->Table();
    const int rows = list.NrOfRows();
    const int columns = list.NrOfColumns();
    EXPECT_EQ(table.NrOfRows(), std::max(1, rows));
    EXPECT_EQ(table.NrOfColumns(), columns);
    EXPECT_EQ(list.RowCount(), std::max(list.HeaderRowCount() + rows, list.HeaderRowCount() + 1));
    EXPECT_EQ(list.ColCount(), columns);
    const auto count = static_cast<std::size_t>(columns);
    EXPECT_EQ(list.ColumnAlignments().size(), count);
    EXPECT_EQ(list.MaskedColumns().size(), count);
    EXPECT_EQ(list.EditableColumns().size(), count);
    EXPECT_EQ(list.ColumnOrder().size(), count);
    EXPECT_EQ(list.ReportData()->ColumnNames().size(), count);
    EXPECT_EQ(list.ReportData()->CheckModes().size(), count);
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// ---------------------------------------------------------------------------
// A count change after a sort shows the rows in storage order: the header then
// no longer claims the sort.

TEST_F(ListViewTest, CountChangeAfterASortClearsTheSortMark) {
    struct Case {
        const char* name;
        std::function<void(TReportListView&)> change;
        Texts shown;
        bool stillSorted;
    };
    const Case cases[] = {
        {"one more row", [](TReportListView& l) { l.SetNrOfRows(4); }, {"a", "b", "c", ""}, false},
        {"one row less", [](TReportListView& l) { l.SetNrOfRows(2); }, {"a", "b"}, false},
        {"one more column", [](TReportListView& l) { l.SetNrOfColumns(3); }, {"a", "b", "c"}, false},
        {"the same row count", [](TReportListView& l) { l.SetNrOfRows(3); }, {"c", "b", "a"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Application.Shutdown();
        TCountingListView* list = ListOnForm(NewForm(40, 30, 340, 240), 2, 3, {"a", "b", "c"});
        ClickHeader(*list, 1);
        ASSERT_EQ(ColumnTexts(*list, 1), (Texts{"c", "b", "a"}));

        // The descending mark's apex, below the centre of the first text line
        // after "C-1" (18 pixels and 10 more): 4 + 28 from the cell's left.
        const platform::TRect header = list->CellRect(0, 0);
        const int apexX = header.Left + 4 + 28;
        const int apexY = header.Top + 2 + platform::testing::LineHeight / 2 + 3;
        ASSERT_EQ(Pixel(list, apexX, apexY), platform::clGray) << "the mark is where the test looks";

        c.change(*list);
        EXPECT_EQ(ColumnTexts(*list, 1), c.shown);
        EXPECT_EQ(list->ReportData()->SortColumn() == 1, c.stillSorted);
        EXPECT_EQ(Pixel(list, apexX, apexY) == platform::clGray, c.stillSorted);
        if (!c.stillSorted) {
            EXPECT_EQ(list->ReportData()->SecondSortColumn(), -1);
        }
    }
}

// ---------------------------------------------------------------------------
// Counts that cannot be had raise the heap error and change nothing.

TEST_F(ListViewTest, ACountWithoutMemoryRaisesAndKeepsEveryCount) {
    struct Case {
        const char* name;
        int columns;
        int rows;
        std::function<void(TReportListView&)> change;
    };
    const Case cases[] = {
        {"five columns from two", 2, 6, [](TReportListView& l) { l.SetNrOfColumns(5); }},
        {"one column from three", 3, 6, [](TReportListView& l) { l.SetNrOfColumns(1); }},
        {"fifty rows from six", 2, 6, [](TReportListView& l) { l.SetNrOfRows(50); }},
    };
    FaultReset reset;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every allocation point the change reaches fails once, one at a time.
        int points = 0;
        {
            std::unique_ptr<TCountingListView> probe(MakeShownList());
            probe->SetNrOfColumns(c.columns);
            probe->SetNrOfRows(c.rows);
            platform::FailAllocationAfter(0);
            c.change(*probe);
            points = platform::AllocationPointsReached();
        }
        ASSERT_GT(points, 0);
        for (int point = 1; point <= points; ++point) {
            SCOPED_TRACE(point);
            std::unique_ptr<TCountingListView> list(MakeShownList());
            list->SetName("RLLeft");
            list->SetNrOfColumns(c.columns);
            list->SetNrOfRows(c.rows);
            for (int col = 1; col <= c.columns; ++col) list->SetCellText(col, 2, "kept " + std::to_string(col));

            platform::FailAllocationAfter(point);
            try {
                c.change(*list);
                ADD_FAILURE() << "no exception";
            } catch (const EOrvexError& e) {
                EXPECT_TRUE(EndsWith(e.what(), kHeapMessageEnd)) << e.what();
            }
            platform::ResetAllocationFailure();

            EXPECT_EQ(list->NrOfColumns(), c.columns);
            EXPECT_EQ(list->NrOfRows(), c.rows);
            ExpectCountsAgree(*list);
            for (int col = 1; col <= c.columns; ++col) EXPECT_EQ(list->GetCellText(col, 2), "kept " + std::to_string(col));
        }
    }
}

// Sizes no table could hold are refused before any storage is reserved for
// them; the list stays as it was and goes on working.
TEST_F(ListViewTest, AbsurdCountsAreRefusedAndTheListStaysUsable) {
    struct Case {
        const char* name;
        std::function<void(TReportListView&)> change;
    };
    const Case cases[] = {
        {"a thousand million rows", [](TReportListView& l) { l.SetNrOfRows(1000000000); }},
        {"INT_MAX rows", [](TReportListView& l) { l.SetNrOfRows(INT_MAX); }},
        {"INT_MAX columns", [](TReportListView& l) { l.SetNrOfColumns(INT_MAX); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TCountingListView> list(MakeShownList());
        list->SetName("RLLeft");
        list->SetNrOfColumns(2);
        list->SetNrOfRows(3);
        list->SetCellText(2, 3, "kept");
        try {
            c.change(*list);
            ADD_FAILURE() << "no exception";
        } catch (const EOrvexError& e) {
            EXPECT_TRUE(EndsWith(e.what(), kHeapMessageEnd)) << e.what();
        }
        EXPECT_EQ(list->NrOfColumns(), 2);
        EXPECT_EQ(list->NrOfRows(), 3);
        ExpectCountsAgree(*list);
        EXPECT_EQ(list->GetCellText(2, 3), "kept");

        list->SetNrOfRows(0);
        EXPECT_EQ(list->NrOfRows(), 0);
        list->SetNrOfColumns(4);
        list->SetNrOfRows(2);
        list->SetCellText(4, 2, "new");
        EXPECT_EQ(list->GetCellText(4, 2), "new");
        ExpectCountsAgree(*list);
    }
}

// The editor stores its text when a count change closes it; a handler that
// throws there leaves the grid, the arrays and the report in agreement.
TEST_F(ListViewTest, ThrowingEditHandlerDuringACountChangeKeepsCountsInAgreement) {
    struct Case {
        const char* name;
        std::function<void(TReportListView&)> change;
        int columns;
        int rows;
    };
    const Case cases[] = {
        {"four columns from two", [](TReportListView& l) { l.SetNrOfColumns(4); }, 4, 5},
        {"two rows from five", [](TReportListView& l) { l.SetNrOfRows(2); }, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Application.Shutdown();
        TCountingListView* list = ListOnForm(NewForm(40, 30, 340, 240), 2, 5, {"a", "b", "c", "d", "e"});
        list->SetEditableColumn(1, true);
        list->SetEditableColumn(2, true);
        list->SetOptions(list->Options() - platform::TGridOptions{platform::goRowSelect});
        list->SetFocus();
        list->OnSetEditText = [](platform::TObject*, int, int, const std::string&) {
            throw platform::Exception("refused");
        };
        // Row 1, column 1: the current cell, whose editor F2 opens; the row
        // stays in the report whichever change follows.
        OpenEditorAt(*list, 1, 1);
        ASSERT_TRUE(list->EditorMode()) << "the editor is open";

        EXPECT_THROW(c.change(*list), platform::Exception);
        ExpectCountsAgree(*list);
        EXPECT_EQ(list->NrOfColumns(), c.columns);
        EXPECT_EQ(list->NrOfRows(), c.rows);
    }
}

// The grid follows a count change once more with the editor closed when the
// editor's handler throws; a handler that throws on that second run too (here
// the scroll position, which the smaller count moves) must not hide the first
// error, and the list still agrees with its report.
TEST_F(ListViewTest, HandlerThrowingAgainWhileTheGridFollowsACountReportsTheFirstError) {
    struct Case {
        const char* name;
        std::function<void(TReportListView&)> change;
        int columns;
        int rows;
    };
    const Case cases[] = {
        {"two rows from forty", [](TReportListView& l) { l.SetNrOfRows(2); }, 12, 2},
        {"one column from twelve", [](TReportListView& l) { l.SetNrOfColumns(1); }, 1, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Application.Shutdown();
        TCountingListView* list = ListOnForm(NewForm(40, 30, 340, 240), 12, 40);
        for (int col = 1; col <= 12; ++col) list->SetEditableColumn(col, true);
        list->SetOptions(list->Options() - platform::TGridOptions{platform::goRowSelect});
        list->SetFocus();
        // Scrolled to the far end, so that the smaller count moves the top left.
        list->SetTopRow(40);
        list->SetLeftCol(12);
        OpenEditorAt(*list, list->LeftCol(), list->TopRow());
        ASSERT_TRUE(list->EditorMode()) << "the editor is open";
        list->OnSetEditText = [](platform::TObject*, int, int, const std::string&) {
            throw platform::Exception("edit refused");
        };
        list->OnTopLeftChanged = [](platform::TObject*) { throw platform::Exception("scroll refused"); };

        try {
            c.change(*list);
            ADD_FAILURE() << "no exception";
        } catch (const platform::Exception& e) {
            EXPECT_STREQ(e.what(), "edit refused");
        }
        list->OnTopLeftChanged = nullptr;
        EXPECT_FALSE(list->EditorMode());
        EXPECT_EQ(list->NrOfColumns(), c.columns);
        EXPECT_EQ(list->NrOfRows(), c.rows);
        ExpectCountsAgree(*list);
    }
}

// ---------------------------------------------------------------------------
// Values whose sums leave the int range.

TEST_F(ListViewTest, FormRowCountBeyondTheIntRangeIsRefusedWithTheHeapError) {
    RegisterReportListViewClasses();
    const char* const text = R"(object Form1: TForm
  object List: TReportListView
    NrOfColumns = 2
    NrOfRows = 2147483647
  end
end
)";
    platform::TForm form(nullptr);
    platform::THandlerTable handlers;
    std::string cause;
    try {
        platform::LoadFormDescription(form, text, handlers);
        ADD_FAILURE() << "no exception";
    } catch (const platform::EFormDescriptionError& e) {
        try {
            std::rethrow_if_nested(e);
        } catch (const EOrvexError& nested) {
            cause = nested.what();
        }
    }
    EXPECT_TRUE(EndsWith(cause, kHeapMessageEnd)) << cause;
}

TEST_F(ListViewTest, FormRowHeightOfIntMaxLaysOutAndPaints) {
    RegisterReportListViewClasses();
    const char* const text = R"(object Form1: TForm
  object List: TReportListView
    NrOfColumns = 2
    NrOfRows = 3
    DefaultRowHeight = 2147483647
  end
end
)";
    platform::TForm form(nullptr);
    platform::THandlerTable handlers;
    ASSERT_NO_THROW(platform::LoadFormDescription(form, text, handlers));
    auto* list = dynamic_cast<TReportListView*>(form.FindComponent("List"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->RowHeights(1), INT_MAX);
    ExpectCountsAgree(*list);
    list->SetBounds(0, 0, 300, 200);
    list->HandleNeeded();
    list->SetCellText(1, 1, "abc");
    list->Refresh();
    EXPECT_EQ(list->MouseCoord(10, 5).Y, 0) << "the header row";
    EXPECT_EQ(list->MouseCoord(10, 150).Y, 1) << "the first data row fills the rest";
}

// The indicator's place is rows times row height: with tall rows it lies far
// below the control, where no line may be drawn; wrapped around in int it came
// back into view.
TEST_F(ListViewTest, IndicatorFarBelowTheControlIsNotDrawn) {
    struct Case {
        const char* name;
        int rows;
        int rowHeight;
        int indicator;
    };
    const Case cases[] = {
        {"3000 rows of a million pixels", 3000, 1000000, 3000},
        {"a place that wraps around to the header's foot", 5, (1 << 30) - 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = MakeDrawList(2, c.rows);
        list->SetInterRowIndicatorColor(platform::clRed);
        list->SetDefaultRowHeight(c.rowHeight);
        list->SetInterRowIndicator(c.indicator);
        list->Refresh();
        int redPixels = 0;
        for (int y = 0; y < 200; ++y) redPixels += PixelAt(*list, 150, y) == platform::clRed ? 1 : 0;
        EXPECT_EQ(redPixels, 0);
    }
}

}  // namespace
}  // namespace orvex::testing
