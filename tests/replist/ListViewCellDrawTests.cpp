// Data cells read back pixel by pixel with the fixed test font: shading,
// colour precedence, OnBeforeRenderCell, masking, truncation, alignment, check
// boxes and radio marks, the widened background, the raised edge of the fixed
// first column, and the text rectangle OnDrawCell receives.
#include <algorithm>
#include <functional>
#include <map>

#include "support/ListViewSupport.h"

namespace orvex::testing {
namespace {

using platform::ColorToRGB;
using platform::TColor;
using platform::TRect;

// Colours that cannot be mistaken for one another.
constexpr TColor kNormal = 0x00EEEEEE;
constexpr TColor kShaded = 0x00CCDDEE;
constexpr TColor kText = 0x00112233;

// Gives each state its own pair of background and text colours, so that one pixel tells which rule
// won. The expected values in the tests below repeat these numbers as literals, so a change here
// must be made there as well. The column header colour matters for data cells too: it is the
// background of the fixed first column.
void UseDistinctColours(TReportListView& list) {
    list.SetColorBkgdNormal(kNormal);
    list.SetColorBkgdShaded(kShaded);
    list.SetColorText(kText);
    list.SetColorDisabledBkgd(0x00404040);
    list.SetColorDisabledText(0x00505050);
    list.SetColorSelectedRow(0x00600000);
    list.SetColorSelectedRowText(0x00700000);
    list.SetColorSelectedCol(0x00008000);
    list.SetColorSelectedColText(0x00009000);
    list.SetColorSelectedBoth(0x000000A0);
    list.SetColorSelectedBothText(0x000000B0);
    list.SetColorHigh(0x00C0C000);
    list.SetColorHighText(0x00D0D000);
    list.SetColorColumnHd(0x0000E0E0);
}

// A point of the cell's background, right of any text of up to 10 characters.
int BackgroundX(const TRect& cell) { return cell.Left + 80; }
// Glyphs end at Top + 10 in a cell 20 pixels high, so Top + 15 is clear of text whatever its
// length.
int BackgroundY(const TRect& cell) { return cell.Top + 15; }
// A point inside the first character of a left-aligned plain cell.
int TextX(const TRect& cell) { return cell.Left + 4 + 3; }
// Glyph ink runs from Top + 2 to Top + 10, so this height crosses it.
int TextY(const TRect& cell) { return cell.Top + 5; }

// Bands start shaded at data row 1 and change after every RowColPattern rows: with 3, rows 1 to 3
// are shaded, 4 to 6 normal and 7 to 9 shaded again. Zero and negative patterns switch shading
// off.
TEST_F(ListViewTest, RowsAreShadedInBandsOfRowColPattern) {
    struct Case {
        const char* name;
        int pattern;
        std::string shaded;  // one letter per data row 1..9: S shaded, N normal
    };
    const Case cases[] = {
        {"pattern 1", 1, "SNSNSNSNS"},
        {"pattern 3", 3, "SSSNNNSSS"},
        {"pattern 0", 0, "NNNNNNNNN"},
        {"negative pattern", -2, "NNNNNNNNN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = MakeDrawList(1, 9);
        // Rows are 21 pixels apart with their line, so row 9 starts at y 189 and needs the control
        // to be at least 209 pixels high to be painted whole.
        list->SetBounds(0, 0, 300, 230);
        UseDistinctColours(*list);
        list->SetRowColPattern(c.pattern);
        std::string seen;
        for (int row = 1; row <= 9; ++row) {
            const TRect cell = DataCellRect(*list, 1, row);
            const TColor bg = PixelAt(*list, BackgroundX(cell), BackgroundY(cell));
            // A pixel of neither colour is recorded as a question mark, so a wrong fill shows up
            // in the compared string at the row where it happened.
            seen += bg == kShaded ? 'S' : bg == kNormal ? 'N' : '?';
        }
        EXPECT_EQ(seen, c.shaded);
    }
}

// For an ordinary cell of an enabled control the cases set this order: disabled row, then
// highlight, then selected row and column together, then either of them alone, then plain. The
// fixed first column takes its text colour from that order but keeps the header colour behind it.
// A disabled control drops the state colours altogether.
TEST_F(ListViewTest, CellColoursFollowTheirPrecedence) {
    struct Case {
        const char* name;
        std::function<void(TReportListView&)> setUp;
        int col;  // the cell looked at, in data row 2
        TColor background;
        TColor text;
        bool bold;
    };
    auto rowAttrib = [](TReportListView& l, int row, std::uint8_t bits) {
        l.ReportData()->Table()->SetRowAttrib(row, bits);
    };
    auto colAttrib = [](TReportListView& l, int col, std::uint8_t bits) {
        l.ReportData()->Table()->SetColAttrib(col, bits);
    };
    // The looked-at cell is in row 2 because that row is unshaded, so the plain background is
    // kNormal. Bits for one row are passed together in a single call, as in the case that is both
    // disabled and selected.
    const Case cases[] = {
        {"plain row 2 is unshaded", [](auto&) {}, 2, kNormal, kText, false},
        {"disabled row", [&](auto& l) { rowAttrib(l, 2, kRowDisabled); }, 2, 0x404040, 0x505050, false},
        {"disabled beats selection and highlight",
         [&](auto& l) {
             rowAttrib(l, 2, kRowDisabled | kRowSelected);
             colAttrib(l, 2, kColumnSelected);
             // Bold is switched on here as well, so the expected false shows that a disabled row
             // loses the highlight's bold along with its colours.
             l.SetHighLightBold(true);
             l.SetHighLightRow(2);
         },
         2, 0x404040, 0x505050, false},
        {"selected row", [&](auto& l) { rowAttrib(l, 2, kRowSelected); }, 2, 0x600000, 0x700000, false},
        {"selected column", [&](auto& l) { colAttrib(l, 2, kColumnSelected); }, 2, 0x008000, 0x009000, false},
        {"selected row in selected column",
         [&](auto& l) {
             rowAttrib(l, 2, kRowSelected);
             colAttrib(l, 2, kColumnSelected);
         },
         2, 0x0000A0, 0x0000B0, false},
        {"highlighted selected row",
         [&](auto& l) {
             rowAttrib(l, 2, kRowSelected);
             l.SetHighLightRow(2);
         },
         2, 0xC0C000, 0xD0D000, false},
        {"highlighted column, bold",
         [&](auto& l) {
             l.SetHighLightBold(true);
             l.SetHighLightColumn(2);
         },
         2, 0xC0C000, 0xD0D000, true},
        {"highlight row 0 matches nothing", [&](auto& l) { l.SetHighLightRow(0); }, 2, kNormal, kText, false},
        {"fixed first column keeps its background when selected",
         [&](auto& l) {
             // Selection and highlight are both set: the highlight's text colour wins, while
             // neither of the two backgrounds replaces the header colour 0x00E0E0.
             l.SetFixedFirstColumn(true);
             rowAttrib(l, 2, kRowSelected);
             l.SetHighLightRow(2);
         },
         1, 0x00E0E0, 0xD0D000, false},
        {"fixed first column of a disabled row",
         [&](auto& l) {
             l.SetFixedFirstColumn(true);
             rowAttrib(l, 2, kRowDisabled);
         },
         1, 0x00E0E0, 0x505050, false},
        {"disabled control: no state colours, inactive text",
         [&](auto& l) {
             // Three states are set at once, and none may show through while the control is
             // disabled: the fill is the plain one and the text has the inactive colour.
             rowAttrib(l, 2, kRowSelected | kRowDisabled);
             l.SetHighLightRow(2);
             l.SetEnabled(false);
         },
         2, kNormal, ColorToRGB(platform::clInactiveCaption), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = MakeDrawList(3, 3);
        UseDistinctColours(*list);
        list->SetCellText(c.col, 2, "abc");
        bool bold = false;
        // Bold is taken from the styles handed to the event, which already include the
        // highlight's, rather than from pixels. Paints of other cells also come through here and
        // must not overwrite the result.
        list->OnBeforeRenderCell = [&](platform::TObject*, int col, int row, TColor&, TColor&, TColor&,
                                       platform::TFontStyles& styles, std::string&) {
            if (col == c.col && row == 2) bold = styles.Contains(platform::fsBold);
        };
        c.setUp(*list);
        // The row and column attributes went straight into the data table, so the repaint is asked
        // for explicitly before the pixels are read.
        list->Refresh();
        const TRect cell = DataCellRect(*list, c.col, 2);
        EXPECT_EQ(PixelAt(*list, BackgroundX(cell), BackgroundY(cell)), c.background);
        EXPECT_EQ(PixelAt(*list, TextX(cell), TextY(cell)), c.text);
        EXPECT_EQ(bold, c.bold);
    }
}

// The event gets the colours worked out for the cell and may change them, the styles and the text
// for this paint. Row 3 is shaded, so pen and brush both arrive as kShaded. What the handler
// leaves in its arguments must then show in the fill, in the ink and in the canvas state that
// OnDrawCell finds.
TEST_F(ListViewTest, BeforeRenderCellChangesWhatIsDrawn) {
    auto list = MakeDrawList(2, 3);
    UseDistinctColours(*list);
    list->SetCellText(2, 3, "stored");
    std::vector<std::string> calls;
    list->OnBeforeRenderCell = [&](platform::TObject* sender, int col, int row, TColor& pen, TColor& brush,
                                   TColor& font, platform::TFontStyles& styles, std::string& text) {
        EXPECT_EQ(sender, list.get());
        // The event runs for other cells too; returning early leaves their values alone and keeps
        // them out of the call count.
        if (col != 2 || row != 3) return;
        // Text and colours are folded into one string: a wrong colour turns the ending into " ?",
        // so a single comparison covers both.
        calls.push_back(text + (pen == kShaded && brush == kShaded && font == kText ? " working values" : " ?"));
        pen = platform::clRed;
        brush = platform::clYellow;
        font = platform::clBlue;
        styles = platform::TFontStyles{platform::fsItalic, platform::fsUnderline};
        text = "ab cd";
    };
    TColor penInOnDrawCell = 0;
    platform::TFontStyles stylesInOnDrawCell;
    list->OnDrawCell = [&](platform::TObject*, int col, int row, TRect, platform::TGridDrawState) {
        // OnDrawCell counts grid columns from 0, with the header in row 0. Grid cell 1,3 is
        // therefore the same cell as data column 2, row 3 in the event above.
        if (col != 1 || row != 3) return;
        penInOnDrawCell = list->Canvas()->Pen()->Color();
        stylesInOnDrawCell = list->Canvas()->Font()->Style();
    };
    list->Refresh();
    EXPECT_EQ(calls, std::vector<std::string>{"stored working values"}) << "data coordinates, once per paint";
    const TRect cell = DataCellRect(*list, 2, 3);
    EXPECT_EQ(PixelAt(*list, BackgroundX(cell), BackgroundY(cell)), platform::clYellow);
    // The blank in "ab cd" and the two slots after it must show no ink, which proves that the
    // replaced text was drawn and not the longer "stored".
    EXPECT_EQ(InkAt(*list, cell.Left + 4, TextY(cell), 7, platform::clBlue), InkOf("ab cd  "));
    EXPECT_EQ(penInOnDrawCell, platform::clRed) << "the pen keeps PenColor for OnDrawCell";
    EXPECT_EQ(stylesInOnDrawCell, (platform::TFontStyles{platform::fsItalic, platform::fsUnderline}));
    EXPECT_EQ(PixelAt(*list, cell.Left, cell.Top), platform::clYellow) << "the frame is BrushColor, not PenColor";
}

// The mask does not depend on what is stored: three characters and an empty cell both give six
// asterisks. In a check column the mask replaces the marker as well. Its first asterisk is read as
// the marker, and since that is not a space the box appears ticked although the stored marker says
// unchecked; five asterisks are left as text.
TEST_F(ListViewTest, MaskedCellsShowSixAsterisks) {
    struct Case {
        const char* name;
        TCheckMode mode;
        std::string stored;
        std::string ink;  // from the left edge of the text rectangle (L + 4)
        bool checked;
    };
    const Case cases[] = {
        {"plain column", cmNone, "a b", InkOf("******  "), false},
        {"empty cell", cmNone, "", InkOf("******  "), false},
        {"check column with an unchecked marker", cmBox, " ab", InkOf("   *****  "), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = MakeDrawList(2, 2);
        UseDistinctColours(*list);
        list->ReportData()->SetCheckMode(1, c.mode);
        list->ReportData()->Table()->SetCell(1, 2, c.stored);
        list->SetMaskedColumn(1, true);
        const TRect cell = DataCellRect(*list, 1, 2);
        // A check column's text starts 16 pixels further right: slot 2 covers
        // the box area up to L + 22 and slot 3 starts the text at L + 22.
        const int x0 = cell.Left + 4 + (c.mode == cmNone ? 0 : -2);
        EXPECT_EQ(InkAt(*list, x0, TextY(cell), static_cast<int>(c.ink.size()), kText), c.ink);
        if (c.mode != cmNone) {
            // The probed point is on the tick's first stroke, so it has the text colour only when
            // the box is checked.
            EXPECT_EQ(PixelAt(*list, cell.Left + 7, cell.Top + 9) == kText, c.checked) << "tick";
        }
    }
}

TEST(TruncateToColumnTest, ShortensByTheRoomWithTiesToEven) {
    // The width is the measured width of the text and the room what is available for it, both in
    // pixels; k is the number of characters taken off the proportional share.
    struct Case {
        const char* name;
        std::string text;
        int width, room, k;
        TTruncateKeep keep;
        std::string expected;
    };
    const std::string text26 = "abcdefghijklmnopqrstuvwxyz";
    // The count kept is characters x room / width - k, rounded with ties to even and at least 1.
    // For 26 characters that is 26 x 91 / 130 - 4 = 14.2, so 14. The subtraction comes before the
    // rounding: 10 x 51 / 60 - 3 = 5.5 gives 6, whereas rounding 8.5 first would give 5. Keeping
    // the tail puts the first character before the dots and the counted ones after them. Text that
    // fits is left alone, and so is text with a width of 0, which could not serve as a divisor.
    const Case cases[] = {
        {"0.7 of 26 characters less 4", text26, 130, 91, 4, TTruncateKeep::Head, "abcdefghijklmn..."},
        {"keeping the tail", text26, 130, 91, 4, TTruncateKeep::Tail, "a...mnopqrstuvwxyz"},
        {"2.5 rounds down to even", "abcdefghijklm", 100, 50, 4, TTruncateKeep::Head, "ab..."},
        {"3.5 rounds up to even", "abcdefghijklmno", 100, 50, 4, TTruncateKeep::Head, "abcd..."},
        {"no room keeps one character", "abcdef", 30, 0, 4, TTruncateKeep::Head, "a..."},
        {"negative room, tail", "abcdef", 30, -5, 4, TTruncateKeep::Tail, "a...f"},
        {"exactly fitting", "abcdef", 30, 30, 4, TTruncateKeep::Head, "abcdef"},
        {"no measured width", "a", 0, -3, 4, TTruncateKeep::Head, "a"},
        {"empty text", "", 0, 10, 3, TTruncateKeep::Head, ""},
        {"header constant 3", "abcdefghij", 60, 51, 3, TTruncateKeep::Head, "abcdef..."},
        // UTF-8: 0.5 of 10 characters less 3 keeps two whole characters.
        {"two-byte head", "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA4", 100, 50, 3,
         TTruncateKeep::Head, "\xC3\xA4\xC3\xB6..."},
        {"three-byte tail", "\xE6\x9D\xB1\xE4\xBA\xAC\xE2\x82\xAC" "abcdefg", 100, 50, 3, TTruncateKeep::Tail,
         "\xE6\x9D\xB1...fg"},
        {"four-byte head", "\xF0\x9F\x98\x80\xF0\x9F\x98\x81\xF0\x9F\x98\x82\xF0\x9F\x98\x83", 40, 20, 0,
         TTruncateKeep::Head, "\xF0\x9F\x98\x80\xF0\x9F\x98\x81..."},
        {"four-byte tail", "\xF0\x9F\x98\x80\xF0\x9F\x98\x81\xF0\x9F\x98\x82\xF0\x9F\x98\x83", 40, 20, 0,
         TTruncateKeep::Tail, "\xF0\x9F\x98\x80...\xF0\x9F\x98\x82\xF0\x9F\x98\x83"},
        {"single-byte fallback counts bytes", "caf\xE9 cr\xE8me", 100, 50, 1, TTruncateKeep::Head, "caf\xE9..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string s = c.text;
        // The string is changed in place, and the result says whether it was. A caller can rely on
        // false meaning that the text is untouched.
        const bool shortened = TruncateToColumn(s, c.width, c.room, c.k, c.keep);
        EXPECT_EQ(s, c.expected);
        EXPECT_EQ(shortened, c.expected != c.text);
    }
}

// Checks the shortening through the painted cell. The room is the column width less 9 pixels: 36
// for 45, 42 for 51 and 91 for 100. Because the compared width leaves out the first character, 16
// characters of 96 pixels count as 90, pass as fitting a room of 91 and are cut off by clipping,
// without dots.
TEST_F(ListViewTest, TooWideTextsAreShortenedInTheirColumn) {
    struct Case {
        const char* name;
        int columnWidth;
        platform::TAlignment alignment;
        std::string stored;
        int fromX;  // first slot, from the cell's left edge
        std::string expected;
    };
    // Widths with the 6-pixel font: the text without its first character.
    const Case cases[] = {
        // W = 72, room 36: 13 x 0.5 - 4 = 2.5 -> 2.
        {"tie to even, down", 45, platform::taLeftJustify, "abcdefghijklm", 4, "ab...  "},
        // W = 84, room 42: 15 x 0.5 - 4 = 3.5 -> 4.
        {"tie to even, up", 51, platform::taLeftJustify, "abcdefghijklmno", 4, "abcd... "},
        // W = 150, room 91: 26 x 0.6067 - 4 = 11.77 -> 12 (15 characters end at 94).
        // (A 13th character would leave slot 12 blank, an 11th slot 14.)
        {"head kept", 100, platform::taLeftJustify, "abcdefghijkl nopqrstuvwxyz", 4, "abcdefghijkl..."},
        // "a..." and the last 12 (" pqrstuvwx z"), right-aligned: 96 pixels
        // from L - 2, clipped at L + 4; read from the second dot on.
        {"tail kept", 100, platform::taRightJustify, "abcdefghijklmn pqrstuvwx z", 10,
         ".. pqrstuvwx z"},
        // W = 90 fits the room of 91: drawn whole and clipped at the right.
        {"wider by less than the first character", 100, platform::taLeftJustify, "abcdefghijklmno p", 4,
         "abcdefghijklmno "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = MakeDrawList(2, 2);
        UseDistinctColours(*list);
        list->SetColumnWidth(1, c.columnWidth);
        list->SetColumnAlignment(1, c.alignment);
        list->SetCellText(1, 2, c.stored);
        // The rectangle is asked for after the column width has been set, since the right edge
        // used below depends on it.
        const TRect cell = DataCellRect(*list, 1, 2);
        const int slots = static_cast<int>(c.expected.size());
        // Slots whose probe pixel lies inside the text rectangle.
        int visibleSlots = 0;
        // The text rectangle ends 6 pixels before the cell does, and a slot is probed 3 pixels in.
        // In the column of 45 pixels the probes are at 7, 13 and so on up to 37; the next, at 43,
        // is past the limit of 39, so 6 of the 7 expected slots are compared.
        while (visibleSlots < slots && cell.Left + c.fromX + visibleSlots * platform::testing::CharWidth + 3 < cell.Right - 6) {
            ++visibleSlots;
        }
        EXPECT_EQ(InkAt(*list, cell.Left + c.fromX, TextY(cell), visibleSlots, kText),
                  InkOf(c.expected).substr(0, static_cast<std::size_t>(visibleSlots)));
    }
}

TEST_F(ListViewTest, TextIsPlacedByItsAlignment) {
    // The x values follow from a text rectangle of 4 to 94, whose middle is 49. Text 24 pixels
    // wide starts at 70 when right-aligned and at 37 when centred; the italic allowance of 2 moves
    // these to 68 and 36. Left-aligned text starts at 4 either way.
    struct Case {
        const char* name;
        platform::TAlignment alignment;
        bool italicFont;     // the control's font
        bool italicStyles;   // only the cell's styles, through OnBeforeRenderCell
        int x;               // from the cell's left edge; the text rectangle is 4 .. 94
    };
    // "abcd" is 24 pixels wide, 26 with the italic allowance.
    const Case cases[] = {
        {"left", platform::taLeftJustify, false, false, 4},
        {"right", platform::taRightJustify, false, false, 94 - 24},
        {"centre", platform::taCenter, false, false, 49 - 12},
        {"left, italic font", platform::taLeftJustify, true, false, 4},
        {"right, italic font", platform::taRightJustify, true, false, 94 - 26},
        {"centre, italic font", platform::taCenter, true, false, 49 - 13},
        {"right, italic cell style only", platform::taRightJustify, false, true, 94 - 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = MakeDrawList(2, 2);
        UseDistinctColours(*list);
        if (c.italicFont) list->Font().SetStyle(platform::TFontStyles{platform::fsItalic});
        // The allowance depends on the control's own font. Styles set for one cell in the event do
        // not move the text, so this case expects the same 70 as the upright one.
        if (c.italicStyles) {
            list->OnBeforeRenderCell = [](platform::TObject*, int, int, TColor&, TColor&, TColor&,
                                          platform::TFontStyles& styles, std::string&) {
                styles = platform::TFontStyles{platform::fsItalic};
            };
        }
        list->SetColumnAlignment(2, c.alignment);
        list->SetCellText(2, 2, "abcd");
        list->Refresh();
        const TRect cell = DataCellRect(*list, 2, 2);
        const int x = cell.Left + c.x;
        EXPECT_EQ(PixelAt(*list, x - 1, TextY(cell)), kNormal) << "before the text";
        // This pixel, its left neighbour and the two around the right end fix the text to the
        // exact pixel: ink from x to x + 23 and background on both sides.
        EXPECT_EQ(PixelAt(*list, x, TextY(cell)), kText) << "first pixel";
        EXPECT_EQ(PixelAt(*list, x + 23, TextY(cell)), kText) << "last pixel";
        EXPECT_EQ(PixelAt(*list, x + 24, TextY(cell)), kNormal) << "after the text";
        // The glyph box starts at T + 1 but is clipped to the text rectangle's top.
        EXPECT_EQ(PixelAt(*list, x, cell.Top + 1), kNormal);
        EXPECT_EQ(PixelAt(*list, x, cell.Top + 2), kText);
        EXPECT_EQ(PixelAt(*list, x, cell.Top + 10), kText);
        EXPECT_EQ(PixelAt(*list, x, cell.Top + 11), kNormal);
    }
}

// An alignment value outside those tested above has no placement, and the cell is left without
// text rather than falling back to the left edge. The 15 slots cover 90 of the cell's 100 pixels,
// so text at any of the usual positions would be noticed.
TEST_F(ListViewTest, UnknownAlignmentDrawsNoText) {
    auto list = MakeDrawList(2, 2);
    UseDistinctColours(*list);
    list->SetColumnAlignment(1, static_cast<platform::TAlignment>(7));
    list->SetCellText(1, 2, "abcd");
    const TRect cell = DataCellRect(*list, 1, 2);
    EXPECT_EQ(InkAt(*list, cell.Left, TextY(cell), 15, kText), std::string(15, ' '));
}

TEST_F(ListViewTest, CheckBoxesAndRadioMarks) {
    // Points relative to the cell's top-left corner.
    const platform::TPoint boxCorner{4, 4};     // the rectangle's outline
    // An ellipse does not touch the corners of its bounding box, so radio marks need an outline
    // point of their own at the top centre.
    const platform::TPoint circleTop{9, 4};     // the ellipse's outline
    const platform::TPoint tickPixel{7, 9};     // on the tick's first stroke
    const platform::TPoint dotCentre{9, 9};     // inside the radio dot
    const platform::TPoint textPixel{23, 5};    // first character at L + 20
    const TColor shadow = ColorToRGB(platform::clBtnShadow);
    const TColor inactive = ColorToRGB(platform::clInactiveCaption);
    // Each case looks at three points of one cell in the unshaded row 2. Where nothing is drawn
    // the point shows the background, so kNormal stands for no box, no mark or no text.
    struct Case {
        const char* name;
        TCheckMode mode;
        std::string stored;
        bool showEmpty;
        std::function<void(TReportListView&)> setUp;
        TColor frame;      // at the outline point; kNormal when no box is drawn
        TColor mark;       // at the mark point
        TColor text;       // at the text point
    };
    auto none = [](TReportListView&) {};
    // The first character stored is the marker and the rest is the text; a marker other than a
    // space means checked. With ShowEmptyCheckBoxes off the box goes away only if no text follows
    // the marker: "X" hides it, "Xa" keeps it. On a disabled row the frame has the fill's own
    // colour 0x404040, so the outline cannot be told from the background, while the mark still
    // shows in 0x505050.
    const Case cases[] = {
        {"box checked", cmBox, "Xabc", true, none, shadow, kText, kText},
        {"box unchecked", cmBox, " abc", true, none, shadow, kNormal, kText},
        {"any marker but a space checks", cmBox, "-abc", true, none, shadow, kText, kText},
        {"radio checked", cmRadio, "Xabc", true, none, shadow, kText, kText},
        {"radio unchecked", cmRadio, " abc", true, none, shadow, kNormal, kText},
        {"marker only, shown", cmBox, "X", true, none, shadow, kText, kNormal},
        {"marker only, hidden", cmBox, "X", false, none, kNormal, kNormal, kNormal},
        {"empty, shown unchecked", cmBox, "", true, none, shadow, kNormal, kNormal},
        {"radio empty, hidden", cmRadio, "", false, none, kNormal, kNormal, kNormal},
        {"text keeps a hidden empty box", cmBox, "Xa", false, none, shadow, kText, kText},
        {"disabled row: frame in the background colour", cmBox, "Xabc", true,
         [](TReportListView& l) { l.ReportData()->Table()->SetRowAttrib(2, kRowDisabled); }, 0x404040, 0x505050,
         0x505050},
        {"disabled control: inactive frame and mark whatever the event says", cmBox, "Xabc", true,
         [](TReportListView& l) {
             // The event's red reaches the text but not the box: on a disabled control the frame
             // and the mark keep the inactive colour.
             l.OnBeforeRenderCell = [](platform::TObject*, int, int, TColor&, TColor&, TColor& font,
                                       platform::TFontStyles&, std::string&) { font = platform::clRed; };
             l.SetEnabled(false);
         },
         inactive, inactive, platform::clRed},
        {"event text checks the box", cmRadio, " abc", true,
         [](TReportListView& l) {
             // The marker is read from the text as the event leaves it, so replacing the leading
             // space by X ticks the box without touching the stored data.
             l.OnBeforeRenderCell = [](platform::TObject*, int, int, TColor&, TColor&, TColor&,
                                       platform::TFontStyles&, std::string& text) {
                 // The handler is not told apart by column or row here, so the comparison limits
                 // the change to the cell under test.
                 if (text == " abc") text = "Xabc";
             };
         },
         shadow, kText, kText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = MakeDrawList(2, 2);
        UseDistinctColours(*list);
        list->SetShowEmptyCheckBoxes(c.showEmpty);
        list->ReportData()->SetCheckMode(1, c.mode);
        // The string goes into the table whole, with its marker in front.
        list->ReportData()->Table()->SetCell(1, 2, c.stored);
        c.setUp(*list);
        list->Refresh();
        const TRect cell = DataCellRect(*list, 1, 2);
        // The point is chosen by the kind of mark, because a box and a circle have ink in
        // different places.
        const platform::TPoint outline = c.mode == cmBox ? boxCorner : circleTop;
        const platform::TPoint mark = c.mode == cmBox ? tickPixel : dotCentre;
        EXPECT_EQ(PixelAt(*list, cell.Left + outline.X, cell.Top + outline.Y), c.frame) << "frame";
        EXPECT_EQ(PixelAt(*list, cell.Left + mark.X, cell.Top + mark.Y), c.mark) << "mark";
        EXPECT_EQ(PixelAt(*list, cell.Left + textPixel.X, cell.Top + textPixel.Y), c.text) << "text";
    }
}

// The pixel for a grid line stays reserved even when the options leave the line out, and the
// cell's background has to fill it. Cell rectangles end before that pixel, so Right and Bottom are
// the coordinates of the line itself. Vertical and horizontal lines are independent: switching on
// one must leave the other gap filled.
TEST_F(ListViewTest, BackgroundCoversTheMissingGridLines) {
    struct Case {
        const char* name;
        platform::TGridOptions options;
        TColor right;   // the pixel column right of a data cell
        TColor below;   // the pixel row below it
        TColor fixedRight;  // right of a cell of the fixed first column
    };
    const platform::TGridOptions fixedOnly{platform::goFixedVertLine, platform::goFixedHorzLine};
    const TColor line = ColorToRGB(platform::clSilver);
    const Case cases[] = {
        {"no lines between data cells", fixedOnly, kNormal, kNormal, platform::clBlack},
        {"vertical lines", fixedOnly + platform::TGridOptions{platform::goVertLine}, line, kNormal,
         platform::clBlack},
        {"horizontal lines", fixedOnly + platform::TGridOptions{platform::goHorzLine}, kNormal, line,
         platform::clBlack},
        {"both", fixedOnly + platform::TGridOptions{platform::goVertLine, platform::goHorzLine}, line, line,
         platform::clBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = MakeDrawList(3, 3);
        UseDistinctColours(*list);
        // Aqua is used for nothing else here, so a gap the cell failed to fill would show the
        // control's own colour and not pass for kNormal.
        list->SetColor(platform::clAqua);
        list->SetOptions(c.options);
        list->SetFixedFirstColumn(true);
        list->Refresh();
        const TRect cell = DataCellRect(*list, 2, 2);
        EXPECT_EQ(PixelAt(*list, cell.Right, cell.Top + 5), c.right);
        EXPECT_EQ(PixelAt(*list, cell.Left + 5, cell.Bottom), c.below);
        // Lines beside fixed cells have options of their own, and these are set in all four cases.
        // The background must therefore not run over this line, whatever the data lines do.
        const TRect fixed = DataCellRect(*list, 1, 2);
        EXPECT_EQ(PixelAt(*list, fixed.Right, fixed.Top + 5), c.fixedRight);
    }
}

TEST_F(ListViewTest, FixedFirstColumnCellsAreRaised) {
    auto list = MakeDrawList(3, 3);
    UseDistinctColours(*list);
    list->SetFixedFirstColumn(true);
    const TRect cell = DataCellRect(*list, 1, 2);  // (0, 42) .. (100, 62)
    // Right and bottom are exclusive: the last pixels inside the cell are at x 99 and y 61, and x
    // 100 is already the grid line.
    const int l = cell.Left, t = cell.Top, r = cell.Right, b = cell.Bottom;
    struct Case {
        const char* name;
        int x, y;
        TColor expected;
    };
    // Light runs along the left and top edges, dark along the right and bottom. Both shared
    // corners are light: (0, 61) belongs to the left edge and (99, 42) to the top one, so the dark
    // right edge starts at y 43. Drawing the edges in another order would change these two pixels.
    const Case cases[] = {
        {"left edge", l, t + 10, platform::clWhite},
        {"bottom-left corner is light", l, b - 1, platform::clWhite},
        {"top edge", l + 50, t, platform::clWhite},
        {"top edge runs to the cell's right edge", r - 1, t, platform::clWhite},
        {"right edge ends below the light top edge", r - 1, t + 1, platform::clGray},
        {"bottom edge", l + 50, b - 1, platform::clGray},
        {"right edge", r - 1, t + 10, platform::clGray},
        {"inside", l + 50, t + 15, 0x00E0E0},
        {"the grid line right of the cell is untouched", r, t + 10, platform::clBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PixelAt(*list, c.x, c.y), c.expected);
    }
}

// A marker without text hides the box when empty boxes are off. Leaving out the box must not leave
// out the raised edge, so the two points of box and tick show the header colour while the light
// and dark edges are still there.
TEST_F(ListViewTest, FixedCheckCellWithoutABoxKeepsItsRaisedEdge) {
    auto list = MakeDrawList(3, 3);
    UseDistinctColours(*list);
    list->SetFixedFirstColumn(true);
    list->SetShowEmptyCheckBoxes(false);
    list->ReportData()->SetCheckMode(1, cmBox);
    list->ReportData()->Table()->SetCell(1, 2, "X");
    const TRect cell = DataCellRect(*list, 1, 2);
    EXPECT_EQ(PixelAt(*list, cell.Left + 4, cell.Top + 4), 0x00E0E0) << "no box";
    EXPECT_EQ(PixelAt(*list, cell.Left + 7, cell.Top + 9), 0x00E0E0) << "no mark";
    EXPECT_EQ(PixelAt(*list, cell.Left, cell.Top + 10), platform::clWhite);
    EXPECT_EQ(PixelAt(*list, cell.Left + 50, cell.Bottom - 1), platform::clGray);
}

// The rectangle handed over is the cell less 4 pixels at the left, 2 at the top and 6 at the
// right; a drawn check box takes another 16 at the left. The handler thus learns where the text
// goes, not where the cell is.
TEST_F(ListViewTest, OnDrawCellReceivesTheTextRectangle) {
    auto list = MakeDrawList(3, 2);
    // The band adds a header row on top, so data row 1 is grid row 2 in this test.
    list->SetCommonHeaderVisible(true);
    list->ReportData()->SetCheckMode(2, cmBox);
    list->ReportData()->SetCheckMode(3, cmRadio);
    list->SetShowEmptyCheckBoxes(false);
    // The text after the marker keeps this box although empty boxes are off; the next cell has a
    // marker alone and loses its own, which puts its text edge back at 4.
    list->ReportData()->Table()->SetCell(2, 1, "Xa");
    list->ReportData()->Table()->SetCell(3, 1, "X");
    std::map<std::pair<int, int>, TRect> seen;
    std::map<std::pair<int, int>, bool> fixed;
    list->OnDrawCell = [&](platform::TObject* sender, int col, int row, TRect r, platform::TGridDrawState state) {
        EXPECT_EQ(sender, list.get());
        seen[{col, row}] = r;
        fixed[{col, row}] = state.Contains(platform::gdFixed);
    };
    list->Refresh();
    // Rows: band 0..19, column headers 21..40, data row 1 at 42..61.
    struct Case {
        const char* name;
        int col, row;
        TRect expected;
        bool fixedState;
    };
    // Columns are 101 pixels apart with their line, so they start at 0, 101 and 202. The check box
    // cell begins at 101 + 20, while the cell without a box begins at 202 + 4 like a plain one.
    // Band and header cells report gdFixed, data cells do not.
    const Case cases[] = {
        {"band cell", 1, 0, platform::Rect(105, 2, 195, 20), true},
        {"column header", 0, 1, platform::Rect(4, 23, 94, 41), true},
        {"plain data cell", 0, 2, platform::Rect(4, 44, 94, 62), false},
        {"check box cell", 1, 2, platform::Rect(101 + 20, 44, 195, 62), false},
        {"check cell without a box", 2, 2, platform::Rect(202 + 4, 44, 296, 62), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::pair<int, int> key{c.col, c.row};
        // This has to come before the lookups: indexing a map with a missing key would add an
        // empty rectangle and hide that the cell was not drawn.
        ASSERT_TRUE(seen.count(key));
        EXPECT_EQ(seen[key], c.expected);
        EXPECT_EQ(fixed[key], c.fixedState);
    }
}

}  // namespace
}  // namespace orvex::testing
