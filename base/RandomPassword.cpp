/*
 * Builds a password letter by letter from random draws, then splices two digits into it.
 */
#include <algorithm>
#include <string>

#include "base/Orvex_base.h"
#include "platform/Random.h"

namespace orvex {

namespace {
constexpr const char kVowels[] = "aeiouy";
constexpr const char kConsonants[] = "bcdfghjklmnpqrstvwxz";
constexpr int kVowelCount = 6;
constexpr int kConsonantCount = 20;
constexpr int kMinLength = 4;
constexpr int kMaxLength = 14;
// The two digits go after this many letters (or at the end of a shorter text).
constexpr std::size_t kDigitsPosition = 6;
}  // namespace

std::string RandomPassword(int Len) {
    if (Len > kMaxLength) Len = kMaxLength;
    if (Len < kMinLength) Len = kMinLength;

    std::string text;
    if (Len % 2 != 0) text += kVowels[platform::Random(kVowelCount)];
    // One pair fewer than Len / 2 leaves room for the two digits: Len 9 gives one vowel, three
    // pairs and two digits, 1 + 6 + 2 = 9.
    for (int pair = 0; pair < Len / 2 - 1; ++pair) {
        text += kConsonants[platform::Random(kConsonantCount)];
        text += kVowels[platform::Random(kVowelCount)];
    }

    const int number = platform::Random(100);
    std::string digits = std::to_string(number);
    // Keeps the number two characters wide, so 7 becomes 07 and the length stays Len.
    if (number < 10) digits.insert(digits.begin(), '0');

    text.insert(std::min(kDigitsPosition, text.size()), digits);
    return text;
}

}  // namespace orvex
