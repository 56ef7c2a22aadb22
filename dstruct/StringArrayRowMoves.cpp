// TStringArray: the text and attribute moves of row insertion and removal.
//
// While the notifications can be seen, rows move by rewriting their texts, which
// can take new page space. The space is
// planned and allocated before the table changes: the plan replays the page
// choices that the writes will make, on copies of the fill levels. Every target
// is written once and every source is read before it becomes a target, so the
// plan can read the lengths from the table as it is.
#include <algorithm>
#include <functional>
#include <new>

#include "dstruct/Orvex_dstruct.h"
#include "platform/Classes.h"

namespace orvex {

namespace {

// Calls Write(col, to, from) for every text write of Shift in order: the targets
// row by row, all columns of a row together, then the cleared row (from = 0 for
// the empty text).
template <typename Shift, typename F>
void ForEachTextWrite(const Shift& shift, int columns, F&& write) {
    if (shift.FirstTarget != 0) {
        const int step = shift.LastTarget >= shift.FirstTarget ? 1 : -1;
        for (int to = shift.FirstTarget;; to += step) {
            for (int col = 0; col <= columns; ++col) write(col, to, to + shift.SourceOffset);
            if (to == shift.LastTarget) break;
        }
    }
    if (shift.ClearedRow != 0) {
        for (int col = 0; col <= columns; ++col) write(col, shift.ClearedRow, 0);
    }
}

}  // namespace

// Pages the writes of Shift will append. FreshRow is a storage row that will have
// come into use (without records) by the time it is written, 0 for none.
int TStringArray::PagesNeededFor(const RowShift& Shift, int FreshRow) const {
    FitHints hints = m_fitHint;
    std::vector<std::int32_t> fill;
    try {
        fill = m_pageFill;
        const std::size_t known = fill.size();
        ForEachTextWrite(Shift, m_nrOfColumns, [&](int col, int to, int from) {
            const detail::TRowArray<std::uint32_t>& refs = m_rows.cellRefs[static_cast<std::size_t>(col)];
            const int length =
                from == 0 ? 0 : static_cast<int>(TextAt(refs[static_cast<std::size_t>(from - 1)]).size());
            const std::uint32_t target = to == FreshRow ? 0 : refs[static_cast<std::size_t>(to - 1)];
            if (target != 0 && static_cast<int>(TextAt(target).size()) >= length) return;  // in place
            const int page = FirstFitPage(fill, hints, length);
            if (page == static_cast<int>(fill.size())) fill.push_back(1);
            fill[static_cast<std::size_t>(page)] += length + 1;
        });
        return static_cast<int>(fill.size() - known);
    } catch (const std::bad_alloc&) {
        throw platform::EOutOfMemory();
    }
}

// Runs the writes of Shift on storage rows (the row map being the identity), with
// the page space already reserved, and moves the attribute bytes alongside.
void TStringArray::ApplyShift(const RowShift& Shift) {
    ForEachTextWrite(Shift, m_nrOfColumns, [&](int col, int to, int from) {
        // Every column was written out before the shift began.
        std::uint32_t* refs = m_rows.cellRefs[static_cast<std::size_t>(col)].data();
        const std::string_view text = from == 0 ? std::string_view() : TextAt(refs[from - 1]);
        WriteRecord(refs[to - 1], text);
    });
    std::uint8_t* attribs = m_rows.rowAttribs.data();
    if (Shift.FirstTarget != 0) {
        const int step = Shift.LastTarget >= Shift.FirstTarget ? 1 : -1;
        for (int to = Shift.FirstTarget;; to += step) {
            attribs[static_cast<std::size_t>(to - 1)] = attribs[static_cast<std::size_t>(to + Shift.SourceOffset - 1)];
            if (to == Shift.LastTarget) break;
        }
    }
    if (Shift.ClearedRow != 0) attribs[static_cast<std::size_t>(Shift.ClearedRow - 1)] = 0;
    int first = 0;
    int last = 0;
    for (int row : {Shift.FirstTarget, Shift.LastTarget, Shift.ClearedRow}) {
        if (row == 0) continue;
        first = first == 0 ? row : std::min(first, row);
        last = std::max(last, row);
    }
    if (first != 0) MarkRows(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last));
}

}  // namespace orvex

