#include <array>

#include "platform/Graphics.h"

namespace platform {

namespace {

// A classic grey dialog scheme. Index 25 has no system colour and stays black.
constexpr std::array<TColor, 31> kSystemPalette = {
    0xC0C0C0,  // clScrollBar
    0x808000,  // clBackground
    0x800000,  // clActiveCaption
    0x808080,  // clInactiveCaption
    0xC0C0C0,  // clMenu
    0xFFFFFF,  // clWindow
    0x000000,  // clWindowFrame
    0x000000,  // clMenuText
    0x000000,  // clWindowText
    0xFFFFFF,  // clCaptionText
    0xC0C0C0,  // clActiveBorder
    0xC0C0C0,  // clInactiveBorder
    0x808080,  // clAppWorkSpace
    0x800000,  // clHighlight
    0xFFFFFF,  // clHighlightText
    0xC0C0C0,  // clBtnFace
    0x808080,  // clBtnShadow
    0x808080,  // clGrayText
    0x000000,  // clBtnText
    0xC0C0C0,  // clInactiveCaptionText
    0xFFFFFF,  // clBtnHighlight
    0x000000,  // cl3DDkShadow
    0xDFDFDF,  // cl3DLight
    0x000000,  // clInfoText
    0xE1FFFF,  // clInfoBk
    0x000000,  // unused
    0x800000,  // clHotLight
    0xD08410,  // clGradientActiveCaption
    0xB5B5B5,  // clGradientInactiveCaption
    0x800000,  // clMenuHighlight
    0xC0C0C0,  // clMenuBar
};

constexpr std::uint32_t kSystemFlag = 0xFF000000u;

}  // namespace

TColor ColorToRGB(TColor color) {
    const auto bits = static_cast<std::uint32_t>(color);
    if ((bits & kSystemFlag) == kSystemFlag) {
        const std::uint32_t index = bits & 0x00FFFFFFu;
        return index < kSystemPalette.size() ? kSystemPalette[index] : clBlack;
    }
    return static_cast<TColor>(bits & 0x00FFFFFFu);
}

}  // namespace platform
