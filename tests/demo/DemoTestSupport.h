// Shared by the demo's tests: the shared headless test setup (fresh headless
// screen, fixed test font) with the real TForm1 started the way the program
// starts it,
// its lists filled from a fixed seed, and helpers that drive it only through
// the mouse input the headless backend injects.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "demo/Form1.h"
#include "platform/HeadlessBackend.h"
#include "support/HeadlessFixture.h"

namespace demo::testing {

using orvex::TReportListView;
using platform::TPoint;

inline constexpr std::int32_t kFixedSeed = 20261216;

// A row's (name, password).
using TPair = std::pair<std::string, std::string>;

// Where in a row a point lies.
enum class TRowPart { Top, Middle, Bottom };

class DemoTest : public platform::testing::HeadlessTest {
public:
    // Creates Form1 with the fixed seed and runs the application until it has
    // nothing more to do: the form is shown and both lists are filled.
    void SetUp() override;
    // A fresh application and form, as at the start of the test; for tables
    // whose rows each need the start-up state.
    void Restart();

    TReportListView& Left() const { return *m_form->RLLeft; }
    TReportListView& Right() const { return *m_form->RLRight; }

    // Mouse input at a control's client point. Every press comes a second
    // after the previous input, so two presses never pair into a double-click
    // unless a test wants one.
    void Press(const platform::TControl& control, TPoint p, platform::TShiftState shift = {},
               platform::TMouseButton button = platform::mbLeft);
    void Move(const platform::TControl& control, TPoint p, platform::TShiftState shift = {});
    void Release(const platform::TControl& control, TPoint p,
                 platform::TMouseButton button = platform::mbLeft);
    void Click(const platform::TControl& control, TPoint p, platform::TShiftState shift = {});

    // Presses on a data row of the source (with the given keys held), moves
    // past the drag threshold and over the target point; no release.
    void StartRowDrag(TReportListView& source, int row, platform::TShiftState shift);
    // StartRowDrag, then releases over the point of the target.
    void DragRowsTo(TReportListView& source, int row, platform::TShiftState shift,
                    const platform::TControl& target, TPoint drop);

    demo::TForm1* m_form = nullptr;
};

// A client point of a data row inside the first column.
TPoint RowPoint(const TReportListView& list, int dataRow, TRowPart part = TRowPart::Middle);
// A client point of the header row inside the first column.
TPoint HeaderPoint(const TReportListView& list, TRowPart part);

std::vector<TPair> Pairs(TReportListView& list);
// What the generator gives for a list of n rows, drawn the way FormShow draws.
std::vector<TPair> ExpectedFill(int rows);

}  // namespace demo::testing
