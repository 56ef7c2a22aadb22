#include <gtest/gtest.h>

#include "base/Orvex_base.h"
#include "platform/Random.h"

namespace orvex {
namespace {

// c = consonant, v = vowel, d = digit.
std::string Shape(const std::string& password) {
    const std::string vowels = "aeiouy";
    const std::string consonants = "bcdfghjklmnpqrstvwxz";
    std::string shape;
    for (char ch : password) {
        if (vowels.find(ch) != std::string::npos) {
            shape += 'v';
        } else if (consonants.find(ch) != std::string::npos) {
            shape += 'c';
        } else if (ch >= '0' && ch <= '9') {
            shape += 'd';
        } else {
            shape += '?';
        }
    }
    return shape;
}

TEST(RandomPassword, HasTheShapeOfItsLength) {
    struct Case {
        int len;
        const char* shape;
    };
    const Case cases[] = {
        {8, "cvcvcvdd"},   {3, "cvdd"},     {4, "cvdd"},          {5, "vcvdd"},
        {9, "vcvcvcddv"},  {-1, "cvdd"},    {14, "cvcvcvddcvcvcv"}, {20, "cvcvcvddcvcvcv"},
        {7, "vcvcvdd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.len);
        for (int seed = 0; seed < 50; ++seed) {
            platform::SetRandSeed(seed * 7919);
            const std::string password = RandomPassword(c.len);
            ASSERT_EQ(Shape(password), c.shape) << password;
        }
    }
}

TEST(RandomPassword, NumbersBelowTenGetALeadingZero) {
    bool sawLeadingZero = false;
    for (int seed = 0; seed < 2000 && !sawLeadingZero; ++seed) {
        platform::SetRandSeed(seed);
        const std::string password = RandomPassword(8);
        sawLeadingZero = password[6] == '0';
    }
    EXPECT_TRUE(sawLeadingZero);
}

TEST(RandomPassword, DrawsInAFixedOrderFromTheGenerator) {
    platform::SetRandSeed(12345);
    const std::string first = RandomPassword(8);
    platform::SetRandSeed(12345);
    EXPECT_EQ(RandomPassword(8), first);
}

}  // namespace
}  // namespace orvex
