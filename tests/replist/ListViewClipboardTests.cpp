// The report list view and the clipboard through the platform's input path:
// Ctrl+C and Ctrl+Insert on the list, the in-place editor's clipboard keys and
// Ctrl+A, all injected into the headless screen, whose clipboard is in memory.
#include <string>
#include <utility>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/Forms.h"
#include "platform/HeadlessBackend.h"
#include "support/ListViewSupport.h"

namespace orvex::testing {
namespace {

using platform::Clipboard;
using platform::Headless;
using platform::TShiftState;
using Attribs = std::vector<std::uint8_t>;
using Lines = std::vector<std::string>;
using Keys = std::vector<std::pair<std::uint16_t, TShiftState>>;

// One-letter flags keep the attribute lists readable row by row: {0, S, 0, S} selects rows 2 and
// 4, and S | D marks a row that is both selected and disabled.
constexpr std::uint8_t S = kRowSelected;
constexpr std::uint8_t D = kRowDisabled;
const TShiftState kCtrl{platform::ssCtrl};
const TShiftState kShift{platform::ssShift};
const std::string kUntouched = "clipboard before";

// Each test calls ShowList before any other helper, since they all work through the list pointer
// or the focus it sets. Rows and columns are numbered from 1 here, as in the list's cell calls.
class ListClipboardTest : public ListViewTest {
protected:
    // Four rows of two columns on a shown form, focused.
    void ShowList(int selectMode) {
        platform::TForm* form = NewForm(40, 30, 340, 240);
        list = new TReportListView(form);
        list->SetParent(form);
        list->SetBounds(0, 0, 300, 200);
        list->SetNrOfColumns(2);
        list->SetNrOfRows(4);
        // Row 2 holds a tab inside its cell, so a copy shows how a separator within the text is
        // handled: it comes out as "b b", while the tab between columns stays.
        const char* names[] = {"a", "b\tb", "c", "d"};
        for (int row = 1; row <= 4; ++row) {
            list->SetCellText(1, row, names[row - 1]);
            list->SetCellText(2, row, std::to_string(row));
        }
        list->SetRowSelectMode(selectMode);
        form->Show();
        list->SetFocus();
        // A known text on the clipboard tells a key that copies nothing from one that copies an
        // empty string.
        Clipboard().SetAsText(kUntouched);
    }
    // Clicks the middle of a cell given by its data row. CellRect counts columns from 0, hence col
    // - 1, and GridRowOf finds where the row stands in the grid. The clock first moves past the
    // double-click time, so two calls in a row are two single clicks.
    void PressRow(int row, int col = 1) {
        const platform::TRect cell = list->CellRect(col - 1, list->GridRowOf(row));
        Headless().AdvanceClock(platform::DoubleClickTime + 1);
        Headless().Click(list, (cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
    }
    // Writes straight to the table: attribs[0] goes to row 1. A list shorter than the table leaves
    // the remaining rows as they were.
    void SetAttribs(const Attribs& attribs) {
        for (std::size_t i = 0; i < attribs.size(); ++i) {
            list->ReportData()->Table()->SetRowAttrib(static_cast<int>(i + 1), attribs[i]);
        }
    }
    // Covers every data row, hidden ones too, so comparing with a four-element list also checks
    // that the row count is still four.
    Attribs RowAttribs() {
        Attribs result;
        for (int row = 1; row <= list->NrOfRows(); ++row) result.push_back(list->ReportData()->Table()->RowAttrib(row));
        return result;
    }
    static void Press(const Keys& keys) {
        for (const auto& [key, shift] : keys) Headless().PressKey(key, shift);
    }

    // Null until ShowList runs, and replaced by each further call.
    TReportListView* list = nullptr;
};

TEST_F(ListClipboardTest, CopyKeysPutTheSelectedOrTheCurrentRowOnTheClipboard) {
    struct Case {
        const char* name;
        int selectMode;
        int pressedRow;  // made current by a press first; 0: none
        Attribs attribs;
        bool masked;     // column 2
        std::uint16_t key;
        TShiftState shift;
        std::string expected;
    };
    const Case cases[] = {
        {"Ctrl+C, two selected rows", 2, 0, {0, S, 0, S}, false, 'C', kCtrl, "b b\t2\nd\t4\n"},
        {"Ctrl+Insert", 2, 0, {0, S, 0, S}, false, platform::VK_INSERT, kCtrl, "b b\t2\nd\t4\n"},
        {"a disabled selected row counts", 2, 0, {S | D, 0, 0, 0}, false, 'C', kCtrl, "a\t1\n"},
        {"nothing selected: the current row", 0, 3, {0, 0, 0, 0}, false, 'C', kCtrl, "c\t3\n"},
        {"a masked column stays masked", 2, 0, {S, 0, 0, 0}, true, 'C', kCtrl, "a\t******\n"},
        {"Shift+Insert does not copy", 2, 0, {S, 0, 0, 0}, false, platform::VK_INSERT, kShift, kUntouched},
        {"Ctrl+Alt+C does not copy", 2, 0, {S, 0, 0, 0}, false, 'C', TShiftState{platform::ssCtrl, platform::ssAlt},
         kUntouched},
        {"C alone does not copy", 2, 0, {S, 0, 0, 0}, false, 'C', {}, kUntouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Application.Shutdown();
        ShowList(c.selectMode);
        // The press comes before SetAttribs, so whatever it does to the selection is overwritten
        // and the case starts from exactly its own attributes.
        if (c.pressedRow > 0) PressRow(c.pressedRow);
        SetAttribs(c.attribs);
        list->SetMaskedColumn(2, c.masked);
        Headless().PressKey(c.key, c.shift);
        EXPECT_EQ(Clipboard().AsText(), c.expected);
        EXPECT_EQ(RowAttribs(), c.attribs) << "copying selects nothing";
    }
}

TEST_F(ListClipboardTest, CtrlASelectsEveryRowWhenSeveralMayBeSelected) {
    struct Case {
        const char* name;
        int selectMode;
        Attribs expected;
        Lines events;
    };
    // Selecting all adds a flag and clears none: row 2 goes from D to S | D. In the other two
    // modes the key leaves even the lone selected row 3 alone. Four rows in play still give a
    // single event.
    const Case cases[] = {
        {"multiple selection", 2, {S, S | D, S, S}, {"OnSelectedChange"}},
        {"single selection", 1, {0, D, S, 0}, {}},
        {"no selection", 0, {0, D, S, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Application.Shutdown();
        ShowList(c.selectMode);
        SetAttribs({0, D, S, 0});
        // Attached after the setup, so the log holds only what the key press raises.
        EventSpy spy;
        spy.AttachOnly(*list, {"OnSelectedChange"});
        Headless().PressKey('A', kCtrl);
        EXPECT_EQ(RowAttribs(), c.expected);
        EXPECT_EQ(spy.Log(), c.events);
    }
}

// What the user cannot see is not acted on: with rows hidden by a filter,
// Ctrl+A selects the shown rows only and Ctrl+C copies only those.
TEST_F(ListClipboardTest, AFilteredListSelectsAndCopiesItsShownRowsOnly) {
    ShowList(2);
    list->SetFilter("b", 1);  // row 2 only ("b\tb")
    ASSERT_EQ(list->ShownRowCount(), 1);
    EventSpy spy;
    spy.AttachOnly(*list, {"OnSelectedChange"});
    Headless().PressKey('A', kCtrl);
    // Attributes are indexed by data row, so the one shown row appears in second place and the
    // hidden rows 1, 3 and 4 stay 0.
    EXPECT_EQ(RowAttribs(), (Attribs{0, S, 0, 0}));
    EXPECT_EQ(spy.Log(), Lines{"OnSelectedChange"});
    Headless().PressKey('C', kCtrl);
    EXPECT_EQ(Clipboard().AsText(), "b b\t2\n");

    // Nothing selected: the current row, which is a shown one.
    list->ClearFilter();
    // Row 2 is still selected from Ctrl+A; left so, the later copy would not test the fallback to
    // the current row.
    SetAttribs({0, 0, 0, 0});
    list->SetFilter("d", 1);
    PressRow(4);
    // Cleared again after the press, which was needed only to make row 4 current.
    SetAttribs({0, 0, 0, 0});
    Headless().PressKey('C', kCtrl);
    EXPECT_EQ(Clipboard().AsText(), "d\t4\n");
}

// The editor's keys work on its own text and selection, through the same
// clipboard; the list's row copy stays out of it.
TEST_F(ListClipboardTest, TheEditorCopiesCutsAndPastesItsSelection) {
    // The steps build on each other: each starts with the text, caret and clipboard the previous
    // one left, so their order matters.
    struct Step {
        const char* name;
        std::string clipboardBefore;  // set before the keys unless empty
        Keys keys;
        std::string text;
        std::string clipboard;
    };
    const std::uint16_t L = platform::VK_LEFT;
    // End drops any earlier selection, then five Shift+Left presses take the last five characters:
    // "world" from "hello world", leaving "hello ".
    const Keys selectLastWord = {{platform::VK_END, {}}, {L, kShift}, {L, kShift}, {L, kShift}, {L, kShift}, {L, kShift}};
    // Takes the keys by value, so selectLastWord stays unchanged for the next step that uses it.
    auto then = [](Keys keys, std::pair<std::uint16_t, TShiftState> last) {
        keys.push_back(last);
        return keys;
    };
    // In the last step the line break between the copied rows becomes a space, the closing one is
    // dropped and the tab is kept: "a\tb\r\nc\n" arrives as "a\tb c". The clipboard itself keeps
    // its line breaks.
    const Step steps[] = {
        {"Ctrl+C without a selection copies nothing", "", {{'C', kCtrl}}, "hello world", kUntouched},
        {"Ctrl+C copies the selection, not the row", "", {{platform::VK_HOME, kShift}, {'C', kCtrl}}, "hello world",
         "hello world"},
        {"Ctrl+X cuts", "", then(selectLastWord, {'X', kCtrl}), "hello ", "world"},
        {"Ctrl+V pastes at the caret", "", {{'V', kCtrl}}, "hello world", "world"},
        {"Shift+Insert pastes", "", {{platform::VK_INSERT, kShift}}, "hello worldworld", "world"},
        {"Shift+Delete cuts", "", then(selectLastWord, {platform::VK_DELETE, kShift}), "hello world", "world"},
        {"Ctrl+Insert copies", "", {{platform::VK_HOME, kShift}, {platform::VK_INSERT, kCtrl}}, "hello world",
         "hello world"},
        {"a paste replaces the selection", "there", then(selectLastWord, {'V', kCtrl}), "hello there", "there"},
        {"a copied row pastes as one line", "a\tb\r\nc\n", {{platform::VK_END, {}}, {'V', kCtrl}}, "hello therea\tb c",
         "a\tb\r\nc\n"},
    };
    ShowList(1);
    platform::TGridOptions options = list->Options();
    options.Exclude(platform::goRowSelect);
    // Exclude changed a local copy; the list sees the new options only through this call.
    list->SetOptions(options);
    list->SetEditableColumn(2, true);
    list->SetCellText(2, 1, "hello world");
    // Two separate clicks on the same cell, after which the editor must be open, since every step
    // types into it.
    PressRow(1, 2);
    PressRow(1, 2);
    ASSERT_TRUE(list->EditorMode());
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (!s.clipboardBefore.empty()) Clipboard().SetAsText(s.clipboardBefore);
        Press(s.keys);
        EXPECT_EQ(list->InplaceEditor()->EditText(), s.text);
        EXPECT_EQ(Clipboard().AsText(), s.clipboard);
        EXPECT_TRUE(list->EditorMode());
    }
    // Read while the editor is still open, so the text got to the cell without the edit being
    // closed first.
    EXPECT_EQ(list->GetCellText(2, 1), "hello therea\tb c") << "every cut and paste reaches the cell";
}

}  // namespace
}  // namespace orvex::testing
