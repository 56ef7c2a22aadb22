// TLabel: wrapping, sizing, alignment and transparency, read back as pixels
// of the fixed test font (every glyph a CharWidth x LineHeight box).
#include "platform/StdCtrls.h"
#include "support/HeadlessFixture.h"

namespace platform::testing {
namespace {

// Checks how text is broken into lines and how a label sizes, aligns and paints itself. WrapText
// is tested alone first, with a measure that counts one unit per byte, so the widths in its table
// are character counts. The label tests then set properties and read the painted pixels back,
// either singly or through Cells, which turns the label into rows of '#' and '.' to compare with
// the expected lines.
TEST(WrapTextTest, BreaksAtSpacesToFitTheWidth) {
    const auto measure = [](const std::string& s) { return static_cast<int>(s.size()); };
    struct Case {
        const char* name;
        std::string text;
        int width;
        bool wordWrap;
        std::vector<std::string> lines;
    };
    // At width 5, "ab cd" fits exactly and adding " ef" would make 8, so ef moves down. A word is
    // never split, even when wider than the limit, and "\r\n" counts as one break while a lone
    // "\r" or "\n" is also one.
    const Case cases[] = {
        {"fits on one line", "ab cd", 5, true, {"ab cd"}},
        {"breaks before the word that overflows", "ab cd ef", 5, true, {"ab cd", "ef"}},
        {"a long word keeps its own line", "a verylongword b", 4, true, {"a", "verylongword", "b"}},
        {"runs of spaces collapse at breaks", "ab   cd", 3, true, {"ab", "cd"}},
        {"line breaks are kept", "ab\r\ncd\nef", 20, true, {"ab", "cd", "ef"}},
        {"without wrapping only line breaks count", "ab cd\ref", 1, false, {"ab cd", "ef"}},
        {"empty text is one empty line", "", 10, true, {""}},
        {"zero width puts each word on a line", "a b", 0, true, {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WrapText(c.text, c.width, c.wordWrap, measure), c.lines);
    }
}

class LabelTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        form = ShowForm(0, 0, 200, 100);
        // A known parent colour, which shows through wherever the label is transparent.
        form->SetColor(clSilver);
        label = new TLabel(form);
        label->SetParent(form);
        label->SetLeft(10);
        label->SetTop(10);
    }

    // One character per cell: '#' for a glyph pixel, '.' for background,
    // sampled in the middle of each character cell of the label.
    std::vector<std::string> Cells(int columns, int rows) {
        std::vector<std::string> grid;
        for (int row = 0; row < rows; ++row) {
            std::string line;
            for (int column = 0; column < columns; ++column) {
                const TColor c = Headless().Pixel(label, column * CharWidth + CharWidth / 2,
                                                  row * LineHeight + LineHeight / 2);
                // Only an exact match with the font's colour counts as a glyph, so any other
                // colour reads as background.
                line += c == ColorToRGB(label->Font().Color()) ? '#' : '.';
            }
            grid.push_back(line);
        }
        return grid;
    }

    TForm* form = nullptr;
    TLabel* label = nullptr;
};

TEST_F(LabelTest, WordWrapDrawsTheWrappedLines) {
    label->SetWordWrap(true);
    // In nine cells "one two" takes 7 and " three" would make 13; "three" takes 5 and " four"
    // would make 10. That gives three lines.
    label->SetWidth(9 * CharWidth);
    label->SetCaption("one two three four");
    EXPECT_EQ(label->Height(), 3 * LineHeight) << "auto size keeps the width, fits the height";
    const std::vector<std::string> expected = {
        "###.###..",
        "#####....",
        "####.....",
    };
    EXPECT_EQ(Cells(9, 3), expected);
}

TEST_F(LabelTest, WordWrapMeasuresUtf8TextByCharacter) {
    struct Case {
        const char* name;
        std::string caption;
        std::vector<std::string> cells;
    };
    // Seven characters fit in nine cells, though they take ten bytes.
    const Case cases[] = {
        {"two-byte", "\xC3\xBCn\xC3\xAB tw\xC3\xB6 thr\xC3\xA9\xC3\xA9", {"###.###..", "#####...."}},
        {"three-byte", "\xE6\x9D\xB1\xE4\xBA\xAC \xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"
                       " \xE6\x9D\xB1\xE4\xBA\xAC",
         {"##.####..", "##......."}},
    };
    label->SetWordWrap(true);
    label->SetWidth(9 * CharWidth);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        label->SetCaption(c.caption);
        // Counting bytes would break the text sooner: the first two words take 5 + 1 + 4 = 10
        // bytes in the first case and 6 + 1 + 12 = 19 in the second, both over nine, and the
        // height would be three lines.
        EXPECT_EQ(label->Height(), 2 * LineHeight);
        EXPECT_EQ(Cells(9, 2), c.cells);
    }
}

