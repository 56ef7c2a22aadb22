/*
 * Text helpers that fold only A to Z, whatever the locale. SameText, LowerCase and TSameTextHash
 * share the folding, so comparisons, lowered keys and hashes agree; other bytes must match
 * exactly.
 */
#include "platform/SysUtils.h"

namespace platform {

namespace {

constexpr char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string IntToStr(long long value) {
    return std::to_string(value);
}

bool SameText(std::string_view S1, std::string_view S2) {
    // Folding keeps the length, so texts of different sizes cannot be equal.
    if (S1.size() != S2.size()) return false;
    for (std::size_t i = 0; i < S1.size(); ++i) {
        if (LowerAscii(S1[i]) != LowerAscii(S2[i])) return false;
    }
    return true;
}

std::string LowerCase(std::string_view S) {
    std::string result(S);
    for (char& c : result) c = LowerAscii(c);
    return result;
}

std::size_t TSameTextHash::operator()(std::string_view text) const noexcept {
    // FNV-1a over the lowered bytes, so that texts SameText calls equal hash alike.
    std::size_t hash = static_cast<std::size_t>(14695981039346656037ull);
    for (char c : text) {
        // Without the unsigned cast a negative char would sign-extend into the upper bits.
        hash ^= static_cast<unsigned char>(LowerAscii(c));
        hash *= static_cast<std::size_t>(1099511628211ull);
    }
    return hash;
}

}  // namespace platform
