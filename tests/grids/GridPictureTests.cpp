// A picture of a small grid, scrolled, with the editor open, saved as PNG in
// the build directory with the test font and with the FreeType font, so that
// a person can look at both; the pixels checked here are the ones that a
// broken layout would move.
#include "support/SpyGrid.h"

namespace platform::testing {
namespace {

using GridPictureTest = GridTest;

// A 5 x 5 grid whose fixed row shows column letters and whose fixed column
// shows row numbers; data cells show "col,row". Scrolled one row and one
// column, current cell (3, 3) in the editor. It has the default sunken
// border, so the picture (the whole control) shows the client area 2 pixels
// in from each side.
constexpr int kBorder = 2;

TSpyGrid* PictureGrid(TSpyGrid* grid) {
    grid->SetBorderStyle(bsSingle);
    grid->SetOptions(grid->Options() + TGridOptions{goEditing});
    grid->SetDefaultColWidth(48);
    grid->SetDefaultRowHeight(18);
    grid->OnDrawCell = [grid](TObject*, int col, int row, TRect r, TGridDrawState state) {
        std::string text;
        if (row == 0 && col > 0) text = std::string(1, static_cast<char>('A' + col - 1));
        else if (col == 0 && row > 0) text = std::to_string(row);
        else if (col > 0) text = CoordText(col, row);
        TCanvas* canvas = grid->Canvas();
        canvas->Brush()->SetStyle(bsClear);
        canvas->TextOut(r.Left + 3, r.Top + 2, text);
        canvas->Brush()->SetStyle(bsSolid);
        (void)state;
    };
    grid->CellText = "edit me";
    grid->SetLeftCol(2);
    grid->SetTopRow(2);
    grid->FocusCell(3, 3, TSelectionAnchor::Move);
    grid->SetEditorMode(true);
    return grid;
}

TEST_F(GridPictureTest, ScrolledGridWithOpenEditorWithTheTestFont) {
    TSpyGrid* grid = PictureGrid(GridOnForm(220, 100, ssBoth));
    ASSERT_TRUE(grid->EditorMode());
    const std::string path = std::string(GRID_TEST_OUTPUT_DIR) + "/grid-scrolled-editor-testfont.png";
    grid->SaveToPNG(path);
    TBitmap picture;
    picture.LoadFromPNG(path);
    EXPECT_EQ(picture.Width(), 220);
    EXPECT_EQ(picture.Height(), 100);
    EXPECT_EQ(grid->LeftCol(), 2);
    EXPECT_EQ(grid->TopRow(), 2);
    const TRect editor = grid->CellRect(3, 3);
    EXPECT_EQ(grid->InplaceEditor()->BoundsRect(), editor);
    const int b = kBorder;
    EXPECT_EQ(picture.Pixel(0, 0), ColorToRGB(clBtnShadow)) << "the sunken border";
    EXPECT_EQ(picture.Pixel(1, 1), ColorToRGB(cl3DDkShadow));
    // The editor opens with nothing selected: the space in "edit me" shows
    // the editor's own background and the letters its text colour.
    EXPECT_EQ(picture.Pixel(b + editor.Left + 2 + 4 * CharWidth + 2, b + editor.Top + 3), ColorToRGB(clWindow))
        << "the editor opens with nothing selected";
    EXPECT_EQ(picture.Pixel(b + editor.Left + 2 + 1, b + editor.Top + 3), ColorToRGB(clWindowText));
    EXPECT_EQ(picture.Pixel(b + 49 + 3 + 1, b + 3), ColorToRGB(clBtnText))
        << "letter B over column 2, the first one scrolled in";
    EXPECT_EQ(picture.Pixel(b + 48, b + 10), clBlack) << "fixed line";
}

// Pixels of the rectangle that have the colour.
int CountPixels(const TBitmap& picture, const TRect& r, TColor rgb) {
    int count = 0;
    for (int y = r.Top; y < r.Bottom; ++y) {
        for (int x = r.Left; x < r.Right; ++x) count += picture.Pixel(x, y) == rgb ? 1 : 0;
    }
    return count;
}

TEST_F(GridPictureTest, ScrolledGridWithOpenEditorWithFreeType) {
    SetFontEngine(std::make_unique<TFreeTypeFontEngine>());
    TSpyGrid* grid = PictureGrid(GridOnForm(220, 100, ssBoth));
    grid->Font().SetName("MS Sans Serif");
    const std::string path = std::string(GRID_TEST_OUTPUT_DIR) + "/grid-scrolled-editor-freetype.png";
    grid->SaveToPNG(path);
    TBitmap picture;
    picture.LoadFromPNG(path);
    ASSERT_EQ(picture.Width(), 220);
    ASSERT_EQ(picture.Height(), 100);
    // Glyph shapes differ from font to font; what the picture must show is
    // where things are: the editor's text, unselected, the header
    // letters in the fixed row over the scrolled-in columns, and the fixed
    // lines. The picture has the border around the client area.
    const int b = kBorder;
    const TRect editor = grid->CellRect(3, 3);
    EXPECT_EQ(grid->InplaceEditor()->BoundsRect(), editor);
    const TRect editorInPicture = Rect(b + editor.Left, b + editor.Top, b + editor.Right, b + editor.Bottom);
    EXPECT_EQ(CountPixels(picture, editorInPicture, ColorToRGB(clHighlight)), 0) << "nothing in the editor is selected";
    EXPECT_GT(CountPixels(picture, editorInPicture, ColorToRGB(clWindow)), 20) << "the editor's background";
    const TRect headerOfColumn2 = grid->CellRect(2, 0);
    const TRect letterArea = Rect(b + headerOfColumn2.Left + 1, b + headerOfColumn2.Top + 1,
                                  b + headerOfColumn2.Right - 1, b + headerOfColumn2.Bottom - 1);
    const int background = CountPixels(picture, letterArea, ColorToRGB(clBtnFace));
    EXPECT_GT(background, 0) << "the fixed row keeps its colour";
    EXPECT_LT(background, (letterArea.Right - letterArea.Left) * (letterArea.Bottom - letterArea.Top))
        << "letter B is drawn over column 2";
    EXPECT_EQ(picture.Pixel(b + headerOfColumn2.Left - 1, b + 10), clBlack) << "fixed line";
}

}  // namespace
}  // namespace platform::testing
