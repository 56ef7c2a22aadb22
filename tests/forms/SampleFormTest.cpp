// Renders a small dialog with the program's real font engine and saves it as
// sample_form.png in the working directory, for a look by eye.
#include <filesystem>
#include <iostream>

#include "platform/Buttons.h"
#include "platform/StdCtrls.h"
#include "support/HeadlessFixture.h"

namespace platform::testing {
namespace {

// A framed panel in the style of the dialogs' list areas: a sunken border
// around a white field with banded rows.
class TSamplePanel : public TCustomControl {
public:
    explicit TSamplePanel(TComponent* owner) : TCustomControl(owner) { SetColor(clWindow); }

protected:
    // Two pixels on each side belong to the border, so the panel of 404 by 118 set up below has a
    // client area of 400 by 114. Paint counts its coordinates from inside the border.
    TRect NonClientMargins() const override { return TRect{2, 2, 2, 2}; }
    // Draws two nested rings, each with its dark left and top edges first. The light lines come
    // second and so take over the bottom left and top right corners. End points lie one pixel
    // beyond the last one wanted, as LineTo leaves out its end point.
    void PaintNonClient(TCanvas* canvas) override {
        const TRect r = Rect(0, 0, Width(), Height());
        canvas->Pen()->SetColor(clBtnShadow);
        canvas->MoveTo(r.Left, r.Bottom - 1);
        canvas->LineTo(r.Left, r.Top);
        canvas->LineTo(r.Right, r.Top);
        canvas->Pen()->SetColor(clBtnHighlight);
        canvas->MoveTo(r.Left, r.Bottom - 1);
        canvas->LineTo(r.Right - 1, r.Bottom - 1);
        canvas->LineTo(r.Right - 1, r.Top - 1);
        canvas->Pen()->SetColor(cl3DDkShadow);
        canvas->MoveTo(r.Left + 1, r.Bottom - 2);
        canvas->LineTo(r.Left + 1, r.Top + 1);
        canvas->LineTo(r.Right - 1, r.Top + 1);
        canvas->Pen()->SetColor(cl3DLight);
        canvas->MoveTo(r.Left + 1, r.Bottom - 2);
        canvas->LineTo(r.Right - 2, r.Bottom - 2);
        canvas->LineTo(r.Right - 2, r.Top);
    }
    void Paint() override {
        TCanvas* canvas = Canvas();
        const int rowHeight = 18;
        // Goes on while a row's top edge is inside the client area, so the last row may be cut
        // off: at a height of 114, row 6 starts at 108 and shows 6 of its 18 lines.
        for (int row = 0; row * rowHeight < ClientHeight(); ++row) {
            // Row 0 is the header, even rows are shaded. The colour holds red in its lowest byte,
            // so 0xF0E0D0 is a pale blue.
            canvas->Brush()->SetColor(row == 0 ? clBtnFace : (row % 2 == 0 ? 0xF0E0D0 : clWhite));
            canvas->FillRect(Rect(0, row * rowHeight, ClientWidth(), (row + 1) * rowHeight));
            // A clear brush lets the band show through behind the text. It must be solid again
            // before the next round's FillRect.
            canvas->Brush()->SetStyle(bsClear);
            canvas->TextOut(4, row * rowHeight + 2, row == 0 ? "Name" : "Row " + std::to_string(row));
            canvas->Brush()->SetStyle(bsSolid);
        }
    }
};

class SampleFormTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Comes after the base SetUp, so that nothing set there replaces it again.
        SetFontEngine(nullptr);
    }
};

TEST_F(SampleFormTest, SavesAClassicDialog) {
    TForm* form = NewForm(40, 40, 0, 0);
    form->SetBorderStyle(bsDialog);
    form->SetCaption("Sample dialog");
    form->SetClientWidth(420);
    form->SetClientHeight(230);
    form->Font().SetHeight(-13);
    form->Font().SetName("MS Sans Serif");

    auto* exitButton = new TBitBtn(form);
    exitButton->SetParent(form);
    exitButton->SetBounds(8, 8, 97, 33);
    exitButton->SetCaption("Exit");
    exitButton->SetTabOrder(1);

    auto* label = new TLabel(form);
    label->SetParent(form);
    label->SetBounds(8, 48, 404, 48);
    label->SetWordWrap(true);
    label->SetCaption(
        "Drag and drop example. You can drag entire rows of either list and drop them "
        "onto the other one; the rows are inserted at the indicator line.");

    auto* panel = new TSamplePanel(form);
    panel->SetParent(form);
    panel->SetBounds(8, 104, 404, 118);
    panel->SetTabOrder(0);

    form->Show();
    // The panel comes first in the tab order, so the button needs the focus given explicitly for
    // the frame checked at 8, 8.
    exitButton->SetFocus();

    const std::filesystem::path path = std::filesystem::absolute("sample_form.png");
    form->SaveToPNG(path.string());
    std::cout << "sample form written to " << path.string() << '\n';

    TBitmap image;
    image.LoadFromPNG(path.string());
    EXPECT_EQ(image.Width(), 420);
    EXPECT_EQ(image.Height(), 230);
    EXPECT_EQ(image.Pixel(8, 8), ColorToRGB(clWindowFrame)) << "focused button frame";
    EXPECT_EQ(image.Pixel(9, 9), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(image.Pixel(8 + 2, 104 + 2 + 30), clWhite) << "panel client inside its border";
    EXPECT_EQ(image.Pixel(8, 104), ColorToRGB(clBtnShadow));
    EXPECT_GT(label->Lines().size(), 1u);
}

}  // namespace
}  // namespace platform::testing
