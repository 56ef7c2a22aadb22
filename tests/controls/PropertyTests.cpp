// Properties shared by all controls: parent font, colour and 3-D look, bounds and
// client area, coordinates, parenting.
#include "platform/StdCtrls.h"
#include "support/HeadlessFixture.h"
#include "support/TestControls.h"

namespace platform::testing {
namespace {

// Builds a form holding a panel that holds a label, so that each test can follow a property
// through two levels. The form owns both controls and is not shown, which means the tests work on
// stored properties until they call Show themselves.
class PropertyTest : public HeadlessTest {
protected:
    void SetUp() override {
        // The base class has to install the backend and font engine before the first form is
        // created.
        HeadlessTest::SetUp();
        form = NewForm(100, 50, 300, 200);
        panel = new TPanelControl(form);
        panel->SetParent(form);
        panel->SetBounds(20, 30, 100, 80);
        label = new TLabel(form);
        label->SetParent(panel);
    }
    TForm* form = nullptr;
    TPanelControl* panel = nullptr;
    TLabel* label = nullptr;
};

TEST_F(PropertyTest, ParentFontFollowsUntilTheFontIsChanged) {
    // The font is changed in place, without a call to SetFont, and the change must still travel to
    // the panel and on to the label.
    form->Font().SetHeight(-20);
    EXPECT_EQ(panel->Font().Height(), -20);
    EXPECT_EQ(label->Font().Height(), -20) << "through the panel";
    EXPECT_TRUE(label->ParentFont());

    // Changing the colour alone cuts the panel off from the whole parent font, which is why the
    // new name set on the form below does not arrive. The label still follows the panel.
    panel->Font().SetColor(clRed);
    EXPECT_FALSE(panel->ParentFont());
    EXPECT_EQ(label->Font().Color(), clRed);

    form->Font().SetName("Other");
    EXPECT_EQ(panel->Font().Name(), "MS Sans Serif") << "the panel left its parent's font";
    EXPECT_EQ(label->Font().Name(), "MS Sans Serif");

    // Turning the link on again copies the parent's font at once, so the panel's red is lost as
    // well, and the label receives the result.
    panel->SetParentFont(true);
    EXPECT_EQ(panel->Font().Name(), "Other");
    EXPECT_EQ(panel->Font().Color(), form->Font().Color());
    EXPECT_EQ(label->Font().Name(), "Other");
}

TEST_F(PropertyTest, SettingTheWholeFontClearsParentFont) {
    TFont font;
    font.SetHeight(-30);
    label->SetFont(font);
    EXPECT_FALSE(label->ParentFont());
    form->Font().SetHeight(-9);
    EXPECT_EQ(label->Font().Height(), -30);
}

TEST_F(PropertyTest, ControlPlacedLaterTakesItsParentsFontAndColour) {
    form->Font().SetHeight(-17);
    form->SetColor(clAqua);
    auto* late = new TLabel(form);
    // The parent's values are taken over at this point, since the label was created with the form
    // as its owner only.
    late->SetParent(form);
    EXPECT_EQ(late->Font().Height(), -17);
    EXPECT_EQ(late->Color(), clAqua);
}

TEST_F(PropertyTest, ParentColorFollowsUntilTheColourIsSet) {
    form->SetColor(clYellow);
    EXPECT_EQ(panel->Color(), clYellow);
    EXPECT_EQ(label->Color(), clYellow);
    // From here the panel keeps its own colour and becomes the source for the label, so the red
    // set on the form later stops at the panel.
    panel->SetColor(clLime);
    EXPECT_FALSE(panel->ParentColor());
    EXPECT_EQ(label->Color(), clLime);
    form->SetColor(clRed);
    EXPECT_EQ(panel->Color(), clLime);
}

TEST_F(PropertyTest, ParentCtl3DFollowsUntilCtl3DIsSet) {
    auto* inner = new TPanelControl(form);
    inner->SetParent(panel);
    form->SetCtl3D(false);
    EXPECT_FALSE(panel->Ctl3D());
    EXPECT_FALSE(inner->Ctl3D()) << "through the panel";
    EXPECT_TRUE(inner->ParentCtl3D());

    panel->SetCtl3D(true);
    EXPECT_FALSE(panel->ParentCtl3D());
    EXPECT_TRUE(inner->Ctl3D());
    // The form's value is already false, so it goes to true and back to make a real change that
    // would reach the panel if it still followed.
    form->SetCtl3D(true);
    form->SetCtl3D(false);
    EXPECT_TRUE(panel->Ctl3D()) << "the panel left its parent's look";

    panel->SetParentCtl3D(true);
    EXPECT_FALSE(panel->Ctl3D());
    EXPECT_FALSE(inner->Ctl3D());

    auto* late = new TPanelControl(form);
    late->SetParent(form);
    EXPECT_FALSE(late->Ctl3D()) << "placed later, it takes its parent's";
    auto* own = new TPanelControl(form);
    // The order matters: setting the value before SetParent marks it as the control's own, so
    // placing it on the flat form does not overwrite it.
    own->SetCtl3D(true);
    own->SetParent(form);
    EXPECT_TRUE(own->Ctl3D()) << "set before it was placed, it keeps its own";
}

TEST_F(PropertyTest, BoundsAndClientArea) {
    struct Case {
        const char* name;
        std::function<void()> change;
        TRect bounds;
    };
    // The cases run in order on the same panel, each starting from the bounds the last one left,
    // so they cannot be reordered. The panel starts at 20,30 with a size of 100 by 80: moving left
    // to 5 gives right edge 105, width 40 gives 45, height -3 counts as 0, and client height 7
    // gives bottom 37.
    const Case cases[] = {
        {"SetLeft", [this] { panel->SetLeft(5); }, Rect(5, 30, 105, 110)},
        {"SetWidth", [this] { panel->SetWidth(40); }, Rect(5, 30, 45, 110)},
        {"negative height is 0", [this] { panel->SetHeight(-3); }, Rect(5, 30, 45, 30)},
        {"SetClientHeight", [this] { panel->SetClientHeight(7); }, Rect(5, 30, 45, 37)},
        {"SetBoundsRect", [this] { panel->SetBoundsRect(Rect(1, 2, 3, 4)); }, Rect(1, 2, 3, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_EQ(panel->BoundsRect(), c.bounds);
        EXPECT_EQ(panel->ClientRect(), Rect(0, 0, c.bounds.Width(), c.bounds.Height()));
    }
}

TEST_F(PropertyTest, ResizeEventOnlyWhenTheSizeChanges) {
    int resizes = 0;
    panel->OnResize = [&](TObject*) { ++resizes; };
    panel->SetLeft(0);
    // Compared with the bounds before it, this call changes only the top, from 30 to 0. The size
    // stays 100 by 80, so no event is due.
    panel->SetBounds(0, 0, 100, 80);
    EXPECT_EQ(resizes, 0);
    panel->SetWidth(99);
    EXPECT_EQ(resizes, 1);
}

TEST_F(PropertyTest, CoordinatesBetweenClientAndScreen) {
    label->SetBounds(3, 4, 10, 10);
    // Each level adds its offset, giving 124,85. The form contributes only its own position, with
    // nothing added for a border or caption.
    EXPECT_EQ(label->ClientToScreen(Point(1, 1)), Point(100 + 20 + 3 + 1, 50 + 30 + 4 + 1));
    EXPECT_EQ(label->ScreenToClient(Point(124, 85)), Point(1, 1));
    form->Show();
    EXPECT_EQ(label->ClientOrigin(), Point(123, 84)) << "the shown window keeps the place";
}

TEST_F(PropertyTest, ParentingRulesAndChildLists) {
    EXPECT_EQ(form->ControlCount(), 1);
    EXPECT_EQ(panel->Controls(0), label);
    // An index past the last child gives a null pointer rather than an exception.
    EXPECT_EQ(panel->Controls(1), nullptr);
    EXPECT_THROW(form->SetParent(panel), Exception) << "no cycles";
    EXPECT_THROW(panel->SetParent(panel), Exception);
    // Setting a new parent also takes the label out of the panel's list, so it is never listed
    // twice.
    label->SetParent(form);
    EXPECT_EQ(panel->ControlCount(), 0);
    EXPECT_EQ(form->ControlCount(), 2);
    EXPECT_TRUE(form->ContainsControl(label));
    delete panel;
    EXPECT_EQ(form->ControlCount(), 1);
}

TEST_F(PropertyTest, DeletingAParentLeavesItsChildrenWithoutOne) {
    // Without an owner the label belongs to the test. Placing it on the panel does not hand it
    // over, so it survives the panel and is deleted below.
    auto* owned = new TLabel(nullptr);
    owned->SetParent(panel);
    delete panel;
    EXPECT_EQ(owned->Parent(), nullptr);
    delete owned;
}

TEST_F(PropertyTest, StoredOnlyPropertiesKeepTheirValues) {
    panel->SetHint("tip");
    panel->SetShowHint(true);
    panel->SetAlign(alClient);
    panel->SetAnchors(TAnchors{akRight});
    panel->SetDoubleBuffered(true);
    panel->SetDragKind(dkDock);
    EXPECT_EQ(panel->Hint(), "tip");
    EXPECT_TRUE(panel->ShowHint());
    EXPECT_EQ(panel->Align(), alClient);
    EXPECT_EQ(panel->Anchors(), TAnchors{akRight});
    EXPECT_TRUE(panel->DoubleBuffered());
    EXPECT_EQ(panel->DragKind(), dkDock);

    // Align and Anchors are kept for form descriptions only: neither showing
    // nor growing the form lays the panel out, on the screen as in its bounds.
    form->Show();
    // The form grows from 300 by 200 to 400 by 260, which would stretch or shift the panel if
    // alClient or akRight had any effect.
    form->SetBounds(100, 50, 400, 260);
    EXPECT_EQ(panel->BoundsRect(), Rect(20, 30, 120, 110)) << "no automatic layout";
    struct Probe {
        const char* name;
        int x;
        int y;
        TColor colour;
    };
    // Positions are in the form's client area. The panel covers x 20 to 119 and y 30 to 109, so
    // 120 and 110 are the first pixels beyond it, and 390,250 exists only since the form has
    // grown.
    const Probe probes[] = {
        {"bottom-left corner of the panel (its label sits at the top)", 20, 109, clNavy},
        {"bottom-right corner of the panel", 119, 109, clNavy},
        {"right of the panel", 120, 60, form->Color()},
        {"below the panel", 60, 110, form->Color()},
        {"where alClient would reach", 390, 250, form->Color()},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(Pixel(form, p.x, p.y), ColorToRGB(p.colour));
    }
}

}  // namespace
}  // namespace platform::testing
