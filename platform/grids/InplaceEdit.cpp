// The single-line in-place editor: caret, selection, typing and the keys that
// hand control back to the grid. The text is UTF-8; caret and anchor are byte
// offsets that always stand at the start of a character, so moving, deleting
// and selecting go by whole characters. Typed characters arrive as their bytes
// one by one and are inserted as they come: the bytes of one character join
// up in place, because the caret stays behind the last one inserted.
#include <algorithm>

#include "platform/Clipboard.h"
#include "platform/Grids.h"
#include "platform/controls/ControlWatch.h"
#include "platform/Utf8.h"

namespace platform {

namespace {

constexpr int kTextMarginX = 2;
constexpr int kTextMarginY = 2;

enum class TClipboardAction { None, Copy, Cut, Paste };

TClipboardAction ClipboardActionOf(std::uint16_t key, TShiftState shift) {
    const bool ctrl = shift.Contains(ssCtrl);
    const bool shifted = shift.Contains(ssShift);
    if (shift.Contains(ssAlt)) return TClipboardAction::None;
    if (ctrl && (key == 'C' || key == VK_INSERT)) return TClipboardAction::Copy;
    if ((ctrl && key == 'X') || (shifted && !ctrl && key == VK_DELETE)) return TClipboardAction::Cut;
    if ((ctrl && key == 'V') || (shifted && !ctrl && key == VK_INSERT)) return TClipboardAction::Paste;
    return TClipboardAction::None;
}

// The editor holds one line: a line end at the end of the pasted text (a
// copied row has one) goes, any other becomes a space.
std::string OneLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        line.push_back(text[i] == '\r' || text[i] == '\n' ? ' ' : text[i]);
    }
    return line;
}

}  // namespace

TInplaceEdit::TInplaceEdit(TCustomGrid* AGrid) : TCustomControl(AGrid), m_grid(AGrid) {
    SetTabStop(false);
    SetParentColor(false);
    SetColor(clWindow);
    SetCursor(crIBeam);
}

void TInplaceEdit::SetTextQuietly(const std::string& Value) {
    m_text = Value;
    m_anchor = m_caret = static_cast<int>(m_text.size());
    m_scroll = 0;
    Invalidate();
}

int TInplaceEdit::SelStart() const { return std::min(m_anchor, m_caret); }

int TInplaceEdit::SelLength() const { return std::abs(m_caret - m_anchor); }

void TInplaceEdit::SetSelection(int anchor, int caret) {
    const int size = static_cast<int>(m_text.size());
    m_anchor = static_cast<int>(Utf8CharStartAt(m_text, static_cast<std::size_t>(std::clamp(anchor, 0, size))));
    m_caret = static_cast<int>(Utf8CharStartAt(m_text, static_cast<std::size_t>(std::clamp(caret, 0, size))));
    Invalidate();
}

void TInplaceEdit::SelectAll() { SetSelection(0, static_cast<int>(m_text.size())); }

void TInplaceEdit::ReplaceSelection(const std::string& with) {
    const int start = SelStart();
    m_text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(SelLength()), with);
    m_anchor = m_caret = start + static_cast<int>(with.size());
    TextEdited();
}

bool TInplaceEdit::ClipboardKey(std::uint16_t key, TShiftState shift) {
    const TClipboardAction action = ClipboardActionOf(key, shift);
    if (action == TClipboardAction::None) return false;
    const std::string selected = m_text.substr(static_cast<std::size_t>(SelStart()), static_cast<std::size_t>(SelLength()));
    switch (action) {
        case TClipboardAction::None:
            return false;
        case TClipboardAction::Copy:
            if (!selected.empty()) Clipboard().SetAsText(selected);
            return true;
        case TClipboardAction::Cut:
            if (selected.empty()) return true;
            Clipboard().SetAsText(selected);
            ReplaceSelection({});
            return true;
        case TClipboardAction::Paste: {
            const std::string text = OneLine(Clipboard().AsText());
            if (!text.empty() || !selected.empty()) ReplaceSelection(text);
            return true;
        }
    }
    return false;
}

void TInplaceEdit::MoveCaret(int position, TCaretMove how) {
    m_caret = std::clamp(position, 0, static_cast<int>(m_text.size()));
    if (how == TCaretMove::Collapse) m_anchor = m_caret;
    Invalidate();
}

void TInplaceEdit::TextEdited() {
    Invalidate();
    m_grid->EditorTextChanged(m_text);
}

