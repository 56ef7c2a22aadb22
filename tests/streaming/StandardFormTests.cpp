// The platform's own controls loaded from a description: the demo's main form
// with its label and Exit button, built the way the program builds it, through
// the application from the form's constructor.
#include <gtest/gtest.h>

#include "platform/Buttons.h"
#include "platform/FormDescription.h"
#include "platform/Forms.h"
#include "platform/Grids.h"
#include "platform/StdCtrls.h"
#include "support/HeadlessFixture.h"

namespace {

using namespace platform;

using platform::testing::HeadlessTest;
using platform::testing::LineHeight;

// Order in this text matters: the form's Color and Font lines stand before Label1, which writes
// neither and is expected to end up with both. Label1's Caption is written as pieces joined by +,
// one break falling inside a word ('in' + 'dicated').
const char* const kMainFormText = R"(object Form1: TForm1
  Left = 360
  Top = 299
  BorderStyle = bsDialog
  Caption = 'Drag and Drop using a TReportListView Control'
  ClientHeight = 433
  ClientWidth = 631
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -13
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Scaled = False
  OnShow = FormShow
  PixelsPerInch = 120
  TextHeight = 16
  object Label1: TLabel
    Left = 8
    Top = 48
    Width = 606
    Height = 48
    Caption =
      'Drag and drop example using two TReportListview components. You ' +
      'can drag entire rows of either listview control and drop it onto' +
      ' the other. The dropped item will be inserted between the rows in' +
      'dicated by the blue or red indicator line.'
    WordWrap = True
  end
  object BButExit: TBitBtn
    Left = 8
    Top = 8
    Width = 97
    Height = 33
    Caption = 'Exit'
    TabOrder = 2
    OnClick = BButExitClick
  end
end
)";

// Builds itself from the description in its constructor, as a program's form
// does; its class is not registered.
class TForm1 : public TForm {
public:
    // The handlers are registered before the load because OnShow and OnClick are bound by name
    // while the text is read, and a name the table lacks fails the load. The lambdas capture this,
    // so they are valid only while this form object lives.
    explicit TForm1(TComponent* AOwner) : TForm(AOwner) {
        THandlerTable handlers;
        handlers.RegisterHandler("FormShow", TNotifyEvent{[this](TObject* sender) { FormShow(sender); }});
        handlers.RegisterHandler("BButExitClick",
                                 TNotifyEvent{[this](TObject* sender) { BButExitClick(sender); }});
        LoadFormDescription(*this, kMainFormText, handlers);
    }
    // Returns the class name written on the description's first line. A virtual call made from the
    // constructor's body already reaches this override, since the object is a TForm1 by then.
    std::string ClassName() const override { return "TForm1"; }

    // Log of handler runs in call order, each entry being the handler's name and the sender's
    // Name. It is initialised before the constructor's body runs, so a handler could append to it
    // even during the load.
    std::vector<std::string> Calls;

private:
    void FormShow(TObject* sender) { Calls.push_back("FormShow " + dynamic_cast<TComponent*>(sender)->Name()); }
    void BButExitClick(TObject* sender) {
        // The cast's result is used directly, so the sender must be a TComponent. The entry is
        // written before Close so that the log holds it whatever closing leads to.
        Calls.push_back("BButExitClick " + dynamic_cast<TComponent*>(sender)->Name());
        Close();
    }
};

class MainForm : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // CreateForm constructs the TForm1, which loads its description on the way, and stores it
        // in m_form. The base SetUp has to come first. The fixture itself never deletes the form.
        Application.CreateForm(m_form);
    }

    TForm1* m_form = nullptr;
};

// Reads back the form's stored values after construction. OnShow has no value to compare here;
// RunsTheBoundHandlers covers it by showing the form.
TEST_F(MainForm, TakesEveryStoredPropertyOfTheForm) {
    TForm1& form = *m_form;
    EXPECT_EQ(form.Name(), "Form1");
    EXPECT_EQ(form.Left(), 360);
    EXPECT_EQ(form.Top(), 299);
    EXPECT_EQ(form.BorderStyle(), bsDialog);
    EXPECT_EQ(form.Caption(), "Drag and Drop using a TReportListView Control");
    EXPECT_EQ(form.ClientWidth(), 631);
    EXPECT_EQ(form.ClientHeight(), 433);
    EXPECT_EQ(form.Color(), clBtnFace);
    EXPECT_EQ(form.Font().Charset(), DEFAULT_CHARSET);
    EXPECT_EQ(form.Font().Color(), clWindowText);
    EXPECT_EQ(form.Font().Height(), -13);
    EXPECT_EQ(form.Font().Name(), "MS Sans Serif");
    EXPECT_TRUE(form.Font().Style().Empty());
    EXPECT_FALSE(form.Scaled());
    EXPECT_EQ(form.PixelsPerInch(), 120);
    EXPECT_EQ(form.TextHeight(), 16);
    EXPECT_FALSE(form.ComponentState().Contains(csLoading));
    EXPECT_EQ(Application.MainForm(), &form);
}

