// Row insertion and removal with OnChange handlers that change the table while
// the operation reports its writes: the operation is complete before the first
// notification, so the result is the operation followed by the handler's change,
// with no text lost or duplicated.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "TableTexts.h"
#include "platform/FaultInjection.h"
#include "support/EventSpy.h"

namespace orvex {
namespace {

using platform::testing::EventSpy;
using Texts = std::vector<std::string>;

// What a caller sees of one row: its texts in columns 0..NrOfColumns and its
// attribute byte.
struct Row {
    Texts texts;
    std::uint8_t attrib = 0;
    bool operator==(const Row&) const = default;
};
using Rows = std::vector<Row>;

Rows Snapshot(const TStringArray& table) {
    Rows rows;
    for (int row = 1; row <= table.NrOfRows(); ++row) {
        Row r;
        for (int col = 0; col <= table.NrOfColumns(); ++col) r.texts.push_back(table.Cell(col, row));
        r.attrib = table.RowAttrib(row);
        rows.push_back(r);
    }
    return rows;
}

// Rows named r1.. in every column ("r3c0", "r3c1", ...) with attribute byte = row.
void Fill(TStringArray& table, int columns, int rows) {
    table.Resize(columns, rows);
    for (int row = 1; row <= rows; ++row) {
        for (int col = 0; col <= columns; ++col) {
            table.SetCell(col, row, "r" + std::to_string(row) + "c" + std::to_string(col));
        }
        table.SetRowAttrib(row, static_cast<std::uint8_t>(row));
    }
}

void ExpectRowMapIsPermutation(const TStringArray& table) {
    std::set<int> storage;
    for (int row = 1; row <= table.NrOfRows(); ++row) {
        const int physical = table.PhysicalRow(row);
        EXPECT_GE(physical, 1);
        EXPECT_LE(physical, table.NrOfRows());
        storage.insert(physical);
    }
    EXPECT_EQ(static_cast<int>(storage.size()), table.NrOfRows()) << "two rows share a storage row";
}

// The same operations on the rows a caller sees.
void ModelInsert(Rows& rows, int row, int columns) {
    if (row < 1 || row > static_cast<int>(rows.size())) return;
    rows.insert(rows.begin() + (row - 1), Row{Texts(static_cast<std::size_t>(columns) + 1), 0});
}
void ModelRemove(Rows& rows, int row, int columns) {
    if (row < 1 || row > static_cast<int>(rows.size())) return;
    if (rows.size() == 1) {
        rows[0] = Row{Texts(static_cast<std::size_t>(columns) + 1), 0};
        return;
    }
    rows.erase(rows.begin() + (row - 1));
}
// A resize shows storage order; the cases that resize keep it equal to the
// logical order.
void ModelResize(Rows& rows, int columns, int count) {
    rows.resize(static_cast<std::size_t>(count), Row{Texts(static_cast<std::size_t>(columns) + 1), 0});
    for (Row& r : rows) r.texts.resize(static_cast<std::size_t>(columns) + 1);
}

enum class Op { Insert, Remove };

struct Case {
    const char* name;
    bool sorted;      // rows reversed by a sort first, so logical and storage order differ
    Op outer;
    int outerRow;
    int onCall;       // the OnChange call (1-based) in which the handler acts
    std::function<void(TStringArray&)> handler;
    std::function<void(Rows&, int columns)> model;
};

TEST(StringArrayReentry, HandlerChangesDuringInsertAndRemoveKeepEveryText) {
    constexpr int kColumns = 2;
    constexpr int kRows = 8;
    const Case cases[] = {
        {"nested insert in the middle during InsertRow(4) (the reported loss of the last row)", false, Op::Insert,
         4, 1, [](TStringArray& t) { t.InsertRow(4); }, [](Rows& r, int c) { ModelInsert(r, 4, c); }},
        {"nested insert of the new last row during InsertRow(4)", false, Op::Insert, 4, 1,
         [](TStringArray& t) { t.InsertRow(9); }, [](Rows& r, int c) { ModelInsert(r, 9, c); }},
        {"nested insert on a sorted table, late call", true, Op::Insert, 2, 7,
         [](TStringArray& t) { t.InsertRow(1); }, [](Rows& r, int c) { ModelInsert(r, 1, c); }},
        {"nested remove during InsertRow(4)", true, Op::Insert, 4, 3, [](TStringArray& t) { t.RemoveRow(9); },
         [](Rows& r, int c) { ModelRemove(r, 9, c); }},
        {"rows cut to 1 during InsertRow(1)", false, Op::Insert, 1, 1, [](TStringArray& t) { t.SetNrOfRows(1); },
         [](Rows& r, int c) { ModelResize(r, c, 1); }},
        {"one row and three columns during InsertRow(1)", false, Op::Insert, 1, 1,
         [](TStringArray& t) {
             t.SetNrOfRows(0);  // refused: a table keeps a row
             t.SetNrOfColumns(3);
         },
         [](Rows& r, int) { ModelResize(r, 3, static_cast<int>(r.size())); }},
        {"columns cut during InsertRow(5), last call", false, Op::Insert, 5, 1 + 5 * (kColumns + 2),
         [](TStringArray& t) { t.SetNrOfColumns(1); }, [](Rows& r, int) { ModelResize(r, 1, static_cast<int>(r.size())); }},
        {"text written during InsertRow(2)", true, Op::Insert, 2, 2,
         [](TStringArray& t) { t.SetCell(1, 2, "handler"); }, [](Rows& r, int) { r[1].texts[1] = "handler"; }},
        {"nested remove during RemoveRow(3)", true, Op::Remove, 3, 1, [](TStringArray& t) { t.RemoveRow(1); },
         [](Rows& r, int c) { ModelRemove(r, 1, c); }},
        {"nested insert during RemoveRow(1)", false, Op::Remove, 1, 4, [](TStringArray& t) { t.InsertRow(7); },
         [](Rows& r, int c) { ModelInsert(r, 7, c); }},
        {"rows grown during RemoveRow(2)", false, Op::Remove, 2, 1, [](TStringArray& t) { t.SetNrOfRows(12); },
         [](Rows& r, int c) { ModelResize(r, c, 12); }},
        {"columns grown during RemoveRow(8)", false, Op::Remove, 8, 1, [](TStringArray& t) { t.SetNrOfColumns(4); },
         [](Rows& r, int) { ModelResize(r, 4, static_cast<int>(r.size())); }},
        {"sort during InsertRow(3)", false, Op::Insert, 3, 2, [](TStringArray& t) { t.Sort(1, 0, false); },
         [](Rows& r, int) {
             std::stable_sort(r.begin(), r.end(), [](const Row& a, const Row& b) { return a.texts[1] > b.texts[1]; });
         }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TStringArray table(nullptr);
        Fill(table, kColumns, kRows);
        if (c.sorted) table.Sort(1, 0, false);
        Rows expected = Snapshot(table);
        if (c.outer == Op::Insert) ModelInsert(expected, c.outerRow, kColumns);
        else ModelRemove(expected, c.outerRow, kColumns);
        c.model(expected, kColumns);

        int calls = 0;
        table.OnChange = [&](platform::TObject*) {
            if (++calls == c.onCall) c.handler(table);
        };
        if (c.outer == Op::Insert) table.InsertRow(c.outerRow);
        else table.RemoveRow(c.outerRow);

        EXPECT_GE(calls, c.onCall) << "the handler never ran";
        EXPECT_EQ(Snapshot(table), expected);
        ExpectRowMapIsPermutation(table);
    }
}

// Without a handler that changes the table, the notifications are as many as the
// writes of the moves: one for the count, one per text and attribute byte.
TEST(StringArrayReentry, NotificationCountFollowsTheMovedRows) {
    struct CountCase {
        const char* name;
        bool sorted;
        Op op;
        int row;
        int rows;
        int expected;
    };
    constexpr int kColumns = 2;
    constexpr int kPerRow = kColumns + 2;
    const CountCase cases[] = {
        {"insert before row 4 of 8: storage rows 4..9 written", false, Op::Insert, 4, 8, 1 + 6 * kPerRow},
        {"insert before the first row", false, Op::Insert, 1, 8, 1 + 9 * kPerRow},
        {"insert before row 1 of a reversed table: only storage rows 8 and 9", true, Op::Insert, 1, 8, 1 + 2 * kPerRow},
        {"insert past the end", false, Op::Insert, 9, 8, 0},
        {"remove row 3 of 8: storage rows 3..7 written", false, Op::Remove, 3, 8, 5 * kPerRow + 1},
        {"remove the last row: only the count", false, Op::Remove, 8, 8, 1},
        {"remove row 8 of a reversed table: storage rows 1..7", true, Op::Remove, 8, 8, 7 * kPerRow + 1},
        {"remove the only row: its texts and attribute emptied", false, Op::Remove, 1, 1, kPerRow},
        {"remove row 0", false, Op::Remove, 0, 8, 0},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        TStringArray table(nullptr);
        Fill(table, kColumns, c.rows);
        if (c.sorted) table.Sort(1, 0, false);
        EventSpy spy;
        spy.AttachOnly(table, {"OnChange"});
        if (c.op == Op::Insert) table.InsertRow(c.row);
        else table.RemoveRow(c.row);
        EXPECT_EQ(spy.Count("OnChange"), c.expected);
    }
}

// A text page that cannot be had in the middle of the moves leaves the table as
// it was, page bookkeeping included, and raises the out-of-memory exception.
TEST(StringArrayReentry, PageFailureDuringTheMovesChangesNothing) {
    struct FaultGuard {
        ~FaultGuard() { platform::ResetAllocationFailure(); }
    } guard;
    struct PageCase {
        const char* name;
        Op op;
        int row;
        int (*length)(int storageRow);
    };
    constexpr int kRows = 127;
    const PageCase cases[] = {
        // 127 records of 255 characters leave 255 bytes in the first page: the
        // empty texts of column 0 still fit there, the text moved into the new
        // last row does not.
        {"InsertRow(3) on a full page", Op::Insert, 3, [](int) { return 255; }},
        // Every row moves up into a shorter record, so each needs a new one.
        {"RemoveRow(1) with texts growing downwards", Op::Remove, 1, [](int row) { return 128 + row; }},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        TStringArray table(nullptr);
        table.SetNrOfRows(kRows);
        for (int row = 1; row <= kRows; ++row) {
            table.SetCell(1, row, std::string(static_cast<std::size_t>(c.length(row)), static_cast<char>('A' + row % 26)));
        }
        ASSERT_EQ(table.PageCount(), 1);
        const Rows before = Snapshot(table);
        const int fill = table.PageFill(1);
        const auto refsOf = [&] {
            std::vector<std::uint32_t> refs;
            for (int row = 1; row <= kRows + 1; ++row) {
                for (int col = 0; col <= 1; ++col) refs.push_back(table.CellRef(col, row));
            }
            return refs;
        };
        const std::vector<std::uint32_t> refs = refsOf();

        EventSpy spy;
        spy.AttachOnly(table, {"OnChange"});
        platform::FailAllocationAfter(1);
        EXPECT_THROW(c.op == Op::Insert ? table.InsertRow(c.row) : table.RemoveRow(c.row), platform::EOutOfMemory);
        platform::ResetAllocationFailure();
        EXPECT_EQ(spy.Count("OnChange"), 0);
        EXPECT_EQ(Snapshot(table), before);
        EXPECT_EQ(table.PageCount(), 1);
        EXPECT_EQ(table.PageFill(1), fill);
        EXPECT_EQ(refsOf(), refs);

        Rows expected = before;
        if (c.op == Op::Insert) {
            table.InsertRow(c.row);
            ModelInsert(expected, c.row, 1);
        } else {
            table.RemoveRow(c.row);
            ModelRemove(expected, c.row, 1);
        }
        EXPECT_EQ(Snapshot(table), expected);
        EXPECT_EQ(table.PageCount(), 2);
    }
}

}  // namespace
}  // namespace orvex
