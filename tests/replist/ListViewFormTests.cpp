// A report list view configured from a form description, property by property
// in stored order, the way the demo's left list is.
#include "platform/FormDescription.h"
#include "platform/Forms.h"
#include "platform/HeadlessBackend.h"
#include "support/ListViewSupport.h"

namespace orvex::testing {
namespace {

// Loads forms from text descriptions and checks that the stored properties and event names arrive
// at the objects they create. Each test registers the list classes first, fills a handler table
// whose names match those in the text, calls LoadFormDescription, and then finds the component by
// name. Properties apply in the order they stand in the text, so that order is part of what is
// tested. The later tests compare the list with its grid base, because both have members of the
// same name that can hold different values.
const char* const kLeftListForm = R"(object Form1: TForm
  ClientHeight = 433
  ClientWidth = 631
  object RLLeft: TReportListView
    Left = 8
    Top = 104
    Width = 305
    Height = 321
    NrOfColumns = 2
    NrOfRows = 5
    OnDragDrop = RLDragDrop
    OnDragOver = RLDragOver
    AutoAdvance = False
    ColorHigh = 13408614
    ColorText = 8192
    ColorBkgdNormal = clWhite
    ColorBkgdShaded = 15786192
    ColorHighText = clWhite
    ColorSelectedRow = 9747181
    ColorSelectedRowText = clNavy
    ColorSelectedCol = clBlack
    ColorSelectedColText = clBlack
    ColorSelectedBoth = clBlack
    ColorSelectedBothText = clBlack
    DefaultColWidth = 64
    DefaultRowHeight = 20
    HighLightBold = False
    HighLightRow = 0
    HighLightColumn = 0
    InterRowIndicatorColor = clRed
    InterRowIndicatorWidth = 3
    LeftCol = 0
    Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goColSizing, goRowSelect, goThumbTracking]
    RowSelectMode = 2
    RowColPattern = 1
    TabOrder = 0
    SortEnabled = True
    TopRow = 1
    OnMouseMove = RLMouseMove
    ColWidths = (
      151
      147)
    RowHeights = (
      20
      20
      20
      20
      20
      20)
  end
end
)";

TEST_F(ListViewTest, FormDescriptionConfiguresTheListInStoredOrder) {
    // The loader creates objects by class name, so the classes must be known before the
    // description is read.
    RegisterReportListViewClasses();
    std::vector<std::string> calls;
    // The table joins a name in the text to a handler, and each handler is wrapped in the type of
    // the event it will be bound to.
    platform::THandlerTable handlers;
    handlers.RegisterHandler("RLDragDrop", platform::TDragDropEvent{[&](platform::TObject*, platform::TObject*, int,
                                                                         int) { calls.push_back("drop"); }});
    handlers.RegisterHandler("RLDragOver",
                             platform::TDragOverEvent{[&](platform::TObject*, platform::TObject*, int, int,
                                                          platform::TDragState, bool&) { calls.push_back("over"); }});
    handlers.RegisterHandler("RLMouseMove", platform::TMouseMoveEvent{[&](platform::TObject*, platform::TShiftState,
                                                                           int, int) { calls.push_back("move"); }});
    platform::TForm form(nullptr);
    platform::LoadFormDescription(form, kLeftListForm, handlers);

    auto* list = dynamic_cast<TReportListView*>(form.FindComponent("RLLeft"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Parent(), &form);
    EXPECT_EQ(list->BoundsRect(), platform::Bounds(8, 104, 305, 321));
    EXPECT_EQ(list->NrOfColumns(), 2);
    EXPECT_EQ(list->NrOfRows(), 5);
    EXPECT_EQ(list->ColCount(), 2);
    // Five data rows plus one header row. There is no fixed column, so the column count equals the
    // two data columns.
    EXPECT_EQ(list->RowCount(), 6);
    EXPECT_EQ(list->ColWidths(0), 151);
    EXPECT_EQ(list->ColWidths(1), 147);
    // The stored RowHeights list has six entries because it counts grid rows, header included.
    EXPECT_EQ(GridRowHeights(*list), (std::vector<int>{20, 20, 20, 20, 20, 20}));
    EXPECT_EQ(list->DefaultRowHeight(), 20);
    const platform::TGridOptions options = {platform::goFixedVertLine, platform::goFixedHorzLine, platform::goVertLine,
                                            platform::goColSizing,     platform::goRowSelect,     platform::goThumbTracking};
    EXPECT_EQ(list->Options(), options);
    EXPECT_EQ(list->ColorHigh(), 13408614);
    EXPECT_EQ(list->ColorText(), 8192);
    EXPECT_EQ(list->ColorBkgdNormal(), platform::clWhite);
    // The same value as the decimal 15786192 in the description: 240 * 65536 + 224 * 256 + 208.
    EXPECT_EQ(list->ColorBkgdShaded(), 0xF0E0D0);
    EXPECT_EQ(list->ColorSelectedRow(), 9747181);
    EXPECT_EQ(list->ColorSelectedRowText(), platform::clNavy);
    EXPECT_EQ(list->ColorSelectedBoth(), platform::clBlack);
    EXPECT_EQ(list->InterRowIndicatorColor(), platform::clRed);
    EXPECT_EQ(list->RowSelectMode(), 2);
    EXPECT_EQ(list->TopRow(), 1);
    // The description stores LeftCol = 0, but the list numbers its columns from 1 and reports the
    // first one.
    EXPECT_EQ(list->LeftCol(), 1);
    EXPECT_EQ(list->TabOrder(), 0);
    EXPECT_TRUE(list->SortEnabled());
    // The description does not set this, so it is the default text.
    EXPECT_EQ(list->CommonHeader(), "Orvex Report Listview");

    // Calling an empty std::function throws, so the binding is asserted before the event is raised
    // by hand.
    ASSERT_TRUE(static_cast<bool>(list->OnMouseMove));
    list->OnMouseMove(list, platform::TShiftState{}, 1, 2);
    bool accept = false;
    // The events are called directly instead of by dragging; what matters is that each name
    // reached its own handler, which the order in calls shows.
    list->OnDragOver(list, list, 1, 2, platform::dsDragMove, accept);
    list->OnDragDrop(list, list, 1, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"move", "over", "drop"}));
}

}  // namespace
}  // namespace orvex::testing

