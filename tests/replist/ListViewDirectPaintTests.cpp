// A setter of the list that paints at once (the display settings, the
// indicator) shows its result in the window right away: the window's pixels
// are read as presented, without running the pending repaint first.
#include <functional>

#include "support/ListViewSupport.h"

namespace orvex::testing {
namespace {

using platform::TColor;

TEST_F(ListViewTest, SettersThatPaintShowInTheWindowAtOnce) {
    struct Case {
        const char* name;
        std::function<void(TReportListView&)> set;
        int dataRow;  // where to look: the middle of this data row's first cell
        TColor expected;
    };
    const Case cases[] = {
        {"normal background", [](TReportListView& l) { l.SetColorBkgdNormal(platform::clYellow); }, 2,
         platform::clYellow},
        {"shaded background", [](TReportListView& l) { l.SetColorBkgdShaded(platform::clLime); }, 1,
         platform::clLime},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Application.Shutdown();
        platform::TForm* form = ShowForm(100, 80, 340, 240);
        auto* list = new TCountingListView(form);
        list->SetParent(form);
        list->SetBounds(10, 10, 300, 200);
        list->SetNrOfColumns(2);
        list->SetNrOfRows(3);
        list->SetRowColPattern(1);
        platform::Application.ProcessMessages();
        const platform::TRect cell = DataCellRect(*list, 2, c.dataRow);
        const platform::TPoint inForm =
            form->ScreenToClient(list->ClientToScreen(platform::Point(cell.Left + 3, cell.Bottom - 2)));
        auto& screen = platform::Headless();
        ASSERT_NE(screen.PresentedPixel(form, inForm.X, inForm.Y), c.expected);
        c.set(*list);
        EXPECT_EQ(screen.PresentedPixel(form, inForm.X, inForm.Y), c.expected);
    }
}

}  // namespace
}  // namespace orvex::testing
