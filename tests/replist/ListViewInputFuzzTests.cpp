// Thousands of random input events on a list with a check-box column, a radio
// column, an editable column and disabled rows, injected through the headless
// screen. After every event the control's invariants are checked against an
// independent model of the stored texts, which follows only what the control's
// check and edit events announce.
//
// ORVEX_INPUT_FUZZ_SEED and ORVEX_INPUT_FUZZ_EVENTS override the seed and the
// number of events.
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/HeadlessBackend.h"
#include "support/ListViewSupport.h"

namespace orvex::testing {
namespace {

using platform::Headless;
using platform::TShiftState;

// Columns and rows are numbered from 1 here, as in the report data. Column 1 and column 4 hold
// plain text, 2 the check boxes and 3 the radio buttons. The grid's own columns start at 0, so
// CellRect takes Pick(0, kColumns - 1).
constexpr int kColumns = 4;
constexpr int kRows = 12;
constexpr int kBoxColumn = 2;
constexpr int kRadioColumn = 3;

// A variable that is set but holds no leading digits gives 0, not the fallback, because strtoul
// returns 0 then. An event count of 0 makes the test build the list and inject nothing.
unsigned EnvOr(const char* name, unsigned fallback) {
    const char* value = std::getenv(name);
    return value != nullptr ? static_cast<unsigned>(std::strtoul(value, nullptr, 10)) : fallback;
}

// Build fills the table and the model with the same texts and hooks the handlers. RandomEvent then
// injects one event, during which the handlers update the model and raise the flags, and
// CheckInvariants compares the two afterwards. The model learns of changes from the handlers
// alone, so a cell that changes without an event, or an event without its change, shows up as a
// difference.
class ListInputFuzz : public ListViewTest {
protected:
    // model[col][storage row]: the stored text the control must hold.
    std::vector<std::vector<std::string>> model;
    TCountingListView* list = nullptr;
    std::mt19937 rng;

    // Both ends are included. All random choices draw from the one generator, so adding, removing
    // or reordering a draw changes the whole run that follows for a given seed.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
    bool Chance(int percent) { return Pick(1, 100) <= percent; }
    TStringArray& Table() { return *list->ReportData()->Table(); }
    // The model is keyed by storage row because a header click reorders the displayed rows. A sort
    // changes what PhysicalRow returns while the model stays as it is.
    int Storage(int row) { return Table().PhysicalRow(row); }

    // Lower-case letters only, possibly none, so a random text never begins with a marker, 'X' or
    // a blank, by accident.
    std::string RandomText(int maxLength) {
        std::string text;
        const int length = Pick(0, maxLength);
        for (int i = 0; i < length; ++i) text += static_cast<char>(Pick('a', 'z'));
        return text;
    }

    void Build() {
        platform::TForm* form = NewForm(40, 30, 340, 240);
        list = new TCountingListView(form);
        list->SetParent(form);
        list->SetBounds(0, 0, 300, 200);
        list->SetNrOfColumns(kColumns);
        list->SetNrOfRows(kRows);
        list->ReportData()->SetCheckMode(kBoxColumn, cmBox);
        list->ReportData()->SetCheckMode(kRadioColumn, cmRadio);
        for (int col : {1, 2, 4}) list->SetEditableColumn(col, true);
        // One extra element in both directions lets the 1-based numbers index directly; index 0
        // stays unused.
        model.assign(kColumns + 1, std::vector<std::string>(kRows + 1));
        // A draw of 0 matches no row and leaves the radio column without a checked button. The
        // exact count of one is therefore required only after a toggle.
        const int checkedRadio = Pick(0, kRows);
        for (int row = 1; row <= kRows; ++row) {
            std::string texts[kColumns + 1];
            texts[1] = RandomText(6);
            const int boxKind = Pick(0, 3);
            // One kind in four is an empty cell, one is checked and two are unchecked. With the
            // text "ab", kind 1 stores "Xab" and kind 2 stores " ab".
            texts[kBoxColumn] = boxKind == 0 ? "" : std::string(1, boxKind == 1 ? 'X' : ' ') + RandomText(4);
            texts[kRadioColumn] = std::string(1, row == checkedRadio ? 'X' : ' ') + RandomText(3);
            texts[4] = RandomText(8);
            for (int col = 1; col <= kColumns; ++col) {
                Table().SetCell(col, row, texts[col]);
                // The displayed row serves as the storage row here, since nothing has been sorted
                // yet.
                model[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)] = texts[col];
            }
            // Rows 3, 7 and 11 are disabled.
            if (row % 4 == 3) Table().SetRowAttrib(row, kRowDisabled);
        }
        form->Show();
        // PressKey and Char name no target control, so the list has to hold the focus to receive
        // them.
        list->SetFocus();
        InstallModelHandlers();
    }

