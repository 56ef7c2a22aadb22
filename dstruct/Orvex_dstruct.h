// TStringArray: a table of short texts with one attribute byte per row and per
// column, a row map between logical and storage order, and paged text storage.
//
// Layout. Texts are packed as length-prefixed records (one length byte, then up to
// 255 characters) into pages of 32768 bytes. Each cell holds a 32-bit reference:
// page number (1-based) in the high 16 bits, 1-based offset of the record in the
// low 16 bits, 0 for "no record" (reads as empty). Column 0 is an extra text column
// without an attribute byte. Sorting and reordering permute the row map only; no
// text byte moves.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Orvex_base.h"
#include "dstruct/RowArray.h"
#include "platform/Classes.h"

namespace orvex {

class EOrvexDStructError : public EOrvexError {
public:
    using EOrvexError::EOrvexError;
};

enum class TLogicOp : std::uint8_t { loAND, loOR, loXOR, loANDNot, loORNot, loXORNot };
using enum TLogicOp;

using TBeforeSortExchgEvent =
    std::function<void(platform::TObject* Sender, const std::string& InString, std::string& OutString)>;
using TOnPercentDoneEvent = std::function<void(platform::TObject* Sender, int PercentDone)>;

// A sort-key handler that only passes each key on to another event, as a report's
// relay or a list view's forwarder does. It is installed in OnBeforeSortExchange like
// any handler (and copied with it); the table recognises it by its type. While its
// target event is unassigned a call cannot change the key or be seen, so the sort
// may leave the calls out and order the rows by ranks made once.
class TSortKeyForwarder {
public:
    // Forward is what a call runs; Target is the event it ends in, which must outlive
    // the handler (both belong to the same object in practice).
    TSortKeyForwarder(TBeforeSortExchgEvent Forward, const TBeforeSortExchgEvent& Target)
        : m_forward(std::move(Forward)), m_target(&Target) {}

    void operator()(platform::TObject* Sender, const std::string& InString, std::string& OutString) const {
        m_forward(Sender, InString, OutString);
    }
    const TBeforeSortExchgEvent& Target() const { return *m_target; }

private:
    TBeforeSortExchgEvent m_forward;
    const TBeforeSortExchgEvent* m_target;
};

// Whether calling Hook for a sort key can have an effect: false when it is
// unassigned or a forwarder whose target is (followed through chains of forwarders).
bool SortKeyHookObservable(const TBeforeSortExchgEvent& Hook);

// A progress handler that only passes the value on to another event, as a list
// view's forwarder does. The table recognises it by its type: while its target
// event is unassigned nothing can see a report, so a sort that calls nothing else
// between its passes may run them without stopping after each.
class TPercentDoneForwarder {
public:
    // Forward is what a call runs; Target is the event it ends in, which must outlive
    // the handler (both belong to the same object in practice).
    TPercentDoneForwarder(TOnPercentDoneEvent Forward, const TOnPercentDoneEvent& Target)
        : m_forward(std::move(Forward)), m_target(&Target) {}

    void operator()(platform::TObject* Sender, int PercentDone) const { m_forward(Sender, PercentDone); }
    const TOnPercentDoneEvent& Target() const { return *m_target; }

private:
    TOnPercentDoneEvent m_forward;
    const TOnPercentDoneEvent* m_target;
};

// Whether calling Hook with a progress value can have an effect: false when it is
// unassigned or a forwarder whose target is (followed through chains of forwarders).
bool PercentDoneHookObservable(const TOnPercentDoneEvent& Hook);

// A change handler that only relays the notification to an owner, as a list view's
// does. Installed in OnChange like any handler (and copied with it), the table
// recognises it by its type: while Observed() is false a call has no effect that
// anything can see, so the table may leave calls out and take paths that touch
// only what changes.
class TChangeForwarder {
public:
    // Observed must stay callable as long as the handler is installed (both
    // belong to the same object in practice).
    TChangeForwarder(platform::TNotifyEvent Forward, std::function<bool()> Observed)
        : m_forward(std::move(Forward)), m_observed(std::move(Observed)) {}

