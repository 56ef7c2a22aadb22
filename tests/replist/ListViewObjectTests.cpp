/*
 * Pins down what the list control's setters store, how they clamp, which events and paints they
 * cause, and what is left after a failed allocation. A list built directly with nullptr starts
 * with painting suspended, so tests that expect paints take theirs from MakeShownList. Where an
 * EventSpy counts events, it is attached after the set-up, so that only the change under test is
 * counted. The memory tests first make a counting run with FailAllocationAfter(0), then make
 * chosen allocation points fail by number. That setting outlives the list it was made for and has
 * to be reset before the test ends.
 */
#include <functional>

#include "platform/FaultInjection.h"
#include "support/ListViewSupport.h"

namespace orvex::testing {
namespace {

using Heights = std::vector<int>;

// The grid counts header rows and the list does not: 4 data rows and 1 header row give a RowCount
// of 5. TopRow and LeftCol are numbered from 1 in the list, so with no fixed column the first
// column reads as 1.
TEST_F(ListViewTest, ConstructedDefaults) {
    TCountingListView list(nullptr);
    EXPECT_EQ(list.NrOfColumns(), 5);
    EXPECT_EQ(list.NrOfRows(), 4);
    EXPECT_EQ(list.ColCount(), 5);
    EXPECT_EQ(list.RowCount(), 5);
    EXPECT_EQ(list.FixedRows(), 1);
    EXPECT_EQ(list.FixedCols(), 0);
    EXPECT_EQ(list.HeaderRowCount(), 1);
    EXPECT_EQ(list.TopRow(), 1);
    EXPECT_EQ(list.LeftCol(), 1);
    EXPECT_EQ(list.CommonHeader(), "Orvex Report Listview");
    EXPECT_EQ(GridRowHeights(list), (Heights{24, 24, 24, 24, 24})) << "no header height adjustment yet";
    EXPECT_EQ(list.Options().Value(), 0x5083u);
    EXPECT_FALSE(list.DefaultDrawing());
    EXPECT_TRUE(list.DoubleBuffered());
    EXPECT_EQ(list.ColumnAlignments(), (std::vector<std::uint8_t>(5, 0)));
    EXPECT_EQ(list.EditableColumns(), std::vector<bool>(5, false));
    EXPECT_EQ(list.MaskedColumns(), std::vector<bool>(5, false));
    EXPECT_EQ(list.ColumnOrder(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(list.ReportData()->Table()->NrOfRows(), 4);
    EXPECT_EQ(list.RowSelectMode(), 1);
    EXPECT_EQ(list.SelectionAnchorRow(), 1);
    EXPECT_EQ(list.ColorSelectedRow(), 0x94BAED);
    EXPECT_EQ(list.ColorBkgdShaded(), 0xF0EFE8);
    EXPECT_EQ(list.ColorDisabledBkgd(), 0xF0F0F0);
    EXPECT_EQ(list.ColorText(), 0x002000);
    EXPECT_EQ(list.InterRowIndicatorColor(), platform::clRed);
    EXPECT_EQ(list.InterRowIndicatorWidth(), 3);
    EXPECT_EQ(list.CommonHeaderAlignment(), platform::taCenter);
    EXPECT_TRUE(list.Enabled());

    // Until the window exists nothing is drawn, whatever is set. Creating the handle only lifts
    // the suspension. It must not draw by itself, or every paint count taken from a new list would
    // be off by one.
    EXPECT_TRUE(list.PaintSuspended());
    EXPECT_EQ(list.PaintsDrawn, 0);
    list.SetBounds(0, 0, 200, 100);
    list.HandleNeeded();
    EXPECT_FALSE(list.PaintSuspended()) << "the window ends the suspension";
    EXPECT_EQ(list.PaintsDrawn, 0) << "without painting by itself";
}

// The grid never falls below one row under its headers, so its row count is the larger of headers
// + rows and headers + 1. With both headers and 4 rows that is 6. With one header and no rows it
// is 2, and with neither headers nor rows it is 1.
TEST_F(ListViewTest, HeaderLayoutFollowsVisibilityAndRowCount) {
    struct Case {
        const char* name;
        std::function<void(TReportListView&)> act;
        int nrOfRows;
        int rowCount;
        int fixedRows;
        // Heights from grid row 0 downwards, header rows first. Header rows take their own
        // heights, by default 20, once a change has caused them to be adjusted.
        Heights heights;
    };
    const Case cases[] = {
        {"no rows", [](auto& l) { l.SetNrOfRows(0); }, 0, 2, 1, {20, 24}},
        {"negative rows", [](auto& l) { l.SetNrOfRows(-3); }, 0, 2, 1, {20, 24}},
        {"column headers hidden", [](auto& l) { l.SetColumnHeadersVisible(false); }, 4, 4, 0, {24, 24, 24, 24}},
        {"no headers, no rows",
         [](auto& l) {
             // The row count is already 0 when the header goes, so the grid has to keep one blank
             // row that is not fixed.
             l.SetNrOfRows(0);
             l.SetColumnHeadersVisible(false);
         },
         0, 1, 0, {24}},
        {"both headers", [](auto& l) { l.SetCommonHeaderVisible(true); }, 4, 6, 2, {20, 20, 24, 24, 24, 24}},
        {"common header over one row keeps the column header row's height",
         [](auto& l) {
             // The order matters for the heights: the common header enters above a list that
             // already has a single data row. It gets its 30, while the column header row ends at
             // 24 and not at the 20 it has in the case with four rows.
             l.SetNrOfRows(1);
             l.SetCommonHeaderHeight(30);
             l.SetCommonHeaderVisible(true);
         },
         1, 3, 2, {30, 24, 24}},
        {"common header only",
         [](auto& l) {
             // With the column headers hidden, grid row 0 belongs to the common header, so the 40
             // set last must show there at once.
             l.SetCommonHeaderVisible(true);
             l.SetColumnHeadersVisible(false);
             l.SetCommonHeaderHeight(40);
         },
         4, 5, 1, {40, 24, 24, 24, 24}},
        {"default row height resets and readjusts",
         [](auto& l) {
             // The new default of 18 reaches every grid row first, so the header heights have to
             // be applied again afterwards: 20 and 20 stay above four rows of 18.
             l.SetCommonHeaderVisible(true);
             l.SetDefaultRowHeight(18);
         },
         4, 6, 2, {20, 20, 18, 18, 18, 18}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCountingListView list(nullptr);
        c.act(list);
        EXPECT_EQ(list.NrOfRows(), c.nrOfRows);
        EXPECT_EQ(list.RowCount(), c.rowCount);
        EXPECT_EQ(list.FixedRows(), c.fixedRows);
        // The grid's fixed rows and the list's own header count must agree, because data rows are
        // turned into grid rows by the number of headers.
        EXPECT_EQ(list.FixedRows(), list.HeaderRowCount());
        EXPECT_EQ(GridRowHeights(list), c.heights);
    }
}

// Both header heights are kept within 8 to 127, ends included: 5 and -1 become 8, 200 becomes 127,
// and 33 passes unchanged.
TEST_F(ListViewTest, HeaderHeightsAreClamped) {
    struct Case {
        int value;
        int stored;
    };
    for (const Case& c : {Case{5, 8}, Case{200, 127}, Case{8, 8}, Case{127, 127}, Case{-1, 8}, Case{33, 33}}) {
        SCOPED_TRACE(c.value);
        TCountingListView list(nullptr);
        list.SetCommonHeaderHeight(c.value);
        list.SetColumnHeadersHeight(c.value);
        EXPECT_EQ(list.CommonHeaderHeight(), c.stored);
        EXPECT_EQ(list.ColumnHeadersHeight(), c.stored);
        // The common header is hidden by default, so grid row 0 is the column header row. The
        // clamped value must reach the grid as well as the getter.
        EXPECT_EQ(list.RowHeights(0), c.stored) << "the column header row follows";
    }
}

// Setters differ in what they do with an unchanged value: some return without a sign, others still
// fire their event and paint. The table records this for each setter, so a shortcut added for
// equal values, or one removed, shows up as a changed count.
TEST_F(ListViewTest, SettersFireTheirEventsAndPaint) {
    struct Case {
        const char* name;
        std::function<void(TReportListView&)> act;
        // Expected calls of OnChange, then of OnChangeSetup, then the paints drawn. A new row
        // count gives 1, 1 and 2: the table's notification brings one OnChange and one paint, and
        // the setter adds its OnChangeSetup and a second paint.
        int changes;
        int setups;
        int paints;
    };
    const Case cases[] = {
        {"colour, same value", [](auto& l) { l.SetColorText(l.ColorText()); }, 0, 1, 1},
        {"colour, new value", [](auto& l) { l.SetColorHigh(platform::clLime); }, 0, 1, 1},
        {"shading band, same value", [](auto& l) { l.SetRowColPattern(1); }, 0, 1, 1},
        {"highlight row, same value", [](auto& l) { l.SetHighLightRow(0); }, 0, 1, 1},
        {"indicator width, same value", [](auto& l) { l.SetInterRowIndicatorWidth(3); }, 0, 1, 1},
        {"fixed colour", [](auto& l) { l.SetFixedColor(platform::clAqua); }, 0, 1, 1},
        {"empty message, same value", [](auto& l) { l.SetEmptyMessage(""); }, 0, 0, 0},
        {"empty message, new value", [](auto& l) { l.SetEmptyMessage("None|at all"); }, 0, 1, 1},
        {"empty message colour, same value", [](auto& l) { l.SetColorEmptyMsg(platform::clBlack); }, 0, 0, 0},
        {"empty message colour, new value", [](auto& l) { l.SetColorEmptyMsg(platform::clRed); }, 0, 1, 1},
        {"common header visible, same value", [](auto& l) { l.SetCommonHeaderVisible(false); }, 0, 0, 0},
        {"common header visible, new value", [](auto& l) { l.SetCommonHeaderVisible(true); }, 1, 0, 1},
        {"column headers visible, same value", [](auto& l) { l.SetColumnHeadersVisible(true); }, 0, 0, 0},
        {"column headers visible, new value", [](auto& l) { l.SetColumnHeadersVisible(false); }, 1, 0, 1},
        {"alignment, same value", [](auto& l) { l.SetCommonHeaderAlignment(platform::taCenter); }, 0, 0, 0},
        {"alignment, new value", [](auto& l) { l.SetCommonHeaderAlignment(platform::taLeftJustify); }, 1, 0, 1},
        {"empty check boxes, same value", [](auto& l) { l.SetShowEmptyCheckBoxes(true); }, 0, 0, 0},
        {"empty check boxes, new value", [](auto& l) { l.SetShowEmptyCheckBoxes(false); }, 0, 0, 1},
        {"common header, same text", [](auto& l) { l.SetCommonHeader("Orvex Report Listview"); }, 0, 0, 0},
        {"common header, other case", [](auto& l) { l.SetCommonHeader("orvex report listview"); }, 1, 0, 1},
        {"header height, same value", [](auto& l) { l.SetCommonHeaderHeight(20); }, 1, 0, 1},
        {"fixed first column, same value", [](auto& l) { l.SetFixedFirstColumn(false); }, 1, 0, 1},
        {"default column width", [](auto& l) { l.SetDefaultColWidth(64); }, 0, 1, 1},
        {"default row height", [](auto& l) { l.SetDefaultRowHeight(24); }, 0, 1, 1},
        {"row count, same value", [](auto& l) { l.SetNrOfRows(4); }, 0, 1, 1},
        {"row count, new value (the table notifies)", [](auto& l) { l.SetNrOfRows(6); }, 1, 1, 2},
        {"column count, same value", [](auto& l) { l.SetNrOfColumns(5); }, 0, 1, 1},
        {"column count, new value (the table notifies)", [](auto& l) { l.SetNrOfColumns(6); }, 1, 1, 2},
        {"column header", [](auto& l) { l.SetColumnHeader(2, "Name"); }, 1, 0, 1},
        {"column header out of range", [](auto& l) { l.SetColumnHeader(6, "Name"); }, 0, 0, 0},
        {"column width out of range", [](auto& l) { l.SetColumnWidth(0, 50); }, 0, 1, 0},
        {"stored-only settings", [](auto& l) {
             // Three setters share one case, since an event or paint from any of them would
             // already lift the zero totals.
             l.SetAutoAdvance(true);
             l.SetSortEnabled(false);
             l.SetUseCtrlForMultiSel(false);
         }, 0, 0, 0},
        {"cell write (the table notifies)", [](auto& l) { l.SetCellText(1, 1, "x"); }, 1, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCountingListView* list = MakeShownList();
        // Declared before the spy, so the spy is destroyed first, while the list it is attached to
        // still exists.
        std::unique_ptr<TCountingListView> owner(list);
        EventSpy spy;
        spy.Attach(*list);
        c.act(*list);
        EXPECT_EQ(spy.Count("OnChange"), c.changes);
        EXPECT_EQ(spy.Count("OnChangeSetup"), c.setups);
        EXPECT_EQ(list->PaintsDrawn, c.paints);
    }
}

// Each setter is read back through the other name, so a write that reached only its own field
// would fail.
TEST_F(ListViewTest, FixedColorAndColumnHeaderColourAreOneField) {
    TCountingListView list(nullptr);
    list.SetFixedColor(0x123456);
    EXPECT_EQ(list.ColorColumnHd(), 0x123456);
    list.SetColorColumnHd(0x654321);
    EXPECT_EQ(list.FixedColor(), 0x654321);
}

// Setting a mode other than 2 clears the selection even when the mode does not change: 1 is the
// default and still clears here. Mode 2 keeps the selected rows and raises nothing.
TEST_F(ListViewTest, RowSelectModeClearsSelectionsExceptForMode2) {
    struct Case {
        int mode;
        bool cleared;
        int selectedEvents;
    };
    for (const Case& c : {Case{2, false, 0}, Case{1, true, 1}, Case{0, true, 1}, Case{3, true, 1}}) {
        SCOPED_TRACE(c.mode);
        std::unique_ptr<TCountingListView> list(MakeShownList());
        // Row 2 carries a second bit beside the selection, so that clearing the whole attribute,
        // rather than just kRowSelected, would be noticed.
        list->ReportData()->Table()->SetRowAttrib(2, kRowSelected | 0x01);
        list->ReportData()->Table()->SetRowAttrib(4, kRowSelected);
        EventSpy spy;
        spy.Attach(*list);
        // The two attribute writes above notify the list too. The paint count starts again here,
        // so that only the mode change is measured.
        list->ResetPaints();
        list->SetRowSelectMode(c.mode);
        EXPECT_EQ(list->RowSelectMode(), c.mode);
        EXPECT_EQ(list->RowSelected(2), !c.cleared);
        EXPECT_EQ(list->RowSelected(4), !c.cleared);
        EXPECT_EQ(list->ReportData()->Table()->RowAttrib(2) & 0x01, 0x01) << "other bits stay";
        EXPECT_EQ(spy.Count("OnSelectedChange"), c.selectedEvents);
        // All 4 rows are written, including rows 1 and 3, which were not selected. The paints for
        // these writes are gathered into one, and OnSelectedChange comes once, not once per row.
        EXPECT_EQ(spy.Count("OnChange"), c.cleared ? 4 : 0) << "one attribute write per row";
        EXPECT_EQ(list->PaintsDrawn, c.cleared ? 1 : 0);
        if (c.mode == 0) {
            // With 5 columns and 4 rows, column 6 and row 5 are each one past the end, so no data
            // cell is current in mode 0.
            EXPECT_EQ(list->Col(), 6) << "the current cell lies beyond the last column and row";
            EXPECT_EQ(list->Row(), 5);
        }
    }
}

// Shrinking keeps the settings of the columns that remain. Growing again adds columns with default
// settings, not the ones that were cut off earlier.
TEST_F(ListViewTest, ColumnCountResizesWidthsAndArrays) {
    TCountingListView list(nullptr);
    // Two numberings meet here: SetColWidths counts grid columns from 0, the other setters count
    // list columns from 1. Width index 2 is therefore the third column, while masking column 3
    // sets element 2 of the array.
    list.SetColWidths(2, 90);
    list.SetColumnAlignment(1, platform::taRightJustify);
    list.SetMaskedColumn(3, true);
    list.SetEditableColumn(2, true);

    list.SetNrOfColumns(3);
    EXPECT_EQ(list.ColCount(), 3);
    EXPECT_EQ(list.ReportData()->NrOfColumns(), 3);
    EXPECT_EQ((std::vector<int>{list.ColWidths(0), list.ColWidths(1), list.ColWidths(2)}),
              (std::vector<int>{64, 64, 90}));
    EXPECT_EQ(list.ColumnAlignments(), (std::vector<std::uint8_t>{1, 0, 0}));
    EXPECT_EQ(list.MaskedColumns(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(list.EditableColumns(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(list.ColumnOrder(), (std::vector<int>{0, 1, 2}));

    // Only the width is carried over from the last column, so 90 is repeated four times.
    // Alignment, mask and edit flags start at 0 or false, and the order continues with each new
    // column in its own place.
    list.SetNrOfColumns(7);
    std::vector<int> widths;
    for (int col = 0; col < list.ColCount(); ++col) widths.push_back(list.ColWidths(col));
    EXPECT_EQ(widths, (std::vector<int>{64, 64, 90, 90, 90, 90, 90})) << "new columns take the last width";
    EXPECT_EQ(list.ColumnAlignments(), (std::vector<std::uint8_t>{1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(list.MaskedColumns(), (std::vector<bool>{false, false, true, false, false, false, false}));
    EXPECT_EQ(list.ColumnOrder(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(list.ReportData()->ColumnName(7), "C-7");

    // A list keeps at least one column, so 0 becomes 1. ColumnWidth counts from 1 and answers 0
    // for a column that does not exist.
    list.SetNrOfColumns(0);
    EXPECT_EQ(list.NrOfColumns(), 1);
    EXPECT_EQ(list.ColCount(), 1);
    EXPECT_EQ(list.ColumnOrder(), (std::vector<int>{0}));
    EXPECT_EQ(list.ColumnWidth(1), 64);
    EXPECT_EQ(list.ColumnWidth(0), 0);
}

TEST_F(ListViewTest, ScrollPositionInDataNumbering) {
    TCountingListView list(nullptr);
    // A horizontal scroll bar would take part of the small height set below and change how many
    // rows fit.
    list.SetScrollBars(platform::ssNone);
    // One header row and one data row fit: every data row can be the top one.
    list.SetBounds(0, 0, 100, 49);
    list.SetNrOfRows(12);
    struct Case {
        int value;
        int topRow;
    };
    // The cases share one list, so each starts from the position the last one left. Values are
    // held to 1 through 12: 1000 gives 12, while 0 and -4 give 1.
    for (const Case& c : {Case{1000, 12}, Case{5, 5}, Case{0, 1}, Case{-4, 1}, Case{12, 12}}) {
        SCOPED_TRACE(c.value);
        list.SetTopRow(c.value);
        EXPECT_EQ(list.TopRow(), c.topRow);
        // With one header row at grid row 0, data row n is also grid row n, so both numberings
        // give the same value here.
        EXPECT_EQ(list.platform::TCustomGrid::TopRow(), c.topRow);
    }
    // A second header moves the data down by one grid row: data row 3 lies at 3 + 2 - 1 = 4. This
    // is where a missing conversion would show.
    list.SetCommonHeaderVisible(true);
    list.SetTopRow(3);
    EXPECT_EQ(list.TopRow(), 3) << "two header rows: grid row 4";
    EXPECT_EQ(list.platform::TCustomGrid::TopRow(), 4);
}

// The list's column number is the grid's plus 1. A request for 0 stops at the first column that
// can scroll: grid column 0 normally, and grid column 1 once the first is fixed, which the list
// reports as 1 and 2.
TEST_F(ListViewTest, LeftColRespectsTheFixedFirstColumn) {
    TCountingListView list(nullptr);
    list.SetBounds(0, 0, 100, 100);
    list.SetLeftCol(0);
    EXPECT_EQ(list.platform::TCustomGrid::LeftCol(), 0);
    EXPECT_EQ(list.LeftCol(), 1);
    list.SetFixedFirstColumn(true);
    list.SetLeftCol(0);
    EXPECT_EQ(list.platform::TCustomGrid::LeftCol(), 1);
    EXPECT_EQ(list.LeftCol(), 2);
    list.SetLeftCol(3);
    EXPECT_EQ(list.LeftCol(), 3);
}

// The grid must keep a column that is not fixed, so its exception passes out through the setter.
// Afterwards the flag reads true while FixedCols is still 0, so neither can be worked out from the
// other in this state.
TEST_F(ListViewTest, FixedFirstColumnOnASingleColumnFailsInTheGrid) {
    TCountingListView list(nullptr);
    list.SetNrOfColumns(1);
    EXPECT_THROW(list.SetFixedFirstColumn(true), platform::EInvalidGridOperation);
    EXPECT_TRUE(list.FixedFirstColumn()) << "the flag was stored before the grid refused";
    EXPECT_EQ(list.FixedCols(), 0);
}

TEST_F(ListViewTest, EnabledKeepsTheControlsOwnCopy) {
    std::unique_ptr<TCountingListView> list(MakeShownList());
    list->SetEnabled(false);
    EXPECT_FALSE(list->Enabled());
    // The qualified call reads the base class's value, so a setter that changed only the list's
    // own answer would fail.
    EXPECT_FALSE(list->platform::TControl::Enabled());
    list->SetEnabled(true);
    EXPECT_TRUE(list->Enabled());
}

// The report data raises these events with itself as sender, and the list passes them on with its
// own address. Handlers can then treat the sender as the control.
TEST_F(ListViewTest, EventsOfTheDataAndTableArriveWithTheControlAsSender) {
    TCountingListView list(nullptr);
    std::vector<std::string> log;
    list.OnPercentDone = [&](platform::TObject* sender, int percent) {
        EXPECT_EQ(sender, &list);
        log.push_back("percent " + std::to_string(percent));
    };
    list.OnBeforeSortExchange = [&](platform::TObject* sender, const std::string& in, std::string& out) {
        EXPECT_EQ(sender, &list);
        // The sort key is handed back unchanged. In this test the handler is not expected to run
        // at all: its "key" entry is missing from the log below.
        out = in;
        log.push_back("key " + in);
    };
    list.OnBeforeHTMLExport = [&](platform::TObject* sender, std::string& text, int col, int row) {
        EXPECT_EQ(sender, &list);
        log.push_back("html " + text + std::to_string(col) + std::to_string(row));
    };
    // With a single row there is nothing to compare, so the sort reports 0 and 100 percent and
    // asks for no key.
    list.SetNrOfRows(1);
    list.SetCellText(1, 1, "only");
    list.ReportData()->Table()->Sort(1, 0, true);
    std::string text = "t";
    // Raised by hand with the report data as sender, to test the forwarding without a real export.
    // The text "t", column 2 and row 3 are joined without separators as "t23".
    list.ReportData()->OnBeforeHTMLExport(list.ReportData(), text, 2, 3);
    list.ReportData()->OnPercentDone(list.ReportData(), 42);
    EXPECT_EQ(log, (std::vector<std::string>{"percent 0", "percent 100", "html t23", "percent 42"}));
}

TEST_F(ListViewTest, OutOfMemoryMessagesNameTheComponent) {
    struct FaultGuard {
        // Resets the fault setting however the test is left, since FAIL returns from the middle of
        // it and a pending failure would reach later tests.
        ~FaultGuard() { platform::ResetAllocationFailure(); }
    } guard;
    // With 0 no allocation fails and the points are only counted, so the probe is built completely
    // and gives the total.
    platform::FailAllocationAfter(0);
    { TCountingListView probe(nullptr); }
    const int points = platform::AllocationPointsReached();
    // The last four allocation points of the construction are the control's
    // per-column arrays; the ones before belong to the report data.
    for (int point = points - 3; point <= points; ++point) {
        SCOPED_TRACE(point);
        platform::FailAllocationAfter(point);
        try {
            TCountingListView list(nullptr);
            FAIL() << "no exception";
        } catch (const EOrvexRepListError& e) {
            // The name is empty because construction fails before any name could be set. The
            // second half of the test sets one and expects it in the message.
            EXPECT_STREQ(e.what(), "Component \"\": failed to initialize table editor (out of memory)");
        }
    }

    TCountingListView list(nullptr);
    list.SetName("RLLeft");
    for (int arrayPoint = 1; arrayPoint <= 4; ++arrayPoint) {
        SCOPED_TRACE(arrayPoint);
        // The table's reallocation (4 points) and the report data's arrays (3)
        // come first.
        platform::FailAllocationAfter(4 + 3 + arrayPoint);
        try {
            list.SetNrOfColumns(list.NrOfColumns() + 1);
            FAIL() << "no exception";
        } catch (const EOrvexRepListError& e) {
            EXPECT_STREQ(e.what(), "Component \"RLLeft\": not enough memory on heap");
        }
        platform::ResetAllocationFailure();
        // Grid and list must end on the same count after a failed change. Which count that is, the
        // next test shows: a failed growth from 3 to 5 leaves 3.
        EXPECT_EQ(list.ColCount(), list.NrOfColumns()) << "the grid already has the new count";
    }
    // After four failed changes the list must still accept a new count and build a complete column
    // order.
    list.SetNrOfColumns(3);
    EXPECT_EQ(list.ColumnOrder(), (std::vector<int>{0, 1, 2}));
}

// The per-column arrays grow together: whichever of them cannot be had, the
// settings made before stay as they were, with the old column count.
TEST_F(ListViewTest, FailedColumnGrowthKeepsEveryColumnSetting) {
    struct FaultGuard {
        ~FaultGuard() { platform::ResetAllocationFailure(); }
    } guard;
    // Each setting goes to a different column, so arrays that were mixed up or shifted could not
    // pass by chance.
    auto makeList = [](TCountingListView& list) {
        list.SetNrOfColumns(3);
        list.SetColumnAlignment(2, platform::taCenter);
        list.SetMaskedColumn(3, true);
        list.SetEditableColumn(1, true);
    };
    int points = 0;
    {
        TCountingListView probe(nullptr);
        makeList(probe);
        // Counting starts after the set-up, so the total covers only the growth from 3 to 5
        // columns, the same change that fails in the loop.
        platform::FailAllocationAfter(0);
        probe.SetNrOfColumns(5);
        points = platform::AllocationPointsReached();
    }
    // The control's four arrays are the last allocation points of the change.
    for (int point = points - 3; point <= points; ++point) {
        SCOPED_TRACE(point);
        TCountingListView list(nullptr);
        makeList(list);
        // These are copies, not references: they must hold the values from before the failed
        // change for the comparison to mean anything.
        const std::vector<std::uint8_t> alignments = list.ColumnAlignments();
        const std::vector<bool> masked = list.MaskedColumns();
        const std::vector<bool> editable = list.EditableColumns();
        platform::FailAllocationAfter(point);
        EXPECT_THROW(list.SetNrOfColumns(5), EOrvexRepListError);
        // Reset before the checks, so that nothing below can meet a failure that is still pending.
        platform::ResetAllocationFailure();
        EXPECT_EQ(list.NrOfColumns(), 3);
        EXPECT_EQ(list.ColumnAlignments(), alignments);
        EXPECT_EQ(list.MaskedColumns(), masked);
        EXPECT_EQ(list.EditableColumns(), editable);
        EXPECT_EQ(list.ColumnOrder(), (std::vector<int>{0, 1, 2}));
    }
}

}  // namespace
}  // namespace orvex::testing
