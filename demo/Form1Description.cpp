// The form description of the demo's main form. The loader applies the
// properties of each object in the order written here, through the components'
// own setters, so the order is part of the description: NrOfColumns and
// NrOfRows come before the column widths and row heights they size, and
// DefaultRowHeight before the explicit row heights that override it.
#include "demo/Form1.h"

namespace demo {

// The loader matches names in this text with the form's members when the program runs, so the
// compiler does not notice a mismatch: renaming a handler such as RLDragDrop, or a component such
// as RLLeft, means changing it both here and in TForm1. Each RowHeights list holds one entry more
// than NrOfRows (6 for 5 rows, 13 for 12), while ColWidths has exactly NrOfColumns entries, so a
// changed count needs its list changed too. The raw literal ends at the first closing parenthesis
// directly followed by a double quote, so the text must not contain that pair. The extern
// declaration in Form1.h gives this const external linkage.
const std::string_view kForm1Description = R"(object Form1: TForm1
  Left = 360
  Top = 299
  BorderStyle = bsDialog
  Caption = 'Drag and Drop using a TReportListView Control'
  ClientHeight = 433
  ClientWidth = 631
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -13
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Scaled = False
  OnShow = FormShow
  PixelsPerInch = 120
  TextHeight = 16
  object Label1: TLabel
    Left = 8
    Top = 48
    Width = 606
    Height = 48
    Caption =
      'Drag and drop example using two TReportListview components. ' +
      'You can drag entire rows of either listview control and drop ' +
      'it onto the other. The dropped item will be inserted between ' +
      'the rows indicated by the blue or red indicator line.'
    WordWrap = True
  end
  object RLLeft: TReportListView
    Left = 8
    Top = 104
    Width = 305
    Height = 321
    NrOfColumns = 2
    NrOfRows = 5
    OnDragDrop = RLDragDrop
    OnDragOver = RLDragOver
    AutoAdvance = False
    ColorHigh = 13408614
    ColorText = 8192
    ColorBkgdNormal = clWhite
    ColorBkgdShaded = 15786192
    ColorHighText = clWhite
    ColorSelectedRow = 9747181
    ColorSelectedRowText = clNavy
    ColorSelectedCol = clBlack
    ColorSelectedColText = clBlack
    ColorSelectedBoth = clBlack
    ColorSelectedBothText = clBlack
    DefaultColWidth = 64
    DefaultRowHeight = 20
    HighLightBold = False
    HighLightRow = 0
    HighLightColumn = 0
    InterRowIndicatorColor = clRed
    InterRowIndicatorWidth = 3
    LeftCol = 0
    Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goColSizing, goRowSelect, goThumbTracking]
    RowSelectMode = 2
    RowColPattern = 1
    TabOrder = 0
    SortEnabled = True
    TopRow = 1
    OnMouseMove = RLMouseMove
    ColWidths = (
      151
      147)
    RowHeights = (
      20
      20
      20
      20
      20
      20)
  end
  object RLRight: TReportListView
    Left = 320
    Top = 104
    Width = 305
    Height = 321
    NrOfColumns = 2
    NrOfRows = 12
    OnDragDrop = RLDragDrop
    OnDragOver = RLDragOver
    AutoAdvance = False
    ColorHigh = 13408614
    ColorText = 8192
    ColorBkgdNormal = clWhite
    ColorBkgdShaded = 15786192
    ColorHighText = clWhite
    ColorSelectedRow = 9747181
    ColorSelectedRowText = clNavy
    ColorSelectedCol = clBlack
    ColorSelectedColText = clBlack
    ColorSelectedBoth = clBlack
    ColorSelectedBothText = clBlack
    DefaultColWidth = 64
    DefaultRowHeight = 18
    HighLightBold = False
    HighLightRow = 0
    HighLightColumn = 0
    InterRowIndicatorColor = clRed
    InterRowIndicatorWidth = 3
    LeftCol = 0
    Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goColSizing, goRowSelect, goThumbTracking]
    RowSelectMode = 2
    RowColPattern = 1
    TabOrder = 1
    SortEnabled = True
    TopRow = 1
    OnMouseMove = RLMouseMove
    ColWidths = (
      150
      150)
    RowHeights = (
      20
      18
      18
      18
      18
      18
      18
      18
      18
      18
      18
      18
      18)
  end
  object BButExit: TBitBtn
    Left = 8
    Top = 8
    Width = 97
    Height = 33
    Caption = 'Exit'
    TabOrder = 2
    OnClick = BButExitClick
  end
end
)";

}  // namespace demo
