// The paths the table takes while nobody observes OnChange (block moves of
// storage rows, selection clearing through the nonzero-byte marks, batch removal,
// growth beneath the allocation step) against the observed paths: one seeded
// sequence of operations runs on a table with an OnChange handler and on a table
// whose forwarder is unobserved most of the time, and after every operation both
// must hold the same rows in the same storage rows with the same bytes and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "dstruct/Orvex_dstruct.h"

namespace orvex {
namespace {

// Returns the first difference found, or an empty text if the tables agree. The sizes are compared
// first because the loops below use the bounds of the observed table to read both.
std::string Difference(const TStringArray& observed, const TStringArray& quiet) {
    std::ostringstream out;
    if (observed.NrOfRows() != quiet.NrOfRows()) out << "NrOfRows " << observed.NrOfRows() << " vs " << quiet.NrOfRows();
    else if (observed.NrOfColumns() != quiet.NrOfColumns()) out << "NrOfColumns";
    else if (observed.AllocatedRows() != quiet.AllocatedRows())
        out << "AllocatedRows " << observed.AllocatedRows() << " vs " << quiet.AllocatedRows();
    // Leaving here on unequal sizes keeps the loops from asking the quiet table for rows or
    // columns it does not have.
    if (!out.str().empty()) return out.str();
    for (int col = 1; col <= observed.NrOfColumns(); ++col) {
        if (observed.ColAttrib(col) != quiet.ColAttrib(col)) return "ColAttrib(" + std::to_string(col) + ")";
    }
    for (int row = 1; row <= observed.NrOfRows(); ++row) {
        const std::string at = "(" + std::to_string(row) + ")";
        // Equal maps and equal rows: the storage rows hold the same, and a later
        // Resize shows the same storage order.
        if (observed.PhysicalRow(row) != quiet.PhysicalRow(row)) return "PhysicalRow" + at;
        if (observed.RowAttrib(row) != quiet.RowAttrib(row)) return "RowAttrib" + at;
        for (int col = 0; col <= observed.NrOfColumns(); ++col) {
            if (observed.CellView(col, row) != quiet.CellView(col, row))
                return "Cell(" + std::to_string(col) + ", " + std::to_string(row) + ")";
        }
    }
    return {};
}

// Runs each random operation on two tables that differ only in how OnChange is watched. Both
// handlers capture this, so an object must stay where it was constructed.
class TwinTables {
public:
    explicit TwinTables(unsigned seed) : m_random(seed), m_observed(nullptr), m_quiet(nullptr) {
        m_observed.OnChange = [this](platform::TObject*) { ++m_observedChanges; };
        // The second function is the forwarder's answer to whether anyone is watching. It reads
        // the flag when called, so Step can switch the quiet table between its paths without
        // installing a new handler.
        m_quiet.OnChange = TChangeForwarder([this](platform::TObject*) { ++m_quietChanges; },
                                            [this] { return m_quietObserved; });
    }

