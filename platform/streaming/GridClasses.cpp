/*
 * Registers the grid classes with their properties and events, so that a form description can
 * create and configure a grid. The classes form a chain, registered from the base down:
 * TCustomGrid has the layout and appearance properties, TCustomDrawGrid adds the events for cells
 * and moves, and TDrawGrid is the class at the end. The tables give the identifiers that the set
 * and enumeration properties accept.
 */
#include "platform/ClassRegistration.h"
#include "platform/Grids.h"
#include "platform/streaming/StandardClasses.h"

namespace platform::streaming {

namespace {

// Bit i of the options set is the option of value i, as TGridOptions stores it.
constexpr TEnumIdent<TGridOption> kGridOptionIdents[] = {
    {"goFixedVertLine", goFixedVertLine},
    {"goFixedHorzLine", goFixedHorzLine},
    {"goVertLine", goVertLine},
    {"goHorzLine", goHorzLine},
    {"goRangeSelect", goRangeSelect},
    {"goDrawFocusSelected", goDrawFocusSelected},
    {"goRowSizing", goRowSizing},
    {"goColSizing", goColSizing},
    {"goRowMoving", goRowMoving},
    {"goColMoving", goColMoving},
    {"goEditing", goEditing},
    {"goTabs", goTabs},
    {"goRowSelect", goRowSelect},
    {"goAlwaysShowEditor", goAlwaysShowEditor},
    {"goThumbTracking", goThumbTracking},
};

// These share the bs prefix with the brush styles but belong to another type. Each property is
// registered with its own table, so bsSolid is not among the names for BorderStyle.
constexpr TEnumIdent<TBorderStyle> kGridBorderStyleIdents[] = {
    {"bsNone", bsNone},
    {"bsSingle", bsSingle},
};

constexpr TEnumIdent<TScrollStyle> kScrollStyleIdents[] = {
    {"ssNone", ssNone},
    {"ssHorizontal", ssHorizontal},
    {"ssVertical", ssVertical},
    {"ssBoth", ssBoth},
};

}  // namespace

// Each class names its parent by a string, which must match the name the parent is registered
// under.
void RegisterGridClasses() {
    // Counts come before the sizes and positions that depend on them in a
    // stored description; the registry keeps no order of its own, the text does.
    RegisterClass<TCustomGrid>("TCustomGrid", "TCustomControl");
    // Here as in the lines below, the setter comes first and the getter second.
    RegisterInteger<TCustomGrid>("ColCount", &TCustomGrid::SetColCount, &TCustomGrid::ColCount);
    RegisterInteger<TCustomGrid>("RowCount", &TCustomGrid::SetRowCount, &TCustomGrid::RowCount);
    RegisterInteger<TCustomGrid>("FixedCols", &TCustomGrid::SetFixedCols, &TCustomGrid::FixedCols);
    RegisterInteger<TCustomGrid>("FixedRows", &TCustomGrid::SetFixedRows, &TCustomGrid::FixedRows);
    RegisterInteger<TCustomGrid>("DefaultColWidth", &TCustomGrid::SetDefaultColWidth,
                                 &TCustomGrid::DefaultColWidth);
    RegisterInteger<TCustomGrid>("DefaultRowHeight", &TCustomGrid::SetDefaultRowHeight,
                                 &TCustomGrid::DefaultRowHeight);
    RegisterInteger<TCustomGrid>("GridLineWidth", &TCustomGrid::SetGridLineWidth, &TCustomGrid::GridLineWidth);
    RegisterInteger<TCustomGrid>("LeftCol", &TCustomGrid::SetLeftCol, &TCustomGrid::LeftCol);
    RegisterInteger<TCustomGrid>("TopRow", &TCustomGrid::SetTopRow, &TCustomGrid::TopRow);
    // The two size lists are registered with a setter only, so the registry is given no way to
    // read them back. In the text they are written without commas, as in ColWidths = ( 64 120 64
    // ).
    RegisterIntegerList<TCustomGrid>("ColWidths", &TCustomGrid::SetColWidths);
    RegisterIntegerList<TCustomGrid>("RowHeights", &TCustomGrid::SetRowHeights);
    // Written as a set, for example [goEditing, goTabs]. When unknown items are skipped, the
    // loader can leave out and report a name it does not know and still apply the others.
    RegisterSet<TCustomGrid>("Options", kGridOptionIdents, &TCustomGrid::SetOptions, &TCustomGrid::Options);
    RegisterEnumeration<TCustomGrid>("ScrollBars", kScrollStyleIdents, &TCustomGrid::SetScrollBars,
                                     &TCustomGrid::ScrollBars);
    RegisterEnumeration<TCustomGrid>("BorderStyle", kGridBorderStyleIdents, &TCustomGrid::SetBorderStyle,
                                     &TCustomGrid::BorderStyle);
    RegisterBoolean<TCustomGrid>("DefaultDrawing", &TCustomGrid::SetDefaultDrawing, &TCustomGrid::DefaultDrawing);
    RegisterColor<TCustomGrid>("FixedColor", &TCustomGrid::SetFixedColor, &TCustomGrid::FixedColor);
    // Events are registered with one member instead of a setter and a getter.
    RegisterEvent<TCustomGrid>("OnTopLeftChanged", &TCustomGrid::OnTopLeftChanged);

    RegisterClass<TCustomDrawGrid>("TCustomDrawGrid", "TCustomGrid");
    // These belong to TCustomDrawGrid, so a grid class registered directly under TCustomGrid would
    // not have them.
    RegisterEvent<TCustomDrawGrid>("OnDrawCell", &TCustomDrawGrid::OnDrawCell);
    RegisterEvent<TCustomDrawGrid>("OnSelectCell", &TCustomDrawGrid::OnSelectCell);
    RegisterEvent<TCustomDrawGrid>("OnGetEditMask", &TCustomDrawGrid::OnGetEditMask);
    RegisterEvent<TCustomDrawGrid>("OnGetEditText", &TCustomDrawGrid::OnGetEditText);
    RegisterEvent<TCustomDrawGrid>("OnSetEditText", &TCustomDrawGrid::OnSetEditText);
    RegisterEvent<TCustomDrawGrid>("OnRowMoved", &TCustomDrawGrid::OnRowMoved);
    RegisterEvent<TCustomDrawGrid>("OnColumnMoved", &TCustomDrawGrid::OnColumnMoved);

    // Adds nothing to its parent, but the entry is needed: the loader looks up the class name
    // written in the text, and refuses or skips an object whose class is not registered.
    RegisterClass<TDrawGrid>("TDrawGrid", "TCustomDrawGrid");
}

}  // namespace platform::streaming
