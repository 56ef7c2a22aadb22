/*
 * Checks that text comparison, lower-casing and hashing agree on which names are the same, and
 * that a hash map built on them finds a name in any case.
 */
#include <string>
#include <unordered_map>

#include <gtest/gtest.h>

#include "platform/SysUtils.h"

namespace platform {
namespace {

TEST(SysUtils, SameTextIgnoresOnlyTheCaseOfAsciiLetters) {
    struct Case {
        const char* name;
        std::string a;
        std::string b;
        bool same;
    };
    // '@' and '`' differ by 0x20, just as 'A' and 'a' do, so folding by that bit without a check
    // for letters would wrongly match them.
    const Case cases[] = {
        {"equal", "Label1", "Label1", true},
        {"case differs", "LABEL1", "label1", true},
        {"both empty", "", "", true},
        {"one longer", "Label", "Label1", false},
        {"same length, other letter", "Label1", "Lbbel1", false},
        {"letters next to the alphabet ('@' and '`', '[' and '{')", "@[", "`{", false},
        {"bytes above 127 are not folded", "\xC4", "\xE4", false},
        {"bytes above 127 equal", "a\xC4", "A\xC4", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SameText(c.a, c.b), c.same);
        EXPECT_EQ(SameText(c.b, c.a), c.same);
        // An unordered map needs equal keys to have equal hashes. Different texts may share a
        // hash, so nothing is asked of them.
        if (c.same) {
            EXPECT_EQ(LowerCase(c.a), LowerCase(c.b));
            EXPECT_EQ(TSameTextHash{}(c.a), TSameTextHash{}(c.b));
        }
    }
}

TEST(SysUtils, NameMapFindsAnyCase) {
    std::unordered_map<std::string, int, TSameTextHash, TSameTextEqual> names;
    names.emplace("Button1", 1);
    // The key counts as present already, so the insertion is refused and the value stays 1.
    EXPECT_FALSE(names.emplace("BUTTON1", 2).second);
    ASSERT_NE(names.find("button1"), names.end());
    EXPECT_EQ(names.find("button1")->second, 1);
    EXPECT_EQ(names.find("Button2"), names.end());
}

}  // namespace
}  // namespace platform
