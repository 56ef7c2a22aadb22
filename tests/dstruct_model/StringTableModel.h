// A plain reference model of the string table, used to check the real table after
// every operation of a long random run. It keeps the same observable state (texts,
// attribute bytes, row map, cell references, page fills) in the simplest containers
// and predicts the events each operation raises, in order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::model {

// An expected or recorded event: kChangeEvent for OnChange, a value of 0 or more
// for OnPercentDone with that percentage.
constexpr int kChangeEvent = -1;
using EventLog = std::vector<int>;

constexpr int kPageSize = 32768;
constexpr int kMaxTextLength = 255;
constexpr int kInitialAllocRowsBy = 10;

// How the sort-key handler rewrites a stored text; None means no handler is set.
enum class SortKeyRule { None, Unchanged, Reversed, LastTwo };

std::string ApplySortKeyRule(SortKeyRule rule, const std::string& text);
// Lowers only "A".."Z" and compares the results as unsigned byte strings.
int CompareFolded(const std::string& a, const std::string& b);
// Count / Total * 100, rounded to the nearest integer with halves to even.
int RoundedPercent(long long count, long long total);
// The comparison count the sort reports progress against, for N rows.
long long ExpectedComparisonTotal(int rows);

struct ModelCell {
    std::uint32_t ref = 0;
    // The record's text; its length is also the record's length byte.
    std::string text;
};

struct ModelRow {
    std::vector<ModelCell> cells;  // columns 0..NrOfColumns
    std::uint8_t attrib = 0;
};

// What a sort is expected to do besides reordering.
struct SortOutcome {
    long long comparisons = 0;
    long long handlerCalls = 0;
    int passes = 0;
};

class StringTableModel {
public:
    StringTableModel();

    int NrOfColumns() const { return m_cols; }
    int NrOfRows() const { return static_cast<int>(m_rowMap.size()); }
    int AllocatedRows() const { return static_cast<int>(m_storage.size()); }
    int AllocRowsBy() const { return m_allocRowsBy; }
    int PageCount() const { return static_cast<int>(m_pageFill.size()); }
    int PageFill(int page) const { return m_pageFill[static_cast<std::size_t>(page - 1)]; }

    // Logical reads; the arguments must be in range.
    const std::string& Text(int col, int row) const { return CellAt(col, row).text; }
    std::uint8_t RowAttrib(int row) const { return StorageOf(row).attrib; }
    std::uint8_t ColAttrib(int col) const { return m_colAttribs[static_cast<std::size_t>(col - 1)]; }
    int PhysicalRow(int row) const { return m_rowMap[static_cast<std::size_t>(row - 1)]; }
    // Reference held by a storage row (1..AllocatedRows).
    std::uint32_t Ref(int col, int storageRow) const;

    bool InRange(int col, int row) const {
        return col >= 0 && col <= m_cols && row >= 1 && row <= NrOfRows();
    }
    // True when Resize(cols, rows) would build new row storage rather than work in place.
    bool ResizeReallocates(int cols, int rows) const;
    // True when a write of text to (col, row) would need a page that does not exist yet.
    bool WriteNeedsNewPage(int col, int row, std::string_view text) const;

    // Operations. Each appends the events it is expected to raise to log.
    void SetCell(int col, int row, std::string_view text, EventLog& log);
    void SetRowAttrib(int row, std::uint8_t value, EventLog& log);
    void SetColAttrib(int col, std::uint8_t value, EventLog& log);
    bool Resize(int cols, int rows, EventLog& log);
    // A resize whose new storage could not be allocated: nothing changes but the
    // change event still fires.
    void FailedResize(EventLog& log) const;
    void SetAllocRowsBy(int value) { m_allocRowsBy = value; }
    void SetPhysicalRow(int row, int value);
    void Clear();
    void ApplyRowOrder();
    void InsertRow(int row, EventLog& log);
    void RemoveRow(int row, EventLog& log);
    SortOutcome Sort(int col, int col2, bool ascending, SortKeyRule rule, bool reportsPercent,
                     EventLog& log);

private:
    ModelRow& StorageOf(int row) { return m_storage[static_cast<std::size_t>(PhysicalRow(row) - 1)]; }
    const ModelRow& StorageOf(int row) const {
        return m_storage[static_cast<std::size_t>(PhysicalRow(row) - 1)];
    }
    const ModelCell& CellAt(int col, int row) const {
        return StorageOf(row).cells[static_cast<std::size_t>(col)];
    }
    // The write rule on a storage row: in place when the record is long enough,
    // otherwise a new record in the first page with room, or in a new page.
    void WriteStorageCell(int col, int storageRow, std::string_view text);
    void EmptyStorageRow(int storageRow);
    void ResetRowMap(int rows);
    std::string SortKey(int col, int row, SortKeyRule rule, SortOutcome& outcome) const;
    bool ExchangeNeeded(int col, int col2, bool ascending, int a, int b, SortKeyRule rule,
                        SortOutcome& outcome) const;

    int m_cols = 1;
    int m_allocRowsBy = kInitialAllocRowsBy;
    std::vector<ModelRow> m_storage;         // [storage row - 1]
    std::vector<int> m_rowMap;               // [logical row - 1], 1-based storage rows
    std::vector<std::uint8_t> m_colAttribs;  // [col - 1]
    std::vector<int> m_pageFill;             // [page - 1]
};

}  // namespace orvex::model
