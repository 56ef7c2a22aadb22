/*
 * Joins a quoted component name to a reason that brings its own punctuation.
 */
#include "base/Orvex_base.h"

namespace orvex {

std::string ComponentMessage(const std::string& ComponentName, const char* Reason) {
    return "Component \"" + ComponentName + "\"" + Reason;
}

}  // namespace orvex