    std::string Step() {
        // Set before the operation and left alone until the next step, so the quiet table counts
        // as observed in about one step of four.
        m_quietObserved = Chance(25);
        // Taken from the observed table but valid for both, since the test stops at the first
        // difference. The draws from 1 to rows need at least one row, because the distribution
        // requires low <= high.
        const int rows = m_observed.NrOfRows();
        const int cols = m_observed.NrOfColumns();
        switch (Between(0, 13)) {
            case 0:
            case 1: {
                const int col = Between(0, cols);
                const int row = Between(1, rows);
                // Up to 12 copies of one of four letters: empty texts and repeated texts are
                // common, which gives Sort ties to settle.
                const std::string text(static_cast<std::size_t>(Between(0, 12)), static_cast<char>('a' + Between(0, 3)));
                Both([&](TStringArray& t) { t.SetCell(col, row, text); });
                return "SetCell";
            }
            case 2:
            case 3: {
                constexpr std::uint8_t kBytes[] = {0, 0x80, 0x40, 0xC0, 0x01, 0x81};
                const int row = Between(1, rows);
                const std::uint8_t value = kBytes[Between(0, 5)];
                Both([&](TStringArray& t) { t.SetRowAttrib(row, value); });
                return "SetRowAttrib";
            }
            case 4: {
                const int row = Between(1, rows);
                Both([&](TStringArray& t) { t.InsertRow(row); });
                return "InsertRow(" + std::to_string(row) + ")";
            }
            case 5: {
                const int row = Between(1, rows);
                Both([&](TStringArray& t) { t.RemoveRow(row); });
                return "RemoveRow(" + std::to_string(row) + ")";
            }
            case 6: {
                std::vector<int> some;
                // Usually at most 40 entries and never more than there are rows, so a count of
                // rows + 1 can only come from the one-in-ten choice that removes every row.
                const int count = Chance(10) ? rows + 1 : Between(0, std::min(rows, 40));
                // The range reaches one past either end, and entries may repeat, so RemoveRows
                // also meets row numbers that do not exist and duplicates.
                for (int i = 0; i < count; ++i) some.push_back(Between(0, rows + 1));
                // Adds each row once on top of the random entries. With 3 rows the list has 4
                // draws from 0 to 4 followed by 1, 2, 3: seven entries.
                if (count == rows + 1)
                    for (int row = 1; row <= rows; ++row) some.push_back(row);
                Both([&](TStringArray& t) { t.RemoveRows(some); });
                return "RemoveRows of " + std::to_string(some.size());
            }
            case 7: {
                const int col = Between(0, cols);
                const int col2 = Between(-1, cols);
                const bool ascending = Chance(50);
                Both([&](TStringArray& t) { t.Sort(col, col2, ascending); });
                return "Sort";
            }
            case 8: {
                // Half the draws grow the table, the others shrink it or keep its size. The cap of
                // 400 below bounds the cost of comparing every cell after each step: 380 rows with
                // a draw of 450 become 400.
                const int newRows = Chance(50) ? rows + Between(1, 80) : Between(1, rows);
                const int newCols = Chance(15) ? Between(1, 4) : cols;
                Both([&](TStringArray& t) { t.Resize(newCols, std::min(newRows, 400)); });
                return "Resize";
            }
            case 9: {
                const int a = Between(1, rows);
                const int b = Between(1, rows);
                Both([&](TStringArray& t) {
                    // Saved before the first write, so the map still names each storage row once
                    // after the swap; a equal to b changes nothing.
                    const int pa = t.PhysicalRow(a);
                    t.SetPhysicalRow(a, t.PhysicalRow(b));
                    t.SetPhysicalRow(b, pa);
                });
                return "swap row map entries";
            }
            case 10:
                Both([](TStringArray& t) { t.ApplyRowOrder(); });
                return "ApplyRowOrder";
            case 11:
            case 12: {
                // The wide mask 0xC1 clears all six values SetRowAttrib draws to 0, while 0x80
                // alone leaves bits behind: 0xC0 becomes 0x40 and 0x81 becomes 0x01.
                const std::uint8_t mask = Chance(70) ? 0x80 : 0xC1;
                // One time in five only the leading rows are covered, and upTo may then be 0.
                const int upTo = Chance(80) ? rows : Between(0, rows);
                Both([&](TStringArray& t) { t.ClearRowAttribBits(mask, upTo); });
                return "ClearRowAttribBits(" + std::to_string(upTo) + ")";
            }
            default:
                // Only 13 arrives here, so Clear runs in about one step of 70 (14 * 5) and the
                // tables have time to grow in between.
                if (Chance(20)) {
                    Both([](TStringArray& t) { t.Clear(); });
                    return "Clear";
                }
                {
                    const int step = Between(1, 20);
                    Both([&](TStringArray& t) { t.SetAllocRowsBy(step); });
                    return "AllocRowsBy";
                }
        }
    }

    const TStringArray& Observed() const { return m_observed; }
    const TStringArray& Quiet() const { return m_quiet; }

private:
    // The operation runs twice, so it must not draw random numbers itself: values drawn inside
    // would differ between the tables and use up the sequence.
    template <typename F>
    void Both(F&& operation) {
        operation(m_observed);
        operation(m_quiet);
    }
    // Both ends are included. The standard fixes the output of mt19937 but not how this
    // distribution uses it, so a seed may give another sequence with another standard library.
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool Chance(int percent) { return Between(1, 100) <= percent; }

    std::mt19937 m_random;
    TStringArray m_observed;
    TStringArray m_quiet;
    bool m_quietObserved = false;
    long long m_observedChanges = 0;
    long long m_quietChanges = 0;
};

// Compares after each of the 4000 steps of a seed, so a difference is reported at the operation
// that caused it rather than at some later one.
TEST(StringTableFastPaths, AgreeWithTheObservedPathsAfterEveryOperation) {
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        TwinTables run(seed);
        std::vector<std::string> recent;
        for (int i = 1; i <= 4000; ++i) {
            recent.push_back(run.Step());
            // Keeps the last eight steps, the one just run included, as the trail for a failure
            // message.
            if (recent.size() > 8) recent.erase(recent.begin());
            const std::string difference = Difference(run.Observed(), run.Quiet());
            if (!difference.empty()) {
                std::string trail;
                for (const std::string& step : recent) trail += "\n  " + step;
                // FAIL returns from the test, so nothing runs on tables that have already drifted
                // apart, and the remaining seeds are skipped.
                FAIL() << "after operation #" << i << ": " << difference << "; recent:" << trail;
            }
        }
    }
}

}  // namespace
}  // namespace orvex