namespace orvex::testing {
namespace {

// The platform properties a list publishes unchanged load even where the
// platform only stores them.
TEST_F(ListViewTest, FormDescriptionTakesThePlatformPropertiesPublishedUnchanged) {
    RegisterReportListViewClasses();
    const char* const text = R"(object Form1: TForm
  object List: TReportListView
    Align = alNone
    Anchors = [akLeft, akTop, akRight]
    BiDiMode = bdLeftToRight
    ParentBiDiMode = False
    BorderStyle = bsNone
    Color = clWindow
    Constraints.MinWidth = 50
    Constraints.MaxHeight = 400
    Ctl3D = False
    ParentCtl3D = False
    DefaultDrawing = False
    DragCursor = crDrag
    DragKind = dkDrag
    DragMode = dmManual
    Font.Height = -11
    ParentColor = False
    ParentFont = False
    ParentShowHint = False
    ShowHint = True
    ScrollBars = ssVertical
    TabOrder = 0
    Visible = True
    OnContextPopup = ContextPopup
    OnStartDock = StartDock
    OnEndDock = EndDock
  end
end
)";
    // The handlers do nothing. They exist so that the three event names in the text resolve to
    // functions of the right type.
    platform::THandlerTable handlers;
    handlers.RegisterHandler("ContextPopup",
                             platform::TContextPopupEvent{[](platform::TObject*, platform::TPoint, bool&) {}});
    handlers.RegisterHandler("StartDock",
                             platform::TStartDockEvent{[](platform::TObject*, platform::TDragObject*&) {}});
    handlers.RegisterHandler("EndDock", platform::TEndDragEvent{[](platform::TObject*, platform::TObject*, int, int) {}});
    platform::TForm form(nullptr);
    platform::LoadFormDescription(form, text, handlers);
    auto* list = dynamic_cast<TReportListView*>(form.FindComponent("List"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->BorderStyle(), platform::bsNone);
    EXPECT_FALSE(list->Ctl3D());
    EXPECT_FALSE(list->ParentBiDiMode());
    // The dotted names in the description reach into a sub-object of the list, here its size
    // constraints.
    EXPECT_EQ(list->Constraints().MinWidth(), 50);
    EXPECT_EQ(list->Constraints().MaxHeight(), 400);
    EXPECT_EQ(list->ScrollBars(), platform::ssVertical);
    EXPECT_TRUE(list->ShowHint());
    EXPECT_TRUE(static_cast<bool>(list->OnContextPopup));
    EXPECT_TRUE(static_cast<bool>(list->OnEndDock));
}

// Report data and a string table can be components of a form of their own:
// their published properties apply in stored order and their events bind by
// name; neither is placed inside a parent.
TEST_F(ListViewTest, FormDescriptionLoadsReportDataAndAStringTable) {
    RegisterReportListViewClasses();
    // OnPercentDone and OnBeforeSortExchange use the same handler names in both components, so one
    // table entry serves two objects. In the table, OnChange stands after the row and column
    // counts.
    const char* const text = R"(object Form1: TForm
  object Data: TRLData
    NrOfColumns = 3
    NrOfRows = 4
    CommonHeader = 'Persons'
    OnBeforeSortExchange = SortKey
    OnBeforeHTMLExport = HtmlExport
    OnExportText = ExportText
    OnPercentDone = Progress
  end
  object Table: TStringArray
    AllocRowsBy = 25
    NrOfColumns = 2
    NrOfRows = 7
    OnChange = TableChange
    OnPercentDone = Progress
    OnBeforeSortExchange = SortKey
  end
end
)";
    int tableChanges = 0;
    platform::THandlerTable handlers;
    handlers.RegisterHandler("SortKey", TBeforeSortExchgEvent{[](platform::TObject*, const std::string&, std::string&) {}});
    handlers.RegisterHandler("HtmlExport", TBeforeHTMLExportEvent{[](platform::TObject*, std::string&, int, int) {}});
    handlers.RegisterHandler("ExportText", TExportTextEvent{[](platform::TObject*, int, int, std::string&) {}});
    handlers.RegisterHandler("Progress", TOnPercentDoneEvent{[](platform::TObject*, int) {}});
    handlers.RegisterHandler("TableChange", platform::TNotifyEvent{[&](platform::TObject*) { ++tableChanges; }});
    platform::TForm form(nullptr);
    platform::LoadFormDescription(form, text, handlers);

