// TStringArray: sizes, row order, row insertion and removal, copying.
#include <algorithm>
#include <climits>
#include <new>
#include <typeinfo>

#include "dstruct/Orvex_dstruct.h"
#include "platform/Classes.h"
#include "platform/FaultInjection.h"

namespace orvex {

// Values of AllocRowsBy below 1 are stored as written but grow the storage one row
// at a time, so the growth computation never divides by zero or goes negative.
int TStringArray::GrowthStep() const {
    return std::max(1, m_allocRowsBy);
}

void TStringArray::ResetRowMap(int Rows) {
    // Entries beyond the rows in use may hold anything; those from the old row
    // count on are set whether or not the map was the identity. A map never
    // written out reads as the identity already.
    if (m_rows.rowMap.Written()) {
        std::int32_t* map = m_rows.rowMap.data();
        const int from = m_rowMapIdentity ? std::min(m_nrOfRows, Rows) : 0;
        for (int i = from; i < Rows; ++i) map[i] = i + 1;
    }
    m_rowMapIdentity = true;
}

// The arrays every table uses are written out as soon as they are sized, so that
// a table that could be sized can also be filled.
void TStringArray::WriteOutDataArrays(RowStorage& Rows) {
    for (std::size_t col = 1; col < Rows.cellRefs.size(); ++col) Rows.cellRefs[col].data();
    Rows.rowAttribs.data();
}

bool TStringArray::Resize(int Cols, int Rows) {
    if (Cols == m_nrOfColumns && Rows == m_nrOfRows) return true;
    if (Cols < 1 || Rows < 1) return false;

    const bool result = ChangeSize(Cols, Rows);
    DoChange();
    return result;
}

// The work of Resize for sizes it accepts, without the notification. A growth of
// the row count with the same columns keeps the storage and gives it more rows;
// the result is the same as building new arrays, only cheaper.
bool TStringArray::ChangeSize(int Cols, int Rows) {
    if (Cols != m_nrOfColumns) return Reallocate(Cols, Rows);
    if (Rows > m_allocatedRows && !ReserveRows(Rows)) return false;
    ResizeInPlace(Rows);
    return true;
}

// AllocatedRows for Rows rows, 0 when no table of that size can be had.
int TStringArray::AllocationFor(int Cols, int Rows) const {
    const long long step = GrowthStep();
    const long long newAlloc = ((static_cast<long long>(Rows) - 1) / step + 1) * step;
    if (newAlloc > INT_MAX) return 0;
    // Every cell, once written, holds a record of at least its length byte in the
    // pages, and the references can address no more than kMaxPages pages. A table
    // with more cells than that could never be filled; it is refused here rather
    // than after reserving and clearing gigabytes of references for it.
    constexpr long long kAddressableBytes = static_cast<long long>(kMaxPages) * (kPageSize - 1);
    if ((static_cast<long long>(Cols) + 1) * newAlloc > kAddressableBytes) return 0;
    return static_cast<int>(newAlloc);
}

// Builds the new arrays aside and swaps them in, so a failed allocation leaves the
// table exactly as it was. Storage rows that stay keep their texts only up to the
// smaller row count; everything else starts empty with attribute byte 0.
bool TStringArray::Reallocate(int Cols, int Rows) {
    const int newAlloc = AllocationFor(Cols, Rows);
    if (newAlloc == 0) return false;

    const auto alloc = static_cast<std::size_t>(newAlloc);
    const auto keptRows = static_cast<std::size_t>(std::min(m_nrOfRows, Rows));
    const auto keptCols = static_cast<std::size_t>(std::min(m_nrOfColumns, Cols));
    RowStorage fresh;
    try {
        platform::AllocationPoint();
        fresh.cellRefs.resize(static_cast<std::size_t>(Cols) + 1);
        for (std::size_t col = 0; col < fresh.cellRefs.size(); ++col) {
            detail::TRowArray<std::uint32_t>& refs = fresh.cellRefs[col];
            refs.Resize(alloc);
            // Column 0 stays unwritten as long as it was.
            if (col <= keptCols && m_rows.cellRefs[col].Written()) {
                std::copy_n(m_rows.cellRefs[col].data(), keptRows, refs.data());
            }
        }
        platform::AllocationPoint();
        fresh.rowMap.Resize(alloc);
        platform::AllocationPoint();
        fresh.rowAttribs.Resize(alloc);
        WriteOutDataArrays(fresh);
        std::copy_n(m_rows.rowAttribs.data(), keptRows, fresh.rowAttribs.data());
        fresh.nonzeroRows.assign(MarkWordsFor(alloc), 0);
        fresh.nonzeroWords.assign(MarkWordsFor(fresh.nonzeroRows.size()), 0);
        platform::AllocationPoint();
        fresh.colAttribs.assign(static_cast<std::size_t>(Cols), 0);
        std::copy_n(m_rows.colAttribs.begin(), keptCols, fresh.colAttribs.begin());
    } catch (const std::bad_alloc&) {
        return false;
    }

    m_rows = std::move(fresh);
    MarkRows(0, keptRows);
    ++m_layoutGeneration;
    m_nrOfColumns = Cols;
    m_nrOfRows = Rows;
    m_allocatedRows = newAlloc;
    m_rowMapIdentity = true;
    return true;
}

// Gives the storage room for Rows rows (AllocatedRows as a reallocation would set
// it), keeping every text, attribute byte and row-map entry; the new storage rows
// are empty. The arrays grow geometrically beneath the allocation step, so rows
// appended one at a time cost a constant time each on average. False when the
// memory cannot be had; then nothing has changed.
bool TStringArray::ReserveRows(int Rows) {
    if (Rows <= m_allocatedRows) return true;
    const int newAlloc = AllocationFor(m_nrOfColumns, Rows);
    if (newAlloc == 0) return false;
    const auto alloc = static_cast<std::size_t>(newAlloc);
    const auto oldAlloc = static_cast<std::size_t>(m_allocatedRows);
    const std::size_t markWords = MarkWordsFor(alloc);
    const std::size_t summaryWords = MarkWordsFor(markWords);

    const auto fits = [&](const RowStorage& rows) {
        for (const detail::TRowArray<std::uint32_t>& refs : rows.cellRefs)
            if (refs.capacity() < alloc) return false;
        return rows.rowMap.capacity() >= alloc && rows.rowAttribs.capacity() >= alloc &&
               rows.nonzeroRows.capacity() >= markWords && rows.nonzeroWords.capacity() >= summaryWords;
    };
    if (!fits(m_rows)) {
        const std::size_t capacity = std::max(alloc, 2 * oldAlloc);
        const std::size_t markCapacity = MarkWordsFor(capacity);
        // Every array grows where it lies, without a copy where the allocator can
        // help it. One that grew before another failed only has more room, which
        // nothing reads.
        try {
            platform::AllocationPoint();
            for (detail::TRowArray<std::uint32_t>& refs : m_rows.cellRefs) refs.Reserve(capacity);
            platform::AllocationPoint();
            m_rows.rowMap.Reserve(capacity);
            platform::AllocationPoint();
            m_rows.rowAttribs.Reserve(capacity);
            m_rows.nonzeroRows.reserve(markCapacity);
            m_rows.nonzeroWords.reserve(MarkWordsFor(markCapacity));
            platform::AllocationPoint();
        } catch (const std::bad_alloc&) {
            return false;
        }
    }

    // Within capacity nothing below allocates.
    for (detail::TRowArray<std::uint32_t>& refs : m_rows.cellRefs) refs.Resize(alloc);
    m_rows.rowMap.Resize(alloc);
    m_rows.rowAttribs.Resize(alloc);
    m_rows.nonzeroRows.resize(markWords, 0);
    m_rows.nonzeroWords.resize(summaryWords, 0);
    MarkRows(oldAlloc, alloc);
    m_allocatedRows = newAlloc;
    ++m_layoutGeneration;
    return true;
}

void TStringArray::ResizeInPlace(int Rows) {
    const int oldRows = m_nrOfRows;
    const auto low = static_cast<std::size_t>(std::min(oldRows, Rows));
    const auto high = static_cast<std::size_t>(std::max(oldRows, Rows));
    for (detail::TRowArray<std::uint32_t>& refs : m_rows.cellRefs) refs.Fill(low, high, 0);
    // Attribute bytes of rows dropped by a shrink are left; they are cleared when
    // the rows come into use again.
    if (Rows > oldRows) {
        m_rows.rowAttribs.Fill(low, high, 0);
        MarkRows(static_cast<std::size_t>(oldRows), static_cast<std::size_t>(Rows));
    }
    ResetRowMap(Rows);
    m_nrOfRows = Rows;
    ++m_layoutGeneration;
}

void TStringArray::Clear() {
    const auto rows = static_cast<std::size_t>(m_nrOfRows);
    for (detail::TRowArray<std::uint32_t>& refs : m_rows.cellRefs) refs.Fill(0, rows, 0);
    ResetRowMap(m_nrOfRows);
    // All of it reads as it would once written: the memory goes.
    m_rows.cellRefs[0].Forget();
    m_rows.rowMap.Forget();
    m_rows.rowAttribs.Fill(0, rows, 0);
    MarkRows(0, rows);
    std::fill(m_rows.colAttribs.begin(), m_rows.colAttribs.end(), 0);
    m_pages.resize(1);
    m_pageFill.resize(1);
    m_pageFill[0] = 1;
    m_fitHint.fill(0);
    m_abandonedBytes = 0;
    ++m_layoutGeneration;
}

void TStringArray::ApplyRowOrder() {
    if (m_rowMapIdentity) return;
    const auto rows = static_cast<std::size_t>(m_nrOfRows);
    std::vector<std::uint32_t> refs;
    std::vector<std::uint8_t> attribs;
    try {
        refs.resize(rows);
        attribs.resize(rows);
    } catch (const std::bad_alloc&) {
        throw platform::EOutOfMemory();
    }
    const detail::TRowArray<std::int32_t>& map = m_rows.rowMap;
    for (detail::TRowArray<std::uint32_t>& column : m_rows.cellRefs) {
        if (!column.Written()) continue;
        std::uint32_t* entries = column.data();
        for (std::size_t i = 0; i < rows; ++i) refs[i] = entries[static_cast<std::size_t>(map[i] - 1)];
        std::copy_n(refs.begin(), rows, entries);
    }
    std::uint8_t* bytes = m_rows.rowAttribs.data();
    for (std::size_t i = 0; i < rows; ++i) attribs[i] = bytes[static_cast<std::size_t>(map[i] - 1)];
    std::copy_n(attribs.begin(), rows, bytes);
    MarkRows(0, rows);
    ResetRowMap(m_nrOfRows);
    m_rows.rowMap.Forget();
}

void TStringArray::InsertRow(int Row) {
    DoChanges(InsertRowQuietly(Row));
}

void TStringArray::RemoveRow(int Row) {
    DoChanges(RemoveRowQuietly(Row));
}

// Storage rows p..N move down by one and p becomes the new empty row; the row map
// keeps every other row's logical place. While the notifications can be seen, rows
// are moved by rewriting their texts, as copying cell by cell would, so the page
// space they take is the same; otherwise whole storage rows move at once.
int TStringArray::InsertRowQuietly(int Row) {
    const int rows = m_nrOfRows;
    if (Row < 1 || Row > rows) return 0;
    const int p = StorageRowOf(Row);
    // The row count, then every text and attribute byte of rows p..N + 1.
    const int owed = 1 + (rows + 2 - p) * (m_nrOfColumns + 2);
    if (!ChangeObservable()) {
        InsertStorageRow(Row);
        return owed;
    }

    // A map never written out is the identity, and so is the map after the
    // insertion: it stays unwritten. Column 0 is rewritten with the others.
    const bool mapWritten = m_rows.rowMap.Written();
    std::vector<std::int32_t> oldMap;
    try {
        m_rows.cellRefs[0].data();
        if (mapWritten) oldMap.assign(m_rows.rowMap.data(), m_rows.rowMap.data() + rows);
    } catch (const std::bad_alloc&) {
        throw platform::EOutOfMemory();
    }

    const bool identity = m_rowMapIdentity;
    const RowShift shift{rows + 1, p + 1, -1, p};
    const int keptPages = SecurePagesFor(shift, rows + 1);
    // A failed growth leaves the table unchanged; saying so is better than
    // silently dropping the row the caller asked for.
    if (!ChangeSize(m_nrOfColumns, rows + 1)) {
        ReleaseUnusedPages(keptPages);
        DoChange();
        throw platform::EOutOfMemory();
    }

    ApplyShift(shift);
    ReleaseUnusedPages(keptPages);
    for (int i = 1; mapWritten && i <= rows + 1; ++i) {
        std::int32_t entry;
        if (i < Row) {
            entry = oldMap[static_cast<std::size_t>(i - 1)];
        } else if (i == Row) {
            entry = p;
        } else {
            entry = oldMap[static_cast<std::size_t>(i - 2)];
        }
        if (i != Row && entry >= p) ++entry;
        m_rows.rowMap[static_cast<std::size_t>(i - 1)] = entry;
    }
    // An insertion into the identity gives the identity.
    m_rowMapIdentity = identity;
    return owed;
}

// Storage rows p + 1..N move up by one over p and the last storage row leaves
// use; the only row of a one-row table is emptied instead.
int TStringArray::RemoveRowQuietly(int Row) {
    const int rows = m_nrOfRows;
    if (Row < 1 || Row > rows) return 0;
    const int writesPerRow = m_nrOfColumns + 2;
    const int keptPages = PageCount();

    if (rows == 1) {
        // Emptying the row rewrites column 0 with the others.
        try {
            m_rows.cellRefs[0].data();
        } catch (const std::bad_alloc&) {
            throw platform::EOutOfMemory();
        }
        const RowShift shift{0, 0, 0, 1};
        ReservePages(PagesNeededFor(shift, 0));
        ApplyShift(shift);
        ReleaseUnusedPages(keptPages);
        return writesPerRow;
    }

    const int p = StorageRowOf(Row);
    // Every text and attribute byte of rows p..N - 1, then the row count.
    const int owed = (rows - p) * writesPerRow + 1;
    if (!ChangeObservable()) {
        RemoveStorageRow(Row);
        return owed;
    }

    std::vector<std::int32_t> newMap;
    try {
        // The writes below rewrite column 0 with the others.
        m_rows.cellRefs[0].data();
        newMap.reserve(static_cast<std::size_t>(rows - 1));
    } catch (const std::bad_alloc&) {
        throw platform::EOutOfMemory();
    }
    for (int i = 1; i <= rows; ++i) {
        if (i == Row) continue;
        const std::int32_t entry = StorageRowOf(i);
        newMap.push_back(entry > p ? entry - 1 : entry);
    }

    const bool identity = m_rowMapIdentity;
    const RowShift shift = p < rows ? RowShift{p, rows - 1, 1, 0} : RowShift{};
    const int pagesKept = SecurePagesFor(shift, 0);
    m_rowMapIdentity = false;
    ResetRowMap(rows);
    ApplyShift(shift);
    ReleaseUnusedPages(pagesKept);
    for (int col = 0; col <= m_nrOfColumns; ++col) {
        m_abandonedBytes += RecordBytes(m_rows.cellRefs[static_cast<std::size_t>(col)].Get(static_cast<std::size_t>(rows - 1)));
    }
    // Shrinking keeps the allocation, so it cannot fail.
    ChangeSize(m_nrOfColumns, rows - 1);
    // A map never written out is the identity, and stays it.
    if (m_rows.rowMap.Written()) std::copy(newMap.begin(), newMap.end(), m_rows.rowMap.data());
    // A removal from the identity leaves the identity.
    m_rowMapIdentity = identity;
    return owed;
}

void TStringArray::Assign(platform::TPersistent* Source) {
    auto* source = dynamic_cast<TStringArray*>(Source);
    if (source == nullptr) {
        platform::TComponent::Assign(Source);
        return;
    }
    if (source == this) return;

    RowStorage rows;
    std::vector<std::unique_ptr<TPage>> pages;
    std::vector<std::int32_t> pageFill;
    try {
        rows = source->m_rows;
        pageFill = source->m_pageFill;
        pages.reserve(source->m_pages.size());
        for (const std::unique_ptr<TPage>& page : source->m_pages) pages.push_back(std::make_unique<TPage>(*page));
    } catch (const std::bad_alloc&) {
        throw platform::EOutOfMemory();
    }

    m_nrOfColumns = source->m_nrOfColumns;
    m_nrOfRows = source->m_nrOfRows;
    m_allocRowsBy = source->m_allocRowsBy;
    m_allocatedRows = source->m_allocatedRows;
    m_rows = std::move(rows);
    m_pages = std::move(pages);
    m_pageFill = std::move(pageFill);
    m_fitHint = source->m_fitHint;
    m_rowMapIdentity = source->m_rowMapIdentity;
    m_abandonedBytes = source->m_abandonedBytes;
    ++m_layoutGeneration;
    OnChange = source->OnChange;
    OnBeforeSortExchange = source->OnBeforeSortExchange;
    OnPercentDone = source->OnPercentDone;
}

void TStringArray::AssignTo(platform::TPersistent* Dest) {
    // The table copies itself into a table of its own class; anything else gets
    // the platform's conversion error.
    auto* dest = dynamic_cast<TStringArray*>(Dest);
    if (dest != nullptr && (typeid(*dest) == typeid(TStringArray) || platform::IsInstanceOfClassOf(*this, *dest))) {
        dest->Assign(this);
        return;
    }
    platform::TComponent::AssignTo(Dest);
}

}  // namespace orvex