    // --- The model follows the control's announcements ---
    struct TPendingCheck {
        bool state = false;
        int col = 0;
        int storage = 0;
    } pending;
    // The cell the editor was last opened on, as data column and storage row. Both are -1 until
    // the first OnGetEditText.
    int editCol = -1;
    int editStorage = -1;
    // Both flags cover a single event: the test clears them before each injection and
    // CheckInvariants reads them after it.
    bool radioToggled = false;
    bool cursorKey = false;
    // The event being injected, for the failure messages of the handlers.
    std::string what;

    std::string& ModelCell(int col, int storage) {
        return model[static_cast<std::size_t>(col)][static_cast<std::size_t>(storage)];
    }
    // An empty text becomes the marker alone; otherwise the first character is overwritten, so
    // "Xab" with a blank gives " ab".
    static void SetMarker(std::string& text, char marker) {
        if (text.empty()) text.assign(1, marker);
        else text[0] = marker;
    }

    void InstallModelHandlers() {
        list->OnBeforeCheckedChange = [this](platform::TObject*, bool& State, int Col, int Row) {
            pending = {State, Col, Storage(Row)};
        };
        list->OnCheckedChange = [this](platform::TObject*, bool& State, int Col, int Row) {
            // The first event carries the new state and the second the old one. Unchecking a box
            // announces false, then true.
            EXPECT_EQ(State, !pending.state);
            EXPECT_EQ(Col, pending.col);
            EXPECT_EQ(Storage(Row), pending.storage);
            if (list->ReportData()->CheckMode(Col) == cmRadio) {
                // A radio toggle clears the column in every row, disabled ones included, and then
                // checks the pressed row whatever state was announced.
                for (int storage = 1; storage <= kRows; ++storage) SetMarker(ModelCell(Col, storage), ' ');
                SetMarker(ModelCell(Col, pending.storage), 'X');
                radioToggled = true;
            } else {
                SetMarker(ModelCell(Col, pending.storage), pending.state ? 'X' : ' ');
            }
        };
        list->OnGetEditText = [this](platform::TObject*, int ACol, int Row, std::string&) {
            // ACol is a 0-based grid column, while Row is already a data row and needs only the
            // mapping to storage.
            editCol = ACol + 1;
            editStorage = Storage(Row);
        };
        list->OnSetEditText = [this](platform::TObject*, int ACol, int Row, const std::string& Value) {
            // Every store lands in the record the editor was opened on.
            EXPECT_EQ(ACol + 1, editCol) << what;
            EXPECT_EQ(Storage(Row), editStorage) << what;
            std::string& cell = ModelCell(ACol + 1, Storage(Row));
            std::string stored = Value;
            if (list->ReportData()->CheckMode(ACol + 1) != cmNone) {
                // The editor's value comes without the marker, so the model puts it back: blank
                // for an empty or unchecked cell, 'X' otherwise. A cell "Xab" edited to "abc"
                // becomes "Xabc".
                stored.insert(0, 1, cell.empty() || cell[0] == ' ' ? ' ' : 'X');
            }
            // The limit of 255 bytes includes the marker. Typed characters lie between the blank
            // and '~', one byte each, so a plain byte cut splits none of them.
            if (stored.size() > 255) stored.resize(255);
            cell = stored;
        };
        list->OnCursorKeyAction = [this](platform::TObject*, std::uint16_t) { cursorKey = true; };
    }

