// The overlays of Paint and the control's frame: the empty-list rectangle and
// the inter-row indicator are drawn to the control's Width and Height, and the
// canvas keeps them inside the client area, so neither crosses a scroll bar
// or the border. The border is read back from the control's bounds.
#include "support/ListViewSupport.h"

namespace orvex::testing {
namespace {

using platform::ColorToRGB;
using platform::TColor;

TColor BoundsPixelAt(const TReportListView& list, int x, int y) {
    return platform::Headless().BoundsPixel(&list, x, y);
}

TEST_F(ListViewTest, OverlaysStopAtTheClientEdge) {
    struct Case {
        const char* name;
        platform::TBorderStyle border;
        platform::TScrollStyle bars;
        int rows;
        int rowHeight;
        int indicator;       // 0: look at the empty-list rectangle instead
        TColor overlay;      // what the overlay paints
        int margin;          // border width
        int clientWidth;     // expected
    };
    const Case cases[] = {
        {"indicator beside a vertical scroll bar", platform::bsNone, platform::ssVertical, 30, 20, 3,
         platform::clRed, 0, 300 - 16},
        {"indicator inside the border", platform::bsSingle, platform::ssNone, 3, 20, 3, platform::clRed, 2, 296},
        {"indicator inside border and scroll bar", platform::bsSingle, platform::ssVertical, 30, 20, 3,
         platform::clRed, 2, 296 - 16},
        {"empty list beside a vertical scroll bar", platform::bsNone, platform::ssVertical, 0, 250, 0,
         platform::clAqua, 0, 300 - 16},
        {"empty list inside the border", platform::bsSingle, platform::ssNone, 0, 20, 0, platform::clAqua, 2, 296},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = MakeDrawList(2, c.rows);
        list->SetColor(platform::clAqua);
        list->SetBorderStyle(c.border);
        list->SetScrollBars(c.bars);
        list->SetDefaultRowHeight(c.rowHeight);
        list->SetInterRowIndicator(c.indicator);
        list->Refresh();
        ASSERT_EQ(list->ClientWidth(), c.clientWidth);
        // A row of the overlay in client coordinates: the indicator's centre
        // line, or a row inside the empty-list rectangle.
        const int y = c.indicator != 0 ? 20 + (c.indicator - 1) * (c.rowHeight + 1) : 100;
        EXPECT_EQ(PixelAt(*list, 0, y), c.overlay) << "from the client's left edge";
        EXPECT_EQ(PixelAt(*list, c.clientWidth - 1, y), c.overlay) << "to the client's right edge";
        for (int x = c.margin + c.clientWidth; x < list->Width(); ++x) {
            EXPECT_NE(BoundsPixelAt(*list, x, c.margin + y), c.overlay) << "x " << x << " outside the client area";
        }
        for (int x = 0; x < c.margin; ++x) {
            EXPECT_NE(BoundsPixelAt(*list, x, c.margin + y), c.overlay) << "left border x " << x;
        }
    }
}

TEST_F(ListViewTest, SunkenBorderAroundTheList) {
    struct Case {
        const char* name;
        bool ctl3D;
        int x, y;  // from the control's top-left corner (300 x 200)
        TColor expected;
    };
    const TColor shadow = ColorToRGB(platform::clBtnShadow);
    const TColor highlight = ColorToRGB(platform::clBtnHighlight);
    const TColor darkShadow = ColorToRGB(platform::cl3DDkShadow);
    const TColor light = ColorToRGB(platform::cl3DLight);
    const Case cases[] = {
        {"outer top", true, 150, 0, shadow},
        {"outer left", true, 0, 100, shadow},
        {"outer bottom", true, 150, 199, highlight},
        {"outer right", true, 299, 100, highlight},
        {"inner top", true, 150, 1, darkShadow},
        {"inner left", true, 1, 100, darkShadow},
        {"inner bottom", true, 150, 198, light},
        {"inner right", true, 298, 100, light},
        {"the header starts inside", true, 2, 2, platform::clWhite},
        {"flat frame", false, 150, 0, platform::clBlack},
        {"flat frame, bottom", false, 150, 199, platform::clBlack},
        {"the header starts inside the flat frame", false, 1, 1, platform::clWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = MakeDrawList(3, 3);
        list->SetBorderStyle(platform::bsSingle);
        list->SetCtl3D(c.ctl3D);
        list->Refresh();
        EXPECT_EQ(BoundsPixelAt(*list, c.x, c.y), c.expected);
    }
}

}  // namespace
}  // namespace orvex::testing
