// The FLTK widgets that host forms, on the headless screen: the Tab chain
// through a hosted form, the hosted form's place and size as FLTK lays the
// widget out, and the painting the platform does under the program's loop.
// The toolkit's widgets are made and sized without a display; only showing
// them would need one.
#include <FL/Fl_Group.H>

#include <memory>
#include <string>
#include <vector>

#include "platform/FlFormHost.h"
#include "platform/FlReportListView.h"
#include "platform/FormDescription.h"
#include "platform/HeadlessBackend.h"
#include "platform/backends/fltk/HostFocus.h"
#include "support/HeadlessFixture.h"
#include "support/TestControls.h"

namespace platform::testing {

namespace {

using fltk::TTabDirection;

// Adds no state or setup of its own; it gives these tests a suite name and HostedListTest a base
// to extend.
class FormHostTest : public HeadlessTest {};

// A shown form with three focusable panels side by side, in tab order.
struct TTabForm {
    TForm* Form = nullptr;
    std::vector<TPanelControl*> Panels;
};

// Panels[i] is the i-th panel created, and the tests rely on that index matching the tab order.
// The returned pointers are useful only while the form lives, since the panels are built on it.
TTabForm MakeTabForm(TForm* form, int panelCount) {
    TTabForm result{form, {}};
    for (int i = 0; i < panelCount; ++i) {
        auto* panel = new TPanelControl(form);
        panel->SetParent(form);
        // Left edges fall at 10, 70 and 130 for three panels, so 50-pixel panels have a 10-pixel
        // gap and never overlap.
        panel->SetBounds(10 + i * 60, 10, 50, 50);
        panel->SetTabStop(true);
        result.Panels.push_back(panel);
    }
    return result;
}

struct TTabCase {
    const char* Name;
    int PanelCount;
    int Active;  // -1: none
    TTabDirection Direction;
    int Expected;  // -1: the focus leaves the form
    // Stays last with a default, so rows that give only five values leave every panel as a tab
    // stop.
    int NoTabStop = -1;
};

TEST_F(FormHostTest, TabMovesInsideTheFormAndLeavesItAtEitherEnd) {
    const TTabCase cases[] = {
        {"NothingFocusedForward", 3, -1, TTabDirection::Forward, 0},
        {"NothingFocusedBackward", 3, -1, TTabDirection::Backward, 2},
        {"FirstToSecond", 3, 0, TTabDirection::Forward, 1},
        {"SecondToThird", 3, 1, TTabDirection::Forward, 2},
        {"LastForwardLeaves", 3, 2, TTabDirection::Forward, -1},
        {"FirstBackwardLeaves", 3, 0, TTabDirection::Backward, -1},
        {"LastBackToSecond", 3, 2, TTabDirection::Backward, 1},
        {"SingleControlForwardLeaves", 1, 0, TTabDirection::Forward, -1},
        {"SingleControlBackwardLeaves", 1, 0, TTabDirection::Backward, -1},
        {"SkipsControlWithoutTabStop", 3, 0, TTabDirection::Forward, 2, 1},
        {"SkippedLastMakesSecondTheEnd", 3, 1, TTabDirection::Forward, -1, 2},
    };
    for (const TTabCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTabForm tab = MakeTabForm(ShowForm(), c.PanelCount);
        // The tab stop is taken away before the target is asked for. With panel 1 excluded,
        // forward from 0 must give 2; with panel 2 excluded, forward from 1 must give nullptr,
        // because panel 1 is now the last stop.
        if (c.NoTabStop >= 0) tab.Panels[static_cast<std::size_t>(c.NoTabStop)]->SetTabStop(false);
        tab.Form->SetActiveControl(c.Active >= 0 ? tab.Panels[static_cast<std::size_t>(c.Active)] : nullptr);
        TWinControl* expected = c.Expected >= 0 ? tab.Panels[static_cast<std::size_t>(c.Expected)] : nullptr;
        EXPECT_EQ(fltk::TabTargetInside(*tab.Form, c.Direction), expected);
        // Each case starts from a fresh form, so neither the active control nor a removed tab stop
        // carries over to the next row.
        delete tab.Form;
    }
}

TEST_F(FormHostTest, FocusArrivingFromTheProgramEntersAtTheMatchingEnd) {
    TTabForm tab = MakeTabForm(ShowForm(), 3);
    // The middle panel is active, so an entry control that merely returned the active one would
    // fail in both directions.
    tab.Form->SetActiveControl(tab.Panels[1]);
    EXPECT_EQ(fltk::EntryControl(*tab.Form, TTabDirection::Forward), tab.Panels[0]);
    EXPECT_EQ(fltk::EntryControl(*tab.Form, TTabDirection::Backward), tab.Panels[2]);

    TForm* empty = ShowForm();
    EXPECT_EQ(fltk::EntryControl(*empty, TTabDirection::Forward), nullptr);
}

// The program's window, as FLTK holds widgets: a group the host sits in.
class HostedListTest : public FormHostTest {
protected:
    // The base fixture is set up before the group exists, and TearDown undoes the two in reverse.
    void SetUp() override {
        FormHostTest::SetUp();
        m_window = std::make_unique<Fl_Group>(0, 0, 640, 400);
    }
    void TearDown() override {
        // The tests keep their hosts as local variables, which are destroyed when the test body
        // ends. An FLTK widget removes itself from its parent on destruction, so the group no
        // longer holds them here and does not delete them a second time.
        m_window.reset();
        FormHostTest::TearDown();
    }
    Fl_Group& Window() { return *m_window; }

private:
    std::unique_ptr<Fl_Group> m_window;
};

// A list of the same size on a form of its own, to compare with.
orvex::TReportListView* ReferenceList(TForm* form, const orvex::TReportListView& hosted) {
    auto* list = new orvex::TReportListView(form);
    list->SetParent(form);
    list->SetNrOfColumns(hosted.NrOfColumns());
    list->SetNrOfRows(hosted.NrOfRows());
    // Copies the hosted list's current size, so the reference has to be built after the host was
    // resized.
    list->SetBounds(0, 0, hosted.Width(), hosted.Height());
    return list;
}

TEST_F(HostedListTest, TheListFillsTheHostAndFollowsItsSize) {
    struct TSizeCase {
        const char* Name;
        int Width;
        int Height;
    };
    const TSizeCase cases[] = {
        {"AsBuilt", 300, 200},
        {"Taller", 300, 380},
        {"Wider", 620, 200},
        {"ShorterThanTheRows", 280, 90},
    };
    // FLTK adds a new widget to the current group, so a host constructed between begin and end
    // becomes a child of the window.
    Window().begin();
    TFlReportListView host(10, 20, 300, 200);
    Window().end();
    orvex::TReportListView& list = host.List();
    list.SetNrOfColumns(2);
    list.SetNrOfRows(30);
    for (const TSizeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // resize takes a width and height while Rect takes edges: "Taller" is 300 by 380 at 10,20,
        // so the form must span 10,20 to 310,400. The list's own rectangle starts at 0,0 because
        // it is relative to the form.
        host.resize(10, 20, c.Width, c.Height);
        EXPECT_EQ(host.Form().BoundsRect(), Rect(10, 20, 10 + c.Width, 20 + c.Height));
        EXPECT_EQ(list.BoundsRect(), Rect(0, 0, c.Width, c.Height));
        // 700 by 500 is larger than every case, so the reference list always fits on its form.
        TForm* own = ShowForm(0, 0, 700, 500);
        const orvex::TReportListView* reference = ReferenceList(own, list);
        EXPECT_EQ(list.VisibleRowCount(), reference->VisibleRowCount());
        EXPECT_EQ(list.ClientWidth(), reference->ClientWidth()) << "the scroll bars differ";
        EXPECT_EQ(list.ClientHeight(), reference->ClientHeight()) << "the scroll bars differ";
        delete own;
    }
}

TEST_F(HostedListTest, ListsInAResizableGroupShareTheWidth) {
    Window().begin();
    // An Fl_Group makes itself current when constructed, so both lists go into this group and not
    // straight into the window; its end call makes the window current again.
    Fl_Group lists(10, 45, 620, 345);
    TFlReportListView left(10, 45, 305, 345);
    TFlReportListView right(325, 45, 305, 345);
    lists.end();
    Window().end();
    // The resizable child takes up the whole change in size. Growing the window from 640x400 to
    // 940x500 therefore makes this group 920 by 445, still at 10,45.
    Window().resizable(lists);

    Window().resize(0, 0, 940, 500);

    // The toolkit scales the gap between them too, and rounds.
    EXPECT_NEAR(left.List().Width(), right.List().Width(), 1);
    // Each list scales with the group: 305 * 920 / 620 is about 452.6. A list that kept its old
    // width would stay at 305.
    EXPECT_GT(left.List().Width(), 440);
    // The right list's outer edge must meet the group's edge exactly, at 10 + 920 = 930; only the
    // inner edges are subject to rounding.
    EXPECT_EQ(right.Form().Left() + right.List().Width(), lists.x() + lists.w());
    EXPECT_EQ(left.List().Height(), 445);
    EXPECT_EQ(right.List().Height(), 445);
}

TEST_F(HostedListTest, AProgramFormIsPlacedInTheHostAndGivenBack) {
    Window().begin();
    TFlFormHost host(10, 20, 300, 200);
    Window().end();
    TForm* form = NewForm(200, 150, 120, 90);
    form->SetPosition(poScreenCenter);
    auto* filler = new TPanelControl(form);
    filler->SetParent(form);
    // Filling the client area makes the panel show how much room the form really offers, so a
    // border left on the form would show up as a smaller panel.
    filler->SetAlign(alClient);

    host.SetForm(form);
    EXPECT_EQ(&host.Form(), form);
    EXPECT_NE(form->ParentWindow(), NoNativeWindow);
    EXPECT_EQ(form->BorderStyle(), bsNone);
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(form->BoundsRect(), Rect(10, 20, 310, 220)) << "a centring position must not move it";
    EXPECT_EQ(filler->BoundsRect(), Rect(0, 0, 300, 200));

    host.resize(10, 20, 400, 250);
    EXPECT_EQ(filler->BoundsRect(), Rect(0, 0, 400, 250));

    host.SetForm(nullptr);
    EXPECT_EQ(form->ParentWindow(), NoNativeWindow);
    EXPECT_FALSE(form->Visible());
    // Form() returns a reference, so the host needs a form to show even after the program's form
    // is taken away.
    EXPECT_NE(&host.Form(), form);
    EXPECT_TRUE(host.Form().Visible());
}

TEST_F(HostedListTest, AListDescribedWithAlignClientFillsTheHost) {
    // The description names the list's class as text, so the class is registered before the
    // description is loaded.
    orvex::RegisterReportListViewClasses();
    Window().begin();
    TFlFormHost host(10, 20, 300, 200);
    Window().end();
    TForm* form = NewForm();
    LoadFormDescription(*form,
                        "object Orders: TForm\n"
                        "  object OrderList: TReportListView\n"
                        "    Left = 4\n"
                        "    Top = 4\n"
                        "    Width = 50\n"
                        "    Height = 40\n"
                        "    Align = alClient\n"
                        "    NrOfColumns = 2\n"
                        "  end\n"
                        "end\n");
    // The cast gives nullptr both when no component has that name and when it is of another class;
    // the assertion then ends the test before list is used.
    auto* list = dynamic_cast<orvex::TReportListView*>(form->FindComponent("OrderList"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Align(), alClient);

    host.SetForm(form);
    // The described bounds of 4, 4, 50 and 40 must give way to the alignment.
    EXPECT_EQ(list->BoundsRect(), Rect(0, 0, 300, 200));
    host.resize(10, 20, 500, 320);
    EXPECT_EQ(list->BoundsRect(), Rect(0, 0, 500, 320));
    host.SetForm(nullptr);
}

TEST_F(FormHostTest, AFormMovedIntoAnotherWindowGetsANewWindowAndStaysShown) {
    TForm* form = ShowForm();
    const TWindowId before = form->WindowHandle();
    form->SetParentWindow(0x1234);
    EXPECT_NE(form->WindowHandle(), before);
    // Checked separately, because NoWindow would also differ from the old handle.
    EXPECT_NE(form->WindowHandle(), NoWindow);
    EXPECT_TRUE(form->Visible());
    const TWindowId placed = form->WindowHandle();
    form->SetParentWindow(0x1234);
    EXPECT_EQ(form->WindowHandle(), placed) << "the same parent keeps the window";
}

// Under the program's loop no input reaches the platform when the program
// changes a control from its own widgets' callbacks; the toolkit's round
// paints it instead.
TEST_F(FormHostTest, PendingChangesArePaintedOutsideInputOnly) {
    TForm* form = ShowForm(100, 80, 200, 100);
    auto* panel = new TPanelControl(form, clNavy);
    panel->SetParent(form);
    panel->SetBounds(0, 0, 200, 100);
    // Puts the first navy picture on the screen, the baseline for the checks below.
    RepaintPending();
    const TPoint spot = panel->ClientToScreen(Point(5, 5));
    ASSERT_EQ(Headless().PresentedScreenPixel(spot.X, spot.Y), clNavy);

    panel->SetFill(clRed);
    panel->Invalidate();
    // Invalidate alone must leave the presented pixels as they were; the new colour appears only
    // after RepaintPending.
    EXPECT_EQ(Headless().PresentedScreenPixel(spot.X, spot.Y), clNavy);
    RepaintPending();
    EXPECT_EQ(Headless().PresentedScreenPixel(spot.X, spot.Y), clRed);

    // None of the colours painted here, so the check on seenInside also fails if the click handler
    // never runs.
    TColor seenInside = clNone;
    panel->OnClick = [&](TObject*) {
        panel->SetFill(clLime);
        panel->Invalidate();
        // Called while the click is still being handled, so it must not paint: the screen keeps
        // red here and turns lime by the time Click returns, with no further call.
        RepaintPending();
        seenInside = Headless().PresentedScreenPixel(spot.X, spot.Y);
    };
    Headless().Click(panel, 5, 5);
    EXPECT_EQ(seenInside, clRed) << "inside an event the platform paints once it is done";
    EXPECT_EQ(Headless().PresentedScreenPixel(spot.X, spot.Y), clLime);
}

}  // namespace

}  // namespace platform::testing
