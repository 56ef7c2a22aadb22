// The rows a filter lets through. One flag per data row says whether it is
// hidden; built from the flags, the shown rows in table order, so that the
// n-th shown row is found at once and a row's place among the shown rows by
// a binary search. Rows count from 1 as data rows do.
//
// The flags belong to the rows, not to their numbers: inserting, removing and
// reordering rows carry them along.
#pragma once

#include <cstdint>
#include <vector>

namespace orvex {

class TShownRows {
public:
    // Hidden[r - 1] != 0 hides data row r.
    explicit TShownRows(std::vector<std::uint8_t> Hidden);

    int RowCount() const { return static_cast<int>(m_hidden.size()); }
    int ShownCount() const { return static_cast<int>(m_shown.size()); }
    // False outside 1..RowCount.
    bool Shown(int Row) const {
        return Row >= 1 && Row <= RowCount() && m_hidden[static_cast<std::size_t>(Row - 1)] == 0;
    }
    // The shown row at Index (0-based, below ShownCount).
    int RowAt(int Index) const { return m_shown[static_cast<std::size_t>(Index)]; }
    // Number of shown rows before Row: the index of Row when it is shown, else
    // that of the first shown row after it (ShownCount when there is none).
    int IndexOf(int Row) const;
    const std::vector<int>& Rows() const { return m_shown; }
    // Hidden()[r - 1] is 1 when row r is hidden, else 0.
    const std::vector<std::uint8_t>& Hidden() const { return m_hidden; }

    // A shown row comes in at Row; the rows from Row on move down one.
    void Insert(int Row);
    // Row goes; the rows after it move up one. Ignored outside 1..RowCount.
    void Remove(int Row);
    // The given rows go at once (any order; rows outside 1..RowCount ignored).
    void RemoveRows(const std::vector<int>& Rows);
    // Rows beyond Rows go; rows added at the end are shown.
    void Resize(int Rows);
    // The rows were reordered: FormerRow[r - 1] is the number row r had before.
    void Reorder(const std::vector<int>& FormerRow);

private:
    void Rebuild();

    std::vector<std::uint8_t> m_hidden;
    std::vector<int> m_shown;
};

}  // namespace orvex
