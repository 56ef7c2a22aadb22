// The shown-rows index against a plain model: a flag per row, moved along
// with the rows by every operation.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "replist/ShownRows.h"

namespace orvex {
namespace {

using Flags = std::vector<std::uint8_t>;

// Compares the index with the model, where a flag of 0 means shown and rows count from 1. The loop
// runs one row past each end, where Shown must be false. IndexOf is the number of shown rows
// before the given one: with rows 2 and 5 shown, rows 3 and 5 both give 1 and row 6 gives 2.
void ExpectMatches(const TShownRows& rows, const Flags& model) {
    ASSERT_EQ(rows.RowCount(), static_cast<int>(model.size()));
    std::vector<int> shown;
    for (std::size_t i = 0; i < model.size(); ++i) {
        if (model[i] == 0) shown.push_back(static_cast<int>(i) + 1);
    }
    EXPECT_EQ(rows.Rows(), shown);
    for (int row = 0; row <= rows.RowCount() + 1; ++row) {
        const bool shownInModel = row >= 1 && row <= rows.RowCount() && model[static_cast<std::size_t>(row - 1)] == 0;
        EXPECT_EQ(rows.Shown(row), shownInModel) << row;
        const auto before = std::lower_bound(shown.begin(), shown.end(), row) - shown.begin();
        EXPECT_EQ(rows.IndexOf(row), before) << row;
    }
}

TEST(ShownRows, OperationsCarryTheFlagsAlong) {
    // The fixed seed lets a failing step be met again on the next run.
    std::mt19937 random(20);
    Flags model(12);
    for (auto& flag : model) flag = random() % 2;
    TShownRows rows(model);
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(step);
        const int count = static_cast<int>(model.size());
        switch (random() % 5) {
            case 0: {
                // Up to count + 1, which appends. An inserted row starts out shown.
                const int row = 1 + static_cast<int>(random() % (count + 1));
                rows.Insert(row);
                model.insert(model.begin() + (row - 1), 0);
                break;
            }
            case 1: {
                // Ranges from 0 to count + 1, so both ends can miss; such a removal must change
                // nothing.
                const int row = static_cast<int>(random() % (count + 2));
                rows.Remove(row);
                if (row >= 1 && row <= count) model.erase(model.begin() + (row - 1));
                break;
            }
            case 2: {
                const int size = static_cast<int>(random() % 20);
                rows.Resize(size);
                model.resize(static_cast<std::size_t>(size), 0);
                break;
            }
            case 3: {
                std::vector<int> former(model.size());
                for (std::size_t i = 0; i < former.size(); ++i) former[i] = static_cast<int>(i) + 1;
                // Each entry names the old row that moves to that position: {3, 1, 2} puts old row
                // 3 first.
                std::shuffle(former.begin(), former.end(), random);
                rows.Reorder(former);
                Flags next(model.size());
                for (std::size_t i = 0; i < former.size(); ++i) next[i] = model[static_cast<std::size_t>(former[i] - 1)];
                model = next;
                break;
            }
            default: {
                std::vector<int> gone;
                // May hold duplicates and rows that do not exist.
                for (int k = 0; k < 3; ++k) gone.push_back(static_cast<int>(random() % (count + 2)));
                rows.RemoveRows(gone);
                // The numbers refer to the rows before the call, so the model erases from the
                // highest down; erasing row 2 first would turn row 5 into row 4. Sorting also
                // brings duplicates together, as unique needs.
                std::sort(gone.begin(), gone.end(), std::greater<int>());
                gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
                for (int row : gone) {
                    if (row >= 1 && row <= count) model.erase(model.begin() + (row - 1));
                }
                break;
            }
        }
        ExpectMatches(rows, model);
        // A failed ASSERT leaves only the helper, so the test has to stop itself.
        if (::testing::Test::HasFailure()) return;
    }
}

}  // namespace
}  // namespace orvex
