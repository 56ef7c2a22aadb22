// The export writer: the row choice, the cell as a user sees it, and the three
// formats. Lines are built in one reused buffer, so a row costs no allocation
// once the longest line has been seen.
#include "replist/RLDataExport.h"

#include <cstddef>

#include "base/Orvex_stringl.h"
#include "replist/RLData.h"

namespace orvex::detail {

namespace {

// Only this bit of the row attribute is tested, so an attribute of 0x81 counts as selected and
// 0x01 does not.
constexpr std::uint8_t kSelectedRowBit = 0x80;
constexpr std::string_view kMaskText = "******";
constexpr std::string_view kBoxChecked = "\u2611";
constexpr std::string_view kBoxUnchecked = "\u2610";
constexpr std::string_view kRadioChecked = "\u25C9";
constexpr std::string_view kRadioUnchecked = "\u25CB";
// Line numbers given to OnExportText.
constexpr int kNamesLine = 0;
constexpr int kRowLine = 1;

// Holds a reference to the caller's string, which must outlive the sink. Direct hands out that
// same string, so lines built in place need no further step and DirectWritten keeps its empty
// default.
class TStringSink : public TExportSink {
public:
    explicit TStringSink(std::string& out) : m_out(out) {}
    void Write(std::string_view Text) override { m_out.append(Text); }
    std::string* Direct() override { return &m_out; }

private:
    std::string& m_out;
};

// How one column is written, settled once before the rows.
struct TColumnWay {
    TCheckMode Mode = cmNone;
    bool Masked = false;
    std::string_view Align = "left";
};

// Tab, CR LF, lone CR and lone LF each become one space, so a row stays one line.
void AppendOneLine(std::string& out, std::string_view text) {
    // The usual text without a tab or line break is appended whole; only the others go byte by
    // byte.
    if (text.find_first_of("\t\r\n") == std::string_view::npos) {
        out.append(text);
        return;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Skips the LF of a CR LF pair while c still holds the CR, so "a\r\nb" gives "a b" with
        // one space, not two.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out.push_back(c == '\t' || c == '\r' || c == '\n' ? ' ' : c);
    }
}

// Quotes a field only when it holds a comma, a quote or a line break, and doubles the quotes
// inside: say "hi" becomes "say ""hi""". Line breaks are kept, unlike in the Text format.
void AppendCsvField(std::string& out, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out.append(text);
        return;
    }
    out.push_back('"');
    for (const char c : text) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

// A single pass over the source, so the ampersand of an entity just written is not escaped again.
// The bytes of multi-byte UTF-8 characters match none of the cases and pass unchanged.
void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '&': out.append("&amp;"); break;
            case '<': out.append("&lt;"); break;
            case '>': out.append("&gt;"); break;
            case '"': out.append("&quot;"); break;
            case '\'': out.append("&#39;"); break;
            default: out.push_back(c);
        }
    }
}

std::string_view AlignName(std::uint8_t alignment) {
    switch (alignment) {
        case 1: return "right";
        case 2: return "center";
        default: return "left";
    }
}

// One export: the constructor settles the columns, Run writes the rows. Source, options and sink
// are held by reference and must outlive the writer.
class TExportWriter {
public:
    TExportWriter(const TExportSource& source, const TExportOptions& options, TExportSink& sink)
        : m_source(source), m_data(*source.Data), m_options(options), m_sink(sink) {
        const int columns = m_data.NrOfColumns();
        m_columns.resize(static_cast<std::size_t>(columns));
        for (int col = 1; col <= columns; ++col) {
            const auto index = static_cast<std::size_t>(col - 1);
            TColumnWay& way = m_columns[index];
            way.Mode = m_data.CheckMode(col);
            // Either list can mask a column and neither can unmask one. Both may be shorter than
            // the column count; with options {false, true} and source {true}, columns 1 and 2 of
            // three are masked and 3 is not.
            way.Masked = (index < options.MaskedColumns.size() && options.MaskedColumns[index]) ||
                         (index < source.MaskedColumns.size() && source.MaskedColumns[index]);
            if (index < source.Alignments.size()) way.Align = AlignName(source.Alignments[index]);
        }
    }

    void Run() {
        // HTML leaves here, so OnExportText is raised only for the line formats.
        if (m_options.Format == TExportFormat::Html) {
            WriteHtml();
            return;
        }
        if (m_options.ColumnHeaders) WriteNamesLine();
        const int rows = m_data.NrOfRows();
        for (int row = 1; row <= rows; ++row) {
            if (Exports(row)) WriteRowLine(row);
        }
    }

private:
    // Counted once: a handler that changes the column count does not change
    // the export's columns.
    int Columns() const { return static_cast<int>(m_columns.size()); }

    // Both filters must let the row pass: the selection, when asked for, and then the owner's own
    // choice.
    bool Exports(int row) const {
        if (m_options.SelectedRowsOnly && (m_data.Table()->RowAttrib(row) & kSelectedRowBit) == 0) return false;
        return !m_source.ShowsRow || m_source.ShowsRow(row);
    }

    // The cell as a user sees it, before the format's own rules.
    std::string_view CellText(int col, int row) {
        const TColumnWay& way = m_columns[static_cast<std::size_t>(col - 1)];
        // Comes before the marker is looked at, so a masked check column does not show whether it
        // is checked.
        if (way.Masked) return kMaskText;
        const std::string_view stored = m_data.Table()->CellView(col, row);
        if (way.Mode == cmNone) return stored;
        // An empty stored text has no marker and reads as unchecked.
        const bool checked = !stored.empty() && stored.front() != kUncheckedMarker;
        m_cell.assign(way.Mode == cmBox ? (checked ? kBoxChecked : kBoxUnchecked)
                                        : (checked ? kRadioChecked : kRadioUnchecked));
        // In a cmBox column "Xabc" becomes the checked symbol, a space and "abc"; a lone "X" gives
        // the symbol with no space after it.
        if (stored.size() > 1) {
            m_cell.push_back(' ');
            m_cell.append(stored.substr(1));
        }
        // The view points into m_cell, which the next call overwrites, so callers use up each
        // cell's text before asking for another.
        return m_cell;
    }

