// Exports of the report data: every cell as a user sees it in each of the
// three formats, the rows taken, the two export events, and the file that is
// replaced only by a complete export.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "replist/RLData.h"
#include "support/EventSpy.h"

namespace orvex {
namespace {

using platform::testing::EventSpy;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

// Fields not set here keep their defaults. The tests rely on that for the separator, which is a
// tab unless a test sets another.
TExportOptions Options(TExportFormat format, bool headers = false) {
    TExportOptions options;
    options.Format = format;
    options.ColumnHeaders = headers;
    return options;
}

// One column, one row holding the stored text as it is (marker included).
void OneCell(TRLData& data, TCheckMode mode, const std::string& stored) {
    // The size comes first, as the check mode and the cell need column 1 and row 1 to exist.
    data.SetNrOfColumns(1);
    data.SetNrOfRows(1);
    data.SetCheckMode(1, mode);
    data.Table()->SetCell(1, 1, stored);
}

// The content of the single <td> of an HTML export.
std::string HtmlCell(const std::string& html) {
    // The search is for the exact opening tag, so a change to the cell's style attribute ends in
    // "<no cell>", a text that fails the comparison and says why.
    const std::string open = "<td style=\"text-align:left\">";
    const std::size_t start = html.find(open);
    const std::size_t end = html.find("</td>");
    if (start == std::string::npos || end == std::string::npos) return "<no cell>";
    return html.substr(start + open.size(), end - start - open.size());
}

TEST(RLDataExport, EveryCellAsAUserSeesItInEachFormat) {
    struct Case {
        const char* name;
        TCheckMode mode;
        // A mask gives six asterisks whatever is stored, so neither the length, an empty cell nor
        // the check state shows through.
        bool masked;
        // In a check column the first byte is the marker: a space means unchecked, another
        // character checked, and an empty cell counts as unchecked.
        std::string stored;
        // A line break or tab becomes one space, which keeps a row on one line and its columns
        // apart. CR LF counts as one break, so "a\r\n\nb" has two breaks and gives two spaces. The
        // check mark is followed by a space only if text follows.
        std::string text;
        // A comma, a quote, CR or LF puts the cell in quotes, with inner quotes doubled and breaks
        // kept as they are. A tab needs no quotes here.
        std::string csv;
        // The five markup characters are escaped, while line breaks and tabs pass through
        // unchanged.
        std::string html;
    };
    const Case cases[] = {
        {"plain", cmNone, false, "abc", "abc", "abc", "abc"},
        {"comma", cmNone, false, "a,b", "a,b", "\"a,b\"", "a,b"},
        {"quotes are doubled", cmNone, false, "say \"hi\"", "say \"hi\"", "\"say \"\"hi\"\"\"", "say &quot;hi&quot;"},
        {"CR LF", cmNone, false, "a\r\nb", "a b", "\"a\r\nb\"", "a\r\nb"},
        {"lone CR", cmNone, false, "a\rb", "a b", "\"a\rb\"", "a\rb"},
        {"lone LF", cmNone, false, "a\nb", "a b", "\"a\nb\"", "a\nb"},
        {"LF after CR LF", cmNone, false, "a\r\n\nb", "a  b", "\"a\r\n\nb\"", "a\r\n\nb"},
        {"tab", cmNone, false, "a\tb", "a b", "a\tb", "a\tb"},
        {"markup characters", cmNone, false, "<&>\"'", "<&>\"'", "\"<&>\"\"'\"", "&lt;&amp;&gt;&quot;&#39;"},
        {"UTF-8", cmNone, false, "Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m \xE2\x82\xAC", "Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m \xE2\x82\xAC",
         "Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m \xE2\x82\xAC", "Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m \xE2\x82\xAC"},
        {"empty", cmNone, false, "", "", "", ""},
        {"a plain column keeps an X in front", cmNone, false, "Xabc", "Xabc", "Xabc", "Xabc"},
        {"checked box", cmBox, false, "Xdone", "\xE2\x98\x91 done", "\xE2\x98\x91 done", "\xE2\x98\x91 done"},
        {"unchecked box", cmBox, false, " todo", "\xE2\x98\x90 todo", "\xE2\x98\x90 todo", "\xE2\x98\x90 todo"},
        {"any other marker is checked", cmBox, false, "*yes", "\xE2\x98\x91 yes", "\xE2\x98\x91 yes", "\xE2\x98\x91 yes"},
        {"checked box without text", cmBox, false, "X", "\xE2\x98\x91", "\xE2\x98\x91", "\xE2\x98\x91"},
        {"empty cell of a box column", cmBox, false, "", "\xE2\x98\x90", "\xE2\x98\x90", "\xE2\x98\x90"},
        {"box text with a comma", cmBox, false, "Xa,b", "\xE2\x98\x91 a,b", "\"\xE2\x98\x91 a,b\"", "\xE2\x98\x91 a,b"},
        {"checked radio", cmRadio, false, "Xon", "\xE2\x97\x89 on", "\xE2\x97\x89 on", "\xE2\x97\x89 on"},
        {"unchecked radio without text", cmRadio, false, " ", "\xE2\x97\x8B", "\xE2\x97\x8B", "\xE2\x97\x8B"},
        {"masked", cmNone, true, "secret, \"quoted\"", "******", "******", "******"},
        {"masked empty cell", cmNone, true, "", "******", "******", "******"},
        {"masked check column shows no state", cmBox, true, "Xpin", "******", "******", "******"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRLData data(nullptr);
        OneCell(data, c.mode, c.stored);
        for (const TExportFormat format : {TExportFormat::Text, TExportFormat::Csv, TExportFormat::Html}) {
            TExportOptions options = Options(format);
            // The vector counts from 0, so its first element stands for column 1. Left empty, it
            // masks nothing.
            if (c.masked) options.MaskedColumns = {true};
            const std::string out = data.Export(options);
            switch (format) {
                // Even an empty cell gives a line, so the text export of the "empty" case is a
                // lone line feed. CSV ends its lines with CR LF instead.
                case TExportFormat::Text: EXPECT_EQ(out, c.text + "\n"); break;
                case TExportFormat::Csv: EXPECT_EQ(out, c.csv + "\r\n"); break;
                case TExportFormat::Html: EXPECT_EQ(HtmlCell(out), c.html); break;
            }
        }
    }
}

// Two columns and three rows; the names line comes first when asked for.
class RLDataExportRows : public ::testing::Test {
protected:
    void SetUp() override {
        data.SetNrOfColumns(2);
        data.SetNrOfRows(3);
        data.SetColumnName(1, "Name");
        // The comma in the name makes the CSV names line need quotes, just as a cell would.
        data.SetColumnName(2, "City, Land");
        const char* texts[3][2] = {{"Ann", "Oslo"}, {"Bob", "Rome"}, {"Cy", "Lima"}};
        for (int row = 1; row <= 3; ++row) {
            for (int col = 1; col <= 2; ++col) data.Table()->SetCell(col, row, texts[row - 1][col - 1]);
        }
    }
    TRLData data{nullptr};
};

TEST_F(RLDataExportRows, LinesSeparatorsAndTheRowsTaken) {
    struct Case {
        const char* name;
        TExportFormat format;
        bool headers;
        bool selectedOnly;
        std::string separator;
        std::string expected;
    };
    const Case cases[] = {
        {"text with names", TExportFormat::Text, true, false, "\t", "Name\tCity, Land\nAnn\tOslo\nBob\tRome\nCy\tLima\n"},
        {"text without names", TExportFormat::Text, false, false, "\t", "Ann\tOslo\nBob\tRome\nCy\tLima\n"},
        {"own separator", TExportFormat::Text, false, false, " | ", "Ann | Oslo\nBob | Rome\nCy | Lima\n"},
        {"csv with names", TExportFormat::Csv, true, false, "\t",
         "Name,\"City, Land\"\r\nAnn,Oslo\r\nBob,Rome\r\nCy,Lima\r\n"},
        {"csv ignores the separator", TExportFormat::Csv, false, false, ";", "Ann,Oslo\r\nBob,Rome\r\nCy,Lima\r\n"},
        {"selected rows only", TExportFormat::Text, false, true, "\t", "Ann\tOslo\nCy\tLima\n"},
    };
    // Row 1 selected, row 2 only disabled, row 3 selected and disabled.
    data.Table()->SetRowAttrib(1, 0x80);
    // The attributes are bits, and 0xC0 is 0x80 and 0x40 together. Taking each row with a nonzero
    // attribute would wrongly add row 2, and comparing with 0x80 alone would lose row 3.
    data.Table()->SetRowAttrib(2, 0x40);
    data.Table()->SetRowAttrib(3, 0xC0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TExportOptions options = Options(c.format, c.headers);
        options.SelectedRowsOnly = c.selectedOnly;
        options.Separator = c.separator;
        EXPECT_EQ(data.Export(options), c.expected);
    }
}

TEST_F(RLDataExportRows, RowsGoInTheTablesOrderNotTheStorageOrder) {
    // Descending by name turns the stored Ann, Bob, Cy around without moving the cells in storage.
    data.Table()->Sort(1, -1, false);
    EXPECT_EQ(data.Export(Options(TExportFormat::Text)), "Cy\tLima\nBob\tRome\nAnn\tOslo\n");
}

TEST_F(RLDataExportRows, ExportTextSeesEveryLineAndWhatItLeavesIsWritten) {
    EventSpy spy;
    data.Table()->SetRowAttrib(3, 0x80);
    // The names line gets a prefix, row 2 is left out.
    data.OnExportText = [](platform::TObject*, int mode, int index, std::string& OutText) {
        if (mode == 0) OutText = "# " + OutText;
        // An emptied line is dropped together with its line end, so no blank line remains. That
        // differs from a row that is empty by itself with no handler assigned, which still gives
        // its line end.
        if (mode == 1 && index == 2) OutText.clear();
    };
    // Attached after the handler is assigned, since a later assignment would replace the spy. The
    // log holds each line as it was before the handler changed it: no "# " in the names line, and
    // row 2 present although it is left out.
    spy.Attach(data);
    EXPECT_EQ(data.Export(Options(TExportFormat::Csv, true)), "# Name,\"City, Land\"\r\nAnn,Oslo\r\nCy,Lima\r\n");
    EXPECT_EQ(spy.Log(), (Lines{"OnExportText 0 0 Name,\"City, Land\"", "OnExportText 1 1 Ann,Oslo",
                                "OnExportText 1 2 Bob,Rome", "OnExportText 1 3 Cy,Lima"}));
    ASSERT_FALSE(spy.Events().empty());
    EXPECT_EQ(spy.Events().front().Sender, &data);

    spy.Clear();
    TExportOptions selected = Options(TExportFormat::Text);
    selected.SelectedRowsOnly = true;
    EXPECT_EQ(data.Export(selected), "Cy\tLima\n");
    // Row 3 is the first line written here, yet the event gets 3 and not 1. A handler can use the
    // index to look up cells.
    EXPECT_EQ(spy.Log(), (Lines{"OnExportText 1 3 Cy\tLima"})) << "the index is the data row";

    spy.Clear();
    data.Export(Options(TExportFormat::Html, true));
    EXPECT_EQ(spy.Count("OnExportText"), 0) << "HTML has its own event";
}

TEST_F(RLDataExportRows, HtmlIsACompleteDocumentWithCaptionHeadAndBody) {
    // The header is escaped and its line feed becomes a <br>, so the & turns into &amp; while the
    // tag stays markup.
    data.SetCommonHeader("Visits\nQ1 & Q2");
    // Cutting the table to two rows drops Cy, which keeps the expected document short.
    data.SetNrOfRows(2);
    data.Table()->SetCell(2, 2, "<Rome>");
    EXPECT_EQ(data.Export(Options(TExportFormat::Html, true)),
              "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n</head>\n<body>\n<table>\n"
              "<caption>Visits<br>Q1 &amp; Q2</caption>\n"
              "<thead>\n<tr><th style=\"text-align:left\">Name</th><th style=\"text-align:left\">City, Land</th></tr>\n"
              "</thead>\n"
              "<tbody>\n"
              "<tr><td style=\"text-align:left\">Ann</td><td style=\"text-align:left\">Oslo</td></tr>\n"
              "<tr><td style=\"text-align:left\">Bob</td><td style=\"text-align:left\">&lt;Rome&gt;</td></tr>\n"
              "</tbody>\n</table>\n</body>\n</html>\n");

    // An empty common header leaves out the caption element altogether, and an export without
    // names leaves out the thead, so the body's first row follows the tbody tag directly.
    data.SetCommonHeader("");
    const std::string bare = data.Export(Options(TExportFormat::Html, false));
    EXPECT_EQ(bare.find("<caption>"), std::string::npos);
    EXPECT_EQ(bare.find("<thead>"), std::string::npos);
    EXPECT_NE(bare.find("<tbody>\n<tr><td"), std::string::npos);
}

TEST_F(RLDataExportRows, BeforeHtmlExportGetsEveryCellEscapedAndMayAddMarkup) {
    EventSpy spy;
    data.SetNrOfRows(2);
    data.Table()->SetCell(2, 2, "<Rome>");
    data.OnBeforeHTMLExport = [](platform::TObject*, std::string& Text, int Col, int Row) {
        // The handler gets text that is already escaped, and its result is written as it stands.
        // The added <b> therefore works as markup while the cell's own <Rome> remains text. Row 0
        // is the names line, which this condition passes over.
        if (Col == 2 && Row >= 1) Text = "<b>" + Text + "</b>";
    };
    spy.Attach(data);
    const std::string html = data.Export(Options(TExportFormat::Html, true));
    // The events come row by row and by column within a row, names first. The texts lack the <b>
    // because the spy logs them before the handler runs.
    EXPECT_EQ(spy.Log(), (Lines{"OnBeforeHTMLExport Name 1 0", "OnBeforeHTMLExport City, Land 2 0",
                                "OnBeforeHTMLExport Ann 1 1", "OnBeforeHTMLExport Oslo 2 1",
                                "OnBeforeHTMLExport Bob 1 2", "OnBeforeHTMLExport &lt;Rome&gt; 2 2"}));
    EXPECT_NE(html.find("<td style=\"text-align:left\"><b>&lt;Rome&gt;</b></td>"), std::string::npos) << html;
    EXPECT_NE(html.find("<th style=\"text-align:left\">City, Land</th>"), std::string::npos) << html;
}

// ---------------------------------------------------------------------------
// Files

struct HandlerFault {};

class RLDataFileExport : public RLDataExportRows {
protected:
    void SetUp() override {
        // The framework calls only the overriding SetUp, so the table would stay empty without
        // this call.
        RLDataExportRows::SetUp();
        std::string pattern = ::testing::TempDir() + "rldata-export-XXXXXX";
        // mkdtemp replaces the six X's in place, so afterwards pattern holds the name of the new
        // folder.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        target = (folder / "out.csv").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    static std::string Read(const std::string& name) {
        // Binary mode keeps CR LF apart from LF. A file that cannot be opened reads as an empty
        // text.
        std::ifstream in(name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before an export touches it.
        std::ofstream(name, std::ios::binary) << text;
    }
    // Every name in the folder: no temporary file may stay behind.
    std::vector<std::string> Files() const {
        // The iterator gives names in no fixed order; the tests compare with a single name, so
        // nothing is sorted.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path folder;
    std::string target;
};

TEST_F(RLDataFileExport, WritesWhatExportGivesAndReplacesAnExistingFile) {
    for (const TExportFormat format : {TExportFormat::Text, TExportFormat::Csv, TExportFormat::Html}) {
        SCOPED_TRACE(static_cast<int>(format));
        // The old text has 58 bytes, against 42 for the text export and 48 for CSV, so writing
        // over it without truncating would leave a tail behind. The HTML export is longer than the
        // old text.
        Write(target, "an older and much longer export that the new one replaces\n");
        ::chmod(target.c_str(), 0640);
        data.ExportToFile(target, Options(format, true));
        EXPECT_EQ(Read(target), data.Export(Options(format, true)));
        EXPECT_EQ(Files(), (std::vector<std::string>{"out.csv"}));
        struct stat info {};
        ASSERT_EQ(::stat(target.c_str(), &info), 0);
        // The mask drops the file type bits. 0640 differs both from the 0600 of a file made by
        // mkstemp and from the 0644 a new file gets under the usual umask, so a match means the
        // mode was carried over.
        EXPECT_EQ(info.st_mode & 0777, 0640u) << "the replaced file's permissions stay";
    }
}

TEST_F(RLDataFileExport, AHandlerThrowingHalfwayLeavesTheFileAsItWas) {
    Write(target, "kept\n");
    data.OnExportText = [](platform::TObject*, int mode, int index, std::string&) {
        // The names line is off and row 1 has already passed when this throws, so the export stops
        // in the middle.
        if (mode == 1 && index == 2) throw HandlerFault{};
    };
    // HandlerFault has no base class, so it must come through with its own type and not be turned
    // into the data error.
    EXPECT_THROW(data.ExportToFile(target, Options(TExportFormat::Csv)), HandlerFault);
    EXPECT_EQ(Read(target), "kept\n");
    EXPECT_EQ(Files(), (std::vector<std::string>{"out.csv"}));

    data.OnExportText = nullptr;
    data.OnBeforeHTMLExport = [](platform::TObject*, std::string&, int, int Row) {
        // Row 3 is the last one, so nearly the whole document has been built by then.
        if (Row == 3) throw HandlerFault{};
    };
    EXPECT_THROW(data.ExportToFile(target, Options(TExportFormat::Html)), HandlerFault);
    EXPECT_EQ(Read(target), "kept\n");
    EXPECT_EQ(Files(), (std::vector<std::string>{"out.csv"}));
}

// A folder that is a regular file cannot hold a file, for root neither.
TEST_F(RLDataFileExport, AFileThatCannotBeCreatedRaisesTheDataErrorWithTheReason) {
    const std::string notAFolder = (folder / "plain").string();
    Write(notAFolder, "x");
    const std::string unreachable = notAFolder + "/out.csv";
    // The error is caught by hand rather than with EXPECT_THROW because its message has to be
    // examined: it must hold both the path and the system's reason.
    try {
        data.ExportToFile(unreachable, Options(TExportFormat::Text));
        FAIL() << "no error";
    } catch (const EOrvexRLDataError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(unreachable), std::string::npos) << message;
        EXPECT_NE(message.find(std::strerror(ENOTDIR)), std::string::npos) << message;
    }
    EXPECT_EQ(Read(notAFolder), "x");
}

// A file size limit stops the writes as a full disk would, also for root.
TEST_F(RLDataFileExport, AWriteThatFailsHalfwayKeepsTheOldFile) {
    const std::string old(4000, 'o');
    Write(target, old);
    data.SetNrOfRows(20000);
    // Each line holds "row ", the number, a tab and a line feed, which comes to about 209,000
    // bytes in all, roughly twice the limit set below.
    for (int row = 1; row <= 20000; ++row) data.Table()->SetCell(1, row, "row " + std::to_string(row));

    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. While it is ignored, the write that crosses the limit
    // fails with EFBIG instead, and the export can report it.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    // Lowering only the soft limit leaves the hard one alone, so the saved value can be restored
    // without special rights.
    limited.rlim_cur = 100000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    // Kept outside the try so that the checks run after the limit and the signal handler, both of
    // which hold for the whole process, are restored. If nothing is thrown it stays empty and the
    // searches below fail.
    std::string message;
    try {
        data.ExportToFile(target, Options(TExportFormat::Text));
    } catch (const EOrvexRLDataError& error) {
        message = error.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_NE(message.find(std::strerror(EFBIG)), std::string::npos) << message;
    EXPECT_NE(message.find(target), std::string::npos) << message;
    EXPECT_EQ(Read(target), old);
    EXPECT_EQ(Files(), (std::vector<std::string>{"out.csv"}));
}

}  // namespace
}  // namespace orvex
