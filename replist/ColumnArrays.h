// TColumnArrays: the per-column arrays of a component (one entry per data
// column), resized and copied as one set.
//
// The set binds the component's own vectors. Growing and copying build new
// vectors aside, each behind an allocation point, and only then swap them in:
// a failed allocation leaves every bound vector as it was (the strong
// guarantee). Shrinking cuts in place, which allocates nothing.
//
// A fill says what a new entry holds: a value, or a function of the entry's
// 0-based index (a default name, the identity order).
//
// Non-visual: the report data uses it as well as the control.
#pragma once

#include <algorithm>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/FaultInjection.h"

namespace orvex::detail {

template <typename T, typename Fill>
T NewEntry(const Fill& fill, std::size_t index) {
    if constexpr (std::is_invocable_v<const Fill&, std::size_t>) {
        return static_cast<T>(fill(index));
    } else {
        return static_cast<T>(fill);
    }
}

// The fill of an identity order: each new entry is its own index.
inline constexpr auto kOwnIndex = [](std::size_t index) { return index; };

template <typename... T>
class TColumnArrays {
public:
    // The vectors built aside, in the order of the bound ones.
    using TBuilt = std::tuple<std::vector<T>...>;

    explicit TColumnArrays(std::vector<T>&... arrays) noexcept : m_arrays(arrays...) {}

    // Cuts every array longer than count to count entries; none grows.
    void Shrink(std::size_t count) noexcept {
        std::apply([count](auto&... array) { (array.resize(std::min(count, array.size())), ...); }, m_arrays);
    }

    // Gives every array count entries: the entries it has keep their values
    // (up to count), the others come from its fill. Strong guarantee.
    template <typename... Fill>
    void Resize(std::size_t count, const Fill&... fills) {
        TBuilt built = Copied(count, m_arrays, fills...);
        Commit(built);
    }

    // Builds count entries per array from sources (one indexable source per
    // array, e.g. std::tie of another component's arrays); an entry a source
    // lacks comes from the fill. Nothing bound is touched.
    template <typename Sources, typename... Fill>
    static TBuilt Copied(std::size_t count, const Sources& sources, const Fill&... fills) {
        static_assert(sizeof...(Fill) == sizeof...(T), "one fill per array");
        return CopiedAt(count, sources, std::index_sequence_for<T...>{}, fills...);
    }

    // Copies array by array, each built aside and taken over before the next
    // one is built: a failure leaves the arrays before it copied and the ones
    // from it on as they were. For a copy whose steps are one per array.
    template <typename Sources, typename... Fill>
    void CopyInTurn(std::size_t count, const Sources& sources, const Fill&... fills) {
        static_assert(sizeof...(Fill) == sizeof...(T), "one fill per array");
        CopyInTurnAt(count, sources, std::index_sequence_for<T...>{}, fills...);
    }

    // Takes over arrays built aside; the old contents go to built.
    void Commit(TBuilt& built) noexcept {
        CommitAt(built, std::index_sequence_for<T...>{});
    }

private:
    template <typename U, typename Source, typename Fill>
    static std::vector<U> CopiedOne(std::size_t count, const Source& source, const Fill& fill) {
        platform::AllocationPoint();
        std::vector<U> array;
        array.reserve(count);
        const std::size_t kept = std::min(count, static_cast<std::size_t>(source.size()));
        for (std::size_t i = 0; i < kept; ++i) array.push_back(source[i]);
        for (std::size_t i = kept; i < count; ++i) array.push_back(NewEntry<U>(fill, i));
        return array;
    }

    // Braced initialisation keeps the allocation points in the arrays' order.
    template <typename Sources, std::size_t... I, typename... Fill>
    static TBuilt CopiedAt(std::size_t count, const Sources& sources, std::index_sequence<I...>,
                           const Fill&... fills) {
        return TBuilt{CopiedOne<T>(count, std::get<I>(sources), fills)...};
    }

    template <typename Sources, std::size_t... I, typename... Fill>
    void CopyInTurnAt(std::size_t count, const Sources& sources, std::index_sequence<I...>, const Fill&... fills) {
        auto copyOne = [&](auto& array, const auto& source, const auto& fill) {
            auto built = CopiedOne<typename std::decay_t<decltype(array)>::value_type>(count, source, fill);
            array.swap(built);
        };
        (copyOne(std::get<I>(m_arrays), std::get<I>(sources), fills), ...);
    }

    template <std::size_t... I>
    void CommitAt(TBuilt& built, std::index_sequence<I...>) noexcept {
        (std::get<I>(m_arrays).swap(std::get<I>(built)), ...);
    }

    std::tuple<std::vector<T>&...> m_arrays;
};

}  // namespace orvex::detail
