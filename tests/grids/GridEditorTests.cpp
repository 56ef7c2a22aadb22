// The in-place editor: when it opens, what it asks and reports, the keys it
// keeps and the keys it hands back to the grid.
#include "support/SpyGrid.h"

namespace platform::testing {
namespace {

// Sets up grids that can be edited and reduces their log to the edit traffic, so a test can
// compare a whole session as one list. An entry "get 1,2" means the text of column 1, row 2 was
// asked for; "set 1,2 ab" means "ab" was reported for it. Keys and clicks go through Headless(),
// and the log and EditorMode() tell what they did.
class GridEditorTest : public GridTest {
protected:
    // The log is cleared last, so entries made while the form and options were set up don't count
    // towards a test's expected list. Extra options are added to the grid's own set and goEditing,
    // not put in their place.
    TSpyGrid* EditableGrid(TGridOptions extra = {}) {
        TSpyGrid* grid = GridOnForm(250, 125);
        grid->SetOptions(grid->Options() + TGridOptions{goEditing} + extra);
        grid->Log.clear();
        return grid;
    }
    // The editor's calls only, without drawing and scrolling.
    static std::vector<std::string> EditLog(const TSpyGrid* grid) {
        std::vector<std::string> lines;
        for (const std::string& line : grid->Log) {
            // A result of 0 from rfind with start 0 means the line begins with that word; a match
            // further in does not count.
            if (line.rfind("get", 0) == 0 || line.rfind("set", 0) == 0) lines.push_back(line);
        }
        return lines;
    }
    static void Type(const std::string& text) {
        for (char c : text) Headless().PressKey(static_cast<std::uint16_t>(std::toupper(c)));
    }
};

// Text is reported after each change and once more on closing, even if nothing changed since the
// last report. That is why closed cases end with the same entry twice, while cases that leave the
// editor open do not.
TEST_F(GridEditorTest, ProtocolOfOpeningTypingAndClosing) {
    struct Case {
        const char* name;
        std::vector<std::uint16_t> keys;
        std::vector<std::string> expected;
        bool openAfter;
    };
    // The cell's text is "xy". In the caret case End leaves the caret after it, Left moves it
    // between x and y, Backspace leaves "y", Z gives "zy", and Home with Delete takes the z away
    // again. In the shift case the x is selected, so C replaces it and gives "cy". Keys that only
    // move the caret report nothing.
    const Case cases[] = {
        {"enter opens with the caret after the text, typing adds to it, enter closes",
         {VK_RETURN, 'A', 'B', VK_RETURN},
         {"get 1,1", "set 1,1 xya", "set 1,1 xyab", "set 1,1 xyab"},
         false},
        {"escape restores the text and closes",
         {VK_RETURN, 'Q', VK_ESCAPE},
         {"get 1,1", "set 1,1 xyq", "set 1,1 xy", "set 1,1 xy"},
         false},
        {"caret keys and deleting",
         {VK_RETURN, VK_END, VK_LEFT, VK_BACK, 'Z', VK_HOME, VK_DELETE},
         {"get 1,1", "set 1,1 y", "set 1,1 zy", "set 1,1 y"},
         true},
        {"shift selects",
         {VK_RETURN, VK_HOME, VK_RIGHT, 'C'},
         {"get 1,1", "set 1,1 cy"},
         true},
        {"typing on a closed cell opens the editor and adds the typed text",
         {'K'},
         {"get 1,1", "set 1,1 xyk"},
         true},
        {"down leaves the editor and moves",
         {VK_RETURN, 'D', VK_DOWN},
         {"get 1,1", "set 1,1 xyd", "set 1,1 xyd"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application.Shutdown();
        TSpyGrid* grid = EditableGrid();
        for (std::uint16_t key : c.keys) {
            // Shift is held for one key of one case, found by the case's name, so renaming that
            // case means changing this text too. The std::string makes this a comparison of
            // contents instead of pointers.
            const TShiftState shift = (c.name == std::string("shift selects") && key == VK_RIGHT)
                                          ? TShiftState{ssShift} : TShiftState{};
            Headless().PressKey(key, shift);
        }
        EXPECT_EQ(EditLog(grid), c.expected);
        EXPECT_EQ(grid->EditorMode(), c.openAfter);
    }
}

// A handler that closes the editor while its text is being stored (as one
// that removes the row the text emptied does) hears that text once: the close
// does not store it again inside the first store.
TEST_F(GridEditorTest, EditHandlerClosingTheEditorHearsEachTextOnce) {
    struct Case {
        const char* name;
        std::vector<std::uint16_t> keys;
        std::vector<std::string> expected;
    };
    // The second Backspace empties the text and the handler closes the editor, so "set 1,1 "
    // stands once. The A typed next opens it anew: the cell still answers "xy", since the edits
    // are not written back to it, and the result is "xya". In the escape case the text never
    // becomes empty, so the handler stays idle and the usual two entries appear.
    const Case cases[] = {
        {"emptied by typing", {VK_RETURN, VK_BACK, VK_BACK}, {"get 1,1", "set 1,1 x", "set 1,1 "}},
        {"emptied, then typed into again", {VK_RETURN, VK_BACK, VK_BACK, 'A'},
         {"get 1,1", "set 1,1 x", "set 1,1 ", "get 1,1", "set 1,1 xya"}},
        {"escape restoring the text closes as before", {VK_RETURN, VK_BACK, VK_ESCAPE},
         {"get 1,1", "set 1,1 x", "set 1,1 xy", "set 1,1 xy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application.Shutdown();
        TSpyGrid* grid = EditableGrid();
        grid->OnSetEditText = [grid](TObject*, int, int, const std::string& value) {
            // Runs inside the store that reported the empty text, which is the nesting this test
            // is about.
            if (value.empty()) grid->HideEditor();
        };
        for (std::uint16_t key : c.keys) Headless().PressKey(key);
        EXPECT_EQ(EditLog(grid), c.expected);
    }
}

TEST_F(GridEditorTest, OpensOnlyWithEditingAndWithoutRowSelect) {
    struct Case {
        const char* name;
        TGridOptions options;
        bool opens;
    };
    // The options are spelled out in full and replace the grid's defaults, so the case without
    // goEditing doesn't depend on what those are.
    const TGridOptions base{goFixedVertLine, goFixedHorzLine};
    const Case cases[] = {
        {"editing", base + TGridOptions{goEditing}, true},
        {"no editing", base, false},
        {"editing with row select", base + TGridOptions{goEditing, goRowSelect}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application.Shutdown();
        TSpyGrid* grid = GridOnForm();
        grid->SetOptions(c.options);
        // TypeChar takes the character by reference, so a variable is needed to see what the grid
        // left in it.
        char enter = '\r';
        grid->TypeChar(enter);
        EXPECT_EQ(grid->EditorMode(), c.opens);
        EXPECT_EQ(enter, 0) << "Enter becomes #0 either way";
    }
}

// The grid's KeyPress turns only Enter into #0; a typed character opens the
// editor before KeyPress and passes the grid's KeyPress unchanged.
TEST_F(GridEditorTest, KeyPressTurnsOnlyEnterIntoNothing) {
    struct Case {
        const char* name;
        TGridOptions options;
        std::uint16_t key;
        // When set, OnKeyPress zeroes the key. The editor is open by then, so it stays open with
        // "xy" and the letter is not added.
        bool handlerClears;
        std::vector<std::string> keyPresses;  // what came out of the grid's KeyPress
        // What OnKeyPress received, before the grid dealt with the key: Enter is still #13 here
        // where keyPresses has #0.
        std::vector<std::string> handlerSaw;
        bool editorOpen;
        std::string editorText;
    };
    const TGridOptions base{goFixedVertLine, goFixedHorzLine};
    const TGridOptions editing = base + TGridOptions{goEditing};
    const Case cases[] = {
        {"a letter opens the editor and comes out of KeyPress as itself", editing, 'K', false,
         {"keypress k"}, {"k"}, true, "xyk"},
        {"enter opens the editor and becomes #0", editing, VK_RETURN, false,
         {"keypress #0"}, {"#13"}, true, "xy"},
        {"enter with goAlwaysShowEditor stays enter", editing + TGridOptions{goAlwaysShowEditor},
         VK_RETURN, false, {"keypress #13"}, {"#13"}, true, "xy"},
        {"a letter without goEditing opens nothing", base, 'K', false,
         {"keypress k"}, {"k"}, false, ""},
        {"a letter with goRowSelect opens nothing", editing + TGridOptions{goRowSelect}, 'K', false,
         {"keypress k"}, {"k"}, false, ""},
        {"OnKeyPress runs first and may swallow the letter", editing, 'K', true,
         {"keypress #0"}, {"k"}, true, "xy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application.Shutdown();
        TSpyGrid* grid = GridOnForm(250, 125);
        grid->SetOptions(c.options);
        grid->Log.clear();
        std::vector<std::string> handlerSaw;
        grid->OnKeyPress = [&](TObject*, char& key) {
            // Where char is signed, bytes from 0x80 up are negative and would pass for control
            // codes in the comparison below; the cast prevents that.
            const auto code = static_cast<unsigned char>(key);
            handlerSaw.push_back(code < ' ' ? "#" + std::to_string(code) : std::string(1, key));
            if (c.handlerClears) key = 0;
        };
        Headless().PressKey(c.key);
        EXPECT_EQ(grid->Lines("keypress"), c.keyPresses);
        EXPECT_EQ(handlerSaw, c.handlerSaw);
        EXPECT_EQ(grid->EditorMode(), c.editorOpen);
        // The empty editorText of the closed cases is not compared, and the editor is not touched
        // there.
        if (c.editorOpen) {
            ASSERT_NE(grid->InplaceEditor(), nullptr);
            EXPECT_EQ(grid->InplaceEditor()->EditText(), c.editorText);
        }
    }
}

TEST_F(GridEditorTest, SettingSelectionClosesTheEditorOnlyWhenTheCurrentCellMoves) {
    struct Case {
        const char* name;
        TGridRect selection;
        bool openAfter;
        std::vector<std::string> edits;
    };
    // The right and bottom values give the current cell, the left and top ones the anchor. So {1,
    // 0, 1, 1} keeps the editor at 1,1 open, while {1, 1, 2, 1} moves to 2,1 and stores "xy" on
    // closing although nothing was typed.
    const Case cases[] = {
        {"the same single cell", {1, 1, 1, 1}, true, {"get 1,1"}},
        {"another anchor, the same current cell", {1, 0, 1, 1}, true, {"get 1,1"}},
        {"the current cell moves right", {1, 1, 2, 1}, false, {"get 1,1", "set 1,1 xy"}},
        {"the current cell leaves the data rows", {0, 0, 0, 0}, false, {"get 1,1", "set 1,1 xy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application.Shutdown();
        TSpyGrid* grid = EditableGrid();
        Headless().PressKey(VK_RETURN);
        ASSERT_TRUE(grid->EditorMode());
        grid->SetSelection(c.selection);
        EXPECT_EQ(grid->EditorMode(), c.openAfter);
        EXPECT_EQ(grid->Selection(), c.selection);
        EXPECT_EQ(EditLog(grid), c.edits);
    }
}

// Columns start 65 pixels apart and rows 25, so the point 140,60 lies in cell 2,2 and 70,30 in
// cell 1,1.
TEST_F(GridEditorTest, PressOnTheCurrentCellOpensThePressOnAnotherMoves) {
    TSpyGrid* grid = EditableGrid();
    Headless().Click(grid, 140, 60);
    EXPECT_FALSE(grid->EditorMode()) << "the first press only moves";
    // Lets the double-click time run out, so the next press at the same point counts as a new
    // single press.
    Headless().AdvanceClock(DoubleClickTime + 1);
    Headless().Click(grid, 140, 60);
    EXPECT_TRUE(grid->EditorMode());
    EXPECT_EQ(grid->InplaceEditor()->BoundsRect(), grid->CellRect(2, 2));
    Headless().AdvanceClock(DoubleClickTime + 1);
    Headless().Click(grid, 70, 30);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(EditLog(grid), (std::vector<std::string>{"get 2,2", "set 2,2 xy"}));
}

TEST_F(GridEditorTest, KeysThatLeaveTheEditorReachTheGridsKeyDown) {
    struct Case {
        const char* name;
        std::uint16_t key;
        bool reachesHandler;
    };
    // Each key gets a grid of its own, because a key that leaves the editor may close it or move
    // the current cell.
    const Case cases[] = {
        {"down", VK_DOWN, true},       {"up", VK_UP, true},         {"page down", VK_NEXT, true},
        {"page up", VK_PRIOR, true},   {"tab", VK_TAB, true},       {"enter", VK_RETURN, true},
        {"left stays", VK_LEFT, false}, {"home stays", VK_HOME, false}, {"letter stays", 'A', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application.Shutdown();
        TSpyGrid* grid = EditableGrid({goTabs});
        grid->SetEditorMode(true);
        std::vector<std::uint16_t> seen;
        // Set after the editor has opened; the check below asks whether the handler was called,
        // not which key it was given.
        grid->OnKeyDown = [&](TObject*, std::uint16_t& key, TShiftState) { seen.push_back(key); };
        Headless().KeyDown(c.key);
        EXPECT_EQ(!seen.empty(), c.reachesHandler);
    }
}

TEST_F(GridEditorTest, AlwaysShowEditorKeepsItOpenAcrossMoves) {
    TSpyGrid* grid = EditableGrid({goAlwaysShowEditor});
    // Focus alone opens the editor here, with no key pressed.
    grid->SetFocus();
    EXPECT_TRUE(grid->EditorMode());
    Headless().PressKey(VK_DOWN);
    EXPECT_TRUE(grid->EditorMode());
    EXPECT_EQ(grid->Row(), 2);
    Headless().PressKey(VK_RETURN);
    EXPECT_TRUE(grid->EditorMode()) << "Enter does not close it";
    // A store caused by Enter would come after this entry, the fetch made when the editor moved to
    // row 2.
    EXPECT_EQ(EditLog(grid).back(), "get 1,2");
}

// EditorMode() and the editor's Visible() are separate: scrolling the cell away hides the control
// but does not end the editing. The same editor object is checked throughout, so the pointer must
// stay valid across the scrolling.
TEST_F(GridEditorTest, EditorFollowsScrollingAndHidesWhenItsCellLeaves) {
    TSpyGrid* grid = EditableGrid();
    grid->SetRowCount(20);
    grid->SetEditorMode(true);
    TInplaceEdit* editor = grid->InplaceEditor();
    ASSERT_NE(editor, nullptr);
    grid->SetLeftCol(2);
    EXPECT_FALSE(editor->Visible()) << "column 1 scrolled away";
    EXPECT_TRUE(grid->EditorMode());
    grid->SetLeftCol(1);
    grid->SetTopRow(1);
    EXPECT_TRUE(editor->Visible());
    EXPECT_EQ(editor->BoundsRect(), grid->CellRect(1, 1));
}

TEST_F(GridEditorTest, EditorIsDrawnOverItsCell) {
    TSpyGrid* grid = EditableGrid();
    // Differs from clWindow, so the background check below can tell the editor from the cell
    // beneath it.
    grid->SetColor(clYellow);
    grid->CellText = "ab";
    grid->SetEditorMode(true);
    TInplaceEdit* editor = grid->InplaceEditor();
    // Puts the caret after "ab" with nothing selected, so the text is drawn in its plain colours.
    editor->SetSelection(2, 2);
    // The editor's text starts 2 pixels in; the fixed font draws solid boxes.
    EXPECT_EQ(Pixel(grid, 65 + 2 + 1, 25 + 2 + 1), ColorToRGB(clWindowText));
    // Three pixels past the second character: the editor's own background, not the grid's yellow.
    EXPECT_EQ(Pixel(grid, 65 + 2 + 2 * CharWidth + 3, 25 + 2 + 1), ColorToRGB(clWindow));
    grid->PaintNow();
    EXPECT_EQ(Pixel(grid, 65 + 2 + 1, 25 + 2 + 1), ColorToRGB(clWindowText))
        << "a direct paint of the grid keeps the editor on top";
}

// A press places the caret at the nearest boundary between whole UTF-8
// characters: "ü" is two bytes, "€" three and "😀" four.
TEST_F(GridEditorTest, APressPlacesTheCaretBetweenWholeUtf8Characters) {
    TSpyGrid* grid = EditableGrid();
    grid->CellText = "\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80";
    grid->SetEditorMode(true);
    TInplaceEdit* editor = grid->InplaceEditor();
    // The caret positions below are byte offsets into this text, so it must arrive unchanged.
    ASSERT_EQ(editor->EditText(), grid->CellText);
    const struct {
        const char* name;
        int x;  // in the editor; the text starts 2 pixels in
        // Counted in bytes: 2 after the first character, 2 + 3 = 5 after the second and 5 + 4 = 9
        // at the end. A press beyond the text also gives 9.
        int caret;
    } cases[] = {
        {"left half of the first", 2 + CharWidth / 2 - 1, 0},
        {"right half of the first", 2 + CharWidth / 2 + 1, 2},
        {"right half of the second", 2 + CharWidth + CharWidth / 2 + 1, 5},
        {"right half of the third", 2 + 2 * CharWidth + CharWidth / 2 + 1, 9},
        {"past the text", 2 + 5 * CharWidth, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps the presses of successive cases from joining into a double-click.
        Headless().AdvanceClock(DoubleClickTime + 1);
        Headless().Click(editor, c.x, 3);
        EXPECT_EQ(editor->SelStart(), c.caret);
        EXPECT_EQ(editor->SelLength(), 0);
    }
    // Three boxes are drawn, not one per byte.
    EXPECT_EQ(Pixel(grid, 65 + 2 + 3 * CharWidth - 1, 25 + 2 + 1), ColorToRGB(clWindowText));
    // With a box for each of the nine bytes, a fourth box would cover this pixel.
    EXPECT_EQ(Pixel(grid, 65 + 2 + 3 * CharWidth + 2, 25 + 2 + 1), ColorToRGB(clWindow));
}

// A handler that fails while the editor is being filled must not leave the
// grid believing it is still opening one.
TEST_F(GridEditorTest, EditorOpensAgainAfterAFillingHandlerThrew) {
    struct Case {
        const char* name;
        bool throwFromMask;
    };
    const Case cases[] = {
        {"edit text handler throws once", false},
        {"edit mask handler throws once", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application.Shutdown();
        TSpyGrid* grid = EditableGrid();
        int failures = 1;
        // The counter is captured by reference, so copies held by the grid's events share it: the
        // first call sees 1 and throws, the next sees 0 and fills in "ok".
        auto failOnce = [&](TObject*, int, int, std::string& value) {
            if (failures-- > 0) throw Exception("handler failed");
            value = "ok";
        };
        if (c.throwFromMask) grid->OnGetEditMask = failOnce;
        // Two lambdas have different types, so both branches are turned into TGetEditEvent to give
        // the conditional one type.
        grid->OnGetEditText = c.throwFromMask ? TGetEditEvent([](TObject*, int, int, std::string& value) {
            value = "ok";
        }) : TGetEditEvent(failOnce);
        std::vector<std::string> reported;
        // The exception from the handler ends up here instead of coming out of PressKey, so the
        // test goes on and can press Enter again.
        Application.OnException = [&](TObject*, const std::exception& e) { reported.push_back(e.what()); };
        Headless().PressKey(VK_RETURN);
        // Removed before the second Enter, so the list holds just what the first one caused.
        Application.OnException = nullptr;
        EXPECT_EQ(reported, std::vector<std::string>{"handler failed"});
        EXPECT_FALSE(grid->EditorMode());
        Headless().PressKey(VK_RETURN);
        EXPECT_TRUE(grid->EditorMode()) << "the second Enter opens the editor";
        ASSERT_NE(grid->InplaceEditor(), nullptr);
        EXPECT_EQ(grid->InplaceEditor()->EditText(), "ok");
    }
}

}  // namespace
}  // namespace platform::testing
