// The demo form with filtered lists, driven through the mouse and keys the
// headless screen injects: drags between filtered lists land between the
// shown rows, and a long random mix of filters, sorts, insertions, removals,
// clicks, keys and drops keeps the shown rows, the selection and the texts
// as they must be.
#include <algorithm>
#include <cctype>
#include <map>
#include <random>

#include "DemoTestSupport.h"

namespace demo::testing {
namespace {

using platform::Headless;
using platform::Point;
using platform::TShiftState;

// Joins the rows of both lists and sorts them, so two calls compare equal as long as no pair was
// lost, added or changed. Which list holds a row, and at what position, makes no difference, so
// the result is the same before and after a drag.
std::vector<TPair> AllPairs(TReportListView& left, TReportListView& right) {
    std::vector<TPair> rows = Pairs(left);
    const std::vector<TPair> more = Pairs(right);
    rows.insert(rows.end(), more.begin(), more.end());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Hides the rows Hide says, whatever the text.
void FilterRows(TReportListView& list, std::function<bool(int)> hide) {
    list.OnBeforeFilter = [hide](platform::TObject*, int row, bool& found, orvex::TLogicOp& combine) {
        found = !hide(row);
        combine = orvex::loAND;
    };
    // SetFilter runs the evaluation while the handler is in place. The handler is taken off
    // afterwards because it decides by row number, and those numbers stand for other rows once a
    // drop has moved them.
    list.SetFilter("");
    list.OnBeforeFilter = nullptr;
}

using DemoFilterTest = DemoTest;

// Hiding row 1 on the left and the even rows on the right leaves data rows 2 to 5 and 1, 3, 5 and
// so on. Pairs counts from 0, so index 1 is data row 2, the first shown row on the left, and index
// 2 is data row 3, the second shown row on the right.
TEST_F(DemoFilterTest, DropBetweenTwoShownRowsLandsThere) {
    const std::vector<TPair> before = AllPairs(Left(), Right());
    FilterRows(Left(), [](int row) { return row == 1; });
    FilterRows(Right(), [](int row) { return row % 2 == 0; });
    const TPair moved = Pairs(Left())[1];
    const TPair above = Pairs(Right())[0];
    const TPair below = Pairs(Right())[2];

    // Near the top of the second shown row of the right list: the line goes
    // between the first and the second shown row, above data row 3.
    StartRowDrag(Left(), 2, {});
    const TPoint drop = RowPoint(Right(), 3, TRowPart::Top);
    Move(Right(), drop);
    // The indicator counts data rows, not grid rows: data row 3 sits in grid row 2 because row 2
    // is hidden.
    EXPECT_EQ(Right().InterRowIndicator(), 3);
    EXPECT_EQ(Right().GridRowOf(3), 2);
    Release(Right(), drop);

    EXPECT_EQ(AllPairs(Left(), Right()), before);
    // The moved line takes data row 3 and pushes the old row 3 to 4, while hidden row 2 stays
    // where it was. The first three grid rows therefore show data rows 1, 3 and 4.
    EXPECT_EQ(Pairs(Right())[2], moved);
    EXPECT_TRUE(Right().RowShown(3));
    EXPECT_EQ(Right().DataRowOf(1), 1);
    EXPECT_EQ(Right().DataRowOf(2), 3);
    EXPECT_EQ(Right().DataRowOf(3), 4);
    EXPECT_EQ(Pairs(Right())[0], above);
    EXPECT_EQ(Pairs(Right())[3], below);
}

// With 12 rows on the right, row 12 is hidden and the drop goes to the lower part of row 11. The
// line must become row 13, not row 12, so the hidden row keeps its number and its place.
TEST_F(DemoFilterTest, DropBelowTheLastShownRowGoesAfterEveryRow) {
    const std::vector<TPair> before = AllPairs(Left(), Right());
    const int rows = Right().NrOfRows();
    FilterRows(Right(), [rows](int row) { return row == rows; });
    StartRowDrag(Left(), 1, {});
    const TPoint drop = RowPoint(Right(), rows - 1, TRowPart::Bottom);
    Move(Right(), drop);
    EXPECT_EQ(Right().InterRowIndicator(), rows + 1) << "below the last shown row, the hidden one included";
    Release(Right(), drop);
    EXPECT_EQ(AllPairs(Left(), Right()), before);
    EXPECT_EQ(Right().NrOfRows(), rows + 1);
    EXPECT_FALSE(Right().RowShown(rows));
    EXPECT_TRUE(Right().RowShown(rows + 1));
    EXPECT_EQ(Right().DataRowOf(rows), rows + 1) << "the grid row under the last shown one";
}

// The model: which rows (known by their passwords, unique here) the last
// evaluation hid in each list, and the pairs that must be somewhere.
class TFilterSession {
public:
    // With no marks stored yet, Sync records each row as shown, so the session must start on lists
    // that have no filter. A given seed repeats the same run.
    TFilterSession(DemoTest& test, std::uint32_t seed) : m_test(test), m_rng(seed) {
        m_pairs = AllPairs(test.Left(), test.Right());
        Sync(test.Left());
        Sync(test.Right());
    }

    // Does one random action and returns its description for the failure trace. Dropping has two
    // of the nine cases, so it comes up twice as often as any other action.
    std::string Step() {
        TReportListView& list = Pick(2) == 0 ? m_test.Left() : m_test.Right();
        TReportListView& other = &list == &m_test.Left() ? m_test.Right() : m_test.Left();
        std::string what;
        switch (Pick(9)) {
            case 0: what = Filter(list); break;
            case 1:
                list.ClearFilter();
                m_hidden[&list].clear();
                what = "clear";
                break;
            case 2:
                // Sorting needs no change to the model, since the marks belong to passwords and
                // not to row numbers.
                m_test.Click(list, HeaderPoint(list, TRowPart::Middle));
                what = "sort";
                break;
            case 3: what = ClickRow(list); break;
            case 4: what = Keys(list); break;
            case 5:
            case 6: what = Drop(list, other); break;
            case 7: what = Insert(list); break;
            default: what = Remove(list); break;
        }
        // Both lists are synced after the action because a drop changes both: the row is forgotten
        // in its source and counts as new, hence shown, in its target.
        Sync(m_test.Left());
        Sync(m_test.Right());
        return list.Name() + ": " + what;
    }

    // Compares the lists with the model in three ways: the texts over both lists, the state of
    // each data row, and the grid's mapping to data rows. Needs the marks as Sync left them after
    // the step.
    void Check() {
        EXPECT_EQ(AllPairs(m_test.Left(), m_test.Right()), m_pairs) << "no text lost or duplicated";
        for (TReportListView* list : {&m_test.Left(), &m_test.Right()}) {
            SCOPED_TRACE(list->Name());
            std::vector<int> shown;
            for (int row = 1; row <= list->NrOfRows(); ++row) {
                const bool hidden = m_hidden[list][list->GetCellText(2, row)];
                EXPECT_EQ(list->RowShown(row), !hidden) << row;
                if (!hidden) shown.push_back(row);
                if (hidden) {
                    EXPECT_FALSE(list->RowSelected(row)) << "hidden row " << row << " selected";
                }
            }
            std::vector<int> gridRows;
            // The loop also stops at the number of shown rows, because a list with none still has
            // one grid row below the fixed ones, and that row stands for no data. With one fixed
            // row the expected count is then 1 + max(1, 0) = 2.
            for (int g = list->FixedRows(); g < list->RowCount() && gridRows.size() < shown.size(); ++g) {
                gridRows.push_back(list->DataRowOf(g));
            }
            EXPECT_EQ(gridRows, shown) << "the grid holds the shown rows in table order";
            EXPECT_EQ(list->RowCount(), list->FixedRows() + std::max<int>(1, static_cast<int>(shown.size())));
        }
    }

private:
    // Gives 0 to n - 1. The distribution needs n to be at least 1, so callers rule out empty lists
    // first.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }

    static std::string Lower(std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }

    // New rows are shown; rows gone are forgotten.
    void Sync(TReportListView& list) {
        // Building a new map drops the keys of rows that have left the list. A known key keeps its
        // mark and an unknown one gets false.
        std::map<std::string, bool> next;
        for (int row = 1; row <= list.NrOfRows(); ++row) {
            const std::string key = list.GetCellText(2, row);
            const auto known = m_hidden[&list].find(key);
            next[key] = known != m_hidden[&list].end() && known->second;
        }
        m_hidden[&list] = next;
    }

    // Works out the expected result separately from the list: a match in either column for col 0,
    // otherwise in that column alone, ignoring case. Searching column 2 for "zz" hides every row,
    // since no generated or inserted password has two equal letters in a row. The marks stay until
    // the next filter or clear, so rows that arrive later are shown even if they don't match.
    std::string Filter(TReportListView& list) {
        static const char* const kTexts[] = {"a", "ai", "Sm", "HEN", "y", "o", "zz", "", "e"};
        const std::string text = kTexts[Pick(static_cast<int>(std::size(kTexts)))];
        const int col = Pick(3);
        list.SetFilter(text, col);
        for (int row = 1; row <= list.NrOfRows(); ++row) {
            bool found = text.empty();
            for (int c = 1; c <= 2; ++c) {
                if (col == 0 || col == c) found = found || Lower(list.GetCellText(c, row)).find(Lower(text)) != std::string::npos;
            }
            m_hidden[&list][list.GetCellText(2, row)] = !found;
        }
        return "filter '" + text + "' col " + std::to_string(col);
    }

    // Picks a grid row and returns its data row, or 0 if nothing is shown. With one fixed row and
    // three shown rows it draws from grid rows 1 to 3.
    int AnyShownRow(TReportListView& list) {
        if (list.ShownRowCount() == 0 || list.NrOfRows() == 0) return 0;
        return list.DataRowOf(list.FixedRows() + Pick(list.ShownRowCount()));
    }

    std::string ClickRow(TReportListView& list) {
        const int row = AnyShownRow(list);
        if (row == 0) return "no row to click";
        TShiftState shift;
        if (Pick(3) == 0) shift.Include(platform::ssCtrl);
        if (Pick(4) == 0) shift.Include(platform::ssShift);
        const TPoint p = RowPoint(list, row);
        // A shown row may be scrolled out of view; its cell rectangle is then empty and there is
        // nothing to click.
        if (platform::IsRectEmpty(list.CellRect(0, list.GridRowOf(row)))) return "row out of view";
        m_test.Click(list, p, shift);
        return "click row " + std::to_string(row);
    }

    std::string Keys(TReportListView& list) {
        static const std::uint16_t kKeys[] = {platform::VK_DOWN, platform::VK_UP,   platform::VK_NEXT,
                                              platform::VK_PRIOR, platform::VK_HOME, platform::VK_END};
        // PressKey names no control, so the list must have the focus to receive the key.
        list.SetFocus();
        const std::uint16_t key = kKeys[Pick(static_cast<int>(std::size(kKeys)))];
        Headless().PressKey(key);
        // The selection is in grid rows and has to be turned into a data row before RowShown can
        // be asked.
        const int current = list.DataRowOf(list.Selection().Top);
        if (list.ShownRowCount() > 0) {
            EXPECT_TRUE(list.RowShown(current)) << "key " << key;
        }
        return "key " + std::to_string(key);
    }

    std::string Drop(TReportListView& source, TReportListView& target) {
        const int row = AnyShownRow(source);
        if (row == 0 || platform::IsRectEmpty(source.CellRect(0, source.GridRowOf(row)))) return "nothing to drag";
        // This point is used when the target has no visible row to aim at, and also in one of four
        // other drops. It lies low inside the list, which is 321 high.
        TPoint drop = Point(40, 300);
        const int targetRow = AnyShownRow(target);
        if (targetRow != 0 && Pick(4) != 0 && !platform::IsRectEmpty(target.CellRect(0, target.GridRowOf(targetRow)))) {
            drop = RowPoint(target, targetRow, Pick(2) == 0 ? TRowPart::Top : TRowPart::Bottom);
        }
        m_test.DragRowsTo(source, row, {}, target, drop);
        return "drag row " + std::to_string(row) + " to " + std::to_string(drop.Y);
    }

    std::string Insert(TReportListView& list) {
        // The range runs one past the appending position: with 5 rows, at is 1 to 7, where 6
        // appends and 7 is beyond that. The texts go to the row InsertRow returns, not to at.
        const int at = 1 + Pick(list.NrOfRows() + 2);
        const int row = list.InsertRow(at);
        ++m_inserted;
        // The counter is shared by both lists, because rows travel between them and a password
        // must stay unique across both. "pw1" can't clash with a generated password, whose second
        // letter is a vowel.
        const TPair pair{"New " + std::to_string(m_inserted), "pw" + std::to_string(m_inserted)};
        list.SetCellText(1, row, pair.first);
        list.SetCellText(2, row, pair.second);
        m_pairs.push_back(pair);
        // Must stay sorted, since Check compares it element by element with the sorted result of
        // AllPairs.
        std::sort(m_pairs.begin(), m_pairs.end());
        return "insert at " + std::to_string(at);
    }

    std::string Remove(TReportListView& list) {
        if (list.NrOfRows() == 0) return "nothing to remove";
        const int row = 1 + Pick(list.NrOfRows());
        // The texts are read before the removal, after which the number would mean another row.
        // Hidden rows can be picked too. The pair must be in m_pairs for the erase to be valid,
        // which holds while the checks pass.
        const TPair pair{list.GetCellText(1, row), list.GetCellText(2, row)};
        list.RemoveRow(row);
        m_pairs.erase(std::find(m_pairs.begin(), m_pairs.end(), pair));
        return "remove " + std::to_string(row);
    }

    DemoTest& m_test;
    std::mt19937 m_rng;
    std::vector<TPair> m_pairs;
    // For each list, maps a password to true if the last evaluation hid its row.
    std::map<const TReportListView*, std::map<std::string, bool>> m_hidden;
    int m_inserted = 0;
};

TEST_F(DemoFilterTest, RandomMixKeepsShownRowsSelectionAndTexts) {
    {
        std::vector<TPair> pairs = AllPairs(Left(), Right());
        std::vector<std::string> passwords;
        for (const TPair& p : pairs) passwords.push_back(p.second);
        std::sort(passwords.begin(), passwords.end());
        // Two rows with one password would share a single mark in the model, so the test stops
        // here if any repeat. Sorting puts equal passwords side by side, where adjacent_find sees
        // them.
        ASSERT_EQ(std::adjacent_find(passwords.begin(), passwords.end()), passwords.end()) << "passwords name the rows";
    }
    TFilterSession session(*this, 0xF117E2);
    for (int step = 0; step < 600; ++step) {
        const std::string what = session.Step();
        SCOPED_TRACE("step " + std::to_string(step) + ": " + what);
        session.Check();
        // Stops at the first failing step, since later ones would only build on a state that
        // already differs from the model.
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace demo::testing
