// Values that name what the platform does not have: a set element, a colour,
// an enumeration value or a named constant written for another component set.
// The porting option leaves such an identifier out as it leaves out an unknown
// property, reporting it with its line and object, while the strict default
// still fails the load at that line. Also the real form with all three that
// did not load: floating-point numbers in a list, an unknown set element and
// an unknown colour.
#include <gtest/gtest.h>

#include "platform/FormDescription.h"
#include "platform/Grids.h"
#include "platform/StdCtrls.h"
#include "support/HeadlessFixture.h"
#include "tests/streaming/SkippedItems.h"
#include "tests/streaming/TestClasses.h"

namespace {

using namespace platform;
using namespace orvex::test;

const TFormLoadOptions kPorting{TUnknownItems::Skip};

TPropertyValue Ident(std::string name) { return TPropertyValue::FromIdent(std::move(name)); }
TPropertyValue Set(std::vector<std::string> elements) { return TPropertyValue::FromSet(std::move(elements)); }

// Every property the cases write is given a known value first (lines 2 to 7),
// so that a value left out shows as the earlier one, and a property follows
// the case's line (line 9) to show that loading went on.
constexpr int kCaseLine = 8;
std::string FormWith(const std::string& line) {
    return "object Form1: TTestForm\n"        // 1
           "  Color = clRed\n"                // 2
           "  Alignment = taRightJustify\n"   // 3
           "  Options = [toFourth]\n"         // 4
           "  Font.Color = clBlue\n"          // 5
           "  Font.Style = [fsItalic]\n"      // 6
           "  Font.Charset = ANSI_CHARSET\n"  // 7
           "  " + line + "\n"                 // 8
           "  Caption = 'after'\n"            // 9
           "end\n";
}

class PortedValue : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestClasses(); }
};

