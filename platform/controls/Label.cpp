// TLabel: wrapping, sizing and drawing of a caption.
#include <algorithm>

#include "platform/FontEngine.h"
#include "platform/ScopedRollback.h"
#include "platform/StdCtrls.h"

namespace platform {

namespace {

constexpr int DefaultLabelWidth = 65;
constexpr int DefaultLabelHeight = 17;

// Splits at CR, LF or CR LF, the pair counting as one break: "a\r\n\nb" gives "a", "" and "b". The
// result has at least one entry, since empty text gives one empty paragraph and a trailing break
// adds another.
std::vector<std::string> Paragraphs(const std::string& text) {
    std::vector<std::string> result;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            result.push_back(current);
            current.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current += c;
        }
    }
    result.push_back(current);
    return result;
}

}  // namespace

// Fills each line greedily, paragraph by paragraph. If every character measures 10 and width is
// 50, "aa bb cc" gives "aa bb" (50, which still fits) and "cc". A word wider than width is not
// split but gets a line of its own. Wrapping drops leading spaces and reduces runs of spaces to
// one; without wrapping, paragraphs are kept as they are.
std::vector<std::string> WrapText(const std::string& text, int width, bool wordWrap,
                                  const std::function<int(const std::string&)>& measure) {
    std::vector<std::string> lines;
    for (const std::string& paragraph : Paragraphs(text)) {
        if (!wordWrap) {
            lines.push_back(paragraph);
            continue;
        }
        std::string line;
        bool lineHasWord = false;
        std::size_t pos = 0;
        while (pos < paragraph.size()) {
            const std::size_t space = paragraph.find(' ', pos);
            const std::size_t end = space == std::string::npos ? paragraph.size() : space;
            const std::string word = paragraph.substr(pos, end - pos);
            // Steps past the space; after the last word this lies beyond the end and stops the
            // loop.
            pos = end + 1;
            if (word.empty()) continue;
            if (!lineHasWord) {
                line = word;
                lineHasWord = true;
                continue;
            }
            const std::string candidate = line + " " + word;
            if (measure(candidate) <= width) {
                line = candidate;
            } else {
                lines.push_back(line);
                line = word;
            }
        }
        // Also runs for an empty or all-space paragraph, so blank lines keep their height.
        lines.push_back(line);
    }
    return lines;
}

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, DefaultLabelWidth, DefaultLabelHeight);
}

void TLabel::SetWordWrap(bool Value) {
    if (Value == m_wordWrap) return;
    m_wordWrap = Value;
    AdjustBounds();
    Invalidate();
}

void TLabel::SetAutoSize(bool Value) {
    if (Value == m_autoSize) return;
    m_autoSize = Value;
    // Switching on fits the label at once; switching off leaves it at its present size.
    AdjustBounds();
}

void TLabel::SetAlignment(TAlignment Value) {
    if (Value == m_alignment) return;
    m_alignment = Value;
    Invalidate();
}

void TLabel::SetTransparent(bool Value) {
    if (Value == m_transparent) return;
    m_transparent = Value;
    Invalidate();
}

// Both AdjustBounds and Paint break the caption here, so the height set matches the lines drawn as
// long as the client width is the same.
std::vector<std::string> TLabel::Lines() {
    TFontEngine& engine = FontEngine();
    const TFont& font = Font();
    return WrapText(Caption(), ClientWidth(), m_wordWrap,
                    [&](const std::string& s) { return engine.Measure(font, s).Width; });
}

void TLabel::Loaded() {
    TGraphicControl::Loaded();
    // AdjustBounds does nothing while csLoading is set, so the fitting put off during loading is
    // done here.
    AdjustBounds();
}

void TLabel::TextChanged() {
    AdjustBounds();
    Invalidate();
}

void TLabel::FontChanged() {
    AdjustBounds();
    Invalidate();
}

void TLabel::Resized() {
    // A narrower or wider wrapping label gets another number of lines.
    if (m_wordWrap) AdjustBounds();
    TGraphicControl::Resized();
}

// Fits the height to the line count and, without wrapping, the width to the widest line. With
// wrapping the width is an input and stays: three lines of height 15 give 45.
void TLabel::AdjustBounds() {
    if (!m_autoSize || m_adjusting || ComponentState().Contains(csLoading)) return;
    // SetBounds below can lead to Resized, which calls back here; the flag ends that recursion.
    TScopedRollback<bool> adjusting(m_adjusting, true);
    TFontEngine& engine = FontEngine();
    const int lineHeight = engine.Measure(Font(), "").Height;
    const std::vector<std::string> lines = Lines();
    const int height = lineHeight * static_cast<int>(lines.size());
    if (m_wordWrap) {
        SetBounds(Left(), Top(), Width(), height);
    } else {
        int width = 0;
        for (const std::string& line : lines) {
            width = std::max(width, engine.Measure(Font(), line).Width);
        }
        SetBounds(Left(), Top(), width, height);
    }
}

void TLabel::Paint() {
    TCanvas* canvas = Canvas();
    if (!m_transparent) {
        canvas->Brush()->SetColor(Color());
        canvas->Brush()->SetStyle(bsSolid);
        canvas->FillRect(ClientRect());
    }
    // A clear brush keeps TextOut from filling behind the letters, which a transparent label
    // depends on.
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->SetColor(Enabled() ? Font().Color() : clGrayText);
    const int lineHeight = canvas->TextHeight("");
    int y = 0;
    for (const std::string& line : Lines()) {
        const int width = canvas->TextWidth(line);
        int x = 0;
        if (m_alignment == taRightJustify) x = ClientWidth() - width;
        // With a client width of 100, text 40 wide starts at 30; text 120 wide starts at -10 and
        // overhangs both sides equally.
        if (m_alignment == taCenter) x = (ClientWidth() - width) / 2;
        canvas->TextOut(x, y, line);
        y += lineHeight;
    }
}

}  // namespace platform
