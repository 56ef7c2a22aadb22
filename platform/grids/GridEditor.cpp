// The grid's side of in-place editing: when the editor may open, filling it,
// keeping it over its cell, and reporting its text.
#include "platform/Grids.h"
#include "platform/controls/ControlWatch.h"
#include "platform/ScopedRollback.h"

namespace platform {

bool TCustomGrid::CanEditShow() const {
    if (!m_options.Contains(goEditing) || m_options.Contains(goRowSelect)) return false;
    if (!Enabled()) return false;
    return m_current.X >= m_fixedCols && m_current.X < ColCount() && m_current.Y >= m_fixedRows &&
           m_current.Y < RowCount();
}

void TCustomGrid::SetEditorMode(bool Value) {
    if (Value) ShowEditor();
    else HideEditor();
}

void TCustomGrid::ShowEditor() {
    if (m_editorShowing || m_editorOpening || !CanEditShow()) return;
    std::string mask;
    std::string text;
    detail::TControlWatch alive(this);
    {
        // Filling the editor runs overridable code that may change options or
        // ask for the editor again; the flag keeps that from nesting, and the
        // guard clears it even when that code throws. Its handlers may also
        // free the grid, and then nothing of it is put back.
        TScopedRollback<bool> opening(m_editorOpening, true);
        struct TForgetIfFreed {
            const detail::TControlWatch& Alive;
            TScopedRollback<bool>& Opening;
            ~TForgetIfFreed() {
                if (Alive.Get() == nullptr) Opening.Dismiss();
            }
        } forget{alive, opening};
        if (m_editor == nullptr) {
            m_editor = new TInplaceEdit(this);
            m_editor->SetVisible(false);
            m_editor->SetParent(this);
        }
        m_editCell = m_current;
        mask = GetEditMask(m_editCell.X, m_editCell.Y);
        if (alive.Get() == nullptr) return;
        text = GetEditText(m_editCell.X, m_editCell.Y);
    }
    if (alive.Get() == nullptr || !CanEditShow() || m_current != m_editCell) return;
    m_editor->SetEditMask(mask);
    m_editor->SetTextQuietly(text);
    // The caret stands after the text with nothing selected, so whatever is
    // typed next, the character that opened the editor included, adds to the
    // cell's text instead of replacing it.
    m_editor->SetOriginalText(text);
    m_editorShowing = true;
    PlaceEditor();
    if (Focused() && m_editor->CanFocus()) m_editor->SetFocus();
    Invalidate();
}

void TCustomGrid::HideEditor() {
    if (!m_editorShowing) return;
    m_editorShowing = false;
    const bool hadFocus = m_editor->Focused();
    m_editor->SetVisible(false);
    {
        // Taking the focus back must not reopen the editor through DoEnter.
        TScopedRollback<bool> opening(m_editorOpening, true);
        if (hadFocus && CanFocus()) SetFocus();
    }
    detail::TControlWatch alive(this);
    StoreEditorText(m_editor->EditText());
    // The edit handler may have freed the grid.
    if (alive.Get() != nullptr) Invalidate();
}

// The editor covers the visible part of its cell and hides while the cell is
// scrolled out of view; it stays in edit mode all the same.
void TCustomGrid::PlaceEditor() {
    if (m_editor == nullptr) return;
    if (!m_editorShowing) {
        if (m_editor->Visible()) m_editor->SetVisible(false);
        return;
    }
    const TRect r = CellRect(m_editCell.X, m_editCell.Y);
    if (IsRectEmpty(r)) {
        m_editor->SetVisible(false);
        return;
    }
    m_editor->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    m_editor->SetVisible(true);
}

void TCustomGrid::EditorTextChanged(const std::string& text) {
    if (m_editorShowing) StoreEditorText(text);
}

// A handler run by the store may close the editor, for instance by removing
// the row the text emptied or by moving the current cell. Closing reports the
// text once more; while that same text is still being stored into that same
// cell, the report would only run the handler again inside its first run, and
// a handler that removes a row would remove two.
void TCustomGrid::StoreEditorText(const std::string& text) {
    if (m_editorStore != nullptr && m_editorStore->Cell == m_editCell && m_editorStore->Text == text) return;
    const TEditorStore store{m_editCell, text};
    detail::TControlWatch alive(this);
    TScopedRollback<const TEditorStore*> storing(m_editorStore, &store);
    SetEditText(m_editCell.X, m_editCell.Y, store.Text);
    // The edit handler may have freed the grid: then nothing is put back.
    if (alive.Get() == nullptr) storing.Dismiss();
}

// Keys that leave the editor are the grid's: moving the current cell closes
// the editor on the old cell (and reopens it with goAlwaysShowEditor).
void TCustomGrid::EditorKeyLeaves(std::uint16_t& Key, TShiftState Shift) {
    KeyDown(Key, Shift);
}

std::string TCustomGrid::GetEditMask(int, int) { return {}; }

std::string TCustomGrid::GetEditText(int, int) { return {}; }

void TCustomGrid::SetEditText(int, int, const std::string&) {}

}  // namespace platform
