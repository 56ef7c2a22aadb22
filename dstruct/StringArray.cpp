// TStringArray: construction, cells and attribute bytes, text pages.
#include <algorithm>
#include <cstring>
#include <new>

#include "dstruct/Orvex_dstruct.h"
#include "platform/FaultInjection.h"

namespace orvex {

namespace {
constexpr const char* kInitFailedMessage = "Class TStringArray: failed to initialize (out of memory)";
constexpr const char* kPagesFullMessage =
    "Class TStringArray: text storage is full (65535 pages of 32768 bytes); the text was not stored";
}  // namespace

TStringArray::TStringArray(platform::TComponent* AOwner) : platform::TComponent(AOwner) {
    m_nrOfColumns = 1;
    m_nrOfRows = 1;
    m_allocRowsBy = 10;
    m_allocatedRows = ((m_nrOfRows - 1) / m_allocRowsBy + 1) * m_allocRowsBy;
    try {
        platform::AllocationPoint();
        const auto alloc = static_cast<std::size_t>(m_allocatedRows);
        m_rows.cellRefs.resize(static_cast<std::size_t>(m_nrOfColumns) + 1);
        for (detail::TRowArray<std::uint32_t>& refs : m_rows.cellRefs) refs.Resize(alloc);
        platform::AllocationPoint();
        m_rows.rowMap.Resize(alloc);
        platform::AllocationPoint();
        m_rows.rowAttribs.Resize(alloc);
        WriteOutDataArrays(m_rows);
        m_rows.colAttribs.assign(static_cast<std::size_t>(m_nrOfColumns), 0);
        m_rows.nonzeroRows.assign(1, 0);
        m_rows.nonzeroWords.assign(1, 0);
        platform::AllocationPoint();
        m_pages.push_back(std::unique_ptr<TPage>(new TPage));
        m_pageFill.push_back(1);
    } catch (const std::bad_alloc&) {
        throw EOrvexDStructError(kInitFailedMessage);
    }
}

TStringArray::~TStringArray() = default;

// ---------------------------------------------------------------------------
// Text records

// The first page (0-based) from the hint on with room for a record of Length
// characters, or the page count when none has. Pages only fill up between clears,
// so a page that once had too little room for a length keeps having too little:
// Hints[Length] remembers where to start looking. Storing and planning share it,
// so a plan makes exactly the choices that storing will make.
int TStringArray::FirstFitPage(const std::vector<std::int32_t>& Fill, FitHints& Hints, int Length) {
    const std::size_t hintIndex = static_cast<std::size_t>(Length);
    int page = Hints[hintIndex];
    const int pageCount = static_cast<int>(Fill.size());
    while (page < pageCount && kPageSize - Fill[static_cast<std::size_t>(page)] <= Length) ++page;
    Hints[hintIndex] = page;
    return page;
}

// Appends a record to the first page with room (first fit) or to a new page. A
// new page is only added when reclaiming the abandoned records is not worth it or
// leaves no room.
std::uint32_t TStringArray::StoreRecord(std::string_view text) {
    const int length = static_cast<int>(text.size());
    int page = FirstFitPage(m_pageFill, m_fitHint, length);
    int pageCount = PageCount();

    if (page == pageCount && ReclaimWorthwhile(1)) {
        // Reclaiming moves records, the one Text may view included.
        char copy[kMaxTextLength];
        std::memcpy(copy, text.data(), text.size());
        text = std::string_view(copy, text.size());
        if (ReclaimAbandonedText()) {
            page = FirstFitPage(m_pageFill, m_fitHint, length);
            pageCount = PageCount();
        }
        if (page < pageCount) return StoreRecord(text);
    }

    if (page == pageCount) {
        if (pageCount >= kMaxPages) throw EOrvexDStructError(kPagesFullMessage);
        try {
            platform::AllocationPoint();
            // Default-initialised: page bytes are only ever read behind a written record.
            auto fresh = std::unique_ptr<TPage>(new TPage);
            ReservePageSlots(1);
            m_pages.push_back(std::move(fresh));
            m_pageFill.push_back(1);
        } catch (const std::bad_alloc&) {
            throw platform::EOutOfMemory();
        }
    }

    std::int32_t& fill = m_pageFill[static_cast<std::size_t>(page)];
    char* record = m_pages[static_cast<std::size_t>(page)]->data() + (fill - 1);
    record[0] = static_cast<char>(length);
    if (!text.empty()) std::memmove(record + 1, text.data(), text.size());
    const std::uint32_t ref = (static_cast<std::uint32_t>(page + 1) << 16) | static_cast<std::uint32_t>(fill);
    fill += length + 1;
    return ref;
}

// Overwrites the cell's record in place when it is long enough, otherwise gives
// the cell a new one. Pages never move once allocated, so Text may even view
// another cell.
void TStringArray::WriteRecord(std::uint32_t& ref, std::string_view text) {
    long long replaced = 0;
    if (ref != 0) {
        char* record = m_pages[(ref >> 16) - 1]->data() + ((ref & 0xFFFFu) - 1);
        const auto length = static_cast<unsigned char>(record[0]);
        if (length >= text.size()) {
            record[0] = static_cast<char>(text.size());
            if (!text.empty()) std::memmove(record + 1, text.data(), text.size());
            m_abandonedBytes += static_cast<long long>(length - text.size());
            return;
        }
        replaced = length + 1;
    }
    ref = StoreRecord(text);
    m_abandonedBytes += replaced;
}

// Appends Count empty pages ahead of the writes that a plan says will need them.
// An empty page at the end is exactly what storing would append, so the records
// land where they would have landed without the reservation.
void TStringArray::ReservePages(int Count) {
    if (Count <= 0) return;
    if (PageCount() + Count > kMaxPages) throw EOrvexDStructError(kPagesFullMessage);
    const std::size_t kept = m_pages.size();
    try {
        ReservePageSlots(static_cast<std::size_t>(Count));
        for (int i = 0; i < Count; ++i) {
            platform::AllocationPoint();
            m_pages.push_back(std::unique_ptr<TPage>(new TPage));
            m_pageFill.push_back(1);
        }
    } catch (const std::bad_alloc&) {
        m_pages.resize(kept);
        m_pageFill.resize(kept);
        throw platform::EOutOfMemory();
    }
}

// Room in the page lists for Count more pages, so that adding them cannot fail
// half way. The lists grow geometrically: growing them by one at every new page
// moved them each time and left their old blocks between the pages, a third of
// a page of heap lost per page.
void TStringArray::ReservePageSlots(std::size_t Count) {
    const std::size_t wanted = m_pages.size() + Count;
    if (wanted > m_pages.capacity()) m_pages.reserve(std::max(wanted, 2 * m_pages.capacity()));
    if (wanted > m_pageFill.capacity()) m_pageFill.reserve(std::max(wanted, 2 * m_pageFill.capacity()));
}

// Drops reserved pages beyond the first KeptPages that no record took, so the
// page count is what storing alone would have left.
void TStringArray::ReleaseUnusedPages(int KeptPages) {
    while (PageCount() > KeptPages && m_pageFill.back() == 1) {
        m_pages.pop_back();
        m_pageFill.pop_back();
    }
    for (int& hint : m_fitHint) hint = std::min(hint, PageCount());
}

// ---------------------------------------------------------------------------
// Cells and attribute bytes

std::string TStringArray::Cell(int Col, int Row) const {
    return std::string(CellView(Col, Row));
}

std::string_view TStringArray::CellView(int Col, int Row) const {
    if (!InRange(Col, Row)) return {};
    return TextAt(m_rows.cellRefs[static_cast<std::size_t>(Col)][static_cast<std::size_t>(StorageRowOf(Row) - 1)]);
}

void TStringArray::SetCell(int Col, int Row, std::string_view Text) {
    if (!InRange(Col, Row)) return;
    if (Text.size() > kMaxTextLength) Text = Text.substr(0, kMaxTextLength);

    // The first write to column 0 writes its references out.
    try {
        m_rows.cellRefs[static_cast<std::size_t>(Col)].data();
    } catch (const std::bad_alloc&) {
        throw platform::EOutOfMemory();
    }
    WriteRecord(RefOf(Col, Row), Text);
    DoChange();
}

std::uint8_t TStringArray::RowAttrib(int Row) const {
    if (Row < 1 || Row > m_nrOfRows) return 0;
    return m_rows.rowAttribs[static_cast<std::size_t>(StorageRowOf(Row) - 1)];
}

void TStringArray::SetRowAttrib(int Row, std::uint8_t Value) {
    if (Row < 1 || Row > m_nrOfRows) return;
    const int storageRow = StorageRowOf(Row);
    m_rows.rowAttribs[static_cast<std::size_t>(storageRow - 1)] = Value;
    MarkRow(static_cast<std::size_t>(storageRow - 1));
    DoChange();
}

std::uint8_t TStringArray::ColAttrib(int Col) const {
    if (Col < 1 || Col > m_nrOfColumns) return 0;
    return m_rows.colAttribs[static_cast<std::size_t>(Col - 1)];
}

void TStringArray::SetColAttrib(int Col, std::uint8_t Value) {
    if (Col < 1 || Col > m_nrOfColumns) return;
    m_rows.colAttribs[static_cast<std::size_t>(Col - 1)] = Value;
    DoChange();
}

int TStringArray::PhysicalRow(int Row) const {
    if (Row < 1 || Row > m_nrOfRows) return -1;
    return StorageRowOf(Row);
}

void TStringArray::SetPhysicalRow(int Row, int Value) {
    if (Row < 1 || Row > m_nrOfRows || Value < 1 || Value > m_nrOfRows) return;
    try {
        m_rows.rowMap[static_cast<std::size_t>(Row - 1)] = Value;
    } catch (const std::bad_alloc&) {
        throw platform::EOutOfMemory();
    }
    m_rowMapIdentity = false;
    ++m_orderGeneration;
}

void TStringArray::DoChange() {
    if (OnChange) OnChange(this);
}

void TStringArray::DoChanges(int Count) {
    // A call nobody sees changes nothing, so it cannot make the next one seen.
    if (!ChangeObservable()) return;
    for (int i = 0; i < Count; ++i) DoChange();
}

int TStringArray::PageFill(int Page) const {
    if (Page < 1 || Page > PageCount()) return 0;
    return m_pageFill[static_cast<std::size_t>(Page - 1)];
}

std::uint32_t TStringArray::CellRef(int Col, int StorageRow) const {
    if (Col < 0 || Col > m_nrOfColumns || StorageRow < 1 || StorageRow > m_allocatedRows) return 0;
    return m_rows.cellRefs[static_cast<std::size_t>(Col)][static_cast<std::size_t>(StorageRow - 1)];
}

}  // namespace orvex
