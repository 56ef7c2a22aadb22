/*
 * Starts the real form with a fixed random seed and turns test steps into injected mouse events.
 * Press, Move and Release are the primitives; Click, StartRowDrag and DragRowsTo are built from
 * them, with points usually taken from RowPoint or HeaderPoint. Pairs reads what a list holds, and
 * ExpectedFill repeats the random draws to tell what it should hold.
 */
#include "DemoTestSupport.h"

#include "base/Orvex_base.h"
#include "platform/Random.h"

namespace demo::testing {

using platform::Headless;

namespace {
constexpr int kQuietTimeMs = 1000;
// Column 1 starts at x 0; this is well inside it and away from its border.
constexpr int kFirstColumnX = 40;
}  // namespace

void DemoTest::SetUp() {
    HeadlessTest::SetUp();
    platform::Application.Initialize();
    platform::Application.CreateForm(m_form);
    // The seeding hook must be in place before Run, which shows the form and fills the lists.
    m_form->SeedRandomGenerator = [] { platform::SetRandSeed(kFixedSeed); };
    platform::Application.Run();
    ASSERT_TRUE(m_form->Visible());
}

// SetUp points m_form at a new form, so list references taken before this call must be fetched
// again.
void DemoTest::Restart() {
    TearDown();
    SetUp();
}

void DemoTest::Press(const platform::TControl& control, TPoint p, platform::TShiftState shift,
                     platform::TMouseButton button) {
    // Without this pause, two quick presses at one point could count as a double-click.
    Headless().AdvanceClock(kQuietTimeMs);
    Headless().MouseDown(&control, p.X, p.Y, button, shift);
}

void DemoTest::Move(const platform::TControl& control, TPoint p, platform::TShiftState shift) {
    Headless().MoveTo(&control, p.X, p.Y, shift);
}

void DemoTest::Release(const platform::TControl& control, TPoint p, platform::TMouseButton button) {
    Headless().MouseUp(&control, p.X, p.Y, button);
}

void DemoTest::Click(const platform::TControl& control, TPoint p, platform::TShiftState shift) {
    // The keys go with the press only; the release is sent without them.
    Press(control, p, shift);
    Release(control, p);
}

void DemoTest::StartRowDrag(TReportListView& source, int row, platform::TShiftState shift) {
    const TPoint p = RowPoint(source, row);
    Press(source, p, shift);
    // The first move with the button held asks for the drag; the drag begins
    // once the pointer is kDragThreshold pixels away from there.
    Move(source, platform::Point(p.X + 1, p.Y), shift);
    // From a press at x 40 the drag is asked for at 41, and this move ends exactly kDragThreshold
    // pixels beyond that.
    Move(source, platform::Point(p.X + 1 + kDragThreshold, p.Y), shift);
}

void DemoTest::DragRowsTo(TReportListView& source, int row, platform::TShiftState shift,
                          const platform::TControl& target, TPoint drop) {
    StartRowDrag(source, row, shift);
    // The keys are not passed on here, so the move over the target and the drop happen without
    // Ctrl or Shift.
    Move(target, drop);
    Release(target, drop);
}

TPoint RowPoint(const TReportListView& list, int dataRow, TRowPart part) {
    // With one header row and no filter, data row r is grid row r.
    const platform::TRect cell = list.CellRect(0, list.GridRowOf(dataRow));
    switch (part) {
    case TRowPart::Top:
        // Two pixels inside the edge keeps the point in this row rather than its neighbour.
        return platform::Point(kFirstColumnX, cell.Top + 2);
    case TRowPart::Bottom:
        return platform::Point(kFirstColumnX, cell.Bottom - 2);
    case TRowPart::Middle:
        break;
    }
    return platform::Point(kFirstColumnX, (cell.Top + cell.Bottom) / 2);
}

TPoint HeaderPoint(const TReportListView& list, TRowPart part) { return RowPoint(list, 0, part); }

std::vector<TPair> Pairs(TReportListView& list) {
    std::vector<TPair> pairs;
    for (int row = 1; row <= list.NrOfRows(); ++row) pairs.emplace_back(list.GetCellText(1, row), list.GetCellText(2, row));
    return pairs;
}

// Nothing is seeded here: the caller seeds the generator first and asks for the lists in the order
// the form fills them.
std::vector<TPair> ExpectedFill(int rows) {
    std::vector<TPair> pairs;
    for (int row = 0; row < rows; ++row) {
        // First name, last name and password are drawn in separate steps, since drawing both names
        // in one expression would leave their order to the compiler.
        const std::string first = FirstNames[static_cast<std::size_t>(platform::Random(6))];
        const std::string last = LastNames[static_cast<std::size_t>(platform::Random(5))];
        pairs.emplace_back(first + " " + last, orvex::RandomPassword(kPasswordLength));
    }
    return pairs;
}

}  // namespace demo::testing
