// TStringArray: finding the rows whose attribute byte is not 0 without a walk over
// all rows, and clearing bits in every row through them.
//
// Every write of an attribute byte keeps the marks in step: single writes mark
// their row, moves and bulk writes mark the range they wrote. The marks cover all
// storage rows, those beyond NrOfRows included, so a range can be marked without
// caring which of its rows are in use.
#include <algorithm>
#include <bit>
#include <cstring>

#include "dstruct/Orvex_dstruct.h"

namespace orvex {

namespace {

constexpr std::size_t kWordBits = 64;

std::size_t WordsFor(std::size_t bits) {
    return (bits + kWordBits - 1) / kWordBits;
}

}  // namespace

bool ChangeHookObservable(const platform::TNotifyEvent& Hook) {
    if (!Hook) return false;
    const auto* forwarder = Hook.target<TChangeForwarder>();
    return forwarder == nullptr || forwarder->Observed();
}

// Marks storage rows From..To - 1 (0-based) after their bytes were written; the
// words of the marks are sized for the allocated rows by whoever sized the bytes.
// The marks of the other rows are in step with their bytes already and stay, so
// marking one appended row reads one byte, not its whole word.
void TStringArray::MarkRows(std::size_t From, std::size_t To) {
    const std::uint8_t* bytes = m_rows.rowAttribs.data();
    const std::size_t byteCount = m_rows.rowAttribs.size();
    std::vector<std::uint64_t>& rows = m_rows.nonzeroRows;
    std::vector<std::uint64_t>& words = m_rows.nonzeroWords;
    To = std::min(To, byteCount);
    if (From >= To) return;
    for (std::size_t word = From / kWordBits; word <= (To - 1) / kWordBits; ++word) {
        const std::size_t first = word * kWordBits;
        const std::size_t low = std::max(From, first);
        const std::size_t high = std::min(To, first + kWordBits);
        const std::size_t width = high - low;
        const std::uint64_t range =
            (width == kWordBits ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1) << (low - first);
        std::uint64_t bits = 0;
        // Most bytes are 0: eight at a time, looked at one by one only when any is set.
        std::size_t i = low;
        for (; i + 8 <= high; i += 8) {
            std::uint64_t eight;
            std::memcpy(&eight, bytes + i, sizeof eight);
            if (eight == 0) continue;
            for (std::size_t j = i; j < i + 8; ++j) bits |= static_cast<std::uint64_t>(bytes[j] != 0) << (j - first);
        }
        for (; i < high; ++i) bits |= static_cast<std::uint64_t>(bytes[i] != 0) << (i - first);
        bits |= rows[word] & ~range;
        rows[word] = bits;
        const std::uint64_t summaryBit = std::uint64_t{1} << (word % kWordBits);
        if (bits != 0) {
            words[word / kWordBits] |= summaryBit;
        } else {
            words[word / kWordBits] &= ~summaryBit;
        }
    }
}

void TStringArray::MarkRow(std::size_t StorageIndex) {
    const std::size_t word = StorageIndex / kWordBits;
    const std::uint64_t bit = std::uint64_t{1} << (StorageIndex % kWordBits);
    std::uint64_t& bits = m_rows.nonzeroRows[word];
    if (m_rows.rowAttribs[StorageIndex] != 0) {
        bits |= bit;
    } else {
        bits &= ~bit;
    }
    const std::uint64_t summaryBit = std::uint64_t{1} << (word % kWordBits);
    if (bits != 0) {
        m_rows.nonzeroWords[word / kWordBits] |= summaryBit;
    } else {
        m_rows.nonzeroWords[word / kWordBits] &= ~summaryBit;
    }
}

void TStringArray::ClearRowAttribBits(std::uint8_t Mask, int Rows) {
    // Rows in use are storage rows 1..NrOfRows in some order, so a clearing of all
    // of them can go by storage row; a part of them goes by the row map.
    if (ChangeObservable() || Rows < m_nrOfRows) {
        for (int row = 1; row <= std::min(Rows, m_nrOfRows); ++row) {
            SetRowAttrib(row, static_cast<std::uint8_t>(RowAttrib(row) & ~Mask));
        }
        return;
    }
    const auto inUse = static_cast<std::size_t>(m_nrOfRows);
    const std::size_t rowWords = WordsFor(inUse);
    std::uint8_t* bytes = m_rows.rowAttribs.data();
    for (std::size_t summary = 0; summary < WordsFor(rowWords); ++summary) {
        for (std::uint64_t wordBits = m_rows.nonzeroWords[summary]; wordBits != 0; wordBits &= wordBits - 1) {
            const std::size_t word = summary * kWordBits + static_cast<std::size_t>(std::countr_zero(wordBits));
            if (word >= rowWords) break;
            for (std::uint64_t rowBits = m_rows.nonzeroRows[word]; rowBits != 0; rowBits &= rowBits - 1) {
                const std::size_t index = word * kWordBits + static_cast<std::size_t>(std::countr_zero(rowBits));
                if (index >= inUse) break;
                bytes[index] = static_cast<std::uint8_t>(bytes[index] & ~Mask);
                if (bytes[index] == 0) MarkRow(index);
            }
        }
    }
}

}  // namespace orvex
