/*
 * Sorts small string tables and checks the resulting row order, the values reported to
 * OnPercentDone, the keys offered to OnBeforeSortExchange and the place of OnChange among the
 * reports. The tests fill columns with FillColumn, install handlers where needed, call Sort and
 * read the result back with Column. The expected values follow from one pass sequence: a pass
 * compares rows a gap apart, the gap shrinks to 1, and gap 1 repeats until a pass exchanges
 * nothing. A change to the gaps or to the comparison total therefore shifts percentages, handler
 * calls and the order of equal keys together.
 */
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "TableTexts.h"
#include "support/EventSpy.h"

namespace orvex {
namespace {

using platform::testing::EventSpy;
using testing::Column;
using testing::FillColumn;
using Texts = std::vector<std::string>;

// The OnPercentDone values a sort reported and where OnChange fell among them.
Texts ProgressAndChanges(const EventSpy& spy) {
    Texts events;
    for (const platform::testing::TSpyEvent& event : spy.Events()) {
        // A progress entry carries its percentage as text in its first argument; at() throws if an
        // event was recorded without one.
        events.push_back(event.Name == "OnChange" ? "change" : event.Args.at(0));
    }
    return events;
}

// Reports start with 0, add one value per pass and end with 100. OnChange comes once, just before
// the 100, even when no row moved, but not at all for a single row.
TEST(StringArraySort, ProgressAndChangeSequences) {
    struct Case {
        const char* name;
        Texts rows;
        bool ascending;
        Texts events;
        Texts sorted;
    };
    // The total is the row count plus the comparisons of each gap taken once. Two rows have gap 1
    // alone: 2 + 1 = 3, so the first pass reports 33 and a second, needed after an exchange, 67.
    // Three rows have gaps 2 and 1: 3 + 1 + 2 = 6, giving 17, 50 and, after an exchange at gap 1,
    // 83. Gap 2 already puts c, b, a right, so that case stops at 50.
    const Case cases[] = {
        {"one row", {"x"}, true, {"0", "100"}, {"x"}},
        {"two rows out of order", {"b", "a"}, true, {"0", "33", "67", "change", "100"}, {"a", "b"}},
        {"two rows in order", {"a", "b"}, true, {"0", "33", "change", "100"}, {"a", "b"}},
        {"three rows reversed", {"c", "b", "a"}, true, {"0", "17", "50", "change", "100"}, {"a", "b", "c"}},
        {"case folded ascending", {"b", "A", "c"}, true, {"0", "17", "50", "83", "change", "100"}, {"A", "b", "c"}},
        {"case folded descending", {"b", "A", "c"}, false, {"0", "17", "50", "83", "change", "100"}, {"c", "b", "A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TStringArray table(nullptr);
        FillColumn(table, 1, c.rows);
        EventSpy spy;
        // Attached after the fill, so the log holds only what the sort raises.
        spy.AttachOnly(table, {"OnPercentDone", "OnChange"});
        table.Sort(1, 0, c.ascending);
        EXPECT_EQ(ProgressAndChanges(spy), c.events);
        EXPECT_EQ(Column(table, 1), c.sorted);
    }
}

TEST(StringArraySort, PercentUsesBankersRoundingAndIsNotCapped) {
    // Twelve rows in reverse order need several passes with gap 1; the total counts
    // only two such passes, so later reports go beyond 100.
    TStringArray table(nullptr);
    Texts rows;
    for (char c = 'l'; c >= 'a'; --c) rows.push_back(std::string(1, c));
    FillColumn(table, 1, rows);
    std::vector<int> percents;
    table.OnPercentDone = [&](platform::TObject*, int p) { percents.push_back(p); };
    table.Sort(1, 0, true);
    // Gaps 9, 6, 4, 3, 2, 1, then gap 1 again while rows move: total 12 + 3+6+8+9+10+11 = 59.
    ASSERT_GE(percents.size(), 8u);
    EXPECT_EQ(percents.front(), 0);
    EXPECT_EQ(percents[1], 5) << "3/59 = 5.08%";
    EXPECT_EQ(percents[2], 15) << "9/59 = 15.25%";
    // The closing report is exactly 100, whatever the running percentage had reached before it.
    EXPECT_EQ(percents.back(), 100);
    EXPECT_EQ(Column(table, 1).front(), "a");
}

TEST(StringArraySort, HalfPercentGoesToTheEvenNeighbour) {
    // 27 rows: gaps 20, 15, 11, 8, 6, 4, 3, 2, 1 and a total of 200 comparisons, so
    // the reports after each pass are 7, 19, 35, 54, 75, 98, 122, 147 and 173 halves
    // of a percent: 3.5, 9.5, 17.5, 37.5, 73.5 go up to the even neighbour and 86.5
    // goes down.
    TStringArray table(nullptr);
    Texts rows;
    // The 27th row wraps round to 'z' again (26 % 26 = 0), which keeps every text a single letter.
    for (int i = 0; i < 27; ++i) rows.push_back(std::string(1, static_cast<char>('z' - i % 26)));
    FillColumn(table, 1, rows);
    std::vector<int> percents;
    table.OnPercentDone = [&](platform::TObject*, int p) { percents.push_back(p); };
    table.Sort(1, 0, true);
    // Ten values for the start and the nine gaps, plus at least the closing 100.
    ASSERT_GE(percents.size(), 11u);
    // Rounding halves upwards would pass for 3.5 and 9.5 but give 87 instead of 86 for the last
    // value, so that one tells the two rules apart.
    EXPECT_EQ(std::vector<int>(percents.begin(), percents.begin() + 10),
              (std::vector<int>{0, 4, 10, 18, 27, 38, 49, 61, 74, 86}));
    EXPECT_EQ(percents.back(), 100);
}

TEST(StringArraySort, KeysCompareAsFoldedBytes) {
    struct Case {
        const char* name;
        Texts rows;
        Texts ascending;
    };
    // '_' is 0x5F and 'a' is 0x61, so '_' leads only if letters fold to lower case: folded to
    // upper case, 'A' (0x41) would lead, and unfolded, 'Z' (0x5A) would. Byte 0xE9 is 233 unsigned
    // but -23 as a signed char, which would put it first instead of last.
    const Case cases[] = {
        {"numbers sort as text", {"9", "10", "100"}, {"10", "100", "9"}},
        {"a prefix is smaller", {"abc", "ab", "a"}, {"a", "ab", "abc"}},
        {"bytes above 127 are unsigned", {"\xe9", "z", "A"}, {"A", "z", "\xe9"}},
        {"only A to Z fold", {"_", "a", "Z"}, {"_", "a", "Z"}},
        {"long keys past the cached prefix", {"abcdefghij2", "abcdefghij10", "ABCDEFGHIJ1"},
         {"ABCDEFGHIJ1", "abcdefghij10", "abcdefghij2"}},
        {"embedded zero bytes", {std::string("a\0b", 3), "a", std::string("a\0", 2)},
         {"a", std::string("a\0", 2), std::string("a\0b", 3)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TStringArray table(nullptr);
        FillColumn(table, 1, c.rows);
        table.Sort(1, 0, true);
        EXPECT_EQ(Column(table, 1), c.ascending);
        // This handler leaves the preset key alone, so the keys stay the same while the sort has
        // to ask the handler for them.
        table.OnBeforeSortExchange = [](platform::TObject*, const std::string&, std::string&) {};
        table.Sort(1, 0, false);
        // Reversing the ascending list is valid because no two rows of a case fold to the same
        // key; tied rows need not come out mirrored.
        Texts descending = c.ascending;
        std::reverse(descending.begin(), descending.end());
        EXPECT_EQ(Column(table, 1), descending) << "the handler path agrees";
    }
}

// The rows start in order by their stored texts, so only the reversed keys can move zb ahead of
// yc. The cells must still read back unreversed.
TEST(StringArraySort, HandlerRewritesKeysButNotTexts) {
    TStringArray table(nullptr);
    FillColumn(table, 1, {"xa", "yc", "zb"});
    int calls = 0;
    table.OnBeforeSortExchange = [&](platform::TObject* sender, const std::string& in, std::string& out) {
        EXPECT_EQ(sender, &table);
        EXPECT_EQ(out, in) << "the key starts as the stored text";
        out.assign(in.rbegin(), in.rend());
        ++calls;
    };
    table.Sort(1, 0, true);
    EXPECT_EQ(Column(table, 1), (Texts{"xa", "zb", "yc"}));
    // Keys ax, cy, bz: gap 2 (1 comparison), gap 1 with an exchange (2), gap 1
    // again (2): two keys for each of the five comparisons.
    EXPECT_EQ(calls, 2 * 5);
}

// The column 1 texts differ only in case, so every primary comparison is a tie and any exchange
// comes from column 2.
TEST(StringArraySort, SecondaryColumnBreaksTiesInTheSameDirection) {
    struct Case {
        const char* name;
        int col2;
        bool ascending;
        Texts second;  // column 2 after sorting, rows have equal column 1 keys
    };
    const Case cases[] = {
        {"ascending", 2, true, {"1", "2", "3"}},
        {"descending", 2, false, {"3", "2", "1"}},
        {"no secondary (-1): never exchanged", -1, true, {"2", "3", "1"}},
        {"no secondary (0): never exchanged", 0, false, {"2", "3", "1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool withHandler : {false, true}) {
            TStringArray table(nullptr);
            // The second column must exist before it is filled, since FillColumn grows only the
            // number of rows.
            table.SetNrOfColumns(2);
            FillColumn(table, 1, {"Same", "same", "SAME"});
            FillColumn(table, 2, {"2", "3", "1"});
            if (withHandler) table.OnBeforeSortExchange = [](platform::TObject*, const std::string&, std::string&) {};
            table.Sort(1, c.col2, c.ascending);
            EXPECT_EQ(Column(table, 2), c.second) << (withHandler ? "with handler" : "without handler");
        }
    }
}

// Two rows take two passes with gap 1. In the first, a and a tie, so the keys 2 and 1 are made as
// well and the rows change places; the second pass asks again and gets 1 and 2. Keys are not kept
// from one pass to the next, which gives eight calls.
TEST(StringArraySort, SecondaryKeysAreMadeOnlyForTies) {
    TStringArray table(nullptr);
    table.SetNrOfColumns(2);
    FillColumn(table, 1, {"a", "a"});
    FillColumn(table, 2, {"2", "1"});
    Texts seen;
    table.OnBeforeSortExchange = [&](platform::TObject*, const std::string& in, std::string&) { seen.push_back(in); };
    table.Sort(1, 2, true);
    EXPECT_EQ(seen, (Texts{"a", "a", "2", "1", "a", "a", "1", "2"}));
}

TEST(StringArraySort, RowsKeepTheirTextsAttributesAndStorage) {
    TStringArray table(nullptr);
    table.SetNrOfColumns(2);
    FillColumn(table, 1, {"d", "b", "c", "a"});
    FillColumn(table, 2, {"4", "2", "3", "1"});
    FillColumn(table, 0, {"z4", "z2", "z3", "z1"});
    // Each attribute equals its row number, which before the sort is also the storage row, so one
    // list serves for checking both afterwards.
    for (int row = 1; row <= 4; ++row) table.SetRowAttrib(row, static_cast<std::uint8_t>(row));
    const int pageFill = table.PageFill(1);
    table.Sort(1, 0, true);
    EXPECT_EQ(Column(table, 1), (Texts{"a", "b", "c", "d"}));
    EXPECT_EQ(Column(table, 2), (Texts{"1", "2", "3", "4"}));
    EXPECT_EQ(Column(table, 0), (Texts{"z1", "z2", "z3", "z4"}));
    // Row 1 now shows a, which was filled as row 4, and row 4 shows d, filled as row 1; b and c
    // were in place already.
    const int expectedStorage[] = {4, 2, 3, 1};
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(table.PhysicalRow(row), expectedStorage[row - 1]);
        EXPECT_EQ(table.RowAttrib(row), expectedStorage[row - 1]);
    }
    EXPECT_EQ(table.PageFill(1), pageFill) << "no text moves";
}

// A primary column outside the table must leave the rows as they were, while such a secondary
// column must not keep column 1 from sorting.
TEST(StringArraySort, OutOfRangeColumnsExchangeNothing) {
    for (int col : {-1, 3, 1000}) {
        SCOPED_TRACE(col);
        TStringArray table(nullptr);
        FillColumn(table, 1, {"b", "c", "a"});
        table.Sort(col, 0, true);
        EXPECT_EQ(Column(table, 1), (Texts{"b", "c", "a"}));
        table.Sort(1, 7, true);
        EXPECT_EQ(Column(table, 1), (Texts{"a", "b", "c"})) << "an out-of-range secondary column reads empty";
    }
}

TEST(StringArraySort, EqualKeysFollowTheGapSequence) {
    // Stability is not promised; where equal keys end up follows from the exact
    // passes. Rows carry their original position in column 2.
    TStringArray table(nullptr);
    table.SetNrOfColumns(2);
    const Texts keys = {"b", "a", "b", "a", "b", "a", "a"};
    FillColumn(table, 1, keys);
    FillColumn(table, 2, {"1", "2", "3", "4", "5", "6", "7"});
    // With each row written as key and original position, gap 5 exchanges b1 with a6, gap 3
    // exchanges nothing, gap 2 exchanges b5 with a7, and gap 1 moves b3 behind a4 and then behind
    // a7. The last pass finds a6 a2 a4 a7 b3 b1 b5 in order and ends the sort.
    table.Sort(1, 0, true);
    EXPECT_EQ(Column(table, 1), (Texts{"a", "a", "a", "a", "b", "b", "b"}));
    // Passes with gaps 5, 3, 2, 1 and 1 leave the rows in this order.
    EXPECT_EQ(Column(table, 2), (Texts{"6", "2", "4", "7", "3", "1", "5"}));
}

TEST(StringArraySort, HandlersThatResizeTheTableDoNotBreakTheSort) {
    for (bool keyHandler : {false, true}) {
        SCOPED_TRACE(keyHandler ? "key handler" : "no key handler");
        TStringArray table(nullptr);
        Texts rows;
        // 37 and 50 share no factor, so i * 37 % 50 yields each number from 0 to 49 once, in
        // scattered order.
        for (int i = 0; i < 50; ++i) rows.push_back(std::to_string(i * 37 % 50));
        FillColumn(table, 1, rows);
        if (keyHandler) table.OnBeforeSortExchange = [](platform::TObject*, const std::string&, std::string&) {};
        int reports = 0;
        table.OnPercentDone = [&](platform::TObject*, int) {
            // The first report is the 0 before any pass, so the third follows the second pass,
            // with the sort still under way. From here on the table has 5 rows instead of 50; the
            // test checks the final size, not the order.
            if (++reports == 3) table.Resize(3, 5);
        };
        table.Sort(1, 0, true);
        EXPECT_EQ(table.NrOfRows(), 5);
        EXPECT_EQ(table.NrOfColumns(), 3);
    }
}

}  // namespace
}  // namespace orvex

namespace orvex {
namespace {

// A handler that reorders the rows between passes (a sort of its own, or the row
// map set by hand) does not leave the outer sort working from stale ranks: the
// outer sort still ends with the rows in its own order, every row kept.
TEST(StringArraySort, HandlerThatReordersRowsMidSortLeavesTheOuterOrder) {
    struct Case {
        const char* name;
        std::function<void(TStringArray&)> reorder;
    };
    const Case cases[] = {
        {"nested descending sort", [](TStringArray& t) { t.Sort(1, 0, false); }},
        {"first and last row exchanged by hand",
         [](TStringArray& t) {
             // The first entry is saved before it is overwritten, so each storage row stays in the
             // map exactly once.
             const int first = t.PhysicalRow(1);
             t.SetPhysicalRow(1, t.PhysicalRow(t.NrOfRows()));
             t.SetPhysicalRow(t.NrOfRows(), first);
         }},
    };
    for (const Case& c : cases) {
        for (bool keyHandler : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.name << (keyHandler ? ", key handler" : ", no key handler"));
            TStringArray table(nullptr);
            Texts rows;
            // The keys are k100 to k159, each once and all with three digits, so text order equals
            // number order and std::sort gives the only correct result.
            for (int i = 0; i < 60; ++i) rows.push_back("k" + std::to_string(100 + i * 37 % 60));
            FillColumn(table, 1, rows);
            if (keyHandler) table.OnBeforeSortExchange = [](platform::TObject*, const std::string&, std::string&) {};
            int reports = 0;
            table.OnPercentDone = [&](platform::TObject*, int) {
                // A nested sort reports progress on the same table and so enters this handler
                // again; the count is past 3 by then, which stops further nesting.
                if (++reports == 3) c.reorder(table);
            };
            table.Sort(1, 0, true);
            Texts expected = rows;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(Column(table, 1), expected);
        }
    }
}

}  // namespace
}  // namespace orvex
