// TRLData: the non-visual report data behind a report list view: column and row
// counts, column names, formats and check modes, the common header, the state of
// the last sort, and the string table holding the cells.
//
// Check columns. In a column whose check mode is cmBox or cmRadio every stored
// text starts with one marker character ("X" written for checked, " " for
// unchecked; any first character but a space reads as checked) followed by the
// visible text. ReadCell and WriteCell work on the visible text and keep the
// marker; code that reads the table directly sees the marker.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Orvex_base.h"
#include "dstruct/Orvex_dstruct.h"
#include "platform/Classes.h"
#include "replist/RLDataExportOptions.h"

namespace orvex {

namespace detail {
template <typename... T>
class TColumnArrays;
}

class EOrvexRLDataError : public EOrvexError {
public:
    using EOrvexError::EOrvexError;
};

// Column names hold at most 50 characters, column formats at most 80.
using TNameStrType = std::string;
using TColFmtString = std::string;
inline constexpr std::size_t kMaxColumnNameLength = 50;
inline constexpr std::size_t kMaxColumnFormatLength = 80;

enum class TCheckMode : std::uint8_t { cmNone, cmBox, cmRadio };
using enum TCheckMode;

inline constexpr char kCheckedMarker = 'X';
inline constexpr char kUncheckedMarker = ' ';

using TBeforeHTMLExportEvent =
    std::function<void(platform::TObject* Sender, std::string& Text, int Col, int Row)>;
using TExportTextEvent =
    std::function<void(platform::TObject* Sender, int mode, int index, std::string& OutText)>;

class TReportListView;

class TRLData : public platform::TComponent {
public:
    explicit TRLData(platform::TComponent* AOwner);
    ~TRLData() override;

    std::string ClassName() const override { return "TRLData"; }

    // Published properties.
    int NrOfColumns() const { return m_nrOfColumns; }
    void SetNrOfColumns(int Value);
    int NrOfRows() const { return m_nrOfRows; }
    void SetNrOfRows(int Value);
    const std::string& CommonHeader() const { return m_commonHeader; }
    void SetCommonHeader(const std::string& Value);

    TBeforeSortExchgEvent OnBeforeSortExchange;
    TBeforeHTMLExportEvent OnBeforeHTMLExport;
    TExportTextEvent OnExportText;
    TOnPercentDoneEvent OnPercentDone;

    // Per data column (1..NrOfColumns); out of range reads neutral, writes do nothing.
    TNameStrType ColumnName(int Col) const;
    void SetColumnName(int Col, const std::string& Name);
    TColFmtString ColumnFormat(int Col) const;
    void SetColumnFormat(int Col, const std::string& Value);
    TCheckMode CheckMode(int Col) const;
    // Changes how the stored texts are read: from cmNone to a check mode the first
    // character of each stored text becomes its marker, and back again it becomes
    // part of the visible text. No text is rewritten.
    void SetCheckMode(int Col, TCheckMode Value);

    const std::vector<TNameStrType>& ColumnNames() const { return m_columnNames; }
    const std::vector<TColFmtString>& ColumnFormats() const { return m_columnFormats; }
    const std::vector<TCheckMode>& CheckModes() const { return m_checkModes; }

    // Visible text of a cell: Col 0..NrOfColumns, Row 1..NrOfRows.
    std::string ReadCell(int Col, int Row) const;
    void WriteCell(int Col, int Row, std::string_view Text);
    void SetColumnChecks(int Col, bool Checked, bool SkipDisabled);
    void InsertRow(int Row);

    void RelayBeforeSortExchange(platform::TObject* Sender, const std::string& InString, std::string& OutString);

    // State of the last sort.
    int SortColumn() const { return m_sortColumn; }
    void SetSortColumn(int Value) { m_sortColumn = Value; }
    int SecondSortColumn() const { return m_secondSortColumn; }
    void SetSecondSortColumn(int Value) { m_secondSortColumn = Value; }
    bool SortAscending() const { return m_sortAscending; }
    void SetSortAscending(bool Value) { m_sortAscending = Value; }
    bool NextSortAscending() const { return m_nextSortAscending; }
    void SetNextSortAscending(bool Value) { m_nextSortAscending = Value; }

    TStringArray* Table() const { return m_table.get(); }

    // Every row in the table's order (or the selected ones), with the common
    // header as an HTML caption when it is not empty. Raises OnExportText for
    // each line of a Text or CSV export and OnBeforeHTMLExport for each cell of
    // an HTML one.
    std::string Export(const TExportOptions& Options);
    // The same export streamed into a new file that replaces FileName only once
    // it is complete; a failure leaves FileName as it was and raises
    // EOrvexRLDataError naming the file and the reason (a handler's own
    // exception passes unchanged).
    void ExportToFile(const std::string& FileName, const TExportOptions& Options);

    void Assign(platform::TPersistent* Source) override;

protected:
    void AssignTo(platform::TPersistent* Dest) override;

private:
    // The report list view removes rows straight in the table and then sets the
    // row count field itself, without the setter's table resize.
    friend class TReportListView;

    // Whether data column Col has an entry in a per-column array; the arrays can
    // be shorter than the count after a failed allocation.
    template <typename E>
    bool HasEntry(int Col, const std::vector<E>& array) const {
        return Col >= 1 && Col <= m_nrOfColumns && Col <= static_cast<int>(array.size());
    }
    // The names, formats and check modes, resized and copied as one set.
    detail::TColumnArrays<TNameStrType, TColFmtString, TCheckMode> ColumnArrays();
    std::unique_ptr<TStringArray> MakeTable(int allocRowsBy) const;
    void ClearKeptRow();
    void ResizeTable(int Cols, int Rows);
    void ForgetSortOrder();
    void RestoreColumnCount(int old, int rows);
    void InstallRelay(TStringArray& table);

    std::vector<TNameStrType> m_columnNames;
    std::vector<TColFmtString> m_columnFormats;
    std::string m_commonHeader;
    std::vector<TCheckMode> m_checkModes;
    int m_nrOfColumns = 1;
    int m_nrOfRows = 0;
    int m_sortColumn = -1;
    int m_secondSortColumn = -1;
    bool m_sortAscending = true;
    bool m_nextSortAscending = true;
    std::unique_ptr<TStringArray> m_table;
};

// Publishes TRLData's (and the string table's) properties and events for form
// descriptions. Runs once; the report list view's registration calls it.
void RegisterRLDataClass();

}  // namespace orvex
