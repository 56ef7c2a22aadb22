/*
 * Exercises the row storage of TStringArray: how it grows, shrinks, reorders, inserts, removes and
 * copies rows. Visible rows count from 1 and reach their storage row through a map read with
 * PhysicalRow. Sorting changes that map, and ApplyRowOrder moves the contents so that the map
 * becomes the identity again. Column 0 exists beside the columns that NrOfColumns counts. Each
 * test builds its own table, which starts with one column, one row and storage for ten rows, and
 * most expected numbers follow from that start.
 */
#include <gtest/gtest.h>

#include <climits>

#include "TableTexts.h"
#include "platform/ClassRegistry.h"
#include "support/DerivedClasses.h"
#include "support/EventSpy.h"

namespace orvex {
namespace {

using platform::testing::EventSpy;
using testing::Column;
using testing::FillColumn;
using Texts = std::vector<std::string>;

// Rows are rounded up to whole blocks of 10 when storage is reallocated, so 11 rows take 20 and 21
// take 30. Shrinking to 3 rows keeps the 30, but the next column change allocates afresh for 3
// rows and so drops to 10. The steps depend on each other, so inserting or reordering one changes
// the expectations after it.
TEST(StringArrayResize, StorageGrowsAndShrinksInBlocks) {
    struct Step {
        int cols;
        int rows;
        bool result;
        int allocated;
        int changes;  // OnChange calls of this step
    };
    // One table, one step after another.
    const Step steps[] = {
        {1, 1, true, 10, 0},    // same size: nothing happens
        {0, 5, false, 10, 0},   // refused
        {1, 0, false, 10, 0},   // refused
        {1, 11, true, 20, 1},   // beyond the storage: reallocates
        {1, 20, true, 20, 1},   // in place
        {1, 21, true, 30, 1},   // reallocates
        {1, 3, true, 30, 1},    // shrinking in place keeps the storage
        {2, 3, true, 10, 1},    // a column change reallocates to fit the rows
        {2, 10, true, 10, 1},
    };
    TStringArray table(nullptr);
    EventSpy spy;
    spy.AttachOnly(table, {"OnChange"});
    int index = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(::testing::Message() << "step " << index++ << ": Resize(" << s.cols << ", " << s.rows << ")");
        // The spy counts over the whole run, so the changes of a single step are a difference.
        const int before = spy.Count("OnChange");
        EXPECT_EQ(table.Resize(s.cols, s.rows), s.result);
        EXPECT_EQ(table.AllocatedRows(), s.allocated);
        EXPECT_EQ(spy.Count("OnChange") - before, s.changes);
        if (s.result) {
            EXPECT_EQ(table.NrOfColumns(), s.cols);
            EXPECT_EQ(table.NrOfRows(), s.rows);
        }
    }
}

// Setting the block size does not touch existing storage. With a step of 4, growing to 5 rows
// still fits the initial 10, and only the column change reallocates, rounding 5 rows up to 8.
TEST(StringArrayResize, PropertiesResizeAndAllocRowsByIsStoredUnchecked) {
    TStringArray table(nullptr);
    table.SetAllocRowsBy(4);
    table.SetNrOfRows(5);
    EXPECT_EQ(table.AllocatedRows(), 10) << "growing within the storage stays in place";
    table.SetNrOfColumns(3);
    EXPECT_EQ(table.NrOfColumns(), 3);
    EXPECT_EQ(table.AllocatedRows(), 8) << "a reallocation uses the new step";
    // An invalid row count is ignored through the property as it is through Resize, so the 5 rows
    // stay.
    table.SetNrOfRows(-2);
    EXPECT_EQ(table.NrOfRows(), 5);

    for (int step : {0, -7}) {
        SCOPED_TRACE(step);
        table.SetAllocRowsBy(step);
        EXPECT_EQ(table.AllocRowsBy(), step);
        EXPECT_TRUE(table.Resize(2, 13));
        EXPECT_EQ(table.AllocatedRows(), 13) << "steps below 1 grow one row at a time";
        // Writing and reading the very last row shows that storage without spare rows is still
        // fully usable.
        table.SetCell(2, 13, "last");
        EXPECT_EQ(table.Cell(2, 13), "last");
    }
}

// The largest permitted step is used so that rounding up overflows int even though the requested
// row count itself still fits. The table must come out of the refusal with its old size and
// storage.
TEST(StringArrayResize, AllocationBeyondTheIntegerRangeIsRefused) {
    TStringArray table(nullptr);
    table.SetAllocRowsBy(TStringArray::kMaxAllocRowsBy);
    EventSpy spy;
    spy.AttachOnly(table, {"OnChange"});
    // Rounded up to whole steps, the storage would hold 2^31 rows.
    EXPECT_FALSE(table.Resize(1, INT_MAX));
    EXPECT_EQ(table.NrOfRows(), 1);
    EXPECT_EQ(table.AllocatedRows(), 10);
    EXPECT_EQ(spy.Count("OnChange"), 1) << "a failed reallocation still notifies";
}

// The bound is inclusive, and a value above it leaves the previous step of 10 in force instead of
// being clamped. Zero and negative values are stored as given.
TEST(StringArrayResize, AllocRowsByBeyondItsBoundIsRefused) {
    struct Case {
        int value;
        int stored;  // AllocRowsBy afterwards, from 10
    };
    const Case cases[] = {
        {25, 25},
        {0, 0},
        {-7, -7},
        {TStringArray::kMaxAllocRowsBy, TStringArray::kMaxAllocRowsBy},
        {TStringArray::kMaxAllocRowsBy + 1, 10},
        {INT_MAX, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TStringArray table(nullptr);
        table.SetAllocRowsBy(c.value);
        EXPECT_EQ(table.AllocRowsBy(), c.stored);
        // Changing the column count forces a reallocation, so the stored step is really used: a
        // single row takes one whole block, which is 25 rows for a step of 25 and exactly the
        // bound for the largest step.
        EXPECT_TRUE(table.Resize(3, 1));
        EXPECT_LE(table.AllocatedRows(), TStringArray::kMaxAllocRowsBy);
    }
}

// Shrinking in place keeps the storage, so the texts and attributes of rows 3 to 6 could reappear
// when the rows return. Growing with 2 columns reuses that storage, while growing with 3
// reallocates and copies. Both must show the dropped rows as empty and leave rows 1 and 2 alone.
TEST(StringArrayResize, RowsThatComeBackAreEmptyOnEitherPath) {
    struct Case {
        const char* name;
        int growCols;  // columns while growing back
    };
    for (const Case& c : {Case{"in place", 2}, Case{"reallocating", 3}}) {
        SCOPED_TRACE(c.name);
        TStringArray table(nullptr);
        table.Resize(2, 6);
        for (int row = 1; row <= 6; ++row) {
            table.SetCell(0, row, "zero");
            table.SetCell(2, row, "t" + std::to_string(row));
            table.SetRowAttrib(row, 0x80);
        }
        table.Resize(2, 2);
        table.Resize(c.growCols, 6);
        EXPECT_EQ(Column(table, 2), (Texts{"t1", "t2", "", "", "", ""}));
        EXPECT_EQ(table.Cell(0, 3), "");
        for (int row = 3; row <= 6; ++row) EXPECT_EQ(table.RowAttrib(row), 0) << row;
        EXPECT_EQ(table.RowAttrib(2), 0x80);
    }
}

// A size change resets the row map. The sorted view a, b, c, d falls back to the stored c, a, d,
// b, whether the table shrinks to 3 rows, grows in place to 5 or reallocates for 12.
TEST(StringArrayResize, SortOrderIsGivenUpForStorageOrder) {
    for (int newRows : {3, 5, 12}) {
        SCOPED_TRACE(newRows);
        TStringArray table(nullptr);
        FillColumn(table, 1, {"c", "a", "d", "b"});
        table.Sort(1, 0, true);
        ASSERT_EQ(Column(table, 1), (Texts{"a", "b", "c", "d"}));
        table.Resize(1, newRows);
        Texts expected = {"c", "a", "d", "b"};
        // Cuts the list for 3 rows and pads it with empty texts for 5 and 12, matching what the
        // table shows for new rows.
        expected.resize(static_cast<std::size_t>(newRows));
        EXPECT_EQ(Column(table, 1), expected);
    }
}

// Column 0 survives each change of the column count. A cell in a column beyond the count reads as
// empty, and a column that returns has lost both its texts and its attribute.
TEST(StringArrayResize, ColumnsKeepTheirTextsAndAttributes) {
    TStringArray table(nullptr);
    table.Resize(3, 2);
    for (int col = 0; col <= 3; ++col) table.SetCell(col, 2, "c" + std::to_string(col));
    table.SetColAttrib(1, 1);
    table.SetColAttrib(3, 3);
    table.Resize(2, 2);
    EXPECT_EQ(table.Cell(2, 2), "c2");
    EXPECT_EQ(table.Cell(3, 2), "");
    table.Resize(4, 2);
    EXPECT_EQ(table.Cell(0, 2), "c0");
    EXPECT_EQ(table.Cell(3, 2), "") << "a dropped column comes back empty";
    EXPECT_EQ(table.ColAttrib(1), 1);
    EXPECT_EQ(table.ColAttrib(3), 0);
}

// After the sort, visible rows 1, 2 and 3 map to storage rows 2, 3 and 1. Applying the order moves
// texts, column 0 and attributes together, so the 0x40 set on "c" is found at row 3. Nothing
// visible changes, hence no notification.
TEST(StringArrayRowOrder, ApplyRowOrderKeepsWhatCallersSee) {
    TStringArray table(nullptr);
    FillColumn(table, 1, {"c", "a", "b"});
    FillColumn(table, 0, {"2", "0", "1"});
    table.SetRowAttrib(1, 0x40);
    table.Sort(1, 0, true);
    EventSpy spy;
    spy.AttachOnly(table, {"OnChange"});
    table.ApplyRowOrder();
    EXPECT_EQ(spy.Count("OnChange"), 0);
    EXPECT_EQ(Column(table, 1), (Texts{"a", "b", "c"}));
    EXPECT_EQ(Column(table, 0), (Texts{"0", "1", "2"}));
    EXPECT_EQ(table.RowAttrib(3), 0x40);
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(table.PhysicalRow(row), row);
}

// With two rows, storage row 3 and visible row 0 are both out of range, and either call leaves the
// map as it was. Both entries are then written so that the map ends as a permutation, with the two
// rows exchanged.
TEST(StringArrayRowOrder, SetPhysicalRowChecksBothNumbers) {
    TStringArray table(nullptr);
    FillColumn(table, 1, {"a", "b"});
    table.SetPhysicalRow(1, 3);
    table.SetPhysicalRow(0, 1);
    EXPECT_EQ(table.PhysicalRow(1), 1);
    table.SetPhysicalRow(1, 2);
    table.SetPhysicalRow(2, 1);
    EXPECT_EQ(Column(table, 1), (Texts{"b", "a"}));
}

// The new row takes the given position and the rows from there on move down by one. Position must
// be an existing row, so appending after the last one is not possible this way. A sorted table
// keeps its visible order although a plain Resize would return it to storage order.
TEST(StringArrayInsertRow, InsertsAnEmptyRowBeforeTheGivenOne) {
    struct Case {
        const char* name;
        Texts rows;
        bool sortDescending;
        int insertAt;
        Texts expected;
    };
    const Case cases[] = {
        {"first", {"a", "b", "c"}, false, 1, {"", "a", "b", "c"}},
        {"middle", {"a", "b", "c"}, false, 2, {"a", "", "b", "c"}},
        {"last", {"a", "b", "c"}, false, 3, {"a", "b", "", "c"}},
        {"after the last is ignored", {"a", "b", "c"}, false, 4, {"a", "b", "c"}},
        {"row 0 is ignored", {"a", "b", "c"}, false, 0, {"a", "b", "c"}},
        {"sorted table keeps its order", {"b", "d", "a", "c"}, true, 2, {"d", "", "c", "b", "a"}},
        {"crossing a storage block", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, false, 10,
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "", "10"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TStringArray table(nullptr);
        table.SetNrOfColumns(2);
        FillColumn(table, 1, c.rows);
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            // Column 0, column 2 and the attribute are all derived from the text in column 1, so
            // the checks below can tell whether each row moved as a whole.
            table.SetCell(0, static_cast<int>(i) + 1, "z" + c.rows[i]);
            table.SetCell(2, static_cast<int>(i) + 1, "2" + c.rows[i]);
            table.SetRowAttrib(static_cast<int>(i) + 1, static_cast<std::uint8_t>(c.rows[i][0]));
        }
        if (c.sortDescending) table.Sort(1, 0, false);
        table.InsertRow(c.insertAt);
        // Stops at a wrong order, since the row-by-row checks below would only repeat that
        // failure.
        ASSERT_EQ(Column(table, 1), c.expected);
        for (int row = 1; row <= table.NrOfRows(); ++row) {
            const std::string text = table.Cell(1, row);
            EXPECT_EQ(table.Cell(0, row), text.empty() ? "" : "z" + text);
            EXPECT_EQ(table.Cell(2, row), text.empty() ? "" : "2" + text);
            EXPECT_EQ(table.RowAttrib(row), text.empty() ? 0 : static_cast<std::uint8_t>(text[0]));
        }
    }
}

// The table has columns 0 and 1, so moving or emptying a row costs three notifications, ten in
// all. The spy is attached after the filling, which would otherwise be counted too.
TEST(StringArrayInsertRow, NotifiesForTheGrowthAndEveryWrite) {
    TStringArray table(nullptr);
    FillColumn(table, 1, {"a", "b", "c"});
    EventSpy spy;
    spy.AttachOnly(table, {"OnChange"});
    table.InsertRow(2);
    // Growth, then rows 4 and 3 moved (2 columns + attribute each), then row 2
    // emptied (2 columns + attribute).
    EXPECT_EQ(spy.Count("OnChange"), 1 + 2 * 3 + 3);
}

// An out-of-range row is ignored. A table cannot have zero rows, so removing the only one empties
// its texts and attribute instead.
TEST(StringArrayRemoveRow, RemovesTheRowAndKeepsTheOrder) {
    struct Case {
        const char* name;
        Texts rows;
        bool sortDescending;
        int removeAt;
        Texts expected;
    };
    const Case cases[] = {
        {"first", {"a", "b", "c"}, false, 1, {"b", "c"}},
        {"last", {"a", "b", "c"}, false, 3, {"a", "b"}},
        {"out of range", {"a", "b", "c"}, false, 4, {"a", "b", "c"}},
        {"sorted table keeps its order", {"b", "d", "a", "c"}, true, 2, {"d", "b", "a"}},
        {"sorted, removing the top", {"b", "d", "a", "c"}, true, 1, {"c", "b", "a"}},
        {"only row is emptied", {"a"}, false, 1, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TStringArray table(nullptr);
        FillColumn(table, 1, c.rows);
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            table.SetCell(0, static_cast<int>(i) + 1, "z" + c.rows[i]);
            table.SetRowAttrib(static_cast<int>(i) + 1, static_cast<std::uint8_t>(c.rows[i][0]));
        }
        if (c.sortDescending) table.Sort(1, 0, false);
        table.RemoveRow(c.removeAt);
        ASSERT_EQ(Column(table, 1), c.expected);
        for (int row = 1; row <= table.NrOfRows(); ++row) {
            const std::string text = table.Cell(1, row);
            EXPECT_EQ(table.Cell(0, row), text.empty() ? "" : "z" + text);
            EXPECT_EQ(table.RowAttrib(row), text.empty() ? 0 : static_cast<std::uint8_t>(text[0]));
        }
        // Removing a row from a sorted table must also close the gap in the map. Sorted
        // descending, b, d, a, c maps to storage rows 2, 4, 1, 3; without its top row that would
        // leave 4, 1, 3 in a table of three rows. Both lists hold numbers as text and are sorted
        // alike, so only their contents matter.
        Texts physical;
        for (int row = 1; row <= table.NrOfRows(); ++row) physical.push_back(std::to_string(table.PhysicalRow(row)));
        std::sort(physical.begin(), physical.end());
        Texts identity;
        for (int row = 1; row <= table.NrOfRows(); ++row) identity.push_back(std::to_string(row));
        std::sort(identity.begin(), identity.end());
        EXPECT_EQ(physical, identity) << "the row map stays a permutation";
    }
}

// The copy takes over the block size, allocation, row map, attributes and handlers, not just the
// visible texts. The source is sorted first so that its map is not the identity: "a" in visible
// row 1 lies in storage row 4.
TEST(StringArrayAssign, CopiesEverythingIncludingHandlersWithoutNotifying) {
    TStringArray source(nullptr);
    source.SetAllocRowsBy(4);
    source.Resize(2, 5);
    FillColumn(source, 1, {"e", "b", "d", "a", "c"});
    source.SetCell(0, 2, "zero");
    source.SetRowAttrib(3, 0x80);
    source.SetColAttrib(2, 0x80);
    source.Sort(1, 0, true);
    int sourceChanges = 0;
    source.OnChange = [&](platform::TObject*) { ++sourceChanges; };

    TStringArray copy(nullptr);
    int copyChanges = 0;
    copy.OnChange = [&](platform::TObject*) { ++copyChanges; };
    copy.Assign(&source);
    EXPECT_EQ(copyChanges, 0);
    EXPECT_EQ(sourceChanges, 0);
    EXPECT_EQ(copy.AllocRowsBy(), 4);
    EXPECT_EQ(copy.AllocatedRows(), source.AllocatedRows());
    EXPECT_EQ(copy.PageCount(), source.PageCount());
    EXPECT_EQ(copy.PageFill(1), source.PageFill(1));
    EXPECT_EQ(Column(copy, 1), (Texts{"a", "b", "c", "d", "e"}));
    for (int row = 1; row <= 5; ++row) {
        EXPECT_EQ(copy.PhysicalRow(row), source.PhysicalRow(row));
        EXPECT_EQ(copy.RowAttrib(row), source.RowAttrib(row));
        EXPECT_EQ(copy.Cell(0, row), source.Cell(0, row));
    }
    EXPECT_EQ(copy.ColAttrib(2), 0x80);

    // This one write checks two things: the source keeps its own text, and the notification
    // reaches the source's handler, which has replaced the one set on the copy.
    copy.SetCell(1, 1, "changed");
    EXPECT_EQ(source.Cell(1, 1), "a") << "the copy owns its pages";
    EXPECT_EQ(sourceChanges, 1) << "the handler was copied from the source";

    // Assigning a table to itself must not clear it before reading from it.
    copy.Assign(&copy);
    EXPECT_EQ(copy.Cell(1, 1), "changed");
}

using TFirstLevelTable = testing::TFirstLevel<TStringArray>;
using TSecondLevelTable = testing::TSecondLevel<TStringArray>;

// The copy goes from the second-level table to the first-level one; the opposite direction raises
// EConvertError.
TEST(StringArrayAssign, AssignToTakesARegisteredAncestorAtAnyDepth) {
    platform::RegisterClass<TFirstLevelTable>("TFirstLevelTable", "TComponent");
    TSecondLevelTable source(nullptr);
    source.Resize(2, 3);
    source.SetCell(1, 1, "copied");
    TFirstLevelTable ancestor(nullptr);
    source.AssignTo(&ancestor);
    EXPECT_EQ(ancestor.Cell(1, 1), "copied");
    TSecondLevelTable derived(nullptr);
    EXPECT_THROW(ancestor.AssignTo(&derived), platform::EConvertError);
}

// The message names the source class first and the target second, so the two directions give
// mirrored texts.
TEST(StringArrayAssign, UnrelatedClassesRaiseTheConversionError) {
    TStringArray table(nullptr);
    platform::TComponent other(nullptr);
    try {
        table.Assign(&other);
        // Reached only if nothing was thrown; without it a missing exception would pass unnoticed.
        FAIL() << "no exception";
    } catch (const platform::EConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a TComponent to a TStringArray");
    }
    try {
        other.Assign(&table);
        FAIL() << "no exception";
    } catch (const platform::EConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a TStringArray to a TComponent");
    }
}

}  // namespace
}  // namespace orvex