TEST_F(LabelTest, AutoSizeWithoutWrappingTakesTheTextsSize) {
    label->SetCaption("abcd");
    EXPECT_EQ(label->Width(), 4 * CharWidth);
    EXPECT_EQ(label->Height(), LineHeight);
    label->SetCaption("a\nbcdefg");
    // The width comes from the longest line, "bcdefg" with six characters, and the height from the
    // number of lines.
    EXPECT_EQ(label->Width(), 6 * CharWidth);
    EXPECT_EQ(label->Height(), 2 * LineHeight);
    label->SetAutoSize(false);
    label->SetCaption("x");
    EXPECT_EQ(label->Width(), 6 * CharWidth) << "fixed size keeps its bounds";
}

TEST_F(LabelTest, SizingWaitsUntilLoaded) {
    // The form description sets bounds, caption and WordWrap in that order.
    label->SetComponentState(TComponentState{csLoading});
    label->SetBounds(10, 10, 10 * CharWidth, 48);
    label->SetCaption("aaaa bbbb cccc dddd");
    label->SetWordWrap(true);
    EXPECT_EQ(label->Width(), 10 * CharWidth);
    EXPECT_EQ(label->Height(), 48);
    // Sizing happens now, with all properties in place. "aaaa bbbb" takes 9 of the 10 cells, so
    // the text needs two lines and the height of 48 is replaced.
    label->Loaded();
    EXPECT_EQ(label->Width(), 10 * CharWidth);
    EXPECT_EQ(label->Height(), 2 * LineHeight);
    EXPECT_FALSE(label->ComponentState().Contains(csLoading));
}

TEST_F(LabelTest, AlignmentPlacesEachLine) {
    struct Case {
        const char* name;
        TAlignment alignment;
        std::string row;
    };
    const Case cases[] = {
        {"left", taLeftJustify, "##......"},
        {"right", taRightJustify, "......##"},
        {"centre", taCenter, "...##..."},
    };
    // With auto size on, the label would shrink to its two characters and all alignments would
    // look the same.
    label->SetAutoSize(false);
    // Eight cells for two characters leave six free: none before the text on the left, six on the
    // right, three when centred.
    label->SetBounds(10, 10, 8 * CharWidth, LineHeight);
    label->SetCaption("ab");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        label->SetAlignment(c.alignment);
        EXPECT_EQ(Cells(8, 1)[0], c.row);
    }
}

TEST_F(LabelTest, OpaqueLabelFillsWithItsColourTransparentOneShowsTheParent) {
    label->SetAutoSize(false);
    // Pixel 39,19 is the last one of these bounds, and there is no caption, so it shows the
    // background alone.
    label->SetBounds(10, 10, 40, 20);
    EXPECT_EQ(Headless().Pixel(label, 39, 19), ColorToRGB(clSilver)) << "parent's colour";
    // Giving the label a colour of its own is enough to make it opaque; the test does not turn
    // transparency off first.
    label->SetColor(clYellow);
    EXPECT_EQ(Headless().Pixel(label, 39, 19), clYellow);
    label->SetTransparent(true);
    EXPECT_EQ(Headless().Pixel(label, 39, 19), ColorToRGB(clSilver));
    // The transparent label has to follow the parent's new colour without being changed itself.
    form->SetColor(clAqua);
    EXPECT_EQ(Headless().Pixel(label, 39, 19), clAqua);
}

TEST_F(LabelTest, DisabledLabelDrawsGreyText) {
    label->SetCaption("a");
    label->SetEnabled(false);
    // One pixel in from the corner lies inside the box of the first glyph.
    EXPECT_EQ(Headless().Pixel(label, 1, 1), ColorToRGB(clGrayText));
}

}  // namespace
}  // namespace platform::testing