TEST_F(MainForm, CreatesTheLabelAndTheButtonOnTheForm) {
    TForm1& form = *m_form;
    ASSERT_EQ(form.ComponentCount(), 2);
    auto* label = dynamic_cast<TLabel*>(form.FindComponent("Label1"));
    auto* button = dynamic_cast<TBitBtn*>(form.FindComponent("BButExit"));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(button, nullptr);
    // ComponentCount counts what the form owns and ControlCount what it parents, so both being 2
    // shows that each child was linked in both ways.
    EXPECT_EQ(form.ControlCount(), 2);
    EXPECT_EQ(label->Parent(), &form);
    EXPECT_EQ(button->Parent(), &form);

    // The label's own height is passed in, so this line checks only position and width. The stored
    // 48 need not survive auto-sizing; the height is checked further down.
    EXPECT_EQ(label->BoundsRect(), Bounds(8, 48, 606, label->Height()));
    // The pieces must be joined with nothing between them: 'in' and 'dicated' become "indicated",
    // while spaces between words come from inside the quotes.
    EXPECT_EQ(label->Caption(),
              "Drag and drop example using two TReportListview components. You can drag entire rows of either "
              "listview control and drop it onto the other. The dropped item will be inserted between the rows "
              "indicated by the blue or red indicator line.");
    EXPECT_TRUE(label->WordWrap());
    // The label keeps the form's font and colour, which were set before it was made.
    EXPECT_TRUE(label->ParentFont());
    EXPECT_EQ(label->Font().Height(), -13);
    EXPECT_EQ(label->Color(), clBtnFace);
    // Auto-sizing after loading gives the wrapped caption's height at the stored width.
    EXPECT_EQ(label->Height(), static_cast<int>(label->Lines().size()) * LineHeight);
    // Without this the height check would also pass for a caption left on a single line, so it
    // proves that wrapping took place.
    EXPECT_GT(label->Lines().size(), 1u);

    EXPECT_EQ(button->BoundsRect(), Bounds(8, 8, 97, 33));
    EXPECT_EQ(button->Caption(), "Exit");
    EXPECT_FALSE(button->ComponentState().Contains(csLoading));
}

TEST_F(MainForm, RunsTheBoundHandlers) {
    TForm1& form = *m_form;
    // The description does not set Visible, so FormShow is expected from this call and not from
    // the load.
    form.Show();
    auto* button = dynamic_cast<TBitBtn*>(form.FindComponent("BButExit"));
    ASSERT_NE(button, nullptr);
    button->Click();
    // Comparing the whole list checks order and count together: a handler that ran twice, or
    // during loading, would add an entry.
    EXPECT_EQ(form.Calls, (std::vector<std::string>{"FormShow Form1", "BButExitClick BButExit"}));
    // BButExitClick calls Close on the application's main form, and that is what ends the
    // application.
    EXPECT_TRUE(Application.Terminated());
}

using ShownForm = HeadlessTest;

// Visible = True is written ahead of both children. Were it acted on as soon as it was read,
// OnShow would run with no components on the form and the list would stay empty.
TEST_F(ShownForm, RunsOnShowOnlyOnceEveryComponentIsLoaded) {
    std::vector<std::string> seen;
    TForm form(nullptr);
    THandlerTable handlers;
    // The handler captures seen and form by reference, so both are declared before the table and
    // outlive the load that triggers it.
    handlers.RegisterHandler("FormShow", TNotifyEvent{[&](TObject*) {
                                 for (int i = 0; i < form.ComponentCount(); ++i) {
                                     const TComponent* component = form.Components(i);
                                     seen.push_back(component->Name() +
                                                    (component->ComponentState().Contains(csLoading) ? " loading"
                                                                                                     : " loaded"));
                                 }
                             }});
    LoadFormDescription(form,
                        "object Form1: TForm\n"
                        "  Visible = True\n"
                        "  OnShow = FormShow\n"
                        "  object Label1: TLabel\n"
                        "    Caption = 'x'\n"
                        "  end\n"
                        "  object BButExit: TBitBtn\n"
                        "  end\n"
                        "end\n",
                        handlers);
    EXPECT_TRUE(form.Visible());
    // Exactly two entries mean one run of OnShow; a second run would make four.
    EXPECT_EQ(seen, (std::vector<std::string>{"Label1 loaded", "BButExit loaded"}));
}