    void AppendField(std::string& out, std::string_view text, bool first) const {
        if (m_options.Format == TExportFormat::Csv) {
            if (!first) out.push_back(',');
            AppendCsvField(out, text);
        } else {
            if (!first) out.append(m_options.Separator);
            AppendOneLine(out, text);
        }
    }

    std::string_view LineEnd() const { return m_options.Format == TExportFormat::Csv ? "\r\n" : "\n"; }

    void WriteNamesLine() {
        m_line.clear();
        // ColumnName returns a string by value; it lives until the call ends, long enough for the
        // view AppendField takes of it.
        for (int col = 1; col <= Columns(); ++col) AppendField(m_line, m_data.ColumnName(col), col == 1);
        FinishLine(kNamesLine, 0);
    }

    void WriteRowLine(int row) {
        // A handler needs the line by itself to change or drop it, so the row is built in the
        // sink's own string only while no handler is assigned.
        std::string* direct = m_data.OnExportText ? nullptr : m_sink.Direct();
        if (direct != nullptr) {
            for (int col = 1; col <= Columns(); ++col) AppendField(*direct, CellText(col, row), col == 1);
            direct->append(LineEnd());
            // Tells the sink that a whole line was added behind its back; the file sink checks
            // here whether its buffer is due to be flushed.
            m_sink.DirectWritten();
            return;
        }
        m_line.clear();
        for (int col = 1; col <= Columns(); ++col) AppendField(m_line, CellText(col, row), col == 1);
        FinishLine(kRowLine, row);
    }

    // The handler sees the line without its end; a line it empties is left out.
    void FinishLine(int mode, int index) {
        if (m_data.OnExportText) {
            m_data.OnExportText(&m_data, mode, index, m_line);
            // Nothing has reached the sink yet, so returning drops the line together with its end.
            if (m_line.empty()) return;
        }
        m_line.append(LineEnd());
        m_sink.Write(m_line);
    }

    // --- HTML ---

    void WriteHtml() {
        m_sink.Write("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n</head>\n<body>\n<table>\n");
        if (m_source.ShowsCommonHeader && !m_data.CommonHeader().empty()) WriteCaption();
        if (m_options.ColumnHeaders) {
            m_line.assign("<thead>\n<tr>");
            // Row 0 tells the handler that this is a column name; data cells come with rows from
            // 1.
            for (int col = 1; col <= Columns(); ++col) AppendHtmlCell("th", m_data.ColumnName(col), col, 0);
            m_line.append("</tr>\n</thead>\n");
            m_sink.Write(m_line);
        }
        m_sink.Write("<tbody>\n");
        const int rows = m_data.NrOfRows();
        for (int row = 1; row <= rows; ++row) {
            if (!Exports(row)) continue;
            m_line.assign("<tr>");
            for (int col = 1; col <= Columns(); ++col) AppendHtmlCell("td", CellText(col, row), col, row);
            m_line.append("</tr>\n");
            m_sink.Write(m_line);
        }
        m_sink.Write("</tbody>\n</table>\n</body>\n</html>\n");
    }

    // The header's lines as the header band draws them, one under the other.
    void WriteCaption() {
        TOpenStringArray lines;
        const int count = SplitString(m_data.CommonHeader(), "\n", lines);
        m_line.assign("<caption>");
        for (int i = 0; i < count; ++i) {
            if (i > 0) m_line.append("<br>");
            // Each line is escaped by itself, so the "<br>" between them stays markup: "A&B" above
            // "C" gives "A&amp;B<br>C".
            AppendEscaped(m_line, lines[static_cast<std::size_t>(i)]);
        }
        m_line.append("</caption>\n");
        m_sink.Write(m_line);
    }

    // The handler gets the escaped text and may add markup of its own, which is
    // written as it stands.
    void AppendHtmlCell(std::string_view tag, std::string_view text, int col, int row) {
        m_html.clear();
        // The text is copied into m_html before the handler runs, so the handler edits that copy
        // and neither the stored cell nor the row built so far in m_line.
        AppendEscaped(m_html, text);
        if (m_data.OnBeforeHTMLExport) m_data.OnBeforeHTMLExport(&m_data, m_html, col, row);
        m_line.append("<").append(tag).append(" style=\"text-align:");
        m_line.append(m_columns[static_cast<std::size_t>(col - 1)].Align);
        m_line.append("\">").append(m_html).append("</").append(tag).append(">");
    }

    const TExportSource& m_source;
    TRLData& m_data;
    const TExportOptions& m_options;
    TExportSink& m_sink;
    std::vector<TColumnWay> m_columns;
    // Three buffers because they are in use at once: a cell's text in m_cell is read while m_html
    // or m_line grows.
    std::string m_line;
    std::string m_cell;
    std::string m_html;
};

}  // namespace

void WriteExport(const TExportSource& Source, const TExportOptions& Options, TExportSink& Sink) {
    // The writer is a temporary that lives until Run returns, so its references to the arguments
    // stay valid throughout.
    TExportWriter(Source, Options, Sink).Run();
}

std::string ExportToString(const TExportSource& Source, const TExportOptions& Options) {
    std::string out;
    TStringSink sink(out);
    WriteExport(Source, Options, sink);
    return out;
}

}  // namespace orvex::detail
