// Scratch memory for one operation over a whole large table, such as the ranks a
// sort works on.
//
// Such a block is written once from end to end, partly in random order, and then
// let go. With small pages the first touch of every page costs a fault, and on a
// virtual machine those faults can cost as much as the work itself (several
// hundred milliseconds for a block of 200 MB). Blocks of several megabytes are
// therefore taken straight from the system, aligned to the huge page size, and
// marked as wanting huge pages where the system grants them on request; that
// also spares the random writes most of their TLB misses. Smaller blocks come
// from the ordinary heap.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orvex::detail {

class TWorkBlock {
public:
    TWorkBlock() = default;
    // Throws std::bad_alloc when the memory cannot be had.
    explicit TWorkBlock(std::size_t Bytes);
    ~TWorkBlock();

    TWorkBlock(TWorkBlock&& Other) noexcept;
    TWorkBlock& operator=(TWorkBlock&& Other) noexcept;
    TWorkBlock(const TWorkBlock&) = delete;
    TWorkBlock& operator=(const TWorkBlock&) = delete;

    std::byte* Data() const { return m_data; }
    explicit operator bool() const { return m_data != nullptr; }

private:
    void Release() noexcept;

    std::byte* m_data = nullptr;
    std::size_t m_mappedBytes = 0;  // 0 for a block from the heap
};

// What the mapped blocks take, kept for measurements: the heap's own counts
// do not see them.
struct TMappedWorkUse {
    std::uint64_t blocks = 0;      // blocks mapped since start
    std::int64_t liveBytes = 0;    // bytes of the blocks mapped now
    std::int64_t peakBytes = 0;    // highest liveBytes since the last ResetMappedWorkPeak
};
TMappedWorkUse MappedWorkUse();
// Starts a new peak at the bytes mapped now.
void ResetMappedWorkPeak();

}  // namespace orvex::detail
