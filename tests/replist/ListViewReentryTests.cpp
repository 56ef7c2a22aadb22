// Handlers that change the list while the list is still at work on the input
// that raised them: removing the row being edited, the program moving the
// current cell under an edit, a handler that frees the list. Everything is
// driven through the headless screen, as a user's presses and keys would be.
#include <functional>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/HeadlessBackend.h"
#include "support/ListViewSupport.h"

namespace orvex::testing {
namespace {

using platform::Headless;
using Lines = std::vector<std::string>;

std::string CellName(int col, int row) { return "r" + std::to_string(row) + "c" + std::to_string(col); }

class ListReentryTest : public ListViewTest {
public:  // the case tables' steps reach the fixture through a reference
    // A focused list of cols columns and rows rows on a shown form, cell
    // (c, r) holding "r<r>c<c>", whole-row selection off so that the editor
    // can open.
    TCountingListView* ListOnForm(int cols, int rows) {
        platform::TForm* form = NewForm(40, 30, 340, 240);
        list = new TCountingListView(form);
        list->SetParent(form);
        list->SetBounds(0, 0, 300, 200);
        list->SetNrOfColumns(cols);
        list->SetNrOfRows(rows);
        for (int c = 1; c <= cols; ++c) {
            for (int r = 1; r <= rows; ++r) Table().SetCell(c, r, CellName(c, r));
        }
        platform::TGridOptions options = list->Options();
        options.Exclude(platform::goRowSelect);
        list->SetOptions(options);
        form->Show();
        list->SetFocus();
        return list;
    }

    TStringArray& Table() { return *list->ReportData()->Table(); }

    // A press in the middle of data cell (col, row), well after the last one so
    // that no two presses pair into a double click.
    void PressCell(int col, int row) {
        const platform::TRect cell = list->CellRect(col - 1, row + list->FixedRows() - 1);
        const int x = (cell.Left + cell.Right) / 2;
        const int y = (cell.Top + cell.Bottom) / 2;
        Tap(x, y);
    }

    // Presses and releases at a client point of the list, twice for a double
    // click. The point is taken on the screen first: the list may be gone
    // before the release.
    void Tap(int x, int y, int presses = 1) {
        const platform::TPoint screen = list->ClientToScreen(platform::Point(x, y));
        Headless().AdvanceClock(platform::DoubleClickTime + 1);
        Headless().MoveToAt(screen);
        for (int i = 0; i < presses; ++i) {
            Headless().MouseDownAt(screen);
            Headless().MouseUpAt(screen);
        }
    }

    // Frees the list from inside one of its handlers; nothing of the handler
    // may be touched after this, its closure went with the list.
    void FreeList() {
        TCountingListView* doomed = list;
        list = nullptr;
        delete doomed;
    }

