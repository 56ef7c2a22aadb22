// Large tables: removing many rows after a sort keeps the text storage from
// growing, whether or not anything observes the table; abandoned records are
// reclaimed before pages are added; a removal that runs out of memory after a
// reclaim leaves the table as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/FaultInjection.h"

#include "dstruct/Orvex_dstruct.h"

namespace orvex {
namespace {

using Texts = std::vector<std::string>;

struct FaultGuard {
    ~FaultGuard() { platform::ResetAllocationFailure(); }
};

// What a row holds, for comparing a table with the rows it should have.
struct RowContent {
    std::string name;
    std::string password;
    std::uint8_t attrib;
    bool operator==(const RowContent&) const = default;
};

std::vector<RowContent> Contents(const TStringArray& table) {
    std::vector<RowContent> rows;
    rows.reserve(static_cast<std::size_t>(table.NrOfRows()));
    for (int row = 1; row <= table.NrOfRows(); ++row) {
        rows.push_back({table.Cell(1, row), table.Cell(2, row), table.RowAttrib(row)});
    }
    return rows;
}

// Names and passwords of varying lengths, so that a row moved into its
// neighbour's place rarely fits the neighbour's record.
void FillNamesAndPasswords(TStringArray& table, int rows, unsigned seed) {
    std::mt19937 random(seed);
    table.Resize(2, rows);
    std::string text;
    for (int row = 1; row <= rows; ++row) {
        for (int col = 1; col <= 2; ++col) {
            text.assign(8 + random() % 24, 'a');
            for (char& c : text) c = static_cast<char>('a' + random() % 26);
            table.SetCell(col, row, text);
        }
    }
}

// Selects Count distinct rows at random, sets their selection bit and returns
// them in ascending order.
std::vector<int> SelectRandomRows(TStringArray& table, int count, unsigned seed) {
    std::vector<int> rows(static_cast<std::size_t>(table.NrOfRows()));
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i + 1);
    std::shuffle(rows.begin(), rows.end(), std::mt19937(seed));
    rows.resize(static_cast<std::size_t>(count));
    std::sort(rows.begin(), rows.end());
    for (int row : rows) table.SetRowAttrib(row, 0x80);
    return rows;
}

std::vector<RowContent> Without(std::vector<RowContent> rows, const std::vector<int>& removed) {
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) rows.erase(rows.begin() + (*it - 1));
    return rows;
}

// The demo's drop: walk the rows from the bottom up and remove the selected ones.
void RemoveSelectedOneByOne(TStringArray& table) {
    for (int row = table.NrOfRows(); row >= 1; --row) {
        if ((table.RowAttrib(row) & 0x80) != 0) table.RemoveRow(row);
    }
}

TEST(StringArrayLargeList, RemovingAThousandSelectedRowsAfterASortKeepsTheStorage) {
    enum class Way { OneByOne, Batch };
    struct Case {
        const char* name;
        Way way;
        bool observed;
        int rows;
    };
    // Observed, each removal rewrites every later row text by text, which is slow
    // on large tables: that case runs on fewer rows.
    const Case cases[] = {
        {"one by one, unobserved", Way::OneByOne, false, 200000},
        {"batch, unobserved", Way::Batch, false, 200000},
        {"one by one, observed", Way::OneByOne, true, 6000},
        {"batch, observed", Way::Batch, true, 6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TStringArray table(nullptr);
        FillNamesAndPasswords(table, c.rows, 19);
        table.Sort(1, 0, true);
        const std::vector<int> selected = SelectRandomRows(table, 1000, 7);
        const std::vector<RowContent> expected = Without(Contents(table), selected);
        const int pages = table.PageCount();
        int changes = 0;
        if (c.observed) table.OnChange = [&changes](platform::TObject*) { ++changes; };

        if (c.way == Way::OneByOne) {
            RemoveSelectedOneByOne(table);
        } else {
            table.RemoveRows(selected);
        }

        EXPECT_EQ(Contents(table), expected);
        EXPECT_EQ(c.observed, changes > 0);
        // Without reclaiming, the observed removals alone would add hundreds of
        // pages; reclaiming keeps the storage within what a reclaim waits for.
        if (c.observed) {
            EXPECT_LE(table.PageCount(), pages + 257);
        } else {
            EXPECT_LE(table.PageCount(), pages);
        }
    }
}

TEST(StringArrayLargeList, RewritesReclaimTheRecordsTheyAbandon) {
    // Every round gives each cell a longer text than its record holds, then a
    // short one, abandoning about 100 bytes per cell: 50 MB over the run.
    TStringArray table(nullptr);
    table.Resize(2, 1000);
    for (int round = 0; round < 250; ++round) {
        for (int row = 1; row <= 1000; ++row) {
            for (int col = 1; col <= 2; ++col) {
                table.SetCell(col, row, std::string(100 + round % 100, static_cast<char>('a' + round % 26)));
            }
        }
        for (int row = 1; row <= 1000; row += 2) table.SetCell(1, row, std::to_string(round));
    }
    EXPECT_LT(table.PageCount(), 300);
    for (int row = 1; row <= 1000; ++row) {
        ASSERT_EQ(table.Cell(1, row), row % 2 == 1 ? std::string("249") : std::string(149, 'p'));
        ASSERT_EQ(table.Cell(2, row), std::string(149, 'p'));
    }
}

TEST(StringArrayLargeList, ARemovalThatRunsOutOfMemoryAfterReclaimingLeavesTheTable) {
    FaultGuard guard;
    // Rows whose texts grow from one storage row to the next, so that the moves
    // of a removal need new pages, and enough bytes abandoned (by emptying the
    // second column in place) for a reclaim to come first.
    constexpr int kRows = 50000;
    TStringArray table(nullptr);
    table.Resize(2, kRows);
    for (int row = 1; row <= kRows; ++row) {
        for (int col = 1; col <= 2; ++col) {
            table.SetCell(col, row, std::string(static_cast<std::size_t>(101 + row % 150), static_cast<char>('a' + row % 26)));
        }
    }
    for (int row = 1; row <= kRows; ++row) table.SetCell(2, row, "");
    table.SetRowAttrib(5, 0x80);
    table.Sort(1, 0, false);
    // The row stored first: removing it moves every other row.
    int removed = 1;
    while (table.PhysicalRow(removed) != 1) ++removed;
    const std::vector<RowContent> before = Contents(table);
    const int pages = table.PageCount();
    std::vector<int> map;
    for (int row = 1; row <= kRows; ++row) map.push_back(table.PhysicalRow(row));
    int changes = 0;
    table.OnChange = [&changes](platform::TObject*) { ++changes; };

    platform::FailAllocationAfter(1);
    EXPECT_THROW(table.RemoveRow(removed), platform::EOutOfMemory);
    platform::ResetAllocationFailure();

    EXPECT_LT(table.PageCount(), pages) << "the abandoned records were reclaimed first";
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(table.NrOfRows(), kRows);
    EXPECT_EQ(Contents(table), before);
    std::vector<int> mapAfter;
    for (int row = 1; row <= kRows; ++row) mapAfter.push_back(table.PhysicalRow(row));
    EXPECT_EQ(mapAfter, map);

    table.RemoveRow(removed);
    EXPECT_EQ(Contents(table), Without(before, {removed}));
}

}  // namespace
}  // namespace orvex