namespace orvex {

// Plans the page space of Shift and allocates it ahead of the writes, reclaiming
// abandoned records first when that is worth it. The result is the page count to
// keep when the reserved pages are released after the writes.
int TStringArray::SecurePagesFor(const RowShift& Shift, int FreshRow) {
    int needed = PagesNeededFor(Shift, FreshRow);
    if (needed > 0 && ReclaimWorthwhile(needed) && ReclaimAbandonedText()) needed = PagesNeededFor(Shift, FreshRow);
    const int kept = PageCount();
    ReservePages(needed);
    return kept;
}

// InsertRowQuietly while nobody sees the notifications: storage rows p..N move
// down by one as blocks of references and bytes, p becomes empty, and the row map
// is shifted in place. The texts, bytes and map are those of the rewriting path;
// only the cell references differ (the moved records stay where they are).
void TStringArray::InsertStorageRow(int Row) {
    const int rows = m_nrOfRows;
    const int p = StorageRowOf(Row);
    if (!ReserveRows(rows + 1)) {
        DoChange();
        throw platform::EOutOfMemory();
    }
    const auto gap = static_cast<std::size_t>(p - 1);
    const auto end = static_cast<std::size_t>(rows);
    // A column never written out is empty throughout and stays so.
    for (detail::TRowArray<std::uint32_t>& column : m_rows.cellRefs) {
        if (!column.Written()) continue;
        std::uint32_t* refs = column.data();
        std::copy_backward(refs + gap, refs + end, refs + end + 1);
        refs[gap] = 0;
    }
    std::uint8_t* attribs = m_rows.rowAttribs.data();
    std::copy_backward(attribs + gap, attribs + end, attribs + end + 1);
    attribs[gap] = 0;
    MarkRows(gap, end + 1);

    // A map never written out is the identity before and after.
    if (!m_rows.rowMap.Written()) {
    } else if (m_rowMapIdentity) {
        m_rows.rowMap.data()[end] = rows + 1;
    } else {
        std::int32_t* map = m_rows.rowMap.data();
        const auto at = static_cast<std::size_t>(Row - 1);
        std::copy_backward(map + at, map + end, map + end + 1);
        for (std::size_t i = 0; i <= end; ++i) map[i] += static_cast<std::int32_t>(map[i] >= p);
        map[at] = p;
    }
    m_nrOfRows = rows + 1;
    ++m_layoutGeneration;
}

// RemoveRowQuietly of one of two or more rows while nobody sees the
// notifications: storage rows p + 1..N move up by one as blocks, the last storage
// row leaves use (its attribute byte left, as a shrink leaves it) and the row map
// loses the row's entry in place.
void TStringArray::RemoveStorageRow(int Row) {
    const int rows = m_nrOfRows;
    const int p = StorageRowOf(Row);
    const auto gone = static_cast<std::size_t>(p - 1);
    const auto end = static_cast<std::size_t>(rows);
    for (detail::TRowArray<std::uint32_t>& column : m_rows.cellRefs) {
        if (!column.Written()) continue;
        std::uint32_t* refs = column.data();
        m_abandonedBytes += RecordBytes(refs[gone]);
        std::copy(refs + gone + 1, refs + end, refs + gone);
        refs[end - 1] = 0;
    }
    std::uint8_t* attribs = m_rows.rowAttribs.data();
    std::copy(attribs + gone + 1, attribs + end, attribs + gone);
    MarkRows(gone, end);

    if (!m_rowMapIdentity && m_rows.rowMap.Written()) {
        // One pass: entries before the row's are renumbered, those behind it move
        // up one place as they are renumbered.
        std::int32_t* map = m_rows.rowMap.data();
        const auto at = static_cast<std::size_t>(Row - 1);
        for (std::size_t i = 0; i < at; ++i) map[i] -= static_cast<std::int32_t>(map[i] > p);
        for (std::size_t i = at; i + 1 < end; ++i) map[i] = map[i + 1] - static_cast<std::int32_t>(map[i + 1] > p);
    }
    m_nrOfRows = rows - 1;
    ++m_layoutGeneration;
}

void TStringArray::RemoveRows(std::vector<int> Rows) {
    std::sort(Rows.begin(), Rows.end(), std::greater<int>());
    Rows.erase(std::unique(Rows.begin(), Rows.end()), Rows.end());
    std::erase_if(Rows, [this](int row) { return row < 1 || row > m_nrOfRows; });
    if (Rows.empty()) return;
    if (ChangeObservable()) {
        for (int row : Rows) RemoveRow(row);
        return;
    }
    // The last row of the table is emptied rather than removed, as RemoveRow does.
    const bool emptiesLast = static_cast<int>(Rows.size()) == m_nrOfRows;
    if (emptiesLast) Rows.pop_back();
    if (Rows.size() == 1) {
        RemoveStorageRow(Rows.front());
    } else if (!Rows.empty()) {
        RemoveStorageRows(Rows);
    }
    if (emptiesLast) RemoveRow(1);
}

// Removes the logical rows Rows (distinct, in range, fewer than NrOfRows) in one
// pass, with the result of removing them one by one: the remaining storage rows
// close up in storage order and the row map drops their entries and follows. Needs
// one index per row; without it the rows go one by one, which needs nothing.
void TStringArray::RemoveStorageRows(std::vector<int>& Rows) {
    const auto rows = static_cast<std::size_t>(m_nrOfRows);
    std::vector<std::int32_t> newIndex;
    try {
        newIndex.assign(rows, 0);
    } catch (const std::bad_alloc&) {
        for (int row : Rows) RemoveStorageRow(row);
        return;
    }
    constexpr std::int32_t kRemoved = -1;
    std::size_t firstGone = rows;
    for (int row : Rows) {
        const auto gone = static_cast<std::size_t>(StorageRowOf(row) - 1);
        newIndex[gone] = kRemoved;
        firstGone = std::min(firstGone, gone);
    }
    std::int32_t next = static_cast<std::int32_t>(firstGone);
    for (std::size_t s = firstGone; s < rows; ++s) {
        if (newIndex[s] != kRemoved) newIndex[s] = next++;
    }
    for (std::size_t s = 0; s < firstGone; ++s) newIndex[s] = static_cast<std::int32_t>(s);
    const auto kept = static_cast<std::size_t>(next);

    for (detail::TRowArray<std::uint32_t>& column : m_rows.cellRefs) {
        if (!column.Written()) continue;
        std::uint32_t* refs = column.data();
        for (std::size_t s = firstGone; s < rows; ++s) {
            if (newIndex[s] == kRemoved) {
                m_abandonedBytes += RecordBytes(refs[s]);
            } else {
                refs[static_cast<std::size_t>(newIndex[s])] = refs[s];
            }
        }
        std::fill(refs + kept, refs + rows, 0u);
    }
    std::uint8_t* attribs = m_rows.rowAttribs.data();
    for (std::size_t s = firstGone; s < rows; ++s) {
        if (newIndex[s] != kRemoved) attribs[static_cast<std::size_t>(newIndex[s])] = attribs[s];
    }
    MarkRows(firstGone, rows);

    if (!m_rowMapIdentity && m_rows.rowMap.Written()) {
        std::int32_t* map = m_rows.rowMap.data();
        std::size_t to = 0;
        for (std::size_t i = 0; i < rows; ++i) {
            const std::int32_t index = newIndex[static_cast<std::size_t>(map[i] - 1)];
            if (index != kRemoved) map[to++] = index + 1;
        }
    }
    m_nrOfRows = static_cast<int>(kept);
    ++m_layoutGeneration;
}

}  // namespace orvex
