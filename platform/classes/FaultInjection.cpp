/*
 * Counts calls to AllocationPoint and, once armed with n, makes the nth call throw std::bad_alloc.
 */
#include "platform/FaultInjection.h"

#include <new>

namespace platform {

namespace {
int g_countdown = 0;  // 0: disarmed
int g_reached = 0;
}  // namespace

void FailAllocationAfter(int n) {
    g_countdown = n > 0 ? n : 0;
    g_reached = 0;
}

void ResetAllocationFailure() {
    FailAllocationAfter(0);
}

int AllocationPointsReached() {
    return g_reached;
}

void AllocationPoint() {
    ++g_reached;
    if (g_countdown == 0) return;
    // Reaching zero also disarms, so later calls pass.
    if (--g_countdown == 0) throw std::bad_alloc();
}

}  // namespace platform
