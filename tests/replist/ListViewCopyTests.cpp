/*
 * Checks what Assign carries from one report list to another, what the destination keeps, and what
 * is left when a copy is refused or runs out of memory. MakeSource gives a list distinctive
 * values; the tests then set up a destination that differs, call Assign and compare the two. The
 * source in most tests has no window, which matters because such a list counts as suspended from
 * painting. The memory test arms an allocation failure that outlives the call it is meant for, so
 * it must be reset before other lists are built.
 */
#include "platform/ClassRegistry.h"
#include "platform/FaultInjection.h"
#include "support/DerivedClasses.h"
#include "support/ListViewSupport.h"

namespace orvex::testing {
namespace {

using Texts = std::vector<std::string>;

// A 3-column, 7-row source, sorted by column 1, with a selected row and some
// settings of its own.
void MakeSource(TReportListView& source) {
    source.SetNrOfColumns(3);
    source.SetNrOfRows(7);
    // Column 2 holds each row's storage number, so a sort shows there as well: descending by name,
    // column 2 reads 1, 4, 6, 7, 2, 5, 3.
    const Texts names = {"g", "c", "a", "f", "b", "e", "d"};
    for (int row = 1; row <= 7; ++row) {
        source.SetCellText(1, row, names[static_cast<std::size_t>(row - 1)]);
        source.SetCellText(2, row, std::to_string(row));
    }
    source.ReportData()->Table()->SetRowAttrib(2, kRowSelected);
    // Sorting the table reorders the rows, and the sort column is recorded in the report by a
    // separate call. The final false gives descending order, "g" down to "a".
    source.ReportData()->Table()->Sort(1, 0, false);
    source.ReportData()->SetSortColumn(1);
    source.SetColumnHeader(1, "Name");
    source.SetColorText(platform::clPurple);
    source.SetRowSelectMode(2);
    source.SetInterRowIndicator(3);
    source.SetColumnAlignment(2, platform::taCenter);
    source.SetMaskedColumn(3, true);
    // The message and the header height are set to show that they stay behind: the sorted-copy
    // test expects the destination's own values for both.
    source.SetEmptyMessage("source message");
    source.SetCommonHeaderHeight(40);
}

// The copy never fails on a valid source, whatever the fixed column of either side.
TEST_F(ListViewTest, CopyTakesTheFixedColumnAfterTheColumnCount) {
    struct Case {
        const char* name;
        int sourceColumns;
        bool sourceFixed;
        int copyColumns;
        bool copyFixed;
        // The expected grid value is kept apart from the flag because the two can differ: a
        // single-column list may have the flag set and still have 0 fixed columns.
        int fixedCols;
    };
    const Case cases[] = {
        {"fixed first column into a one-column control", 3, true, 1, false, 1},
        {"fixed first column into a wider control", 3, true, 5, false, 1},
        {"one column into a control with a fixed column", 1, false, 4, true, 0},
        {"one column whose flag the grid could not take", 1, true, 4, false, 0},
        {"no fixed column into a control with one", 3, false, 4, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCountingListView source(nullptr);
        // A flag set on two columns stays set when the count drops to one.
        source.SetNrOfColumns(std::max(c.sourceColumns, 2));
        source.SetFixedFirstColumn(c.sourceFixed);
        // For a one-column source the count goes from 2 to 1 here, which leaves the flag true with
        // no fixed column in the grid. For three columns the call repeats the count already set.
        source.SetNrOfColumns(c.sourceColumns);
        source.SetNrOfRows(2);
        source.SetCellText(1, 2, "kept");
        TCountingListView copy(nullptr);
        copy.SetNrOfColumns(c.copyColumns);
        copy.SetFixedFirstColumn(c.copyFixed);

        // Order matters inside the copy. In the first case the destination has one column, which
        // cannot be fixed, so the count of 3 has to arrive before the flag. In the third case a
        // fixed column must give way as the count falls from 4 to 1.
        ASSERT_NO_THROW(copy.Assign(&source));
        EXPECT_EQ(copy.ColCount(), c.sourceColumns);
        EXPECT_EQ(copy.NrOfColumns(), c.sourceColumns);
        EXPECT_EQ(copy.FixedCols(), c.fixedCols);
        EXPECT_EQ(copy.FixedFirstColumn(), c.sourceFixed);
        EXPECT_EQ(copy.GetCellText(1, 2), "kept");
        EXPECT_EQ(copy.ColumnOrder().size(), static_cast<std::size_t>(c.sourceColumns));
    }
}

TEST_F(ListViewTest, CopyReproducesASortedReport) {
    TCountingListView source(nullptr);
    MakeSource(source);
    // The destination has a window and the source has none, so the paint state can be checked
    // below as well as the data.
    std::unique_ptr<TCountingListView> copy(MakeShownList());
    copy->SetEmptyMessage("own message");
    copy->SetDefaultRowHeight(18);
    // The spy is attached after the destination's own setup, so it counts only what Assign raises.
    EventSpy copySpy;
    copySpy.Attach(*copy);

    copy->Assign(&source);
    EXPECT_EQ(copySpy.Count("OnChange"), 0);
    EXPECT_EQ(copySpy.Count("OnChangeSetup"), 0);
    EXPECT_EQ(copy->NrOfColumns(), 3);
    EXPECT_EQ(copy->NrOfRows(), 7);
    EXPECT_EQ(copy->ColCount(), 3);
    // Seven data rows and one header row.
    EXPECT_EQ(copy->RowCount(), 8);
    EXPECT_EQ(copy->FixedRows(), 1);
    EXPECT_EQ(ColumnTexts(*copy, 1), (Texts{"g", "f", "e", "d", "c", "b", "a"}));
    EXPECT_EQ(ColumnTexts(*copy, 2), ColumnTexts(source, 2));
    // Equal texts alone would also result from storing the rows in sorted order. Comparing
    // physical rows shows that the storage order and the sort index over it are both reproduced.
    for (int row = 1; row <= 7; ++row) {
        EXPECT_EQ(copy->ReportData()->Table()->PhysicalRow(row), source.ReportData()->Table()->PhysicalRow(row));
        EXPECT_EQ(copy->RowSelected(row), source.RowSelected(row));
    }
    EXPECT_EQ(copy->ReportData()->ColumnName(1), "Name");
    EXPECT_EQ(copy->ReportData()->SortColumn(), 1);
    // The arrays are indexed from 0 while the setters count columns from 1: column 2's centring is
    // at index 1, and column 3's mask at index 2.
    EXPECT_EQ(copy->ColumnOrder(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(copy->ColumnAlignments(), (std::vector<std::uint8_t>{0, 2, 0}));
    EXPECT_EQ(copy->MaskedColumns(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(copy->ColorText(), platform::clPurple);
    EXPECT_EQ(copy->RowSelectMode(), 2);
    EXPECT_EQ(copy->InterRowIndicator(), 3);
    EXPECT_FALSE(copy->PaintSuspended()) << "the source was suspended only for want of a window";

    // These settings belong to the destination and survive the copy, although the source holds
    // "source message" and a header height of 40.
    EXPECT_EQ(copy->EmptyMessage(), "own message");
    EXPECT_EQ(copy->CommonHeaderHeight(), 20);
    EXPECT_EQ(copy->DefaultRowHeight(), 18);
    EXPECT_EQ(copy->RowHeights(3), 18);
    // Each list has a table of its own, so a later edit or sort in one does not reach the other.
    EXPECT_NE(copy->ReportData()->Table(), source.ReportData()->Table());
}

TEST_F(ListViewTest, CopyRoutesItsTableEventsToItself) {
    TCountingListView source(nullptr);
    MakeSource(source);
    std::vector<platform::TObject*> senders;
    // The handlers are set on the source alone. That they run for the copy's changes shows that
    // Assign takes them over, with the copy as sender.
    source.OnChange = [&](platform::TObject* sender) { senders.push_back(sender); };
    source.OnPercentDone = [&](platform::TObject* sender, int) { senders.push_back(sender); };
    TCountingListView copy(nullptr);
    copy.Assign(&source);
    // Drops anything recorded during the copy, so that entry 0 is the cell change that follows.
    senders.clear();

    copy.SetCellText(1, 1, "changed");
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], &copy);
    EXPECT_EQ(source.GetCellText(1, 1), "g");
    // The sort goes straight to the table, past the list, to test the table's own link to its
    // owner. Entry 0 came from the cell change, so the first progress report is entry 1.
    copy.ReportData()->Table()->Sort(1, 0, true);
    EXPECT_EQ(senders[1], &copy) << "progress comes from the copy's table";
}

TEST_F(ListViewTest, ResumedCopyPaintsAndDisabledSourceDrawsDisabled) {
    std::unique_ptr<TCountingListView> source(MakeShownList());
    source->SetEnabled(false);
    std::unique_ptr<TCountingListView> copy(MakeShownList());
    copy->Assign(source.get());
    EXPECT_EQ(copy->PaintsDrawn, 1) << "the closing paint";
    // The list's Enabled and the one inherited from TControl are separate states: the copy takes
    // the first, and the qualified call below reads the second.
    EXPECT_FALSE(copy->Enabled());
    EXPECT_TRUE(copy->platform::TControl::Enabled()) << "input handling stays as it was";
}

// A list that was never shown is suspended because it has no window yet; a
// shown copy of it goes on painting its changes, while a shown source's own
// suspended batch still travels with the copy.
TEST_F(ListViewTest, ShownCopyOfAnUnshownListGoesOnPainting) {
    constexpr platform::TColor kInk = 0x00112233;
    struct Case {
        const char* name;
        bool sourceShown;
        bool sourceSuspended;
        bool copyPaints;
    };
    const Case cases[] = {
        {"source never shown", false, true, true},
        {"shown source in a suspended batch", true, true, false},
        {"shown source painting", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TCountingListView> source(c.sourceShown ? MakeShownList() : new TCountingListView(nullptr));
        source->SetNrOfColumns(2);
        source->SetNrOfRows(3);
        source->SetColorText(kInk);
        // A list that was never shown is already suspended, so only the shown ones need the state
        // set.
        if (c.sourceShown) source->SetPaintSuspended(c.sourceSuspended);
        auto copy = MakeDrawList(2, 3);

        copy->Assign(source.get());
        copy->SetCellText(1, 1, "abc");

        const platform::TRect cell = DataCellRect(*copy, 1, 1);
        // The ink colour comes from the source, so finding it in the cell proves both that the
        // colour was copied and that the later text change was painted. Four blanks mean that the
        // change was held back.
        EXPECT_EQ(InkAt(*copy, cell.Left + 4, cell.Top + 5, 4, kInk), c.copyPaints ? "### " : "    ");
        EXPECT_EQ(copy->PaintSuspended(), !c.copyPaints);
    }
}

TEST_F(ListViewTest, CopyOntoItselfKeepsTheReport) {
    TCountingListView list(nullptr);
    MakeSource(list);
    const Texts before = ColumnTexts(list, 1);
    // A copy that cleared the destination before reading the source would lose the report here.
    list.Assign(&list);
    EXPECT_EQ(ColumnTexts(list, 1), before);
    EXPECT_EQ(list.NrOfColumns(), 3);
    list.SetCellText(1, 1, "still wired");
    EXPECT_EQ(list.GetCellText(1, 1), "still wired");
}

TEST_F(ListViewTest, CopyFromOtherClassesFails) {
    TCountingListView list(nullptr);
    TRLData data(nullptr);
    EXPECT_THROW(list.Assign(&data), platform::EConvertError);
    EXPECT_THROW(list.Assign(nullptr), platform::EConvertError);
    EXPECT_THROW(data.Assign(&list), platform::EConvertError);
}

// Copying into a class goes for its instances and those of classes derived
// from it at any depth, once that class is registered; a class below the
// control's own is known by its exact type alone.
using TFirstLevelListView = TFirstLevel<TReportListView>;
using TSecondLevelListView = TSecondLevel<TReportListView>;
using TThirdLevelListView = TThirdLevel<TReportListView>;

// The copy takes the per-column arrays one after the other: when one cannot be
// had, the ones before it are the source's and it and the ones after it keep
// the copy's own.
TEST_F(ListViewTest, CopyFailingOnAColumnArrayStopsThere) {
    struct FaultGuard {
        ~FaultGuard() { platform::ResetAllocationFailure(); }
    } guard;
    TCountingListView source(nullptr);
    source.SetNrOfColumns(4);
    source.SetColumnAlignment(2, platform::taCenter);
    source.SetColumnAlignment(4, platform::taRightJustify);
    source.SetMaskedColumn(3, true);
    source.SetEditableColumn(1, true);
    // The probe and the copies under test must be prepared alike, or their allocation counts would
    // not match. The name is needed for the error text, and the settings differ from the source's
    // so that a kept array can be told from a copied one.
    auto makeCopy = [](TCountingListView& copy) {
        copy.SetName("Copy");
        copy.SetNrOfColumns(2);
        copy.SetColumnAlignment(1, platform::taRightJustify);
        copy.SetMaskedColumn(1, true);
        copy.SetEditableColumn(2, true);
    };
    int points = 0;
    {
        TCountingListView probe(nullptr);
        makeCopy(probe);
        // With 0 no allocation fails and the points are merely counted, so the probe's copy runs
        // to its end.
        platform::FailAllocationAfter(0);
        probe.Assign(&source);
        points = platform::AllocationPointsReached();
    }
    // The arrays are the copy's last four allocation points, in the order
    // alignments, masked, editable, order.
    for (int failing = 1; failing <= 4; ++failing) {
        SCOPED_TRACE(failing);
        TCountingListView copy(nullptr);
        makeCopy(copy);
        const std::vector<std::uint8_t> alignments = copy.ColumnAlignments();
        const std::vector<bool> masked = copy.MaskedColumns();
        const std::vector<bool> editable = copy.EditableColumns();
        const std::vector<int> order = copy.ColumnOrder();
        // Picks one of the last four points: with 10 points in all, failing = 1 stops at the 7th,
        // the alignments, and failing = 4 at the 10th, the column order.
        platform::FailAllocationAfter(points - 4 + failing);
        try {
            copy.Assign(&source);
            ADD_FAILURE() << "no exception";
        } catch (const EOrvexRepListError& e) {
            EXPECT_STREQ(e.what(), "Component \"Copy\": not enough memory on heap");
        }
        platform::ResetAllocationFailure();
        EXPECT_EQ(copy.NrOfColumns(), 4) << "the report is copied before the arrays";
        // An array is the source's only if the failure came after it. With failing = 3 the
        // alignments and masks are copied, while the editable flags and the order stay. The order
        // is last, so no run gets as far as replacing it.
        EXPECT_EQ(copy.ColumnAlignments(), failing > 1 ? source.ColumnAlignments() : alignments);
        EXPECT_EQ(copy.MaskedColumns(), failing > 2 ? source.MaskedColumns() : masked);
        EXPECT_EQ(copy.EditableColumns(), failing > 3 ? source.EditableColumns() : editable);
        EXPECT_EQ(copy.ColumnOrder(), order);
    }
}

// AssignTo is protected, as the copy protocol has it; the test reaches it
// through a member pointer taken where access is granted.
struct TAssignToAccess : TReportListView {
    // The pointer's type names the class that declares AssignTo, not this struct, which is why it
    // can be applied to a list that is not a TAssignToAccess.
    static constexpr auto AssignToMember = &TAssignToAccess::AssignTo;
};
void AssignTo(TReportListView& source, platform::TPersistent* dest) { (source.*TAssignToAccess::AssignToMember)(dest); }

TEST_F(ListViewTest, AssignToTakesDestinationsOfTheSourcesClassOrAnAncestor) {
    // Only the first level is registered. The second is left out on purpose, so that the third
    // level's copy into it is refused although it is an ancestor.
    platform::RegisterClass<TFirstLevelListView>("TFirstLevelListView", "TReportListView");
    TReportListView base(nullptr);
    TFirstLevelListView first(nullptr);
    TSecondLevelListView second(nullptr);
    TThirdLevelListView third(nullptr);
    const struct {
        const char* name;
        TReportListView* source;
        TReportListView* dest;
        bool copies;
    } cases[] = {
        {"into the control's own class", &third, &base, true},
        {"into a registered ancestor two levels up", &third, &first, true},
        {"into a registered ancestor one level up", &second, &first, true},
        {"into an unregistered ancestor", &third, &second, false},
        {"into a derived class", &first, &second, false},
        {"from the control's class into a derived one", &base, &first, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same four lists serve in several cases, so both sides are set afresh each time.
        // Their counts and colours differ, which makes a copy and a refusal equally visible.
        c.source->SetNrOfColumns(2);
        c.source->SetColorText(platform::clPurple);
        c.dest->SetNrOfColumns(5);
        c.dest->SetColorText(platform::clTeal);
        if (c.copies) {
            AssignTo(*c.source, c.dest);
            EXPECT_EQ(c.dest->ColorText(), platform::clPurple);
            EXPECT_EQ(c.dest->NrOfColumns(), 2);
        } else {
            // The refusal has to come before anything is copied: the destination keeps its colour
            // and its 5 columns.
            EXPECT_THROW(AssignTo(*c.source, c.dest), platform::EConvertError);
            EXPECT_EQ(c.dest->ColorText(), platform::clTeal);
            EXPECT_EQ(c.dest->NrOfColumns(), 5);
        }
    }
}

}  // namespace
}  // namespace orvex::testing
