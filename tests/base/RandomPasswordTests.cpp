/*
 * Checks generated passwords three ways: by the kind of character at each position, by the zero
 * padding of their number, and by exact text for fixed seeds. The exact check uses a generator and
 * a password builder written here, which are held against literal texts before the library's
 * result is. The library generator keeps its seed between calls, so each test sets it right before
 * asking for a password.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/Orvex_base.h"
#include "platform/Random.h"

namespace orvex {
namespace {

// c = consonant, v = vowel, d = digit.
std::string Shape(const std::string& password) {
    // The letter y counts as a vowel, and both lists hold the same letters that ExpectedPassword
    // draws from.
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
            // Capitals and signs end up here too; no expected shape holds a '?', so one such
            // character fails the comparison.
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
    // Lengths -1 and 3 give the shape of length 4, and 20 gives that of 14. ExpectedPassword has
    // no such limits, so out-of-range lengths are checked only here.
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
        // With length 8 six letters come first, so index 6 is the tens digit, which is '0' for
        // numbers 0 to 9.
        sawLeadingZero = password[6] == '0';
    }
    EXPECT_TRUE(sawLeadingZero);
}

// The platform generator's documented sequence, computed here on its own: a
// 32-bit LCG, seed := seed * 0x08088405 + 1, and Random(n) = (seed * n) >> 32.
class TReferenceGenerator {
public:
    explicit TReferenceGenerator(std::int32_t seed) : m_seed(static_cast<std::uint32_t>(seed)) {}
    int Draw(int range) {
        // Unsigned arithmetic wraps modulo 2^32, which the sequence depends on; a signed overflow
        // would be undefined.
        m_seed = m_seed * 0x08088405u + 1u;
        // The product needs 64 bits, since its upper half is the result. From seed 0 the first
        // state is 1, so Draw(20) is 20 >> 32 = 0, the letter 'b' that starts "ba86".
        return static_cast<int>((static_cast<std::uint64_t>(m_seed) * static_cast<std::uint64_t>(range)) >> 32);
    }

private:
    std::uint32_t m_seed;
};

// The password the draws make in the documented order: a vowel first for an
// odd length, then consonant and vowel pairs, then the number, whose two
// digits go after the sixth letter.
std::string ExpectedPassword(std::int32_t seed, int len) {
    TReferenceGenerator generator(seed);
    std::string text;
    if (len % 2 != 0) text += "aeiouy"[generator.Draw(6)];
    // Two places are left for the digits: length 9 takes one vowel, three pairs and two digits,
    // and length 8 the same without the vowel.
    for (int pair = 0; pair < len / 2 - 1; ++pair) {
        text += "bcdfghjklmnpqrstvwxz"[generator.Draw(20)];
        text += "aeiouy"[generator.Draw(6)];
    }
    const int number = generator.Draw(100);
    const std::string digits = {static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)};
    // Short passwords have fewer than six letters, and insert throws for a position past the end.
    // Length 4 has two letters, so its digits go last; length 9 has seven, so one letter follows
    // them, as in "ihapoj07i".
    text.insert(std::min<std::size_t>(6, text.size()), digits);
    return text;
}

TEST(RandomPassword, DrawsLettersThenTheNumberFromTheGeneratorsSequence) {
    struct Case {
        std::int32_t seed;
        int len;
        const char* text;
    };
    const Case cases[] = {
        {12345, 8, "kecoqi43"},
        {12345, 9, "ihapoj07i"},
        {0, 4, "ba86"},
        {-7, 14, "temuma67luzuje"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seed) + ", length " + std::to_string(c.len));
        // Stops the test if the reference is wrong, so that a failure further down speaks of
        // RandomPassword alone.
        ASSERT_EQ(ExpectedPassword(c.seed, c.len), c.text) << "the reference generator itself";
        platform::SetRandSeed(c.seed);
        EXPECT_EQ(RandomPassword(c.len), c.text);
    }
}

}  // namespace
}  // namespace orvex
