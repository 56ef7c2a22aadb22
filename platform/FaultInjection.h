// Allocation-failure injection for tests. Code that allocates storage it must
// survive losing (the string table's arrays and pages, the report data's column
// arrays) calls AllocationPoint() right before each allocation; a test arms the
// hook so that the n-th point reached from now throws std::bad_alloc, and checks
// that the failure is reported with the right exception and that the object stays
// usable. Unarmed, a point costs one comparison.
#pragma once

namespace platform {

// The n-th allocation point reached from now (1 = the next one) fails once.
// n below 1 disarms the hook.
void FailAllocationAfter(int n);
void ResetAllocationFailure();

// Number of allocation points reached since the last FailAllocationAfter or
// ResetAllocationFailure; lets a test walk every point of an operation.
int AllocationPointsReached();

// Throws std::bad_alloc when the armed countdown reaches this point.
void AllocationPoint();

}  // namespace platform
