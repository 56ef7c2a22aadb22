// Focus, tab order and keyboard routing.
#include "support/EventSpy.h"
#include "support/HeadlessFixture.h"
#include "support/TestControls.h"

namespace platform::testing {
namespace {

// Checks which control has the focus, how Tab moves it and which handlers see a key, and in what
// order. The fixture builds the form without showing it, so a test can hide, disable or reorder
// controls first; Show then gives the focus to the first control in tab order. Every key goes in
// through the headless backend, and the named controls log their key, enter and exit events to one
// shared spy under their own names.
class FocusTest : public HeadlessTest {
protected:
    // Four focusable controls a, b, c, d created in that order but placed in
    // tab order b, d, a, c; c sits inside a container panel.
    void SetUp() override {
        HeadlessTest::SetUp();
        form = NewForm();
        a = Make("a", form, 0);
        b = Make("b", form, 1);
        container = new TPanelControl(form);
        container->SetParent(form);
        container->SetBounds(0, 100, 200, 80);
        c = Make("c", container, 2);
        d = Make("d", form, 3);
        // The form's children start as a, b, container, d. Moving b to 0 gives b, a, container, d,
        // and moving d to 1 gives b, d, a, container, so the last two calls find their controls in
        // place. The number given to c counts inside the container only.
        b->SetTabOrder(0);
        d->SetTabOrder(1);
        a->SetTabOrder(2);
        container->SetTabOrder(3);
    }

    TPanelControl* Make(const std::string& name, TWinControl* parent, int index) {
        auto* control = new TPanelControl(form);
        control->SetName(name);
        control->SetParent(parent);
        // The index only spaces the controls 40 pixels apart; it has no part in the tab order.
        control->SetBounds(index * 40, 0, 30, 30);
        control->SetTabStop(true);
        // Logs the enter and exit events as well as the keys, which the focus-change tests rely
        // on.
        spy.AttachKeys(*control, name);
        return control;
    }

    std::string ActiveName() const {
        return form->ActiveControl() == nullptr ? "none" : form->ActiveControl()->Name();
    }

