#include <algorithm>

#include "platform/Grids.h"

namespace platform::detail {

void TGridAxis::SetCount(int count) {
    m_count = count;
    for (auto it = m_sizes.lower_bound(count); it != m_sizes.end();) {
        m_deltaSum -= static_cast<long long>(it->second) - m_defaultSize;
        it = m_sizes.erase(it);
    }
}

void TGridAxis::SetDefaultSize(int size) {
    m_defaultSize = size;
    m_sizes.clear();
    m_deltaSum = 0;
}

int TGridAxis::Size(int index) const {
    if (m_sizes.empty()) return m_defaultSize;
    auto it = m_sizes.find(index);
    return it == m_sizes.end() ? m_defaultSize : it->second;
}

void TGridAxis::SetSize(int index, int size) {
    auto it = m_sizes.find(index);
    if (it != m_sizes.end()) {
        m_deltaSum -= static_cast<long long>(it->second) - m_defaultSize;
        m_sizes.erase(it);
    }
    // A size equal to the default is not stored, so the map holds only the
    // exceptions and a later default change still drops every one of them.
    if (size != m_defaultSize) {
        m_sizes.emplace(index, size);
        m_deltaSum += static_cast<long long>(size) - m_defaultSize;
    }
}

long long TGridAxis::Extent(int first, int last, int lineWidth) const {
    first = std::max(first, 0);
    last = std::min(last, m_count);
    if (last <= first) return 0;
    // Sizes come from users (a form may ask for rows of INT_MAX pixels): the sums
    // are taken wide.
    long long total = static_cast<long long>(last - first) * (static_cast<long long>(m_defaultSize) + lineWidth);
    if (first == 0 && last == m_count) return total + m_deltaSum;
    for (auto it = m_sizes.lower_bound(first); it != m_sizes.end() && it->first < last; ++it) {
        total += static_cast<long long>(it->second) - m_defaultSize;
    }
    return total;
}

bool TGridAxis::DefaultSized(int first, int last) const {
    const auto it = m_sizes.lower_bound(first);
    return it == m_sizes.end() || it->first > last;
}

}  // namespace platform::detail