    void operator()(platform::TObject* Sender) const { m_forward(Sender); }
    bool Observed() const { return m_observed(); }

private:
    platform::TNotifyEvent m_forward;
    std::function<bool()> m_observed;
};

// Whether calling Hook for a change can have an effect: false when it is
// unassigned or a forwarder that reports itself unobserved.
bool ChangeHookObservable(const platform::TNotifyEvent& Hook);

class TStringArray : public platform::TComponent {
public:
    static constexpr int kPageSize = 32768;
    static constexpr int kMaxPages = 65535;
    static constexpr int kMaxTextLength = 255;
    // Largest growth step of the row storage. One step costs 4 bytes per row in
    // every column, so a step far beyond any table's needs would make the first
    // reallocation take gigabytes; a larger value is refused.
    static constexpr int kMaxAllocRowsBy = 65536;

    using TPage = std::array<char, kPageSize>;

    // Builds an empty table of one data column and one row. Raises
    // EOrvexDStructError when its storage cannot be allocated.
    explicit TStringArray(platform::TComponent* AOwner);
    ~TStringArray() override;

    std::string ClassName() const override { return "TStringArray"; }

    // Published properties.
    int AllocRowsBy() const { return m_allocRowsBy; }
    // Stores Value unchecked up to kMaxAllocRowsBy (values below 1 grow the
    // storage one row at a time); a larger value leaves the step as it was.
    void SetAllocRowsBy(int Value) {
        if (Value <= kMaxAllocRowsBy) m_allocRowsBy = Value;
    }
    int NrOfColumns() const { return m_nrOfColumns; }
    void SetNrOfColumns(int Value) { Resize(Value, m_nrOfRows); }
    int NrOfRows() const { return m_nrOfRows; }
    void SetNrOfRows(int Value) { Resize(m_nrOfColumns, Value); }

    platform::TNotifyEvent OnChange;
    TOnPercentDoneEvent OnPercentDone;
    TBeforeSortExchgEvent OnBeforeSortExchange;

    // Cells: Col 0..NrOfColumns, Row 1..NrOfRows (logical). Out of range reads give
    // the empty text and writes are ignored. Every accepted write fires OnChange.
    std::string Cell(int Col, int Row) const;
    // The same text without a copy; valid until the table is next changed.
    std::string_view CellView(int Col, int Row) const;
    // Calls Visit(Row, Text) for the logical rows 1..NrOfRows of column Col, in
    // order, with the texts CellView gives: a scan of a whole column without a
    // call and a range check per cell. Nothing when Col is out of range. Visit
    // must not change the table.
    template <typename Visit>
    void ScanColumn(int Col, Visit&& visit) const {
        if (Col < 0 || Col > m_nrOfColumns) return;
        const auto& refs = m_rows.cellRefs[static_cast<std::size_t>(Col)];
        for (int row = 1; row <= m_nrOfRows; ++row) {
            visit(row, TextAt(refs.Get(static_cast<std::size_t>(StorageRowOf(row) - 1))));
        }
    }
    void SetCell(int Col, int Row, std::string_view Text);

    std::uint8_t RowAttrib(int Row) const;
    void SetRowAttrib(int Row, std::uint8_t Value);
    std::uint8_t ColAttrib(int Col) const;
    void SetColAttrib(int Col, std::uint8_t Value);

    // Storage row (1-based) of logical row Row, -1 when out of range.
    int PhysicalRow(int Row) const;
    // Sets the row-map entry of Row when Row and Value lie in 1..NrOfRows. The
    // caller keeps the row map a permutation. No notification.
    void SetPhysicalRow(int Row, int Value);

    // Changes both counts at once; false when either is below 1 or storage could
    // not be allocated (then nothing changes).
    bool Resize(int Cols, int Rows);
    void Clear();
    void ApplyRowOrder();
    // Each fires one OnChange for the row-count change and one per text and
    // attribute byte it moves or empties, all after the table is complete, so a
    // handler never sees (or changes) a half-moved table.
    void InsertRow(int Row);
    void RemoveRow(int Row);
    // Removes the given logical rows (any order, duplicates and rows out of range
    // ignored) with the result and the notifications of RemoveRow called for each,
    // from the bottom up. While OnChange cannot be observed the remaining rows move
    // in one pass, whatever the number of rows removed.
    void RemoveRows(std::vector<int> Rows);

