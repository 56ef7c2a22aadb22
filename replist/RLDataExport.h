// The export shared by the report data and the report list view: one pass over
// the rows in their shown order, written line by line into a sink, so that an
// export to a file holds no more than one line and the sink's buffer.
//
// Every cell is written as a user sees it: without its check marker, with a
// check symbol in front in a check column, and as "******" in a masked column.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "replist/RLDataExportOptions.h"

namespace orvex {

class TRLData;

namespace detail {

// What an owner of the report data lets out of it beside the options.
struct TExportSource {
    TRLData* Data = nullptr;
    // Rows the owner shows; unset lets every row out.
    std::function<bool(int DataRow)> ShowsRow;
    // Masked columns of the owner, 0-based; they add to the options' ones.
    std::vector<bool> MaskedColumns;
    // Alignment per data column, 0-based (0 left, 1 right, 2 centre); absent
    // entries are left-aligned.
    std::vector<std::uint8_t> Alignments;
    // Whether the common header is shown, and so goes into an HTML caption.
    bool ShowsCommonHeader = false;
};

class TExportSink {
public:
    virtual ~TExportSink() = default;
    virtual void Write(std::string_view Text) = 0;
    // A sink that collects into a string may hand it out, so that lines no
    // handler needs to see are built in place instead of copied in;
    // DirectWritten follows each line built there.
    virtual std::string* Direct() { return nullptr; }
    virtual void DirectWritten() {}
};

// Writes the whole export into the sink. A handler's exception passes through.
void WriteExport(const TExportSource& Source, const TExportOptions& Options, TExportSink& Sink);

std::string ExportToString(const TExportSource& Source, const TExportOptions& Options);

// Called with a message naming the file and the system's reason; throws the
// owner's error class.
using TFileErrorRaiser = void (*)(const std::string& Message);

// Streams the export into a temporary file beside FileName and renames it over
// FileName once every byte was written. On any failure the temporary file is
// removed and an existing FileName stays as it was; a failure of the system
// goes to RaiseError, an exception of a handler passes through unchanged.
void ExportToFileReplacing(const TExportSource& Source, const TExportOptions& Options, const std::string& FileName,
                           TFileErrorRaiser RaiseError);

}  // namespace detail
}  // namespace orvex
