// TStringArray: sizes, row order, row insertion and removal, copying.
#include <algorithm>
#include <climits>
#include <new>
#include <typeinfo>

#include "dstruct/Orvex_dstruct.h"
#include "platform/ClassRegistry.h"
#include "platform/FaultInjection.h"

namespace orvex {

// Values of AllocRowsBy below 1 are stored as written but grow the storage one row
// at a time, so the growth computation never divides by zero or goes negative.
int TStringArray::GrowthStep() const {
    return std::max(1, m_allocRowsBy);
}

void TStringArray::ResetRowMap(int Rows) {
    for (int i = 0; i < Rows; ++i) m_rows.rowMap[static_cast<std::size_t>(i)] = i + 1;
}

bool TStringArray::Resize(int Cols, int Rows) {
    if (Cols == m_nrOfColumns && Rows == m_nrOfRows) return true;
    if (Cols < 1 || Rows < 1) return false;

    bool result = true;
    if (Cols != m_nrOfColumns || Rows > m_allocatedRows) {
        result = Reallocate(Cols, Rows);
    } else {
        ResizeInPlace(Rows);
    }
    DoChange();
    return result;
}

// Builds the new arrays aside and swaps them in, so a failed allocation leaves the
// table exactly as it was. Storage rows that stay keep their texts only up to the
// smaller row count; everything else starts empty with attribute byte 0.
bool TStringArray::Reallocate(int Cols, int Rows) {
    const long long step = GrowthStep();
    const long long newAlloc = ((static_cast<long long>(Rows) - 1) / step + 1) * step;
    if (newAlloc > INT_MAX) return false;
    // Every cell, once written, holds a record of at least its length byte in the
    // pages, and the references can address no more than kMaxPages pages. A table
    // with more cells than that could never be filled; it is refused here rather
    // than after reserving and clearing gigabytes of references for it.
    constexpr long long kAddressableBytes = static_cast<long long>(kMaxPages) * (kPageSize - 1);
    if ((static_cast<long long>(Cols) + 1) * newAlloc > kAddressableBytes) return false;

    const auto alloc = static_cast<std::size_t>(newAlloc);
    const auto keptRows = static_cast<std::size_t>(std::min(m_nrOfRows, Rows));
    const auto keptCols = static_cast<std::size_t>(std::min(m_nrOfColumns, Cols));
    RowStorage fresh;
    try {
        platform::AllocationPoint();
        fresh.cellRefs.resize(static_cast<std::size_t>(Cols) + 1);
        for (std::size_t col = 0; col < fresh.cellRefs.size(); ++col) {
            std::vector<std::uint32_t>& refs = fresh.cellRefs[col];
            refs.assign(alloc, 0);
            if (col <= keptCols) {
                const std::vector<std::uint32_t>& old = m_rows.cellRefs[col];
                std::copy_n(old.begin(), keptRows, refs.begin());
            }
        }
        platform::AllocationPoint();
        fresh.rowMap.resize(alloc);
        for (std::size_t i = 0; i < alloc; ++i) fresh.rowMap[i] = static_cast<std::int32_t>(i + 1);
        platform::AllocationPoint();
        fresh.rowAttribs.assign(alloc, 0);
        std::copy_n(m_rows.rowAttribs.begin(), keptRows, fresh.rowAttribs.begin());
        platform::AllocationPoint();
        fresh.colAttribs.assign(static_cast<std::size_t>(Cols), 0);
        std::copy_n(m_rows.colAttribs.begin(), keptCols, fresh.colAttribs.begin());
    } catch (const std::bad_alloc&) {
        return false;
    }

    m_rows = std::move(fresh);
    ++m_layoutGeneration;
    m_nrOfColumns = Cols;
    m_nrOfRows = Rows;
    m_allocatedRows = static_cast<int>(newAlloc);
    return true;
}

void TStringArray::ResizeInPlace(int Rows) {
    const int oldRows = m_nrOfRows;
    for (std::vector<std::uint32_t>& refs : m_rows.cellRefs) {
        if (Rows > oldRows) {
            std::fill(refs.begin() + oldRows, refs.begin() + Rows, 0u);
        } else {
            std::fill(refs.begin() + Rows, refs.begin() + oldRows, 0u);
        }
    }
    // Attribute bytes of rows dropped by a shrink are left; they are cleared when
    // the rows come into use again.
    if (Rows > oldRows) std::fill(m_rows.rowAttribs.begin() + oldRows, m_rows.rowAttribs.begin() + Rows, 0);
    ResetRowMap(Rows);
    m_nrOfRows = Rows;
    ++m_layoutGeneration;
}

void TStringArray::Clear() {
    const auto rows = static_cast<std::size_t>(m_nrOfRows);
    for (std::vector<std::uint32_t>& refs : m_rows.cellRefs) std::fill_n(refs.begin(), rows, 0u);
    ResetRowMap(m_nrOfRows);
    std::fill_n(m_rows.rowAttribs.begin(), rows, 0);
    std::fill(m_rows.colAttribs.begin(), m_rows.colAttribs.end(), 0);
    m_pages.resize(1);
    m_pageFill.resize(1);
    m_pageFill[0] = 1;
    m_fitHint.fill(0);
    ++m_layoutGeneration;
}

void TStringArray::ApplyRowOrder() {
    const auto rows = static_cast<std::size_t>(m_nrOfRows);
    std::vector<std::uint32_t> refs;
    std::vector<std::uint8_t> attribs;
    try {
        refs.resize(rows);
        attribs.resize(rows);
    } catch (const std::bad_alloc&) {
        throw platform::EOutOfMemory();
    }
    for (std::vector<std::uint32_t>& column : m_rows.cellRefs) {
        for (std::size_t i = 0; i < rows; ++i) refs[i] = column[static_cast<std::size_t>(m_rows.rowMap[i] - 1)];
        std::copy_n(refs.begin(), rows, column.begin());
    }
    for (std::size_t i = 0; i < rows; ++i) attribs[i] = m_rows.rowAttribs[static_cast<std::size_t>(m_rows.rowMap[i] - 1)];
    std::copy_n(attribs.begin(), rows, m_rows.rowAttribs.begin());
    ResetRowMap(m_nrOfRows);
}

// Rows are moved by reading and rewriting their texts through SetCell, so every
// write is reported through OnChange as it happens.
void TStringArray::InsertRow(int Row) {
    const int rows = m_nrOfRows;
    if (Row < 1 || Row > rows) return;
    const int p = m_rows.rowMap[static_cast<std::size_t>(Row - 1)];
    std::vector<std::int32_t> oldMap(m_rows.rowMap.begin(), m_rows.rowMap.begin() + rows);

    // A failed growth leaves the table unchanged; saying so is better than
    // silently dropping the row the caller asked for.
    if (!Resize(m_nrOfColumns, rows + 1)) throw platform::EOutOfMemory();

    for (int b = rows + 1; b >= p + 1; --b) {
        for (int col = 0; col <= m_nrOfColumns; ++col) SetCell(col, b, CellView(col, b - 1));
        SetRowAttrib(b, RowAttrib(b - 1));
    }
    for (int col = 0; col <= m_nrOfColumns; ++col) SetCell(col, p, std::string_view());
    SetRowAttrib(p, 0);

    for (int i = 1; i <= rows + 1; ++i) {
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
}

void TStringArray::RemoveRow(int Row) {
    const int rows = m_nrOfRows;
    if (Row < 1 || Row > rows) return;

    if (rows == 1) {
        for (int col = 0; col <= m_nrOfColumns; ++col) SetCell(col, 1, std::string_view());
        SetRowAttrib(1, 0);
        return;
    }

    const int p = m_rows.rowMap[static_cast<std::size_t>(Row - 1)];
    std::vector<std::int32_t> newMap;
    newMap.reserve(static_cast<std::size_t>(rows - 1));
    for (int i = 1; i <= rows; ++i) {
        if (i == Row) continue;
        const std::int32_t entry = m_rows.rowMap[static_cast<std::size_t>(i - 1)];
        newMap.push_back(entry > p ? entry - 1 : entry);
    }

    ResetRowMap(rows);
    for (int j = p + 1; j <= rows; ++j) {
        for (int col = 0; col <= m_nrOfColumns; ++col) SetCell(col, j - 1, CellView(col, j));
        SetRowAttrib(j - 1, RowAttrib(j));
    }
    Resize(m_nrOfColumns, rows - 1);
    std::copy(newMap.begin(), newMap.end(), m_rows.rowMap.begin());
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