    // --- Random input ---
    TShiftState RandomShift() {
        TShiftState shift;
        if (Chance(20)) shift.Include(platform::ssShift);
        if (Chance(20)) shift.Include(platform::ssCtrl);
        if (Chance(5)) shift.Include(platform::ssAlt);
        return shift;
    }
    platform::TMouseButton RandomButton() {
        const int b = Pick(0, 9);
        return b < 8 ? platform::mbLeft : b == 8 ? platform::mbRight : platform::mbMiddle;
    }
    // Mostly inside the cells, sometimes on header borders, sometimes outside.
    platform::TPoint RandomPoint() {
        // Five pixels either way around a header cell's right edge covers both sides of the border
        // zone, where a click stops sorting.
        if (Chance(15)) {
            const int col = Pick(0, kColumns - 1);
            const platform::TRect cell = list->CellRect(col, 0);
            return platform::Point(cell.Right + Pick(-5, 5), Pick(0, 19));
        }
        if (Chance(25)) {
            const int row = Pick(list->FixedRows(), list->RowCount() - 1);
            const platform::TRect cell = list->CellRect(Pick(0, kColumns - 1), row);
            // Offsets 0 to 20 straddle the end of the marker zone, which reaches to 17 px. A cell
            // without width falls through to the draw over the whole area.
            if (cell.Right > cell.Left) return platform::Point(cell.Left + Pick(0, 20), cell.Top + Pick(0, 10));
        }
        // The list measures 300 by 200, so this range reaches beyond it on all four sides.
        return platform::Point(Pick(-20, 330), Pick(-20, 230));
    }

    void RandomEvent() {
        // Presses either pair into double clicks or stand alone.
        Headless().AdvanceClock(Chance(30) ? 10 : platform::DoubleClickTime + 1);
        const platform::TPoint p = RandomPoint();
        // Out of 100 draws the shares are 30 clicks, 10 drags, 7 double clicks, 8 moves, 20 keys,
        // 12 characters, 7 wheel rolls and 6 setting changes.
        const int kind = Pick(0, 99);
        if (kind < 30) {
            what = "click " + std::to_string(p.X) + "," + std::to_string(p.Y);
            Headless().MoveTo(list, p.X, p.Y);
            Headless().Click(list, p.X, p.Y, RandomButton(), RandomShift());
        } else if (kind < 40) {
            // A press here, a release somewhere else.
            const platform::TPoint q = RandomPoint();
            const platform::TMouseButton button = RandomButton();
            what = "drag " + std::to_string(p.X) + "," + std::to_string(p.Y) + " to " + std::to_string(q.X) +
                   "," + std::to_string(q.Y);
            Headless().MoveTo(list, p.X, p.Y);
            Headless().MouseDown(list, p.X, p.Y, button, RandomShift());
            Headless().MoveTo(list, q.X, q.Y);
            Headless().MouseUp(list, q.X, q.Y, button, RandomShift());
        } else if (kind < 47) {
            what = "double click " + std::to_string(p.X) + "," + std::to_string(p.Y);
            Headless().MoveTo(list, p.X, p.Y);
            Headless().DoubleClick(list, p.X, p.Y, RandomShift());
        } else if (kind < 55) {
            what = "move";
            Headless().MoveTo(list, p.X, p.Y);
        } else if (kind < 75) {
            static const std::uint16_t keys[] = {
                platform::VK_UP,   platform::VK_DOWN,   platform::VK_LEFT,  platform::VK_RIGHT,
                platform::VK_PRIOR, platform::VK_NEXT,  platform::VK_HOME,  platform::VK_END,
                platform::VK_TAB,  platform::VK_RETURN, platform::VK_ESCAPE, platform::VK_F2,
                platform::VK_BACK, platform::VK_DELETE, platform::VK_A,     platform::VK_SPACE};
            const std::uint16_t key = keys[Pick(0, static_cast<int>(std::size(keys)) - 1)];
            what = "key " + std::to_string(key);
            Headless().PressKey(key, RandomShift());
        } else if (kind < 87) {
            const char ch = Chance(15) ? '\r' : static_cast<char>(Pick(' ', '~'));
            what = "char " + std::to_string(static_cast<int>(ch));
            Headless().Char(ch);
        } else if (kind < 94) {
            // Steps of 60 are half notches, from -180 to 180 and including 0, so rolls that do not
            // add up to a full notch occur as well.
            const int delta = Pick(-3, 3) * 60;
            what = "wheel " + std::to_string(delta);
            // RandomPoint can return coordinates down to -20; the wheel position is kept at 1 or
            // more.
            Headless().WheelAt(list, std::max(1, p.X), std::max(1, p.Y), delta, RandomShift());
        } else {
            ChangeASetting();
        }
    }

