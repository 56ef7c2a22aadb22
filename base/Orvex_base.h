// The component suite's base exception class and the small support routines the
// suite shares.
#pragma once

#include <string>

#include "platform/SysUtils.h"

namespace orvex {

// Base of the suite's exception classes (string table, report data, report list
// view); adds nothing to the platform's Exception.
class EOrvexError : public platform::Exception {
public:
    using platform::Exception::Exception;
};

// A pronounceable password of Len characters (Len limited to 4..14): consonant and
// vowel pairs, a leading vowel when Len is odd, and a two-digit number inserted
// after the sixth letter (or at the end when there are six letters or fewer).
// Draws from the platform's pseudo-random generator.
std::string RandomPassword(int Len);

// The suite's component failure messages: "Component \"NAME\"" followed by the
// reason, for instance kComponentHeapFailed.
inline constexpr const char* kComponentInitFailed = ": failed to initialize (out of memory)";
inline constexpr const char* kComponentHeapFailed = ": not enough memory on heap";
inline constexpr const char* kComponentTableEditorFailed = ": failed to initialize table editor (out of memory)";
std::string ComponentMessage(const std::string& ComponentName, const char* Reason);

}  // namespace orvex
