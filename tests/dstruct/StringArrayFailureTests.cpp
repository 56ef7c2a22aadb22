// Allocation failures: each is reported with the right exception, and the table
// stays consistent and usable afterwards.
#include <gtest/gtest.h>

#include <climits>

#include "TableTexts.h"
#include "platform/FaultInjection.h"
#include "support/EventSpy.h"

namespace orvex {
namespace {

using platform::testing::EventSpy;
using testing::Column;
using testing::FillColumn;
using Texts = std::vector<std::string>;

// Disarms the injected failure however the test ends, including the early return of a failed
// ASSERT; a failure left armed would strike in a later test.
struct FaultGuard {
    ~FaultGuard() { platform::ResetAllocationFailure(); }
};

// Checks that the page count and fills are in range and that each record lies inside the used part
// of an existing page. A failed ASSERT leaves this helper but not the calling test.
void ExpectPagesConsistent(const TStringArray& table) {
    ASSERT_GE(table.PageCount(), 1);
    for (int page = 1; page <= table.PageCount(); ++page) {
        EXPECT_GE(table.PageFill(page), 1);
        EXPECT_LE(table.PageFill(page), TStringArray::kPageSize);
    }
    for (int row = 1; row <= table.NrOfRows(); ++row) {
        for (int col = 0; col <= table.NrOfColumns(); ++col) {
            // CellRef takes a storage row while Cell takes a logical one, hence the PhysicalRow
            // here. Without it, a sorted table would pair one row's record with another row's
            // text.
            const std::uint32_t ref = table.CellRef(col, table.PhysicalRow(row));
            if (ref == 0) continue;
            const int page = static_cast<int>(ref >> 16);
            const int offset = static_cast<int>(ref & 0xFFFF);
            ASSERT_LE(page, table.PageCount());
            // Offset plus text length is the record's last byte, as the length byte adds one:
            // "abc" at offset 1 ends at byte 4, below a fill of 5.
            EXPECT_LT(offset + static_cast<int>(table.Cell(col, row).size()), table.PageFill(page));
        }
    }
}

TEST(StringArrayFailures, CreationReportsEveryFailedAllocation) {
    FaultGuard guard;
    // Zero arms no failure, so this first table must be created normally.
    platform::FailAllocationAfter(0);
    { TStringArray probe(nullptr); }
    // Fails the first, second, third and fourth allocation of the constructor in turn. An
    // exception of another type is not caught here and fails the test.
    for (int point = 1; point <= 4; ++point) {
        SCOPED_TRACE(point);
        platform::FailAllocationAfter(point);
        try {
            TStringArray table(nullptr);
            FAIL() << "no exception";
        } catch (const EOrvexDStructError& e) {
            EXPECT_STREQ(e.what(), "Class TStringArray: failed to initialize (out of memory)");
        }
    }
}

TEST(StringArrayFailures, FailedReallocationLeavesTheTableAsItWas) {
    FaultGuard guard;
    for (int point = 1; point <= 4; ++point) {
        SCOPED_TRACE(point);
        TStringArray table(nullptr);
        table.SetNrOfColumns(2);
        FillColumn(table, 1, {"c", "a", "b"});
        table.SetRowAttrib(2, 0x80);
        table.SetColAttrib(2, 0x80);
        table.Sort(1, 0, true);
        EventSpy spy;
        spy.AttachOnly(table, {"OnChange"});

        platform::FailAllocationAfter(point);
        // 40 rows exceed the 10 allocated, so storage must be reallocated. Resize reports the
        // failure by returning false, not by throwing.
        EXPECT_FALSE(table.Resize(3, 40));
        platform::ResetAllocationFailure();

        EXPECT_EQ(spy.Count("OnChange"), 1) << "OnChange fires whatever the result";
        EXPECT_EQ(table.NrOfColumns(), 2);
        EXPECT_EQ(table.NrOfRows(), 3);
        EXPECT_EQ(table.AllocatedRows(), 10);
        EXPECT_EQ(Column(table, 1), (Texts{"a", "b", "c"})) << "the sort order survives too";
        // The attribute was set on storage row 2, which holds "a"; after the sort that is logical
        // row 1.
        EXPECT_EQ(table.RowAttrib(1), 0x80);
        EXPECT_EQ(table.ColAttrib(2), 0x80);
        ExpectPagesConsistent(table);
        EXPECT_TRUE(table.Resize(3, 40));
        EXPECT_EQ(table.Cell(1, 3), "b") << "storage order: c, a, b";
    }
}

// Sizes whose cells the pages could never hold are refused as a failed
// reallocation, before any storage is reserved for them: no allocation point
// is reached, and the table stays as it was.
TEST(StringArrayFailures, SizesBeyondWhatThePagesCanAddressAreRefusedUpFront) {
    struct Case {
        const char* name;
        int cols;
        int rows;
    };
    // Column 0 counts too, so one column means two cells per row, and an empty text still takes a
    // byte. The last case has 1073692682 rows, thus 2147385364 cells, 19 more than the 65535 *
    // 32767 usable bytes. With INT_MAX columns, adding column 0 already exceeds int, so the check
    // cannot be done in plain int arithmetic.
    const Case cases[] = {
        {"a thousand million rows of two columns", 2, 1000000000},
        {"INT_MAX rows", 2, INT_MAX},
        {"INT_MAX columns", INT_MAX, 3},
        {"cells just beyond the pages' bytes", 1, TStringArray::kMaxPages * (TStringArray::kPageSize - 1) / 2 + 10},
    };
    FaultGuard guard;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TStringArray table(nullptr);
        table.SetNrOfColumns(2);
        FillColumn(table, 1, {"c", "a", "b"});
        table.Sort(1, 0, true);
        EventSpy spy;
        spy.AttachOnly(table, {"OnChange"});

        // Arms no failure but restarts the count of allocation points, so the 0 expected below
        // belongs to this Resize alone. The final Resize can therefore succeed without a reset.
        platform::FailAllocationAfter(0);
        EXPECT_FALSE(table.Resize(c.cols, c.rows));
        EXPECT_EQ(platform::AllocationPointsReached(), 0) << "refused before allocating";
        EXPECT_EQ(spy.Count("OnChange"), 1) << "OnChange fires whatever the result";
        EXPECT_EQ(table.NrOfColumns(), 2);
        EXPECT_EQ(table.NrOfRows(), 3);
        EXPECT_EQ(Column(table, 1), (Texts{"a", "b", "c"}));
        EXPECT_TRUE(table.Resize(3, 40));
    }
}

TEST(StringArrayFailures, FailedNewPageRaisesOutOfMemoryAndKeepsTheOldText) {
    FaultGuard guard;
    TStringArray table(nullptr);
    table.SetNrOfRows(127);
    for (int row = 1; row <= 127; ++row) table.SetCell(1, row, std::string(255, 'x'));
    table.SetCell(0, 1, "old");
    ASSERT_EQ(table.PageCount(), 1);
    // 1 + 127 * 256 + 4 = 32517, which leaves 251 bytes. The 256-byte record written next can
    // neither reuse the record of "old" nor fit on this page, so it needs a new one.
    ASSERT_EQ(table.PageFill(1), TStringArray::kPageSize - 251);

    EventSpy spy;
    spy.AttachOnly(table, {"OnChange"});
    platform::FailAllocationAfter(1);
    EXPECT_THROW(table.SetCell(0, 1, std::string(255, 'n')), platform::EOutOfMemory);
    platform::ResetAllocationFailure();
    EXPECT_EQ(spy.Count("OnChange"), 0);
    EXPECT_EQ(table.PageCount(), 1);
    // The old text can survive only if the page is obtained before the cell's reference is
    // changed.
    EXPECT_EQ(table.Cell(0, 1), "old");
    ExpectPagesConsistent(table);

    table.SetCell(0, 1, std::string(255, 'n'));
    EXPECT_EQ(table.PageCount(), 2);
    EXPECT_EQ(table.Cell(0, 1), std::string(255, 'n'));
    ExpectPagesConsistent(table);
}

TEST(StringArrayFailures, InsertRowThatCannotGrowRaisesAndChangesNothing) {
    FaultGuard guard;
    TStringArray table(nullptr);
    Texts rows;
    // Ten rows use up the initial allocation, so an eleventh needs more storage. They are stored
    // in descending order, so the sort makes logical and storage order differ and a half-changed
    // row map would show.
    for (int i = 10; i > 0; --i) rows.push_back(std::to_string(i));
    FillColumn(table, 1, rows);
    table.Sort(1, 0, true);
    const Texts before = Column(table, 1);

    platform::FailAllocationAfter(1);
    EXPECT_THROW(table.InsertRow(3), platform::EOutOfMemory);
    platform::ResetAllocationFailure();
    EXPECT_EQ(table.NrOfRows(), 10);
    EXPECT_EQ(Column(table, 1), before);

    // The same call now succeeds, which shows that the failed attempt left nothing behind that
    // blocks growth.
    table.InsertRow(3);
    EXPECT_EQ(table.NrOfRows(), 11);
    EXPECT_EQ(table.Cell(1, 3), "");
}

}  // namespace
}  // namespace orvex
