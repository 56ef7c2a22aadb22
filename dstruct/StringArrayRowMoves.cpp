// TStringArray: the text and attribute moves of row insertion and removal.
//
// Rows move by rewriting their texts, which can take new page space. The space is
// planned and allocated before the table changes: the plan replays the page
// choices that the writes will make, on copies of the fill levels. Every target
// is written once and every source is read before it becomes a target, so the
// plan can read the lengths from the table as it is.
#include <new>

#include "dstruct/Orvex_dstruct.h"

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
            const std::vector<std::uint32_t>& refs = m_rows.cellRefs[static_cast<std::size_t>(col)];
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
        std::vector<std::uint32_t>& refs = m_rows.cellRefs[static_cast<std::size_t>(col)];
        const std::string_view text = from == 0 ? std::string_view() : TextAt(refs[static_cast<std::size_t>(from - 1)]);
        WriteRecord(refs[static_cast<std::size_t>(to - 1)], text);
    });
    std::vector<std::uint8_t>& attribs = m_rows.rowAttribs;
    if (Shift.FirstTarget != 0) {
        const int step = Shift.LastTarget >= Shift.FirstTarget ? 1 : -1;
        for (int to = Shift.FirstTarget;; to += step) {
            attribs[static_cast<std::size_t>(to - 1)] = attribs[static_cast<std::size_t>(to + Shift.SourceOffset - 1)];
            if (to == Shift.LastTarget) break;
        }
    }
    if (Shift.ClearedRow != 0) attribs[static_cast<std::size_t>(Shift.ClearedRow - 1)] = 0;
}

}  // namespace orvex
