#include <algorithm>
#include <exception>
#include <new>
#include <tuple>
#include <typeinfo>

#include "platform/Classes.h"
#include "platform/Utf8.h"
#include "replist/ColumnArrays.h"
#include "replist/RLData.h"

namespace orvex {

namespace {

constexpr const char* kDefaultCommonHeader = "Orvex Report Listview";

std::string DefaultColumnName(int col) {
    std::string name = "C-" + std::to_string(col);
    if (name.size() > kMaxColumnNameLength) name.resize(kMaxColumnNameLength);
    return name;
}

// The limits count bytes; a cut backs off to the last whole UTF-8 character.
std::string Cut(std::string_view text, std::size_t length) {
    return std::string(text.substr(0, platform::Utf8PrefixBytes(text, length)));
}

// The name a new column gets, from its 0-based index.
const auto kNewColumnName = [](std::size_t index) { return DefaultColumnName(static_cast<int>(index) + 1); };

bool IsCheckMode(TCheckMode mode) {
    return mode != cmNone;
}

}  // namespace

TRLData::TRLData(platform::TComponent* AOwner) : platform::TComponent(AOwner) {
    m_nrOfColumns = 1;
    m_nrOfRows = 0;
    m_sortColumn = -1;
    m_secondSortColumn = -1;
    m_sortAscending = true;
    m_nextSortAscending = true;
    m_commonHeader = kDefaultCommonHeader;

    // The table's own creation error passes through unchanged.
    m_table = std::make_unique<TStringArray>(nullptr);
    m_table->SetAllocRowsBy(10);
    m_table->Resize(m_nrOfColumns, std::max(1, m_nrOfRows));
    m_table->Clear();

    try {
        ColumnArrays().Resize(static_cast<std::size_t>(m_nrOfColumns), kNewColumnName, TColFmtString(), cmNone);
    } catch (const std::bad_alloc&) {
        throw EOrvexRLDataError(ComponentMessage(Name(), kComponentInitFailed));
    }

    InstallRelay(*m_table);
}

TRLData::~TRLData() {
    m_table.reset();
}

detail::TColumnArrays<TNameStrType, TColFmtString, TCheckMode> TRLData::ColumnArrays() {
    return detail::TColumnArrays<TNameStrType, TColFmtString, TCheckMode>(m_columnNames, m_columnFormats, m_checkModes);
}

// Installed as a forwarder to this component's own event, so the table can tell
// that the relay does nothing while that event is unassigned.
void TRLData::InstallRelay(TStringArray& table) {
    table.OnBeforeSortExchange = TSortKeyForwarder(
        [this](platform::TObject* Sender, const std::string& InString, std::string& OutString) {
            RelayBeforeSortExchange(Sender, InString, OutString);
        },
        OnBeforeSortExchange);
}

void TRLData::RelayBeforeSortExchange(platform::TObject*, const std::string& InString, std::string& OutString) {
    if (OnBeforeSortExchange) OnBeforeSortExchange(this, InString, OutString);
}

// ---------------------------------------------------------------------------
// Counts and header

// Resizes the table to (Cols, Rows) and raises the component's heap error when
// the table cannot have that size, which it then keeps as it was. A resize that
// changes a count puts the rows back in storage order, so the report no longer
// counts as sorted, as after an inserted row.
void TRLData::ResizeTable(int Cols, int Rows) {
    TStringArray& table = *m_table;
    const bool changes = Cols != table.NrOfColumns() || Rows != table.NrOfRows();
    bool resized = false;
    try {
        resized = table.Resize(Cols, Rows);
    } catch (...) {
        // A handler of the table's change notification threw after the resize.
        if (changes && table.NrOfColumns() == Cols && table.NrOfRows() == Rows) ForgetSortOrder();
        throw;
    }
    if (!resized) throw EOrvexRLDataError(ComponentMessage(Name(), kComponentHeapFailed));
    if (changes) ForgetSortOrder();
}

void TRLData::ForgetSortOrder() {
    m_sortColumn = -1;
    m_secondSortColumn = -1;
}

void TRLData::SetNrOfRows(int Value) {
    if (Value < 0) Value = 0;
    const int tableRows = std::max(1, Value);
    const bool grewFromNone = m_nrOfRows == 0 && Value > 0;
    // Once the table has the new size, the report counts its rows on every way
    // out, also when a change handler throws during the writes below.
    struct CountCommit {
        TRLData& data;
        int rows;
        int value;
        ~CountCommit() {
            if (data.m_table->NrOfRows() == rows) data.m_nrOfRows = value;
        }
    };
    const CountCommit commit{*this, tableRows, Value};
    ResizeTable(m_nrOfColumns, tableRows);
    // The table keeps one row when the report has none; its data texts are emptied
    // while the old count still admits row 1.
    if (Value == 0) {
        for (int col = 1; col <= m_nrOfColumns; ++col) WriteCell(col, 1, std::string_view());
    }
    // A report growing from no rows takes the kept table row back as its row 1,
    // which still holds what the emptying left (column 0, check markers, the
    // attribute byte): a new row must come back empty with attribute 0.
    if (grewFromNone) ClearKeptRow();
}

// Writes only what is not yet empty, so a clean row raises no change events.
void TRLData::ClearKeptRow() {
    for (int col = 0; col <= m_nrOfColumns; ++col) {
        if (!m_table->CellView(col, 1).empty()) m_table->SetCell(col, 1, std::string_view());
    }
    if (m_table->RowAttrib(1) != 0) m_table->SetRowAttrib(1, 0);
}

// The count and the column arrays change only together with the table: a size
// the table cannot have, or arrays that cannot be allocated, leave the report
// data with its old columns and raise the component's heap error.
void TRLData::SetNrOfColumns(int Value) {
    if (Value < 1) Value = 1;
    const int old = m_nrOfColumns;
    const int rows = std::max(1, m_nrOfRows);
    // The count is set before the resize: handlers of the table's notification
    // already read the new one.
    m_nrOfColumns = Value;
    std::exception_ptr handlerError;
    try {
        ResizeTable(Value, rows);
    } catch (...) {
        if (m_table->NrOfColumns() != Value) {
            m_nrOfColumns = old;
            throw;
        }
        // The table has the new columns; the arrays follow before the error goes on.
        handlerError = std::current_exception();
    }

    const auto count = static_cast<std::size_t>(Value);
    if (Value <= old) {
        ColumnArrays().Shrink(count);
        if (handlerError) std::rethrow_exception(handlerError);
        return;
    }
    try {
        ColumnArrays().Resize(count, kNewColumnName, TColFmtString(), cmNone);
    } catch (const std::bad_alloc&) {
        RestoreColumnCount(old, rows);
        throw EOrvexRLDataError(ComponentMessage(Name(), kComponentHeapFailed));
    }
    if (handlerError) std::rethrow_exception(handlerError);
}

// Takes the table back to the old column count after the column arrays could
// not follow a new one. Should the table refuse even that, the report keeps the
// table's count, over column arrays that are shorter (reads stay safe).
void TRLData::RestoreColumnCount(int old, int rows) {
    try {
        m_table->Resize(old, rows);
    } catch (...) {
        // A change handler's error is dropped: the heap error is the one reported.
    }
    m_nrOfColumns = m_table->NrOfColumns();
}

void TRLData::SetCommonHeader(const std::string& Value) {
    if (Value != m_commonHeader) m_commonHeader = Value;
}

// ---------------------------------------------------------------------------
// Columns. The arrays are checked by their own size too: after a failed
// allocation in the column-count setter the count may run ahead of them.

TNameStrType TRLData::ColumnName(int Col) const {
    if (!HasEntry(Col, m_columnNames)) return {};
    return m_columnNames[static_cast<std::size_t>(Col - 1)];
}

void TRLData::SetColumnName(int Col, const std::string& Name) {
    if (!HasEntry(Col, m_columnNames)) return;
    m_columnNames[static_cast<std::size_t>(Col - 1)] = Cut(Name, kMaxColumnNameLength);
}

TColFmtString TRLData::ColumnFormat(int Col) const {
    if (!HasEntry(Col, m_columnFormats)) return {};
    return m_columnFormats[static_cast<std::size_t>(Col - 1)];
}

void TRLData::SetColumnFormat(int Col, const std::string& Value) {
    if (!HasEntry(Col, m_columnFormats)) return;
    m_columnFormats[static_cast<std::size_t>(Col - 1)] = Cut(Value, kMaxColumnFormatLength);
}

TCheckMode TRLData::CheckMode(int Col) const {
    if (!HasEntry(Col, m_checkModes)) return cmNone;
    return m_checkModes[static_cast<std::size_t>(Col - 1)];
}

void TRLData::SetCheckMode(int Col, TCheckMode Value) {
    if (!HasEntry(Col, m_checkModes)) return;
    m_checkModes[static_cast<std::size_t>(Col - 1)] = Value;
}

// ---------------------------------------------------------------------------
// Cells

std::string TRLData::ReadCell(int Col, int Row) const {
    if (Col < 0 || Col > m_nrOfColumns || Row < 1 || Row > m_nrOfRows) return {};
    const std::string_view stored = m_table->CellView(Col, Row);
    if (Col >= 1 && IsCheckMode(CheckMode(Col))) return stored.empty() ? std::string() : std::string(stored.substr(1));
    return std::string(stored);
}

void TRLData::WriteCell(int Col, int Row, std::string_view Text) {
    if (Col < 0 || Col > m_nrOfColumns || Row < 1 || Row > m_nrOfRows) return;
    if (Col >= 1 && IsCheckMode(CheckMode(Col))) {
        const std::string_view stored = m_table->CellView(Col, Row);
        std::string text(1, stored.empty() ? kUncheckedMarker : stored.front());
        text.append(Cut(Text, TStringArray::kMaxTextLength - 1));
        m_table->SetCell(Col, Row, text);
        return;
    }
    m_table->SetCell(Col, Row, Cut(Text, TStringArray::kMaxTextLength));
}

void TRLData::SetColumnChecks(int Col, bool Checked, bool SkipDisabled) {
    constexpr std::uint8_t kDisabledRow = 0x40;
    const char marker = Checked ? kCheckedMarker : kUncheckedMarker;
    for (int row = 1; row <= m_nrOfRows; ++row) {
        if (SkipDisabled && (m_table->RowAttrib(row) & kDisabledRow) != 0) continue;
        std::string text = m_table->Cell(Col, row);
        if (text.empty()) {
            text.assign(1, marker);
        } else {
            text[0] = marker;
        }
        m_table->SetCell(Col, row, text);
    }
}

void TRLData::InsertRow(int Row) {
    if (Row < 1 || Row > m_nrOfRows) return;
    m_table->ApplyRowOrder();
    const int changes = m_table->InsertRowQuietly(Row);
    // The count follows the table before any handler hears of the change, so a
    // handler sees a consistent report and its own changes are not undone here.
    if (changes > 0) ++m_nrOfRows;
    m_table->DoChanges(changes);
}

// ---------------------------------------------------------------------------
// Copying

std::unique_ptr<TStringArray> TRLData::MakeTable(int allocRowsBy) const {
    auto table = std::make_unique<TStringArray>(nullptr);
    table->SetAllocRowsBy(allocRowsBy);
    return table;
}

// Everything is built aside and then swapped in, so a failure leaves this report
// data as it was, and copying a report data onto itself keeps its content.
void TRLData::Assign(platform::TPersistent* Source) {
    auto* source = dynamic_cast<TRLData*>(Source);
    if (source == nullptr) {
        platform::TComponent::Assign(Source);
        return;
    }

    const int columns = source->m_nrOfColumns;
    const int rows = source->m_nrOfRows;
    const TStringArray* from = source->m_table.get();

    // A table that cannot be created raises its own error, as in the constructor.
    auto table = MakeTable(from != nullptr ? from->AllocRowsBy() : 10);

    // Every later allocation of the copy (the table's storage and text pages, the
    // column arrays) reports the component's heap error instead of the platform's.
    using TColumns = detail::TColumnArrays<TNameStrType, TColFmtString, TCheckMode>;
    TColumns::TBuilt columnArrays;
    try {
        if (!table->Resize(columns, std::max(1, rows))) throw std::bad_alloc();
        if (from != nullptr) {
            for (int col = 1; col <= columns; ++col) table->SetColAttrib(col, from->ColAttrib(col));
            for (int col = 0; col <= columns; ++col) {
                for (int row = 1; row <= rows; ++row) table->SetCell(col, from->PhysicalRow(row), from->CellView(col, row));
            }
            for (int row = 1; row <= rows; ++row) table->SetPhysicalRow(row, from->PhysicalRow(row));
            for (int row = 1; row <= rows; ++row) table->SetRowAttrib(row, from->RowAttrib(row));
        }

        // Entries the source lacks (after a failed resize of its own) read as
        // its accessors read them.
        columnArrays = TColumns::Copied(static_cast<std::size_t>(columns),
                                        std::tie(source->m_columnNames, source->m_columnFormats, source->m_checkModes),
                                        TNameStrType(), TColFmtString(), cmNone);
    } catch (const std::bad_alloc&) {
        throw EOrvexRLDataError(ComponentMessage(Name(), kComponentHeapFailed));
    } catch (const platform::EOutOfMemory&) {
        throw EOrvexRLDataError(ComponentMessage(Name(), kComponentHeapFailed));
    }

    m_nrOfColumns = columns;
    m_nrOfRows = rows;
    m_sortColumn = source->m_sortColumn;
    m_secondSortColumn = source->m_secondSortColumn;
    m_sortAscending = source->m_sortAscending;
    m_nextSortAscending = source->m_nextSortAscending;
    m_commonHeader = source->m_commonHeader;
    OnBeforeSortExchange = source->OnBeforeSortExchange;
    InstallRelay(*table);
    m_table = std::move(table);
    ColumnArrays().Commit(columnArrays);
}

void TRLData::AssignTo(platform::TPersistent* Dest) {
    auto* dest = dynamic_cast<TRLData*>(Dest);
    if (dest != nullptr && (typeid(*dest) == typeid(TRLData) || platform::IsInstanceOfClassOf(*this, *dest))) {
        dest->Assign(this);
        return;
    }
    platform::TComponent::AssignTo(Dest);
}

}  // namespace orvex
