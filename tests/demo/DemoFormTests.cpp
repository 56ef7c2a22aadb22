// The demo form as the program starts it: the window, the components from the
// form description, the lists filled on show, and closing.
#include <algorithm>
#include <cctype>

#include "DemoTestSupport.h"
#include "platform/Random.h"

namespace demo::testing {
namespace {

using platform::Headless;

TEST_F(DemoTest, ShowsAFixedSizeDialogWithItsCaptionAndClientSize) {
    TForm1& form = *m_form;
    EXPECT_EQ(platform::Application.MainForm(), &form);
    EXPECT_TRUE(Headless().WindowVisible(&form));
    EXPECT_EQ(Headless().WindowTitle(&form), "Drag and Drop using a TReportListView Control");
    EXPECT_FALSE(Headless().WindowSizeable(&form));
    EXPECT_EQ(form.BorderStyle(), platform::bsDialog);
    // The client size leaves out the caption and border. It has to hold the lists: the right one
    // ends at 320 + 305 = 625 across and 104 + 321 = 425 down.
    EXPECT_EQ(form.ClientWidth(), 631);
    EXPECT_EQ(form.ClientHeight(), 433);
    EXPECT_EQ(form.Font().Name(), "MS Sans Serif");
    // A negative height asks for the height of the characters themselves, without the internal
    // leading, as is usual for Windows fonts.
    EXPECT_EQ(form.Font().Height(), -13);
}

TEST_F(DemoTest, PlacesEveryComponentWhereTheDescriptionSays) {
    struct TCase {
        const char* Name;
        platform::TControl* Control;
        platform::TRect Bounds;
    };
    // Bounds takes left, top, width and height, so the left list's rectangle runs from 8 to 313
    // across and from 104 to 425 down, and Width gives back 305.
    for (const TCase& c : {TCase{"Label1", m_form->Label1, platform::Bounds(8, 48, 606, 48)},
                           TCase{"RLLeft", m_form->RLLeft, platform::Bounds(8, 104, 305, 321)},
                           TCase{"RLRight", m_form->RLRight, platform::Bounds(320, 104, 305, 321)},
                           TCase{"BButExit", m_form->BButExit, platform::Bounds(8, 8, 97, 33)}}) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Control->Name(), c.Name);
        EXPECT_EQ(c.Control->Parent(), m_form);
        EXPECT_EQ(c.Control->Left(), c.Bounds.Left);
        EXPECT_EQ(c.Control->Top(), c.Bounds.Top);
        EXPECT_EQ(c.Control->Width(), c.Bounds.Width());
        // The label sizes its height to its wrapped text.
        if (c.Control != m_form->Label1) {
            EXPECT_EQ(c.Control->Height(), c.Bounds.Height());
        }
    }
    EXPECT_EQ(m_form->BButExit->Caption(), "Exit");
    EXPECT_TRUE(m_form->Label1->WordWrap());
    EXPECT_GE(m_form->Label1->Lines().size(), 2u) << "the label's text wraps over several lines";
}

TEST_F(DemoTest, FillsBothListsOnShowFromTheGeneratorInDrawingOrder) {
    // The form has filled its lists by now, so setting the seed again doesn't touch them; it only
    // lets ExpectedFill draw the same numbers once more. The 5 left rows must be drawn before the
    // 12 right ones, because the second call goes on from where the first left the generator.
    platform::SetRandSeed(kFixedSeed);
    const std::vector<TPair> left = ExpectedFill(5);
    const std::vector<TPair> right = ExpectedFill(12);

    struct TCase {
        const char* Name;
        TReportListView* List;
        const std::vector<TPair>* Expected;
        platform::TColor IndicatorColor;
    };
    for (const TCase& c : {TCase{"RLLeft", m_form->RLLeft, &left, platform::clBlue},
                           TCase{"RLRight", m_form->RLRight, &right, platform::clRed}}) {
        SCOPED_TRACE(c.Name);
        TReportListView& list = *c.List;
        EXPECT_EQ(list.NrOfColumns(), 2);
        EXPECT_EQ(list.HeaderRowCount(), 1);
        EXPECT_EQ(list.ReportData()->ColumnName(1), "Name");
        EXPECT_EQ(list.ReportData()->ColumnName(2), "Password");
        EXPECT_EQ(list.InterRowIndicatorColor(), c.IndicatorColor);
        // Zero means that no drop position is marked, as expected before any drag.
        EXPECT_EQ(list.InterRowIndicator(), 0);
        EXPECT_FALSE(list.PaintSuspended());
        EXPECT_EQ(Pairs(list), *c.Expected);
        // Filling the lists must not leave a row selected.
        for (int row = 1; row <= list.NrOfRows(); ++row) EXPECT_FALSE(list.RowSelected(row)) << "row " << row;
    }
}

