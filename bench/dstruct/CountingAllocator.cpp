/*
 * Replaces the global operator new and delete with versions that count allocations, live blocks,
 * live bytes and the peak of live bytes. The forms of new go through Allocate, which stores the
 * size in front of the block, and the forms of delete go through Release, which reads it back;
 * both must be given the same alignment. CurrentAllocations reads the counters and adds the
 * table's mapped work blocks. To measure a piece of work, call ResetPeak, take a reading before
 * and after, and compare the two.
 */
#include "CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "dstruct/WorkBlock.h"

namespace bench {

namespace {

// This count only grows, so a caller takes the difference of two readings. The counters are atomic
// because any thread may allocate, and constant-initialized, so they are ready for allocations
// made by other static initializers.
std::atomic<std::uint64_t> g_allocations{0};
std::atomic<std::int64_t> g_liveBytes{0};
std::atomic<std::int64_t> g_liveBlocks{0};
std::atomic<std::int64_t> g_peakLiveBytes{0};

// Every block carries its requested size in a header in front of it, so the
// unsized forms of delete can still take the bytes off the live count. The header
// is as large as the block's alignment, which keeps the block itself aligned.
void* Allocate(std::size_t size, std::size_t alignment) {
    // The plain forms pass 0 and get the default alignment, which also guarantees room for the
    // size; a larger alignment is used as it is.
    const std::size_t header = alignment < alignof(std::max_align_t) ? alignof(std::max_align_t) : alignment;
    // Rounds up to a multiple of the alignment, as aligned_alloc expects: with a header of 16 and
    // a size of 20, 51 / 16 * 16 gives 48.
    const std::size_t total = (header + size + header - 1) / header * header;
    auto* base = static_cast<unsigned char*>(std::aligned_alloc(header, total));
    // A failed allocation leaves the counters untouched.
    if (base == nullptr) return nullptr;
    *reinterpret_cast<std::size_t*>(base + header - sizeof(std::size_t)) = size;
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // fetch_add returns the old value, so size is added again to get the new total. Only the
    // requested size counts, not the header or the padding.
    const std::int64_t live =
        g_liveBytes.fetch_add(static_cast<std::int64_t>(size), std::memory_order_relaxed) + static_cast<std::int64_t>(size);
    std::int64_t peak = g_peakLiveBytes.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop ends once this total is stored or another thread
    // has stored one at least as high. The peak never goes down here.
    while (live > peak && !g_peakLiveBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
    g_liveBlocks.fetch_add(1, std::memory_order_relaxed);
    return base + header;
}

// Reverses Allocate. The alignment must be that of the allocation, because it gives the distance
// back to the start of the block; null is ignored, as delete requires.
void Release(void* block, std::size_t alignment) noexcept {
    if (block == nullptr) return;
    const std::size_t header = alignment < alignof(std::max_align_t) ? alignof(std::max_align_t) : alignment;
    auto* base = static_cast<unsigned char*>(block) - header;
    // Has to be read before free, since the header belongs to the memory being released.
    const std::size_t size = *reinterpret_cast<std::size_t*>(base + header - sizeof(std::size_t));
    g_liveBytes.fetch_sub(static_cast<std::int64_t>(size), std::memory_order_relaxed);
    g_liveBlocks.fetch_sub(1, std::memory_order_relaxed);
    std::free(base);
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
    void* block = Allocate(size, alignment);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

}  // namespace

// The table's large scratch blocks are mapped from the system, past operator
// new; they count as allocations all the same. Their peak is added to the heap's,
// which can only overstate the peak of the two together.
AllocationCounts CurrentAllocations() {
    // Read once, so the three mapped figures below come from the same call.
    const orvex::detail::TMappedWorkUse mapped = orvex::detail::MappedWorkUse();
    // Mapped blocks enter the allocation count, the live bytes and the peak, while the live block
    // count covers the heap alone.
    return {g_allocations.load(std::memory_order_relaxed) + mapped.blocks,
            g_liveBytes.load(std::memory_order_relaxed) + mapped.liveBytes,
            g_liveBlocks.load(std::memory_order_relaxed), g_peakLiveBytes.load(std::memory_order_relaxed) + mapped.peakBytes};
}

// Lowers the peak to what is live now rather than to 0, so blocks already held still count. The
// load and the store are separate steps, so call it while no other thread allocates.
void ResetPeak() {
    g_peakLiveBytes.store(g_liveBytes.load(std::memory_order_relaxed), std::memory_order_relaxed);
    orvex::detail::ResetMappedWorkPeak();
}

}  // namespace bench

void* operator new(std::size_t size) { return bench::AllocateOrThrow(size, 0); }
void* operator new[](std::size_t size) { return bench::AllocateOrThrow(size, 0); }
// The nothrow forms call Allocate directly and so report failure as null instead of throwing.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return bench::Allocate(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return bench::Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t align) {
    return bench::AllocateOrThrow(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return bench::AllocateOrThrow(size, static_cast<std::size_t>(align));
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return bench::Allocate(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return bench::Allocate(size, static_cast<std::size_t>(align));
}

void operator delete(void* block) noexcept { bench::Release(block, 0); }
void operator delete[](void* block) noexcept { bench::Release(block, 0); }
// The size passed by the compiler is ignored; Release takes it from the header, as for the unsized
// forms.
void operator delete(void* block, std::size_t) noexcept { bench::Release(block, 0); }
void operator delete[](void* block, std::size_t) noexcept { bench::Release(block, 0); }
void operator delete(void* block, const std::nothrow_t&) noexcept { bench::Release(block, 0); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { bench::Release(block, 0); }
// The aligned forms pass their alignment on, because a block aligned to 64 has its header 64 bytes
// in front, not the default distance.
void operator delete(void* block, std::align_val_t align) noexcept {
    bench::Release(block, static_cast<std::size_t>(align));
}
void operator delete[](void* block, std::align_val_t align) noexcept {
    bench::Release(block, static_cast<std::size_t>(align));
}
void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
    bench::Release(block, static_cast<std::size_t>(align));
}
void operator delete[](void* block, std::size_t, std::align_val_t align) noexcept {
    bench::Release(block, static_cast<std::size_t>(align));
}
void operator delete(void* block, std::align_val_t align, const std::nothrow_t&) noexcept {
    bench::Release(block, static_cast<std::size_t>(align));
}
void operator delete[](void* block, std::align_val_t align, const std::nothrow_t&) noexcept {
    bench::Release(block, static_cast<std::size_t>(align));
}
