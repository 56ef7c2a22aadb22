/*
 * Hands out raw memory blocks from one of two sources and keeps running totals for the mapped
 * ones. The constructor picks the source by size and leaves its choice in m_mappedBytes, which
 * Release later reads to give the memory back the same way. Moves hand over pointer and size
 * together, so one object owns a block at a time. The totals are process-wide relaxed atomics that
 * order no other memory.
 */
#include "dstruct/WorkBlock.h"

#include <atomic>
#include <cstdint>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace orvex::detail {

namespace {

std::atomic<std::uint64_t> g_mappedBlocks{0};
std::atomic<std::int64_t> g_mappedBytes{0};
std::atomic<std::int64_t> g_mappedPeak{0};

// Takes a positive size for a new mapping and a negative one for a release, so the block count
// never falls while the byte count does.
[[maybe_unused]] void CountMapped(std::int64_t Bytes) {
    if (Bytes > 0) g_mappedBlocks.fetch_add(1, std::memory_order_relaxed);
    const std::int64_t live = g_mappedBytes.fetch_add(Bytes, std::memory_order_relaxed) + Bytes;
    std::int64_t peak = g_mappedPeak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop ends once another thread has stored a value at
    // least as high.
    while (live > peak && !g_mappedPeak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
}

#if defined(__linux__) && defined(MADV_HUGEPAGE)
constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Below this a block is not worth a mapping of its own.
constexpr std::size_t kMappedFrom = std::size_t{4} << 20;

// Maps Bytes rounded up to whole huge pages at a huge-page boundary: maps one huge
// page more than needed and gives back what lies outside the aligned stretch.
std::byte* MapAligned(std::size_t Bytes) {
    const std::size_t slack = kHugePage;
    void* raw = mmap(nullptr, Bytes + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    // With start 4 KB past a boundary, aligned lies 2044 KB further on; that head is unmapped, and
    // so are the 4 KB left over at the end.
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > start) munmap(raw, aligned - start);
    const std::uintptr_t end = start + Bytes + slack;
    if (end > aligned + Bytes) munmap(reinterpret_cast<void*>(aligned + Bytes), end - (aligned + Bytes));
    // Only a request: without huge pages the block works as well, only slower.
    madvise(reinterpret_cast<void*>(aligned), Bytes, MADV_HUGEPAGE);
    return reinterpret_cast<std::byte*>(aligned);
}
#endif

}  // namespace

TMappedWorkUse MappedWorkUse() {
    // Three separate loads: while other threads map or release, the figures may belong to
    // different moments.
    return {g_mappedBlocks.load(std::memory_order_relaxed), g_mappedBytes.load(std::memory_order_relaxed),
            g_mappedPeak.load(std::memory_order_relaxed)};
}

void ResetMappedWorkPeak() { g_mappedPeak.store(g_mappedBytes.load(std::memory_order_relaxed), std::memory_order_relaxed); }

TWorkBlock::TWorkBlock(std::size_t Bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (Bytes >= kMappedFrom) {
        // A request for 5 MB becomes 6 MB, and this rounded size is what munmap and the counters
        // need later.
        const std::size_t rounded = (Bytes + kHugePage - 1) & ~(kHugePage - 1);
        m_data = MapAligned(rounded);
        m_mappedBytes = rounded;
        CountMapped(static_cast<std::int64_t>(rounded));
        return;
    }
#endif
    // m_mappedBytes stays 0 here, which sends Release to operator delete.
    m_data = static_cast<std::byte*>(::operator new(Bytes == 0 ? 1 : Bytes));
}

TWorkBlock::~TWorkBlock() { Release(); }

TWorkBlock::TWorkBlock(TWorkBlock&& Other) noexcept
    : m_data(std::exchange(Other.m_data, nullptr)), m_mappedBytes(std::exchange(Other.m_mappedBytes, 0)) {}

TWorkBlock& TWorkBlock::operator=(TWorkBlock&& Other) noexcept {
    if (this != &Other) {
        Release();
        m_data = std::exchange(Other.m_data, nullptr);
        m_mappedBytes = std::exchange(Other.m_mappedBytes, 0);
    }
    return *this;
}

void TWorkBlock::Release() noexcept {
    // Null alone marks an empty block, since m_mappedBytes keeps its old size after an unmapping.
    if (m_data == nullptr) return;
#if defined(__linux__)
    if (m_mappedBytes != 0) {
        munmap(m_data, m_mappedBytes);
        CountMapped(-static_cast<std::int64_t>(m_mappedBytes));
        m_data = nullptr;
        return;
    }
#endif
    ::operator delete(m_data);
    m_data = nullptr;
}

}  // namespace orvex::detail