// Shapes of the filled cells: a first name, one blank and a surname from the
// tables; a password of consonant-vowel pairs with two digits after them.
TEST_F(DemoTest, WritesNamesFromTheTablesAndEightCharacterPasswords) {
    // The letter y counts as a vowel and is missing from the consonants. The two strings share no
    // letter, so a letter of the wrong kind fails at its position.
    const std::string vowels = "aeiouy";
    const std::string consonants = "bcdfghjklmnpqrstvwxz";
    for (TReportListView* list : {m_form->RLLeft, m_form->RLRight}) {
        SCOPED_TRACE(list->Name());
        for (const auto& [name, password] : Pairs(*list)) {
            SCOPED_TRACE(name + " / " + password);
            const std::size_t blank = name.find(' ');
            // The name is split at its first blank, so the test must stop here if there is none:
            // the positions used below would be meaningless.
            ASSERT_NE(blank, std::string::npos);
            EXPECT_NE(std::find(FirstNames.begin(), FirstNames.end(), name.substr(0, blank)), FirstNames.end());
            EXPECT_NE(std::find(LastNames.begin(), LastNames.end(), name.substr(blank + 1)), LastNames.end());
            // Stops on a wrong length because positions up to 7 are read below.
            ASSERT_EQ(password.size(), 8u);
            // Even positions hold consonants and odd ones vowels. In "bacedi42", b, c and d are at
            // 0, 2 and 4, a, e and i at 1, 3 and 5, and the digits at 6 and 7.
            for (std::size_t i = 0; i < 6; ++i) {
                const std::string& letters = i % 2 == 0 ? consonants : vowels;
                EXPECT_NE(letters.find(password[i]), std::string::npos) << "letter " << i;
            }
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(password[6])));
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(password[7])));
        }
    }
}

// The lists are drawn once shown: header texts in the header colour, the
// first row's texts in the text colour (the test font draws solid boxes).
TEST_F(DemoTest, DrawsTheHeadersAndTheFilledRows) {
    for (TReportListView* list : {m_form->RLLeft, m_form->RLRight}) {
        for (int col = 0; col < 2; ++col) {
            SCOPED_TRACE(list->Name() + " column " + std::to_string(col + 1));
            // CellRect counts columns and grid rows from 0, so row 0 is the header and row 1 the
            // first data row, while the trace counts columns from 1.
            const platform::TRect header = list->CellRect(col, 0);
            const platform::TRect first = list->CellRect(col, 1);
            // A point 6 pixels in from the cell's corner falls inside the first character's box,
            // so it has the text colour and not the background. ColorToRGB turns a system colour
            // into the plain value that a pixel holds.
            EXPECT_EQ(Headless().Pixel(list, header.Left + 6, header.Top + 6), platform::ColorToRGB(list->ColorColumnHdText()));
            EXPECT_EQ(Headless().Pixel(list, first.Left + 6, first.Top + 6), platform::ColorToRGB(list->ColorText()));
        }
    }
}

TEST_F(DemoTest, ClosingTheFormEndsTheRun) {
    struct TCase {
        const char* Name;
        bool UseExitButton;
    };
    // Both ways out must end the same way: the application terminated and the window gone.
    for (const TCase& c : {TCase{"Exit button", true}, TCase{"close box", false}}) {
        SCOPED_TRACE(c.Name);
        if (c.UseExitButton) {
            // The point is close to the middle of the 97 by 33 button.
            Click(*m_form->BButExit, platform::Point(48, 16));
        } else {
            Headless().CloseRequest(m_form);
        }
        EXPECT_TRUE(platform::Application.Terminated());
        EXPECT_FALSE(Headless().WindowVisible(m_form));
        // Each case ends the application, so the next needs a fresh start. m_form is read anew in
        // every round and not kept in the table, because the restart may replace the form.
        Restart();
    }
}

}  // namespace
}  // namespace demo::testing
