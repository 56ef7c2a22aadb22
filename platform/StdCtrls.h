// Standard controls: the label.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Controls.h"

namespace platform {

// A caption drawn on the parent. With WordWrap the caption breaks at spaces
// (and at line breaks in the text) to fit the label's width; a word wider
// than the label keeps its line and is cut at the edge. With AutoSize the
// label takes the size of its text: the whole text on one line, or, with
// WordWrap, its current width and the height of the wrapped lines. Sizing
// waits while the label is being loaded and happens once in Loaded.
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* AOwner);

    std::string ClassName() const override { return "TLabel"; }

    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool Value);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool Value);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment Value);
    // A transparent label draws only its text; otherwise it first fills its
    // rectangle with its Color (the parent's while ParentColor is true).
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool Value);

    // The lines the caption is drawn in, as wrapping at the current width
    // gives them.
    std::vector<std::string> Lines();

    void Loaded() override;

protected:
    void Paint() override;
    void TextChanged() override;
    void FontChanged() override;
    void Resized() override;

private:
    void AdjustBounds();

    bool m_wordWrap = false;
    bool m_autoSize = true;
    TAlignment m_alignment = taLeftJustify;
    bool m_transparent = false;
    bool m_adjusting = false;
};

// Breaks a text into the lines a word-wrapping label of the given width shows.
// measure gives the pixel width of a piece of text.
std::vector<std::string> WrapText(const std::string& text, int width, bool wordWrap,
                                  const std::function<int(const std::string&)>& measure);

}  // namespace platform
