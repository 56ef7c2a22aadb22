// The parser on its own: every kind of value as written, and the structure of
// the object tree it builds.
#include <gtest/gtest.h>

#include "platform/FormDescription.h"

namespace {

using platform::ParseFormDescription;
using platform::TFormObject;
using platform::TPropertyValue;

TPropertyValue Integer(std::int64_t value) { return TPropertyValue::FromInteger(value); }
TPropertyValue String(std::string text) { return TPropertyValue::FromString(std::move(text)); }
TPropertyValue Ident(std::string text) { return TPropertyValue::FromIdent(std::move(text)); }
TPropertyValue Set(std::vector<std::string> elements) { return TPropertyValue::FromSet(std::move(elements)); }
TPropertyValue List(std::vector<TPropertyValue> items) { return TPropertyValue::FromList(std::move(items)); }

struct TValueCase {
    const char* Name;
    const char* Written;
    TPropertyValue Expected;
};

void PrintTo(const TValueCase& c, std::ostream* os) { *os << c.Name; }

class ParsedValue : public testing::TestWithParam<TValueCase> {};

TEST_P(ParsedValue, MatchesWhatWasWritten) {
    const std::string text = std::string("object A: TX\n  P = ") + GetParam().Written + "\nend\n";
    const TFormObject root = ParseFormDescription(text);
    ASSERT_EQ(root.Properties.size(), 1u);
    EXPECT_EQ(root.Properties[0].Value, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ParsedValue,
    testing::Values(
        TValueCase{"Decimal", "360", Integer(360)},
        TValueCase{"Negative", "-13", Integer(-13)},
        TValueCase{"Zero", "0", Integer(0)},
        TValueCase{"Hex", "$00F0E0D0", Integer(0xF0E0D0)},
        TValueCase{"HexLowerCase", "$ff", Integer(255)},
        TValueCase{"NegativeHex", "-$10", Integer(-16)},
        TValueCase{"HexAboveInt32", "$FF00000F", Integer(0xFF00000F)},
        TValueCase{"LargestInteger", "9223372036854775807", Integer(INT64_MAX)},
        TValueCase{"SmallestInteger", "-9223372036854775808", Integer(INT64_MIN)},
        TValueCase{"PlainString", "'Exit'", String("Exit")},
        TValueCase{"EmptyString", "''", String("")},
        TValueCase{"DoubledQuote", "'It''s'", String("It's")},
        TValueCase{"OnlyAQuote", "''''", String("'")},
        TValueCase{"CharacterCodes", "#13#10", String("\r\n")},
        TValueCase{"CodesBetweenPieces", "'It''s'#13#10'two lines'", String("It's\r\ntwo lines")},
        TValueCase{"HexCharacterCode", "#$41'B'", String("AB")},
        TValueCase{"CodeZero", "'a'#0'b'", String(std::string("a\0b", 3))},
        TValueCase{"HighCharacterCode", "#255", String("\xFF")},
        TValueCase{"ContinuedOnNextLine", "'Drag and ' +\n    'drop'", String("Drag and drop")},
        TValueCase{"ContinuedTwice", "'a' +\n 'b' + #67", String("abC")},
        TValueCase{"SlashesInString", "'http://x'", String("http://x")},
        TValueCase{"ByteAboveAscii", "'caf\xE9'", String("caf\xE9")},
        TValueCase{"Identifier", "clBtnFace", Ident("clBtnFace")},
        TValueCase{"Boolean", "False", Ident("False")},
        TValueCase{"DottedIdentifier", "Form1.Menu", Ident("Form1.Menu")},
        TValueCase{"EmptySet", "[]", Set({})},
        TValueCase{"Set", "[goFixedVertLine, goFixedHorzLine, goVertLine]",
                   Set({"goFixedVertLine", "goFixedHorzLine", "goVertLine"})},
        TValueCase{"SetOverLines", "[\n a,\n b ]", Set({"a", "b"})},
        TValueCase{"EmptyList", "()", List({})},
        TValueCase{"IntegerListOverLines", "(\n    151\n    147)", List({Integer(151), Integer(147)})},
        TValueCase{"StringList", "('a' 'b''c')", List({String("a"), String("b'c")})},
        TValueCase{"MixedList", "(1 'x' -2)", List({Integer(1), String("x"), Integer(-2)})},
        TValueCase{"ValueThenComment", "42 // the answer", Integer(42)}),
    [](const testing::TestParamInfo<TValueCase>& info) { return std::string(info.param.Name); });

TEST(ParsedStructure, KeepsObjectsPropertiesAndLines) {
    const TFormObject root = ParseFormDescription(
        "// a comment line\r\n"
        "OBJECT Form1: TForm1\r\n"
        "  Left = 360\r\n"
        "  Font.Height = -13\r\n"
        "  object Label1: TLabel\r\n"
        "    Caption = 'x'\r\n"
        "  End\r\n"
        "  object Panel1: TPanel\n"
        "    object Inner: TLabel\n"
        "    end\n"
        "  end\n"
        "end");
    EXPECT_EQ(root.Name, "Form1");
    EXPECT_EQ(root.ClassName, "TForm1");
    EXPECT_EQ(root.Line, 2);
    ASSERT_EQ(root.Properties.size(), 2u);
    EXPECT_EQ(root.Properties[0].Name, "Left");
    EXPECT_EQ(root.Properties[1].Name, "Font.Height");
    EXPECT_EQ(root.Properties[1].Line, 4);
    EXPECT_EQ(root.Properties[1].Column, 3);
    ASSERT_EQ(root.Children.size(), 2u);
    EXPECT_EQ(root.Children[0].Name, "Label1");
    EXPECT_EQ(root.Children[0].Properties[0].Line, 6);
    ASSERT_EQ(root.Children[1].Children.size(), 1u);
    EXPECT_EQ(root.Children[1].Children[0].Name, "Inner");
    EXPECT_EQ(root.Children[1].Children[0].Line, 9);
}

TEST(ParsedStructure, CountsLinesOfContinuedStringsAndLoneCarriageReturns) {
    const TFormObject root = ParseFormDescription("object A: TX\r  S = 'a' +\r\n 'b'\n  N = 1\nend");
    ASSERT_EQ(root.Properties.size(), 2u);
    EXPECT_EQ(root.Properties[0].Line, 2);
    EXPECT_EQ(root.Properties[1].Line, 4);
}

TEST(ParsedStructure, AcceptsNestingUpToTheLimit) {
    std::string text;
    for (int i = 0; i < platform::kMaxFormNesting; ++i) text += "object O" + std::to_string(i) + ": TX\n";
    for (int i = 0; i < platform::kMaxFormNesting; ++i) text += "end\n";
    const TFormObject* object = nullptr;
    const TFormObject root = ParseFormDescription(text);
    object = &root;
    int depth = 1;
    while (!object->Children.empty()) {
        object = &object->Children[0];
        ++depth;
    }
    EXPECT_EQ(depth, platform::kMaxFormNesting);
}

TEST(ParsedStructure, AcceptsAStringOfTheLongestLength) {
    const std::string longest(platform::kMaxFormStringLength, 'x');
    const TFormObject root = ParseFormDescription("object A: TX\n S = '" + longest + "'\nend");
    EXPECT_EQ(root.Properties[0].Value.Text.size(), platform::kMaxFormStringLength);
}

}  // namespace