    auto* data = dynamic_cast<TRLData*>(form.FindComponent("Data"));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->NrOfColumns(), 3);
    EXPECT_EQ(data->NrOfRows(), 4);
    // The row count set on the report data must also reach the string table it holds, or the two
    // would disagree on the size.
    EXPECT_EQ(data->Table()->NrOfRows(), 4);
    EXPECT_EQ(data->CommonHeader(), "Persons");
    // All four events are tested in one expression; a single unbound one makes it false.
    EXPECT_TRUE(data->OnBeforeSortExchange && data->OnBeforeHTMLExport && data->OnExportText && data->OnPercentDone);

    auto* table = dynamic_cast<TStringArray*>(form.FindComponent("Table"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->AllocRowsBy(), 25);
    EXPECT_EQ(table->NrOfColumns(), 2);
    EXPECT_EQ(table->NrOfRows(), 7);
    EXPECT_TRUE(table->OnPercentDone && table->OnBeforeSortExchange);
    table->SetCell(1, 1, "bound");
    // Exactly one change, from the cell just written. The sizes were applied before OnChange was
    // bound, so loading adds nothing to the count.
    EXPECT_EQ(tableChanges, 1);
    // Both objects belong to the form as components but are not controls, so the form has no child
    // control.
    EXPECT_EQ(form.ControlCount(), 0);
}

}  // namespace
}  // namespace orvex::testing

