// Exports of the report list view: what the list adds to the report data's
// export (its masked columns, alignments, visible common header, its own
// Sender for OnBeforeHTMLExport and its own error class).
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "support/ListViewSupport.h"

namespace orvex::testing {
namespace {

using Lines = std::vector<std::string>;

// Runs a small two-column list through its exports and compares the complete text, or telling
// fragments of it, with what the list should add to its report data's output. Each test starts
// from the same four cells, written in SetUp, and changes one aspect: masks, filter, alignments,
// common header, events or target file. Text() supplies headerless options to which a test adds a
// format, so the expected strings hold little besides cell text.
class ListExportTest : public ListViewTest {
protected:
    void SetUp() override {
        ListViewTest::SetUp();
        list = Own<TReportListView>(nullptr);
        list->SetNrOfColumns(2);
        list->SetNrOfRows(2);
        list->SetColumnHeader(1, "User");
        list->SetColumnHeader(2, "PIN");
        list->SetCellText(1, 1, "ann");
        list->SetCellText(2, 1, "1234");
        list->SetCellText(1, 2, "bob");
        list->SetCellText(2, 2, "9876");
    }
    // Entry 0 of masked stands for data column 1. Format keeps its default, which gives
    // tab-separated lines ending in a line feed, as the expected strings below show.
    static TExportOptions Text(std::vector<bool> masked = {}) {
        TExportOptions options;
        options.ColumnHeaders = false;
        options.MaskedColumns = std::move(masked);
        return options;
    }
    TReportListView* list = nullptr;
};

TEST_F(ListExportTest, AColumnMaskedOnEitherSideIsMasked) {
    struct Case {
        const char* name;
        std::vector<bool> listMasks;  // data columns 1, 2
        std::vector<bool> optionMasks;
        std::string expected;
    };
    // The two masks are combined with OR, and an options vector shorter than the column count
    // leaves the remaining columns to the list: {true} masks column 1 and says nothing of column
    // 2. A false in the options therefore cannot reveal a column that the list masks.
    const Case cases[] = {
        {"neither", {false, false}, {}, "ann\t1234\nbob\t9876\n"},
        {"the list's", {false, true}, {}, "ann\t******\nbob\t******\n"},
        {"the options'", {false, false}, {true}, "******\t1234\n******\t9876\n"},
        {"both, different columns", {false, true}, {true, false}, "******\t******\n******\t******\n"},
        {"the options cannot unmask the list's", {false, true}, {false, false}, "ann\t******\nbob\t******\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is shared by the cases, so both masks are written each time; otherwise a mask
        // from an earlier case would carry over.
        for (int col = 1; col <= 2; ++col) list->SetMaskedColumn(col, c.listMasks[static_cast<std::size_t>(col - 1)]);
        EXPECT_EQ(list->Export(Text(c.optionMasks)), c.expected);
        TExportOptions csv = Text(c.optionMasks);
        csv.Format = TExportFormat::Csv;
        const std::string out = list->Export(csv);
        // The CSV check derives from the text expectation: where a value is absent there, it must
        // not leak through the other format either.
        if (c.expected.find("1234") == std::string::npos) {
            EXPECT_EQ(out.find("1234"), std::string::npos) << out;
        }
        if (c.expected.find("ann") == std::string::npos) {
            EXPECT_EQ(out.find("ann"), std::string::npos) << out;
        }
    }
}

// A filtered list exports the rows it shows, in every format; clearing the
// filter brings the others back.
TEST_F(ListExportTest, AFilteredListExportsItsShownRowsOnly) {
    list->SetFilter("BO");
    EXPECT_EQ(list->Export(Text()), "bob\t9876\n");
    TExportOptions csv = Text();
    csv.Format = TExportFormat::Csv;
    csv.ColumnHeaders = true;
    // CSV lines end in CR LF, unlike the text export's bare line feed.
    EXPECT_EQ(list->Export(csv), "User,PIN\r\nbob,9876\r\n");
    TExportOptions html = Text();
    html.Format = TExportFormat::Html;
    const std::string page = list->Export(html);
    EXPECT_NE(page.find("bob"), std::string::npos) << page;
    EXPECT_EQ(page.find("ann"), std::string::npos) << page;

    list->SetFilter("nobody");
    // With headers off and no row passing, nothing remains to be written, not even a line end.
    EXPECT_EQ(list->Export(Text()), "");
    list->ClearFilter();
    EXPECT_EQ(list->Export(Text()), "ann\t1234\nbob\t9876\n");
}

TEST_F(ListExportTest, HtmlTakesTheListsAlignmentsAndItsVisibleCommonHeader) {
    list->SetColumnAlignment(1, platform::taCenter);
    list->SetColumnAlignment(2, platform::taRightJustify);
    list->SetCommonHeader("Staff\nlist");
    TExportOptions options;
    options.Format = TExportFormat::Html;

    // The list has a common header text by now, but the caption depends on its visibility, which
    // is still off here.
    const std::string hidden = list->Export(options);
    EXPECT_EQ(hidden.find("<caption>"), std::string::npos) << "the header band is not shown";
    EXPECT_NE(hidden.find("<tr><th style=\"text-align:center\">User</th><th style=\"text-align:right\">PIN</th></tr>"),
              std::string::npos)
        << hidden;
    EXPECT_NE(hidden.find("<tr><td style=\"text-align:center\">ann</td><td style=\"text-align:right\">1234</td></tr>"),
              std::string::npos)
        << hidden;

    list->SetCommonHeaderVisible(true);
    EXPECT_NE(list->Export(options).find("<caption>Staff<br>list</caption>"), std::string::npos);
}

TEST_F(ListExportTest, TheListRaisesItsHtmlEventAsSenderAndTheDataItsTextEvent) {
    EventSpy spy;
    // The spy is attached after this handler and both take effect: the log holds the plain "bob"
    // while the page holds it in italics.
    list->OnBeforeHTMLExport = [](platform::TObject*, std::string& Text, int Col, int Row) {
        if (Col == 1 && Row == 2) Text = "<i>" + Text + "</i>";
    };
    spy.AttachOnly(*list, {"OnBeforeHTMLExport"});
    spy.AttachOnly(*list->ReportData(), {"OnExportText"});
    TExportOptions html;
    html.Format = TExportFormat::Html;
    html.ColumnHeaders = false;
    EXPECT_NE(list->Export(html).find("<td style=\"text-align:left\"><i>bob</i></td>"), std::string::npos);
    // The HTML event comes once per cell, row by row, with column before row.
    EXPECT_EQ(spy.Log(), (Lines{"OnBeforeHTMLExport ann 1 1", "OnBeforeHTMLExport 1234 2 1",
                                "OnBeforeHTMLExport bob 1 2", "OnBeforeHTMLExport 9876 2 2"}));
    for (const auto& event : spy.Events()) EXPECT_EQ(event.Sender, list);

    spy.Clear();
    list->Export(Text());
    // The text event comes once per row with the joined line, so its column argument stays 1.
    EXPECT_EQ(spy.Log(), (Lines{"OnExportText 1 1 ann\t1234", "OnExportText 1 2 bob\t9876"}));
    ASSERT_FALSE(spy.Events().empty());
    EXPECT_EQ(spy.Events().front().Sender, list->ReportData());
}

TEST_F(ListExportTest, FileExportWritesTheSameAndFailsWithTheListsError) {
    const std::string target = ::testing::TempDir() + "list-export-test.txt";
    list->SetMaskedColumn(2, true);
    list->ExportToFile(target, Text());
    std::ifstream in(target, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, "ann\t******\nbob\t******\n");

    // A path below a regular file cannot be opened and yields ENOTDIR, so the file written above
    // must still exist at this point.
    const std::string unreachable = target + "/inside.txt";
    try {
        list->ExportToFile(unreachable, Text());
        FAIL() << "no error";
    } catch (const EOrvexRepListError& error) {
        EXPECT_NE(std::string(error.what()).find(unreachable), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find(std::strerror(ENOTDIR)), std::string::npos) << error.what();
    }
    std::remove(target.c_str());
}

}  // namespace
}  // namespace orvex::testing
