// Type-ahead search in the report list view: characters typed on the headless
// screen, with its clock driven between them, move the current row.
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/HeadlessBackend.h"
#include "support/ListViewSupport.h"

namespace orvex::testing {
namespace {

using platform::Headless;
using Texts = std::vector<std::string>;

// One step of typing: the clock moves by Pause ms, then Key is typed (a
// character, or a virtual key such as Backspace when Char is 0).
struct TStep {
    int Pause;
    // When this is 0, Key is pressed instead; otherwise Key is ignored.
    char Char;
    std::uint16_t Key;
    int Row;  // the current data row afterwards
};

// The default pause of 100 ms is well below the 1000 ms at which a prefix ends, so steps without a
// pause of their own extend the prefix.
TStep Type(char c, int row, int pause = 100) { return {pause, c, 0, row}; }
TStep Press(std::uint16_t key, int row) { return {100, 0, key, row}; }

class ListTypeAheadTest : public ListViewTest {
protected:
    // Each element of Texts is one column, and the first column sets the number of rows, so the
    // others should be no longer. The list is created with the form as its owner and is not
    // deleted here.
    TReportListView* ListOnForm(const std::vector<Texts>& texts) {
        platform::TForm* form = NewForm(40, 30, 340, 240);
        list = new TReportListView(form);
        list->SetParent(form);
        list->SetBounds(0, 0, 300, 200);
        list->SetNrOfColumns(static_cast<int>(texts.size()));
        list->SetNrOfRows(static_cast<int>(texts[0].size()));
        for (std::size_t c = 0; c < texts.size(); ++c) {
            for (std::size_t r = 0; r < texts[c].size(); ++r) {
                list->SetCellText(static_cast<int>(c + 1), static_cast<int>(r + 1), texts[c][r]);
            }
        }
        list->SetIncrementalSearch(true);
        form->Show();
        // Headless().Char names no control, so the list needs the focus before a test starts
        // typing.
        list->SetFocus();
        return list;
    }
    // Selection().Top is a grid row, and DataRowOf turns it into the data row the tests count in.
    // The result is 0 before a first match.
    int CurrentRow() const { return list->DataRowOf(list->Selection().Top); }
    void Run(const std::vector<TStep>& steps) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            // The clock moves before the key, so Pause is the time since the previous key. That is
            // what decides between extending the prefix and starting afresh.
            Headless().AdvanceClock(steps[i].Pause);
            if (steps[i].Char != 0) {
                Headless().Char(steps[i].Char);
            } else {
                Headless().PressKey(steps[i].Key);
            }
            EXPECT_EQ(CurrentRow(), steps[i].Row) << "prefix '" << list->TypeAheadPrefix() << "'";
        }
    }

    TReportListView* list = nullptr;
};

// Rows 2, 3 and 5 begin with b in either case, which makes the starting point of a search visible.
// Çelik begins with two bytes in UTF-8.
const Texts kNames = {"Anna", "Bert", "berta", "Carl", "Bob", "Çelik"};

