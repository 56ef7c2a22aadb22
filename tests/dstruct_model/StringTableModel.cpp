/*
 * Cells live in storage rows and are reached through a row map, so sorting permutes the map while
 * texts and page references stay where they are. Text writes go through one routine that advances
 * the page fills; inserting and removing a row are built from such writes plus a resize, so their
 * page use and event order follow from those steps. The row count is the size of the map, so
 * whatever resizes or replaces the map also sets the count. Page space a cell gives up is
 * reclaimed only by Clear.
 */
#include "StringTableModel.h"

#include <algorithm>
#include <utility>

namespace orvex::model {

namespace {

constexpr int kShrinkNumerator = 10;
constexpr int kShrinkDenominator = 13;

// Multiplying before the integer division keeps precision: from 10 the gaps run 7, 5, 3, 2, 1. The
// floor of 1 is needed because 10 * 1 / 13 is 0, and a gap of 0 would compare a row with itself.
int NextGap(int gap) {
    return std::max(1, kShrinkNumerator * gap / kShrinkDenominator);
}

unsigned char FoldByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

}  // namespace

std::string ApplySortKeyRule(SortKeyRule rule, const std::string& text) {
    switch (rule) {
        case SortKeyRule::Reversed:
            return std::string(text.rbegin(), text.rend());
        case SortKeyRule::LastTwo:
            // The size test comes first because size() - 2 is unsigned and would wrap for a
            // shorter text.
            return text.size() <= 2 ? text : text.substr(text.size() - 2);
        case SortKeyRule::None:
        case SortKeyRule::Unchanged:
            break;
    }
    return text;
}

int CompareFolded(const std::string& a, const std::string& b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = FoldByte(a[i]);
        const unsigned char y = FoldByte(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    // When one text is a prefix of the other, the shorter sorts first: "ab" comes before "ABC".
    return a.size() < b.size() ? -1 : 1;
}

int RoundedPercent(long long count, long long total) {
    const long long scaled = count * 100;
    long long quotient = scaled / total;
    const long long twiceRemainder = 2 * (scaled % total);
    // Doubling the remainder finds the half without floating point. 1 of 8 is 12 remainder 4, an
    // exact half, and stays at the even 12; 3 of 8 is 37 remainder 4 and becomes 38.
    if (twiceRemainder > total || (twiceRemainder == total && quotient % 2 == 1)) ++quotient;
    return static_cast<int>(quotient);
}

// Adds the row count and one pass per gap, ending with the first pass at gap 1. Ten rows give 10 +
// 3 + 5 + 7 + 8 + 9 = 42. Repeated passes at gap 1 are not included, so the count in Sort can
// exceed this total.
long long ExpectedComparisonTotal(int rows) {
    long long total = rows;
    int gap = rows;
    do {
        gap = NextGap(gap);
        total += rows - gap;
    } while (gap != 1);
    return total;
}

StringTableModel::StringTableModel() {
    m_storage.resize(static_cast<std::size_t>(kInitialAllocRowsBy));
    for (ModelRow& row : m_storage) row.cells.resize(2);
    m_rowMap = {1};
    m_colAttribs = {0};
    m_pageFill = {1};
}

std::uint32_t StringTableModel::Ref(int col, int storageRow) const {
    return m_storage[static_cast<std::size_t>(storageRow - 1)].cells[static_cast<std::size_t>(col)].ref;
}

bool StringTableModel::ResizeReallocates(int cols, int rows) const {
    return cols != m_cols || rows > AllocatedRows();
}

bool StringTableModel::WriteNeedsNewPage(int col, int row, std::string_view text) const {
    const auto length = static_cast<int>(std::min<std::size_t>(text.size(), kMaxTextLength));
    const ModelCell& cell = CellAt(col, row);
    if (cell.ref != 0 && static_cast<int>(cell.text.size()) >= length) return false;
    // Must agree with the page search in WriteStorageCell. A record takes length + 1 bytes, so the
    // comparison is strict: at fill 32760 a text of 7 still fits, a text of 8 does not.
    return std::none_of(m_pageFill.begin(), m_pageFill.end(),
                        [length](int fill) { return kPageSize - fill > length; });
}

void StringTableModel::WriteStorageCell(int col, int storageRow, std::string_view text) {
    text = text.substr(0, std::min<std::size_t>(text.size(), kMaxTextLength));
    const auto length = static_cast<int>(text.size());
    ModelCell& cell = m_storage[static_cast<std::size_t>(storageRow - 1)].cells[static_cast<std::size_t>(col)];
    std::string stored(text);
    // The room for rewriting in place is the current text's length, not the longest the record
    // once had. After "abcd" is replaced by "ab", writing "abc" takes a new record. A cell without
    // a reference takes a record even for an empty text.
    if (cell.ref != 0 && static_cast<int>(cell.text.size()) >= length) {
        cell.text = std::move(stored);
        return;
    }
    for (std::size_t page = 0; page < m_pageFill.size(); ++page) {
        int& fill = m_pageFill[page];
        if (kPageSize - fill > length) {
            cell.ref = (static_cast<std::uint32_t>(page + 1) << 16) + static_cast<std::uint32_t>(fill);
            fill += length + 1;
            cell.text = std::move(stored);
            return;
        }
    }
    // A new page starts at fill 1 and the record adds length + 1. Pushing first makes size() the
    // new page's 1-based number for the reference below.
    m_pageFill.push_back(length + 2);
    cell.ref = (static_cast<std::uint32_t>(m_pageFill.size()) << 16) + 1;
    cell.text = std::move(stored);
}

// Dropping the references leaves the page fills alone, so the bytes stay used.
void StringTableModel::EmptyStorageRow(int storageRow) {
    ModelRow& row = m_storage[static_cast<std::size_t>(storageRow - 1)];
    for (ModelCell& cell : row.cells) cell = ModelCell{};
    row.attrib = 0;
}

void StringTableModel::ResetRowMap(int rows) {
    m_rowMap.resize(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) m_rowMap[static_cast<std::size_t>(i)] = i + 1;
}

void StringTableModel::SetCell(int col, int row, std::string_view text, EventLog& log) {
    if (!InRange(col, row)) return;
    WriteStorageCell(col, PhysicalRow(row), text);
    log.push_back(kChangeEvent);
}

void StringTableModel::SetRowAttrib(int row, std::uint8_t value, EventLog& log) {
    if (row < 1 || row > NrOfRows()) return;
    StorageOf(row).attrib = value;
    log.push_back(kChangeEvent);
}

void StringTableModel::SetColAttrib(int col, std::uint8_t value, EventLog& log) {
    if (col < 1 || col > m_cols) return;
    m_colAttribs[static_cast<std::size_t>(col - 1)] = value;
    log.push_back(kChangeEvent);
}

bool StringTableModel::Resize(int cols, int rows, EventLog& log) {
    // Tested before the range check: an unchanged size succeeds without raising an event.
    if (cols == m_cols && rows == NrOfRows()) return true;
    if (cols < 1 || rows < 1) return false;
    const int oldRows = NrOfRows();
    if (ResizeReallocates(cols, rows)) {
        const int step = std::max(1, m_allocRowsBy);
        // Rounds up to a whole number of steps: with step 10, 10 rows allocate 10 and 11 rows
        // allocate 20. After a column change this can also shrink the storage.
        const int newAlloc = ((rows - 1) / step + 1) * step;
        m_storage.resize(static_cast<std::size_t>(newAlloc));
        for (ModelRow& row : m_storage) row.cells.resize(static_cast<std::size_t>(cols + 1));
        m_colAttribs.resize(static_cast<std::size_t>(cols), 0);
        m_cols = cols;
    }
    // Rows coming into use start empty; rows out of use hold no reference.
    for (int s = oldRows + 1; s <= rows; ++s) EmptyStorageRow(s);
    for (int s = rows + 1; s <= AllocatedRows(); ++s) EmptyStorageRow(s);
    // Any actual resize puts the rows back in storage order, which is why InsertRow and RemoveRow
    // rebuild the map afterwards.
    ResetRowMap(rows);
    log.push_back(kChangeEvent);
    return true;
}

void StringTableModel::FailedResize(EventLog& log) const {
    log.push_back(kChangeEvent);
}

void StringTableModel::SetPhysicalRow(int row, int value) {
    const int rows = NrOfRows();
    // Only the range is checked. A value already used elsewhere in the map is accepted, so the map
    // is a permutation again only once the caller has set the matching entries.
    if (row < 1 || row > rows || value < 1 || value > rows) return;
    m_rowMap[static_cast<std::size_t>(row - 1)] = value;
}

void StringTableModel::Clear() {
    for (int s = 1; s <= NrOfRows(); ++s) EmptyStorageRow(s);
    ResetRowMap(NrOfRows());
    std::fill(m_colAttribs.begin(), m_colAttribs.end(), 0);
    // Starting over with one empty page is valid because the loop above has dropped the references
    // of all rows in use, and Resize leaves the unused ones empty.
    m_pageFill = {1};
}

void StringTableModel::ApplyRowOrder() {
    const int rows = NrOfRows();
    std::vector<ModelRow> ordered;
    ordered.reserve(static_cast<std::size_t>(rows));
    // The rows are copied out first, since writing straight into storage could overwrite a row
    // still to be read. References travel with their cells, so no page fill changes.
    for (int r = 1; r <= rows; ++r) ordered.push_back(StorageOf(r));
    std::move(ordered.begin(), ordered.end(), m_storage.begin());
    ResetRowMap(rows);
}

// The new row takes over the storage row p of the logical row it is inserted before, and storage
// rows from p on move down by one. With 3 rows, 1 column and p = 2 this logs 1 event for the
// resize, 6 for two moved rows and 3 for the blank one.
void StringTableModel::InsertRow(int row, EventLog& log) {
    const int rows = NrOfRows();
    if (row < 1 || row > rows) return;
    const int p = PhysicalRow(row);
    const std::vector<int> oldMap = m_rowMap;
    Resize(m_cols, rows + 1, log);
    // Runs from the bottom up so that each row is read before it is overwritten. Texts are
    // rewritten rather than references moved, so every cell keeps a record of its own and the
    // moves may use page space.
    for (int b = rows + 1; b >= p + 1; --b) {
        for (int col = 0; col <= m_cols; ++col) {
            const std::string moved = m_storage[static_cast<std::size_t>(b - 2)].cells[static_cast<std::size_t>(col)].text;
            WriteStorageCell(col, b, moved);
            log.push_back(kChangeEvent);
        }
        m_storage[static_cast<std::size_t>(b - 1)].attrib = m_storage[static_cast<std::size_t>(b - 2)].attrib;
        log.push_back(kChangeEvent);
    }
    for (int col = 0; col <= m_cols; ++col) {
        WriteStorageCell(col, p, "");
        log.push_back(kChangeEvent);
    }
    m_storage[static_cast<std::size_t>(p - 1)].attrib = 0;
    log.push_back(kChangeEvent);

    std::vector<int> newMap;
    newMap.reserve(static_cast<std::size_t>(rows + 1));
    for (int i = 1; i <= rows + 1; ++i) {
        if (i < row) newMap.push_back(oldMap[static_cast<std::size_t>(i - 1)]);
        else if (i == row) newMap.push_back(p);
        else newMap.push_back(oldMap[static_cast<std::size_t>(i - 2)]);
    }
    // Storage rows at or below the insertion point moved down, so their entries follow. Inserting
    // at row 2 into the map 3, 1, 2 gives p = 1, first 3, 1, 1, 2 and then 4, 1, 2, 3.
    for (int i = 1; i <= rows + 1; ++i) {
        int& entry = newMap[static_cast<std::size_t>(i - 1)];
        if (i != row && entry >= p) ++entry;
    }
    m_rowMap = std::move(newMap);
}

void StringTableModel::RemoveRow(int row, EventLog& log) {
    const int rows = NrOfRows();
    if (row < 1 || row > rows) return;
    // Resize refuses 0 rows, so the last row is blanked and stays.
    if (rows == 1) {
        for (int col = 0; col <= m_cols; ++col) {
            WriteStorageCell(col, PhysicalRow(1), "");
            log.push_back(kChangeEvent);
        }
        StorageOf(1).attrib = 0;
        log.push_back(kChangeEvent);
        return;
    }
    const int p = PhysicalRow(row);
    std::vector<int> newMap = m_rowMap;
    // Runs from the top down, the reverse of InsertRow, because here each row is overwritten by
    // the one after it.
    for (int j = p + 1; j <= rows; ++j) {
        for (int col = 0; col <= m_cols; ++col) {
            const std::string moved = m_storage[static_cast<std::size_t>(j - 1)].cells[static_cast<std::size_t>(col)].text;
            WriteStorageCell(col, j - 1, moved);
            log.push_back(kChangeEvent);
        }
        m_storage[static_cast<std::size_t>(j - 2)].attrib = m_storage[static_cast<std::size_t>(j - 1)].attrib;
        log.push_back(kChangeEvent);
    }
    newMap.erase(newMap.begin() + (row - 1));
    // Removing row 2 from the map 3, 1, 2 gives p = 1, leaves 3, 2 and closes the gap to 2, 1.
    for (int& entry : newMap)
        if (entry > p) --entry;
    // The new map must go in after this call. Resize takes the old row count from the current map;
    // with the shorter map in place it would see no change, log nothing and leave the last storage
    // row filled.
    Resize(m_cols, rows - 1, log);
    m_rowMap = std::move(newMap);
}

std::string StringTableModel::SortKey(int col, int row, SortKeyRule rule, SortOutcome& outcome) const {
    // A sort column outside the table yields empty keys, so all rows tie on it; the handler is
    // still counted for them.
    const std::string stored = InRange(col, row) ? Text(col, row) : std::string();
    if (rule == SortKeyRule::None) return stored;
    ++outcome.handlerCalls;
    return ApplySortKeyRule(rule, stored);
}

bool StringTableModel::ExchangeNeeded(int col, int col2, bool ascending, int a, int b, SortKeyRule rule,
                                      SortOutcome& outcome) const {
    const std::string keyA = SortKey(col, a, rule, outcome);
    const std::string keyB = SortKey(col, b, rule, outcome);
    int order = CompareFolded(keyA, keyB);
    // The second keys are fetched only on a tie, so one comparison costs 2 or 4 handler calls when
    // a rule is set.
    if (order == 0 && col2 >= 1) {
        const std::string secondA = SortKey(col2, a, rule, outcome);
        const std::string secondB = SortKey(col2, b, rule, outcome);
        order = CompareFolded(secondA, secondB);
    }
    // Equal rows must not be exchanged, or a tie would keep the passes at gap 1 going forever.
    return ascending ? order > 0 : order < 0;
}

// A comb sort over the row map: passes with shrinking gaps, then passes at gap 1 until one
// exchanges nothing. Two rows in the wrong order log 0, 33, 67, the change event and 100, as the
// total is 3 and each pass makes one comparison.
SortOutcome StringTableModel::Sort(int col, int col2, bool ascending, SortKeyRule rule, bool reportsPercent,
                                   EventLog& log) {
    SortOutcome outcome;
    const int rows = NrOfRows();
    if (reportsPercent) log.push_back(0);
    const long long total = ExpectedComparisonTotal(rows);
    if (rows > 1) {
        int gap = rows;
        for (;;) {
            gap = NextGap(gap);
            bool exchanged = false;
            for (int j = 1; j + gap <= rows; ++j) {
                if (ExchangeNeeded(col, col2, ascending, j, j + gap, rule, outcome)) {
                    std::swap(m_rowMap[static_cast<std::size_t>(j - 1)],
                              m_rowMap[static_cast<std::size_t>(j + gap - 1)]);
                    exchanged = true;
                }
                ++outcome.comparisons;
            }
            ++outcome.passes;
            if (reportsPercent) log.push_back(RoundedPercent(outcome.comparisons, total));
            if (gap == 1 && !exchanged) break;
        }
        // One change event covers the whole sort, even when no rows were exchanged; a single row
        // raises none.
        log.push_back(kChangeEvent);
    }
    if (reportsPercent) log.push_back(100);
    return outcome;
}

}  // namespace orvex::model