    void ChangeASetting() {
        switch (Pick(0, 5)) {
            case 0:
                what = "RowSelectMode";
                list->SetRowSelectMode(Pick(0, 3));
                break;
            case 1:
                what = "UseCtrlForMultiSel";
                list->SetUseCtrlForMultiSel(Chance(50));
                break;
            case 2:
                what = "AutoAdvance";
                list->SetAutoAdvance(Chance(50));
                break;
            case 3:
                what = "ShowEmptyCheckBoxes";
                list->SetShowEmptyCheckBoxes(Chance(50));
                break;
            case 4: {
                what = "goRowSelect";
                platform::TGridOptions options = list->Options();
                // The in-place editor does not open while goRowSelect is on, so switching it off
                // is what lets later events reach the edit handlers.
                if (Chance(50)) options.Include(platform::goRowSelect);
                else options.Exclude(platform::goRowSelect);
                list->SetOptions(options);
                break;
            }
            default:
                what = "CommonHeaderVisible";
                // The common header adds a header row and shifts the data rows in the grid, which
                // is why CheckInvariants asks for HeaderRowCount each time.
                list->SetCommonHeaderVisible(Chance(50));
                break;
        }
    }

    // The ASSERT macros return from this method only; the event loop has to look at the failure
    // state itself.
    void CheckInvariants() {
        const int headers = list->HeaderRowCount();
        ASSERT_EQ(list->NrOfRows(), kRows);
        ASSERT_EQ(list->NrOfColumns(), kColumns);
        EXPECT_EQ(list->ColCount(), kColumns);
        // With two header rows this is 14. The second term stands for the one empty grid row that
        // a report without rows keeps.
        EXPECT_EQ(list->RowCount(), std::max(headers + kRows, headers + 1));
        EXPECT_EQ(list->FixedRows(), headers);
        EXPECT_FALSE(list->PaintSuspended());
        // A sort shows the hourglass and suspends painting; both must be undone by the time the
        // event ends.
        EXPECT_EQ(platform::Screen.Cursor(), platform::crDefault);
        int radioChecked = 0;
        int selected = 0;
        for (int row = 1; row <= kRows; ++row) {
            const int storage = Storage(row);
            ASSERT_GE(storage, 1);
            for (int col = 1; col <= kColumns; ++col) {
                const std::string stored = Table().Cell(col, row);
                // The table is read by displayed row and the model by storage row, so a sort that
                // separated a text from its record would fail here.
                ASSERT_EQ(stored, ModelCell(col, storage)) << "cell " << col << "," << row;
                if (col == kBoxColumn || col == kRadioColumn) {
                    ASSERT_TRUE(stored.empty() || stored[0] == 'X' || stored[0] == ' ') << stored;
                }
            }
            if (Table().Cell(kRadioColumn, row).starts_with('X')) ++radioChecked;
            const std::uint8_t attrib = Table().RowAttrib(row);
            // No attribute bit other than selected and disabled may appear.
            EXPECT_EQ(attrib & ~(kRowSelected | kRowDisabled), 0);
            if ((attrib & kRowSelected) != 0) ++selected;
        }
        if (radioToggled) {
            EXPECT_EQ(radioChecked, 1) << "one radio button after a radio toggle";
        }
        // Enter under AutoAdvance raises OnCursorKeyAction too, so this also covers that path.
        if (cursorKey) {
            EXPECT_EQ(selected, 1) << "a cursor key leaves the current row alone selected";
        }
    }
};

TEST_F(ListInputFuzz, RandomInputKeepsTheInvariants) {
    const unsigned seed = EnvOr("ORVEX_INPUT_FUZZ_SEED", 20261216u);
    const unsigned events = EnvOr("ORVEX_INPUT_FUZZ_EVENTS", 4000u);
    // Seeding comes before Build, which already draws the texts.
    rng.seed(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    Build();
    for (unsigned i = 0; i < events; ++i) {
        radioToggled = false;
        cursorKey = false;
        RandomEvent();
        // The trace is set after the event because RandomEvent fills in what; failures inside the
        // handlers print it themselves.
        SCOPED_TRACE("event " + std::to_string(i) + ": " + what);
        CheckInvariants();
        // The first failing event ends the run, since once the model and the table differ, later
        // events would only repeat the difference.
        if (HasFatalFailure() || HasNonfatalFailure()) break;
    }
}

}  // namespace
}  // namespace orvex::testing
