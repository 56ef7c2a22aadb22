// TRowArray: one entry per storage row of a table, for plain values (text
// references, row-map entries, attribute bytes).
//
// Two things a std::vector cannot do make it worth having:
// - An array that was never written takes no memory at all: every entry reads
//   as its unwritten value (0, or its own 1-based position for a row map that
//   is still the identity). The extra text column and the row map of a table
//   that was only filled and never reordered stay that way, which is a quarter
//   of the memory of a large table.
// - Growth reallocates in place where the allocator can (large blocks are
//   remapped rather than copied), so rows appended one at a time neither copy
//   the arrays nor touch their pages twice.
//
// The first non-const access to the entries (data(), operator[]) writes the
// array out; reads through Get or the const operator[] never do.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace orvex::detail {

// What an entry that was never written reads as.
enum class TUnwritten { Zero, Position };

template <typename T>
class TRowArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_integral_v<T>);

public:
    explicit TRowArray(TUnwritten Unwritten = TUnwritten::Zero) : m_unwritten(Unwritten) {}
    ~TRowArray() { std::free(m_data); }

    TRowArray(const TRowArray& Other) : m_unwritten(Other.m_unwritten), m_size(Other.m_size) {
        if (Other.m_data == nullptr) return;
        m_data = Allocate(m_size);
        m_capacity = m_size;
        if (m_size != 0) std::memcpy(m_data, Other.m_data, m_size * sizeof(T));
    }
    TRowArray& operator=(const TRowArray& Other) {
        if (this != &Other) {
            TRowArray copy(Other);
            Swap(copy);
        }
        return *this;
    }
    TRowArray(TRowArray&& Other) noexcept { Swap(Other); }
    TRowArray& operator=(TRowArray&& Other) noexcept {
        Swap(Other);
        return *this;
    }

    std::size_t size() const { return m_size; }
    std::size_t capacity() const { return m_capacity; }
    bool Written() const { return m_data != nullptr; }

    T Get(std::size_t Index) const { return m_data != nullptr ? m_data[Index] : UnwrittenAt(Index); }
    T operator[](std::size_t Index) const { return Get(Index); }
    T& operator[](std::size_t Index) { return data()[Index]; }

    // The entries, written out first if they never were. Raises std::bad_alloc
    // when they cannot be; then nothing has changed.
    T* data() {
        if (m_data == nullptr) WriteOut();
        return m_data;
    }

    // Sets the entries From..To - 1 to Value; an unwritten array stays
    // unwritten when Value is what those entries read as already.
    void Fill(std::size_t From, std::size_t To, T Value) {
        if (From >= To) return;
        if (m_data == nullptr && m_unwritten == TUnwritten::Zero && Value == T{}) return;
        T* entries = data();
        for (std::size_t i = From; i < To; ++i) entries[i] = Value;
    }

    // Room for Count entries without a further allocation. Raises
    // std::bad_alloc when it cannot be had; the entries are kept either way.
    void Reserve(std::size_t Count) {
        if (Count <= m_capacity) return;
        if (m_data != nullptr) m_data = Reallocate(m_data, Count);
        m_capacity = Count;
    }

    // Sets the number of entries; new ones read as unwritten. Within the room
    // reserved nothing is allocated.
    void Resize(std::size_t Count) {
        if (Count > m_capacity) Reserve(Count);
        if (m_data != nullptr) {
            for (std::size_t i = m_size; i < Count; ++i) m_data[i] = UnwrittenAt(i);
        }
        m_size = Count;
    }

    // Frees the entries: every one reads as unwritten again.
    void Forget() {
        std::free(m_data);
        m_data = nullptr;
        m_capacity = m_size;
    }

private:
    T UnwrittenAt(std::size_t Index) const {
        return m_unwritten == TUnwritten::Position ? static_cast<T>(Index + 1) : T{};
    }

    static T* Allocate(std::size_t Count) {
        void* block = std::malloc(std::max<std::size_t>(Count, 1) * sizeof(T));
        if (block == nullptr) throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    static T* Reallocate(T* Data, std::size_t Count) {
        void* block = std::realloc(Data, std::max<std::size_t>(Count, 1) * sizeof(T));
        if (block == nullptr) throw std::bad_alloc();
        return static_cast<T*>(block);
    }

    void WriteOut() {
        const std::size_t room = std::max(m_capacity, m_size);
        T* entries = Allocate(room);
        if (m_unwritten == TUnwritten::Zero) {
            if (m_size != 0) std::memset(entries, 0, m_size * sizeof(T));
        } else {
            for (std::size_t i = 0; i < m_size; ++i) entries[i] = UnwrittenAt(i);
        }
        m_data = entries;
        m_capacity = room;
    }

    void Swap(TRowArray& Other) noexcept {
        std::swap(m_unwritten, Other.m_unwritten);
        std::swap(m_data, Other.m_data);
        std::swap(m_size, Other.m_size);
        std::swap(m_capacity, Other.m_capacity);
    }

    TUnwritten m_unwritten = TUnwritten::Zero;
    T* m_data = nullptr;
    std::size_t m_size = 0;
    // Entries the block holds; while unwritten, the room the first write-out takes.
    std::size_t m_capacity = 0;
};

}  // namespace orvex::detail