TEST_F(PortedValue, PortingLeavesOutUnknownIdentifiersWithTheirLineAndKeepsTheRest) {
    struct TCase {
        const char* Name;
        const char* Written;
        const char* Path;
        TPropertyValue Expected;
        std::vector<std::string> Skipped;
    };
    const TCase cases[] = {
        {"UnknownColour", "Color = clBisque", "Color", Ident("clRed"),
         {"Line 8: skipped value 'clBisque' of property 'Color' of Form1"}},
        {"UnknownColourOfANestedObject", "Font.Color = clBisque", "Font.Color", Ident("clBlue"),
         {"Line 8: skipped value 'clBisque' of property 'Font.Color' of Form1"}},
        {"UnknownNamedConstant", "Font.Charset = TURKISH_CHARSET", "Font.Charset", Ident("ANSI_CHARSET"),
         {"Line 8: skipped value 'TURKISH_CHARSET' of property 'Font.Charset' of Form1"}},
        {"UnknownEnumerationValue", "Alignment = taJustify", "Alignment", Ident("taRightJustify"),
         {"Line 8: skipped value 'taJustify' of property 'Alignment' of Form1"}},
        {"SetWithUnknownElements", "Options = [toFirst, toSmoothScroll, toThird, toBlink]", "Options",
         Set({"toFirst", "toThird"}),
         {"Line 8: skipped set element 'toSmoothScroll' of property 'Options' of Form1",
          "Line 8: skipped set element 'toBlink' of property 'Options' of Form1"}},
        {"SetOfUnknownElementsOnly", "Options = [toSmoothScroll]", "Options", Set({}),
         {"Line 8: skipped set element 'toSmoothScroll' of property 'Options' of Form1"}},
        {"UnknownElementOfANestedSet", "Font.Style = [fsBold, fsOutline]", "Font.Style", Set({"fsBold"}),
         {"Line 8: skipped set element 'fsOutline' of property 'Font.Style' of Form1"}},
        // Known identifiers are matched as the strict loader matches them.
        {"KnownElementsInAnyCase", "Options = [TOSECOND, toThird]", "Options", Set({"toSecond", "toThird"}), {}},
        {"KnownColour", "Color = clgreen", "Color", Ident("clGreen"), {}},
        {"KnownEnumerationValue", "Alignment = taCenter", "Alignment", Ident("taCenter"), {}},
        {"KnownNamedConstant", "Font.Charset = DEFAULT_CHARSET", "Font.Charset", Ident("DEFAULT_CHARSET"), {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestForm form(nullptr);
        const std::vector<TSkippedFormItem> skipped = LoadFormDescription(form, FormWith(c.Written), {}, kPorting);
        ASSERT_EQ(skipped.size(), c.Skipped.size());
        for (std::size_t i = 0; i < skipped.size(); ++i) {
            EXPECT_EQ(skipped[i].Line, kCaseLine);
            EXPECT_EQ(skipped[i].ObjectName, "Form1");
            EXPECT_EQ(skipped[i].Message, c.Skipped[i]);
        }
        EXPECT_EQ(GetPropertyValue(form, GetClass("TTestForm"), c.Path), c.Expected);
        EXPECT_EQ(form.Caption(), "after");
        EXPECT_FALSE(form.ComponentState().Contains(csLoading));
    }
}

TEST_F(PortedValue, UnknownIdentifiersFailTheLoadWithTheirLineByDefault) {
    struct TCase {
        const char* Written;
        const char* Message;
    };
    const TCase cases[] = {
        {"Color = clBisque", "Line 8: 'clBisque' is not a known value of property 'Color' of class TTestControl"},
        {"Font.Color = clBisque", "Line 8: 'clBisque' is not a known value of property 'Color' of class TFont"},
        {"Alignment = taJustify", "Line 8: 'taJustify' is not a value of property 'Alignment' of class TTestControl"},
        {"Options = [toFirst, toSmoothScroll]",
         "Line 8: 'toSmoothScroll' is not an element of property 'Options' of class TTestControl"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Written);
        TTestForm form(nullptr);
        try {
            LoadFormDescription(form, FormWith(c.Written));
            ADD_FAILURE() << "no error";
        } catch (const EFormDescriptionError& error) {
            EXPECT_EQ(error.Line(), kCaseLine);
            EXPECT_EQ(error.Message(), c.Message);
        }
        EXPECT_FALSE(form.ComponentState().Contains(csLoading));
    }
}

// Only identifiers that name a value are taken for values of another set of
// components; a value of the wrong kind or a missing handler is a fault of
// the form or the program and stays one.
TEST_F(PortedValue, PortingStillRejectsValuesThatAreNotUnknownIdentifiers) {
    struct TCase {
        const char* Written;
        const char* Message;
    };
    const TCase cases[] = {
        {"Left = clBisque", "Line 8: property 'Left' of class TTestControl expects an integer, not an identifier"},
        {"Visible = Maybe", "Line 8: property 'Visible' of class TTestControl expects True or False, not 'Maybe'"},
        {"Color = 'Bisque'", "Line 8: property 'Color' of class TTestControl expects a colour, not a string"},
        {"Options = toFirst", "Line 8: property 'Options' of class TTestControl expects a set, not an identifier"},
        {"Alignment = [taCenter]",
         "Line 8: property 'Alignment' of class TTestControl expects an identifier, not a set"},
        {"OnClick = NoSuchHandler",
         "Line 8: handler 'NoSuchHandler' for property 'OnClick' of class TTestControl is not registered"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Written);
        TTestForm form(nullptr);
        try {
            LoadFormDescription(form, FormWith(c.Written), {}, kPorting);
            ADD_FAILURE() << "no error";
        } catch (const EFormDescriptionError& error) {
            EXPECT_EQ(error.Message(), c.Message);
        }
        EXPECT_FALSE(form.ComponentState().Contains(csLoading));
    }
}

// A form as another component set writes it, with the platform's own classes.
const char* const kPortedForm =
    "object Form1: TForm\n"                                                      // 1
    "  Caption = 'Ported'\n"                                                     // 2
    "  Color = clBisque\n"                                                       // 3
    "  Size.Values = ( 71.4375 1899.70833333333 )\n"                             // 4
    "  object Grid1: TDrawGrid\n"                                                // 5
    "    Options = [goFixedVertLine, goSmoothScroll, goRowSelect, goFixedRowDefAlign]\n"  // 6
    "    DefaultRowHeight = 20\n"                                                // 7
    "  end\n"                                                                    // 8
    "  object Label1: TLabel\n"                                                  // 9
    "    Font.Color = clBisque\n"                                                // 10
    "    Caption = 'kept'\n"                                                     // 11
    "  end\n"                                                                    // 12
    "end\n";

class PortedRealForm : public platform::testing::HeadlessTest {};

TEST_F(PortedRealForm, LoadsWithThePortingOptionReportingWhatItLeftOut) {
    TForm* form = NewForm();
    const TColor formColor = form->Color();
    const std::vector<TSkippedFormItem> skipped = LoadFormDescription(*form, kPortedForm, {}, kPorting);

    const TExpectedSkip expected[] = {
        {3, "Form1", "Line 3: skipped value 'clBisque' of property 'Color' of Form1"},
        {4, "Form1", "Line 4: skipped property 'Size.Values' of Form1"},
        {6, "Grid1", "Line 6: skipped set element 'goSmoothScroll' of property 'Options' of Grid1"},
        {6, "Grid1", "Line 6: skipped set element 'goFixedRowDefAlign' of property 'Options' of Grid1"},
        {10, "Label1", "Line 10: skipped value 'clBisque' of property 'Font.Color' of Label1"},
    };
    ASSERT_NO_FATAL_FAILURE(ExpectSkipped(skipped, expected));

    EXPECT_EQ(form->Caption(), "Ported");
    EXPECT_EQ(form->Color(), formColor);
    auto* grid = dynamic_cast<TDrawGrid*>(form->FindComponent("Grid1"));
    auto* label = dynamic_cast<TLabel*>(form->FindComponent("Label1"));
    ASSERT_TRUE(grid && label);
    EXPECT_EQ(grid->Options(), (TGridOptions{goFixedVertLine, goRowSelect}));
    EXPECT_EQ(grid->DefaultRowHeight(), 20);
    EXPECT_EQ(label->Caption(), "kept");
    EXPECT_EQ(label->Font().Color(), TFont().Color());
}

TEST_F(PortedRealForm, StrictLoadingStopsAtTheFirstUnknownValueWithItsLine) {
    struct TCase {
        const char* Name;
        std::string Text;
        const char* Message;
    };
    // Takes out the form's earlier faults line by line, keeping the numbers.
    const auto without = [](std::initializer_list<std::string> lines) {
        std::string text = kPortedForm;
        for (const std::string& line : lines) text.replace(text.find(line), line.size(), "\n");
        return text;
    };
    const TCase cases[] = {
        {"UnknownColour", kPortedForm, "Line 3: 'clBisque' is not a known value of property 'Color' of class TControl"},
        // The list of floating-point numbers parses: what fails is its property.
        {"FloatsInAList", without({"  Color = clBisque\n"}), "Line 4: property 'Size' does not exist in class TForm"},
        {"UnknownSetElement", without({"  Color = clBisque\n", "  Size.Values = ( 71.4375 1899.70833333333 )\n"}),
         "Line 6: 'goSmoothScroll' is not an element of property 'Options' of class TCustomGrid"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TForm* form = NewForm();
        try {
            LoadFormDescription(*form, c.Text);
            ADD_FAILURE() << "no error";
        } catch (const EFormDescriptionError& error) {
            EXPECT_EQ(error.Message(), c.Message);
        }
        EXPECT_EQ(form->ComponentCount(), 0);
        EXPECT_FALSE(form->ComponentState().Contains(csLoading));
    }
}

}  // namespace
