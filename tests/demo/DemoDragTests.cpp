// Dragging rows between the demo's lists with injected mouse input: where the
// rows land, the inter-row indicator while dragging and after, when a drag
// starts at all, emptying a list and filling it again, and repainting.
#include <algorithm>
#include <functional>
#include <map>

#include "DemoTestSupport.h"
#include "support/EventSpy.h"

namespace demo::testing {
namespace {

using platform::Headless;
using platform::Point;
using platform::TShiftState;

struct TPress {
    int Row;
    TShiftState Shift;
};

struct TDropCase {
    const char* Name;
    bool FromLeft;
    // Clicks that make the selection, then the press that starts the drag.
    std::vector<TPress> Clicks;
    TPress DragPress;
    std::function<TPoint(const TReportListView& target)> DropAt;
    // Source rows that move, and the target row the first of them lands on.
    std::vector<int> Moved;
    int LandsAt;
};

// Below the last row by more than half a row: no cell there, indicator 0.
TPoint BelowTheRows(const TReportListView& list) {
    return Point(40, list.CellRect(0, list.NrOfRows()).Bottom + 30);
}

const std::vector<TDropCase>& DropCases() {
    static const std::vector<TDropCase> cases = {
        {"two non-adjacent rows above row 3", true, {{2, {}}}, {4, {platform::ssCtrl}},
         [](const TReportListView& t) { return RowPoint(t, 3, TRowPart::Top); }, {2, 4}, 3},
        {"lower half of the last row appends", true, {}, {3, {}},
         [](const TReportListView& t) { return RowPoint(t, 12, TRowPart::Bottom); }, {3}, 13},
        {"lower half of a row puts the rows below it", true, {{1, {}}}, {2, {platform::ssShift}},
         [](const TReportListView& t) { return RowPoint(t, 5, TRowPart::Bottom); }, {1, 2}, 6},
        {"top half of the header row gives row 1", true, {}, {5, {}},
         [](const TReportListView& t) { return HeaderPoint(t, TRowPart::Top); }, {5}, 1},
        {"lower half of the header row gives row 1", true, {}, {4, {}},
         [](const TReportListView& t) { return HeaderPoint(t, TRowPart::Bottom); }, {4}, 1},
        {"beyond the last row (no indicator) appends", true, {{1, {}}}, {3, {platform::ssCtrl}},
         BelowTheRows, {1, 3}, 13},
        {"right to left, first and last row", false, {{1, {}}}, {12, {platform::ssCtrl}},
         [](const TReportListView& t) { return RowPoint(t, 2, TRowPart::Top); }, {1, 12}, 2},
        {"right to left, a range below the last row", false, {{4, {}}}, {6, {platform::ssShift}},
         [](const TReportListView& t) { return RowPoint(t, 5, TRowPart::Bottom); }, {4, 5, 6}, 6},
    };
    return cases;
}

TEST_F(DemoTest, DropMovesTheSelectedRowsToTheIndicatorInTheirOrder) {
    for (const TDropCase& c : DropCases()) {
        SCOPED_TRACE(c.Name);
        Restart();
        TReportListView& source = c.FromLeft ? Left() : Right();
        TReportListView& target = c.FromLeft ? Right() : Left();
        const std::vector<TPair> sourceBefore = Pairs(source);
        const std::vector<TPair> targetBefore = Pairs(target);

        for (const TPress& click : c.Clicks) Click(source, RowPoint(source, click.Row), click.Shift);
        DragRowsTo(source, c.DragPress.Row, c.DragPress.Shift, target, c.DropAt(target));

        std::vector<TPair> expectedSource;
        std::vector<TPair> moved;
        for (int row = 1; row <= static_cast<int>(sourceBefore.size()); ++row) {
            const bool moves = std::find(c.Moved.begin(), c.Moved.end(), row) != c.Moved.end();
            (moves ? moved : expectedSource).push_back(sourceBefore[static_cast<std::size_t>(row - 1)]);
        }
        std::vector<TPair> expectedTarget = targetBefore;
        expectedTarget.insert(expectedTarget.begin() + (c.LandsAt - 1), moved.begin(), moved.end());

        EXPECT_EQ(Pairs(source), expectedSource);
        EXPECT_EQ(Pairs(target), expectedTarget);
        EXPECT_EQ(source.InterRowIndicator(), 0);
        EXPECT_EQ(target.InterRowIndicator(), 0);
        for (int row = 1; row <= target.NrOfRows(); ++row) EXPECT_FALSE(target.RowSelected(row)) << "target row " << row;
        for (int row = 1; row <= source.NrOfRows(); ++row) EXPECT_FALSE(source.RowSelected(row)) << "source row " << row;
        EXPECT_FALSE(source.Dragging());
        EXPECT_NE(Headless().Cursor(), platform::crDrag);
        EXPECT_NE(Headless().Cursor(), platform::crNoDrop);
    }
}

TEST_F(DemoTest, IndicatorFollowsTheNearestRowBoundaryWhileDragging) {
    struct TCase {
        const char* Name;
        std::function<TPoint(const TReportListView&)> At;
        int Indicator;
    };
    const TCase cases[] = {
        {"header row, top half", [](const TReportListView& t) { return HeaderPoint(t, TRowPart::Top); }, 1},
        {"header row, lower half", [](const TReportListView& t) { return HeaderPoint(t, TRowPart::Bottom); }, 1},
        {"row 1, top half", [](const TReportListView& t) { return RowPoint(t, 1, TRowPart::Top); }, 1},
        {"row 1, lower half", [](const TReportListView& t) { return RowPoint(t, 1, TRowPart::Bottom); }, 2},
        {"row 7, top half", [](const TReportListView& t) { return RowPoint(t, 7, TRowPart::Top); }, 7},
        {"row 7, lower half", [](const TReportListView& t) { return RowPoint(t, 7, TRowPart::Bottom); }, 8},
        {"last row, lower half", [](const TReportListView& t) { return RowPoint(t, 12, TRowPart::Bottom); }, 13},
        {"more than half a row below the last", BelowTheRows, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Restart();
        StartRowDrag(Left(), 2, {});
        // First somewhere else on the list, so the indicator has to move.
        Move(Right(), RowPoint(Right(), 10, TRowPart::Middle));
        Move(Right(), c.At(Right()));
        EXPECT_EQ(Right().InterRowIndicator(), c.Indicator);
        EXPECT_EQ(Headless().Cursor(), platform::crDrag) << "the list accepts the rows";
        EXPECT_EQ(Left().InterRowIndicator(), 0);
    }
}

// The indicator line in the list's own colour: blue on the left list, red on
// the right one, one row (plus its grid line) per step below the header.
TEST_F(DemoTest, DrawsTheIndicatorLineInTheListsColour) {
    struct TCase {
        const char* Name;
        bool ToLeft;
        int LineY;
        platform::TColor Color;
    };
    for (const TCase& c : {TCase{"onto the left list, above row 3", true, 20 + 2 * 21, platform::clBlue},
                           TCase{"onto the right list, above row 3", false, 20 + 2 * 19, platform::clRed}}) {
        SCOPED_TRACE(c.Name);
        Restart();
        TReportListView& target = c.ToLeft ? Left() : Right();
        StartRowDrag(c.ToLeft ? Right() : Left(), 1, {});
        Move(target, RowPoint(target, 3, TRowPart::Top));
        ASSERT_EQ(target.InterRowIndicator(), 3);
        for (const int x : {0, 100, 250}) {
            EXPECT_EQ(Headless().Pixel(&target, x, c.LineY), platform::ColorToRGB(c.Color)) << "x " << x;
        }
        EXPECT_NE(Headless().Pixel(&target, 100, c.LineY + 4), platform::ColorToRGB(c.Color));
    }
}

TEST_F(DemoTest, DraggingOverTheSourceShowsNoIndicatorAndDroppingThereDoesNothing) {
    const std::vector<TPair> left = Pairs(Left());
    const std::vector<TPair> right = Pairs(Right());
    StartRowDrag(Left(), 2, {});
    Move(Left(), RowPoint(Left(), 4, TRowPart::Top));
    EXPECT_EQ(Left().InterRowIndicator(), 0);
    EXPECT_EQ(Headless().Cursor(), platform::crNoDrop);
    Release(Left(), RowPoint(Left(), 4, TRowPart::Top));
    EXPECT_EQ(Pairs(Left()), left);
    EXPECT_EQ(Pairs(Right()), right);
    EXPECT_EQ(Left().InterRowIndicator(), 0);
    EXPECT_EQ(Right().InterRowIndicator(), 0);
    EXPECT_FALSE(Left().Dragging());
}

// A list the drag leaves keeps its indicator where it was last, wherever the
// pointer goes and wherever the button is released.
TEST_F(DemoTest, LeavingAListKeepsItsIndicator) {
    struct TCase {
        const char* Name;
        std::function<const platform::TControl&(DemoTest&)> Where;
        TPoint At;
    };
    const TCase cases[] = {
        {"left onto the source list", [](DemoTest& t) -> const platform::TControl& { return t.Left(); }, Point(40, 70)},
        {"left into the gap between the lists",
         [](DemoTest& t) -> const platform::TControl& { return *t.m_form; }, Point(316, 250)},
        {"up onto the label", [](DemoTest& t) -> const platform::TControl& { return *t.m_form->Label1; },
         Point(400, 5)},
        {"down below the list", [](DemoTest& t) -> const platform::TControl& { return *t.m_form; }, Point(470, 430)},
        {"right, out of the window", [](DemoTest& t) -> const platform::TControl& { return *t.m_form; },
         Point(700, 250)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Restart();
        const std::vector<TPair> left = Pairs(Left());
        const std::vector<TPair> right = Pairs(Right());
        StartRowDrag(Left(), 2, {});
        Move(Right(), RowPoint(Right(), 5, TRowPart::Top));
        ASSERT_EQ(Right().InterRowIndicator(), 5);
        const platform::TControl& where = c.Where(*this);
        Move(where, c.At);
        EXPECT_EQ(Right().InterRowIndicator(), 5);
        Release(where, c.At);
        EXPECT_EQ(Right().InterRowIndicator(), 5) << "after the release";
        EXPECT_EQ(Pairs(Left()), left);
        EXPECT_EQ(Pairs(Right()), right);
    }
}

TEST_F(DemoTest, ALaterDropOntoTheListClearsItsKeptIndicator) {
    StartRowDrag(Left(), 2, {});
    Move(Right(), RowPoint(Right(), 5, TRowPart::Top));
    Move(*m_form, Point(470, 430));
    Release(*m_form, Point(470, 430));
    ASSERT_EQ(Right().InterRowIndicator(), 5);
    const TPair moved = Pairs(Left())[0];
    DragRowsTo(Left(), 1, {}, Right(), RowPoint(Right(), 8, TRowPart::Top));
    EXPECT_EQ(Right().InterRowIndicator(), 0);
    EXPECT_EQ(Pairs(Right())[7], moved);
}

// The other way round: the list that kept an indicator is the source of the
// next drop, and loses its line with the rows it gives away.
TEST_F(DemoTest, ASourceListLosesItsKeptIndicatorWhenItsRowsAreDropped) {
    const int lineY = 20 + 2 * 21;
    const platform::TColor blue = platform::ColorToRGB(platform::clBlue);
    StartRowDrag(Right(), 2, {});
    Move(Left(), RowPoint(Left(), 3, TRowPart::Top));
    Move(*m_form, Point(470, 430));
    Release(*m_form, Point(470, 430));
    ASSERT_EQ(Left().InterRowIndicator(), 3);
    ASSERT_EQ(Headless().Pixel(&Left(), 100, lineY), blue);

    const TPair moved = Pairs(Left())[0];
    DragRowsTo(Left(), 1, {}, Right(), RowPoint(Right(), 8, TRowPart::Top));
    ASSERT_EQ(Pairs(Right())[7], moved);
    EXPECT_EQ(Left().InterRowIndicator(), 0);
    for (const int x : {0, 100, 250}) {
        EXPECT_NE(Headless().Pixel(&Left(), x, lineY), blue) << "x " << x;
    }
}

// RLMouseMove starts a drag only with the left button held, below
// DefaultRowHeight, on a list that has rows.
TEST_F(DemoTest, MouseMoveStartsADragOnlyBelowDefaultRowHeightWithTheLeftButton) {
    struct TCase {
        const char* Name;
        bool OnLeft;
        int Y;
        bool Press;
        platform::TMouseButton Button;
        bool Drags;
    };
    const TCase cases[] = {
        {"left list, header row", true, 10, true, platform::mbLeft, false},
        {"left list, Y equal to DefaultRowHeight 20", true, 20, true, platform::mbLeft, false},
        {"left list, Y 21", true, 21, true, platform::mbLeft, true},
        {"right list, Y equal to DefaultRowHeight 18", false, 18, true, platform::mbLeft, false},
        {"right list, Y 19 still over its header row", false, 19, true, platform::mbLeft, true},
        {"right button held", true, 50, true, platform::mbRight, false},
        {"no button held", true, 50, false, platform::mbLeft, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Restart();
        TReportListView& list = c.OnLeft ? Left() : Right();
        if (c.Press) Press(list, Point(60, c.Y), {}, c.Button);
        Move(list, Point(61, c.Y));
        EXPECT_EQ(list.Dragging(), c.Drags);
        if (c.Press) Release(list, Point(61, c.Y), c.Button);
        EXPECT_FALSE(list.Dragging());
    }
}

// The drag begins once the pointer is 20 pixels away on either axis; until
// then the cursor stays the list's own (over the source a running drag shows
// the no-drop cursor).
TEST_F(DemoTest, DragBeginsAfterTwentyPixelsOfTravel) {
    struct TCase {
        const char* Name;
        int Dx;
        int Dy;
        bool Begins;
    };
    for (const TCase& c : {TCase{"19 pixels across", 19, 0, false}, TCase{"20 pixels across", 20, 0, true},
                           TCase{"19 pixels down", 0, 19, false}, TCase{"20 pixels down", 0, 20, true}}) {
        SCOPED_TRACE(c.Name);
        Restart();
        const TPoint p = RowPoint(Left(), 2);
        Move(Left(), p);
        const platform::TCursor listCursor = Headless().Cursor();
        Press(Left(), p);
        Move(Left(), Point(p.X + 1, p.Y));
        Move(Left(), Point(p.X + 1 + c.Dx, p.Y + c.Dy));
        EXPECT_EQ(Headless().Cursor(), c.Begins ? platform::crNoDrop : listCursor);
        Release(Left(), Point(p.X + 1 + c.Dx, p.Y + c.Dy));
    }
}

// Every row out of the left list (which then paints the empty-list area in
// its colour and starts no drag), then two rows back into it.
TEST_F(DemoTest, EmptyingAListAndDraggingRowsBackIntoIt) {
    const std::vector<TPair> left = Pairs(Left());
    Click(Left(), RowPoint(Left(), 1));
    DragRowsTo(Left(), 5, {platform::ssShift}, Right(), RowPoint(Right(), 1, TRowPart::Top));
    ASSERT_EQ(Left().NrOfRows(), 0);
    ASSERT_EQ(Right().NrOfRows(), 17);
    const std::vector<TPair> right = Pairs(Right());
    EXPECT_EQ(std::vector<TPair>(right.begin(), right.begin() + 5), left);

    const platform::TColor empty = platform::ColorToRGB(Left().Color());
    for (const TPoint p : {Point(40, 30), Point(200, 100), Point(100, 300)}) {
        EXPECT_EQ(Headless().Pixel(&Left(), p.X, p.Y), empty) << p.X << "," << p.Y;
    }

    Press(Left(), Point(60, 40));
    Move(Left(), Point(61, 40));
    EXPECT_FALSE(Left().Dragging()) << "a list without rows starts no drag";
    Release(Left(), Point(61, 40));

    Click(Right(), RowPoint(Right(), 2));
    DragRowsTo(Right(), 4, {platform::ssCtrl}, Left(), Point(40, 30));
    EXPECT_EQ(Pairs(Left()), (std::vector<TPair>{right[1], right[3]}));
    EXPECT_EQ(Right().NrOfRows(), 15);
    for (int row = 1; row <= Left().NrOfRows(); ++row) EXPECT_FALSE(Left().RowSelected(row)) << "row " << row;
    EXPECT_EQ(Left().GetCellText(3, 1), "") << "only the two columns arrive";
}

// The drop holds the painting of both lists while it moves the rows, so each
// list draws once for the whole move, not once per cell written, and not
// again after it. Every full
// paint draws the top-left header cell once; the drop runs from the target's
// OnDragDrop to the source's OnEndDrag.
TEST_F(DemoTest, EachListRepaintsOncePerDrop) {
    Click(Left(), RowPoint(Left(), 1));
    StartRowDrag(Left(), 3, {platform::ssCtrl});
    Move(Right(), RowPoint(Right(), 4, TRowPart::Top));
    platform::testing::EventSpy spy;
    spy.AttachOnly(Left(), {"OnDrawCell", "OnEndDrag"});
    spy.AttachOnly(Right(), {"OnDrawCell", "OnDragDrop"});
    Release(Right(), RowPoint(Right(), 4, TRowPart::Top));
    ASSERT_EQ(Right().NrOfRows(), 14);

    bool inDrop = false;
    std::map<const platform::TObject*, int> paintsInDrop;
    std::map<const platform::TObject*, int> paintsInRelease;
    for (const platform::testing::TSpyEvent& event : spy.Events()) {
        if (event.Name == "OnDragDrop") inDrop = true;
        if (event.Name == "OnEndDrag") inDrop = false;
        if (event.Name == "OnDrawCell" && event.Args[0] == "0" && event.Args[1] == "0") {
            ++paintsInRelease[event.Sender];
            if (inDrop) ++paintsInDrop[event.Sender];
        }
    }
    EXPECT_EQ(paintsInDrop[&Left()], 1);
    EXPECT_EQ(paintsInDrop[&Right()], 1);
    // Each list's own paint covers all it invalidated while it moved rows, so
    // the platform has nothing left to repaint after the release.
    EXPECT_EQ(paintsInRelease[&Left()], 1);
    EXPECT_EQ(paintsInRelease[&Right()], 1);
}

// A handler that fails in the middle of a drop must not leave either list
// with its painting held for good.
TEST_F(DemoTest, AFailingHandlerDuringADropLeavesBothListsPainting) {
    std::vector<std::string> errors;
    platform::Application.OnException = [&](platform::TObject*, const std::exception& e) { errors.push_back(e.what()); };
    bool failed = false;
    Right().OnChange = [&](platform::TObject*) {
        if (Right().PaintSuspended() && !failed) {
            failed = true;
            throw platform::Exception("change refused");
        }
    };
    DragRowsTo(Left(), 2, {}, Right(), RowPoint(Right(), 3, TRowPart::Top));
    EXPECT_EQ(errors, std::vector<std::string>{"change refused"});
    EXPECT_FALSE(Left().PaintSuspended());
    EXPECT_FALSE(Right().PaintSuspended());
    EXPECT_FALSE(Left().Dragging());
}

}  // namespace
}  // namespace demo::testing
