/*
 * Exercises report data, a component with named, formatted and checkable columns on top of an
 * owned string table, through its public calls. The tests build a small report, change it through
 * the report or directly through Table(), and compare what ReadCell shows with what the table
 * stores. Two differences between these views run through the tests: the table keeps one row when
 * the report has none, and a column with a check mode stores a marker before the text. The later
 * tests cover sorting, copying between classes, and allocation failures, which are armed globally
 * and have to be reset afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

#include "platform/ClassRegistry.h"
#include "platform/FaultInjection.h"
#include "replist/RLData.h"
#include "support/DerivedClasses.h"

namespace orvex {
namespace {

using Texts = std::vector<std::string>;

// Clears an armed allocation failure when the test ends. A destructor is needed because ASSERT and
// FAIL leave the test body early, and a failure still armed would then hit the next test.
struct FaultGuard {
    ~FaultGuard() { platform::ResetAllocationFailure(); }
};

// Collects a column's texts in display order, with check markers stripped because it reads through
// ReadCell. The loop is bounded by the report's row count, so a report without rows gives an empty
// list although its table still has a row.
Texts Visible(const TRLData& data, int col) {
    Texts texts;
    for (int row = 1; row <= data.NrOfRows(); ++row) texts.push_back(data.ReadCell(col, row));
    return texts;
}

TEST(RLDataNew, Defaults) {
    TRLData data(nullptr);
    EXPECT_EQ(data.NrOfColumns(), 1);
    EXPECT_EQ(data.NrOfRows(), 0);
    EXPECT_EQ(data.CommonHeader(), "Orvex Report Listview");
    EXPECT_EQ(data.ColumnName(1), "C-1");
    EXPECT_EQ(data.ColumnName(2), "");
    EXPECT_EQ(data.ColumnFormat(1), "");
    EXPECT_EQ(data.CheckMode(1), cmNone);
    EXPECT_EQ(data.CheckMode(0), cmNone);
    EXPECT_EQ(data.SortColumn(), -1);
    EXPECT_EQ(data.SecondSortColumn(), -1);
    EXPECT_TRUE(data.SortAscending());
    EXPECT_TRUE(data.NextSortAscending());
    ASSERT_NE(data.Table(), nullptr);
    EXPECT_EQ(data.Table()->NrOfColumns(), 1);
    // The table never goes below one row, so a report with no rows sits on a table with one. Row 1
    // must therefore read as empty through the report.
    EXPECT_EQ(data.Table()->NrOfRows(), 1);
    EXPECT_EQ(data.ReadCell(1, 1), "") << "the table's row is not a report row";
}

TEST(RLDataCounts, ColumnCountKeepsNamesAndNamesNewColumns) {
    TRLData data(nullptr);
    data.SetNrOfColumns(2);
    data.SetColumnName(1, "A");
    data.SetColumnName(2, "B");
    data.SetCheckMode(2, cmRadio);
    // Growing leaves columns 1 and 2 alone and gives the new one its default name, "C-" followed
    // by its number.
    data.SetNrOfColumns(3);
    EXPECT_EQ(data.ColumnNames(), (Texts{"A", "B", "C-3"}));
    EXPECT_EQ(data.CheckMode(2), cmRadio);
    EXPECT_EQ(data.CheckMode(3), cmNone);
    EXPECT_EQ(data.Table()->NrOfColumns(), 3);
    // A count below one is raised to one. The names of dropped columns are forgotten, so growing
    // again gives column 2 the name "C-2" and not its former "B".
    data.SetNrOfColumns(0);
    EXPECT_EQ(data.NrOfColumns(), 1);
    EXPECT_EQ(data.ColumnNames(), (Texts{"A"}));
    data.SetNrOfColumns(3);
    EXPECT_EQ(data.ColumnNames(), (Texts{"A", "C-2", "C-3"}));
}

// The report's counts are the table's on every way out of a count change: when
// the table refuses the size and when a handler of its notification throws.
TEST(RLDataCounts, CountsStayTheTablesWhenTheChangeFails) {
    // The columns and rows are the counts expected after the failed change. A refused size leaves
    // the old 2 and 3, while a throwing handler runs after the table has changed, so the new
    // counts stand.
    struct Case {
        const char* name;
        std::function<void(TRLData&)> change;
        bool handlerThrows;
        int columns;
        int rows;
    };
    const Case cases[] = {
        {"a thousand million rows", [](TRLData& d) { d.SetNrOfRows(1000000000); }, false, 2, 3},
        {"INT_MAX columns", [](TRLData& d) { d.SetNrOfColumns(INT_MAX); }, false, 2, 3},
        {"handler throws as rows grow", [](TRLData& d) { d.SetNrOfRows(15); }, true, 2, 15},
        {"handler throws as rows go", [](TRLData& d) { d.SetNrOfRows(0); }, true, 2, 0},
        {"handler throws as columns grow", [](TRLData& d) { d.SetNrOfColumns(4); }, true, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRLData data(nullptr);
        data.SetName("Report");
        data.SetNrOfColumns(2);
        data.SetNrOfRows(3);
        // Sits in the last cell of the 2 by 3 report, so it shows whether the contents survived
        // along with the counts.
        data.WriteCell(2, 3, "kept");
        // Installed only after the setup, whose own changes would otherwise already throw.
        if (c.handlerThrows) data.Table()->OnChange = [](platform::TObject*) { throw platform::Exception("handler"); };
        try {
            c.change(data);
            ADD_FAILURE() << "no exception";
        } catch (const EOrvexRLDataError& e) {
            EXPECT_FALSE(c.handlerThrows);
            EXPECT_STREQ(e.what(), "Component \"Report\": not enough memory on heap");
        } catch (const platform::Exception& e) {
            EXPECT_TRUE(c.handlerThrows) << e.what();
        }
        data.Table()->OnChange = nullptr;
        EXPECT_EQ(data.NrOfColumns(), c.columns);
        EXPECT_EQ(data.NrOfRows(), c.rows);
        EXPECT_EQ(data.Table()->NrOfColumns(), c.columns);
        // With 0 report rows the table still holds 1, hence the maximum.
        EXPECT_EQ(data.Table()->NrOfRows(), std::max(1, c.rows));
        EXPECT_EQ(data.ColumnNames().size(), static_cast<std::size_t>(c.columns));
        // In the case that goes to 0 rows the cell is out of range and reads as empty; in the
        // others row 3 still exists and must keep its text.
        EXPECT_EQ(data.ReadCell(2, 3), c.rows >= 3 ? "kept" : "");
    }
}

// A count change puts a sorted table's rows back in storage order, so the
// report no longer counts as sorted; a change to the same counts keeps both.
TEST(RLDataCounts, CountChangesForgetTheSortOnlyWhenTheOrderIsReset) {
    struct Case {
        const char* name;
        std::function<void(TRLData&)> change;
        Texts shown;
        int sortColumn;
    };
    const Case cases[] = {
        {"more rows", [](TRLData& d) { d.SetNrOfRows(4); }, {"a", "b", "c", ""}, -1},
        {"fewer rows", [](TRLData& d) { d.SetNrOfRows(2); }, {"a", "b"}, -1},
        {"more columns", [](TRLData& d) { d.SetNrOfColumns(3); }, {"a", "b", "c"}, -1},
        {"the same counts", [](TRLData& d) { d.SetNrOfRows(3); }, {"c", "b", "a"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRLData data(nullptr);
        data.SetNrOfColumns(2);
        data.SetNrOfRows(3);
        // Rows 1 to 3 get "a", "b" and "c", so the descending sort below shows them reversed and a
        // return to storage order is plain to see.
        for (int row = 1; row <= 3; ++row) data.WriteCell(1, row, std::string(1, static_cast<char>('a' + row - 1)));
        data.Table()->Sort(1, 2, false);
        // The table was sorted directly, so the report is told here which columns the order came
        // from. These are the two values a count change has to forget.
        data.SetSortColumn(1);
        data.SetSecondSortColumn(2);
        ASSERT_EQ(Visible(data, 1), (Texts{"c", "b", "a"}));

        c.change(data);
        EXPECT_EQ(Visible(data, 1), c.shown);
        EXPECT_EQ(data.SortColumn(), c.sortColumn);
        // Both sort columns are dropped together or kept together.
        EXPECT_EQ(data.SecondSortColumn(), c.sortColumn == -1 ? -1 : 2);
    }
}

// A negative count acts as zero. The table cannot give up its last row, so the report empties that
// row's text instead, keeping the check marker and the text in column 0.
TEST(RLDataCounts, NegativeRowCountEmptiesTheLastTableRow) {
    TRLData data(nullptr);
    data.SetNrOfColumns(2);
    data.SetCheckMode(2, cmBox);
    data.SetNrOfRows(4);
    data.WriteCell(0, 1, "zero");
    data.WriteCell(1, 1, "one");
    data.WriteCell(2, 1, "two");
    // Cell (2, 1) now stores "Xtwo"; emptying it later leaves just "X".
    data.SetColumnChecks(2, true, false);
    data.SetNrOfRows(-5);
    EXPECT_EQ(data.NrOfRows(), 0);
    EXPECT_EQ(data.Table()->NrOfRows(), 1);
    EXPECT_EQ(data.Table()->Cell(1, 1), "");
    EXPECT_EQ(data.Table()->Cell(2, 1), "X") << "the marker stays";
    EXPECT_EQ(data.Table()->Cell(0, 1), "zero");
    data.SetNrOfRows(0);
    EXPECT_EQ(data.Table()->Cell(2, 1), "X") << "with no rows there is nothing to empty";
    // Dirties the leftover row while the report has no rows. Growing to two rows must clear its
    // attribute, its marker and column 0 as well, or old content would turn up in a row the user
    // sees as new.
    data.Table()->SetRowAttrib(1, 0xC0);
    data.SetNrOfRows(2);
    for (int col = 0; col <= 2; ++col) EXPECT_EQ(data.Table()->Cell(col, 1), "") << "a row brought back is empty";
    EXPECT_EQ(data.Table()->RowAttrib(1), 0);
}

// In a column with a check mode the first stored character is the marker and ReadCell returns the
// rest. The steps build on each other in one cell, so their order matters.
TEST(RLDataCells, CheckMarkersAreKeptAndHidden) {
    TRLData data(nullptr);
    data.SetNrOfColumns(2);
    data.SetNrOfRows(2);
    data.SetCheckMode(1, cmBox);
    // Gives access to the raw text including the marker, which ReadCell hides.
    TStringArray& table = *data.Table();

    struct Step {
        const char* name;
        std::function<void()> act;
        std::string stored;
        std::string visible;
    };
    // Writing replaces the text but keeps the marker already there, or puts a blank one before the
    // text if the cell was empty. In the last step "*" plus 254 of the 300 characters fill the 255
    // bytes a cell can hold.
    const Step steps[] = {
        {"write on an empty cell", [&] { data.WriteCell(1, 1, "abc"); }, " abc", "abc"},
        {"check the column", [&] { data.SetColumnChecks(1, true, false); }, "Xabc", "abc"},
        {"write keeps the marker", [&] { data.WriteCell(1, 1, "de"); }, "Xde", "de"},
        {"uncheck", [&] { data.SetColumnChecks(1, false, false); }, " de", "de"},
        {"other markers read as checked", [&] { table.SetCell(1, 1, "*x"); }, "*x", "x"},
        {"long text keeps room for the marker", [&] { data.WriteCell(1, 1, std::string(300, 'q')); },
         "*" + std::string(254, 'q'), std::string(254, 'q')},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(table.Cell(1, 1), s.stored);
        EXPECT_EQ(data.ReadCell(1, 1), s.visible);
    }
    // Row 2 was never written, but the column-wide check and uncheck went through it too.
    EXPECT_EQ(table.Cell(1, 2), " ") << "an empty cell gets the marker alone";
    // Column 2 has no check mode, so the text may use all 255 bytes.
    data.WriteCell(2, 1, std::string(300, 'n'));
    EXPECT_EQ(data.ReadCell(2, 1), std::string(255, 'n'));
    data.WriteCell(0, 2, " kept");
    EXPECT_EQ(data.ReadCell(0, 2), " kept") << "column 0 has no marker";
}

// The byte limits stay; a character that would cross one is left out whole.
TEST(RLDataCells, CutsBackOffToTheLastWholeUtf8Character) {
    // Leaves two bytes below the 255-byte limit. A three-byte character would end at 256 and is
    // dropped whole, giving 253 bytes, while a two-byte one ends exactly at 255 and stays. The
    // repeated E9 bytes do not form a UTF-8 character, so they are cut at the byte limit. With a
    // marker the text has 254 bytes, so 252 plus a two-byte character just fits.
    const std::string a253(253, 'a');
    const struct {
        const char* name;
        TCheckMode mode;  // cmNone: a cell; cmBox: a cell after its marker
        std::string text;
        std::string stored;
    } cases[] = {
        {"two-byte across 255", cmNone, a253 + "a\xC3\xBC", a253 + "a"},
        {"two-byte ending at 255", cmNone, a253 + "\xC3\xBC", a253 + "\xC3\xBC"},
        {"three-byte across 255", cmNone, a253 + "\xE2\x82\xAC", a253},
        {"four-byte across 255", cmNone, a253 + "\xF0\x9F\x98\x80", a253},
        {"single bytes cut as bytes", cmNone, a253 + "\xE9\xE9\xE9", a253 + "\xE9\xE9"},
        {"three-byte after the marker", cmBox, a253 + "\xE2\x82\xAC", " " + a253},
        {"two-byte after the marker ending at 255", cmBox, std::string(252, 'a') + "\xC3\xBC",
         " " + std::string(252, 'a') + "\xC3\xBC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TRLData data(nullptr);
        data.SetNrOfColumns(1);
        data.SetNrOfRows(1);
        data.SetCheckMode(1, c.mode);
        data.WriteCell(1, 1, c.text);
        EXPECT_EQ(data.Table()->Cell(1, 1), c.stored);
    }

    // Column names follow the same rule with a limit of 50 bytes: 49 plus a two-byte character
    // would be 51, so 49 remain, while 48 plus two fits exactly.
    const struct {
        const char* name;
        std::string name50;
        std::string kept;
    } names[] = {
        {"ascii", std::string(60, 'n'), std::string(50, 'n')},
        {"cyrillic across 50", std::string(49, 'n') + "\xD0\x96", std::string(49, 'n')},
        {"cyrillic ending at 50", std::string(48, 'n') + "\xD0\x96", std::string(48, 'n') + "\xD0\x96"},
        {"cjk across 50", std::string(48, 'n') + "\xE6\x9D\xB1", std::string(48, 'n')},
    };
    for (const auto& c : names) {
        SCOPED_TRACE(c.name);
        TRLData data(nullptr);
        data.SetNrOfColumns(1);
        data.SetColumnName(1, c.name50);
        EXPECT_EQ(data.ColumnName(1), c.kept);
    }
}

TEST(RLDataCells, OutOfRangeCellsReadEmptyAndIgnoreWrites) {
    TRLData data(nullptr);
    data.SetNrOfRows(1);
    // Counts the table's notifications, so a write that is ignored must also stay silent, not just
    // leave the cells as they were.
    int changes = 0;
    data.Table()->OnChange = [&](platform::TObject*) { ++changes; };
    // The report has one column and one row. The pairs lie past the last column, before column 0,
    // above row 1 and past the last row.
    for (auto [col, row] : {std::pair{2, 1}, {-1, 1}, {1, 0}, {1, 2}}) {
        data.WriteCell(col, row, "x");
        EXPECT_EQ(data.ReadCell(col, row), "");
    }
    EXPECT_EQ(changes, 0);
}

TEST(RLDataCells, ColumnChecksCanSkipDisabledRows) {
    TRLData data(nullptr);
    data.SetNrOfRows(3);
    data.SetCheckMode(1, cmRadio);
    // With the last argument of SetColumnChecks true, rows carrying attribute 0x40 are passed
    // over, so row 2 keeps its blank marker. Rows 1 and 3 are both checked, even though the column
    // is in radio mode.
    data.Table()->SetRowAttrib(2, 0x40);
    data.Table()->SetCell(1, 2, " off");
    data.SetColumnChecks(1, true, true);
    EXPECT_EQ(data.Table()->Cell(1, 1), "X");
    EXPECT_EQ(data.Table()->Cell(1, 2), " off");
    EXPECT_EQ(data.Table()->Cell(1, 3), "X");
}

// Changing the mode does not rewrite the stored text; it only changes how the first character is
// read. "Xray" becomes a checked "ray" and turns back into "Xray" once the mode is off.
TEST(RLDataCells, SwitchingTheCheckModeReinterpretsTheFirstCharacter) {
    TRLData data(nullptr);
    data.SetNrOfRows(1);
    data.WriteCell(1, 1, "Xray");
    data.SetCheckMode(1, cmBox);
    EXPECT_EQ(data.ReadCell(1, 1), "ray");
    data.SetCheckMode(1, cmNone);
    EXPECT_EQ(data.ReadCell(1, 1), "Xray");
    data.SetColumnFormat(1, std::string(100, 'f'));
    EXPECT_EQ(data.ColumnFormat(1).size(), 80u);
    data.SetColumnName(1, std::string(60, 'n'));
    EXPECT_EQ(data.ColumnName(1).size(), 50u);
}

TEST(RLDataRows, InsertRowKeepsTheDisplayedOrder) {
    TRLData data(nullptr);
    data.SetNrOfRows(3);
    // Rows 1 to 3 get "c", "b" and "a", so the ascending sort makes display order differ from
    // storage order.
    for (int row = 1; row <= 3; ++row) data.WriteCell(1, row, std::string(1, static_cast<char>('d' - row)));
    data.Table()->Sort(1, 0, true);
    ASSERT_EQ(Visible(data, 1), (Texts{"a", "b", "c"}));
    // Row 4 is just past the end of three rows; inserting there is ignored and does not append.
    data.InsertRow(4);
    EXPECT_EQ(data.NrOfRows(), 3);
    data.InsertRow(1);
    EXPECT_EQ(Visible(data, 1), (Texts{"", "a", "b", "c"}));
    EXPECT_EQ(data.NrOfRows(), 4);
    // After the insertion each displayed row is also stored at that position, so the sorted order
    // has become the storage order.
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(data.Table()->PhysicalRow(row), row) << "storage follows the order";
}

// The table asks for sort keys during a sort, and the report passes the request to its own handler
// with itself as the sender, not the table.
TEST(RLDataRelay, SortKeysGoThroughTheReportDataHandler) {
    TRLData data(nullptr);
    data.SetNrOfRows(3);
    data.WriteCell(1, 1, "xa");
    data.WriteCell(1, 2, "yc");
    data.WriteCell(1, 3, "zb");
    data.Table()->Sort(1, 0, true);
    EXPECT_EQ(Visible(data, 1), (Texts{"xa", "yc", "zb"})) << "no handler: keys are the texts";
    platform::TObject* sender = nullptr;
    data.OnBeforeSortExchange = [&](platform::TObject* s, const std::string& in, std::string& out) {
        sender = s;
        // The keys are the reversed texts "ax", "cy" and "bz", which sort as ax, bz, cy and so
        // show xa, zb, yc.
        out.assign(in.rbegin(), in.rend());
    };
    data.Table()->Sort(1, 0, true);
    EXPECT_EQ(sender, &data);
    EXPECT_EQ(Visible(data, 1), (Texts{"xa", "zb", "yc"}));
}

TEST(RLDataAssign, ReproducesASortedReportRowForRow) {
    TRLData source(nullptr);
    source.SetNrOfColumns(3);
    source.SetNrOfRows(7);
    source.SetCommonHeader("Header");
    source.SetColumnName(2, "Second");
    source.SetColumnFormat(3, "fmt");
    source.SetCheckMode(3, cmBox);
    for (int row = 1; row <= 7; ++row) {
        source.WriteCell(0, row, "h" + std::to_string(row));
        // Gives seven different keys, 5, 3, 1, 6, 4, 2 and 0 for rows 1 to 7. The descending sort
        // therefore has one possible result, storage rows 4, 1, 5, 2, 6, 3, 7, with no ties to
        // blur the comparison.
        source.WriteCell(1, row, std::to_string((row * 5) % 7));
        source.WriteCell(3, row, "c" + std::to_string(row));
        // A different value for each row, 16 to 112, so an attribute copied to the wrong row is
        // noticed.
        source.Table()->SetRowAttrib(row, static_cast<std::uint8_t>(row * 16));
    }
    source.Table()->SetColAttrib(2, 0x80);
    source.Table()->Sort(1, 0, false);
    source.SetSortColumn(1);
    source.SetSortAscending(false);
    source.SetNextSortAscending(false);
    source.OnBeforeSortExchange = [](platform::TObject*, const std::string&, std::string&) {};
    source.OnPercentDone = [](platform::TObject*, int) {};

    TRLData copy(nullptr);
    copy.Assign(&source);
    EXPECT_EQ(copy.NrOfColumns(), 3);
    EXPECT_EQ(copy.NrOfRows(), 7);
    EXPECT_EQ(copy.CommonHeader(), "Header");
    EXPECT_EQ(copy.ColumnNames(), source.ColumnNames());
    EXPECT_EQ(copy.ColumnFormat(3), "fmt");
    EXPECT_EQ(copy.CheckMode(3), cmBox);
    EXPECT_EQ(copy.SortColumn(), 1);
    EXPECT_FALSE(copy.SortAscending());
    EXPECT_FALSE(copy.NextSortAscending());
    EXPECT_TRUE(static_cast<bool>(copy.OnBeforeSortExchange));
    EXPECT_FALSE(static_cast<bool>(copy.OnPercentDone)) << "only the sort handler is copied";
    EXPECT_EQ(copy.Table()->ColAttrib(2), 0x80);
    for (int row = 1; row <= 7; ++row) {
        SCOPED_TRACE(row);
        // The mapping to storage rows must match too, not only the displayed texts. A copy that
        // stored the rows in display order would look the same and fail here.
        EXPECT_EQ(copy.Table()->PhysicalRow(row), source.Table()->PhysicalRow(row));
        EXPECT_EQ(copy.Table()->RowAttrib(row), source.Table()->RowAttrib(row));
        for (int col = 0; col <= 3; ++col) EXPECT_EQ(copy.Table()->Cell(col, row), source.Table()->Cell(col, row));
    }
    // The copy has a table of its own, so later changes to one report do not reach the other.
    EXPECT_NE(copy.Table(), source.Table());
}

// Source and target are the same object here, so a copy that cleared its target before reading the
// source would lose the text.
TEST(RLDataAssign, SelfCopyKeepsTheContent) {
    TRLData data(nullptr);
    data.SetNrOfRows(2);
    data.WriteCell(1, 2, "kept");
    data.Assign(&data);
    EXPECT_EQ(data.ReadCell(1, 2), "kept");
}

using TFirstLevelData = testing::TFirstLevel<TRLData>;
using TSecondLevelData = testing::TSecondLevel<TRLData>;

TEST(RLDataAssign, AssignToTakesARegisteredAncestorAtAnyDepth) {
    platform::RegisterClass<TFirstLevelData>("TFirstLevelData", "TComponent");
    TSecondLevelData source(nullptr);
    source.SetNrOfColumns(2);
    source.SetNrOfRows(3);
    TFirstLevelData ancestor(nullptr);
    // The target is of a class the source derives from, which the copy accepts. In the opposite
    // direction the target is more derived than the source, and that raises the conversion error.
    source.AssignTo(&ancestor);
    EXPECT_EQ(ancestor.NrOfColumns(), 2);
    EXPECT_EQ(ancestor.NrOfRows(), 3);
    TSecondLevelData derived(nullptr);
    EXPECT_THROW(ancestor.AssignTo(&derived), platform::EConvertError);
}

// Report data and its table cannot be assigned to each other, in either direction.
TEST(RLDataAssign, OtherClassesRaiseTheConversionError) {
    TRLData data(nullptr);
    TStringArray table(nullptr);
    EXPECT_THROW(data.Assign(&table), platform::EConvertError);
    EXPECT_THROW(table.Assign(&data), platform::EConvertError);
}

TEST(RLDataFailures, MessagesNameTheComponent) {
    FaultGuard guard;
    // The table takes the first four allocation points of the construction.
    for (int point = 5; point <= 7; ++point) {
        SCOPED_TRACE(point);
        // Makes the allocation point with this number fail, counted from here. Points 5 to 7 are
        // the report's own, so its own error is expected; the name in the message is empty because
        // a component under construction has none yet.
        platform::FailAllocationAfter(point);
        try {
            TRLData data(nullptr);
            FAIL() << "no exception";
        } catch (const EOrvexRLDataError& e) {
            EXPECT_STREQ(e.what(), "Component \"\": failed to initialize (out of memory)");
        }
    }
    platform::FailAllocationAfter(1);
    EXPECT_THROW(TRLData data(nullptr), EOrvexDStructError) << "the table's own error passes through";

    // No reset comes between the failure above and this construction, so the test relies on an
    // armed failure being spent once it has fired.
    TRLData data(nullptr);
    data.SetName("Report");
    platform::FailAllocationAfter(5);  // four in the table's reallocation, then the names
    try {
        data.SetNrOfColumns(4);
        FAIL() << "no exception";
    } catch (const EOrvexRLDataError& e) {
        EXPECT_STREQ(e.what(), "Component \"Report\": not enough memory on heap");
    }
    platform::ResetAllocationFailure();
    EXPECT_EQ(data.NrOfColumns(), 1) << "the count goes back with the table";
    EXPECT_EQ(data.Table()->NrOfColumns(), 1);
    EXPECT_EQ(data.ColumnNames().size(), 1u);
    EXPECT_EQ(data.ColumnName(4), "") << "reads stay safe";
    // Column 4 does not exist after the failed growth, so the write is dropped. The two count
    // changes that follow show that the report can still grow normally.
    data.SetColumnName(4, "ignored");
    data.SetNrOfColumns(4);
    data.SetNrOfColumns(5);
    EXPECT_EQ(data.ColumnName(5), "C-5");
}

// Everything a copy can change, read back for comparison.
std::vector<std::string> Snapshot(const TRLData& data) {
    std::vector<std::string> state = {std::to_string(data.NrOfColumns()), std::to_string(data.NrOfRows()),
                                      data.CommonHeader(), std::to_string(data.SortColumn())};
    const TStringArray& table = *data.Table();
    for (int col = 1; col <= data.NrOfColumns(); ++col) {
        state.push_back(data.ColumnName(col) + "|" + data.ColumnFormat(col) + "|" +
                        std::to_string(static_cast<int>(data.CheckMode(col))) + "|" +
                        std::to_string(table.ColAttrib(col)));
    }
    // Goes by the table's own row count and reads the raw cells from column 0 on, so markers,
    // storage order and a leftover row are compared as well.
    for (int row = 1; row <= table.NrOfRows(); ++row) {
        std::string line = std::to_string(table.PhysicalRow(row)) + "|" + std::to_string(table.RowAttrib(row));
        for (int col = 0; col <= table.NrOfColumns(); ++col) line += "|" + table.Cell(col, row);
        state.push_back(line);
    }
    return state;
}

// A copy that runs out of memory at any of its allocations raises one of the
// suite's errors and leaves the report data as it was.
TEST(RLDataFailures, CopyOutOfMemoryAtEveryAllocation) {
    FaultGuard guard;
    // Long texts fill more than one text page of the new table.
    TRLData source(nullptr);
    source.SetNrOfColumns(4);
    source.SetNrOfRows(60);
    for (int row = 1; row <= 60; ++row) {
        // At 200 bytes a cell, 60 rows of 5 cells come to 60000 bytes of text.
        for (int col = 0; col <= 4; ++col) source.WriteCell(col, row, std::string(200, static_cast<char>('a' + row % 26)));
        source.Table()->SetRowAttrib(row, static_cast<std::uint8_t>(row));
    }
    source.Table()->Sort(1, 0, false);
    source.SetColumnName(2, "Second");

    // The reset also restarts the count of allocation points, so the number read after the probe
    // is that of creating one table.
    platform::ResetAllocationFailure();
    { TStringArray probe(nullptr); }
    const int tableCreationPoints = platform::AllocationPointsReached();
    ASSERT_GT(tableCreationPoints, 0);
    {
        TRLData probe(nullptr);
        // Comes after the probe is built, so that only the allocations of the copy itself are
        // counted.
        platform::ResetAllocationFailure();
        probe.Assign(&source);
    }
    const int copyPoints = platform::AllocationPointsReached();
    // Guards the loop below: if the source became too small to need a second text page, fewer
    // failure paths would be tried without anyone noticing.
    ASSERT_GE(copyPoints, tableCreationPoints + 4 + 1 + 3) << "creation, storage, a second text page, column arrays";

    for (int point = 1; point <= copyPoints; ++point) {
        SCOPED_TRACE("allocation point " + std::to_string(point));
        // A fresh report for each point, with counts, texts, a name and an attribute that differ
        // from the source, so that even a partly applied copy changes the snapshot.
        TRLData data(nullptr);
        data.SetName("Report");
        data.SetNrOfColumns(2);
        data.SetNrOfRows(3);
        data.WriteCell(0, 2, "own");
        data.WriteCell(2, 3, "text");
        data.SetColumnName(1, "Own");
        data.Table()->SetRowAttrib(1, 0x80);
        const auto before = Snapshot(data);
        // Comparing the pointer as well shows that the report kept its table object and not merely
        // an equal one.
        const TStringArray* tableBefore = data.Table();

        platform::FailAllocationAfter(point);
        try {
            data.Assign(&source);
            ADD_FAILURE() << "no exception";
        } catch (const EOrvexRLDataError& e) {
            // The new table is created first, so the points up to tableCreationPoints raise the
            // table's error and the later ones raise the report's error with the component's name.
            EXPECT_GT(point, tableCreationPoints);
            EXPECT_STREQ(e.what(), "Component \"Report\": not enough memory on heap");
        } catch (const EOrvexDStructError& e) {
            EXPECT_LE(point, tableCreationPoints) << "only the table's creation raises the table's error: " << e.what();
            EXPECT_STREQ(e.what(), "Class TStringArray: failed to initialize (out of memory)");
        } catch (const std::exception& e) {
            ADD_FAILURE() << "unexpected error: " << e.what();
        }
        // Disarmed before the checks, because taking the snapshot allocates too.
        platform::ResetAllocationFailure();
        EXPECT_EQ(data.Table(), tableBefore);
        EXPECT_EQ(Snapshot(data), before);
    }
}

}  // namespace
}  // namespace orvex
