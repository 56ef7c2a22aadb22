// The loader on the constructs of forms written elsewhere: values of the newer
// kinds reaching the setters registered for them, inherited components, and
// the strict default against the porting option on a form that mixes known and
// unknown classes and properties.
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/FormDescription.h"
#include "tests/streaming/SkippedItems.h"
#include "tests/streaming/TestClasses.h"

namespace {

using namespace platform;
using namespace orvex::test;
using Calls = std::vector<std::string>;

// The call log outlives a single test, so it is emptied before each one; the tests below read
// their results from its end.
class PortedForm : public testing::Test {
protected:
    void SetUp() override {
        RegisterTestClasses();
        ClearCallLog();
    }
    Calls Log() const { return CallLog(); }
};

// Known and unknown classes and properties side by side: unknown properties
// on the root, on a nested control and inside a known nested object; an
// unregistered class holding a known one; an unregistered class with a
// collection; known components before, between and after them.
const char* const kMixedForm =
    "object Form1: TTestForm\n"                 // 1
    "  Caption = 'Porting'\n"                   // 2
    "  Scaled = True\n"                         // 3
    "  object Panel1: TTestPanel [0]\n"         // 4
    "    Flat = True\n"                         // 5
    "    Left = 7\n"                            // 6
    "    object Chart1: TChart [1]\n"           // 7
    "      Legend.Visible = False\n"            // 8
    "      object Inside: TTestLabel\n"         // 9
    "      end\n"                               // 10
    "    end\n"                                 // 11
    "    object Label1: TTestLabel\n"           // 12
    "      Caption = 'kept'\n"                  // 13
    "      Font.Quality = fqDraft\n"            // 14
    "    end\n"                                 // 15
    "  end\n"                                   // 16
    "  object Grid1: TDBGrid\n"                 // 17
    "    Columns = <\n"                         // 18
    "      item\n"                              // 19
    "        Width = 5\n"                       // 20
    "      end>\n"                              // 21
    "  end\n"                                   // 22
    "  object Label2: TTestLabel\n"             // 23
    "    Left = 3\n"                            // 24
    "  end\n"                                   // 25
    "end\n";

// Each case removes the faults of the case before, so the next unknown item further down becomes
// the first one met. This shows that loading stops at the first fault and reports where it is.
TEST_F(PortedForm, StrictLoadingStopsAtTheFirstUnknownItemWithItsLine) {
    struct TCase {
        const char* Name;
        std::string Text;
        std::string Message;
    };
    const std::string mixed = kMixedForm;
    // Blanks out whole lines, so that the lines after them keep their numbers.
    const auto without = [&mixed](std::initializer_list<std::string> lines) {
        // Works on a copy, so that each case starts again from the complete text.
        std::string text = mixed;
        // Each entry must occur in the text exactly as written, for a failed search would make
        // replace throw. An entry may hold several lines; it is replaced by as many line breaks as
        // it contained.
        for (const std::string& line : lines)
            text.replace(text.find(line), line.size(), std::string(std::count(line.begin(), line.end(), '\n'), '\n'));
        return text;
    };
    // The last case removes the whole chart, from its opening line to its end, since a leftover
    // end would close the panel too early. Its message names TFont and Quality, the class and the
    // part of the path where the search failed, not the label.
    const TCase cases[] = {
        {"UnknownPropertyOfTheRoot", mixed, "Line 3: property 'Scaled' does not exist in class TTestForm"},
        {"UnknownPropertyOfAChild", without({"  Scaled = True\n"}),
         "Line 5: property 'Flat' does not exist in class TTestPanel"},
        {"UnregisteredClass", without({"  Scaled = True\n", "    Flat = True\n"}),
         "Line 7: class 'TChart' is not registered"},
        {"UnknownPropertyOfAKnownNestedObject",
         without({"  Scaled = True\n", "    Flat = True\n", "    object Chart1: TChart [1]\n",
                  "      Legend.Visible = False\n", "      object Inside: TTestLabel\n      end\n    end\n"}),
         "Line 14: property 'Quality' does not exist in class TFont"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestForm form(nullptr);
        try {
            LoadFormDescription(form, c.Text);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const EFormDescriptionError& error) {
            EXPECT_EQ(error.Message(), c.Message);
        }
        // The later cases fail inside Panel1 or behind it, so components exist by then and must be
        // gone again. The root itself survives, and must not be left in the loading state.
        EXPECT_EQ(form.ComponentCount(), 0);
        EXPECT_FALSE(form.ComponentState().Contains(csLoading));
    }
}

// The porting option turns each unknown item into an entry in the returned list and carries on
// behind it.
TEST_F(PortedForm, PortingSkipsUnknownItemsNamingTheirObjectsAndLoadsTheRest) {
    TTestForm form(nullptr);
    // The empty braces stand for an empty handler table; the text binds no events.
    const std::vector<TSkippedFormItem> skipped =
        LoadFormDescription(form, kMixedForm, {}, TFormLoadOptions{TUnknownItems::Skip});

    // The entries come in text order. What lies inside a skipped object gets no entry of its own:
    // Legend.Visible, Inside and the grid's Columns are covered by the entry of the object holding
    // them.
    const TExpectedSkip expected[] = {
        {3, "Form1", "Line 3: skipped property 'Scaled' of Form1"},
        {5, "Panel1", "Line 5: skipped property 'Flat' of Panel1"},
        {7, "Chart1", "Line 7: skipped object Chart1 of unregistered class TChart with all it holds"},
        // The font publishes Quality's neighbours, but the item is the label's.
        {14, "Label1", "Line 14: skipped property 'Font.Quality' of Label1"},
        {17, "Grid1", "Line 17: skipped object Grid1 of unregistered class TDBGrid with all it holds"},
    };
    // A fatal failure inside the helper leaves just the helper. This wrapper ends the test as
    // well, before the loaded form is examined.
    ASSERT_NO_FATAL_FAILURE(ExpectSkipped(skipped, expected));

    EXPECT_EQ(form.Caption(), "Porting");
    ASSERT_EQ(form.ComponentCount(), 3);
    auto* panel = dynamic_cast<TTestPanel*>(form.FindComponent("Panel1"));
    auto* label1 = dynamic_cast<TTestLabel*>(form.FindComponent("Label1"));
    auto* label2 = dynamic_cast<TTestLabel*>(form.FindComponent("Label2"));
    ASSERT_TRUE(panel && label1 && label2);
    // TTestLabel is registered, but this label stood inside the skipped chart. It is dropped with
    // its holder and not moved up to the panel.
    EXPECT_EQ(form.FindComponent("Inside"), nullptr);
    // Left follows the unknown Flat on the same panel, so skipping a property must not end the
    // reading of its object.
    EXPECT_EQ(panel->Left(), 7);
    EXPECT_EQ(label1->Caption(), "kept");
    EXPECT_EQ(label1->Parent(), panel);
    EXPECT_EQ(label2->Left(), 3);
    EXPECT_EQ(form.Controls(), (std::vector<TTestControl*>{panel, label2}));
    // Log returns a new vector on each call, so the two iterators below must come from one stored
    // copy.
    const Calls log = Log();
    // Setter calls come first in the log, so just the last four entries are compared: three
    // components and then the form.
    const Calls loaded(log.end() - 4, log.end());
    EXPECT_EQ(loaded, (Calls{"Loaded Panel1", "Loaded Label1", "Loaded Label2", "Loaded Form1"}));
    for (int i = 0; i < form.ComponentCount(); ++i)
        EXPECT_FALSE(form.Components(i)->ComponentState().Contains(csLoading));
}

// Skipping covers unknown names below the root. A known property with a wrong value and an unknown
// root class remain errors.
TEST_F(PortedForm, PortingStillRejectsWhatItCannotSkip) {
    struct TCase {
        const char* Name;
        std::string Text;
        std::string Message;
    };
    // The wrong value in the first case stands behind a skipped property and that of the last case
    // behind a skipped object, so their line numbers also show that skipped text is counted. The
    // messages name the class that publishes the property: Left on a form is reported for
    // TTestControl.
    const TCase cases[] = {
        {"ValueOfTheWrongKind", "object Form1: TTestForm\n  Flat = True\n  Left = 1.5\nend\n",
         "Line 3: property 'Left' of class TTestControl expects an integer, not a floating-point number"},
        {"CollectionForAKnownProperty", "object Form1: TTestForm\n  Items = <>\nend\n",
         "Line 2: property 'Items' of class TTestPanel expects a list, not a collection"},
        {"UnregisteredRootClass", "object Form1: TNoSuchForm\nend\n", "Line 1: class 'TNoSuchForm' is not registered"},
        {"FaultAfterASkippedObject",
         "object Form1: TTestForm\n  object C: TChart\n  end\n  object L: TTestLabel\n    Left = x\n  end\nend\n",
         "Line 5: property 'Left' of class TTestControl expects an integer, not an identifier"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestForm form(nullptr);
        try {
            LoadFormDescription(form, c.Text, {}, TFormLoadOptions{TUnknownItems::Skip});
            ADD_FAILURE() << "no error";
        } catch (const EFormDescriptionError& error) {
            EXPECT_EQ(error.Message(), c.Message);
        }
        // Skipping some items does not weaken the cleanup: the label made before the last fault
        // has to go too.
        EXPECT_EQ(form.ComponentCount(), 0);
        EXPECT_FALSE(form.ComponentState().Contains(csLoading));
    }
}

// Picture.Data and Items.Strings must reach the same values as the plain names Picture and Items,
// which are used elsewhere in these tests.
TEST_F(PortedForm, HandsFloatsBinaryDataCollectionsAndStringListsToTheirSetters) {
    TTestForm form(nullptr);
    const auto skipped = LoadFormDescription(form,
                                             "object Form1: TTestForm\n"
                                             "  Scale = 6.0e-1\n"
                                             "  Picture.Data = {\n"
                                             "    0954FF}\n"
                                             "  Items.Strings = (\n"
                                             "    'a'\n"
                                             "    #1056)\n"
                                             "  Sections = <\n"
                                             "    item\n"
                                             "      Width = 64\n"
                                             "    end\n"
                                             "    item\n"
                                             "    end>\n"
                                             "  object Panel1: TTestPanel\n"
                                             "    Scale = 2\n"
                                             "    Picture = {}\n"
                                             "  end\n"
                                             "end\n");
    // No options are passed, so the strict default applies and there is nothing to skip.
    EXPECT_TRUE(skipped.empty());
    EXPECT_DOUBLE_EQ(form.Scale(), 0.6);
    EXPECT_EQ(form.Picture(), (std::vector<std::uint8_t>{0x09, 0x54, 0xFF}));
    // Character code 1056 has become the two UTF-8 bytes D0 A0 by the time the setter gets it.
    EXPECT_EQ(form.Items(), (std::vector<std::string>{"a", "\xD0\xA0"}));
    ASSERT_EQ(form.Sections().size(), 2u);
    ASSERT_EQ(form.Sections()[0].size(), 1u);
    EXPECT_EQ(form.Sections()[0][0].first, "Width");
    EXPECT_EQ(form.Sections()[0][0].second, TPropertyValue::FromInteger(64));
    // The second item has no properties, but it still counts and must keep its place.
    EXPECT_TRUE(form.Sections()[1].empty());
    auto* panel = dynamic_cast<TTestPanel*>(form.FindComponent("Panel1"));
    ASSERT_NE(panel, nullptr);
    // The text has the integer 2, which a floating-point property accepts. The other way round is
    // refused, as the case with Left = 1.5 shows.
    EXPECT_DOUBLE_EQ(panel->Scale(), 2.0);
    EXPECT_TRUE(panel->Picture().empty());
}

// An inherited object refers to a component that exists before the load, while a plain object
// creates a new one. Both appear in this text.
TEST_F(PortedForm, AppliesInheritedObjectsToTheComponentsTheAncestorMade) {
    TTestForm form(nullptr);
    // Stands in for a component made by the ancestor's constructor. The form is its owner, so the
    // loader can find it by name and the test does not delete it.
    auto* label = new TTestLabel(&form);
    label->SetName("Label1");
    label->SetParent(&form);
    // Forgets whatever the preparation above may have logged, so that the log covers the load
    // alone.
    ClearCallLog();
    LoadFormDescription(form,
                        "inherited Form1: TTestForm\n"
                        "  inherited label1: TTestLabel [0]\n"
                        "    Caption = 'changed'\n"
                        "  end\n"
                        "  object Label2: TTestLabel [1]\n"
                        "  end\n"
                        "end\n");
    ASSERT_EQ(form.ComponentCount(), 2);
    // The same pointer shows that the component was changed in place, not replaced by a new one of
    // the same name. The text writes label1 in lower case, so this search ignores case too.
    EXPECT_EQ(form.Components(0), label);
    EXPECT_EQ(label->Caption(), "changed");
    EXPECT_FALSE(label->ComponentState().Contains(csLoading));
    // The label already had the form as its parent, so it must appear once and keep its place
    // before the new one.
    EXPECT_EQ(form.Controls(), (std::vector<TTestControl*>{label, dynamic_cast<TTestControl*>(form.Components(1))}));
    const Calls log = Log();
    // The inherited component gets its Loaded call like a new one, in text order and before the
    // root.
    const Calls loaded(log.end() - 3, log.end());
    EXPECT_EQ(loaded, (Calls{"Loaded Label1", "Loaded Label2", "Loaded Form1"}));
}

// The cleanup must tell the components it made from those it found, and take away just the former.
TEST_F(PortedForm, FailedLoadLeavesInheritedComponentsInPlaceAndNotLoading) {
    TTestForm form(nullptr);
    // One form and one label serve all the cases, so each failed load has to leave them fit for
    // the next.
    auto* label = new TTestLabel(&form);
    label->SetName("Label1");
    struct TCase {
        const char* Name;
        const char* Text;
        const char* Message;
    };
    // The first fault comes while the inherited label is being filled, the second after its end,
    // when L2 has been made as well. In the third the existing component is of another class than
    // the text says, which is refused at the object's own line.
    const TCase cases[] = {
        {"FaultInsideTheInheritedObject",
         "inherited Form1: TTestForm\n  inherited Label1: TTestLabel\n    Left = x\n  end\nend\n",
         "Line 3: property 'Left' of class TTestControl expects an integer, not an identifier"},
        {"FaultAfterIt",
         "inherited Form1: TTestForm\n  inherited Label1: TTestLabel\n  end\n  object L2: TTestLabel\n"
         "    Left = x\n  end\nend\n",
         "Line 5: property 'Left' of class TTestControl expects an integer, not an identifier"},
        {"WrongClass", "inherited Form1: TTestForm\n  inherited Label1: TTestPanel\n  end\nend\n",
         "Line 2: inherited component 'Label1' is a TTestLabel, not a TTestPanel"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            LoadFormDescription(form, c.Text);
            ADD_FAILURE() << "no error";
        } catch (const EFormDescriptionError& error) {
            EXPECT_EQ(error.Message(), c.Message);
        }
        // Stops the test if the count is off, because the next line reads the component at index
        // 0.
        ASSERT_EQ(form.ComponentCount(), 1);
        EXPECT_EQ(form.Components(0), label);
        EXPECT_FALSE(label->ComponentState().Contains(csLoading));
    }
}

}  // namespace
