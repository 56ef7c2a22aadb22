/*
 * Keeps two views of the same rows in step: one flag per row, and the ascending list of the rows
 * whose flag is 0. Single insertions, removals and size changes patch both in place, while bulk
 * removal and reordering change the flags and derive the list anew through Rebuild. Binary
 * searches rely on the list staying sorted.
 */
#include "replist/ShownRows.h"

#include <algorithm>
#include <utility>

namespace orvex {

TShownRows::TShownRows(std::vector<std::uint8_t> Hidden) : m_hidden(std::move(Hidden)) {
    // Flags are kept as 0 and 1, so that other values can mark rows in passing.
    for (std::uint8_t& hidden : m_hidden) hidden = hidden != 0 ? 1 : 0;
    Rebuild();
}

void TShownRows::Rebuild() {
    // Every row is written, and the next one overwrites it when it is hidden:
    // no branch per row, which a filter over millions of rows notices.
    m_shown.resize(m_hidden.size());
    // Flags 0, 1, 0 write 1, then 2, then 3 over the 2, leaving {1, 3}; count never passes i.
    std::size_t count = 0;
    for (std::size_t i = 0; i < m_hidden.size(); ++i) {
        m_shown[count] = static_cast<int>(i) + 1;
        count += m_hidden[i] == 0 ? 1 : 0;
    }
    m_shown.resize(count);
}

int TShownRows::IndexOf(int Row) const {
    return static_cast<int>(std::lower_bound(m_shown.begin(), m_shown.end(), Row) - m_shown.begin());
}

void TShownRows::Insert(int Row) {
    Row = std::clamp(Row, 1, RowCount() + 1);
    m_hidden.insert(m_hidden.begin() + (Row - 1), 0);
    const auto at = std::lower_bound(m_shown.begin(), m_shown.end(), Row);
    // Renumbering comes before the insertion: {1, 3} with Insert(2) becomes {1, 4}, then {1, 2,
    // 4}.
    for (auto it = at; it != m_shown.end(); ++it) ++*it;
    m_shown.insert(at, Row);
}

void TShownRows::Remove(int Row) {
    if (Row < 1 || Row > RowCount()) return;
    auto at = std::lower_bound(m_shown.begin(), m_shown.end(), Row);
    // A hidden row is not in the list; at then already points to the first later row.
    if (at != m_shown.end() && *at == Row) at = m_shown.erase(at);
    for (auto it = at; it != m_shown.end(); ++it) --*it;
    m_hidden.erase(m_hidden.begin() + (Row - 1));
}

void TShownRows::RemoveRows(const std::vector<int>& Rows) {
    // A row given twice is only marked twice, so it still goes once.
    constexpr std::uint8_t kGone = 2;
    for (int row : Rows) {
        if (row >= 1 && row <= RowCount()) m_hidden[static_cast<std::size_t>(row - 1)] = kGone;
    }
    std::erase(m_hidden, kGone);
    Rebuild();
}

void TShownRows::Resize(int Rows) {
    Rows = std::max(Rows, 0);
    const int before = RowCount();
    if (Rows == before) return;
    m_hidden.resize(static_cast<std::size_t>(Rows), 0);
    if (Rows < before) {
        m_shown.erase(std::lower_bound(m_shown.begin(), m_shown.end(), Rows + 1), m_shown.end());
        return;
    }
    for (int row = before + 1; row <= Rows; ++row) m_shown.push_back(row);
}

void TShownRows::Reorder(const std::vector<int>& FormerRow) {
    std::vector<std::uint8_t> hidden(FormerRow.size(), 0);
    for (std::size_t i = 0; i < FormerRow.size(); ++i) {
        const int former = FormerRow[i];
        // RowCount must still count the old flags here; a former number outside them yields a
        // shown row.
        hidden[i] = former >= 1 && former <= RowCount() ? m_hidden[static_cast<std::size_t>(former - 1)] : 0;
    }
    m_hidden = std::move(hidden);
    Rebuild();
}

}  // namespace orvex
