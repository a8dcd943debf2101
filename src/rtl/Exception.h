// Exception types of the run-time library and their messages.
#pragma once

#include <exception>
#include <string>

namespace zv {

// Messages as the system shows them.
inline constexpr const char* SListIndexError = "List index out of bounds (%d)";
inline constexpr const char* SInvalidOp = "Invalid floating point operation";
inline constexpr const char* SOverflow = "Floating point overflow";
inline constexpr const char* STimeEncodeError = "Invalid argument to time encode";
inline constexpr const char* SDateEncodeError = "Invalid argument to date encode";
inline constexpr const char* SInvalidInteger = "'%s' is not a valid integer value";

// Base of every error the system raises itself. It carries the message the
// user sees; what() returns the same text.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : FMessage(std::move(message)) {}
    const char* what() const noexcept override { return FMessage.c_str(); }
    const std::string& Message() const noexcept { return FMessage; }

private:
    std::string FMessage;
};

// A list was asked for an entry it does not have.
class EListError : public Exception {
public:
    using Exception::Exception;
    // "List index out of bounds (<index>)".
    static EListError IndexOutOfBounds(int index);
};

// An invalid floating-point operation, such as a float that does not fit the
// integer it is converted to.
class EInvalidOp : public Exception {
public:
    EInvalidOp() : Exception(SInvalidOp) {}
};

// A floating-point result beyond the extended range.
class EOverflow : public Exception {
public:
    EOverflow() : Exception(SOverflow) {}
};

// A value that cannot be converted or encoded, such as an hour of 24 or more.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

} // namespace zv
