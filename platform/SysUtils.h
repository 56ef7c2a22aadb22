// Exceptions of the platform and the few run-time string helpers the suite uses.
#pragma once

#include <exception>
#include <string>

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

}  // namespace platform