    // The same operations in two steps, for an owner that keeps a row count of its
    // own: the table is changed without notifying and the result is the number of
    // OnChange notifications owed (0 when Row is out of range), which the owner
    // raises with DoChanges once its count agrees with the table. A row that
    // cannot be added is reported as Resize reports it (one OnChange) and raises
    // EOutOfMemory; text space is secured before anything changes, so a failed
    // page allocation leaves the table as it was.
    [[nodiscard]] int InsertRowQuietly(int Row);
    [[nodiscard]] int RemoveRowQuietly(int Row);
    void DoChanges(int Count);

    // Whether a notification can be seen (see ChangeHookObservable). While it
    // cannot, row moves are block moves of storage rows and the notifications owed
    // are not raised, since nothing would receive them.
    bool ChangeObservable() const { return ChangeHookObservable(OnChange); }
    // Clears the bits of Mask in the attribute bytes of logical rows 1..Rows (the
    // table's rows at most), as SetRowAttrib(row, RowAttrib(row) & ~Mask) row by
    // row would. While OnChange cannot be observed only the bytes that are not 0
    // are visited, found without a walk over all rows.
    void ClearRowAttribBits(std::uint8_t Mask, int Rows);

    // Sorts the logical rows by the texts of Col (0..NrOfColumns), ties broken by
    // Col2 when Col2 >= 1; a comb sort on the row map with case-folded keys.
    void Sort(int Col, int Col2, bool Ascending);
    // Row comparisons made by the last Sort (0 before any sort, or for one row).
    long long LastSortComparisons() const { return m_lastSortComparisons; }
    void DoBeforeSortExchange(const std::string& InString, std::string& OutString);
    void DoChange();

    void Assign(platform::TPersistent* Source) override;

    // Storage bookkeeping, read only.
    int AllocatedRows() const { return m_allocatedRows; }
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    // 1-based offset of the first free byte of page Page (1..PageCount), 0 when out
    // of range.
    int PageFill(int Page) const;
    // Reference of a cell by storage row (Col 0..NrOfColumns, StorageRow
    // 1..AllocatedRows), 0 when out of range.
    std::uint32_t CellRef(int Col, int StorageRow) const;

protected:
    void AssignTo(platform::TPersistent* Dest) override;

private:
    // Whole state that a reallocation replaces at once, so a failed allocation
    // leaves the table as it was.
    struct RowStorage {
        // [col][storage row - 1]. The data columns are written out when they are
        // sized; column 0, which most tables never use, only on its first write.
        std::vector<detail::TRowArray<std::uint32_t>> cellRefs;
        // [logical row - 1]; unwritten while the order was never changed.
        detail::TRowArray<std::int32_t> rowMap{detail::TUnwritten::Position};
        detail::TRowArray<std::uint8_t> rowAttribs;  // [storage row - 1]
        std::vector<std::uint8_t> colAttribs;              // [col - 1]
        // One bit per storage row, set while its attribute byte is not 0, and one
        // bit per word of those, set while the word is not 0: the rows to visit
        // when clearing a bit in every row.
        std::vector<std::uint64_t> nonzeroRows;
        std::vector<std::uint64_t> nonzeroWords;
    };

    bool InRange(int Col, int Row) const {
        return Col >= 0 && Col <= m_nrOfColumns && Row >= 1 && Row <= m_nrOfRows;
    }
    // Storage row (1-based) of logical row Row, read without writing the map out.
    int StorageRowOf(int Row) const { return m_rows.rowMap.Get(static_cast<std::size_t>(Row - 1)); }
    std::uint32_t& RefOf(int Col, int Row) {
        return m_rows.cellRefs[static_cast<std::size_t>(Col)][static_cast<std::size_t>(StorageRowOf(Row) - 1)];
    }
    // Storage rows that a row insertion or removal rewrites: the texts and
    // attribute bytes of the targets FirstTarget..LastTarget (in that order, 0 for
    // none) come from the storage row SourceOffset away, then ClearedRow (0 for
    // none) is emptied.
    struct RowShift {
        int FirstTarget = 0;
        int LastTarget = 0;
        int SourceOffset = 0;
        int ClearedRow = 0;
    };

