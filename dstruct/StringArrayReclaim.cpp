// TStringArray: reclaiming the page space of records that no cell refers to.
//
// Records are abandoned when a cell gets a longer text (its old record stays where
// it was), when an in-place write leaves bytes behind a shorter text, and when rows
// are removed. Before storing would add a page, and once the abandoned bytes are a
// good share of the pages, the live records are packed again from the start of the
// first page, in the order they lie in the pages, under the same room rule as
// storing (a record goes to the next page when the rule leaves it no room). Packing
// in address order never writes ahead of a record not yet moved, so it works in
// place. Pages left empty at the end are given back.
//
// References are found by walking every cell; the records of one group of pages
// are gathered, put in address order and moved, group after group, so the working
// memory stays bounded whatever the size of the table.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "dstruct/Orvex_dstruct.h"

namespace orvex {

namespace {

// Reclaiming walks all references; it runs only when it frees at least this much
// and a quarter of the pages, so its cost stays a small share of the writes that
// abandoned the bytes, and a small table keeps the page arithmetic of plain
// appending.
constexpr long long kMinReclaimBytes = 256LL * TStringArray::kPageSize;
// Records gathered at a time (12 bytes each).
constexpr std::size_t kGatheredRecords = std::size_t{1} << 18;

struct LiveRecord {
    std::uint32_t ref;
    std::uint32_t col;
    std::uint32_t storageIndex;
};

}  // namespace

long long TStringArray::RecordBytes(std::uint32_t ref) const {
    return ref == 0 ? 0 : static_cast<long long>(TextAt(ref).size()) + 1;
}

// Whether a write that wants PagesWanted new pages should reclaim first: always
// when the pages would run out, otherwise when enough bytes are known abandoned.
bool TStringArray::ReclaimWorthwhile(int PagesWanted) const {
    if (PageCount() + PagesWanted > kMaxPages) return true;
    const long long usedBytes = static_cast<long long>(PageCount()) * kPageSize;
    return m_abandonedBytes >= kMinReclaimBytes && m_abandonedBytes * 4 >= usedBytes;
}

// Packs the live records; false when the working memory could not be had, and
// then nothing has changed. The texts, the row map and the attribute bytes never
// change, only where the records lie.
bool TStringArray::ReclaimAbandonedText() {
    const std::size_t pageCount = m_pages.size();
    const auto rows = static_cast<std::size_t>(m_nrOfRows);
    std::vector<std::uint32_t> recordsPerPage;
    std::vector<LiveRecord> gathered;
    try {
        recordsPerPage.assign(pageCount, 0);
        for (const detail::TRowArray<std::uint32_t>& refs : m_rows.cellRefs) {
            if (!refs.Written()) continue;
            for (std::size_t i = 0; i < rows; ++i) {
                if (refs[i] != 0) ++recordsPerPage[(refs[i] >> 16) - 1];
            }
        }
        std::size_t largest = 0;
        for (std::uint32_t count : recordsPerPage) largest = std::max<std::size_t>(largest, count);
        gathered.reserve(std::max(largest, std::min(kGatheredRecords, rows * m_rows.cellRefs.size())));
    } catch (const std::bad_alloc&) {
        return false;
    }

    std::size_t targetPage = 0;
    int targetFill = 1;
    for (std::size_t firstPage = 0; firstPage < pageCount;) {
        // The group: pages from firstPage on whose records fit the working memory.
        std::size_t endPage = firstPage;
        std::size_t records = 0;
        while (endPage < pageCount && (endPage == firstPage || records + recordsPerPage[endPage] <= gathered.capacity())) {
            records += recordsPerPage[endPage++];
        }
        gathered.clear();
        for (std::size_t col = 0; col < m_rows.cellRefs.size(); ++col) {
            const detail::TRowArray<std::uint32_t>& refs = m_rows.cellRefs[col];
            if (!refs.Written()) continue;
            for (std::size_t i = 0; i < rows; ++i) {
                // Page numbers of the group, 1-based; 0 (no record) falls below.
                const std::size_t page = refs[i] >> 16;
                if (page > firstPage && page <= endPage) {
                    gathered.push_back({refs[i], static_cast<std::uint32_t>(col), static_cast<std::uint32_t>(i)});
                }
            }
        }
        std::sort(gathered.begin(), gathered.end(),
                  [](const LiveRecord& a, const LiveRecord& b) { return a.ref < b.ref; });

        for (const LiveRecord& record : gathered) {
            const char* source = m_pages[(record.ref >> 16) - 1]->data() + ((record.ref & 0xFFFFu) - 1);
            const int length = static_cast<unsigned char>(source[0]);
            if (kPageSize - targetFill <= length) {
                m_pageFill[targetPage] = targetFill;
                ++targetPage;
                targetFill = 1;
            }
            std::memmove(m_pages[targetPage]->data() + (targetFill - 1), source, static_cast<std::size_t>(length) + 1);
            m_rows.cellRefs[record.col][record.storageIndex] =
                (static_cast<std::uint32_t>(targetPage + 1) << 16) | static_cast<std::uint32_t>(targetFill);
            targetFill += length + 1;
        }
        firstPage = endPage;
    }
    m_pageFill[targetPage] = targetFill;
    m_pages.resize(targetPage + 1);
    m_pageFill.resize(targetPage + 1);
    m_fitHint.fill(0);
    m_abandonedBytes = 0;
    return true;
}

}  // namespace orvex
