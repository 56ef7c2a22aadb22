/*
 * Describes the visual control classes to the streaming registry, so that a form description can
 * refer to their properties, events and values by name. Static tables pair identifiers with
 * values, and the Register functions bind property names to setters and getters, or to an accessor
 * for a nested object. RegisterControlClasses is the entry point: it enters the named constants,
 * then the classes from TControl down to TForm, parents ahead of descendants. A class lists only
 * the properties it adds, and the parent name given with it links it to the rest.
 */
#include "platform/Buttons.h"
#include "platform/ClassRegistration.h"
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "platform/streaming/StandardClasses.h"

namespace platform::streaming {

namespace {

// The group name is the only link between a set of named constants and the properties that accept
// them, so RegisterIdentConstant and RegisterIdentInteger must be given the same one. Both views
// refer to string literals, which live as long as the program, so the views never dangle.
constexpr std::string_view kCursorGroup = "TCursor";
constexpr std::string_view kModalResultGroup = "TModalResult";

// An identifier and the integer it stands for. The value is a plain int, not an enumerator as in
// the TEnumIdent tables, because the properties that use these names are registered as integers.
struct TNamedValue {
    const char* Name;
    int Value;
};

// Values come from the cr constants, so a changed constant carries over without an edit here,
// while a new cursor needs its own row before its name is registered. Cursor and DragCursor both
// draw on this table.
constexpr TNamedValue kCursorNames[] = {
    {"crDefault", crDefault},     {"crNone", crNone},         {"crArrow", crArrow},
    {"crCross", crCross},         {"crIBeam", crIBeam},       {"crSizeNESW", crSizeNESW},
    {"crSizeNS", crSizeNS},       {"crSizeNWSE", crSizeNWSE}, {"crSizeWE", crSizeWE},
    {"crUpArrow", crUpArrow},     {"crHourGlass", crHourGlass}, {"crDrag", crDrag},
    {"crNoDrop", crNoDrop},       {"crHSplit", crHSplit},     {"crVSplit", crVSplit},
    {"crMultiDrag", crMultiDrag}, {"crSQLWait", crSQLWait},   {"crNo", crNo},
    {"crAppStart", crAppStart},   {"crHelp", crHelp},         {"crHandPoint", crHandPoint},
    {"crSizeAll", crSizeAll},
};

// The numbers are written out here, so they must stay equal to the results that
// TBitBtn::ModalResult holds. For example, mrCancel is registered as 2.
constexpr TNamedValue kModalResultNames[] = {
    {"mrNone", 0}, {"mrOk", 1},  {"mrCancel", 2}, {"mrAbort", 3},    {"mrRetry", 4},    {"mrIgnore", 5},
    {"mrYes", 6},  {"mrNo", 7},  {"mrAll", 8},    {"mrNoToAll", 9},  {"mrYesToAll", 10},
};

// The string is what a description writes and the enumerator is what the property receives.
// Renaming an enumerator in C++ must therefore leave the string alone, or descriptions that use
// the old spelling no longer match.
constexpr TEnumIdent<TAlignment> kAlignmentIdents[] = {
    {"taLeftJustify", taLeftJustify},
    {"taRightJustify", taRightJustify},
    {"taCenter", taCenter},
};

constexpr TEnumIdent<TAlign> kAlignIdents[] = {
    {"alNone", alNone}, {"alTop", alTop},       {"alBottom", alBottom}, {"alLeft", alLeft},
    {"alRight", alRight}, {"alClient", alClient}, {"alCustom", alCustom},
};

// A row is one member of a set, not a whole property value: Anchors can hold several at once, as
// in [akLeft, akTop]. That is why this table goes to RegisterSet and not to RegisterEnumeration.
constexpr TEnumIdent<TAnchorKind> kAnchorIdents[] = {
    {"akLeft", akLeft}, {"akTop", akTop}, {"akRight", akRight}, {"akBottom", akBottom},
};

constexpr TEnumIdent<TDragMode> kDragModeIdents[] = {
    {"dmManual", dmManual},
    {"dmAutomatic", dmAutomatic},
};

constexpr TEnumIdent<TBiDiMode> kBiDiModeIdents[] = {
    {"bdLeftToRight", bdLeftToRight},
    {"bdRightToLeft", bdRightToLeft},
    {"bdRightToLeftNoAlign", bdRightToLeftNoAlign},
    {"bdRightToLeftReadingOnly", bdRightToLeftReadingOnly},
};

constexpr TEnumIdent<TDragKind> kDragKindIdents[] = {
    {"dkDrag", dkDrag},
    {"dkDock", dkDock},
};

constexpr TEnumIdent<TFormBorderStyle> kBorderStyleIdents[] = {
    {"bsNone", bsNone},         {"bsSingle", bsSingle},         {"bsSizeable", bsSizeable},
    {"bsDialog", bsDialog},     {"bsToolWindow", bsToolWindow}, {"bsSizeToolWin", bsSizeToolWin},
};

// Nothing ties the length of this table to TPosition, so the compiler stays silent when a new
// enumerator has no row; the same holds for the other tables.
constexpr TEnumIdent<TPosition> kPositionIdents[] = {
    {"poDesigned", poDesigned},
    {"poDefault", poDefault},
    {"poDefaultPosOnly", poDefaultPosOnly},
    {"poDefaultSizeOnly", poDefaultSizeOnly},
    {"poScreenCenter", poScreenCenter},
    {"poDesktopCenter", poDesktopCenter},
    {"poMainFormCenter", poMainFormCenter},
    {"poOwnerFormCenter", poOwnerFormCenter},
};

// What is registered here serves window controls and graphic controls alike, since both name
// TControl as their parent. Anything that needs a window belongs in RegisterWinControl.
void RegisterControl() {
    // Comes ahead of TControl, whose Constraints property hands out an object of this class. Its
    // parent is TPersistent because it is a part of a control, not a component of its own.
    RegisterClass<TSizeConstraints>("TSizeConstraints", "TPersistent");
    // Here and in the registrations below, the setter is passed before the getter.
    RegisterInteger<TSizeConstraints>("MaxHeight", &TSizeConstraints::SetMaxHeight, &TSizeConstraints::MaxHeight);
    RegisterInteger<TSizeConstraints>("MaxWidth", &TSizeConstraints::SetMaxWidth, &TSizeConstraints::MaxWidth);
    RegisterInteger<TSizeConstraints>("MinHeight", &TSizeConstraints::SetMinHeight, &TSizeConstraints::MinHeight);
    RegisterInteger<TSizeConstraints>("MinWidth", &TSizeConstraints::SetMinWidth, &TSizeConstraints::MinWidth);

    RegisterClass<TControl>("TControl", "TComponent");
    RegisterInteger<TControl>("Left", &TControl::SetLeft, &TControl::Left);
    RegisterInteger<TControl>("Top", &TControl::SetTop, &TControl::Top);
    RegisterInteger<TControl>("Width", &TControl::SetWidth, &TControl::Width);
    RegisterInteger<TControl>("Height", &TControl::SetHeight, &TControl::Height);
    RegisterInteger<TControl>("ClientWidth", &TControl::SetClientWidth, &TControl::ClientWidth);
    RegisterInteger<TControl>("ClientHeight", &TControl::SetClientHeight, &TControl::ClientHeight);
    RegisterString<TControl>("Caption", &TControl::SetCaption, &TControl::Caption);
    RegisterString<TControl>("Text", &TControl::SetText, &TControl::Text);
    RegisterColor<TControl>("Color", &TControl::SetColor, &TControl::Color);
    RegisterBoolean<TControl>("ParentColor", &TControl::SetParentColor, &TControl::ParentColor);
    // A nested object has no setter: the accessor hands out the control's own font, to be changed
    // in place. The written return type matters, since a lambda without it would deduce a plain
    // TFont and return a copy.
    RegisterObject<TControl>("Font", [](TControl& control) -> TFont& { return control.Font(); });
    RegisterBoolean<TControl>("ParentFont", &TControl::SetParentFont, &TControl::ParentFont);
    RegisterBoolean<TControl>("Visible", &TControl::SetVisible, &TControl::Visible);
    RegisterBoolean<TControl>("Enabled", &TControl::SetEnabled, &TControl::Enabled);
    // An integer property whose value can be given by name: crHourGlass, for instance, belongs to
    // the group that RegisterControlClasses fills from kCursorNames.
    RegisterIdentInteger<TControl>("Cursor", kCursorGroup, &TControl::SetCursor, &TControl::Cursor);
    RegisterIdentInteger<TControl>("DragCursor", kCursorGroup, &TControl::SetDragCursor, &TControl::DragCursor);
    RegisterEnumeration<TControl>("DragMode", kDragModeIdents, &TControl::SetDragMode, &TControl::DragMode);
    RegisterEnumeration<TControl>("DragKind", kDragKindIdents, &TControl::SetDragKind, &TControl::DragKind);
    RegisterString<TControl>("Hint", &TControl::SetHint, &TControl::Hint);
    RegisterBoolean<TControl>("ShowHint", &TControl::SetShowHint, &TControl::ShowHint);
    RegisterBoolean<TControl>("ParentShowHint", &TControl::SetParentShowHint, &TControl::ParentShowHint);
    RegisterEnumeration<TControl>("Align", kAlignIdents, &TControl::SetAlign, &TControl::Align);
    RegisterSet<TControl>("Anchors", kAnchorIdents, &TControl::SetAnchors, &TControl::Anchors);
    RegisterEnumeration<TControl>("BiDiMode", kBiDiModeIdents, &TControl::SetBiDiMode, &TControl::BiDiMode);
    RegisterBoolean<TControl>("ParentBiDiMode", &TControl::SetParentBiDiMode, &TControl::ParentBiDiMode);
    RegisterObject<TControl>("Constraints", [](TControl& control) -> TSizeConstraints& { return control.Constraints(); });

    // An event is given by a single member instead of a setter and getter pair.
    RegisterEvent<TControl>("OnClick", &TControl::OnClick);
    RegisterEvent<TControl>("OnDblClick", &TControl::OnDblClick);
    RegisterEvent<TControl>("OnMouseDown", &TControl::OnMouseDown);
    RegisterEvent<TControl>("OnMouseUp", &TControl::OnMouseUp);
    RegisterEvent<TControl>("OnMouseMove", &TControl::OnMouseMove);
    RegisterEvent<TControl>("OnMouseWheel", &TControl::OnMouseWheel);
    RegisterEvent<TControl>("OnMouseWheelDown", &TControl::OnMouseWheelDown);
    RegisterEvent<TControl>("OnMouseWheelUp", &TControl::OnMouseWheelUp);
    RegisterEvent<TControl>("OnDragOver", &TControl::OnDragOver);
    RegisterEvent<TControl>("OnDragDrop", &TControl::OnDragDrop);
    RegisterEvent<TControl>("OnStartDrag", &TControl::OnStartDrag);
    RegisterEvent<TControl>("OnEndDrag", &TControl::OnEndDrag);
    RegisterEvent<TControl>("OnResize", &TControl::OnResize);
    RegisterEvent<TControl>("OnContextPopup", &TControl::OnContextPopup);

    // A control written inside another object of the description is placed in
    // it; only window controls can hold controls.
    RegisterChildInserter<TControl>([](TControl& child, TComponent& container) {
        // The container arrives as any TComponent, so its real type is tested at run time. Casting
        // a pointer yields null on a mismatch, where casting a reference would throw std::bad_cast
        // without naming the container's class.
        auto* parent = dynamic_cast<TWinControl*>(&container);
        // Thrown before SetParent is called, so a refused child keeps the parent it had.
        if (parent == nullptr) throw Exception(container.ClassName() + " cannot hold controls");
        child.SetParent(parent);
    });
}

void RegisterWinControl() {
    RegisterClass<TWinControl>("TWinControl", "TControl");
    RegisterInteger<TWinControl>("TabOrder", &TWinControl::SetTabOrder, &TWinControl::TabOrder);
    RegisterBoolean<TWinControl>("TabStop", &TWinControl::SetTabStop, &TWinControl::TabStop);
    RegisterBoolean<TWinControl>("DoubleBuffered", &TWinControl::SetDoubleBuffered,
                                 &TWinControl::DoubleBuffered);
    RegisterEvent<TWinControl>("OnEnter", &TWinControl::OnEnter);
    RegisterEvent<TWinControl>("OnExit", &TWinControl::OnExit);
    RegisterEvent<TWinControl>("OnKeyDown", &TWinControl::OnKeyDown);
    RegisterEvent<TWinControl>("OnKeyUp", &TWinControl::OnKeyUp);
    RegisterEvent<TWinControl>("OnKeyPress", &TWinControl::OnKeyPress);
    RegisterBoolean<TWinControl>("Ctl3D", &TWinControl::SetCtl3D, &TWinControl::Ctl3D);
    RegisterBoolean<TWinControl>("ParentCtl3D", &TWinControl::SetParentCtl3D, &TWinControl::ParentCtl3D);
    RegisterEvent<TWinControl>("OnStartDock", &TWinControl::OnStartDock);
    RegisterEvent<TWinControl>("OnEndDock", &TWinControl::OnEndDock);

    // These two add no properties; they are entered so that TBitBtn and TForm, and TLabel, can
    // name them as parents. TGraphicControl hangs directly under TControl, so TabOrder, the key
    // events and the rest of TWinControl do not apply to it.
    RegisterClass<TCustomControl>("TCustomControl", "TWinControl");
    RegisterClass<TGraphicControl>("TGraphicControl", "TControl");
}

void RegisterStandardControls() {
    RegisterClass<TLabel>("TLabel", "TGraphicControl");
    RegisterBoolean<TLabel>("WordWrap", &TLabel::SetWordWrap, &TLabel::WordWrap);
    RegisterBoolean<TLabel>("AutoSize", &TLabel::SetAutoSize, &TLabel::AutoSize);
    RegisterEnumeration<TLabel>("Alignment", kAlignmentIdents, &TLabel::SetAlignment, &TLabel::Alignment);
    RegisterBoolean<TLabel>("Transparent", &TLabel::SetTransparent, &TLabel::Transparent);

    RegisterClass<TBitBtn>("TBitBtn", "TCustomControl");
    // Accepts the names from kModalResultNames, so mrOk can stand for 1.
    RegisterIdentInteger<TBitBtn>("ModalResult", kModalResultGroup, &TBitBtn::SetModalResult,
                                  &TBitBtn::ModalResult);
}

void RegisterForm() {
    RegisterClass<TForm>("TForm", "TCustomControl");
    RegisterEnumeration<TForm>("BorderStyle", kBorderStyleIdents, &TForm::SetBorderStyle, &TForm::BorderStyle);
    RegisterEnumeration<TForm>("Position", kPositionIdents, &TForm::SetPosition, &TForm::Position);
    RegisterBoolean<TForm>("Scaled", &TForm::SetScaled, &TForm::Scaled);
    RegisterInteger<TForm>("PixelsPerInch", &TForm::SetPixelsPerInch, &TForm::PixelsPerInch);
    RegisterInteger<TForm>("TextHeight", &TForm::SetTextHeight, &TForm::TextHeight);
    RegisterBoolean<TForm>("KeyPreview", &TForm::SetKeyPreview, &TForm::KeyPreview);
    RegisterEvent<TForm>("OnCreate", &TForm::OnCreate);
    RegisterEvent<TForm>("OnDestroy", &TForm::OnDestroy);
    RegisterEvent<TForm>("OnShow", &TForm::OnShow);
    RegisterEvent<TForm>("OnHide", &TForm::OnHide);
    RegisterEvent<TForm>("OnPaint", &TForm::OnPaint);
    RegisterEvent<TForm>("OnClose", &TForm::OnClose);
    RegisterEvent<TForm>("OnCloseQuery", &TForm::OnCloseQuery);
}

}  // namespace

// The constant groups are filled before the properties that refer to them are registered. The four
// calls then keep parents first: TWinControl needs TControl, TLabel and TBitBtn need the two
// classes entered at the end of RegisterWinControl, and TForm needs TCustomControl. A new class
// goes after its parent in the same way.
void RegisterControlClasses() {
    for (const TNamedValue& cursor : kCursorNames) RegisterIdentConstant(cursor.Name, cursor.Value, kCursorGroup);
    for (const TNamedValue& result : kModalResultNames)
        RegisterIdentConstant(result.Name, result.Value, kModalResultGroup);
    RegisterControl();
    RegisterWinControl();
    RegisterStandardControls();
    RegisterForm();
}

}  // namespace platform::streaming
