// A string table in a form description: values its setters refuse or cannot
// apply fail the load with their line, or are left out with it when porting.
#include <gtest/gtest.h>

#include <string>

#include "dstruct/Orvex_dstruct.h"
#include "platform/FormDescription.h"
#include "platform/Forms.h"
#include "support/HeadlessFixture.h"

namespace orvex {
namespace {

using platform::EFormDescriptionError;
using platform::LoadFormDescription;

// The class must be registered before a load can create the table by its name, so SetUp does it
// after the base fixture's own set-up and ahead of each test body.
class StringTableForm : public platform::testing::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        RegisterStringArrayClass();
    }
};

std::string TableForm(const std::string& properties) {
    return "object Form1: TForm\n"            // 1
           "  object Table: TStringArray\n"   // 2
           + properties +                     // 3...
           "  end\n"
           "end\n";
}

TEST_F(StringTableForm, RefusedValuesFailTheLoadWithTheirLine) {
    struct Case {
        const char* name;
        std::string properties;
        int line;
        const char* property;
    };
    const Case cases[] = {
        // The reported case: the step was stored and the columns then asked
        // for gigabytes, and the load reported success with one column.
        {"a growth step beyond the bound", "    AllocRowsBy = 2147483647\n    NrOfColumns = 3\n", 3, "AllocRowsBy"},
        {"no rows", "    NrOfColumns = 2\n    NrOfRows = 0\n", 4, "NrOfRows"},
        {"a negative column count", "    NrOfRows = 5\n    NrOfColumns = -4\n", 4, "NrOfColumns"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::TForm form(nullptr);
        try {
            LoadFormDescription(form, TableForm(c.properties));
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "the load reported success";
        } catch (const EFormDescriptionError& error) {
            EXPECT_EQ(error.Line(), c.line);
            EXPECT_NE(error.Message().find(c.property), std::string::npos) << error.Message();
        }
        EXPECT_EQ(form.FindComponent("Table"), nullptr) << "a failed load keeps none of its components";
    }
}

TEST_F(StringTableForm, PortingLeavesRefusedValuesOutWithTheirLineAndLoadsTheRest) {
    platform::TForm form(nullptr);
    const auto skipped = LoadFormDescription(form,
                                             TableForm("    AllocRowsBy = 2147483647\n"  // 3
                                                       "    NrOfColumns = 3\n"          // 4
                                                       "    NrOfRows = 0\n"             // 5
                                                       "    NrOfRows = 12\n"            // 6
                                                       "    NrOfColumns = -4\n"),       // 7
                                             {}, platform::TFormLoadOptions{platform::TUnknownItems::Skip});
    // Stops the test on a wrong count, because the loop below indexes the three expected lines by
    // the size of this list.
    ASSERT_EQ(skipped.size(), 3u);
    const int lines[] = {3, 5, 7};
    for (std::size_t i = 0; i < skipped.size(); ++i) {
        SCOPED_TRACE(skipped[i].Message);
        EXPECT_EQ(skipped[i].Line, lines[i]);
        EXPECT_EQ(skipped[i].ObjectName, "Table");
        // A result of 0 from rfind with position 0 means that the message starts with this text.
        EXPECT_EQ(skipped[i].Message.rfind("Line " + std::to_string(lines[i]) + ": skipped value of property", 0), 0u);
    }
    auto* table = dynamic_cast<TStringArray*>(form.FindComponent("Table"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->AllocRowsBy(), 10);
    EXPECT_EQ(table->NrOfColumns(), 3);
    EXPECT_EQ(table->NrOfRows(), 12);
    // Two steps of 10, the smallest multiple of the step that holds 12 rows.
    EXPECT_EQ(table->AllocatedRows(), 20);
}

}  // namespace
}  // namespace orvex