class GridForm : public HeadlessTest {
protected:
    static std::string WithGrid(const std::string& gridBody) {
        return "object Form1: TForm\n  object Grid1: TDrawGrid\n" + gridBody + "  end\nend\n";
    }
};

// Each property acts on the rows as they stand when its line is reached. With three rows, a
// default of 18 followed by (20 22) gives 20, 22, 18, because the list covers only the first two
// rows; in the reverse order the default overwrites all three with 18. A row added after the list
// takes the default height, 24 when the body sets none.
TEST_F(GridForm, AppliesGridPropertiesInStoredOrder) {
    struct TCase {
        const char* Name;
        const char* Body;
        std::vector<int> RowHeights;
    };
    const TCase cases[] = {
        {"ListAfterDefault", "    RowCount = 3\n    DefaultRowHeight = 18\n    RowHeights = (20 22)\n", {20, 22, 18}},
        {"DefaultResetsEarlierList", "    RowCount = 3\n    RowHeights = (20 22)\n    DefaultRowHeight = 18\n",
         {18, 18, 18}},
        {"CountAfterListKeepsTheList", "    RowCount = 2\n    RowHeights = (20 22)\n    RowCount = 3\n",
         {20, 22, 24}},
    };
    for (const TCase& c : cases) {
        TForm form(nullptr);
        LoadFormDescription(form, WithGrid(c.Body));
        auto* grid = dynamic_cast<TDrawGrid*>(form.FindComponent("Grid1"));
        // A failed assertion here leaves the whole test, not just this case, so the case name is
        // streamed into the message to show which one it was.
        ASSERT_NE(grid, nullptr) << c.Name;
        std::vector<int> heights;
        for (int row = 0; row < grid->RowCount(); ++row) heights.push_back(grid->RowHeights(row));
        EXPECT_EQ(heights, c.RowHeights) << c.Name;
    }
}

TEST_F(GridForm, TakesTheListViewsGridSettings) {
    TForm form(nullptr);
    // ColCount comes before ColWidths so that both columns exist when the widths arrive. The width
    // list also spans several lines, which checks that a list runs on to its closing bracket.
    LoadFormDescription(form, WithGrid("    ColCount = 2\n"
                                       "    RowCount = 6\n"
                                       "    Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goColSizing, "
                                       "goRowSelect, goThumbTracking]\n"
                                       "    FixedColor = clBtnFace\n"
                                       "    ColWidths = (\n      151\n      147)\n"));
    auto* grid = dynamic_cast<TDrawGrid*>(form.FindComponent("Grid1"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Parent(), &form);
    // 0x5087 has bits 0, 1, 2, 7, 12 and 14 set, six bits for the six options written. Comparing
    // the raw value pins the position of each option in the set, not just its membership.
    EXPECT_EQ(grid->Options().Value(), 0x5087u);
    EXPECT_EQ(grid->FixedColor(), clBtnFace);
    EXPECT_EQ(grid->ColWidths(0), 151);
    EXPECT_EQ(grid->ColWidths(1), 147);
}

TEST_F(GridForm, ReportsTheGridsOwnRefusalWithTheLine) {
    TForm form(nullptr);
    try {
        // Two rows accept indexes 0 and 1, so the third height, at index 2, is refused by the
        // grid.
        LoadFormDescription(form, WithGrid("    RowCount = 2\n    RowHeights = (20 20 20)\n"));
        FAIL();
    } catch (const EFormDescriptionError& error) {
        EXPECT_EQ(error.Message(), "Line 4: setting Grid1.RowHeights failed: Grid index out of range");
    }
    // Grid1 had already been created when its property failed, so zero counts show that a failed
    // load removes the children it made.
    EXPECT_EQ(form.ComponentCount(), 0);
    EXPECT_EQ(form.ControlCount(), 0);
}

}  // namespace
