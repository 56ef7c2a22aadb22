// Exceptions of the platform and the few run-time string helpers the suite uses.
#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace platform {

// Base of every exception the platform and the component suite raise. Carries a
// message; what() returns the same text.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : m_message(std::move(message)) {}

    const std::string& Message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

// Raised by the persistence protocol when an object cannot be copied into another
// ("Cannot assign a TFoo to a TBar").
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// The platform's out-of-memory exception.
class EOutOfMemory : public Exception {
public:
    EOutOfMemory() : Exception("Out of memory") {}
    using Exception::Exception;
};

// Decimal text of an integer, without leading zeros.
std::string IntToStr(long long value);

// Whether two texts are equal when the ASCII letters' case is ignored, as
// names of components, classes, properties and identifiers compare. Other
// bytes compare as they are.
bool SameText(std::string_view S1, std::string_view S2);
// The text with ASCII letters A-Z lowered.
std::string LowerCase(std::string_view S);

// Hash and equality for unordered containers keyed by such names.
struct TSameTextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept;
};
struct TSameTextEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return SameText(a, b); }
};

}  // namespace platform