    TCountingListView* list = nullptr;
};

// ---------------------------------------------------------------------------
// An edit handler that removes the row whose text the edit emptied.

TEST_F(ListReentryTest, EditHandlerRemovingTheEmptiedRowRemovesThatRowAlone) {
    struct Case {
        const char* name;
        int rows;
        int editedRow;
        Lines column1;  // afterwards
    };
    const Case cases[] = {
        {"a row in the middle", 4, 3, {"r1c1", "r2c1", "r4c1"}},
        {"the last row", 4, 4, {"r1c1", "r2c1", "r3c1"}},
        {"the first row", 3, 1, {"r2c1", "r3c1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Application.Shutdown();
        ListOnForm(2, c.rows);
        list->SetEditableColumn(1, true);
        Table().SetCell(1, c.editedRow, "x");
        int removals = 0;
        list->OnSetEditText = [&](platform::TObject*, int, int row, const std::string& value) {
            if (!value.empty()) return;
            ++removals;
            list->RemoveRow(row);
        };
        PressCell(1, c.editedRow);
        Headless().PressKey(platform::VK_F2);
        ASSERT_TRUE(list->EditorMode());
        Headless().PressKey(platform::VK_BACK);

        EXPECT_EQ(removals, 1);
        EXPECT_EQ(list->NrOfRows(), c.rows - 1);
        EXPECT_EQ(Table().NrOfRows(), list->NrOfRows()) << "the report counts what the table holds";
        EXPECT_EQ(ColumnTexts(*list, 1), c.column1);
        EXPECT_FALSE(list->EditorMode());
    }
}

// ---------------------------------------------------------------------------
// The program moves the current cell under a pending edit.

TEST_F(ListReentryTest, EditingOptionFollowsACurrentCellTheLayoutMoved) {
    using Step = std::function<void(TReportListView&)>;
    struct Case {
        const char* name;
        int editableColumn;
        Step before;  // before the press on data cell (2, 2)
        Step change;  // after it
        Lines column1;
        bool editing;
    };
    const Step nothing = [](TReportListView&) {};
    const Lines untouched{"r1c1", "r2c1", "r3c1"};
    const Lines typedInto{"r1c1x", "r2c1", "r3c1"};
    const Case cases[] = {
        {"common header shown", 2, nothing, [](TReportListView& l) { l.SetCommonHeaderVisible(true); },
         untouched, false},
        {"column headers hidden", 2, nothing, [](TReportListView& l) { l.SetColumnHeadersVisible(false); },
         untouched, false},
        {"first column no longer fixed", 2, [](TReportListView& l) { l.SetFixedFirstColumn(true); },
         [](TReportListView& l) { l.SetFixedFirstColumn(false); }, untouched, false},
        {"columns cut to one and grown again", 2, nothing,
         [](TReportListView& l) {
             l.SetNrOfColumns(1);
             l.SetNrOfColumns(3);
         },
         untouched, false},
        {"moved onto the editable column", 1, nothing, [](TReportListView& l) { l.SetCommonHeaderVisible(true); },
         typedInto, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Application.Shutdown();
        ListOnForm(3, 3);
        list->SetEditableColumn(c.editableColumn, true);
        // A masked column's stored text must not show up in an editor either.
        list->SetMaskedColumn(c.editableColumn == 1 ? 2 : 1, true);
        c.before(*list);
        PressCell(2, 2);
        c.change(*list);
        Headless().Char('x');

        EXPECT_EQ(ColumnTexts(*list, 1), c.column1);
        EXPECT_EQ(list->Options().Contains(platform::goEditing), c.editing);
        EXPECT_EQ(list->EditorMode(), c.editing);
    }
}

// ---------------------------------------------------------------------------
// A handler that frees the list while the list handles the input.

TEST_F(ListReentryTest, ListFreedByItsOwnHandlerLeavesTheFormWorking) {
    using Step = std::function<void(ListReentryTest&)>;
    struct Case {
        const char* name;
        Step arm;  // installs the handler that frees the list, and more
        Step input;
    };
    const auto freeing = [](ListReentryTest& t) { return [&t](auto&&...) { t.FreeList(); }; };
    const Step clickRow2 = [](ListReentryTest& t) { t.PressCell(1, 2); };
    const Step keyDown = [](ListReentryTest&) { Headless().PressKey(platform::VK_DOWN); };
    const Case cases[] = {
        {"OnSelectedChange, a click", [&](ListReentryTest& t) { t.list->OnSelectedChange = freeing(t); }, clickRow2},
        {"OnSelectedChange, a release beside the cells",
         [&](ListReentryTest& t) {
             t.list->SetRowSelectMode(2);
             t.list->OnSelectedChange = freeing(t);
         },
         [](ListReentryTest& t) { t.Tap(280, 30); }},
        {"OnSelectedChange, a cursor key", [&](ListReentryTest& t) { t.list->OnSelectedChange = freeing(t); },
         keyDown},
        {"OnCursorKeyAction", [&](ListReentryTest& t) { t.list->OnCursorKeyAction = freeing(t); }, keyDown},
        {"OnKeyDown", [&](ListReentryTest& t) { t.list->OnKeyDown = freeing(t); }, keyDown},
        {"OnKeyPress, Enter moving on",
         [&](ListReentryTest& t) {
             t.list->SetAutoAdvance(true);
             t.list->OnKeyPress = freeing(t);
         },
         [](ListReentryTest&) { Headless().PressKey(platform::VK_RETURN); }},
        {"OnMouseDown", [&](ListReentryTest& t) { t.list->OnMouseDown = freeing(t); }, clickRow2},
        {"OnMouseUp", [&](ListReentryTest& t) { t.list->OnMouseUp = freeing(t); }, clickRow2},
        {"OnSelectCell", [&](ListReentryTest& t) { t.list->OnSelectCell = freeing(t); }, clickRow2},
        {"OnClick", [&](ListReentryTest& t) { t.list->OnClick = freeing(t); }, clickRow2},
        {"OnDblClick", [&](ListReentryTest& t) { t.list->OnDblClick = freeing(t); },
         [](ListReentryTest& t) {
             const platform::TRect cell = t.list->CellRect(0, 2);
             t.Tap(cell.Left + 30, cell.Top + 5, 2);
         }},
        {"OnBeforeCheckedChange",
         [&](ListReentryTest& t) {
             t.list->ReportData()->SetCheckMode(1, cmBox);
             t.list->OnBeforeCheckedChange = freeing(t);
         },
         [](ListReentryTest& t) {
             const platform::TRect cell = t.list->CellRect(0, 2);
             t.Tap(cell.Left + 5, cell.Top + 5);
         }},
        {"OnCheckedChange",
         [&](ListReentryTest& t) {
             t.list->ReportData()->SetCheckMode(1, cmBox);
             t.list->OnCheckedChange = freeing(t);
         },
         [](ListReentryTest& t) {
             const platform::TRect cell = t.list->CellRect(0, 2);
             t.Tap(cell.Left + 5, cell.Top + 5);
         }},
        {"OnSetEditText, typing",
         [&](ListReentryTest& t) {
             t.list->SetEditableColumn(1, true);
             t.PressCell(1, 1);
             t.list->OnSetEditText = freeing(t);
         },
         [](ListReentryTest&) { Headless().Char('x'); }},
        {"OnGetEditText, F2",
         [&](ListReentryTest& t) {
             t.list->SetEditableColumn(1, true);
             t.PressCell(1, 1);
             t.list->OnGetEditText = freeing(t);
         },
         [](ListReentryTest&) { Headless().PressKey(platform::VK_F2); }},
        {"OnGetEditMask, F2",
         [&](ListReentryTest& t) {
             t.list->SetEditableColumn(1, true);
             t.PressCell(1, 1);
             t.list->OnGetEditMask = freeing(t);
         },
         [](ListReentryTest&) { Headless().PressKey(platform::VK_F2); }},
        {"OnRequestEditFormat, F2",
         [&](ListReentryTest& t) {
             t.list->SetEditableColumn(1, true);
             t.PressCell(1, 1);
             t.list->OnRequestEditFormat = freeing(t);
         },
         [](ListReentryTest&) { Headless().PressKey(platform::VK_F2); }},
        {"OnSetEditText, Escape",
         [&](ListReentryTest& t) {
             t.list->SetEditableColumn(1, true);
             t.PressCell(1, 1);
             Headless().Char('x');
             t.list->OnSetEditText = freeing(t);
         },
         [](ListReentryTest&) { Headless().PressKey(platform::VK_ESCAPE); }},
        {"OnSetEditText, a header click sorting under the editor",
         [&](ListReentryTest& t) {
             t.list->SetEditableColumn(1, true);
             t.PressCell(1, 1);
             Headless().Char('x');
             t.list->OnSetEditText = freeing(t);
         },
         [](ListReentryTest& t) {
             const platform::TRect header = t.list->CellRect(0, 0);
             t.Tap((header.Left + header.Right) / 2, (header.Top + header.Bottom) / 2);
         }},
        {"OnMouseWheelDown", [&](ListReentryTest& t) { t.list->OnMouseWheelDown = freeing(t); },
         [](ListReentryTest& t) { Headless().Wheel(t.list, -2 * platform::WHEEL_DELTA); }},
        {"OnMouseWheel", [&](ListReentryTest& t) { t.list->OnMouseWheel = freeing(t); },
         [](ListReentryTest& t) { Headless().Wheel(t.list, platform::WHEEL_DELTA); }},
        {"OnTopLeftChanged, Page Down", [&](ListReentryTest& t) { t.list->OnTopLeftChanged = freeing(t); },
         [](ListReentryTest&) { Headless().PressKey(platform::VK_NEXT); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Application.Shutdown();
        ListOnForm(2, 30);
        platform::TForm* form = list->Parent() != nullptr ? dynamic_cast<platform::TForm*>(list->Parent()) : nullptr;
        ASSERT_NE(form, nullptr);
        c.arm(*this);
        ASSERT_NE(list, nullptr) << "the handler ran too early";
        c.input(*this);

        EXPECT_EQ(list, nullptr) << "the handler did not run";
        EXPECT_EQ(form->ControlCount(), 0);
        // The user sees the list gone: where it stood, the bare form shows.
        EXPECT_EQ(Headless().WindowPixel(form, 150, 100), Headless().WindowPixel(form, 320, 220));
        // And the form goes on taking input where the list was.
        const platform::TPoint where = form->ClientToScreen(platform::Point(150, 100));
        Headless().AdvanceClock(platform::DoubleClickTime + 1);
        Headless().MouseDownAt(where);
        Headless().MouseUpAt(where);
        Headless().PressKey(platform::VK_DOWN);
    }
}

}  // namespace
}  // namespace orvex::testing
