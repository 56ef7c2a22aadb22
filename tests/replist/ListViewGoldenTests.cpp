// Whole pictures of report list views in a few typical configurations.
//
// With the fixed test font each picture is compared pixel for pixel with the
// golden PNG under tests/replist/golden; ORVEX_UPDATE_GOLDEN=1 in the
// environment rewrites the goldens instead. A mismatch leaves the picture that
// was drawn beside the test binary (NAME-actual.png) for a look.
//
// The same configurations drawn with the FreeType engine are saved beside the
// test binary (NAME-freetype.png) for people to look at; they are not compared.
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>

#include "support/ListViewSupport.h"
#include "base/Orvex_base.h"
#include "platform/FontEngine.h"
#include "platform/Random.h"

namespace orvex::testing {
namespace {

using platform::TColor;
using platform::TGridOptions;

// The demo's options for its lists: fixed lines, vertical lines, column
// sizing, row selection and thumb tracking.
const TGridOptions kDemoOptions{platform::goFixedVertLine, platform::goFixedHorzLine, platform::goVertLine,
                                platform::goColSizing,     platform::goRowSelect,     platform::goThumbTracking};

const char* const kFirstNames[] = {"Claire", "John", "Patty", "Woody", "Jim", "Barbara"};
const char* const kLastNames[] = {"Smith", "Mailer", "Henderson", "Illiadus", "Mayer"};

// The demo's left list as its form lays it out, after its OnShow handler
// filled it, with the generator seeded to a fixed value.
void DemoLeftList(TReportListView& list) {
    list.SetBounds(0, 0, 305, 321);
    list.Font().SetHeight(-13);
    list.SetNrOfColumns(2);
    list.SetNrOfRows(5);
    list.SetColorHigh(13408614);
    list.SetColorText(8192);
    list.SetColorBkgdNormal(platform::clWhite);
    list.SetColorBkgdShaded(15786192);
    list.SetColorHighText(platform::clWhite);
    list.SetColorSelectedRow(9747181);
    list.SetColorSelectedRowText(platform::clNavy);
    list.SetDefaultColWidth(64);
    list.SetDefaultRowHeight(20);
    list.SetInterRowIndicatorColor(platform::clRed);
    list.SetOptions(kDemoOptions);
    list.SetRowSelectMode(2);
    list.SetRowColPattern(1);
    list.SetColumnWidth(1, 151);
    list.SetColumnWidth(2, 147);

    list.SetInterRowIndicatorColor(platform::clBlue);
    list.SetColumnHeader(1, "Name");
    list.SetColumnHeader(2, "Password");
    platform::SetRandSeed(20261216);
    for (int row = 1; row <= list.NrOfRows(); ++row) {
        const std::string first = kFirstNames[platform::Random(6)];
        const std::string last = kLastNames[platform::Random(5)];
        list.SetCellText(1, row, first + " " + last);
        list.SetCellText(2, row, RandomPassword(8));
    }
}

// Both header rows, a check-box, a radio and a masked column, selected and
// disabled rows, a highlighted row and a sorted column.
void FeatureList(TReportListView& list) {
    list.SetBounds(0, 0, 330, 200);
    list.SetScrollBars(platform::ssNone);
    list.SetNrOfColumns(4);
    list.SetNrOfRows(6);
    list.SetDefaultRowHeight(20);
    list.SetCommonHeaderVisible(true);
    list.SetCommonHeader("Accounts\nsecond line");
    list.SetCommonHeaderHeight(30);
    list.SetColumnWidth(1, 100);
    list.SetColumnWidth(2, 70);
    list.SetColumnWidth(3, 70);
    list.SetColumnWidth(4, 80);
    const char* const headers[] = {"Name", "Active", "Level", "Secret"};
    for (int col = 1; col <= 4; ++col) list.SetColumnHeader(col, headers[col - 1]);
    list.SetColumnAlignment(3, platform::taCenter);
    list.SetColumnAlignment(4, platform::taRightJustify);
    list.ReportData()->SetCheckMode(2, cmBox);
    list.ReportData()->SetCheckMode(3, cmRadio);
    list.SetMaskedColumn(4, true);
    TStringArray& table = *list.ReportData()->Table();
    for (int row = 1; row <= 6; ++row) {
        table.SetCell(1, row, "Row " + std::to_string(row) + " with a long name");
        table.SetCell(2, row, std::string(row % 2 ? "X" : " ") + "on");
        table.SetCell(3, row, std::string(row % 3 ? " " : "X") + std::to_string(row));
        table.SetCell(4, row, "pw" + std::to_string(row));
    }
    table.SetRowAttrib(2, kRowSelected);
    table.SetRowAttrib(3, kRowSelected);
    table.SetRowAttrib(5, kRowDisabled);
    list.SetHighLightRow(4);
    list.ReportData()->SetSortColumn(1);
    list.ReportData()->SetSortAscending(false);
    list.Refresh();
}

void EmptyList(TReportListView& list) {
    list.SetBounds(0, 0, 240, 160);
    list.SetNrOfColumns(2);
    list.SetColumnWidth(1, 110);
    list.SetColumnWidth(2, 110);
    list.SetColumnHeader(1, "Name");
    list.SetColumnHeader(2, "Password");
    list.SetNrOfRows(0);
    list.SetColorEmptyMsg(platform::clMaroon);
    list.SetEmptyMessage("Nothing here yet|drop rows on this list");
}

// More rows than fit, scrolled down, with the indicator between two rows.
void ScrolledListWithIndicator(TReportListView& list) {
    list.SetBounds(0, 0, 260, 170);
    list.SetScrollBars(platform::ssVertical);
    list.SetNrOfColumns(2);
    list.SetNrOfRows(30);
    list.SetDefaultRowHeight(18);
    list.SetColumnWidth(1, 110);
    list.SetColumnWidth(2, 110);
    list.SetColumnHeader(1, "Row");
    list.SetColumnHeader(2, "Value");
    list.SetRowColPattern(2);
    for (int row = 1; row <= 30; ++row) {
        list.SetCellText(1, row, "Row " + std::to_string(row));
        list.SetCellText(2, row, std::to_string(row * row));
    }
    list.SetTopRow(10);
    list.SetInterRowIndicator(12);
}

struct Configuration {
    const char* name;
    std::function<void(TReportListView&)> build;
};

const Configuration kConfigurations[] = {
    {"demo-left-list", DemoLeftList},
    {"features", FeatureList},
    {"empty-message", EmptyList},
    {"scrolled-indicator", ScrolledListWithIndicator},
};

std::string GoldenPath(const std::string& name) { return std::string(REPLIST_GOLDEN_DIR) + "/" + name + ".png"; }
std::string OutputPath(const std::string& name) { return std::string(REPLIST_TEST_OUTPUT_DIR) + "/" + name + ".png"; }

bool UpdatingGoldens() {
    const char* value = std::getenv("ORVEX_UPDATE_GOLDEN");
    return value != nullptr && std::string(value) == "1";
}

// Where two pictures differ: empty when they are equal.
std::string Differences(const platform::TBitmap& actual, const platform::TBitmap& golden) {
    std::ostringstream out;
    if (actual.Width() != golden.Width() || actual.Height() != golden.Height()) {
        out << "size " << actual.Width() << "x" << actual.Height() << ", golden " << golden.Width() << "x"
            << golden.Height();
        return out.str();
    }
    int count = 0;
    for (int y = 0; y < actual.Height(); ++y) {
        for (int x = 0; x < actual.Width(); ++x) {
            if (actual.Pixel(x, y) == golden.Pixel(x, y)) continue;
            if (count == 0) out << "first at (" << x << ", " << y << "); ";
            ++count;
        }
    }
    if (count > 0) out << count << " pixels differ";
    return out.str();
}

TEST_F(ListViewTest, PicturesMatchTheirGoldens) {
    for (const Configuration& c : kConfigurations) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TCountingListView> list(MakeShownList());
        c.build(*list);
        platform::TBitmap picture;
        list->CopyToBitmap(picture);
        if (UpdatingGoldens()) {
            picture.SaveToPNG(GoldenPath(c.name));
            continue;
        }
        platform::TBitmap golden;
        ASSERT_NO_THROW(golden.LoadFromPNG(GoldenPath(c.name))) << "run with ORVEX_UPDATE_GOLDEN=1 to create it";
        const std::string differences = Differences(picture, golden);
        if (!differences.empty()) picture.SaveToPNG(OutputPath(std::string(c.name) + "-actual"));
        EXPECT_EQ(differences, "");
    }
}

TEST_F(ListViewTest, PicturesWithFreeTypeAreSavedForPeople) {
    platform::SetFontEngine(nullptr);
    for (const Configuration& c : kConfigurations) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TCountingListView> list(MakeShownList());
        c.build(*list);
        const std::string path = OutputPath(std::string(c.name) + "-freetype");
        list->SaveToPNG(path);
        platform::TBitmap picture;
        picture.LoadFromPNG(path);
        EXPECT_EQ(picture.Width(), list->Width());
        EXPECT_EQ(picture.Height(), list->Height());
    }
}