    TForm* form = nullptr;
    TPanelControl* a = nullptr;
    TPanelControl* b = nullptr;
    TPanelControl* c = nullptr;
    TPanelControl* d = nullptr;
    TPanelControl* container = nullptr;
    EventSpy spy;
};

TEST_F(FocusTest, ShowFocusesTheFirstControlInTabOrder) {
    form->Show();
    // b was created second, but its tab order is 0.
    EXPECT_EQ(ActiveName(), "b");
    EXPECT_TRUE(b->Focused());
    EXPECT_FALSE(a->Focused());
}

TEST_F(FocusTest, TabAndShiftTabFollowTabOrderAndSkipWhatCannotTakeFocus) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::vector<std::string> forward;
        std::vector<std::string> backward;
    };
    // Each list starts from b and runs on until it has wrapped round. With all focusable, Tab goes
    // d, a, then c inside the container, then back to b; Shift+Tab walks the same ring the other
    // way.
    const Case cases[] = {
        {"all focusable", [] {}, {"d", "a", "c", "b", "d"}, {"c", "a", "d", "b", "c"}},
        {"invisible skipped", [this] { d->SetVisible(false); }, {"a", "c", "b", "a"},
         {"c", "a", "b", "c"}},
        {"disabled skipped", [this] { a->SetEnabled(false); }, {"d", "c", "b", "d"},
         {"c", "d", "b", "c"}},
        {"hidden container hides its child", [this] { container->SetVisible(false); },
         {"d", "a", "b"}, {"a", "d", "b"}},
        {"TabStop false skipped", [this] { c->SetTabStop(false); }, {"d", "a", "b"},
         {"a", "d", "b"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Builds a new form for each case, so a control hidden or disabled by one case cannot
        // affect the next. The arrange functions read the members when called and so work on the
        // new controls.
        SetUp();
        k.arrange();
        form->Show();
        ASSERT_EQ(ActiveName(), "b");
        std::vector<std::string> seen;
        for (std::size_t i = 0; i < k.forward.size(); ++i) {
            Headless().PressKey(VK_TAB);
            seen.push_back(ActiveName());
        }
        EXPECT_EQ(seen, k.forward);
        // Returns to b, so that the backward walk starts where the forward one did.
        b->SetFocus();
        seen.clear();
        for (std::size_t i = 0; i < k.backward.size(); ++i) {
            Headless().PressKey(VK_TAB, TShiftState{ssShift});
            seen.push_back(ActiveName());
        }
        EXPECT_EQ(seen, k.backward);
        TearDown();
    }
}

TEST_F(FocusTest, TabNeverReachesTheControlUnlessItWantsTabs) {
    form->Show();
    spy.Clear();
    Headless().PressKey(VK_TAB);
    EXPECT_EQ(spy.CountPrefix("b.Key"), 0);
    EXPECT_EQ(spy.CountPrefix("d.Key"), 1) << "only the release reaches the newly focused control";

    // d has the focus now. Once it wants tabs it gets the key as down, press and up, and the focus
    // stays.
    d->WantTabsAnswer = true;
    spy.Clear();
    Headless().PressKey(VK_TAB);
    EXPECT_EQ(ActiveName(), "d");
    const std::vector<std::string> expected = {"d.KeyDown 9[]", "d.KeyPress 9", "d.KeyUp 9[]"};
    EXPECT_EQ(spy.Log(), expected);
}

TEST_F(FocusTest, FocusChangeRunsExitBeforeEnter) {
    form->Show();
    spy.Clear();
    a->SetFocus();
    const std::vector<std::string> expected = {"b.Exit", "a.Enter"};
    EXPECT_EQ(spy.Log(), expected);
}

TEST_F(FocusTest, SetFocusIsIgnoredWhenTheControlCannotTakeIt) {
    form->Show();
    a->SetEnabled(false);
    a->SetFocus();
    EXPECT_EQ(ActiveName(), "b");
    // The form is passed to the constructor, but without a parent the panel is not on the form and
    // cannot take the focus.
    auto* loose = new TPanelControl(form);
    loose->SetFocus();
    EXPECT_EQ(ActiveName(), "b") << "a control on no form";
}

TEST_F(FocusTest, HidingOrDeletingTheFocusedControlClearsTheFocus) {
    form->Show();
    // The focus does not pass to the next control in tab order; the form is left with no active
    // control, and b still gets its exit event.
    b->SetVisible(false);
    EXPECT_EQ(ActiveName(), "none");
    EXPECT_EQ(spy.Count("b.Exit"), 1);
    a->SetFocus();
    delete a;
    EXPECT_EQ(ActiveName(), "none");
    Headless().PressKey(VK_RETURN);  // goes to the form, nothing dangles
}

TEST_F(FocusTest, KeysGoToTheFocusedControlInOrder) {
    form->Show();
    a->SetFocus();
    spy.Clear();
    // 81 is both the key code and the character of Q, so the same number appears in all three
    // entries.
    Headless().PressKey('Q', TShiftState{ssShift});
    const std::vector<std::string> expected = {"a.KeyDown 81[Shift]", "a.KeyPress 81",
                                               "a.KeyUp 81[Shift]"};
    EXPECT_EQ(spy.Log(), expected);
}

class KeySpyControl : public TPanelControl {
public:
    using TPanelControl::TPanelControl;
    std::vector<int> keysSeen;
    std::vector<int> charsSeen;

protected:
    // The base call runs the OnKeyDown handler, and Key is a reference, so the value stored
    // afterwards is what the handler left in it.
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override {
        TPanelControl::KeyDown(Key, Shift);
        keysSeen.push_back(Key);
    }
    void KeyPress(char& Key) override {
        TPanelControl::KeyPress(Key);
        charsSeen.push_back(Key);
    }
};

TEST_F(FocusTest, HandlersRunBeforeTheOverrideAndCanClearTheKey) {
    auto* keys = new KeySpyControl(form);
    keys->SetParent(form);
    keys->SetTabStop(true);
    keys->OnKeyDown = [](TObject*, std::uint16_t& key, TShiftState) {
        if (key == VK_DOWN) key = 0;
    };
    keys->OnKeyPress = [](TObject*, char& key) {
        if (key == 'x') key = 'y';
    };
    form->Show();
    keys->SetFocus();
    // The handler turns this key into 0. The override still runs and records the 0, while VK_UP
    // below arrives unchanged.
    Headless().KeyDown(VK_DOWN);
    Headless().KeyDown(VK_UP);
    Headless().Char('x');
    EXPECT_EQ(keys->keysSeen, (std::vector<int>{0, VK_UP}));
    EXPECT_EQ(keys->charsSeen, (std::vector<int>{'y'}));
}

TEST_F(FocusTest, KeyPreviewLetsTheFormSeeAndEatKeysFirst) {
    form->SetKeyPreview(true);
    form->OnKeyDown = [this](TObject*, std::uint16_t& key, TShiftState) {
        spy.Add("form.KeyDown " + std::to_string(key));
        // Setting the key to 0 stops it at the form. F1, code 112, never reaches b, while F2, code
        // 113, is seen by both.
        if (key == VK_F1) key = 0;
    };
    form->Show();
    spy.Clear();
    Headless().KeyDown(VK_F1);
    Headless().KeyDown(VK_F2);
    const std::vector<std::string> expected = {"form.KeyDown 112", "form.KeyDown 113",
                                               "b.KeyDown 113[]"};
    EXPECT_EQ(spy.Log(), expected);
}

TEST_F(FocusTest, TabOrderValuesOutOfRangeMoveTheControlToTheEnd) {
    struct Case {
        const char* name;
        int value;
        int expected;
    };
    // The form has four children, so the last place is 3, and both -1 and 99 end up there.
    const Case cases[] = {
        {"first", 0, 0}, {"middle", 1, 1}, {"negative", -1, 3}, {"too large", 99, 3}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        a->SetTabOrder(k.value);
        EXPECT_EQ(a->TabOrder(), k.expected);
    }
    auto* loose = new TPanelControl(form);
    loose->SetTabOrder(1);
    // With no parent there is no order to check the value against, so it is simply held and then
    // used as the place among the form's children.
    EXPECT_EQ(loose->TabOrder(), 1) << "kept until the control gets a parent";
    loose->SetParent(form);
    EXPECT_EQ(loose->TabOrder(), 1);
}

}  // namespace
}  // namespace platform::testing
