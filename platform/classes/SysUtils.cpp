#include "platform/SysUtils.h"

namespace platform {

std::string IntToStr(long long value) {
    return std::to_string(value);
}

}  // namespace platform