// Names beyond ASCII, drawn by the FreeType engine, for people to look at;
// the middle column is narrow, so its names end in "...".
TEST_F(ListViewTest, AUtf8ListWithFreeTypeIsSavedForPeople) {
    platform::SetFontEngine(nullptr);
    std::unique_ptr<TCountingListView> list(MakeShownList());
    list->SetBounds(0, 0, 320, 150);
    list->SetNrOfColumns(3);
    list->SetColumnWidth(1, 120);
    list->SetColumnWidth(2, 70);
    list->SetColumnWidth(3, 110);
    list->SetColumnHeader(1, "Name");
    list->SetColumnHeader(2, "St\xC3\xA4\x64te");
    list->SetColumnHeader(3, "\xE2\x82\xAC");
    const char* rows[][3] = {
        {"M\xC3\xBCller", "K\xC3\xB6ln am Rhein", "12,50 \xE2\x82\xAC"},
        {"Fran\xC3\xA7oise", "Besan\xC3\xA7on", "caf\xE9 (1 byte)"},
        {"\xD0\x94\xD0\xBC\xD0\xB8\xD1\x82\xD1\x80\xD0\xB8\xD0\xB9",
         "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", "\xE2\x82\xAC 7"},
        {"\xE5\xB1\xB1\xE7\x94\xB0", "\xE6\x9D\xB1\xE4\xBA\xAC\xE9\x83\xBD", "\xF0\x9F\x98\x80"},
    };
    list->SetNrOfRows(4);
    for (int row = 1; row <= 4; ++row) {
        for (int col = 1; col <= 3; ++col) list->SetCellText(col, row, rows[row - 1][col - 1]);
    }
    const std::string path = OutputPath("utf8-names-freetype");
    list->SaveToPNG(path);
    platform::TBitmap picture;
    picture.LoadFromPNG(path);
    EXPECT_EQ(picture.Width(), list->Width());
}

TEST_F(ListViewTest, DemoLeftListFillsWithTheDemoTables) {
    std::unique_ptr<TCountingListView> list(MakeShownList());
    DemoLeftList(*list);
    for (int row = 1; row <= 5; ++row) {
        SCOPED_TRACE(row);
        const std::string name = list->GetCellText(1, row);
        const std::size_t blank = name.find(' ');
        ASSERT_NE(blank, std::string::npos);
        EXPECT_NE(std::find(std::begin(kFirstNames), std::end(kFirstNames), name.substr(0, blank)),
                  std::end(kFirstNames));
        EXPECT_NE(std::find(std::begin(kLastNames), std::end(kLastNames), name.substr(blank + 1)),
                  std::end(kLastNames));
        EXPECT_EQ(list->GetCellText(2, row).size(), 8u);
    }
    EXPECT_EQ(list->ColumnWidth(1), 151);
    EXPECT_EQ(list->ColumnWidth(2), 147);
}

}  // namespace
}  // namespace orvex::testing
