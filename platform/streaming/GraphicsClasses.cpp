/*
 * Registers the colour and charset identifiers and the properties of fonts, pens and brushes, so
 * that a form description can set them by name. The tables pair each identifier with its value,
 * and RegisterGraphicsClasses passes them to the registry together with the accessors of each
 * property. Base classes are registered before the classes that name them as parent.
 */
#include <array>

#include "platform/ClassRegistration.h"
#include "platform/Graphics.h"
#include "platform/streaming/StandardClasses.h"

namespace platform::streaming {

namespace {

// The length of the table below is written out and must change with its rows. Too many rows do not
// compile, but too large a length leaves entries with a null Name, which the registration loop
// would still pass on.
struct TNamedColor {
    const char* Name;
    TColor Value;
};

// Literal colours first, so that reading a colour back names the usual
// identifier (clGray rather than clDkGray for $808080).
constexpr std::array<TNamedColor, 54> kColorNames{{
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clWhite", clWhite},
    {"clMoneyGreen", clMoneyGreen},
    {"clSkyBlue", clSkyBlue},
    {"clCream", clCream},
    {"clMedGray", clMedGray},
    {"clNone", clNone},
    {"clDefault", clDefault},
    {"clScrollBar", clScrollBar},
    {"clBackground", clBackground},
    {"clActiveCaption", clActiveCaption},
    {"clInactiveCaption", clInactiveCaption},
    {"clMenu", clMenu},
    {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame},
    {"clMenuText", clMenuText},
    {"clWindowText", clWindowText},
    {"clCaptionText", clCaptionText},
    {"clActiveBorder", clActiveBorder},
    {"clInactiveBorder", clInactiveBorder},
    {"clAppWorkSpace", clAppWorkSpace},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow},
    {"clGrayText", clGrayText},
    {"clBtnText", clBtnText},
    {"clInactiveCaptionText", clInactiveCaptionText},
    {"clBtnHighlight", clBtnHighlight},
    {"cl3DDkShadow", cl3DDkShadow},
    {"cl3DLight", cl3DLight},
    {"clInfoText", clInfoText},
    {"clInfoBk", clInfoBk},
    {"clHotLight", clHotLight},
    {"clGradientActiveCaption", clGradientActiveCaption},
    {"clGradientInactiveCaption", clGradientInactiveCaption},
    {"clMenuHighlight", clMenuHighlight},
    {"clMenuBar", clMenuBar},
    {"clLtGray", clLtGray},
    {"clDkGray", clDkGray},
}};

// Used both for the charset constants and for the Charset property, which must name the same group
// for the identifiers to be found.
constexpr std::string_view kCharsetGroup = "TFontCharset";

constexpr TEnumIdent<TFontStyle> kFontStyleIdents[] = {
    {"fsBold", fsBold},
    {"fsItalic", fsItalic},
    {"fsUnderline", fsUnderline},
    {"fsStrikeOut", fsStrikeOut},
};

constexpr TEnumIdent<TBrushStyle> kBrushStyleIdents[] = {
    {"bsSolid", bsSolid},
    {"bsClear", bsClear},
};

}  // namespace

void RegisterGraphicsClasses() {
    // Registers in table order, which the choice of name for a shared value depends on. Colours
    // are given no group, unlike the charsets.
    for (const TNamedColor& color : kColorNames) RegisterIdentConstant(color.Name, color.Value);
    RegisterIdentConstant("ANSI_CHARSET", ANSI_CHARSET, kCharsetGroup);
    RegisterIdentConstant("DEFAULT_CHARSET", DEFAULT_CHARSET, kCharsetGroup);

    // Gets no properties of its own: each class below registers Color with its own accessors.
    RegisterClass<TGraphicsObject>("TGraphicsObject", "TPersistent");

    RegisterClass<TFont>("TFont", "TGraphicsObject");
    RegisterIdentInteger<TFont>("Charset", kCharsetGroup, &TFont::SetCharset, &TFont::Charset);
    RegisterColor<TFont>("Color", &TFont::SetColor, &TFont::Color);
    // Height and Size have separate setters. If a description gives both, the loader calls them in
    // the order of the text.
    RegisterInteger<TFont>("Height", &TFont::SetHeight, &TFont::Height);
    RegisterString<TFont>("Name", &TFont::SetName, &TFont::Name);
    RegisterInteger<TFont>("Size", &TFont::SetSize, &TFont::Size);
    // Style is a set here, written as [fsBold, fsItalic], whereas the Style of TBrush below takes
    // a single identifier such as bsClear.
    RegisterSet<TFont>("Style", kFontStyleIdents, &TFont::SetStyle, &TFont::Style);

    RegisterClass<TPen>("TPen", "TGraphicsObject");
    RegisterColor<TPen>("Color", &TPen::SetColor, &TPen::Color);
    RegisterInteger<TPen>("Width", &TPen::SetWidth, &TPen::Width);

    RegisterClass<TBrush>("TBrush", "TGraphicsObject");
    RegisterColor<TBrush>("Color", &TBrush::SetColor, &TBrush::Color);
    RegisterEnumeration<TBrush>("Style", kBrushStyleIdents, &TBrush::SetStyle, &TBrush::Style);
}

}  // namespace platform::streaming
