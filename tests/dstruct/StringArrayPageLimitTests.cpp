// The last addressable text page. Heavy (2 GB of pages), so it is a program of
// its own that the sanitizer run leaves out.
#include <gtest/gtest.h>

#include "TableTexts.h"
#include "support/EventSpy.h"

namespace orvex {
namespace {

using platform::testing::EventSpy;

TEST(StringArrayPages, AWriteBeyondTheLastAddressablePageFailsCleanly) {
    // 65535 pages of 32 KB take 2 GB: fill them with the largest records (127 to a
    // page, as the last byte of a page is never used), then check that the next
    // new record is refused without harm.
    constexpr int kRecordsPerPage = 127;
    constexpr int kRows = TStringArray::kMaxPages * kRecordsPerPage;
    TStringArray table(nullptr);
    ASSERT_TRUE(table.Resize(1, kRows + 1));
    const std::string longest(255, 'p');
    for (int row = 1; row <= kRows; ++row) table.SetCell(1, row, longest);
    ASSERT_EQ(table.PageCount(), TStringArray::kMaxPages);
    // Each page still has 255 bytes left, enough for 254 characters.
    table.SetCell(0, 1, std::string(254, 's'));
    EXPECT_EQ(table.CellRef(0, 1) >> 16, 1u);

    EventSpy spy;
    spy.AttachOnly(table, {"OnChange"});
    table.SetCell(1, kRows + 1, "before");
    EXPECT_THROW(table.SetCell(1, kRows + 1, std::string(255, 'n')), EOrvexDStructError);
    EXPECT_EQ(spy.Count("OnChange"), 1);
    EXPECT_EQ(table.Cell(1, kRows + 1), "before") << "the cell keeps its text";
    EXPECT_EQ(table.PageCount(), TStringArray::kMaxPages);
    EXPECT_EQ(table.Cell(1, kRows), longest);
    table.SetCell(1, kRows + 1, "after");  // in place still works
    EXPECT_EQ(table.Cell(1, kRows + 1), "after");
}

}  // namespace
}  // namespace orvex
