/*
 * Registers the platform's classes on the first call; concurrent callers wait until that finishes.
 */
#include "platform/streaming/StandardClasses.h"

#include <mutex>

#include "platform/FormDescription.h"

namespace platform {

void RegisterStandardClasses() {
    static std::once_flag once;
    // If a registration throws, the flag stays unset and the next call reruns all three.
    std::call_once(once, [] {
        streaming::RegisterGraphicsClasses();
        streaming::RegisterControlClasses();
        streaming::RegisterGridClasses();
    });
}

}  // namespace platform
