// A variable set for the length of a scope and put back on every way out of
// it, exceptions included. Guard flags use it so that a throwing handler
// cannot leave a flag set for good:
//
//     TScopedRollback<bool> opening(m_editorOpening, true);
//     ... work that may throw ...
//     // m_editorOpening has its old value again here.
//
// The restore is a plain assignment, so it never runs a setter (and never
// paints). Code that must restore through a setter on a normal exit reads
// Saved(), calls the setter, and lets the guard's assignment repeat the value.
#pragma once

#include <type_traits>
#include <utility>

namespace platform {

template <typename T>
class TScopedRollback {
    static_assert(std::is_nothrow_copy_assignable_v<T> || std::is_nothrow_move_assignable_v<T>,
                  "restoring must not throw: it runs in a destructor");

public:
    // Remembers the variable's value; the variable is left as it is.
    explicit TScopedRollback(T& variable) : m_variable(&variable), m_saved(variable) {}
    // Remembers the variable's value and then sets it to Value.
    TScopedRollback(T& variable, T Value) : m_variable(&variable), m_saved(variable) {
        *m_variable = std::move(Value);
    }
    TScopedRollback(const TScopedRollback&) = delete;
    TScopedRollback& operator=(const TScopedRollback&) = delete;
    ~TScopedRollback() {
        if (m_variable != nullptr) *m_variable = std::move(m_saved);
    }

    // The value the variable had when the guard was made.
    const T& Saved() const { return m_saved; }
    // Keeps whatever the variable holds now: nothing is restored at the end.
    void Dismiss() { m_variable = nullptr; }

private:
    T* m_variable;
    T m_saved;
};

}  // namespace platform
