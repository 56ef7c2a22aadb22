// Finding a member of an owner's list from the back. Members are freed and
// removed newest first (an owner frees its components last-created first), so
// searching from the back finds them at once where a search from the front
// would cross the whole list each time.
#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

namespace platform {

// The last position holding item, or items.end() when there is none.
template <typename T>
typename std::vector<T>::iterator FindLast(std::vector<T>& items, const T& item) {
    const auto found = std::find(items.rbegin(), items.rend(), item);
    return found == items.rend() ? items.end() : std::prev(found.base());
}

}  // namespace platform