namespace orvex::testing {
namespace {

// The control's published names reach the control's own members, not the grid
// base's or the platform control's members of the same names.
TEST_F(ListViewTest, FormDescriptionReachesTheControlsOwnMembers) {
    RegisterReportListViewClasses();
    // Counters filled by the handlers, with a new set for each case so that no count carries over.
    struct Seen {
        int setups = 0;
        int wheelDowns = 0;
        int wheelUps = 0;
    };
    struct Case {
        const char* name;
        const char* properties;
        // Both references are to the same object. Through the second, a name resolves to the grid
        // base's member, so a check can tell which of two equally named members the loader
        // reached.
        std::function<void(TReportListView&, platform::TCustomDrawGrid&, const Seen&)> check;
    };
    const Case cases[] = {
        {"TopRow in data numbering with the common header visible",
         "CommonHeaderVisible = True\n    NrOfRows = 30\n    TopRow = 5\n",
         [](TReportListView& list, platform::TCustomDrawGrid& grid, const Seen&) {
             // With the common header visible, grid rows 0 and 1 are headers, so data row 5 is
             // grid row 6. The 30 rows make the list long enough to scroll that far.
             EXPECT_EQ(list.TopRow(), 5);
             EXPECT_EQ(grid.TopRow(), 6) << "two header rows above data row 5";
         }},
        {"LeftCol in data numbering",
         "NrOfColumns = 8\n    DefaultColWidth = 100\n    LeftCol = 3\n",
         [](TReportListView& list, platform::TCustomDrawGrid& grid, const Seen&) {
             // The list counts columns from 1 and the grid from 0. Eight columns of 100 pixels
             // exceed the width of 305, so there is room to scroll.
             EXPECT_EQ(list.LeftCol(), 3);
             EXPECT_EQ(grid.LeftCol(), 2);
         }},
        {"DefaultRowHeight without a RowHeights list adjusts the header row",
         "NrOfRows = 4\n    DefaultRowHeight = 17\n",
         [](TReportListView& list, platform::TCustomDrawGrid&, const Seen&) {
             // The default height applies to the four data rows; the header row comes out at 20,
             // not 17.
             EXPECT_EQ(GridRowHeights(list), (std::vector<int>{20, 17, 17, 17, 17}));
         }},
        {"DefaultColWidth raises OnChangeSetup",
         "OnChangeSetup = Setup\n    DefaultColWidth = 80\n",
         [](TReportListView& list, platform::TCustomDrawGrid&, const Seen& seen) {
             EXPECT_EQ(list.ColWidths(0), 80);
             // OnChangeSetup stands before DefaultColWidth in the text. Were it bound later, the
             // change would pass unnoticed and the count would be 0.
             EXPECT_EQ(seen.setups, 1);
         }},
        {"FixedColor is the column header colour",
         "FixedColor = clRed\n",
         [](TReportListView& list, platform::TCustomDrawGrid& grid, const Seen&) {
             // The published name is redirected to the list's own header colour, while the grid's
             // colour of that name keeps its default.
             EXPECT_EQ(list.ColorColumnHd(), platform::clRed);
             EXPECT_EQ(grid.FixedColor(), platform::clBtnFace);
         }},
        {"Enabled sets the control's copy and the platform's state",
         "Enabled = False\n",
         [](TReportListView& list, platform::TCustomDrawGrid& grid, const Seen&) {
             // Here both levels must agree, unlike the colour above: the list keeps a copy, and
             // the platform state is what the base reports.
             EXPECT_FALSE(list.Enabled());
             EXPECT_FALSE(grid.Enabled());
         }},
        {"edit events bound by name",
         "OnGetEditText = GetEdit\n    OnSetEditText = SetEdit\n",
         [](TReportListView& list, platform::TCustomDrawGrid& grid, const Seen&) {
             EXPECT_TRUE(static_cast<bool>(list.OnGetEditText));
             EXPECT_TRUE(static_cast<bool>(list.OnSetEditText));
             // The base's events stay empty, so a handler bound by name sits in one place and
             // cannot be reached through the grid's own members.
             EXPECT_FALSE(static_cast<bool>(grid.OnGetEditText));
             EXPECT_FALSE(static_cast<bool>(grid.OnSetEditText));
         }},
        {"wheel events bound by name and raised by a rolled wheel",
         "OnMouseWheelDown = WheelDown\n    OnMouseWheelUp = WheelUp\n",
         [](TReportListView& list, platform::TCustomDrawGrid& grid, const Seen& seen) {
             // Seen as a plain control, the object exposes the platform's wheel events, which must
             // remain unbound.
             const platform::TControl& control = grid;
             EXPECT_FALSE(static_cast<bool>(control.OnMouseWheelDown));
             EXPECT_FALSE(static_cast<bool>(control.OnMouseWheelUp));
             // Position is taken before the wheel turns, so the comparison below does not depend
             // on where a new list starts.
             const int row = grid.Row();
             const int top = grid.TopRow();
             // A negative delta rolls down. Two notches in one message raise the down event twice,
             // and the single positive notch raises the up event once.
             platform::Headless().Wheel(&list, -2 * platform::WHEEL_DELTA);
             platform::Headless().Wheel(&list, platform::WHEEL_DELTA);
             EXPECT_EQ(seen.wheelDowns, 2);
             EXPECT_EQ(seen.wheelUps, 1);
             EXPECT_EQ(grid.Row(), row) << "the wheel does not move the current row";
             EXPECT_EQ(grid.TopRow(), top) << "nor scroll";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Seen seen;
        platform::THandlerTable handlers;
        handlers.RegisterHandler("Setup", platform::TNotifyEvent{[&](platform::TObject*) { ++seen.setups; }});
        handlers.RegisterHandler("GetEdit",
                                 platform::TGetEditEvent{[](platform::TObject*, int, int, std::string&) {}});
        handlers.RegisterHandler("SetEdit",
                                 platform::TSetEditEvent{[](platform::TObject*, int, int, const std::string&) {}});
        handlers.RegisterHandler("WheelDown", platform::TMouseWheelUpDownEvent{
                                                  [&](platform::TObject*, platform::TShiftState, const platform::TPoint&,
                                                      bool& handled) {
                                                      ++seen.wheelDowns;
                                                      // Marks the notch as dealt with; the wheel case
                                                      // expects row and scroll position to stay put under
                                                      // these handlers.
                                                      handled = true;
                                                  }});
        handlers.RegisterHandler("WheelUp", platform::TMouseWheelUpDownEvent{
                                                [&](platform::TObject*, platform::TShiftState, const platform::TPoint&,
                                                    bool& handled) {
                                                    ++seen.wheelUps;
                                                    handled = true;
                                                }});
        // The fixed part ends with the indent of the first property, so a case's text starts
        // without one, indents its later lines itself and closes with a line break.
        const std::string text = std::string("object Form1: TForm\n  ClientHeight = 300\n  ClientWidth = 400\n") +
                                 "  object List: TReportListView\n    Left = 8\n    Top = 8\n    Width = 305\n"
                                 "    Height = 200\n    " +
                                 c.properties + "  end\nend\n";
        platform::TForm form(nullptr);
        platform::LoadFormDescription(form, text, handlers);
        // Shown before the checks, as the wheel case sends input to the list's window.
        form.Show();
        auto* list = dynamic_cast<TReportListView*>(form.FindComponent("List"));
        ASSERT_NE(list, nullptr);
        // The list is passed twice on purpose, once as itself and once as its grid base.
        c.check(*list, *list, seen);
    }
}

}  // namespace
}  // namespace orvex::testing

namespace orvex::testing {
namespace {

// An OnGetEditText bound by name in a form description is the control's own
// event: the editor raises it with the data row when it opens on a cell.
TEST_F(ListViewTest, FormDescriptionEditEventIsRaisedWhenTheEditorOpens) {
    RegisterReportListViewClasses();
    struct Case {
        const char* name;
        const char* headers;
        int gridRow;
    };
    // Both cases aim at data row 2: with one header row it is grid row 2, and with the common
    // header visible it is grid row 3. The event must therefore report the same row in both.
    const Case cases[] = {
        {"one header row", "", 2},
        {"two header rows", "    CommonHeaderVisible = True\n", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> calls;
        platform::THandlerTable handlers;
        handlers.RegisterHandler("GetEdit", platform::TGetEditEvent{[&](platform::TObject*, int col, int row,
                                                                        std::string& value) {
                                     // Logged before the value changes, so the log holds the
                                     // stored cell text, and the appended mark shows whether the
                                     // handler's result is used.
                                     calls.push_back(std::to_string(col) + "," + std::to_string(row) + "=" + value);
                                     value += "!";
                                 }});
        // The header property comes first, so the number of header rows is settled before the data
        // rows are created. Options includes goEditing because the editor is to be opened on a
        // cell.
        const std::string text = std::string("object Form1: TForm\n  ClientHeight = 300\n  ClientWidth = 400\n") +
                                 "  object List: TReportListView\n    Width = 305\n    Height = 200\n" + c.headers +
                                 "    NrOfColumns = 2\n    NrOfRows = 3\n"
                                 "    Options = [goFixedVertLine, goFixedHorzLine, goEditing]\n"
                                 "    OnGetEditText = GetEdit\n  end\nend\n";
        platform::TForm form(nullptr);
        platform::LoadFormDescription(form, text, handlers);
        form.Show();
        auto* list = dynamic_cast<TReportListView*>(form.FindComponent("List"));
        ASSERT_NE(list, nullptr);
        // Columns count from 1 here and in SetCellText, but from 0 in FocusCell below, so column 2
        // and grid column 1 are the same one.
        list->SetEditableColumn(2, true);
        list->SetCellText(2, 2, "abc");
        list->FocusCell(1, c.gridRow, platform::TSelectionAnchor::Move);
        list->ShowEditor();

        ASSERT_TRUE(list->EditorMode());
        // A single call with grid column 1 and data row 2: the list converts the row number for
        // the event but leaves the column in grid numbering.
        EXPECT_EQ(calls, (std::vector<std::string>{"1,2=abc"})) << "grid column, data row";
        // The editor opens with the text as the handler left it, not with the stored "abc".
        EXPECT_EQ(list->InplaceEditor()->EditText(), "abc!");
        // The base reference picks the grid's member of the same name, which must be empty: the
        // call logged above came from the list's own event.
        const platform::TCustomDrawGrid& grid = *list;
        EXPECT_FALSE(static_cast<bool>(grid.OnGetEditText));
    }
}

}  // namespace
}  // namespace orvex::testing
