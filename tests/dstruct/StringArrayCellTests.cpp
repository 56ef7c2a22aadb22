/*
 * Checks how single cells of a TStringArray are written, read back and stored in its text pages.
 * Each test builds its own table, changes it through the setters and then looks at it from
 * outside: Cell gives the text, CellRef the record's page (high 16 bits) and offset (low 16 bits),
 * PageFill the bytes used on a page. A record takes one length byte plus its text. A fresh page
 * starts at fill 1, so reference 0 is free to mean that a cell has no record. An EventSpy counts
 * OnChange from the moment it is attached.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TableTexts.h"
#include "support/EventSpy.h"

namespace orvex {
namespace {

using platform::testing::EventSpy;

// Ten rows are allocated but one is in use, so PhysicalRow answers -1 for row 2 just as for row 0:
// the limit is the row count, not the room.
TEST(StringArrayNew, StartsWithOneEmptyRowOneColumnAndOnePage) {
    TStringArray table(nullptr);
    EXPECT_EQ(table.NrOfColumns(), 1);
    EXPECT_EQ(table.NrOfRows(), 1);
    EXPECT_EQ(table.AllocRowsBy(), 10);
    EXPECT_EQ(table.AllocatedRows(), 10);
    EXPECT_EQ(table.PageCount(), 1);
    EXPECT_EQ(table.PageFill(1), 1);
    EXPECT_EQ(table.Cell(0, 1), "");
    EXPECT_EQ(table.Cell(1, 1), "");
    EXPECT_EQ(table.RowAttrib(1), 0);
    EXPECT_EQ(table.PhysicalRow(1), 1);
    EXPECT_EQ(table.PhysicalRow(2), -1);
    EXPECT_EQ(table.PhysicalRow(0), -1);
}

TEST(StringArrayOwnership, OwnerDeletesTable) {
    platform::TComponent owner(nullptr);
    // There is no delete here because the table belongs to the owner, which goes out of scope at
    // the end of the test. The checks themselves cover the registration with the owner.
    auto* table = new TStringArray(&owner);
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), table);
}

// A position outside a new table, which has columns 0 and 1 and row 1. Each case gets one
// coordinate wrong and the other right, so a missing check cannot hide behind the other one.
struct OutOfRangeCase {
    const char* name;
    int col;
    int row;
};

// A column scan reads what CellView reads, row by row in logical order: on a
// table in storage order, after a sort and a move, in column 0 before and
// after its first write, and nothing for a column out of range.
TEST(StringArrayCells, ColumnScanReadsWhatCellViewReads) {
    TStringArray table(nullptr);
    table.Resize(2, 5);
    // Sorted, alpha, bravo, delta and echo come from storage rows 3, 5, 1 and 4, so a scan that
    // walked storage order would fail the second stage.
    const char* names[] = {"delta", "", "alpha", "echo", "bravo"};
    for (int row = 1; row <= 5; ++row) {
        table.SetCell(1, row, names[row - 1]);
        table.SetCell(2, row, std::to_string(row));
    }
    const auto expectSameAsCellView = [&table](const char* stage) {
        SCOPED_TRACE(stage);
        // Columns -1 and 3 lie just outside the range, where the expected list stays empty. Inside
        // it, a cell without text must still be reported, with an empty text.
        for (int col = -1; col <= 3; ++col) {
            std::vector<std::pair<int, std::string>> scanned;
            table.ScanColumn(col, [&scanned](int row, std::string_view text) { scanned.emplace_back(row, text); });
            std::vector<std::pair<int, std::string>> expected;
            if (col >= 0 && col <= table.NrOfColumns()) {
                for (int row = 1; row <= table.NrOfRows(); ++row) expected.emplace_back(row, table.Cell(col, row));
            }
            EXPECT_EQ(scanned, expected) << "column " << col;
        }
    };
    expectSameAsCellView("storage order");
    table.Sort(1, 0, true);
    expectSameAsCellView("sorted");
    // Row 1 is pointed at the storage row that row 5 had, so the scan has to follow the changed
    // map and not an order kept from the sort.
    table.SetPhysicalRow(1, table.PhysicalRow(5));
    table.SetCell(0, 2, "zero");
    expectSameAsCellView("a row moved, column 0 written");
}

TEST(StringArrayCells, OutOfRangeWritesAreIgnoredSilently) {
    const OutOfRangeCase cases[] = {
        {"column beyond the last", 2, 1}, {"row 0", 1, 0},  {"negative column", -1, 1},
        {"row beyond the last", 1, 2},    {"negative row", 0, -3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TStringArray table(nullptr);
        EventSpy spy;
        spy.AttachOnly(table, {"OnChange"});
        table.SetCell(c.col, c.row, "x");
        EXPECT_EQ(table.Cell(c.col, c.row), "");
        EXPECT_EQ(spy.Count("OnChange"), 0);
        // A fill of 1 shows that not even an empty record was made.
        EXPECT_EQ(table.PageFill(1), 1);
    }
}

TEST(StringArrayCells, ColumnZeroHoldsTextButHasNoAttribute) {
    TStringArray table(nullptr);
    EventSpy spy;
    spy.AttachOnly(table, {"OnChange"});
    table.SetCell(0, 1, "hidden");
    EXPECT_EQ(table.Cell(0, 1), "hidden");
    table.SetColAttrib(0, 0x80);
    EXPECT_EQ(table.ColAttrib(0), 0);
    EXPECT_EQ(spy.Count("OnChange"), 1);
}

TEST(StringArrayCells, EveryAcceptedWriteNotifiesEvenWhenUnchanged) {
    TStringArray table(nullptr);
    EventSpy spy;
    spy.AttachOnly(table, {"OnChange"});
    table.SetCell(1, 1, "a");
    table.SetCell(1, 1, "a");
    table.SetRowAttrib(1, 0x80);
    table.SetRowAttrib(1, 0x80);
    table.SetColAttrib(1, 0x7F);
    // Two texts, two row attributes and one column attribute make five: writes are counted, not
    // differences.
    EXPECT_EQ(spy.Count("OnChange"), 5);
    EXPECT_EQ(table.RowAttrib(1), 0x80);
    EXPECT_EQ(table.ColAttrib(1), 0x7F);
}

TEST(StringArrayCells, RecordsAreReusedInPlaceOnlyWhenLongEnough) {
    TStringArray table(nullptr);
    table.SetCell(1, 1, "abc");
    // The unused first byte, a length byte and three characters: 1 + 1 + 3 = 5.
    EXPECT_EQ(table.PageFill(1), 5);
    const auto ref = table.CellRef(1, 1);

    table.SetCell(1, 1, "ab");
    EXPECT_EQ(table.PageFill(1), 5) << "shorter text overwrites the record";
    EXPECT_EQ(table.CellRef(1, 1), ref);
    EXPECT_EQ(table.Cell(1, 1), "ab");

    // A record is measured by its present text, so shortening it to two characters gave up the
    // third for good. The new record needs 5 bytes and is appended at fill 5, while the old bytes
    // stay counted.
    table.SetCell(1, 1, "abcd");
    EXPECT_EQ(table.PageFill(1), 10) << "the record now holds 2 characters only";
    EXPECT_NE(table.CellRef(1, 1), ref);

    table.SetCell(1, 1, "");
    EXPECT_EQ(table.Cell(1, 1), "");
    EXPECT_NE(table.CellRef(1, 1), 0u) << "the empty text keeps the record";
}

TEST(StringArrayCells, WritingEmptyTextToACellWithoutRecordTakesOneByte) {
    TStringArray table(nullptr);
    table.SetCell(1, 1, "");
    EXPECT_EQ(table.PageFill(1), 2);
    // Page 1, offset 1: the reference is no longer 0, so a cell written with an empty text can be
    // told from one never written.
    EXPECT_EQ(table.CellRef(1, 1), (1u << 16) | 1u);
}

TEST(StringArrayCells, TextsLongerThan255AreCut) {
    TStringArray table(nullptr);
    table.SetCell(1, 1, std::string(300, 'q'));
    EXPECT_EQ(table.Cell(1, 1), std::string(255, 'q'));
    EXPECT_EQ(table.PageFill(1), 257);
}

TEST(StringArrayCells, AllByteValuesSurvive) {
    TStringArray table(nullptr);
    std::string all;
    // The values 1 to 255 make exactly 255 characters, the longest text kept whole. Zero is tried
    // separately below.
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    table.SetCell(1, 1, all);
    EXPECT_EQ(table.Cell(1, 1), all);
    table.SetCell(0, 1, std::string("a\0b", 3));
    EXPECT_EQ(table.Cell(0, 1), std::string("a\0b", 3));
}

TEST(StringArrayCells, WritingACellsOwnViewIsSafe) {
    TStringArray table(nullptr);
    table.SetNrOfRows(2);
    table.SetCell(1, 1, "abcdef");
    // The view starts inside the very text being overwritten, so source and destination overlap
    // and the copy has to cope with that, as memmove does.
    table.SetCell(1, 1, table.CellView(1, 1).substr(2));
    EXPECT_EQ(table.Cell(1, 1), "cdef");
    table.SetCell(1, 2, table.CellView(1, 1));
    EXPECT_EQ(table.Cell(1, 2), "cdef");
}

// Fills page 1 up to the given fill with records that do not fit anywhere else.
void FillFirstPageTo(TStringArray& table, int fill) {
    // A page takes at most 128 of these records, so 300 rows are enough. Past the last row SetCell
    // would be ignored and the loop below would never end.
    table.SetNrOfRows(300);
    int row = 1;
    while (table.PageFill(1) < fill) {
        // A record costs one byte more than its text, so room - 1 characters end exactly at the
        // target: with 245 bytes left, 244 characters are written.
        const int room = fill - table.PageFill(1);
        table.SetCell(1, row++, std::string(static_cast<std::size_t>(std::min(room - 1, 255)), 'f'));
    }
    ASSERT_EQ(table.PageFill(1), fill);
    ASSERT_EQ(table.PageCount(), 1);
}

TEST(StringArrayPages, A255ByteGapTakes254CharactersButNot255) {
    struct Case {
        const char* name;
        int length;
        int expectedPage;
    };
    const Case cases[] = {{"254 characters fit", 254, 1}, {"255 characters go to a new page", 255, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TStringArray table(nullptr);
        // 1 + 127 * 256 = 32513, which is 32768 - 255. A text of 254 characters needs 255 bytes
        // and fills the page to its end; one more character no longer fits.
        FillFirstPageTo(table, TStringArray::kPageSize - 255);
        table.SetCell(0, 1, std::string(static_cast<std::size_t>(c.length), 'x'));
        EXPECT_EQ(static_cast<int>(table.CellRef(0, 1) >> 16), c.expectedPage);
        EXPECT_EQ(table.Cell(0, 1), std::string(static_cast<std::size_t>(c.length), 'x'));
        if (c.expectedPage == 1) {
            EXPECT_EQ(table.PageFill(1), TStringArray::kPageSize);
            EXPECT_EQ(table.PageCount(), 1);
        } else {
            EXPECT_EQ(table.PageFill(2), 257);
        }
    }
}

TEST(StringArrayPages, FirstFitGoesBackToEarlierPagesWithRoom) {
    TStringArray table(nullptr);
    FillFirstPageTo(table, TStringArray::kPageSize - 10);
    table.SetCell(0, 1, std::string(200, 'a'));  // page 2
    ASSERT_EQ(table.PageCount(), 2);
    table.SetCell(0, 2, "short");  // 6 bytes still fit on page 1
    EXPECT_EQ(table.CellRef(0, 2) >> 16, 1u);
    EXPECT_EQ(table.PageFill(1), TStringArray::kPageSize - 4);
    table.SetCell(0, 3, "four");  // 5 bytes: 32768 - 32764 = 4, not above 4
    EXPECT_EQ(table.CellRef(0, 3) >> 16, 2u);
}

TEST(StringArrayPages, ClearKeepsSizesAndGivesBackPages) {
    TStringArray table(nullptr);
    table.Resize(3, 200);
    for (int row = 1; row <= 200; ++row) {
        for (int col = 0; col <= 3; ++col) table.SetCell(col, row, std::string(250, 'c'));
        table.SetRowAttrib(row, 0xC1);
    }
    table.SetColAttrib(2, 0x80);
    // These two lines exchange rows 1 and 2 in the map, so the PhysicalRow check below proves that
    // Clear restores the plain order.
    table.SetPhysicalRow(1, 2);
    table.SetPhysicalRow(2, 1);
    ASSERT_GT(table.PageCount(), 1);
    EventSpy spy;
    spy.AttachOnly(table, {"OnChange"});

    table.Clear();
    EXPECT_EQ(spy.Count("OnChange"), 0);
    EXPECT_EQ(table.NrOfColumns(), 3);
    EXPECT_EQ(table.NrOfRows(), 200);
    EXPECT_EQ(table.AllocatedRows(), 200);
    EXPECT_EQ(table.PageCount(), 1);
    EXPECT_EQ(table.PageFill(1), 1);
    for (int row = 1; row <= 200; ++row) {
        EXPECT_EQ(table.PhysicalRow(row), row);
        EXPECT_EQ(table.RowAttrib(row), 0);
        for (int col = 0; col <= 3; ++col) ASSERT_EQ(table.Cell(col, row), "");
    }
    EXPECT_EQ(table.ColAttrib(2), 0);
    table.SetCell(1, 1, "again");
    EXPECT_EQ(table.CellRef(1, 1), (1u << 16) | 1u);
}

}  // namespace
}  // namespace orvex
