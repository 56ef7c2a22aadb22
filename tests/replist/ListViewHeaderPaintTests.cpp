// The header rows and the overlays of Paint, read back pixel by pixel with the
// fixed test font: the common header band with its lines, alignments and
// edges, column headers with shortening and the sort triangle, the empty-list
// message, the inter-row indicator, and a suspended paint.
#include <functional>

#include "support/ListViewSupport.h"
#include "platform/FontEngine.h"

namespace orvex::testing {
namespace {

using platform::ColorToRGB;
using platform::TColor;
using platform::TRect;

// Four values that differ from each other and from the white, grey and black expected of the
// edges, so one pixel tells band, column header, text and edge apart.
constexpr TColor kBand = 0x00A0B0C0;
constexpr TColor kBandText = 0x00000080;
constexpr TColor kColumnHd = 0x00C0D0E0;
constexpr TColor kColumnHdText = 0x00008000;

// The last two colours show only while the control is disabled.
// DisabledControlDrawsHeadersInDisabledColours reads them back; in the other tests a stray
// 0x404040 or 0x505050 pixel would match no expected value.
void UseHeaderColours(TReportListView& list) {
    list.SetColorCommonHd(kBand);
    list.SetColorCommonHdText(kBandText);
    list.SetColorColumnHd(kColumnHd);
    list.SetColorColumnHdText(kColumnHdText);
    list.SetColorDisabledBkgd(0x00404040);
    list.SetColorDisabledText(0x00505050);
}

TEST_F(ListViewTest, CommonHeaderBandLinesAndAlignment) {
    // Two columns end at Xend = 201. "abc" is 18 pixels wide, "de" 12; lines
    // are 10 pixels high, so line 1 is at y 2 and line 2 at y 12, clipped to
    // the band's bottom at 20.
    struct Case {
        const char* name;
        platform::TAlignment alignment;
        int x1, x2;  // left ends of the two lines
    };
    // Left-aligned lines start at 4. Right-aligned ones end 6 pixels before Xend, so "abc" starts
    // at 201 - 18 - 6 = 177 and "de" at 183. Centred ones start at half of Xend less half their
    // own width: 91 and 94. Each line is placed by its own width, not by that of the widest line.
    const Case cases[] = {
        {"left", platform::taLeftJustify, 4, 4},
        {"right", platform::taRightJustify, 201 - 18 - 6, 201 - 12 - 6},
        {"centre", platform::taCenter, 100 - 9, 100 - 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = MakeDrawList(2, 2);
        UseHeaderColours(*list);
        list->SetCommonHeaderVisible(true);
        list->SetCommonHeader("abc\nde\nxyz");
        list->SetCommonHeaderAlignment(c.alignment);
        struct Probe {
            const char* what;
            int x, y;
            TColor expected;
        };
        const Probe probes[] = {
            {"before line 1", c.x1 - 1, 5, kBand},
            {"line 1 starts", c.x1, 5, kBandText},
            {"line 1 ends", c.x1 + 17, 5, kBandText},
            {"after line 1", c.x1 + 18, 5, kBand},
            {"line 1 top", c.x1, 2, kBandText},
            {"above line 1", c.x1 + 1, 1, kBand},
            {"before line 2", c.x2 - 1, 15, kBand},
            {"line 2 starts", c.x2, 15, kBandText},
            {"after line 2", c.x2 + 12, 15, kBand},
            {"line 2 reaches the bottom edge", c.x2 + 1, 18, kBandText},
            {"line 2 and line 3 stop at the band's bottom", c.x2 + 1, 20, platform::clBlack},
            {"light left edge", 0, 10, platform::clWhite},
            {"light top edge", 150, 0, platform::clWhite},
            {"dark bottom edge", 150, 19, platform::clGray},
            {"dark right end", 200, 10, platform::clGray},
            {"black line at Xend", 201, 10, platform::clBlack},
        };
        for (const Probe& p : probes) {
            SCOPED_TRACE(p.what);
            EXPECT_EQ(PixelAt(*list, p.x, p.y), p.expected);
        }
    }
}

// A column is 100 pixels wide plus a grid line of 1, so n whole columns end at n x 101 - 1: 100
// for one, 201 for two. Four would end at 403, which the 300 pixel client width cuts to 300. With
// column 4 leftmost only that one is left, so the band ends at 100 again.
TEST_F(ListViewTest, CommonHeaderBandEndsAtTheLastVisibleColumn) {
    struct Case {
        const char* name;
        int columns;
        int leftCol;  // data numbering
        int width;    // of the control
        int xend;
    };
    const Case cases[] = {
        {"one column", 1, 1, 300, 100},
        {"two columns", 2, 1, 300, 201},
        {"four columns cut at the client edge", 4, 1, 300, 300},
        {"scrolled to the last column", 4, 4, 150, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = MakeDrawList(c.columns, 2);
        list->SetBounds(0, 0, c.width, 200);
        UseHeaderColours(*list);
        list->SetCommonHeaderVisible(true);
        list->SetCommonHeader("");
        list->SetLeftCol(c.leftCol);
        // Stops the test if the list did not accept the scroll position, since xend is worked out
        // from the column that is leftmost.
        ASSERT_EQ(list->LeftCol(), c.leftCol);
        list->Refresh();
        // The pixel before the edge still has the fill colour and the next one is the grey edge,
        // which pins the end to a single pixel. The same pair at y 30 shows that the column header
        // row ends at the same x as the band.
        EXPECT_EQ(PixelAt(*list, c.xend - 2, 10), kBand);
        EXPECT_EQ(PixelAt(*list, c.xend - 1, 10), platform::clGray);
        EXPECT_EQ(PixelAt(*list, c.xend - 2, 30), kColumnHd) << "column header row";
        EXPECT_EQ(PixelAt(*list, c.xend - 1, 30), platform::clGray) << "column header edge at Xend";
        // When the columns are cut at the client edge, xend equals the width and lies just outside
        // the control, so there is no black line to read.
        if (c.xend < c.width) {
            EXPECT_EQ(PixelAt(*list, c.xend, 10), platform::clBlack);
        }
    }
}

TEST_F(ListViewTest, DisabledControlDrawsHeadersInDisabledColours) {
    auto list = MakeDrawList(2, 2);
    UseHeaderColours(*list);
    list->SetCommonHeaderVisible(true);
    list->SetCommonHeader("abc");
    list->SetColumnHeader(1, "abc");
    // Left alignment puts "abc" at x 4 to 21. The probes at x 5 therefore hit text and those at x
    // 30 and 50 hit plain background. Column header text starts at y 20 + 2 = 22, so y 26 is
    // inside it.
    list->SetCommonHeaderAlignment(platform::taLeftJustify);
    list->SetEnabled(false);
    list->Refresh();
    EXPECT_EQ(PixelAt(*list, 30, 10), 0x404040) << "band";
    EXPECT_EQ(PixelAt(*list, 5, 5), 0x505050) << "band text";
    EXPECT_EQ(PixelAt(*list, 50, 30), 0x404040) << "column header";
    EXPECT_EQ(PixelAt(*list, 5, 26), 0x505050) << "column header text";
}

// The characters kept are the header's length times room over text width, less 3 for the dots,
// rounded. The sort mark takes 13 pixels of the room, so the same header in the same column keeps
// 3 letters when sorted and 6 when not.
TEST_F(ListViewTest, ColumnHeaderTextIsShortenedAndLeavesRoomForTheSortMark) {
    struct Case {
        const char* name;
        int sortColumn;
        // Eight character cells of 6 pixels are compared. "abc..." fills six and leaves two blank;
        // "abcdef..." would need 54 pixels where the text rectangle has 50, so its third dot is
        // cut and only two are expected.
        std::string ink;  // from L + 4, up to the text rectangle's right edge at L + 54
    };
    const Case cases[] = {
        // Room 60 - 9 - 13 = 38 for 60 pixels: 10 x 0.633 - 3 = 3.3 -> 3.
        {"sorted", 1, InkOf("abc...  ")},
        // Room 51: 10 x 0.85 - 3 = 5.5 -> 6, clipped at the right.
        {"unsorted", -1, InkOf("abcdef..")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = MakeDrawList(2, 2);
        UseHeaderColours(*list);
        list->ReportData()->SetSortColumn(c.sortColumn);
        list->SetColumnWidth(1, 60);
        list->SetColumnHeader(1, "abcdefghij");
        EXPECT_EQ(InkAt(*list, 4, 5, 8, kColumnHdText), c.ink);
    }
}

TEST_F(ListViewTest, SortTriangleMarksTheSortedColumnAndItsDirection) {
    // An 8 x 13 font: lines of 13 pixels, so the triangle's centre is at
    // y = 2 + 6 = 8. The header is in the second column, which starts at 101.
    platform::SetFontEngine(std::make_unique<platform::TFixedFontEngine>(8, 13));
    struct Case {
        const char* name;
        int columnWidth;
        platform::TAlignment alignment;
        std::string header;
        int sortColumn;
        bool ascending;
        // This is 4, the text's left margin, plus the offset o. For left alignment o is the text
        // width plus 10: 40 + 10 gives 54, and the italic header of 42 gives 56. It may not pass
        // the column width less 12, so in the 66 wide column o is 54 and the centre 58.
        int cx;  // from the column's left edge; -1 for no triangle
        bool italic = false;
    };
    const Case cases[] = {
        {"left, ascending: o = 40 + 10", 100, platform::taLeftJustify, "abcde", 2, true, 54},
        {"left, descending", 100, platform::taLeftJustify, "abcde", 2, false, 54},
        {"centre, limited to the column width less 12", 66, platform::taCenter, "abcde", 2, true, 58},
        {"right: o = 90 - 40 - 12", 100, platform::taRightJustify, "abcde", 2, false, 42},
        // Room 80 - 22 = 58 for 80 pixels: 10 x 0.725 - 3 = 4.25 -> "abcd..." of
        // 56 pixels, o = 66 (the unshortened width would give the limit 68).
        {"shortened header measured again", 80, platform::taLeftJustify, "abcdefghij", 2, true, 4 + 66},
        {"another column sorted", 100, platform::taLeftJustify, "abcde", 1, true, -1},
        {"italic font widens the header by 2", 100, platform::taLeftJustify, "abcde", 2, true, 56, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = MakeDrawList(3, 2);
        UseHeaderColours(*list);
        if (c.italic) list->Font().SetStyle(platform::TFontStyles{platform::fsItalic});
        list->SetColumnWidth(2, c.columnWidth);
        list->SetColumnAlignment(2, c.alignment);
        list->SetColumnHeader(2, c.header);
        list->ReportData()->SetSortColumn(c.sortColumn);
        list->ReportData()->SetSortAscending(c.ascending);
        // The sort settings are changed last and through ReportData(), not through the list, so a
        // repaint is asked for before any pixel is read.
        list->Refresh();
        // With another column sorted, the probes go to 54, where this same left-aligned "abcde"
        // would have its triangle if column 2 were sorted. Plain header colour there shows that
        // none was drawn.
        const int cx = 101 + (c.cx < 0 ? 54 : c.cx);
        const int cy = 8;
        // The triangle reaches 3 pixels above and below its centre and 4 to each side at its base,
        // so an offset of 5 is just outside. Ascending points up and descending points down. Only
        // the outline is drawn, in white and grey sides, which is why the centre keeps the header
        // colour.
        if (c.cx < 0) {
            EXPECT_EQ(PixelAt(*list, cx, cy + 3), kColumnHd);
            EXPECT_EQ(PixelAt(*list, cx, cy - 3), kColumnHd);
        } else if (c.ascending) {
            EXPECT_EQ(PixelAt(*list, cx, cy + 3), platform::clWhite) << "base";
            EXPECT_EQ(PixelAt(*list, cx, cy - 3), platform::clWhite) << "apex";
            EXPECT_EQ(PixelAt(*list, cx - 4, cy + 3), platform::clGray) << "left corner";
            EXPECT_EQ(PixelAt(*list, cx, cy), kColumnHd) << "hollow";
            EXPECT_EQ(PixelAt(*list, cx + 5, cy + 3), kColumnHd);
        } else {
            EXPECT_EQ(PixelAt(*list, cx, cy - 3), platform::clGray) << "top";
            EXPECT_EQ(PixelAt(*list, cx, cy + 3), platform::clGray) << "apex";
            EXPECT_EQ(PixelAt(*list, cx + 4, cy - 3), platform::clWhite) << "right corner";
            EXPECT_EQ(PixelAt(*list, cx, cy), kColumnHd) << "hollow";
            EXPECT_EQ(PixelAt(*list, cx - 5, cy - 3), kColumnHd);
        }
    }
}

TEST_F(ListViewTest, ColumnHeaderLinesAndRaisedEdge) {
    auto list = MakeDrawList(2, 2);
    UseHeaderColours(*list);
    list->SetColumnHeadersHeight(30);
    list->SetColumnHeader(2, "ab\ncde");
    list->SetColumnAlignment(2, platform::taRightJustify);
    struct Probe {
        const char* what;
        int x, y;
        TColor expected;
    };
    // Column 2: 101 .. 201, text rectangle 105 .. 195; header rows 0 .. 29.
    const Probe probes[] = {
        {"line 1 right-aligned", 195 - 12, 5, kColumnHdText},
        {"before line 1", 195 - 13, 5, kColumnHd},
        {"line 2 below it", 195 - 18, 15, kColumnHdText},
        {"before line 2", 195 - 19, 15, kColumnHd},
        {"light left edge", 101, 15, platform::clWhite},
        {"light top edge", 150, 0, platform::clWhite},
        {"dark bottom edge", 150, 29, platform::clGray},
        {"dark right edge", 200, 15, platform::clGray},
        {"first column's edge is covered by the second header", 101, 29, platform::clWhite},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(PixelAt(*list, p.x, p.y), p.expected);
    }
}

TEST_F(ListViewTest, EmptyListShowsItsMessageCentred) {
    struct Case {
        const char* name;
        std::string message;
        // Left ends and tops of the lines expected.
        std::vector<platform::TPoint> lines;
        std::vector<int> widths;
    };
    // 300 x 200, one header row of 20: y0 = 20 - n x 10, lines at
    // y0 - 2 + (200 - y0) / 2.
    const Case cases[] = {
        {"two lines", "abcd|ef", {{138, 98}, {144, 108}}, {24, 12}},
        {"one line", "abc", {{141, 103}}, {18}},
        {"no message", "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = MakeDrawList(2, 0);
        list->SetColor(platform::clAqua);
        list->SetColorEmptyMsg(platform::clMaroon);
        list->SetEmptyMessage(c.message);
        std::vector<std::string> rendered;
        // Attached after the setters, so that paints they cause are not recorded; the list must
        // hold exactly the two cells of the single Refresh below. A list of no rows still renders
        // one row with empty text.
        list->OnBeforeRenderCell = [&](platform::TObject*, int col, int row, TColor&, TColor&, TColor&,
                                       platform::TFontStyles&, std::string& text) {
            rendered.push_back(std::to_string(col) + "," + std::to_string(row) + " '" + text + "'");
        };
        list->Refresh();
        EXPECT_EQ(rendered, (std::vector<std::string>{"1,1 ''", "2,1 ''"})) << "the empty row is drawn first";
        EXPECT_EQ(PixelAt(*list, 10, 30), platform::clAqua) << "the empty data row is covered";
        EXPECT_EQ(PixelAt(*list, 10, 20), platform::clAqua) << "from the header's bottom";
        EXPECT_EQ(PixelAt(*list, 10, 19), platform::clGray) << "header kept";
        EXPECT_EQ(PixelAt(*list, 299, 199), platform::clAqua);
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            SCOPED_TRACE(i + 1);
            const platform::TPoint p = c.lines[i];
            EXPECT_EQ(PixelAt(*list, p.X - 1, p.Y + 5), platform::clAqua);
            EXPECT_EQ(PixelAt(*list, p.X, p.Y), platform::clMaroon);
            EXPECT_EQ(PixelAt(*list, p.X + c.widths[i] - 1, p.Y + 9), platform::clMaroon);
            EXPECT_EQ(PixelAt(*list, p.X + c.widths[i], p.Y + 5), platform::clAqua);
            // Only the first line has background above it. The row above "ef" is y 107, the last
            // row of "abcd", and x 144 lies within that line's 138 to 161.
            if (i == 0) {
                EXPECT_EQ(PixelAt(*list, p.X, p.Y - 1), platform::clAqua);
            }
        }
        // The fixed font fills a letter's whole box, so the message must cover exactly its widths
        // times the line height: (24 + 12) x 10 = 360 pixels for two lines, 180 for one and 0
        // without a message.
        int maroon = 0;
        for (int y = 21; y < 200; ++y) {
            for (int x = 0; x < 300; ++x) maroon += PixelAt(*list, x, y) == platform::clMaroon;
        }
        int expected = 0;
        for (int w : c.widths) expected += w * platform::testing::LineHeight;
        EXPECT_EQ(maroon, expected) << "nothing else in the message colour";
    }
}

// The line is centred on the top of the row it names: header height + (indicator - top row) x 21.
// With row 4 on top, row 6 gives 20 + 2 x 21 = 62. One past the last row is still valid and marks
// the end of the list; 0, rows scrolled off the top and anything further down draw nothing.
TEST_F(ListViewTest, InterRowIndicatorLine) {
    struct Case {
        const char* name;
        bool commonHeader;
        int height;  // of the control: 500 shows all rows
        int topRow;
        int indicator;
        int y;  // centre row of the line; -1 for none
    };
    // 20 data rows; data rows are 20 high plus a grid line.
    const Case cases[] = {
        {"before row 3", false, 500, 1, 3, 20 + 2 * 21},
        {"before the top row", false, 500, 1, 1, 20},
        {"under the last row", false, 500, 1, 21, 20 + 20 * 21},
        {"two header rows, top row", true, 500, 1, 1, 40},
        {"scrolled: before row 6 with row 4 on top", false, 200, 4, 6, 20 + 2 * 21},
        {"above the top row", false, 200, 4, 3, -1},
        {"beyond the last row", false, 500, 1, 22, -1},
        {"none", false, 500, 1, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = MakeDrawList(2, 20);
        list->SetBounds(0, 0, 300, c.height);
        list->SetCommonHeaderVisible(c.commonHeader);
        list->SetTopRow(c.topRow);
        // All 20 rows need 20 + 20 x 21 = 440 pixels, so only the 200 high control has something
        // to scroll. If row 4 did not become the top row, the expected y would be wrong, so the
        // case stops here.
        ASSERT_EQ(list->TopRow(), c.topRow);
        list->SetInterRowIndicator(c.indicator);
        int redRows = 0;
        int firstRed = -1;
        for (int y = 0; y < c.height; ++y) {
            if (PixelAt(*list, 150, y) == platform::clRed) {
                if (firstRed < 0) firstRed = y;
                ++redRows;
            }
        }
        if (c.y < 0) {
            EXPECT_EQ(redRows, 0);
            continue;
        }
        // A width of 3 covers one row on either side of the centre, so red begins at y - 1.
        EXPECT_EQ(firstRed, c.y - 1);
        EXPECT_EQ(redRows, 3) << "InterRowIndicatorWidth";
        EXPECT_EQ(PixelAt(*list, 0, c.y), platform::clRed) << "from x = 0";
        EXPECT_EQ(PixelAt(*list, 299, c.y), platform::clRed) << "to the right edge";
    }
}

// Row 2 starts at 20 + 21 = 41. With a width of 1 only that row is coloured, and the neighbours 40
// and 42 keep what was there.
TEST_F(ListViewTest, InterRowIndicatorColourAndWidth) {
    auto list = MakeDrawList(2, 5);
    list->SetInterRowIndicatorColor(platform::clBlue);
    list->SetInterRowIndicatorWidth(1);
    list->SetInterRowIndicator(2);
    EXPECT_EQ(PixelAt(*list, 150, 41), platform::clBlue);
    EXPECT_NE(PixelAt(*list, 150, 40), platform::clBlue);
    EXPECT_NE(PixelAt(*list, 150, 42), platform::clBlue);
    list->SetInterRowIndicator(0);
    EXPECT_NE(PixelAt(*list, 150, 41), platform::clBlue) << "the next paint leaves the line out";
}

TEST_F(ListViewTest, SuspendedPaintLeavesThePixelsAlone) {
    auto list = MakeDrawList(2, 3);
    list->SetColorBkgdShaded(platform::clYellow);
    const TRect cell = DataCellRect(*list, 1, 1);
    // Shows that row 1 really uses the shaded colour; otherwise finding yellow again after the
    // change to lime would prove nothing.
    ASSERT_EQ(PixelAt(*list, cell.Left + 50, cell.Top + 15), platform::clYellow);
    list->SetPaintSuspended(true);
    // The counter is cleared once painting is suspended, so PaintCalls counts just the paints
    // caused by the two setters below. They must still reach Paint, which then draws nothing.
    list->ResetPaints();
    list->SetColorBkgdShaded(platform::clLime);
    list->SetInterRowIndicator(2);
    EXPECT_GT(list->PaintCalls, 0);
    EXPECT_EQ(PixelAt(*list, cell.Left + 50, cell.Top + 15), platform::clYellow);
    EXPECT_NE(PixelAt(*list, 150, 41), platform::clRed);
    // Both changes made during the suspension were stored and appear together now, without a
    // Refresh: the lime shading and the indicator before row 2 at y 41.
    list->SetPaintSuspended(false);
    EXPECT_EQ(PixelAt(*list, cell.Left + 50, cell.Top + 15), platform::clLime) << "clearing it repaints";
    EXPECT_EQ(PixelAt(*list, 150, 41), platform::clRed);
}

}  // namespace
}  // namespace orvex::testing