    // Inline for the scans.
    std::string_view TextAt(std::uint32_t ref) const {
        if (ref == 0) return {};
        const char* record = m_pages[(ref >> 16) - 1]->data() + ((ref & 0xFFFFu) - 1);
        return {record + 1, static_cast<unsigned char>(record[0])};
    }
    using FitHints = std::array<int, kMaxTextLength + 1>;
    static int FirstFitPage(const std::vector<std::int32_t>& Fill, FitHints& Hints, int Length);
    std::uint32_t StoreRecord(std::string_view text);
    void WriteRecord(std::uint32_t& ref, std::string_view text);
    int PagesNeededFor(const RowShift& Shift, int FreshRow) const;
    void ReservePages(int Count);
    void ReservePageSlots(std::size_t Count);
    int SecurePagesFor(const RowShift& Shift, int FreshRow);
    bool ReclaimWorthwhile(int PagesWanted) const;
    bool ReclaimAbandonedText();
    long long RecordBytes(std::uint32_t ref) const;
    void MarkRows(std::size_t From, std::size_t To);
    void MarkRow(std::size_t StorageIndex);
    bool GrowInPlace(int Rows);
    void InsertStorageRow(int Row);
    void RemoveStorageRow(int Row);
    void RemoveStorageRows(std::vector<int>& Rows);
    void ReleaseUnusedPages(int KeptPages);
    void ApplyShift(const RowShift& Shift);
    int GrowthStep() const;
    bool ChangeSize(int Cols, int Rows);
    int AllocationFor(int Cols, int Rows) const;
    bool Reallocate(int Cols, int Rows);
    bool ReserveRows(int Rows);
    static std::size_t MarkWordsFor(std::size_t Bits) { return (Bits + 63) / 64; }
    void ResizeInPlace(int Rows);
    void ResetRowMap(int Rows);
    static void WriteOutDataArrays(RowStorage& Rows);
    struct SortKeyBuffers;
    struct RankEntry;
    void RunCombSort(int Col, int Col2, bool Ascending, long long Total);
    bool RunUnwatchedSort(int Col, int Col2, bool Ascending);
    bool KeyHookPass(int Col, int Col2, bool Ascending, int Gap, SortKeyBuffers& Keys, long long& Count);
    bool ExchangeNeeded(int Col, int Col2, bool Ascending, int a, int b, SortKeyBuffers& Keys);
    void MakeKey(int Col, int Row, std::string& In, std::string& Key);
    std::int32_t RankRows(int Col, int Col2, bool Ascending, std::int32_t* Ranks, RankEntry* Work);
    void ReportPercent(long long Count, long long Total);

    int m_nrOfColumns = 1;
    int m_nrOfRows = 1;
    int m_allocRowsBy = 10;
    int m_allocatedRows = 0;
    std::vector<std::int32_t> m_pageFill;
    RowStorage m_rows;
    std::vector<std::unique_ptr<TPage>> m_pages;
    // Per text length, the first page that may still have room for it.
    FitHints m_fitHint{};
    // Changes whenever the row storage or the pages are replaced or cut, so a sort
    // whose progress handler did that can stop instead of using stale arrays.
    unsigned m_layoutGeneration = 0;
    // Changes whenever the logical order is changed other than by the running
    // sort's own exchanges (another sort, SetPhysicalRow), so a sort whose
    // handler did that ranks the rows again instead of using stale ranks.
    unsigned m_orderGeneration = 0;
    long long m_lastSortComparisons = 0;
    // True while RowMap[1..NrOfRows] is known to be the identity, so that growing,
    // appending and ApplyRowOrder need not rewrite it.
    bool m_rowMapIdentity = true;
    // Bytes of records no cell refers to any more (known ones: records dropped with
    // rows by a resize are not counted), reclaimed when storing would otherwise need
    // a new page and enough of them have piled up.
    long long m_abandonedBytes = 0;
};

// Publishes TStringArray's properties and events for form descriptions. Runs
// once; the report list view's registration calls it.
void RegisterStringArrayClass();

}  // namespace orvex
