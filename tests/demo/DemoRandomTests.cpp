// Thousands of random mouse sessions on the demo form: presses with Ctrl and
// Shift, drags of whatever is selected to random places, header clicks,
// double-clicks and releases anywhere. After every session the two lists
// together must still hold exactly the 17 rows they started with.
#include <algorithm>
#include <random>

#include "DemoTestSupport.h"

namespace demo::testing {
namespace {

using platform::Headless;
using platform::Point;
using platform::TShiftState;

constexpr int kSessions = 3000;
// With this fixed seed, reruns of one build replay the same sessions. Another compiler or standard
// library may map the draws to other points.
constexpr std::uint32_t kSessionSeed = 0x5eed2026;

// Sorting makes the result independent of which list holds a row and in what order. Equal pairs
// are kept, so a doubled row shows up as surely as a lost one.
std::vector<TPair> AllRows(TReportListView& left, TReportListView& right) {
    std::vector<TPair> rows = Pairs(left);
    const std::vector<TPair> more = Pairs(right);
    rows.insert(rows.end(), more.begin(), more.end());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// One generator and one form serve all sessions, so each session starts from the rows, order and
// selection the earlier ones left. A failing session can't be replayed alone: the ones before it
// must run too.
class TRandomSession {
public:
    TRandomSession(DemoTest& test, std::uint32_t seed) : m_test(test), m_rng(seed) {}

    // Runs one session; returns a line that says what it did, for messages.
    std::string Run() {
        // The case counts are weights: 40% drags, 20% row clicks and 10% for each of the other
        // four.
        switch (Pick(10)) {
        case 0:
        case 1:
        case 2:
        case 3:
            return Drag();
        case 4:
        case 5:
            return ClickRow();
        case 6:
            return ClickHeader();
        case 7:
            return DoubleClick();
        case 8:
            return RightDrag();
        default:
            return ReleaseWithoutPress();
        }
    }

private:
    // Both bounds are inclusive, so the result is 0 to n - 1, and n must be at least 1.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    bool Chance(int percent) { return Pick(100) < percent; }

    TReportListView& AnyList() { return Chance(50) ? m_test.Left() : m_test.Right(); }
    std::string NameOf(const platform::TControl& c) const { return c.Name(); }

    // The two keys are drawn independently: both are held in about 6% of draws and neither in 56%.
    TShiftState AnyKeys() {
        TShiftState shift;
        if (Chance(30)) shift.Include(platform::ssCtrl);
        if (Chance(20)) shift.Include(platform::ssShift);
        return shift;
    }

    // A point on a list's data rows, or anywhere in and around it.
    TPoint PointOn(const TReportListView& list) {
        // An empty list must skip this branch, because Pick(0) has no valid range.
        if (Chance(70) && list.NrOfRows() > 0) {
            const int row = 1 + Pick(list.NrOfRows());
            const platform::TRect cell = list.CellRect(0, row);
            // An empty cell rectangle offers no y to pick, so such a row falls through to the
            // wider area below.
            if (!platform::IsRectEmpty(cell)) return Point(1 + Pick(290), cell.Top + Pick(std::max(1, cell.Height())));
        }
        // x runs from -20 to 329 and y from -30 to 339, so points left of and above the list occur
        // too.
        return Point(-20 + Pick(350), -30 + Pick(370));
    }

    // Where a drag may end: on either list, around them, or off the window.
    std::pair<const platform::TControl*, TPoint> AnyTarget() {
        const int where = Pick(10);
        if (where < 8) {
            TReportListView& list = AnyList();
            return {&list, PointOn(list)};
        }
        // x 316 is just left of the right list, which starts at x 320.
        if (where == 8) return {m_test.m_form, Point(316, 110 + Pick(300))};
        return {m_test.m_form, Point(640 + Pick(100), 110 + Pick(300))};
    }

    std::string Drag() {
        TReportListView& source = AnyList();
        const TPoint start = PointOn(source);
        const TShiftState keys = AnyKeys();
        m_test.Press(source, start, keys);
        std::string log = "drag from " + NameOf(source) + " " + Describe(start);
        // This one-pixel move asks for the drag, as in StartRowDrag; the random moves that follow
        // can then carry it past the threshold.
        m_test.Move(source, Point(start.X + 1, start.Y), keys);
        const int moves = 1 + Pick(4);
        std::pair<const platform::TControl*, TPoint> at{&source, start};
        for (int i = 0; i < moves; ++i) {
            at = AnyTarget();
            // One move in five draws its keys again, so Ctrl or Shift may change in the middle of
            // a drag.
            m_test.Move(*at.first, at.second, Chance(20) ? AnyKeys() : keys);
            log += " -> " + NameOf(*at.first) + " " + Describe(at.second);
        }
        // The button goes up exactly where the last move ended. At least one move has been made,
        // so that is never the start value of at.
        m_test.Release(*at.first, at.second);
        return log;
    }

    std::string ClickRow() {
        TReportListView& list = AnyList();
        const TPoint p = PointOn(list);
        m_test.Click(list, p, AnyKeys());
        return "click " + NameOf(list) + " " + Describe(p);
    }

    std::string ClickHeader() {
        TReportListView& list = AnyList();
        const TPoint p = Point(Pick(300), Pick(20));
        m_test.Click(list, p);
        return "header click " + NameOf(list) + " " + Describe(p);
    }

    std::string DoubleClick() {
        TReportListView& list = AnyList();
        const TPoint p = Chance(50) ? Point(Pick(300), Pick(20)) : PointOn(list);
        // The double-click bypasses Press, so the clock is advanced here to keep it apart from the
        // previous session's click.
        Headless().AdvanceClock(1000);
        Headless().DoubleClick(&list, p.X, p.Y, AnyKeys());
        return "double-click " + NameOf(list) + " " + Describe(p);
    }

    std::string RightDrag() {
        TReportListView& list = AnyList();
        const TPoint p = PointOn(list);
        // The right button takes the same path over the form, but the same checks apply
        // afterwards.
        m_test.Press(list, p, {}, platform::mbRight);
        const auto at = AnyTarget();
        m_test.Move(*at.first, at.second);
        m_test.Release(*at.first, at.second, platform::mbRight);
        return "right drag " + NameOf(list) + " " + Describe(p);
    }

    std::string ReleaseWithoutPress() {
        const auto at = AnyTarget();
        m_test.Release(*at.first, at.second);
        return "release " + NameOf(*at.first) + " " + Describe(at.second);
    }

    static std::string Describe(TPoint p) { return std::to_string(p.X) + "," + std::to_string(p.Y); }

    DemoTest& m_test;
    std::mt19937 m_rng;
};

TEST_F(DemoTest, RandomMouseSessionsNeverLoseOrDoubleARow) {
    const std::vector<TPair> original = AllRows(Left(), Right());
    ASSERT_EQ(original.size(), 17u);
    TRandomSession session(*this, kSessionSeed);
    int drops = 0;
    int leftCount = Left().NrOfRows();
    for (int i = 0; i < kSessions; ++i) {
        // The action runs before the trace is set up, because its own text becomes the trace
        // message for the checks below.
        const std::string what = session.Run();
        SCOPED_TRACE("session " + std::to_string(i) + ": " + what);
        // Every session ends with its button released, so no drag may outlive it.
        ASSERT_FALSE(Left().Dragging() || Right().Dragging());
        ASSERT_EQ(Left().NrOfRows() + Right().NrOfRows(), 17);
        ASSERT_EQ(AllRows(Left(), Right()), original);
        // Only a changed row count on the left is counted, so reordering within a list is not.
        // More than 150 of the 3000 sessions must change it.
        if (Left().NrOfRows() != leftCount) ++drops;
        leftCount = Left().NrOfRows();
    }
    // The sessions must have moved rows often enough to mean something.
    EXPECT_GT(drops, kSessions / 20);
    RecordProperty("drops", drops);
}

}  // namespace
}  // namespace demo::testing
