// The reference model is only worth as much as its own correctness: these cases pin
// it to hand-worked results of the table's rules, independently of the real table.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "StringTableModel.h"

namespace orvex::model {
namespace {

constexpr int C = kChangeEvent;

// Fills column 1 from row 1 downwards. The events of this setup go to a log that is dropped, so a
// test sees only those of its own calls.
StringTableModel ModelWithColumn(const std::vector<std::string>& texts) {
    StringTableModel model;
    EventLog ignored;
    model.Resize(1, static_cast<int>(texts.size()), ignored);
    for (std::size_t i = 0; i < texts.size(); ++i) model.SetCell(1, static_cast<int>(i) + 1, texts[i], ignored);
    return model;
}

// Row numbers here are the displayed ones, so the result shows the effect of a sort.
std::vector<std::string> Column(const StringTableModel& model, int col) {
    std::vector<std::string> texts;
    for (int row = 1; row <= model.NrOfRows(); ++row) texts.push_back(model.Text(col, row));
    return texts;
}

// Each progress figure is the number of comparisons made up to the end of a pass, as a percentage
// of ExpectedComparisonTotal. The change event follows the last pass and 100 closes the log. A
// single row has no pass and no change event.
struct SortCase {
    const char* name;
    std::vector<std::string> texts;
    bool ascending;
    SortKeyRule rule;
    std::vector<std::string> sorted;
    EventLog events;  // with progress reports
};

// Take c, b, a, with a total of 6 for three rows. The pass at gap 2 makes one comparison and swaps
// c with a (1/6 gives 17); the pass at gap 1 makes two more and swaps nothing (3/6 gives 50),
// which ends the sort. A swap at gap 1 costs one more pass, as in b, A, c, where 5/6 gives 83.
// Folding is to lower case: Z becomes z, which sorts after [, while upper case would put Z first.
const SortCase kSortCases[] = {
    {"OneRowReportsZeroAndHundredOnly", {"x"}, true, SortKeyRule::None, {"x"}, {0, 100}},
    {"TwoRowsOutOfOrder", {"b", "a"}, true, SortKeyRule::None, {"a", "b"}, {0, 33, 67, C, 100}},
    {"TwoRowsInOrder", {"a", "b"}, true, SortKeyRule::None, {"a", "b"}, {0, 33, C, 100}},
    {"ThreeRowsOnePassPerGap", {"c", "b", "a"}, true, SortKeyRule::None, {"a", "b", "c"}, {0, 17, 50, C, 100}},
    {"CaseFoldedAscending", {"b", "A", "c"}, true, SortKeyRule::None, {"A", "b", "c"}, {0, 17, 50, 83, C, 100}},
    {"CaseFoldedDescending", {"b", "A", "c"}, false, SortKeyRule::None, {"c", "b", "A"}, {0, 17, 50, 83, C, 100}},
    {"NumbersCompareAsText", {"9", "10"}, true, SortKeyRule::None, {"10", "9"}, {0, 33, 67, C, 100}},
    {"OnlyAtoZFold", {"[", "Z"}, true, SortKeyRule::None, {"[", "Z"}, {0, 33, C, 100}},
    {"BytesAboveSevenBitSortLast", {"\xE9", "z"}, true, SortKeyRule::None, {"z", "\xE9"}, {0, 33, 67, C, 100}},
    {"ReversedKeys", {"ab", "ba", "ca"}, true, SortKeyRule::Reversed, {"ba", "ca", "ab"}, {0, 17, 50, 83, C, 100}},
};

// googletest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const SortCase& sortCase, std::ostream* out) {
    *out << sortCase.name;
}

class ModelSort : public ::testing::TestWithParam<SortCase> {};

TEST_P(ModelSort, OrdersAndReportsAsWorkedOut) {
    const SortCase& sortCase = GetParam();
    StringTableModel model = ModelWithColumn(sortCase.texts);
    EventLog events;
    model.Sort(1, -1, sortCase.ascending, sortCase.rule, true, events);
    EXPECT_EQ(Column(model, 1), sortCase.sorted);
    EXPECT_EQ(events, sortCase.events);
}

INSTANTIATE_TEST_SUITE_P(Cases, ModelSort, ::testing::ValuesIn(kSortCases),
                         [](const ::testing::TestParamInfo<SortCase>& info) { return info.param.name; });

TEST(ModelSortTies, SecondaryColumnDecidesInTheSortDirection) {
    StringTableModel model = ModelWithColumn({"k", "k"});
    EventLog ignored;
    model.Resize(2, 2, ignored);
    model.SetCell(2, 1, "a", ignored);
    model.SetCell(2, 2, "b", ignored);
    // Neither value may break the tie between the equal keys, so the rows keep the order they had.
    for (const int noSecondary : {-1, 0}) {
        model.Sort(1, noSecondary, false, SortKeyRule::None, false, ignored);
        EXPECT_EQ(Column(model, 2), (std::vector<std::string>{"a", "b"})) << "Col2 " << noSecondary;
    }
    // The tie now goes to column 2, and descending order applies there too, so b comes first. The
    // 8 calls are 2 passes of 1 comparison over 2 columns, with 2 calls for each column, one per
    // row compared.
    const SortOutcome outcome = model.Sort(1, 2, false, SortKeyRule::Unchanged, false, ignored);
    EXPECT_EQ(Column(model, 2), (std::vector<std::string>{"b", "a"}));
    // Two passes of one comparison each, every one consulting both columns.
    EXPECT_EQ(outcome.handlerCalls, 8);
}

struct ArithmeticCase {
    const char* name;
    std::function<long long()> actual;
    long long expected;
};

const ArithmeticCase kArithmeticCases[] = {
    {"TotalForOneRow", [] { return ExpectedComparisonTotal(1); }, 1},
    {"TotalForTwoRows", [] { return ExpectedComparisonTotal(2); }, 3},
    {"TotalForThreeRows", [] { return ExpectedComparisonTotal(3); }, 6},
    {"TotalForTenRows", [] { return ExpectedComparisonTotal(10); }, 10 + 3 + 5 + 7 + 8 + 9},
    {"HalfGoesDownToEven", [] { return RoundedPercent(1, 8); }, 12},
    {"HalfGoesUpToEven", [] { return RoundedPercent(3, 8); }, 38},
    {"RoundsToNearest", [] { return RoundedPercent(2, 3); }, 67},
    {"NoCapAboveHundred", [] { return RoundedPercent(4, 3); }, 133},
};

void PrintTo(const ArithmeticCase& arithmeticCase, std::ostream* out) {
    *out << arithmeticCase.name;
}

class ModelArithmetic : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(ModelArithmetic, GivesTheWorkedOutValue) {
    EXPECT_EQ(GetParam().actual(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ModelArithmetic, ::testing::ValuesIn(kArithmeticCases),
                         [](const ::testing::TestParamInfo<ArithmeticCase>& info) { return info.param.name; });

TEST(ModelPages, RecordsReuseInPlaceAndFirstFitLeavesTheLastByte) {
    StringTableModel model;
    EventLog ignored;
    model.SetCell(1, 1, "abc", ignored);
    // A reference holds the page number above bit 16 and the offset below it. Offsets start at 1,
    // and a record is a length byte plus the text, so "abc" fills the page to 1 + 1 + 3 = 5.
    EXPECT_EQ(model.Ref(1, 1), (1u << 16) + 1);
    EXPECT_EQ(model.PageFill(1), 5);
    model.SetCell(1, 1, "ab", ignored);
    EXPECT_EQ(model.PageFill(1), 5);
    model.SetCell(1, 1, "abcd", ignored);
    EXPECT_EQ(model.PageFill(1), 10);
    EXPECT_EQ(model.Ref(1, 1), (1u << 16) + 5);

    // Fill page 1 up to 255 bytes left: it still takes 254 characters, not 255.
    model.Resize(1, 200, ignored);
    // Each full write takes 256 bytes, so the loop stops with 256 to 511 left. The y text is 256
    // shorter than that and adds its length byte, which leaves exactly 255.
    int row = 1;
    while (kPageSize - model.PageFill(1) > 255 + 256) model.SetCell(1, ++row, std::string(255, 'x'), ignored);
    model.SetCell(1, ++row, std::string(static_cast<std::size_t>(kPageSize - model.PageFill(1) - 256), 'y'), ignored);
    ASSERT_EQ(kPageSize - model.PageFill(1), 255);
    model.SetCell(0, 1, std::string(255, 'z'), ignored);
    EXPECT_EQ(model.PageCount(), 2);
    EXPECT_EQ(model.Ref(0, 1), (2u << 16) + 1);
    EXPECT_EQ(model.PageFill(2), 257);
    model.SetCell(0, 2, std::string(254, 'z'), ignored);
    EXPECT_EQ(model.Ref(0, 2) >> 16, 1u);
    EXPECT_EQ(model.PageFill(1), kPageSize);
}

TEST(ModelRows, ResizeBlocksAndInsertRemoveKeepOrder) {
    StringTableModel model;
    EventLog events;
    EXPECT_TRUE(model.Resize(1, 1, events));
    EXPECT_FALSE(model.Resize(0, 5, events));
    EXPECT_TRUE(events.empty());
    // Storage grows in blocks of 10 rows and is kept when the row count drops.
    const std::pair<int, int> steps[] = {{11, 20}, {20, 20}, {21, 30}, {3, 30}};
    for (const auto& [rows, allocated] : steps) {
        model.Resize(1, rows, events);
        EXPECT_EQ(model.AllocatedRows(), allocated) << "rows " << rows;
    }
    StringTableModel letters = ModelWithColumn({"a", "b", "c"});
    EventLog insertEvents;
    letters.InsertRow(1, insertEvents);
    EXPECT_EQ(Column(letters, 1), (std::vector<std::string>{"", "a", "b", "c"}));
    // The row-count change, three rows of two cells and an attribute moved, then the new row emptied.
    EXPECT_EQ(insertEvents.size(), 1u + 3 * 3 + 3);
    // Row 5 is one past the end of the four rows; inserting there is refused, not taken as an
    // append.
    letters.InsertRow(5, insertEvents);
    EXPECT_EQ(letters.NrOfRows(), 4);

    letters.Sort(1, -1, false, SortKeyRule::None, false, events);
    // Row 2 is counted in the sorted order c, b, a, so b goes, although it was not stored second
    // from the top after the insertion.
    letters.RemoveRow(2, events);
    EXPECT_EQ(Column(letters, 1), (std::vector<std::string>{"c", "a", ""}));
    StringTableModel single = ModelWithColumn({"only"});
    // The last remaining row is emptied instead of removed.
    single.RemoveRow(1, events);
    EXPECT_EQ(single.NrOfRows(), 1);
    EXPECT_EQ(single.Text(1, 1), "");
}

}  // namespace
}  // namespace orvex::model
