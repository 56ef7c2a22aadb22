// A set over an enumeration, stored as a bit mask whose bit i stands for the
// enumeration value i, so the numeric value of a set matches the classic layout
// (for instance the grid options [goFixedVertLine, goFixedHorzLine, ...]).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace platform {

template <typename E>
class TSet {
    static_assert(std::is_enum_v<E>, "TSet needs an enumeration");

public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> values) {
        for (E value : values) Include(value);
    }
    static constexpr TSet FromValue(std::uint64_t bits) {
        TSet result;
        result.m_bits = bits;
        return result;
    }

    constexpr std::uint64_t Value() const { return m_bits; }
    constexpr bool Empty() const { return m_bits == 0; }
    constexpr bool Contains(E value) const { return (m_bits & Bit(value)) != 0; }

    constexpr TSet& Include(E value) {
        m_bits |= Bit(value);
        return *this;
    }
    constexpr TSet& Exclude(E value) {
        m_bits &= ~Bit(value);
        return *this;
    }

    friend constexpr TSet operator+(TSet a, TSet b) { return FromValue(a.m_bits | b.m_bits); }
    friend constexpr TSet operator-(TSet a, TSet b) { return FromValue(a.m_bits & ~b.m_bits); }
    friend constexpr TSet operator*(TSet a, TSet b) { return FromValue(a.m_bits & b.m_bits); }
    friend constexpr bool operator==(TSet a, TSet b) { return a.m_bits == b.m_bits; }
    friend constexpr bool operator!=(TSet a, TSet b) { return a.m_bits != b.m_bits; }

private:
    static constexpr std::uint64_t Bit(E value) {
        return std::uint64_t{1} << static_cast<unsigned>(value);
    }

    std::uint64_t m_bits = 0;
};

}  // namespace platform