TEST_F(ListTypeAheadTest, TypedPrefixMovesTheCurrentRow) {
    struct Case {
        const char* name;
        std::vector<TStep> steps;
    };
    // With b, then o after 999 ms, the prefix is "bo" and Bob in row 5 is found; after 1000 ms a
    // new key stands alone. In the last case the typed bytes are a small ç, so case is ignored
    // beyond ASCII too, and the first byte alone moves nothing.
    const Case cases[] = {
        {"prefix grows", {Type('b', 2), Type('E', 2), Type('r', 2), Type('t', 2), Type('a', 3)}},
        {"the current row counts first", {Type('b', 2), Type('b', 2, 1000), Type('b', 2, 1000)}},
        {"a pause of 1000 ms starts afresh", {Type('b', 2), Type('c', 4, 1000)}},
        {"a pause below 1000 ms keeps the prefix", {Type('b', 2), Type('o', 5, 999)}},
        {"no match moves nothing", {Type('c', 4), Type('x', 4), Type('z', 4, 2000)}},
        {"wrapping past the last row", {Type('c', 4), Type('b', 5, 1000), Type('a', 1, 1000), Type('b', 2, 1000)}},
        {"backspace drops the last character", {Type('b', 2), Type('x', 2), Press(platform::VK_BACK, 2), Type('o', 5)}},
        {"escape clears the prefix", {Type('b', 2), Press(platform::VK_ESCAPE, 2), Type('c', 4)}},
        {"a character beyond ASCII, typed as its bytes", {Type('\xC3', 0), Type('\xA7', 6)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListOnForm({kNames});
        Headless().AdvanceClock(5000);
        Run(c.steps);
    }
}

TEST_F(ListTypeAheadTest, SelectionFollowsAsForACursorKey) {
    ListOnForm({kNames});
    list->SetRowSelectMode(TReportListView::kRowSelectMultiple);
    // Rows 1 and 3 are marked directly in the table, before the event is assigned, so the count
    // begins at the keystroke. Two rows losing their mark and row 4 gaining one must make a single
    // event.
    list->ReportData()->Table()->SetRowAttrib(1, kRowSelected);
    list->ReportData()->Table()->SetRowAttrib(3, kRowSelected);
    int events = 0;
    list->OnSelectedChange = [&](platform::TObject*) { ++events; };
    Headless().Char('c');
    EXPECT_EQ(CurrentRow(), 4);
    for (int row = 1; row <= 6; ++row) EXPECT_EQ(list->RowSelected(row), row == 4) << row;
    EXPECT_EQ(events, 1);
}

TEST_F(ListTypeAheadTest, SearchColumnHiddenRowsAndTheOffSwitch) {
    ListOnForm({kNames, {"zeta", "eta", "alpha", "beta", "gamma", "bravo"}});
    list->SetIncrementalSearchColumn(2);
    Headless().Char('g');
    EXPECT_EQ(CurrentRow(), 5);
    // Column 0 means no column of its own: the search then follows the column the list is sorted
    // by. From here on the checks compare cell texts, not row numbers.
    list->SetIncrementalSearchColumn(0);
    list->SortByColumn(2, -1, true);  // alpha beta bravo eta gamma zeta
    Headless().AdvanceClock(1000);
    Headless().Char('e');
    EXPECT_EQ(list->GetCellText(2, CurrentRow()), "eta") << "the sort column by default";
    // Shown: berta (alpha), Çelik (bravo), Bert (eta), the current row. From
    // there, wrapping, the first row to begin with b would be Carl's (beta).
    list->SetFilter("e", 1);
    // Without this second the b would be added to the e typed before, and "eb" matches nothing.
    Headless().AdvanceClock(1000);
    Headless().Char('b');
    EXPECT_EQ(list->GetCellText(1, CurrentRow()), "Çelik") << "beta's row is hidden";
    list->SetIncrementalSearch(false);
    Headless().AdvanceClock(1000);
    Headless().Char('c');
    EXPECT_EQ(list->GetCellText(1, CurrentRow()), "Çelik");
}

TEST_F(ListTypeAheadTest, AKeyThatOpensTheEditorEditsInstead) {
    ListOnForm({kNames});
    platform::TGridOptions options = list->Options();
    // With whole rows selected the grid would not open an editor in a cell.
    options.Exclude(platform::goRowSelect);
    list->SetOptions(options);
    list->SetEditableColumn(1, true);
    // Moves past the double-click time, so that the click below counts as a single one.
    Headless().AdvanceClock(platform::DoubleClickTime + 1);
    Headless().Click(list, 20, list->CellRect(0, 1).Top + 5);
    // Carl is in row 4, so starting from row 1 makes a move by type-ahead visible. The key must go
    // to the editor and leave the prefix empty.
    ASSERT_EQ(CurrentRow(), 1);
    Headless().Char('c');
    EXPECT_TRUE(list->EditorMode());
    EXPECT_EQ(CurrentRow(), 1);
    EXPECT_EQ(list->TypeAheadPrefix(), "");
}

}  // namespace
}  // namespace orvex::testing
