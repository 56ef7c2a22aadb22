// Publishes TReportListView's own properties and events for form descriptions.
// The platform properties it publishes unchanged (Color, Font, Options,
// ScrollBars, TabOrder, the mouse and drag events, ...) come from the grid base's
// registration through the parent chain; the few that the control redefines
// (DefaultColWidth, DefaultRowHeight, Enabled, FixedColor, LeftCol, TopRow) are
// published again here so that its own setters run.
#include <mutex>

#include "platform/ClassRegistration.h"
#include "platform/FormDescription.h"
#include "replist/ReportListView.h"

namespace orvex {

namespace {

// Pairs each alignment's published spelling with its enum value. The three entries are the same
// alignments that AlignedX can place; a cell whose alignment has any other value gets no text
// drawn.
constexpr platform::TEnumIdent<platform::TAlignment> kAlignmentIdents[] = {
    {"taLeftJustify", platform::taLeftJustify},
    {"taRightJustify", platform::taRightJustify},
    {"taCenter", platform::taCenter},
};

// Binds each published name to a setter and getter of the control, or to an event member. The
// quoted name is independent of the C++ identifier, so renaming a method leaves the published name
// alone, while editing the string changes it.
void RegisterProperties() {
    using T = TReportListView;
    using namespace platform;
    // The parent is given by name, and it is the same class whose DrawCell finishes each cell.
    RegisterClass<T>("TReportListView", "TCustomDrawGrid");

    // Data columns and rows count from 1 up to these values; MeasureColumn returns just its margin
    // for a column outside that range.
    RegisterInteger<T>("NrOfColumns", &T::SetNrOfColumns, &T::NrOfColumns);
    RegisterInteger<T>("NrOfRows", &T::SetNrOfRows, &T::NrOfRows);

    RegisterBoolean<T>("AutoAdvance", &T::SetAutoAdvance, &T::AutoAdvance);
    // The highlight overrides selection colours, but not those of a disabled row.
    RegisterColor<T>("ColorHigh", &T::SetColorHigh, &T::ColorHigh);
    RegisterColor<T>("ColorText", &T::SetColorText, &T::ColorText);
    RegisterColor<T>("ColorBkgdNormal", &T::SetColorBkgdNormal, &T::ColorBkgdNormal);
    RegisterColor<T>("ColorBkgdShaded", &T::SetColorBkgdShaded, &T::ColorBkgdShaded);
    // Also the background of data cells in fixed columns, replacing band, selection and highlight
    // backgrounds while their text colour stays.
    RegisterColor<T>("ColorColumnHd", &T::SetColorColumnHd, &T::ColorColumnHd);
    RegisterColor<T>("FixedColor", &T::SetFixedColor, &T::FixedColor);
    RegisterColor<T>("ColorColumnHdText", &T::SetColorColumnHdText, &T::ColorColumnHdText);
    RegisterColor<T>("ColorCommonHd", &T::SetColorCommonHd, &T::ColorCommonHd);
    RegisterColor<T>("ColorCommonHdText", &T::SetColorCommonHdText, &T::ColorCommonHdText);
    RegisterColor<T>("ColorDisabledBkgd", &T::SetColorDisabledBkgd, &T::ColorDisabledBkgd);
    RegisterColor<T>("ColorDisabledText", &T::SetColorDisabledText, &T::ColorDisabledText);
    RegisterColor<T>("ColorEmptyMsg", &T::SetColorEmptyMsg, &T::ColorEmptyMsg);
    RegisterColor<T>("ColorHighText", &T::SetColorHighText, &T::ColorHighText);
    RegisterColor<T>("ColorSelectedRow", &T::SetColorSelectedRow, &T::ColorSelectedRow);
    RegisterColor<T>("ColorSelectedRowText", &T::SetColorSelectedRowText, &T::ColorSelectedRowText);
    RegisterColor<T>("ColorSelectedCol", &T::SetColorSelectedCol, &T::ColorSelectedCol);
    RegisterColor<T>("ColorSelectedColText", &T::SetColorSelectedColText, &T::ColorSelectedColText);
    RegisterColor<T>("ColorSelectedBoth", &T::SetColorSelectedBoth, &T::ColorSelectedBoth);
    RegisterColor<T>("ColorSelectedBothText", &T::SetColorSelectedBothText, &T::ColorSelectedBothText);
    RegisterString<T>("CommonHeader", &T::SetCommonHeader, &T::CommonHeader);
    RegisterEnumeration<T>("CommonHeaderAlignment", kAlignmentIdents, &T::SetCommonHeaderAlignment,
                           &T::CommonHeaderAlignment);
    RegisterInteger<T>("CommonHeaderHeight", &T::SetCommonHeaderHeight, &T::CommonHeaderHeight);
    RegisterBoolean<T>("CommonHeaderVisible", &T::SetCommonHeaderVisible, &T::CommonHeaderVisible);
    RegisterInteger<T>("ColumnHeadersHeight", &T::SetColumnHeadersHeight, &T::ColumnHeadersHeight);
    RegisterBoolean<T>("ColumnHeadersVisible", &T::SetColumnHeadersVisible, &T::ColumnHeadersVisible);
    RegisterInteger<T>("DefaultColWidth", &T::SetDefaultColWidth, &T::DefaultColWidth);
    RegisterInteger<T>("DefaultRowHeight", &T::SetDefaultRowHeight, &T::DefaultRowHeight);
    RegisterString<T>("EmptyMessage", &T::SetEmptyMessage, &T::EmptyMessage);
    RegisterString<T>("FilterEmptyMessage", &T::SetFilterEmptyMessage, &T::FilterEmptyMessage);
    RegisterBoolean<T>("IncrementalSearch", &T::SetIncrementalSearch, &T::IncrementalSearch);
    RegisterInteger<T>("IncrementalSearchColumn", &T::SetIncrementalSearchColumn, &T::IncrementalSearchColumn);
    // While false, drawing skips the disabled-row, selection and highlight colours and starts from
    // clInactiveCaption for the text; the shaded bands remain.
    RegisterBoolean<T>("Enabled", &T::SetEnabled, &T::Enabled);
    RegisterBoolean<T>("FixedFirstColumn", &T::SetFixedFirstColumn, &T::FixedFirstColumn);
    // Replaces the cell's whole style with bold, so an italic control font loses its italics in
    // highlighted cells.
    RegisterBoolean<T>("HighLightBold", &T::SetHighLightBold, &T::HighLightBold);
    // Zero means no highlighted row, and likewise for the column below. The number is a data row,
    // not a grid row.
    RegisterInteger<T>("HighLightRow", &T::SetHighLightRow, &T::HighLightRow);
    RegisterInteger<T>("HighLightColumn", &T::SetHighLightColumn, &T::HighLightColumn);
    RegisterColor<T>("InterRowIndicatorColor", &T::SetInterRowIndicatorColor, &T::InterRowIndicatorColor);
    RegisterInteger<T>("InterRowIndicatorWidth", &T::SetInterRowIndicatorWidth, &T::InterRowIndicatorWidth);
    RegisterInteger<T>("LeftCol", &T::SetLeftCol, &T::LeftCol);
    // Rows per shaded band; zero or less turns banding off. With 2, rows 1 and 2 give (row - 1) /
    // 2 = 0, an even band and so shaded; rows 3 and 4 give 1 and keep the normal background.
    RegisterInteger<T>("RowColPattern", &T::SetRowColPattern, &T::RowColPattern);
    RegisterInteger<T>("RowSelectMode", &T::SetRowSelectMode, &T::RowSelectMode);
    // When false, a check cell holding no text beyond its one-character marker shows neither box
    // nor mark.
    RegisterBoolean<T>("ShowEmptyCheckBoxes", &T::SetShowEmptyCheckBoxes, &T::ShowEmptyCheckBoxes);
    RegisterBoolean<T>("SortEnabled", &T::SetSortEnabled, &T::SortEnabled);
    RegisterInteger<T>("TopRow", &T::SetTopRow, &T::TopRow);
    RegisterBoolean<T>("UseCtrlForMultiSel", &T::SetUseCtrlForMultiSel, &T::UseCtrlForMultiSel);

    // Events register the member itself, with no setter and getter pair.
    RegisterEvent<T>("OnGetEditText", &T::OnGetEditText);
    RegisterEvent<T>("OnSetEditText", &T::OnSetEditText);
    RegisterEvent<T>("OnCheckedChange", &T::OnCheckedChange);
    RegisterEvent<T>("OnBeforeFilter", &T::OnBeforeFilter);
    RegisterEvent<T>("OnBeforeCheckedChange", &T::OnBeforeCheckedChange);
    RegisterEvent<T>("OnRequestEditFormat", &T::OnRequestEditFormat);
    RegisterEvent<T>("OnSelectedChange", &T::OnSelectedChange);
    // Called while drawing and also while MeasureColumn runs, where the header text arrives as row
    // NrOfRows() + 1: with 20 rows, a handler sees row 21 and must not take it for data.
    RegisterEvent<T>("OnBeforeRenderCell", &T::OnBeforeRenderCell);
    RegisterEvent<T>("OnCursorKeyAction", &T::OnCursorKeyAction);
    RegisterEvent<T>("OnReadCell", &T::OnReadCell);
    RegisterEvent<T>("OnBeforeSortExchange", &T::OnBeforeSortExchange);
    RegisterEvent<T>("OnBeforeHTMLExport", &T::OnBeforeHTMLExport);
    RegisterEvent<T>("OnChange", &T::OnChange);
    RegisterEvent<T>("OnChangeSetup", &T::OnChangeSetup);
    RegisterEvent<T>("OnMouseWheelDown", &T::OnMouseWheelDown);
    RegisterEvent<T>("OnMouseWheelUp", &T::OnMouseWheelUp);
    RegisterEvent<T>("OnPercentDone", &T::OnPercentDone);
}

}  // namespace

// Repeated or concurrent calls register once. If a step throws, the flag stays unset and the next
// call starts again from the first step.
void RegisterReportListViewClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Runs first because RegisterProperties names a platform class as its parent.
        platform::RegisterStandardClasses();
        RegisterRLDataClass();
        RegisterProperties();
    });
}

}  // namespace orvex