void TInplaceEdit::KeyDown(std::uint16_t& Key, TShiftState Shift) {
    const TCaretMove how = Shift.Contains(ssShift) ? TCaretMove::Extend : TCaretMove::Collapse;
    // The edit handler that a cut or a paste reaches may free the grid, and
    // this editor with it: Key is not touched after one.
    {
        detail::TControlWatch alive(this);
        if (ClipboardKey(Key, Shift)) {
            if (alive.Get() != nullptr) Key = 0;
            return;
        }
    }
    switch (Key) {
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_TAB:
        case VK_RETURN:
            m_grid->EditorKeyLeaves(Key, Shift);
            return;
        case VK_ESCAPE: {
            detail::TControlWatch alive(this);
            Key = 0;
            if (m_text != m_original) {
                m_text = m_original;
                m_anchor = m_caret = static_cast<int>(m_text.size());
                // The edit handler may free the grid, and this editor with it.
                TextEdited();
                if (alive.Get() == nullptr) return;
            }
            if (!m_grid->Options().Contains(goAlwaysShowEditor)) m_grid->HideEditor();
            return;
        }
        case VK_LEFT:
            if (how == TCaretMove::Collapse && SelLength() > 0) MoveCaret(SelStart(), how);
            else MoveCaret(static_cast<int>(Utf8PreviousCharStart(m_text, static_cast<std::size_t>(m_caret))), how);
            Key = 0;
            return;
        case VK_RIGHT:
            if (how == TCaretMove::Collapse && SelLength() > 0) MoveCaret(SelStart() + SelLength(), how);
            else MoveCaret(static_cast<int>(Utf8NextCharEnd(m_text, static_cast<std::size_t>(m_caret))), how);
            Key = 0;
            return;
        case VK_HOME:
            MoveCaret(0, how);
            Key = 0;
            return;
        case VK_END:
            MoveCaret(static_cast<int>(m_text.size()), how);
            Key = 0;
            return;
        case VK_BACK:
            if (SelLength() == 0 && m_caret > 0) {
                m_anchor = static_cast<int>(Utf8PreviousCharStart(m_text, static_cast<std::size_t>(m_caret)));
            }
            if (SelLength() > 0) ReplaceSelection({});
            Key = 0;
            return;
        case VK_DELETE:
            if (SelLength() == 0 && m_caret < static_cast<int>(m_text.size())) {
                m_anchor = static_cast<int>(Utf8NextCharEnd(m_text, static_cast<std::size_t>(m_caret)));
            }
            if (SelLength() > 0) ReplaceSelection({});
            Key = 0;
            return;
        default:
            return;
    }
}

void TInplaceEdit::KeyPress(char& Key) {
    detail::TControlWatch alive(this);
    m_grid->KeyPress(Key);
    // A key handler of the grid may have freed it, and this editor with it.
    if (alive.Get() == nullptr) return;
    // Control characters (Backspace, Escape, Enter, Tab) were handled as keys.
    if (static_cast<unsigned char>(Key) < ' ' || Key == 0x7F) return;
    if (!m_grid->EditorMode()) return;
    ReplaceSelection(std::string(1, Key));
    Key = 0;
}

bool TInplaceEdit::WantTabs() const { return m_grid->Options().Contains(goTabs); }

void TInplaceEdit::DoExit() {
    TCustomControl::DoExit();
    Invalidate();
}

// The text scrolls so that the caret stays inside the editor.
int TInplaceEdit::TextOffset() {
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(&Font());
    const int room = std::max(1, ClientWidth() - 2 * kTextMarginX);
    const int caretX = canvas->TextWidth(std::string_view(m_text).substr(0, m_caret));
    if (caretX - m_scroll > room) m_scroll = caretX - room;
    if (caretX < m_scroll) m_scroll = caretX;
    return kTextMarginX - m_scroll;
}

int TInplaceEdit::PositionAt(int x) {
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(&Font());
    const int offset = kTextMarginX - m_scroll;
    const std::string_view text(m_text);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t next = i + Utf8NextChar(text, i).Length;
        const int left = offset + canvas->TextWidth(text.substr(0, i));
        const int right = offset + canvas->TextWidth(text.substr(0, next));
        if (x < (left + right) / 2) return static_cast<int>(i);
        i = next;
    }
    return static_cast<int>(text.size());
}

void TInplaceEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (!Focused() && CanFocus()) SetFocus();
    if (Button == mbLeft) {
        if (Shift.Contains(ssDouble)) SelectAll();
        else MoveCaret(PositionAt(X), Shift.Contains(ssShift) ? TCaretMove::Extend : TCaretMove::Collapse);
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TInplaceEdit::MouseMove(TShiftState Shift, int X, int Y) {
    if (Shift.Contains(ssLeft)) MoveCaret(PositionAt(X), TCaretMove::Extend);
    TCustomControl::MouseMove(Shift, X, Y);
}

void TInplaceEdit::PaintNow() { Paint(); }

void TInplaceEdit::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(&Font());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(ClientRect());
    const int x0 = TextOffset();
    const int y = kTextMarginY;
    const std::string_view text(m_text);
    const int selStart = SelStart();
    const int selEnd = selStart + SelLength();
    // Three runs: before, inside and after the selection.
    const std::string_view runs[3] = {text.substr(0, selStart),
                                      text.substr(selStart, selEnd - selStart),
                                      text.substr(selEnd)};
    int x = x0;
    for (int i = 0; i < 3; ++i) {
        if (runs[i].empty()) continue;
        const bool selected = i == 1;
        canvas->Brush()->SetColor(selected ? clHighlight : Color());
        canvas->Font()->SetColor(selected ? clHighlightText : Font().Color());
        canvas->TextOut(x, y, std::string(runs[i]));
        x += canvas->TextWidth(runs[i]);
    }
    if (Focused() && SelLength() == 0) {
        const int caretX = x0 + canvas->TextWidth(text.substr(0, m_caret));
        canvas->Brush()->SetColor(Font().Color());
        canvas->FillRect(Rect(caretX, y, caretX + 1, y + canvas->TextHeight(m_text)));
    }
}

}  // namespace platform
